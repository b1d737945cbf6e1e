/*
 * Turns the arena's notifications into scene changes, page updates and server requests. The first
 * mediator wires its notifications in the constructor and reaches the open page through a weak
 * reference, so its handlers find no page once that one has gone. What a visit to the tactic page
 * must not lose, the list's offset and the chosen target, is kept in RankProxy: setTactic stores
 * it and showArenaList uses it up. Revenges and duels pass through one SpendGuard each, whatever
 * asked for them.
 */
#include "Rank/View/RankUIMediator.h"

#include "Character/Model/CharacterProxy.h"
#include "Common/UI/MessageBoxConf.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/UI/SystemNoticeLayer.h"
#include "Common/Util/Layouts.h"
#include "Friend/Model/FriendProxy.h"
#include "Main/Game.h"
#include "Nation/Model/NationProxy.h"
#include "Nation/NationNotifications.h"
#include "Rank/Model/RankProxy.h"
#include "Rank/RankNotifications.h"
#include "Rank/View/ArenaListLayer.h"
#include "Rank/View/PvpFightResultLayer.h"
#include "Rank/View/RankListLayers.h"
#include "Rank/View/RankMainLayer.h"
#include "Tactic/TacticNotifications.h"
#include "net/service/NetRequest.h"
#include "proto/arena.h"
#include "proto/friend.h"

using namespace engine;
using Notify = RankNotifications;

namespace {

RankProxy& arena()
{
    return proxy<RankProxy>();
}

/// Sends a battle report's answer once. The report's row shows it spent ahead, and is put back when nothing was sent
/// or the server refuses.
template <class Request, class Reply>
void answerReport(SpendGuard& guard, const mvc::Notification& notification, bool (*sendRequest)(std::uint64_t))
{
    const auto* answer = notification.body<MailAnswer>();
    if (!answer)
        return;
    // The id is copied, so the lambda holds nothing that points into the notification.
    const std::uint64_t mail = answer->mail_rid;
    // The guard gets putBack for the time after sending; a false result means that nothing went
    // out, so the row is put back here. putBack may be empty and is tested before the call.
    if (!guard.send<Request, Reply>([mail, sendRequest] { return sendRequest(mail); }, answer->putBack) &&
        answer->putBack)
        answer->putBack();
}

} // namespace

RankUIMediator::RankUIMediator()
{
    on(Notify::SHOW_RANK, &RankUIMediator::showRank);
    on(Notify::SHOW_RANK_MAIN, &RankUIMediator::showRankMain);
    on(Notify::SHOW_HERO_RANK, [](const mvc::Notification&) {});
    on(Notify::ARENA_LIST_DATA, &RankUIMediator::showArenaList);
    forward(Notify::RANK_LIST_DATA, m_mainLayer, [](RankMainLayer& page) {
        if (RankListLayer* list = page.rankList())
            list->refreshListData();
    });
    forward(Notify::MY_RANK_LIST_DATA, m_mainLayer, [](RankMainLayer& page) {
        if (MyRankListLayer* list = page.myRankList())
            list->refreshListData();
    });
    on(Notify::CHANLLENGE_ACTOR_CLICK, &RankUIMediator::challenge);
    on(Notify::CHANGE_TACTIC_CLICK, [](const mvc::Notification&) {});
    forward(Notify::ARENA_REMAIN_COUNT_REFRESH, m_mainLayer, &RankMainLayer::setCombatRemainCount);
    forward(Notify::ARENA_CD_RESET_SUCCESS, m_mainLayer, &RankMainLayer::refreshChallengeCountdown);
    forward(Notify::ARENA_PK_VALUE_RESTORE, m_mainLayer, &RankMainLayer::refreshPKValue);
    on(Notify::ARENA_TACTIC_SET_CLICK, &RankUIMediator::setTactic);
    on(Notify::ARENA_REVENGE_REQ, [this](const mvc::Notification& notification) {
        const auto id = notification.number<std::uint64_t>();
        m_revenge.send<qv_proto::ArenaRevengeReq, qv_proto::ArenaRevengeAck>(
            [id] { return NetRequest::sendArenaRevengeReq(id); });
    });
    on(Notify::FRIEND_DUEL_REQ, [this](const mvc::Notification& notification) {
        // The friend list hands over its whole entry; others the actor id.
        const auto* friendEntry =
            notification.carries<ActorFriendInfoEx>() ? notification.body<ActorFriendInfoEx>() : nullptr;
        const std::uint64_t id = friendEntry ? friendEntry->actor_id : notification.number<std::uint64_t>();
        m_duel.send<qv_proto::FriendDuelReq, qv_proto::FriendDuelAck>(
            [id] { return NetRequest::sendFriendDuelReq(id); });
    });
    // Shares m_revenge and the reply type with ARENA_REVENGE_REQ; only the request differs. The
    // duel by mail pairs with FRIEND_DUEL_REQ in the same way.
    on(Notify::ARENA_REVENGE_WITH_MAIL_REQ, [this](const mvc::Notification& notification) {
        answerReport<qv_proto::ArenaRevengeByMailReq, qv_proto::ArenaRevengeAck>(
            m_revenge, notification, &NetRequest::sendArenaRevengeWithMailReq);
    });
    on(Notify::FRIEND_DUEL_WITH_MAIL_REQ, [this](const mvc::Notification& notification) {
        answerReport<qv_proto::FriendDuelByMailReq, qv_proto::FriendDuelAck>(m_duel, notification,
                                                                             &NetRequest::sendFriendDuelWithMailReq);
    });
    forward(Notify::PROTECT_COUNT_DOWN_REFRESH, m_mainLayer, &RankMainLayer::refreshProtectCountdown);
    on(Notify::SHOW_SHAQI, &RankUIMediator::showShaqi);
}

RankMainLayer* RankUIMediator::mainPage() const
{
    // The strong reference ends with this statement, so the pointer does not keep the page alive:
    // test it for null and use it at once, without storing it.
    return m_mainLayer.lock().get();
}

void RankUIMediator::showRank()
{
    if (NationProxy::isNation(proxy<NationProxy>().m_nationType)) {
        // Set before the query leaves, so that the flag is already there when the reply is
        // handled. The page is not opened from here.
        arena().showMainOnSeasonReply = true;
        NetRequest::sendArenaSeasonQueryReq();
        return;
    }
    askYesNo(tr("selectNation", "nation"), this,
             [] { mvc::send(ModuleNames::NATION, NationNotifications::SHOW_SELECT_NATION); });
}

void RankUIMediator::showRankMain()
{
    const auto page = readLayout<RankMainLayer, SystemNoticeLayer, ScrollBarLayer>(RankMainLayer::kLayout);
    if (!page)
        return;
    // The weak reference and the exit handler are in place before the scene changes; after that
    // the scene keeps the page alive, not this mediator.
    m_mainLayer = page;
    page->exited.connect(this, &RankUIMediator::_onRankMainLayerExit);
    changeScene(page, RankMainLayer::kLayout);
}

void RankUIMediator::_onRankMainLayerExit()
{
    m_mainLayer = nullptr;
    auto& model = arena();
    // The next visit starts with an empty list from rank 1 instead of going on from the last page
    // loaded. The saved offset and tactic target are left alone, since showArenaList still needs
    // them.
    model.rankList.clear();
    model.rankListNextStart = 1;
}

void RankUIMediator::showArenaList()
{
    const auto page = m_mainLayer.lock();
    if (!page)
        return;
    auto& model = arena();
    if (ArenaListLayer* list = page->arenaList()) {
        // The offset serves one refresh: it is handed over, then reset, so later data comes with a
        // zero offset. Without a list on the page, offset and target stay stored for the next
        // call.
        const Vec2 offset = model.savedListOffset;
        list->refreshListData(offset);
        model.savedListOffset = {};
        model.tacticTargetId = 0;
    }
    page->setCombatRemainCount();
}

void RankUIMediator::challenge(const mvc::Notification& notification)
{
    const auto id = notification.number<std::uint64_t>();
    arena().challengeTargetId = id;
    NetRequest::sendArenaChanllengeReq(id);
}

void RankUIMediator::setTactic(const mvc::Notification& notification)
{
    const auto page = m_mainLayer.lock();
    if (ArenaListLayer* list = page ? page->arenaList() : nullptr) {
        auto& model = arena();
        // Stored before TACTIC_SHOW goes out, because that may replace the page. A list without a
        // table gives a zero offset; without a list nothing is stored, but the tactic page is
        // still asked for.
        model.savedListOffset = list->table() ? list->table()->contentOffset() : Vec2{};
        model.tacticTargetId = notification.number<std::uint64_t>();
    }
    mvc::send(ModuleNames::TACTIC, TacticNotifications::TACTIC_SHOW);
}

void RankUIMediator::showShaqi()
{
    if (const auto page = m_mainLayer.lock())
        page->setShaqi(proxy<CharacterProxy>().m_elementKalpaInfo.ferocious_mien);
}

PVPFihgtResultUIMediator::PVPFihgtResultUIMediator()
{
    on(Notify::SHOW_PVP_RESULT, &PVPFihgtResultUIMediator::showResult);
}

void PVPFihgtResultUIMediator::showResult()
{
    const auto panel = PvpFightResultLayer::create();
    if (!panel)
        return;
    m_result = panel;
    changeScene(panel, PvpFightResultLayer::kLayout);
}
