#include "platform/PlatformTest.h"

#include <algorithm>
#include <deque>

namespace {

using JavaHeap = PlatformTest;

std::int64_t committedHeap()
{
    return jni::callStatic("java/lang/Runtime", "getRuntime", "()Ljava/lang/Runtime;")
        .call("totalMemory", "()J")
        .toInt64();
}

// The young generation's room, whose pages what passes through it fills once and keeps.
std::int64_t committedYoung()
{
    const jni::Value pools =
        jni::callStatic("java/lang/management/ManagementFactory", "getMemoryPoolMXBeans", "()Ljava/util/List;");
    std::int64_t bytes = 0;
    for (int index = 0, count = pools.size(); index < count; ++index) {
        const jni::Value pool = pools.at(index);
        const std::string name = pool.call("getName", "()Ljava/lang/String;").text();
        if (name == "Eden Space" || name == "Survivor Space")
            bytes +=
                pool.call("getUsage", "()Ljava/lang/management/MemoryUsage;").call("getCommitted", "()J").toInt64();
    }
    return bytes;
}

// Each array survives a collection or two of the small young generation, and the old one takes it in; the old one
// must then grow with what lives there, some 2 MB at a time here, not keep the pages of all that ever passed through
// it for the rest of the game.
TEST_F(JavaHeap, CommitsWhatLivesNeedsNotWhatPassedThrough)
{
    constexpr int kArrayBytes = 64 * 1024;
    constexpr std::size_t kAlive = 32; // 2 MB, as much as the young generation holds
    constexpr std::int64_t kMegabyte = 1 << 20;
    JNIEnv* env = java->env();

    std::deque<jobject> alive;
    std::int64_t most = committedHeap();
    for (int made = 0; made < 4000; ++made) { // 250 MB in all
        const jbyteArray array = env->NewByteArray(kArrayBytes);
        ASSERT_NE(array, nullptr);
        alive.push_back(env->NewGlobalRef(array));
        env->DeleteLocalRef(array);
        if (alive.size() > kAlive) {
            env->DeleteGlobalRef(alive.front());
            alive.pop_front();
        }
        most = std::max(most, committedHeap());
    }
    EXPECT_LE(most, 8 * kMegabyte);
    for (const jobject each : alive)
        env->DeleteGlobalRef(each);
}

// What the calls leave behind fills the young generation's pages within minutes of the start, and they stay
// resident: there must be few of them, however much passes through.
TEST_F(JavaHeap, TheYoungGenerationStaysWithinAMegabyteHoweverMuchPassesThrough)
{
    constexpr std::int64_t kMegabyte = 1 << 20;
    JNIEnv* env = java->env();
    std::int64_t most = committedYoung();
    ASSERT_GT(most, 0) << "the VM names its pools";
    for (int made = 0; made < 4000; ++made) { // 64 MB in all, none of it kept
        const jbyteArray array = env->NewByteArray(16 * 1024);
        ASSERT_NE(array, nullptr);
        env->DeleteLocalRef(array);
        if (made % 100 == 0)
            most = std::max(most, committedYoung());
    }
    EXPECT_LE(most, kMegabyte);
}

} // namespace
