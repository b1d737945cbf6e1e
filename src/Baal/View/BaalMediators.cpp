/*
 * Answers the Baal notifications by loading a screen, filling it and putting it on show. The list
 * is held by a weak reference, so showBaal can bring back one that still lives instead of building
 * a second, while showFightDetail lays its overlay on the running scene and pushes that list
 * aside. The data comes in the body of the notification or from BaalProxy, where other screens
 * leave it. A handler whose layer can't be loaded returns without changing the screen.
 */
#include "Baal/View/BaalMediators.h"

#include "Baal/BaalNotifications.h"
#include "Baal/Model/BaalProxy.h"
#include "Baal/View/Component/BaalDetailLayer.h"
#include "Baal/View/Component/BaalListLayer.h"
#include "Common/UI/Cards/HomeCardLayer.h"
#include "Common/UI/SystemNoticeLayer.h"
#include "Common/UI/WindowRewardLayer.h"
#include "Common/Util/Layouts.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "engine/scene/Director.h"

using namespace engine;
using namespace qv_proto;
using Notify = BaalNotifications;

namespace {

constexpr const char* kListMusic = "2";
constexpr const char* kDetailMusic = "4";
constexpr float kAside = -10000;

BaalProxy& baals()
{
    return proxy<BaalProxy>();
}

} // namespace

BaalMediator::BaalMediator()
{
    on(Notify::SHOW_BAAL, &BaalMediator::showBaal);
    on(Notify::SHOW_BAAL_DETAIL, [](const auto&) {});
    forward(Notify::UPDATE_BAAL_LIST, m_baalListLayer, &BaalListLayer::refreshListData);
    on(Notify::SHOW_FIGHT_DETAIL, &BaalMediator::showFightDetail);
    on(Notify::SHOW_NEW_BAAL, &BaalMediator::showNewBaal);
    on(Notify::SHOW_REWARD, &BaalMediator::showReward);
    forward(Notify::UPDATA_PK_INFO, m_baalListLayer, &BaalListLayer::updatePKInfo);
    // After the list has reported its exit, the next SHOW_BAAL builds a new one, even if something
    // still holds the old layer.
    on(Notify::BALL_LIST_EXIT, [this](const auto&) { m_baalListLayer = nullptr; });
}

void BaalMediator::showBaal(const mvc::Notification& notification)
{
    // A living list is only moved back to x 0, which undoes the shift made by showFightDetail; a
    // Baal in the notification doesn't change its focus then.
    if (const auto list = m_baalListLayer.lock()) {
        list->setPositionX(0);
        return;
    }
    auto& model = baals();
    std::uint64_t focus = BaalProxy::kNoBaal;
    // A Baal in the body wins. Otherwise the return flag is read and cleared in one step, so it
    // sets the focus once and the next opening starts with kNoBaal.
    if (notification.carries<BaalBriefInfo>())
        focus = notification.body<BaalBriefInfo>()->baal_id;
    else if (std::exchange(model.m_returnToTacticBaal, false))
        focus = model.m_tacticBaal.baal_id;
    const auto list = BaalShowNode::create()->loadListLayer();
    if (!list)
        return;
    m_baalListLayer = list;
    list->setFocus(focus);
    changeScene(list, BaalListLayer::kLayout);
    playSound(kListMusic);
}

void BaalMediator::showFightDetail(const mvc::Notification& notification)
{
    const auto* info = notification.body<QueryOneBaalInfoAck>();
    if (!info)
        return;
    // New data for open details refreshes the overlay in place. An overlay that has lost its
    // parent but isn't freed yet doesn't count as open.
    if (const auto open = m_fightDetail.lock(); open && open->parent()) {
        open->setData(*info);
        return;
    }
    Scene* scene = Director::instance().runningScene();
    const auto overlay = BaalShowNode::create()->loadFightDetailLayer();
    if (!overlay || !scene)
        return;
    m_fightDetail = overlay;
    overlay->setData(*info);
    scene->addChild(overlay);
    // The list moves only after the overlay is in the scene, so a failed load leaves it in view.
    if (const auto list = m_baalListLayer.lock())
        list->setPositionX(kAside);
}

void BaalMediator::showNewBaal(const mvc::Notification& notification)
{
    // Without a body the Baal is m_returnBaal, which BaalDetailLayer::onExit stores before it
    // pushes the page leading back here.
    const BaalBriefInfo* baal =
        notification.carries<BaalBriefInfo>() ? notification.body<BaalBriefInfo>() : &baals().m_returnBaal;
    const auto detail = BaalShowNode::create()->loadDetailLayer();
    if (!detail || !baal)
        return;
    changeScene(detail, BaalDetailLayer::kLayout);
    detail->setData(*baal);
    playSound(kDetailMusic);
}

void BaalMediator::showReward()
{
    const auto window = BaalShowNode::create()->loadWindowRewardLayer();
    if (!window)
        return;
    const Size size = window->contentSize();
    window->setPosition((Global::g_curWidth - size.width) * 0.5f, (Global::g_curHeight - size.height) * 0.5f);
    window->open();
    const auto& model = baals();
    window->setCards(model.m_rewardCardIds);
    window->setTips(model.m_rewardTip);
}

BaalFightResultMediator::BaalFightResultMediator()
{
    on(Notify::SHOW_BAAL_FIGHT_RESULT, [](const mvc::Notification& notification) {
        const auto* baal = notification.body<BaalBriefInfo>();
        const auto screen =
            readLayout<BaalFightResultLayer, SystemNoticeLayer, HomeCardLayer>(BaalFightResultLayer::kLayout);
        if (!baal || !screen)
            return;
        changeScene(screen, BaalFightResultLayer::kLayout);
        screen->setFightResult(*baal);
    });
}
