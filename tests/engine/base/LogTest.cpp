#include "engine/base/Log.h"

#include <gtest/gtest.h>

namespace {

using engine::LogLevel;

TEST(Log, IsHeardAtTheThresholdAndAboveOrByAnyListener)
{
    engine::setLogThreshold(LogLevel::Warning);
    EXPECT_FALSE(engine::logHeard(LogLevel::Debug));
    EXPECT_FALSE(engine::logHeard(LogLevel::Info));
    EXPECT_TRUE(engine::logHeard(LogLevel::Warning));
    EXPECT_TRUE(engine::logHeard(LogLevel::Defect));
    {
        // A listener hears every line, whatever the threshold.
        const engine::LogRecorder recorder(LogLevel::Error);
        EXPECT_TRUE(engine::logHeard(LogLevel::Debug));
        // But it shows nothing more on standard error.
        EXPECT_FALSE(engine::logShown(LogLevel::Debug));
        EXPECT_TRUE(engine::logShown(LogLevel::Warning));
    }
    EXPECT_FALSE(engine::logHeard(LogLevel::Debug));
    engine::setLogThreshold(LogLevel::Info);
}

} // namespace
