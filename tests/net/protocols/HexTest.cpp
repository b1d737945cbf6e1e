#include "net/base/Bytes.h"

#include <gtest/gtest.h>

using net::Bytes;

TEST(Hex, WritesEachByteAsTwoSmallDigitsAndReadsThemBack)
{
    const struct {
        Bytes bytes;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{0x00}, "00"},
        {{0x0a, 0xf0, 0x7f, 0x80, 0xff}, "0af07f80ff"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(net::toHex(bytes), text);
        EXPECT_EQ(net::fromHex(text), bytes) << text;
    }
}

TEST(Hex, ReadsNothingButPairsOfDigits)
{
    EXPECT_EQ(net::fromHex("0AfF"), (Bytes{0x0a, 0xff}));
    for (const char* text : {"0", "abc", "0g", "-1", " 1"})
        EXPECT_EQ(net::fromHex(text), std::nullopt) << text;
}
