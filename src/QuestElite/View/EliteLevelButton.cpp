#include "QuestElite/View/EliteLevelButton.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Gestures.h"
#include "Common/UI/MessageBoxConf.h"
#include "Common/UI/SequenceSprite.h"
#include "Common/Util/PicturePreload.h"
#include "Fight/FightNotifications.h"
#include "Fight/Model/RoundProxy.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "QuestElite/EliteQuestNotifications.h"
#include "QuestElite/Model/EliteQuestProxy.h"
#include "QuestElite/View/MapNodes.h"
#include "engine/action/Actions.h"
#include "engine/io/EngineThread.h"
#include "engine/io/Numbers.h"
#include "engine/layout/Binder.h"
#include "engine/layout/Timelines.h"

using namespace engine;
using Notify = EliteQuestNotifications;

namespace {

enum IconType { kPlainIconCount = 4, kCrystalIcon = 4, kHoardIcon = 5 };
constexpr int kFightPriority = -9;
/// Ahead of the other levels, so that a touch on one of them unselects this one first.
constexpr int kSelectedPriority = -10;
constexpr int kIdleAnimationZ = 1;
/// How far a finger may stray and still tap.
constexpr float kTapSlack = 18;
constexpr int kMostFragments = 999;
/// Each costs the software driver an upload of a million instructions or more.
constexpr int kCardPicturesAtOnce = 1;

void tellMap(std::string_view name, mvc::Body body = {})
{
    mvc::send(ModuleNames::ELITE_QUEST, name, body);
}

Ref<Action> heartbeat()
{
    return act::forever(act::sequence(
        {act::scaleTo(0.1333f, 0.6f), act::scaleTo(0.1f, 0.745f), act::scaleTo(0.27f, 0.7f), act::scaleTo(0.167f, 1)}));
}

} // namespace

void EliteLevelNormalAm::bind(Binder& layout)
{
    layout.member("zijingNode", m_zijingNode);
    layout.member("zijingNodeHeap", m_zijingNodeHeap);
}

void EliteLevelNormalAm::showIconType(int type)
{
    for (int tag = 0; tag < kPlainIconCount; ++tag) {
        if (Node* icon = childByTag(tag))
            icon->setVisible(tag == type);
    }
    m_zijingNode->setVisible(type == kCrystalIcon);
    m_zijingNodeHeap->setVisible(type == kHoardIcon);
}

void EliteLevelButton::bind(Binder& layout)
{
    LevelButton::bind(layout);
    layout.member("touchChectNode", m_touchChectNode);
    layout.member("normalNode", m_normalNode);
    layout.member("selectNode", m_selectNode);
    layout.member("nameLabel", m_nameLabel);
    layout.selector("onFightClick2", &EliteLevelButton::onFightClick2);
}

void EliteLevelButton::onLoaded()
{
    m_fightBtnPlace = m_fightBtn2->position();
    m_fightBtn2->setTouchPriority(kFightPriority);
    enableTouches(kTouchPriority, false);
}

void EliteLevelButton::setLevel(int level, Vec2 middle)
{
    m_levelId = level;
    setZOrder(kRestingZ);
    setPosition(position() + middle - center());
}

void EliteLevelButton::onEnter()
{
    LevelButton::onEnter();
    initLevel();
    showSelection();
    _setSeltected(m_levelId == g_selectLevelId && isPlayable());
}

void EliteLevelButton::onExit()
{
    LevelButton::onExit();
    _setSeltected(false);
}

void EliteLevelButton::initLevel()
{
    const auto* plot = configRow<qv_res::Plot>(m_levelId);
    if (!plot)
        return showState(LevelState::Locked);
    m_nameLabel->setText(ombrel_kbr::textOf(plot->name));
    setState(proxy<EliteQuestProxy>().getLevelState(m_levelId), toInt(plot->icon));
    setCard(plot->card1);
    showClearedMark(m_clearNode1, plot->card1);
}

void EliteLevelButton::setState(LevelState state, int iconType)
{
    showState(state);
    m_normalNode->setVisible(state == LevelState::Open);
    if (const auto old = std::exchange(m_unlockEffect, nullptr))
        old->removeFromParent();
    if (state == LevelState::Open) {
        const auto glow = addOpenGlow();
        glow->m_isLoop = true;
        glow->openBlend(true);
        glow->play();
        m_unlockEffect = glow;
    }

    recycleLevelAm();
    if (state == LevelState::Open || state == LevelState::NextSpecial)
        m_idleAnimation = MapLevelPoolMgr::instance().getLevelNormalAm();
    if (m_idleAnimation) {
        m_idleAnimation->setPosition(m_normalNode->position());
        addChild(m_idleAnimation, kIdleAnimationZ);
        m_idleAnimation->showIconType(iconType);
        playTimeline(m_idleAnimation, "tongchang");
    }
}

void EliteLevelButton::recycleLevelAm()
{
    if (const auto animation = std::exchange(m_idleAnimation, nullptr)) {
        animation->removeFromParent();
        MapLevelPoolMgr::instance().recycleLevelAmIntoPool(animation);
    }
}

void EliteLevelButton::_setSeltected(bool selected)
{
    if (std::exchange(m_isSelected, selected) == selected)
        return;
    g_selectLevelId = selected ? m_levelId : 0;
    if (isRunning())
        setZOrder(selected ? kSelectedZ : kRestingZ);
    setTouchPriority(selected ? kSelectedPriority : kTouchPriority);
    showSelection();
    if (selected) {
        tellMap(Notify::ON_LEVEL_NODE_CLICK, m_levelId);
        raiseCardOnceDecoded();
    } else {
        sinkCard();
        // The level may scroll away under its enlarged card, and no other would put that back.
        tellMap(Notify::REDUCE_CARD);
        tellMap(Notify::LEVEL_BUTTON_UNSELECT);
    }
}

/// The map decodes ahead only the cards of the open levels, since the cache would hold the others through the fights
/// that follow. Decoded in the frame of the tap, a cleared level's card cost it some 9 ms: the worker decodes it, and
/// it rises in the frame after the one that uploads it, unless the level is no longer selected, or the button stands
/// for another one by then.
void EliteLevelButton::raiseCardOnceDecoded()
{
    const auto rise = callback(this, [this, level = m_levelId] {
        if (m_isSelected && m_levelId == level)
            raiseCard();
    });
    m_cardPictures = make<PicturePreload>();
    m_cardPictures->load(
        cardPictures(), [rise] { runOnEngineThread(rise); }, kCardPicturesAtOnce);
    if (!m_cardPictures->isLoading())
        raiseCard();
}

void EliteLevelButton::showSelection()
{
    m_fightBtn2->setVisible(m_isSelected);
    m_fightBtn2->setPosition(m_fightBtnPlace);
    m_selectNode->setVisible(m_isSelected);
    m_selectNode->stopAllActions();
    m_selectNode->setScale(1);
    if (m_isSelected) {
        m_selectNode->runAction(heartbeat());
        keepInSight({m_fightBtn2});
    }
}

bool EliteLevelButton::onTouchBegan(Touch& touch)
{
    if (g_isShowLargeCard) {
        if (m_isSelected)
            tellMap(Notify::REDUCE_CARD);
        return false;
    }
    if (!isPlayable() || isTouchOn(m_fightBtn2, touch))
        return false;
    if (m_isSelected && touchesCard(touch)) {
        tellMap(Notify::ENLARGE_CARD, this);
        return false;
    }
    if (isTouchOn(m_touchChectNode, touch))
        return true;
    _setSeltected(false);
    return false;
}

void EliteLevelButton::onTouchEnded(Touch& touch)
{
    if (isTap(touch, kTapSlack))
        _setSeltected(true);
}

void EliteLevelButton::onFightClick2()
{
    if (g_isShowLargeCard)
        return;
    // By the time of the answer this button may stand for another level.
    const auto fight = [level = m_levelId] {
        mvc::send(ModuleNames::FIGHT, FightNotifications::START_FIGHT,
                  FightVO{.m_dungeonId = EliteQuestProxy::getDungeonIdByLevelId(level), .m_stageId = level});
    };
    if (proxy<PlayerProxy>().getDebrisCount(cardId()) > kMostFragments)
        askYesNo(tr("eliteDebrisWarning", "elite"), this, fight);
    else
        fight();
}
