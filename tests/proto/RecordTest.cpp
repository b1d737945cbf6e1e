/*
 * Exercises the operations that records share (construct, pack, unpack, dump and assign) on small
 * sample shapes. Most tests start from a record made by constructed() or dirty(), change it, and
 * compare its packed bytes with hexadecimal text or its dump with the expected lines. Starting
 * from dirty() shows that unpacking sets or resets what it is responsible for, since a field left
 * alone would still hold junk. Failures are compared as negative codes.
 */
#include "proto/Hex.h"
#include "sample/shapes.h"

#include <gmock/gmock.h>

using namespace ombrel_kbr;
using namespace sample;
using namespace test;
using testing::ElementsAre;

namespace {

/// A record whose every byte is left over from something else.
template <class T>
T dirty()
{
    // bit_cast needs a trivially copyable T of exactly this size, and runs no constructor that
    // could tidy the bytes.
    std::array<char, sizeof(T)> junk;
    junk.fill('U');
    return std::bit_cast<T>(junk);
}

template <class T>
T constructed()
{
    auto record = dirty<T>();
    record.construct();
    return record;
}

template <class T>
std::string dumped(const T& record)
{
    return T::kInfo.dump(&record);
}

TEST(Record, NumbersTravelBigEndianAndDumpInTheirOwnFormat)
{
    // The address 0100007f is the number 0x0100007f, and its dump starts with the lowest byte: 7f,
    // 00, 00, 01 gives 127.0.0.1.
    const std::string hex = "ff 80 80 fffe 0102 fffffffd fffffffc fffffffffffffffb fffffffffffffffa 3fc00000"
                            "0100007f 0005 ffff";
    auto numbers = dirty<Numbers>();
    ASSERT_EQ(unpackHex(numbers, hex), 0);
    // The table key is the value of the field wide, kept unsigned.
    EXPECT_EQ(numbers.tableKey(), 0xfffffffc);
    EXPECT_EQ(packed(numbers), bytes(hex));
    EXPECT_EQ(dumped(numbers), R"([tiny]: -1
[signed_byte]: 0xffffff80
[byte]: 0x80
[small]: -2
[default]: 258
[medium]: -3
[wide]: 4294967292
[large]: -5
[huge]: 18446744073709551610
[real]: 1.500000
[address]: 127.0.0.1
[pair][0 : 1]: 5 65535
)");
}

TEST(Record, CalendarValuesDumpAsDatesAndTimes)
{
    auto calendar = constructed<Calendar>();
    // The year is in the low 16 bits, the month in the next byte and the day in the top one. A
    // moment adds the time in its upper 32 bits, with the hour lowest, then the minute and the
    // second.
    calendar.day = 1999 | 12 << 16 | 31 << 24;
    calendar.moment = 2024 | 6 << 16 | 5 << 24 | std::uint64_t{23 | 59 << 16 | 7 << 24} << 32;
    EXPECT_EQ(dumped(calendar), "[day]: 1999-12-31\n[moment]: 2024-06-05 23:59:07\n");
}

TEST(Record, ConstructGivesTheDefaults)
{
    EXPECT_EQ(+constructed<Numbers>().default_, 258);
    // The name defaults to the text "0" (length 2 with its closing zero), the token to an empty
    // text of length 1.
    EXPECT_EQ(packed(constructed<Texts>()), bytes("00000002 3000 00000001 00 00"));
    EXPECT_EQ(packed(constructed<Tagged>()), bytes("00 0000 00"));
}

TEST(Record, TextsAreCutToTheirFieldAndCredentialsMasked)
{
    auto texts = constructed<Texts>();
    // Fills the name to its last byte without a closing zero. Packing must not read on past the
    // field, and sends "abc" with a zero.
    std::memcpy(texts.name, "abcd", 4);
    EXPECT_TRUE(setText(texts.token, "secret"));
    // The é takes two bytes in UTF-8 and is dropped whole, not halved. The call still returns
    // true, because the element was added.
    EXPECT_TRUE(texts.add_tags("abé"));
    EXPECT_THAT(texts.each_tags(), ElementsAre("ab"));
    EXPECT_EQ(packed(texts), bytes("00000004 61626300 00000007 73656372657400 01 00000003 616200"));
    EXPECT_EQ(dumped(texts), "[name]: abc\n[token]: ******\n[count]: 1\n[tags][0]: ab\n");
}

TEST(Record, RefusesDamagedTexts)
{
    // Missing bytes are noticed before a text too long for its field: a length of 9 with two bytes
    // behind it gives -2, while 5 with all its bytes there gives -3. A length of 0 is refused
    // because it must count the closing zero, and that zero may stand only at the end.
    const std::pair<std::string, int> cases[] = {
        {"000000", -2},   {"00000009 6100", -2}, {"ffffffff 00", -2},       {"00000005 6162636400", -3},
        {"00000000", -4}, {"00000002 6162", -5}, {"00000004 61006300", -5},
    };
    for (const auto& [hex, result] : cases) {
        auto texts = dirty<Texts>();
        EXPECT_EQ(unpackHex(texts, hex), result) << hex;
    }
}

TEST(Record, ABadCountStopsEveryOperationJustBehindIt)
{
    // A negative count gives -6 and one above the two elements of the array -7. The failed unpack
    // leaves the bad count in the record, which is how pack and visualize come to meet it too.
    for (const auto& [count, result] : {std::pair<char, int>{-1, -6}, {3, -7}}) {
        auto path = constructed<Path>();
        char array[64] = {count};
        unsigned used = 0;
        EXPECT_EQ(path.unpack(array, sizeof array, &used), result);
        EXPECT_EQ(used, 1u);
        EXPECT_EQ(path.pack(array, sizeof array, &used), result);
        EXPECT_EQ(used, 1u);
        EXPECT_EQ(path.visualize(array, sizeof array, &used), result);
        EXPECT_EQ(array, fmt::format("[count]: {}\n", +count));
        // Even with a bad count the range must stay within the array.
        EXPECT_LE(path.each_points().size(), 2u);
    }
}

TEST(Record, ANewerFieldIsSkippedAloneAndReset)
{
    // In order: the count, a point, a mark, a cost, the note "n" and has_goal. Version 2 lacks the
    // y of the point, the cost and the note, and version 1 is below the record's base.
    const std::string newest = "01 010203 09 0007 00000002 6e00 00";
    auto path = dirty<Path>();
    ASSERT_EQ(unpackHex(path, newest, 3), 0);
    EXPECT_EQ(packed(path, 0), bytes(newest));
    EXPECT_EQ(packed(path, 99), bytes(newest));
    EXPECT_EQ(packed(path, 2), bytes("01 0103 09 00"));
    EXPECT_EQ(packed(path, 1), "failed: -9");
    EXPECT_EQ(unpackHex(path, newest, 1), -9);

    // The old y of 2, the cost of 7 and the note "n" must be gone afterwards, although these bytes
    // never mention them.
    ASSERT_EQ(unpackHex(path, "01 0103 09 00", 2), 0);
    EXPECT_EQ(packed(path), bytes("01 010003 09 0000 00000001 00 00"));

    // The point in a Pin lacks its y even at version 3, where the points of a Path carry it.
    EXPECT_EQ(packed(Pin{.at = {.x = 1, .y = 2, .z = 3}}, 3), bytes("0103"));
}

TEST(Record, AUnionCarriesOnlyTheMemberPicked)
{
    const std::string point = "    [point]\n        [x]: 1\n        [y]: 2\n        [z]: 3\n";
    // The first byte is the selector and the last the count of the list. Both 2 and -1 (ff) pick
    // the point, and 4 picks nothing, so no byte travels between them. At version 2 the late
    // member is picked but not carried, and reads as 0.
    const struct {
        std::string hex;
        unsigned version;
        std::string member;
    } cases[] = {
        {"00 0102 00", 3, "    [number]: 258\n"},
        {"01 00000002 6100 00", 3, "    [text]: a\n"},
        {"02 010203 00", 3, point},
        {"ff 010203 00", 3, point},
        {"03 07 00", 3, "    [late]: 7\n"},
        {"03 00", 2, "    [late]: 0\n"},
        {"04 00", 3, ""},
    };
    for (const auto& [hex, version, member] : cases) {
        auto tagged = dirty<Tagged>();
        ASSERT_EQ(unpackHex(tagged, hex, version), 0) << hex;
        EXPECT_EQ(packed(tagged, version), bytes(hex));
        EXPECT_EQ(dumped(tagged),
                  fmt::format("[kind]: {}\n[value]\n{}[count]: 0\n[list][0 : -1]:\n", +tagged.kind, member));
    }
}

TEST(Record, DumpsArraysOfRecordsAndStaysFlatAtANegativeIndent)
{
    auto path = dirty<Path>();
    ASSERT_EQ(unpackHex(path, "01 010203 09 0007 00000001 00 01 040506"), 0);
    char text[200];
    // A negative indent holds for nested records as well, and the separator takes the place of
    // each line break.
    EXPECT_STREQ(path.visualize_ex(text, sizeof text, nullptr, -1, '|'),
                 "[count]: 1|[points][0]|[x]: 1|[y]: 2|[z]: 3|[marks][0 : 0]: 9|[costs][0 : 0]: 7|[note]: |"
                 "[has_goal]: 1|[goal]|[x]: 4|[y]: 5|[z]: 6|");
}

TEST(Record, SurvivesAMissingOrSmallArray)
{
    Point point{};
    char text[10];
    unsigned used = 77;
    EXPECT_EQ(point.pack(nullptr, 9, &used), -19);
    EXPECT_EQ(point.unpack(nullptr, 9, &used), -19);
    EXPECT_EQ(point.visualize(nullptr, 9, &used), -19);
    EXPECT_STREQ(point.visualize_ex(nullptr, 9, &used), "");
    EXPECT_STREQ(point.visualize_ex(text, 0, &used), "");
    EXPECT_EQ(used, 77u);

    // Each line is 7 characters. A second one would need 14, and only 9 fit beside the closing
    // zero, so it is left out whole.
    EXPECT_STREQ(point.visualize_ex(text, sizeof text, &used), "[x]: 0\n");
    EXPECT_EQ(used, 7u);
    // One level of indent is four spaces, of which three fit beside the closing zero.
    EXPECT_STREQ(point.visualize_ex(text, 4, &used, 1), "   ");
}

TEST(Record, AddsElementsUntilTheArrayIsFull)
{
    auto tagged = constructed<Tagged>();
    EXPECT_TRUE(tagged.add_list(-1));
    EXPECT_TRUE(tagged.add_list(70000));
    EXPECT_FALSE(tagged.add_list(3));
    EXPECT_THAT(tagged.each_list(), ElementsAre(-1, 70000));
}

TEST(Assign, FollowsAPathAndSetsCountsAndSelectors)
{
    auto tagged = constructed<Tagged>();
    // Assigning into a member of the union also sets the selector, here kind to 2. The next call
    // finds the point already picked and keeps its x.
    EXPECT_EQ(Tagged::kInfo.assign(&tagged, "value.point.x", "0xff"), std::nullopt);
    EXPECT_EQ(Tagged::kInfo.assign(&tagged, "value.point.z", "3"), std::nullopt);
    // Setting element 1 raises the count to 2, and element 0 travels as 0.
    EXPECT_EQ(Tagged::kInfo.assign(&tagged, "list[1]", "-2147483648"), std::nullopt);
    EXPECT_EQ(packed(tagged), bytes("02 ff0003 02 00000000 80000000"));

    auto numbers = constructed<Numbers>();
    EXPECT_EQ(Numbers::kInfo.assign(&numbers, "real", "-0.25"), std::nullopt);
    EXPECT_EQ(Numbers::kInfo.assign(&numbers, "huge", "18446744073709551615"), std::nullopt);
    EXPECT_EQ(+numbers.real, -0.25f);
    EXPECT_EQ(+numbers.huge, UINT64_MAX);
}

TEST(Assign, ExplainsARefusalAndChangesNothing)
{
    const std::array<std::string, 3> cases[] = {
        {"colour", "1", "Tagged has no field \"colour\""},
        {"kind.low", "1", "kind has no field \"low\""},
        {"kind[0]", "1", "kind is not an array"},
        {"list", "1", "list needs an index from 0 to 1"},
        {"list[2]", "1", "list needs an index from 0 to 1"},
        {"list[1]", "1.5", "\"1.5\" is not a signed 32-bit integer"},
        {"kind", "128", "\"128\" is not a signed 8-bit integer"},
        {"kind", "-129", "\"-129\" is not a signed 8-bit integer"},
        {"count", "-1", "\"-1\" is not an unsigned 8-bit integer"},
        {"value.text", "four", "the text has 4 bytes, and 3 fit"},
    };
    for (const auto& [path, value, problem] : cases) {
        // A new record for each case, so that its defaults show any trace of a refused value. For
        // "value.text" this includes the selector, which must stay 0.
        auto tagged = constructed<Tagged>();
        EXPECT_EQ(Tagged::kInfo.assign(&tagged, path, value), problem);
        EXPECT_EQ(packed(tagged), bytes("00 0000 00")) << path;
    }
}

} // namespace
