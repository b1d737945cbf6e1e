/*
 * Drives the entry page of the team fight: bind ties the layout's nodes and buttons to this class,
 * and the buttons either send a request, post a notification or leave the page. Nothing is filled
 * in while loading; onEnter calls refreshUI, so the page follows the current formation and fights
 * left each time it is entered. The difficulty comes from the team count in TacticProxy, and the
 * fights left from the team fight model.
 */
#include "NeedForFight/View/Layer/NeedForFightLayer.h"

#include "Common/Util/Layouts.h"
#include "Main/Model/PageStackManager.h"
#include "NeedForFight/NeedForFightNotifications.h"
#include "NeedForFight/View/Layer/TeamFightViews.h"
#include "Tactic/Model/TacticProxy.h"
#include "engine/layout/Binder.h"
#include "engine/widget/Button.h"
#include "net/service/NetRequest.h"

using namespace engine;
using namespace TeamFightViews;
using Notify = NeedForFightNotifications;

Ref<NeedForFightLayer> NeedForFightLayer::create()
{
    return readLayout<NeedForFightLayer>(kLayout);
}

void NeedForFightLayer::bind(Binder& layout)
{
    layout.member("hardLow", m_hardLow);
    layout.member("hardHigh", m_hardHigh);
    layout.member("btnViewLow", m_viewLow);
    layout.member("btnViewHigh", m_viewHigh);
    layout.member("lbHardLevel", m_hardLevel);
    layout.member("lbLeftCount", m_leftCount);
    layout.member("ndSelectAnim", m_selectAnim);
    layout.member("btnEasySelect", m_easySelect);
    layout.member("btnHardSelect", m_hardSelect);
    layout.selector("onCreate", [] { NetRequest::sendNFFCreateRoomReq(); });
    layout.selector("onJoin", [] { post(Notify::SHOW_JOIN_LAYER); });
    layout.selector("onViewRankLow", [this] { onViewRank(Notify::SHOW_RANK_LOW); });
    layout.selector("onViewRankHigh", [this] { onViewRank(Notify::SHOW_RANK_HIGH); });
    layout.selector("onClick_EasySelect", [] { post(Notify::SHOW_RANK_LOW); });
    layout.selector("onClick_HardSelect", [] { post(Notify::SHOW_RANK_HIGH); });
    layout.selector("onNavigationClick", &NeedForFightLayer::goBack);
    layout.selector("onBackHomeClick", &NeedForFightLayer::navigate);
}

void NeedForFightLayer::onEnter()
{
    GameScreen::onEnter();
    refreshUI();
}

void NeedForFightLayer::goBack()
{
    goToActivityHub();
}

void NeedForFightLayer::navigate()
{
    goHome();
}

void NeedForFightLayer::onViewRank(const char* notification)
{
    // Pushed before the ranking is asked for, so that the ranking's back key, which pops a page,
    // has this page to return to.
    PageStackManager::instance().pushPage({ModuleNames::NEED_FOR_FIGHT, Notify::SHOW_NEED_FOR_FIGHT_LAYER});
    post(notification);
}

// Null when the holder node or the animation inside it is absent from the layout; callers test the
// result before using it.
Node* NeedForFightLayer::selectionAnimation(int tag) const
{
    const Node* animations = m_selectAnim->childByTag<Node>(kAnimationsTag);
    return animations ? animations->childByTag<Node>(tag) : nullptr;
}

void NeedForFightLayer::refreshUI()
{
    // Everything that depends on the difficulty is reset first, because a second visit may find
    // another formation. For Difficulty::None this blank state is what stays on screen.
    m_viewLow->setVisible(false);
    m_viewHigh->setVisible(false);
    m_hardLevel->setText("");
    m_leftCount->setText("0");
    for (const int tag : {kLowAnimationTag, kHighAnimationTag})
        if (Node* animation = selectionAnimation(tag))
            animation->setVisible(false);
    m_easySelect->setVisible(false);
    m_hardSelect->setVisible(false);

    const auto show = [this](Button* view, std::string_view tip, int animationTag, Button* select) {
        view->setVisible(true);
        m_hardLevel->setText(tr(tip, kTexts));
        if (Node* animation = selectionAnimation(animationTag))
            animation->setVisible(true);
        select->setVisible(true);
    };
    // Three cards, for example, give Low and light up only the low view button, tip, animation and
    // select button; five give High.
    switch (difficultyOf(proxy<TacticProxy>().getTeamCount())) {
    case Difficulty::Low: show(m_viewLow, "LowLevelTips", kLowAnimationTag, m_easySelect); break;
    case Difficulty::High: show(m_viewHigh, "HighLevelTips", kHighAnimationTag, m_hardSelect); break;
    case Difficulty::None: break;
    }
    // Outside the switch, so the number is also shown when the formation matches no difficulty.
    m_leftCount->setText(formatText("%d", teamFight().fightsLeft()));
}
