/*
 * Calls the request builders and checks what each one posts. The fixture registers a Collector for
 * "serverReq", which packs the message of each notification at once and keeps a copy of its head,
 * the pack result and the body in hexadecimal. Most tests go through postedBy(), which demands
 * exactly one posted message per call, or through expectBodies(), which compares a list of calls
 * with ids and bodies worked out by hand. The builders share one envelope, so some tests look for
 * what an earlier request may have left in it.
 */
#include "net/service/NetRequest.h"

#include "Consolidate/Model/MaterialVO.h"
#include "engine/base/Log.h"
#include "mvc/Facade.h"
#include "net/base/Bytes.h"
#include "net/base/Message.h"
#include "platform/PlatformAPI.h"
#include "proto/qvpkg.h"

#include <gmock/gmock.h>

#include <array>
#include <functional>

namespace {

using namespace NetRequest;
using namespace qv_proto;
using IdList = std::vector<std::uint64_t>;

struct Posted {
    proto::MessageHead head;
    int packResult = 0;
    std::string body; ///< as it would travel, in hexadecimal
};

/// Stands where the connection does, but leaves the envelope as it finds it.
class Collector : public mvc::Command {
public:
    // Keeps a reference, so the vector must outlive the registered command; the fixture clears the
    // facade in TearDown, while its vector still exists.
    explicit Collector(std::vector<Posted>& posted) : m_posted(posted) {}

    void execute(const mvc::Notification& notification) override
    {
        const proto::Message& message = notification.body<NetRequest::Outgoing>()->message;
        std::string wire(64 * 1024, '\0');
        unsigned used = 0;
        const int result = message.packet<qvpkg>().pack(wire.data(), wire.size(), &used);
        wire.resize(used);
        // The head is copied because the next request reuses the envelope. The bytes of the packet
        // head are cut off, so that the expected texts hold only the body.
        m_posted.push_back({message.m_head, result, net::toHex(net::asBytes(wire).subspan(sizeof(qvpkg_head)))});
    }

private:
    std::vector<Posted>& m_posted;
};

std::string repeated(std::string_view text, int times)
{
    std::string all;
    while (times-- > 0)
        all += text;
    return all;
}

class NetRequests : public testing::Test {
protected:
    void SetUp() override { mvc::core().addCommand<Collector>("serverReq", m_posted); }
    void TearDown() override { mvc::Facade::clearAll(); }

    // Forgets earlier messages first, so the count covers this builder alone. If nothing was
    // posted, the check fails and an empty Posted comes back, since back() on an empty vector is
    // undefined.
    Posted postedBy(const std::function<void()>& builder)
    {
        m_posted.clear();
        builder();
        EXPECT_EQ(m_posted.size(), 1u);
        return m_posted.empty() ? Posted{} : m_posted.back();
    }

    struct Case {
        std::function<void()> builder;
        int msgId;
        std::string body; ///< hexadecimal, with a space between fields
    };

    // Takes the cases by value, because the spaces are erased from them in place. The trace is set
    // before that and shows the readable form.
    void expectBodies(std::vector<Case> cases)
    {
        for (Case& expected : cases) {
            SCOPED_TRACE(expected.body);
            const Posted posted = postedBy(expected.builder);
            std::erase(expected.body, ' ');
            EXPECT_EQ(posted.head.m_reqId, expected.msgId);
            EXPECT_EQ(posted.packResult, 0);
            EXPECT_THAT(posted.body, testing::StrCaseEq(expected.body));
        }
    }

    std::vector<Posted> m_posted;
};

TEST_F(NetRequests, PutArgumentsIntoTheirFields)
{
    // Being static, the array can be used by the lambdas without a capture.
    static constexpr std::array<std::uint8_t, 3> kBytes{1, 0, 1};
    // Integers travel big endian at the width of their field: -1 widens to eight ff bytes, and the
    // voice id 0x1'00000002 keeps only its low 32 bits. A user id given as text is parsed as an
    // unsigned 64-bit number, so 18446744073709551614 arrives as fffffffffffffffe, and "none"
    // becomes 0. The length of a text counts its closing zero, so "a" has 2 and an empty text 1.
    expectBodies({
        {[] { sendActorLotteryReq(2, 10, false); }, 3, "02 00 0a"},
        {[] { sendArenaRankListReq(ARENA_RANK_NATION, 7, 11, 10); }, 51, "07 02 0000000b 0a"},
        {[] { sendGuildAppointReq(9, 2); }, 184, "02 0000000000000009"},
        {[] { sendDailyRankListReq(10, DAILY_RANK_FLOWER); }, 285, "03 0000000a"},
        {[] { sendDeleteFChatReq(4, 6); }, 128, "00000000 0000000000000004 0000000000000006"},
        {[] { sendActorFuncReq(1, 2, 3, -1, 5); }, 80, "0001 0002 0003 ffffffffffffffff 0005"},
        {[] { sendQueryBaalListByPageReq(5, 9); }, 11, "00000002 0000000000000000 00000005 00000009"},
        {[] { sendGuildDungeonCombatReq(3); }, 196, "00000003 0000001f"},
        {[] { sendSRGetInviteeListReq(); }, 169, "00 14"},
        {[] { sendGetVoiceMessageReq(0x1'00000002); }, 89, "00000002"},
        {[] { sendVoiceMessageReq(CHANNEL_GUILD, 9, kBytes); }, 88, "04 00000003 010001 09"},
        {[] { upKalpaReq(true, kBytes); }, 305, "01 010001"},
        {[] { sendPingAck(0xffffffff); }, 1056, "ffffffff"},
        {[] { sendZaphAccountLoginReq(5, "a", "b", ""); }, 19, "00000005 00000002 6100 00000002 6200 00000001 00"},
        {[] { send91LoginReq(1, "18446744073709551614", "s"); }, 172, "01 fffffffffffffffe 00000002 7300"},
        {[] { sendIToolsQuickLoginReq(1, "none", "s"); }, 175, "01 0000000000000000 00000002 7300"},
    });
}

TEST_F(NetRequests, CountTheirLists)
{
    // The id 0x80000001 must widen without its sign, hence the leading zeros. An evolution by soul
    // chips sends a count of 0 although a card was passed. In the formation {5, 0, 7, 0, 0} the
    // zeros at the end are dropped, while the one in the middle holds its place, which leaves 3.
    // Of twelve friends the first ten are sent, with a count of 0a.
    expectBodies({
        {[] { sendConsolidataRequset(0x80000001, IdList{2}); }, 6, "0000000080000001 01 0000000000000002"},
        {[] { sendCardEvolutionRequset(1, EVOLUTION_BY_CARDS, IdList{2}, 3); }, 7,
         "01 0000000000000001 01 0000000000000002 00000003"},
        {[] { sendCardEvolutionRequset(1, EVOLUTION_BY_SOUL_CHIPS, IdList{2}, 3); }, 7,
         "02 0000000000000001 00 00000003"},
        {[] {
             sendFullFormationRequset(IdList{1}, IdList{5, 0, 7, 0, 0}, 1);
         },
         81, "01 0000000000000001 0000000000000001 03 0000000000000005 0000000000000000 0000000000000007"},
        {[] { sendFormulaEvolutioinReq(8, {{.id = 6, .kind = GOODS_KIND_EQUIP, .level = 30}}); }, 310,
         "00000008 01 0000000000000006 0a"},
        {[] { sendChangeArmedEquipReq(4, {}); }, 263, "0000000000000004 0000"},
        {[] { sendFriendRankPosReq(IdList{3}); }, 103, "01 0000000000000003"},
        {[] { sendFriendRankPosReq(IdList(12, 3)); }, 103, "0a" + repeated("0000000000000003", 10)},
    });
}

TEST_F(NetRequests, NeverSendAPartOfAListThatIsTooLong)
{
    // The code with which packing refuses a count larger than its array.
    constexpr int kCountAboveBound = -7;
    // The builder still posts its message when there are too many cards; the refusal shows only in
    // the pack result.
    const auto selling = [&](std::size_t cards) {
        return postedBy([&] { sendSellCardRequset(CARD_SELL_FOR_SILVER, IdList(cards, 1)); }).packResult;
    };
    EXPECT_EQ(selling(50), 0);
    EXPECT_EQ(selling(51), kCountAboveBound);
    EXPECT_EQ(selling(260), kCountAboveBound) << "the count is one byte, and must not wrap to 4";
}

TEST_F(NetRequests, CutTextsBetweenCharacters)
{
    // A text is cut so that it fits its field with the closing zero, and never inside a character.
    // For the name 15 bytes are usable: "a" and four characters of 3 bytes make 13, a fifth would
    // make 16, so the length sent is 14 (0e). In the chat 42 such characters make 126 bytes, and
    // 127 (7f) with the zero. The "%s" must arrive as typed, not be taken for a format; 99 pairs
    // and one "%" fill 199 bytes.
    expectBodies({
        {[] { sendActorNewRequest(2, repeated("a", 20), 7); }, 2,
         "00000001 00 00000007 0002 00000010" + repeated("61", 15) + "00"},
        {[] { sendActorNewRequest(2, "a" + repeated("龙", 5), 7); }, 2,
         "00000001 00 00000007 0002 0000000e 61" + repeated("e9be99", 4) + "00"},
        {[] { sendChatMessageReq(CHANNEL_WORLD, "hi"); }, 87, "01 00000003 686900"},
        {[] { sendChatMessageReq(CHANNEL_WORLD, repeated("龙", 85)); }, 87,
         "01 0000007f" + repeated("e9be99", 42) + "00"},
        {[] { sendFeedbackReq(3, 9, repeated("a", 2000)); }, 83,
         "0000000000000009 0003 0401" + repeated("61", 1024) + "00"},
        {[] { sendGuildSetSloganReq(""); }, 188, "00000001 00"},
        {[] { sendFriendChatReq(1, repeated("%s", 150)); }, 125,
         "0000000000000001 000000c8" + repeated("2573", 99) + "25 00"},
        {[] { sendNFFRoomMessageReq(repeated("a", 200)); }, 167, "00000080" + repeated("61", 127) + "00"},
        {[] { sendUserDeviceInfoReq(3, 1, repeated("m", 40), repeated("d", 70)); }, 176,
         "00000003 00000001 00000020" + repeated("6d", 31) + "00 00000040" + repeated("64", 63) + "00"},
    });
}

TEST_F(NetRequests, FillOnlyTheChosenMemberOfAUnion)
{
    // The search passes both a name and an id each time, but the selector in the first byte
    // decides which of them travels. The random search uses neither and sends a single zero byte.
    expectBodies({
        {[] { sendGuildSearchReq(GUILD_SEARCH_BY_ID, "a", 7); }, 193, "00 0000000000000007"},
        {[] { sendGuildSearchReq(GUILD_SEARCH_BY_NAME, "a", 7); }, 193, "01 00000002 6100"},
        {[] { sendGuildSearchReq(GUILD_SEARCH_RANDOM, "a", 7); }, 193, "02 00"},
        {[] { sendGuildCoinExchangeReq(GUILD_EXCHANGE_FEROCIOUS_MIEN, 30); }, 321, "01 0000001e"},
    });
}

TEST_F(NetRequests, QueryTheBalanceAsThePlatformsStoreExpects)
{
    const auto paying = [](PlatformType platform, bool guest, std::string order = "r") {
        // Captures by copy, because the returned function runs after paying() has ended.
        return [=] { sendBalanceQueryReq(paymentChannel(platform, guest), order, 6, "o"); };
    };
    // The first byte is the channel that paymentChannel() chose. Being a guest matters on iOS,
    // where it leads to 05 and sends both texts and the 6. Channels 02 and 04 carry the order
    // followed by a zero number, 01 and 03 only a zero number. An order of 20480 characters is cut
    // to 35 and its closing zero, 36 (24) in all.
    expectBodies({
        {paying(PlatformType::Android, true), 92, "01 00000000"},
        {paying(PlatformType::IOS, false), 92, "01 00000000"},
        {paying(PlatformType::IOS, true), 92, "05 00000002 7200 00000002 6f00 00000006"},
        {paying(PlatformType::P91, false), 92, "02 00000002 7200 00000000"},
        {paying(PlatformType::ITools, false), 92, "03 00000000"},
        {paying(PlatformType::Xiaomi, false, repeated("r", 20480)), 92,
         "04 00000024" + repeated("72", 35) + "00 00000000"},
        {[] { sendBalanceQueryReq(); }, 92, "01 00000000"},
    });
}

TEST_F(NetRequests, AwaitOnlyTheirOwnReply)
{
    // An ackId of 0 stands for a request that awaits nothing, and then the timeout must be 0 too.
    struct Awaited {
        std::function<void()> builder;
        int ackId;
        int timeout;
    };
    // Awaited and unawaited requests alternate, so that what one leaves in the envelope would show in the next.
    const Awaited cases[] = {
        {[] { sendChooseFirstCard(1); }, 1093, 8000},
        {[] { sendPlayDiceReq(); }, 0, 0},
        {[] { sendQueryBaalListByIDReq(1, true); }, 1011, 8000},
        {[] { sendQueryBaalListByIDReq(1, false); }, 0, 0},
        {[] { sendFriendChatReq(1, "hi"); }, 1139, 5000},
        {[] { sendLoginRequest(); }, 0, 0},
        {[] { sendArenaOpponentListtReq(true); }, 1050, 6000},
        {[] { sendDungeonCombatReviveReq(1); }, 0, 0},
        // Without an answer the player would wait for the fight forever.
        {[] { sendGetLastDungeonCombatAckReq(); }, 1318, 8000},
    };
    for (const Awaited& expected : cases) {
        const proto::MessageHead head = postedBy(expected.builder).head;
        // The cases have no text of their own, so the request id tells which one failed.
        SCOPED_TRACE(head.m_reqId);
        EXPECT_EQ(head.m_needAck, expected.ackId != 0);
        EXPECT_EQ(head.m_ackId, expected.ackId);
        EXPECT_EQ(head.m_timeout, expected.timeout);
    }
}

TEST_F(NetRequests, DoNotRenameToNull)
{
    // Must exist before the calls, so that it records what they log.
    const engine::LogRecorder log;
    sendChangeNameReq(nullptr);
    sendChangeGuildNameReq(nullptr);
    EXPECT_TRUE(m_posted.empty());
    EXPECT_TRUE(log.contains("sendChangeNameReq newName is null"));
    EXPECT_TRUE(log.contains("sendChangeGuildNameReq newName is null"));
}

TEST_F(NetRequests, LeaveNothingOfTheLastOneInTheEnvelope)
{
    sendZaphAccountLoginReq(5, "token", "pf", "key");
    sendSyncDataRequest();
    // Looks at the memory of the envelope, not at packed bytes: packing writes only the chosen
    // message, and would hide texts of the login that still lie behind it.
    const std::string_view body = net::asText(msgWrapper.data().subspan(sizeof(qvpkg_head), sizeof(qvpkg_body)));
    EXPECT_EQ(body.find_first_not_of('\0'), body.npos);
}

} // namespace
