/*
 * Asks static methods of the Java shell for the device's ids and its network state, and turns the
 * device id into the guest's account id by swapping characters through a fixed table.
 */
#include "platform/Device.h"

#include "platform/Jni.h"

namespace {

constexpr const char* kCollectDeviceInfo = "com/morvask/quorvel/CollectDeviceInfo";

// A disguise, not a cipher: it only keeps the bare device id out of the servers' account tables.
constexpr std::string_view kPlain = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::string_view kCoded = "hoxcjqvelszgnubipwdkryfmtaTAHOVCJQXELSZGNUBIPWDKRYFM7418529630";
// A repeated character in kCoded would map two different ids to the same text.
static_assert(std::ranges::is_permutation(kPlain, kCoded), "two devices must never share a guest");
constexpr std::size_t kMostEncoded = 127;

} // namespace

std::string DeviceInfoCollector::getMacAddress()
{
    return jni::callStatic(kCollectDeviceInfo, "getLocalMacAddress", "()Ljava/lang/String;").text();
}

std::string DeviceInfoCollector::getDeviceId()
{
    return jni::callStatic(kCollectDeviceInfo, "getDeviceID", "()Ljava/lang/String;").text();
}

std::string DeviceInfoCollector::getEncodeDeviceId()
{
    std::string id = getDeviceId().substr(0, kMostEncoded);
    // Letters and digits are swapped by position and other characters stay, so "a1-" becomes
    // "h4-". Each is looked up once, in kPlain, so a swapped character is not swapped again.
    for (char& character : id)
        if (const auto index = kPlain.find(character); index != std::string_view::npos)
            character = kCoded[index];
    return id + "_quorvel";
}

int Network::checkNetwork()
{
    return jni::callStatic("com/morvask/quorvel/NetWorkChecker", "isMobileNetworkAvailable", "()I").toInt();
}
