#include "proto/Catalog.h"
#include "proto/kbr/KbrBufUtil.h"
#include "proto/kbr/KbrTypeUtil.h"
#include "res/Catalog.h"

#include <bit>
#include <functional>
#include <gtest/gtest.h>

using namespace ombrel_kbr;

namespace {

struct Written {
    int result;
    std::string text;
    bool operator==(const Written&) const = default;
};

/// What one helper leaves in a buffer of `room` bytes. A text that was written whole is NUL-terminated.
Written write(const std::function<int(KbrWriteBuf&)>& helper, std::size_t room = 100)
{
    std::string array(room, 'U');
    KbrWriteBuf buf(array.data(), array.size());
    const int result = helper(buf);
    EXPECT_TRUE(result != 0 || (buf.position() < room && array[buf.position()] == '\0')) << "no NUL after " << array;
    return {result, array.substr(0, buf.position())};
}

std::uint32_t addressOf(std::array<std::uint8_t, 4> octets)
{
    return std::bit_cast<std::uint32_t>(octets);
}

TEST(Dump, EachLineHelperWritesItsOwnFormat)
{
    const KbrDateTime moment({2014, 3, 5}, {8, 9, 10});
    const std::uint16_t noText[] = {0};
    const struct {
        std::function<int(KbrWriteBuf&)> helper;
        std::string expected;
    } cases[] = {
        {[](auto& buf) { return KbrBufUtil::printVariable(buf, 2, '\n', "[level]", "%d", 7); }, "        [level]: 7\n"},
        {[](auto& buf) { return KbrBufUtil::printVariable(buf, -1, '\n', "[level]", "%d", -7); }, "[level]: -7\n"},
        {[](auto& buf) {
             return KbrBufUtil::printVariable(buf, 0, '|', {"[ids]", 1}, "%u", 4294967295u);
         },
         "[ids][1]: 4294967295|"},
        {[](auto& buf) { return KbrBufUtil::printVariable(buf, 0, '|', "[gold]", "%lld", -5LL); }, "[gold]: -5|"},
        {[](auto& buf) { return KbrBufUtil::printVariable(buf, 0, '|', "[rid]", "%llu", ~0ULL); },
         "[rid]: 18446744073709551615|"},
        {[](auto& buf) { return KbrBufUtil::printVariable(buf, 0, '|', "[rate]", "%f", 1.5); }, "[rate]: 1.500000|"},
        {[](auto& buf) { return KbrBufUtil::printVariable(buf, 0, '|', "[flag]", "0x%02x", 10); }, "[flag]: 0x0a|"},
        {[](auto& buf) { return KbrBufUtil::printVariable(buf, 1, '\n', "[head]", true); }, "    [head]\n"},
        {[](auto& buf) { return KbrBufUtil::printVariable(buf, 1, '\n', "[head]", false); }, "    [head]: "},
        {[](auto& buf) {
             return KbrBufUtil::printVariable(buf, 0, '\n', {"[cards]", 2}, true);
         },
         "[cards][2]\n"},
        {[](auto& buf) {
             return KbrBufUtil::printVariable(buf, 0, '\n', {"[cards]", 2}, false);
         },
         "[cards][2]: "},
        {[](auto& buf) { return KbrBufUtil::printArray(buf, 0, '\n', "[list]", 0); }, "[list][0 : -1]:"},
        {[](auto& buf) { return KbrBufUtil::printArray(buf, 1, '\n', "[list]", 3); }, "    [list][0 : 2]:"},
        {[](auto& buf) { return KbrBufUtil::printString(buf, 0, '|', "[name]", "Ada"); }, "[name]: Ada|"},
        {[](auto& buf) {
             return KbrBufUtil::printString(buf, 0, '|', {"[tags]", 0}, "");
         },
         "[tags][0]: |"},
        {[&](auto& buf) { return KbrBufUtil::printWString(buf, 0, '\n', "[w]", noText); }, "[w]:  0x0000\n"},
        {[](auto& buf) {
             return KbrBufUtil::printKbrIP(buf, 0, '\n', "[ip]", addressOf({192, 168, 1, 20}));
         },
         "[ip]: 192.168.1.20\n"},
        {[](auto& buf) {
             return KbrBufUtil::printKbrIP(buf, 0, '\n', {"[hosts]", 3}, addressOf({10, 0, 0, 1}));
         },
         "[hosts][3]: 10.0.0.1\n"},
        {[](auto& buf) {
             return KbrBufUtil::printKbrTime(buf, 0, '\n', "[t]", KbrTime{-1, 2, 3}.packed());
         },
         "[t]: -1:02:03\n"},
        {[](auto& buf) {
             return KbrBufUtil::printKbrTime(buf, 0, '\n', {"[t]", 0}, KbrTime{8, 9, 10}.packed());
         },
         "[t][0]: 08:09:10\n"},
        {[](auto& buf) {
             return KbrBufUtil::printKbrDate(buf, 0, '\n', "[d]", KbrDate{2014, 3, 5}.packed());
         },
         "[d]: 2014-03-05\n"},
        {[](auto& buf) {
             return KbrBufUtil::printKbrDate(buf, 0, '\n', {"[d]", 1}, KbrDate{7, 1, 2}.packed());
         },
         "[d][1]:    7-01-02\n"},
        {[&](auto& buf) { return KbrBufUtil::printKbrDateTime(buf, 0, '\n', "[at]", std::uint64_t(moment)); },
         "[at]: 2014-03-05 08:09:10\n"},
        {[&](auto& buf) {
             return KbrBufUtil::printKbrDateTime(buf, 1, '\n', {"[at]", 4}, std::uint64_t(moment));
         },
         "    [at][4]: 2014-03-05 08:09:10\n"},
    };
    for (const auto& [helper, expected] : cases)
        EXPECT_EQ(write(helper), (Written{0, expected})) << expected;
}

TEST(Dump, StopsAtTheFirstPieceThatDoesNotFit)
{
    const auto line = [](auto& buf) { return KbrBufUtil::printVariable(buf, 1, '\n', "[level]", "%d", 7); };
    EXPECT_EQ(write(line, 13), (Written{-1, "    "}));
    EXPECT_EQ(write(line, 14), (Written{-1, "    [level]: "}));
    EXPECT_EQ(write(line, 15), (Written{-1, "    [level]: 7"}));
    EXPECT_EQ(write(line, 16), (Written{0, "    [level]: 7\n"}));

    std::string array = "UU";
    KbrWriteBuf buf(array.data(), array.size());
    EXPECT_EQ(KbrBufUtil::printMultiStr(buf, nullptr, 1), -8);
    EXPECT_EQ(KbrBufUtil::printMultiStr(buf, "abc", 1), -1);
    EXPECT_EQ(buf.position(), 0u);
}

/// The dump of the field of a record, the other fields being empty.
std::string dumpedField(const RecordInfo& info, std::string_view field, std::string_view value)
{
    std::vector<char> record(info.size);
    info.construct(record.data());
    EXPECT_EQ(info.assign(record.data(), field, value), std::nullopt) << info.name;
    const auto text = info.dump(record.data());
    const auto label = fmt::format("[{}]", field.substr(0, field.find('[')));
    const auto start = text.find(label + (field.find('[') != field.npos ? "[" : ": "));
    return start == std::string::npos ? text : text.substr(start, text.find('\n', start) - start);
}

// A byte of a protocol message shows its sign, unless it counts an array or is said to be unsigned; bytes of the
// older messages, and of table rows, never do.
TEST(Dump, ABytePrintsInHexWithOrWithoutItsSign)
{
    const auto& proto = qv_proto::allRecords();
    const auto& res = qv_res::allRecords();
    const struct {
        const RecordInfo* record;
        std::string_view field, value, expected;
    } cases[] = {
        {findRecord(proto, "GuildActor"), "title", "-128", "[title]: 0xffffff80"},
        {findRecord(proto, "GuildActor"), "title", "127", "[title]: 0x7f"},
        {findRecord(proto, "NotifyInviteLoginRewardAck"), "login_reward_count", "-128",
         "[login_reward_count]: 0xffffff80"},
        {findRecord(proto, "FriendListAck"), "total_friend_count", "128", "[total_friend_count]: 0x80"},
        {findRecord(proto, "GetInviteesInfoListAck"), "count", "20", "[count]: 0x14"},
        {findRecord(proto, "Card"), "level", "128", "[level]: 0x80"},
        {findRecord(proto, "STAGE_HIGHEST_STAR_LIST"), "highest_star[1]", "255", "[highest_star][0 : 9]: 0x00 0xff"},
        {findRecord(proto, "GetDungeonInfoAck"), "star[1]", "200", "[star][0 : 1]: 0 200"},
        {findRecord(proto, "GuildBidStatusAck"), "bid_count[0]", "-1", "[bid_count][0 : 4]: 0xffffffff"},
        {findRecord(res, "GeneralLotteryGroup"), "type1", "128", "[type1]: 0x80"},
    };
    for (const auto& [record, field, value, expected] : cases) {
        ASSERT_NE(record, nullptr) << field;
        EXPECT_TRUE(dumpedField(*record, field, value).starts_with(expected)) << dumpedField(*record, field, value);
    }
}

// The packed calendar values of table rows: 2014 in the lowest 16 bits, then 3, 5, 8 (16 bits), 9 and 10.
TEST(Dump, ADateAndTimePrintsAsACalendarDate)
{
    const RecordInfo* growth = findRecord(qv_res::allRecords(), "GrowthReward");
    ASSERT_NE(growth, nullptr);
    for (const char* field : {"begin_time", "end_time"}) {
        EXPECT_EQ(dumpedField(*growth, field, "723109249613498334"), fmt::format("[{}]: 2014-03-05 08:09:10", field));
        EXPECT_EQ(dumpedField(*growth, field, "0"), fmt::format("[{}]:    0-00-00 00:00:00", field));
    }
}

} // namespace
