/*
 * Opens the nation pages as new scenes and brings later notifications to whichever page is still
 * open. The pages are held weakly, so an update reaches a page only while it lives, and messages
 * that need no page show regardless. What is displayed comes mostly from `NationProxy`; the public
 * info of a nation travels in the notification itself. The welfare and defecting sub-pages are
 * asked of the nation page and can be null, so each use checks them.
 */
#include "Nation/View/NationUIMediator.h"

#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "Nation/Model/NationProxy.h"
#include "Nation/NationNotifications.h"
#include "Nation/View/Layer/NationLayer.h"
#include "Nation/View/Layer/NationSelectLayers.h"

using namespace engine;
using Notify = NationNotifications;

namespace {

constexpr auto kTexts = "nation";

NationProxy& nation()
{
    return proxy<NationProxy>();
}

} // namespace

NationUIMediator::NationUIMediator()
{
    on(Notify::SHOW_SELECT_NATION, &NationUIMediator::showSelectNation);
    on(Notify::PUBLIC_NATION_INFO, &NationUIMediator::showPublicNationInfo);
    on(Notify::SHOW_NATION, &NationUIMediator::showNation);
    forward(Notify::SHOW_WELFARE, m_nationLayer, [](NationLayer& page) { page.showView(NationLayer::WELFARE_VIEW); });
    // The view is switched before its page is asked for; the refill then drops a selection left
    // from an earlier visit.
    forward(Notify::SHOW_QUISLE, m_nationLayer, [](NationLayer& page) {
        page.showView(NationLayer::QUISLE_VIEW);
        if (QuisleLayer* defect = page.quislePage())
            defect->setCurrentNationInfo(nation().m_nationType);
    });
    on(Notify::NATION_INFO_REFRESH, &NationUIMediator::refreshNationInfo);
    on(Notify::NATION_NOTICE_SUCCESS, [](const auto&) { showMessage(tr("modifyNoticeSuccess", kTexts)); });
    forward(Notify::NATION_NOTICE_FAILED, m_nationLayer,
            [](NationLayer& page) { page.setNationInfo(nation().m_nationInfo); });
    on(Notify::NATION_QUISLE_SUCCESS, [](const auto&) { floatMessage(tr("quisleSuccess", kTexts)); });
    // Not a `forward`, since the message must show even when the nation page has gone; only the
    // countdown needs the page.
    on(Notify::NATION_WELFARE_SUCCESS, [this](const auto&) {
        floatMessage(tr("welfareSuccess", kTexts), Notifications::SHOW_FLOAT_MESSAGE_ORANGE);
        if (const auto page = m_nationLayer.lock())
            if (WelfareLayer* welfare = page->welfarePage())
                welfare->startCountDown(nation().getCountDownTime());
    });
    forward(Notify::NATION_RANK_REFRESH, m_nationLayer, [](NationLayer& page) {
        page.refreshNationRank();
        if (WelfareLayer* welfare = page.welfarePage())
            welfare->refreshRank();
    });
}

void NationUIMediator::showSelectNation()
{
    const auto page = NationSelectLayer::create();
    if (!page)
        return;
    // The member is weak, so the local reference is what keeps the new page alive until
    // `changeScene` has it.
    m_selectLayer = page;
    changeScene(page, NationSelectLayer::kLayout);
}

void NationUIMediator::showPublicNationInfo(const mvc::Notification& notification)
{
    const auto* info = notification.body<qv_proto::NationInfo>();
    if (!info)
        return;
    const std::string_view notice = ombrel_kbr::textOf(info->notice);
    if (const auto choice = m_selectLayer.lock()) {
        choice->setNationNotice(notice);
        choice->setKingInfo(info->king);
    }
    if (const auto page = m_nationLayer.lock())
        if (QuisleLayer* defect = page->quislePage()) {
            defect->setNationNotice(notice);
            defect->setKingInfo(info->king);
        }
}

void NationUIMediator::showNation()
{
    const auto page = NationLayer::create();
    if (!page) {
        logError("load view failed!!!");
        return;
    }
    m_nationLayer = page;
    changeScene(page, NationLayer::kLayout);
    // With welfare still to be had today the page opens on that view; the nation's info is not
    // filled in here but by `refreshNationInfo`.
    if (nation().canGetWelfareToday()) {
        page->showView(NationLayer::WELFARE_VIEW);
        if (WelfareLayer* welfare = page->welfarePage())
            welfare->startCountDown(nation().getCountDownTime());
    }
}

void NationUIMediator::refreshNationInfo()
{
    const auto page = m_nationLayer.lock();
    if (!page)
        return;
    const auto& info = nation().m_nationInfo;
    page->setNationInfo(info);
    const std::uint64_t self = PlayerProxy::ACTOR_ID;
    // Without the check for 0, a player whose id is not yet known would match an office whose id
    // is 0 and could edit the notice.
    page->setCanEditNotice(self != 0 && (self == info.king.actor_id || self == info.general.actor_id ||
                                         self == info.prime_minister.actor_id));
    if (QuisleLayer* defect = page->quislePage())
        defect->setCurrentNationInfo(nation().m_nationType);
}
