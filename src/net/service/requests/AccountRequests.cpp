#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "net/service/requests/Post.h"
#include "platform/PlatformAPI.h"
#include "proto/login.h"
#include "proto/maintenance.h"
#include "proto/payment.h"
#include "proto/player.h"

#include <charconv>

namespace NetRequest {

using namespace qv_proto;

namespace {

constexpr std::size_t kRoleNameBytes = 15;

/// 0 for a text that is no number.
std::uint64_t parseUserId(std::string_view text)
{
    std::uint64_t id = 0;
    std::from_chars(text.data(), text.data() + text.size(), id);
    return id;
}

} // namespace

void setLoginData(ActorLoginData& data, int channel, std::string_view payToken, std::string_view pf,
                  std::string_view pfKey)
{
    data = {.login_channel = channel};
    setText(data.pay_token, payToken);
    setText(data.login_pf, pf);
    setText(data.login_pfkey, pfKey);
}

void set91LoginData(P91LoginData& data, std::uint8_t type, std::string_view userId, std::string_view sessionId)
{
    data = {.type = type, .p91_id = parseUserId(userId)};
    setText(data.session_id, sessionId);
}

void setIToolsLoginData(iToolsLoginData& data, std::uint8_t type, std::string_view userId, std::string_view sessionId)
{
    data = {.type = type, .id = parseUserId(userId)};
    setText(data.session_id, sessionId);
}

PaymentChannel paymentChannel(PlatformType platform, bool guestMode)
{
    switch (platform) {
    case PlatformType::IOS: return guestMode ? PAYMENT_IN_APP : PAYMENT_PLATFORM;
    case PlatformType::P91: return PAYMENT_P91;
    case PlatformType::ITools: return PAYMENT_ITOOLS;
    case PlatformType::Xiaomi: return PAYMENT_XIAOMI;
    default: return PAYMENT_PLATFORM;
    }
}

bool sendZaphAccountLoginReq(int channel, std::string_view payToken, std::string_view pf, std::string_view pfKey)
{
    ZaphAccountLoginReq request{};
    setLoginData(request.login_data, channel, payToken, pf, pfKey);
    return post(request);
}

bool send91LoginReq(std::uint8_t type, std::string_view userId, std::string_view sessionId)
{
    P91LoginReq request{};
    set91LoginData(request.login_data, type, userId, sessionId);
    return post(request);
}

bool sendIToolsLoginReq(std::uint8_t type, std::string_view userId, std::string_view sessionId)
{
    iToolsLoginReq request{};
    setIToolsLoginData(request.login_data, type, userId, sessionId);
    return post(request);
}

bool sendUserDeviceInfoReq(int sourceId, int zoneId, std::string_view macAddress, std::string_view deviceId)
{
    UserDeviceInfo request{.source_id = sourceId, .zone_id = zoneId};
    setText(request.mac_address, macAddress);
    setText(request.identity_id, deviceId);
    return post(request);
}

bool sendQueryAccountReq(std::string_view encodedDeviceId)
{
    QueryAccountReq request{};
    setText(request.account, encodedDeviceId);
    return post(request);
}

bool sendBindGuestAccountReq(std::string_view encodedDeviceId)
{
    BindGuestAccountReq request{};
    setText(request.iMEI, encodedDeviceId);
    return post(request);
}

bool sendGenerateName(std::uint8_t playerSex)
{
    return post(GenerateNameReq{.player_sex = playerSex});
}

bool sendActorNewRequest(std::uint16_t avatar, std::string_view name, int channel)
{
    ActorNewReq request{.reg_channel = channel, .avatar = avatar};
    setText(request.name, engine::utf8::cutToBytes(name, kRoleNameBytes));
    return post(request, awaiting<ActorNewAck>());
}

bool sendChooseFirstCard(int pttId)
{
    return post(ChooseFirstCardReq{.ptt_id = pttId}, awaiting<ChooseFirstCardAck>());
}

bool sendLoginRequest()
{
    return post(ActorLoginReq{});
}

bool sendActorQuickLoginReq(int channel, std::string_view payToken, std::string_view pf, std::string_view pfKey)
{
    ActorQuickLoginReq request{};
    setLoginData(request.login_data, channel, payToken, pf, pfKey);
    return post(request);
}

bool send91QuickLoginReq(std::uint8_t type, std::string_view userId, std::string_view sessionId)
{
    P91QuickLoginReq request{};
    set91LoginData(request.login_data, type, userId, sessionId);
    return post(request);
}

bool sendIToolsQuickLoginReq(std::uint8_t type, std::string_view userId, std::string_view sessionId)
{
    iToolsQuickLoginReq request{};
    setIToolsLoginData(request.login_data, type, userId, sessionId);
    return post(request);
}

bool sendPingRequest(std::uint32_t seqId)
{
    return post(ActorPingReq{.seq_id = seqId});
}

bool sendPingAck(std::uint32_t seqId)
{
    return post(ActorPingAck{.seq_id = seqId});
}

bool sendSyncDataRequest()
{
    return post(SyncDataReq{});
}

bool sendQueryChangeStatReq()
{
    return post(QueryChangeNameStatReq{});
}

bool sendChangeNameReq(const char* newName)
{
    if (!newName) {
        engine::logError("error,NetRequest::sendChangeNameReq newName is null");
        return false;
    }
    ChangeNameReq request{};
    setText(request.new_name, newName);
    return post(request, awaiting<ChangeNameAck>());
}

bool sendTransferableServerListReq()
{
    return post(GetTransferableServerListReq{});
}

bool changeServerReq(std::uint16_t serverId)
{
    return post(ChangeServerReq{.server_id = serverId});
}

bool sendGetOutfitListReq()
{
    return post(GetOutfitListReq{});
}

bool sendChangeOutfitReq(int outfitId)
{
    return post(ChangeOutfitReq{.outfit_id = outfitId});
}

bool sendFeedbackReq(std::uint16_t type, std::uint64_t actorId, std::string_view text)
{
    FeedbackReq request{.actor_rid = actorId, .feedback_type = type};
    request.content_len = setCountedText(request.content, text);
    return post(request);
}

bool sendGetShareStatusReq()
{
    return post(GetShareStatusReq{});
}

bool sendShareReq()
{
    return post(ShareReq{});
}

bool sendBalanceQueryReq(PaymentChannel channel, std::string_view order, int money, std::string_view appleOrderId)
{
    ActorBalanceQueryReq request{.type = code(channel)};
    BalanceQueryUnion& details = request.balance_query_union;
    if (channel == PAYMENT_P91) {
        setText(details.p91_cos, order);
    } else if (channel == PAYMENT_XIAOMI) {
        setText(details.xiaomi_cos, order);
    } else if (channel == PAYMENT_IN_APP) {
        setText(details.ios_payment.iosReceipt, order);
        setText(details.ios_payment.apple_cos, appleOrderId);
        request.money = money;
    }
    return post(request);
}

bool sendBalanceQueryReq(std::string_view order, int money, std::string_view appleOrderId)
{
    const PlatformAPI& platform = PlatformAPI::instance();
    return sendBalanceQueryReq(paymentChannel(platform.platformType(), platform.isGuestMode()), order, money,
                               appleOrderId);
}

bool sendTopUpTodayInfoReq()
{
    return post(QueryTopupTodayInfoReq{});
}

bool sendQueryMcStatusReq()
{
    return post(QueryMonthCardInfoReq{});
}

bool sendBuyMcReq(std::uint8_t type)
{
    return post(BuyMonthCardReq{.type = type});
}

bool sendDrawMcDiscountReq()
{
    return post(DrawMonthCardPoolReq{});
}

bool sendGMReq(std::string_view command)
{
    GmCommandReq request{};
    setText(request.cmd, command);
    return post(request);
}

} // namespace NetRequest
