/*
 * Turns the settings file into a Settings value and back, with one table of section, key, member
 * and need driving both directions. Reading takes each known entry out of the JSON tree as the
 * table is walked, so what is left afterwards is unknown, and the problems of single entries are
 * gathered into one message. The overloads of read and write choose the JSON form by the member's
 * type. A parsed value takes effect only through installSettings.
 */
#include "net/base/Settings.h"

#include "net/base/Bytes.h"

#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <json/json.h>
#include <limits>
#include <memory>
#include <sstream>

namespace net {
namespace {

constexpr std::size_t kPrimeBytes = 64;

enum class Need { Required, Optional };

/// The one list of settings: `visit(section, key, member, need)`.
template <class S, class Visit>
void forEachSetting(S& settings, Visit visit)
{
    using enum Need;
    visit("gateway", "host", settings.gatewayHost, Required);
    visit("directory", "host", settings.directoryHost, Required);
    visit("directory", "entries", settings.directoryEntries, Required);
    visit("resolver", "port", settings.resolverPort, Optional);
    visit("keyAgreement", "prime", settings.prime, Required);
    visit("keyAgreement", "generator", settings.generator, Optional);
    visit("cipher", "iv", settings.cipher.iv, Required);
    visit("cipher", "marker", settings.cipher.marker, Required);
    visit("platform", "channelId", settings.platform.channelId, Optional);
    visit("platform", "zaphAppId", settings.platform.zaphAppId, Optional);
    visit("platform", "jyAppId", settings.platform.jyAppId, Optional);
    visit("platform", "storeAppId", settings.platform.storeAppId, Optional);
    visit("web", "resourceBase", settings.web.resourceBase, Optional);
    visit("web", "packageBase", settings.web.packageBase, Optional);
    visit("web", "assetBase", settings.web.assetBase, Optional);
    visit("web", "noticeBase", settings.web.noticeBase, Optional);
    visit("web", "noticeIndex", settings.web.noticeIndex, Optional);
    visit("web", "maintenanceNotice", settings.web.maintenanceNotice, Optional);
    visit("web", "fullPackage", settings.web.fullPackage, Optional);
    visit("web", "storePage", settings.web.storePage, Optional);
    visit("web", "appMarket", settings.web.appMarket, Optional);
    visit("web", "forum", settings.web.forum, Optional);
    visit("web", "strategyGuide", settings.web.strategyGuide, Optional);
    visit("web", "sharePage", settings.web.sharePage, Optional);
}

// Each `read` gives what the value should have been, or nothing when it was good.
using Complaint = std::optional<std::string>;

Complaint read(const Json::Value& json, std::string& text)
{
    if (!json.isString())
        return "a text";
    text = json.asString();
    return {};
}

template <std::integral Integer>
Complaint read(const Json::Value& json, Integer& number)
{
    constexpr Integer kLargest = std::numeric_limits<Integer>::max();
    // isInt comes first, because asInt throws on a text or on a number beyond int. For the port
    // kLargest is 65535, so 65536 is refused here rather than wrapping to 0 in the cast.
    if (!json.isInt() || json.asInt() < 0 || json.asInt() > kLargest)
        return fmt::format("a whole number from 0 to {}", kLargest);
    number = static_cast<Integer>(json.asInt());
    return {};
}

Complaint read(const Json::Value& json, std::vector<std::string>& texts)
{
    if (!json.isArray() || !std::all_of(json.begin(), json.end(), std::mem_fn(&Json::Value::isString)))
        return "a list of texts";
    for (const Json::Value& text : json)
        texts.push_back(text.asString());
    return {};
}

template <std::size_t Size>
Complaint read(const Json::Value& json, std::array<std::uint8_t, Size>& bytes)
{
    const auto parsed = json.isString() ? fromHex(json.asString()) : std::nullopt;
    // Size comes from the member: the 16-byte iv needs 32 digits, the 5-byte marker 10. Any other
    // length is refused before the copy, so the member is not partly filled.
    if (!parsed || parsed->size() != Size)
        return fmt::format("{} hexadecimal digits", 2 * Size);
    std::ranges::copy(*parsed, bytes.begin());
    return {};
}

Json::Value write(const auto& plain)
{
    return plain;
}

Json::Value write(const std::vector<std::string>& texts)
{
    Json::Value list(Json::arrayValue);
    for (const std::string& text : texts)
        list.append(text);
    return list;
}

template <std::size_t Size>
Json::Value write(const std::array<std::uint8_t, Size>& bytes)
{
    return toHex(bytes);
}

/// The JSON library lists each complaint as "* PLACE\n  REASON\n", and those after the first follow from it.
std::string firstComplaint(const std::string& report)
{
    std::istringstream lines(report);
    std::string place, reason;
    std::getline(lines.ignore() >> std::ws, place);
    std::getline(lines >> std::ws, reason);
    return place + ": " + reason;
}

bool parseSections(std::string_view json, Json::Value& root, std::string& error)
{
    Json::CharReaderBuilder builder;
    // Without this the parser would stop after the closing brace and accept whatever follows it.
    builder["failIfExtra"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    try {
        if (std::string report; !reader->parse(json.data(), json.data() + json.size(), &root, &report)) {
            error = "this is not valid JSON: " + firstComplaint(report);
            return false;
        }
    } catch (const Json::Exception& tooDeep) {
        // Nesting beyond the parser's stack limit is thrown, not returned as false, so it needs
        // its own way into the error text.
        error = tooDeep.what();
        return false;
    }
    if (!root.isObject() || !std::all_of(root.begin(), root.end(), std::mem_fn(&Json::Value::isObject)))
        error = "the settings must be an object of objects";
    return error.empty();
}

void checkGroup(const Settings& settings, std::vector<std::string>& problems)
{
    const auto prime = fromHex(settings.prime);
    // A count of 64 bytes alone would let in smaller numbers: a first byte of 7f leaves 511 bits,
    // while 80 or more sets the top bit.
    if (!prime || prime->size() != kPrimeBytes || prime->front() < 0x80)
        problems.push_back("keyAgreement.prime must be a number of exactly 512 bits in 128 hexadecimal digits");
    if (settings.generator < 2)
        problems.push_back("keyAgreement.generator must be at least 2");
}

Settings g_installed;

} // namespace

std::optional<Settings> Settings::parse(std::string_view json, std::string& error)
{
    // parseSections takes an empty error for success, so a message left over from an earlier call
    // would make good input fail.
    error.clear();
    Json::Value unread;
    if (!parseSections(json, unread, error))
        return std::nullopt;

    Settings parsed;
    std::vector<std::string> problems;
    forEachSetting(parsed, [&](const char* section, const char* key, auto& member, Need need) {
        Json::Value value;
        // An absent section becomes null at this lookup and removeMember then gives false, so its
        // keys count as missing like any others. A missing optional key leaves the member's
        // default, such as 53 for the resolver's port.
        if (!unread[section].removeMember(key, &value)) {
            if (need == Need::Required)
                problems.push_back(fmt::format("{}.{} is missing", section, key));
        } else if (const Complaint wanted = read(value, member)) {
            problems.push_back(fmt::format("{}.{} must be {}", section, key, *wanted));
        }
    });
    // Only keys that the table does not know are still here: of {"gateway": {"host": "a", "hots":
    // "b"}} the host was taken out above, and gateway.hots is reported.
    for (const std::string& section : unread.getMemberNames())
        for (const std::string& key : unread[section].getMemberNames())
            problems.push_back(fmt::format("{}.{} is not a setting", section, key));
    // Runs only once the single entries are good, so a missing prime is not also reported as one
    // of the wrong size.
    if (problems.empty())
        checkGroup(parsed, problems);

    error = fmt::to_string(fmt::join(problems, "; "));
    return problems.empty() ? std::optional(std::move(parsed)) : std::nullopt;
}

std::optional<Settings> Settings::load(const std::filesystem::path& file, std::string& error)
{
    std::ifstream stream(file);
    std::ostringstream text;
    // Inserting a stream buffer sets the failure flag when not one character was copied, so this
    // test covers both a file that did not open and one with nothing in it.
    if (!(text << stream.rdbuf())) {
        error = "the file is empty or cannot be read";
        return std::nullopt;
    }
    return parse(text.str(), error);
}

std::string Settings::toJson() const
{
    Json::Value root;
    forEachSetting(*this, [&](const char* section, const char* key, const auto& member, Need) {
        root[section][key] = write(member);
    });
    Json::StreamWriterBuilder style;
    style["indentation"] = "  ";
    style["commentStyle"] = "None";
    return Json::writeString(style, root) + '\n';
}

const Settings& settings()
{
    return g_installed;
}

void installSettings(Settings settings)
{
    g_installed = std::move(settings);
}

} // namespace net
