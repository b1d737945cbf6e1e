/*
 * Checks the byte buffers, the error texts and the packed dates and times of the protocol library.
 * Most tests pair a call that must fail with one that succeeds at the very edge, then look at the
 * data and the position to show that the failure changed nothing. Results are 0 or a negative
 * code, compared here as plain numbers.
 */
#include "proto/Hex.h"
#include "proto/kbr/KbrBufUtil.h"
#include "proto/kbr/KbrTypeUtil.h"

#include <gtest/gtest.h>

using namespace ombrel_kbr;
using test::bytes;

namespace {

TEST(WriteBuffer, AFailedWriteChangesNothing)
{
    std::string array(5, '.');
    KbrWriteBuf buf(array.data(), array.size());
    EXPECT_EQ(buf.writeUInt16(0x4142), 0);
    EXPECT_EQ(buf.writeUInt32(1), -1);
    EXPECT_EQ(buf.writeBytes("wxyz", 4), -1);
    // The null pointer is refused before the length is looked at, even when there is nothing to
    // copy.
    EXPECT_EQ(buf.writeBytes(nullptr, 0), -8);
    EXPECT_EQ(buf.reserve(4), -1);
    EXPECT_EQ(buf.writeUInt32(1, 2), -1);
    // In 32 bits this offset plus 4 wraps round to 3, which a check of the sum alone would accept.
    EXPECT_EQ(buf.writeUInt32(1, 0xFFFFFFFF), -1);
    EXPECT_EQ(buf.writeChar('x', 5), -1);
    EXPECT_EQ(array, "AB...");

    // Offset 1 plus 4 bytes ends exactly at 5. Writing at an offset leaves the position at 2.
    EXPECT_EQ(buf.writeUInt32(0x61626364, 1), 0);
    EXPECT_EQ(array, "Aabcd");
    EXPECT_EQ(buf.position(), 2u);
}

TEST(WriteBuffer, TextNeedsRoomForItsNul)
{
    char array[4];
    KbrWriteBuf buf(array, sizeof array);
    // Four digits and the NUL need 5 bytes. After the failure, 12 still starts at the beginning.
    EXPECT_EQ(buf.textize("%d", 1234), -1);
    EXPECT_EQ(buf.textize("%d", 12), 0);
    EXPECT_EQ(buf.writeCharWithNull(';'), 0);
    EXPECT_EQ(buf.writeCharWithNull(';'), -1);
    EXPECT_STREQ(array, "12;");
}

TEST(ReadBuffer, AFailedReadChangesNothing)
{
    const auto data = bytes("01 02 03 04 05 06 07");
    KbrReadBuf buf(data.data(), data.size());
    std::uint64_t wide = 9;
    std::uint32_t peeked = 0;
    EXPECT_EQ(buf.readUInt64(wide), -2);
    EXPECT_EQ(buf.readBytes(&wide, 8), -2);
    EXPECT_EQ(buf.readBytes(nullptr, 0), -8);
    // Bytes 3 to 6, the last four, read with the highest first. Offset 4 would need an eighth
    // byte.
    EXPECT_EQ(buf.readUInt32(peeked, 3), 0);
    EXPECT_EQ(buf.readUInt32(peeked, 4), -2);
    EXPECT_EQ(buf.readUInt32(peeked, 8), -2);
    EXPECT_EQ(wide, 9u);
    EXPECT_EQ(peeked, 0x04050607u);
    EXPECT_EQ(buf.position(), 0u);
}

TEST(ReadBuffer, ConvertsHexBothWays)
{
    char array[3];
    char text[7];
    unsigned used = 0;
    KbrReadBuf buf(array, sizeof array);
    EXPECT_EQ(buf.fromHexStr("0aB", 3, &used), -17);
    // The first pair was converted before the bad one was met, so 2 digits count as used.
    EXPECT_EQ(buf.fromHexStr("000g", 4, &used), -18);
    EXPECT_EQ(used, 2u);
    // Eight digits would make 4 bytes, but the buffer holds 3: it stops after 6 and still
    // succeeds.
    EXPECT_EQ(buf.fromHexStr("00aB7f11", 8, &used), 0);
    EXPECT_EQ(used, 6u);

    EXPECT_EQ(buf.toHexStr(text, 6, &used), -1);
    // Six digits and the NUL, which the count includes.
    EXPECT_EQ(buf.toHexStr(text, 7, &used), 0);
    EXPECT_STREQ(text, "00AB7F");
    EXPECT_EQ(used, 7u);

    EXPECT_EQ(buf.fromHexStr("01", 2, nullptr), 0);
    EXPECT_EQ(buf.length(), 1u);
}

TEST(Errors, HaveATextForEveryResult)
{
    EXPECT_STREQ(KbrError::getErrorString(1), "no error");
    EXPECT_STREQ(KbrError::getErrorString(KbrError::NullBuffer), "NULL pointer as parameter");
    EXPECT_STREQ(KbrError::getErrorString(-30), "specified macro name has NOT been defined");
    EXPECT_STREQ(KbrError::getErrorString(-31), "unknown error");
}

TEST(Calendar, KnowsValidDates)
{
    // Zero stands for an open month or day, and month 0 allows days up to 31.
    for (const KbrDate date : {KbrDate{2000, 2, 29}, {2004, 2, 29}, {0, 0, 0}, {-9999, 0, 31}})
        EXPECT_TRUE(date.isValid()) << date.year;
    for (const KbrDate date : {KbrDate{1900, 2, 29}, {2001, 4, 31}, {10000, 1, 1}, {1, 13, 1}, {2, 0, 32}})
        EXPECT_FALSE(date.isValid()) << date.year;
}

TEST(Calendar, ParsesPrintsAndCompares)
{
    std::uint64_t moment = 0;
    std::uint32_t date = 0, time = 0, address = 0;
    ASSERT_EQ(KbrTypeUtil::str2KbrDateTime(moment, "2014-03-05 08:09:10"), 0);
    ASSERT_EQ(KbrTypeUtil::str2KbrDate(date, "0987-12-31"), 0);
    ASSERT_EQ(KbrTypeUtil::str2KbrTime(time, "23:00:59"), 0);
    ASSERT_EQ(KbrTypeUtil::str2KbrIP(address, "10.0.0.255"), 0);
    // From the low end: year in 16 bits, month, day, hour in 16 bits, minute, second. 0x07DE is
    // 2014.
    EXPECT_EQ(moment, 0x0A09'0008'0503'07DEu);
    // The failed calls leave their targets alone, as the printed text below shows.
    EXPECT_EQ(KbrTypeUtil::str2KbrDateTime(moment, "2014-02-30 00:00:00"), -15);
    EXPECT_EQ(KbrTypeUtil::str2KbrDate(date, "2014-13-01"), -14);
    EXPECT_EQ(KbrTypeUtil::str2KbrTime(time, "25:00:00"), -13);
    EXPECT_EQ(KbrTypeUtil::str2KbrIP(address, "10.0.0.256"), -12);

    char text[200];
    KbrWriteBuf buf(text, sizeof text);
    const std::uint16_t wide[] = {0x4E2D, 0};
    KbrBufUtil::printKbrDateTime(buf, 1, '|', "[at]", moment);
    KbrBufUtil::printKbrDate(buf, 0, '|', {"[on]", 2}, date);
    KbrBufUtil::printKbrTime(buf, 0, '|', "[t]", time);
    KbrBufUtil::printKbrIP(buf, 0, '|', "[ip]", address);
    KbrBufUtil::printWString(buf, 0, '|', "[w]", wide);
    EXPECT_STREQ(text, "    [at]: 2014-03-05 08:09:10|[on][2]:  987-12-31|[t]: 23:00:59|[ip]: 10.0.0.255|"
                       "[w]:  0x4e2d 0x0000|");

    // With the year in the low bits, comparing the packed numbers directly would give the opposite
    // order.
    EXPECT_EQ(KbrTypeUtil::compareKbrDate(date, KbrDate{988, 1, 1}.packed()), -1);
    EXPECT_EQ(KbrTypeUtil::compareKbrTime(time, KbrTime{-1, 59, 59}.packed()), 1);
    EXPECT_EQ(KbrTypeUtil::compareKbrDateTime(moment, moment), 0);
}

TEST(Calendar, ConvertsInTheLocalZone)
{
    // POSIX counts zones westward, so -8 is eight hours ahead of UTC and 86400 becomes 08:00 on 2
    // January.
    setenv("TZ", "EAST-8", 1);
    tzset();
    std::uint64_t moment = 0;
    std::time_t seconds = 0;
    ASSERT_EQ(KbrTypeUtil::UTC2KbrDateTime(moment, 86400), 0);
    EXPECT_EQ(KbrDateTime(moment), KbrDateTime({1970, 1, 2}, {8, 0, 0}));
    EXPECT_EQ(KbrTypeUtil::kbrDateTime2UTC(seconds, moment), 0);
    EXPECT_EQ(seconds, 86400);
    // Some 69,700 years on, which is past year 9999. The next value is too far for the C library
    // to convert at all.
    EXPECT_EQ(KbrTypeUtil::UTC2KbrDateTime(moment, std::time_t{1} << 41), -15);
    EXPECT_EQ(KbrTypeUtil::UTC2KbrDateTime(moment, std::time_t{1} << 62), -16);
}

} // namespace
