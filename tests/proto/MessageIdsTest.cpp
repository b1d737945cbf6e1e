#include "proto/login.h"
#include "proto/qvpkg.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <map>

using namespace ombrel_kbr;
using namespace qv_proto;

namespace {

/// The protocol version from which each message travels, as ranges of ids; every other message travels in all.
const std::map<unsigned, std::vector<std::pair<unsigned, unsigned>>> kGates = {
    {3, {{1196, 1196}}},
    {4, {{1197, 1197}}},
    {6, {{176, 176}}},
    {7, {{250, 251}, {1250, 1251}}},
    {12,
     {{177, 182},
      {184, 191},
      {193, 204},
      {262, 281},
      {283, 283},
      {1198, 1205},
      {1207, 1215},
      {1217, 1219},
      {1222, 1232},
      {1263, 1282},
      {1284, 1284}}},
    {13, {{282, 282}, {287, 287}, {1283, 1283}, {1288, 1288}}},
    {14, {{288, 290}, {322, 322}, {1289, 1291}, {1326, 1326}}},
    {15, {{292, 292}, {294, 296}, {1293, 1293}, {1295, 1297}}},
    {16, {{297, 302}, {304, 316}, {318, 318}, {320, 321}, {1298, 1303}, {1305, 1317}, {1319, 1319}, {1321, 1322}}},
    {17, {{323, 324}, {1323, 1325}, {1327, 1329}}},
};

unsigned gateOf(std::int64_t id)
{
    for (const auto& [version, ranges] : kGates) {
        for (const auto& [first, last] : ranges) {
            if (first <= id && id <= last)
                return version;
        }
    }
    return 1;
}

TEST(MessageIds, RequestsAndServerMessagesHaveTheirRangesNamesAndGates)
{
    const auto& messages = qvpkg_body::kInfo.fields;
    int requests = 0, serverMessages = 0, ungated = 0;
    for (const auto& message : messages) {
        const std::int64_t id = message.selectedBy;
        const std::string_view record = message.record->name;
        SCOPED_TRACE(fmt::format("{} {}", id, record));
        const bool isRequest = 1 <= id && id <= 324;
        EXPECT_TRUE(isRequest || (1001 <= id && id <= 1329));
        requests += isRequest;
        serverMessages += !isRequest;
        ungated += message.since == 1;

        EXPECT_EQ(message.since, gateOf(id));
        const bool named = record.ends_with(isRequest ? "Req" : "Ack");
        const bool namedOtherwise =
            record == "UserDeviceInfo" || record == "DefaultErrorMsg" || record == "EncounterNewBaal";
        EXPECT_NE(named, namedOtherwise);
        EXPECT_EQ(qvpkg::messageInfo(static_cast<std::uint16_t>(id)), message.record);
    }
    EXPECT_EQ(requests, 273);
    EXPECT_EQ(serverMessages, 306);
    EXPECT_EQ(ungated, 401);
}

TEST(MessageIds, AReplyHasAnIdOfItsOwn)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"1 ActorLoginReq", "[actor_login_req]"},
        {"1002 ActorLoginAck", "[actor_login_ack]"},
        {"2 ActorNewReq", "[actor_new_req]"},
        {"1019 ActorNewAck", "[actor_new_ack]"},
        {"5 CardSellReq", "[card_sell_req]"},
        {"1005 CardSellAck", "[card_sell_ack]"},
        {"19 ZaphAccountLoginReq", "[zaph_login_req]"},
        {"113 MsgReserved1401Req", "[msg_tunnel_req]"},
        {"176 UserDeviceInfo", "[user_device_info_req]"},
        {"1001 DefaultErrorMsg", "[default_error_msg]"},
        {"1030 EncounterNewBaal", "[encounter_new_baal]"},
        // The ping runs the other way: the server asks, the client answers.
        {"54 ActorPingReq", "[actor_ping_req]"},
        {"1056 ActorPingAck", "[actor_ping_ack]"},
    };
    for (const auto& [message, label] : cases) {
        const auto member = std::ranges::find_if(qvpkg_body::kInfo.fields, [&](const FieldInfo& field) {
            return fmt::format("{} {}", field.selectedBy, field.record->name) == message;
        });
        ASSERT_NE(member, qvpkg_body::kInfo.fields.end()) << message;
        EXPECT_STREQ(member->label, label.data());
    }
    EXPECT_EQ(ZaphAccountLoginReq::kMsgId, 19);
    EXPECT_EQ(MsgId::ActorPingAck, 1056);
}

TEST(MessageIds, AnIdWithoutAMessageSelectsNothing)
{
    const auto packet = qvpkg::create();
    char bytes[16] = {1, 2, 3};
    for (const std::int64_t id : {0LL, 17LL, 205LL, 1000LL, 1330LL, (1LL << 32) + 1}) {
        SCOPED_TRACE(id);
        unsigned used = 99;
        EXPECT_EQ(packet->body.construct(id), 0);
        EXPECT_EQ(packet->body.pack(id, bytes, sizeof bytes, &used, 0), 0);
        EXPECT_EQ(used, 0u);
        EXPECT_EQ(packet->body.unpack(id, bytes, sizeof bytes, &used, 0), 0);
        EXPECT_EQ(used, 0u);
        EXPECT_EQ(packet->body.visualize(id, bytes, sizeof bytes, &used, 0, '\n'), 0);
        EXPECT_EQ(used, 0u);
    }
    char text[200];
    unsigned used = 0;
    ASSERT_EQ(packet->body.construct(MsgId::ActorPingReq), 0);
    EXPECT_EQ(packet->body.visualize(MsgId::ActorPingReq, text, sizeof text, &used, 0, '\n'), 0);
    EXPECT_TRUE(std::string_view(text, used).starts_with("[actor_ping_req]\n    [")) << text;
}

} // namespace
