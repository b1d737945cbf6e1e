/*
 * Checks the filling of printf-like formats with typed values, and the decoding and cutting of
 * UTF-8 text, including formats and bytes that are malformed.
 */
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

TEST(FormatText, FillsNumbersAndTextsOfAnyWidth)
{
    // The values carry their own types: -5000000000 does not fit 32 bits, and the 8-bit 7 is
    // written as a number, not as a character.
    EXPECT_EQ(formatText("%s has %d of %02u (%.1f%%)", std::string("Ada"), -5'000'000'000LL, std::uint8_t{7}, 2.25 * 2),
              "Ada has -5000000000 of 07 (4.5%)");
    EXPECT_EQ(formatText("no holes", 1, "spare"), "no holes");
}

TEST(FormatText, AFormatThatDoesNotFitIsLoggedAndComesBackAsItIs)
{
    for (const std::string_view format : {"%d %d %d", "%s %d", "%n", "100%", "%999999999d", "%*d"}) {
        // A new recorder for each format, so a line logged for an earlier one cannot satisfy the
        // check.
        const LogRecorder log(LogLevel::Defect);
        EXPECT_EQ(formatText(format, 1, "two"), format);
        EXPECT_TRUE(log.contains(format));
    }
}

TEST(Utf8, CutsOnCharacterBoundaries)
{
    const std::string text = "aé中😀";
    EXPECT_EQ(utf8::decode(text), U"a\u00E9\u4E2D\U0001F600");
    EXPECT_EQ(utf8::encode(U"a\u00E9\u4E2D\U0001F600"), text);
    EXPECT_THAT(utf8::characters(text), testing::ElementsAre("a", "é", "中", "😀"));
    EXPECT_EQ(utf8::prefix(text, 3), "aé中");
    // The characters take 1, 2, 3 and 4 bytes. Five bytes would split the third, so the cut falls
    // after 3.
    EXPECT_EQ(utf8::cutToBytes(text, 5), "aé");
    EXPECT_EQ(utf8::cutToBytes(text, 10), text);
}

TEST(Utf8, EachByteOfABrokenSequenceIsOneReplacement)
{
    EXPECT_EQ(utf8::decode("\xE4\xB8"), U"\uFFFD\uFFFD");
    EXPECT_EQ(utf8::decode("\xC0\xAFx"), U"\uFFFD\uFFFDx");
    // These bytes have the form of a surrogate, which UTF-8 does not allow.
    EXPECT_EQ(utf8::decode("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");
}

} // namespace
} // namespace engine
