/*
 * Applies the server's answers about nations to the player and nation models and tells the nation
 * module. Where a handler changes those models, it does so before it posts, so that a listener
 * reading them sees the new state.
 */
#include "Nation/Controller/NationReplies.h"

#include "Common/UI/MessageBoxConf.h"
#include "Main/Global.h"
#include "Main/Model/HintProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "Nation/Model/NationProxy.h"
#include "Nation/NationNotifications.h"
#include "net/service/NetRequest.h"

using namespace qv_proto;
using Notify = NationNotifications;

namespace {

constexpr int kNationsNotOpen = 98;
constexpr int kTooLoyalToDefect = 9568;
constexpr std::size_t kRankedNations = 10;

NationProxy& nation()
{
    return proxy<NationProxy>();
}

void post(const char* name, mvc::Body body = {})
{
    mvc::send(ModuleNames::NATION, name, body);
}

} // namespace

void NationInfoResponseCMD::onSuccess(const NationInfoAck& ack)
{
    // Anything but exactly one nation is logged and dropped, which also guards the read of element
    // 0.
    if (ack.count != 1) {
        engine::logError("NationInfoAck: {} nations in one answer", ack.count);
        return;
    }
    const NationInfo& info = ack.nation_info[0];
    proxy<PlayerProxy>().m_nationOfficialIds = {info.king.actor_id, info.prime_minister.actor_id,
                                                info.general.actor_id};
    auto& model = nation();
    // The answer counts as the own nation's when the nation last asked about is the own one, so
    // m_queryNationType has to be set before the reply arrives. The first test keeps a player
    // without a nation, where both are NATION_INVALID, from matching.
    if (model.m_nationType != qv_res::NATION_INVALID && model.m_nationType == model.m_queryNationType) {
        model.m_nationInfo = info;
        post(Notify::NATION_INFO_REFRESH);
    } else {
        post(Notify::PUBLIC_NATION_INFO, info);
    }
}

void SetNoticeResponseCMD::onSuccess(const NationNoticeSetAck&)
{
    post(Notify::NATION_NOTICE_SUCCESS);
}

void SetNoticeResponseCMD::onFailure(const NationNoticeSetAck& ack)
{
    showServerError(ack.result);
    post(Notify::NATION_NOTICE_FAILED);
}

void NationGetWelfareResponseCMD::onSuccess(const NationWelfareAck& ack)
{
    PlayerVO& player = proxy<PlayerProxy>().player();
    // The reply's amounts replace those held; they are not added to them.
    player.m_silver = ack.curr_silver;
    player.m_stone = ack.curr_stone;
    player.m_gold = ack.curr_gold;
    // From here on canGetWelfareToday() answers no until the day changes.
    nation().m_lastWelfareTime = static_cast<std::uint32_t>(Global::serverTime());
    post(Notify::NATION_WELFARE_SUCCESS);
    proxy<HintProxy>().updateHint("nationNew", 0);
}

void NationQuisleResponseCMD::onSuccess(const NationQuisleAck& ack)
{
    auto& model = nation();
    // Both are set so that the reply to the request below is taken as the own nation's.
    model.m_nationType = model.m_queryNationType = static_cast<qv_res::NationType>(ack.new_nation);
    NetRequest::sendNationInfoReq(ack.new_nation);
    std::int64_t& silver = proxy<PlayerProxy>().player().m_silver;
    const std::int64_t penalty = NationProxy::getNationQusilePunishment();
    // The built-in stores a wrapped value when it overflows, so the result is then replaced by the
    // limit on that side.
    if (__builtin_sub_overflow(silver, penalty, &silver))
        silver = penalty > 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    // The place held was the old nation's. Without a ranking there is nothing to search yet.
    if (model.m_prestigeLoaded)
        model.followOwnRanking();
    post(Notify::NATION_QUISLE_SUCCESS);
}

void NationQuisleResponseCMD::onFailure(const NationQuisleAck& ack)
{
    // This refusal has its own message and ends here, without NATION_QUISLE_FAILED.
    if (ack.result == kTooLoyalToDefect) {
        showMessageBox(MessageBoxConf::createMessageBoxConf(MB_TYPE_OK, tr("loyal", "nationFight")));
        return;
    }
    showServerError(ack.result);
    post(Notify::NATION_QUISLE_FAILED);
}

void NationSelectResponseCMD::onSuccess(const NationSelectAck& ack)
{
    nation().m_nationType = static_cast<qv_res::NationType>(ack.nation);
    post(Notify::SHOW_NATION);
    proxy<HintProxy>().updateHint("nationNew", 1);
}

// The leading colons pick this command rather than the message of the same name, which the using
// directive also makes visible. The whole reply is overridden, not just the success, as a refusal
// has to be recorded too.
void ::NationPrestigeRankAck::onReply(const qv_proto::NationPrestigeRankAck& ack)
{
    auto& model = nation();
    // Results other than 0 and 98 leave the flag alone.
    if (ack.result == kNationsNotOpen)
        model.m_nationOpen = false;
    else if (ack.result == 0)
        model.m_nationOpen = true;
    // A refusal carries no ranking: the one held stands.
    if (ack.result == 0) {
        const auto listed = ack.each_prestige_list();
        for (std::size_t place = 0; place < kRankedNations; ++place) {
            // A short list is filled up with blank entries, whose nation 0 matches no player's:
            // with seven listed, places 8 to 10 lose what stood there.
            const NationPrestigeInfo info = place < listed.size() ? listed[place] : NationPrestigeInfo{};
            model.m_prestigeList[place] = {.nation = info.nation,
                                           .lastPos = info.last_pos,
                                           .prestige = static_cast<std::uint32_t>(info.prestige),
                                           .rank = static_cast<std::uint8_t>(place + 1)};
        }
        model.followOwnRanking();
    }
    // Set after a refusal too: it tells that an answer came, not that there are places to show.
    model.m_prestigeLoaded = true;
    post(Notify::NATION_RANK_REFRESH);
}
