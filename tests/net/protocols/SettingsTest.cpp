#include "net/base/Settings.h"
#include "standin/Server.h"

namespace {

TEST(Settings, ReadsWhatTheStandInPrintsAndNamesEachMistake)
{
    const net::Settings sample = standin::Server({}).settings();
    std::string error;
    EXPECT_EQ(net::Settings::parse(sample.toJson(), error), sample) << error;

    const std::tuple<const char*, const char*, const char*> mistakes[] = {
        {"\"gateway\"", "\"gatewy\"", "gateway.host is missing; gatewy.host is not a setting"},
        {": 53", ": 70000", "resolver.port must be a whole number from 0 to 65535"},
        {"\"5a1e", "\"5a", "cipher.iv must be 32 hexadecimal digits"},
        {"\"C863", "\"7863", "exactly 512 bits"},
        {"{", "[", "Line"},
    };
    for (const auto& [from, to, complaint] : mistakes) {
        std::string json = sample.toJson();
        json.replace(json.find(from), std::strlen(from), to);
        EXPECT_EQ(net::Settings::parse(json, error), std::nullopt) << to;
        EXPECT_THAT(error, testing::HasSubstr(complaint));
    }
}

} // namespace
