/*
 * Acts as one level on the story map, from its look to its taps. On entering, it works out its
 * level from its tag, asks the quest proxy for the state and fills itself from the level's config
 * row. A tap selects it and tells the quest facade; a touch elsewhere unselects it, and one on the
 * raised card asks for the card to be enlarged. `g_selectStage` holds the selected level, with 0
 * for none, and a new selection needs it to be 0. Fights and sweeps are started by notifications,
 * with details left in the proxy.
 */
#include "Quest/View/QuestLevelButton.h"

#include "Cinematic/Model/CinematicProxy.h"
#include "Cinematic/Model/CinematicVO.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/Gestures.h"
#include "Common/UI/SequenceSprite.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "Common/Util/Find.h"
#include "Fight/FightNotifications.h"
#include "Fight/Model/RoundProxy.h"
#include "Main/Game.h"
#include "Quest/Model/QuestProxy.h"
#include "Quest/QuestNotifications.h"
#include "engine/io/Numbers.h"
#include "engine/layout/Binder.h"
#include "engine/layout/Timelines.h"

using namespace engine;

namespace {

constexpr int kIconCount = 4;
/// This icon is a card, which the real one replaces while the level is selected.
constexpr int kCardIcon = 1;
constexpr int kLitStarTag = 1000;
constexpr int kDarkStarTag = 2000;
constexpr float kStarRowHeight = 25;
/// How far beyond its box a level draws: its name, the glow at its foot, the fight buttons and the first clear's rays.
constexpr float kDrawnReach = 100;

/// These lessons bring a pointer of their own.
bool isPointedAtByTutorial()
{
    const auto& tutorials = proxy<CinematicProxy>();
    return tutorials.isRunningTrigger(3) || tutorials.isRunningTrigger(5);
}

void showChild(const Node& parent, int tag, bool visible)
{
    if (Node* child = parent.childByTag(tag))
        child->setVisible(visible);
}

} // namespace

void QuestLevelButton::bind(Binder& layout)
{
    LevelButton::bind(layout);
    layout.member("touchCheckBtn", m_touchCheckBtn);
    layout.member("saodangBtn", m_saodangBtn);
    layout.member("fightBtn1", m_fightBtn1);
    layout.member("nameLabel", m_nameLabel);
    layout.member("backNode", m_backNode);
    layout.member("clearFirstNode", m_clearFirstNode);
    layout.member("normalStateNode", m_normalStateNode);
    layout.member("firstDownStateNode", m_firstDownStateNode);
    layout.member("questStarNode", m_questStarNode);
    layout.member("normalSelectNode", m_normalSelectNode);
    layout.member("firstDownSelectNode", m_firstDownSelectNode);
    layout.member("clearSelectNode", m_clearSelectNode);
    layout.selector("onClick", &QuestLevelButton::setClicked);
    layout.selector("onSaodangClick", &QuestLevelButton::_onSaodangClick);
    // Both fight buttons do the same; showActions() decides which of them is seen.
    layout.selector("onFightClick1", &QuestLevelButton::_onFightClick);
    layout.selector("onFightClick2", &QuestLevelButton::_onFightClick);
}

void QuestLevelButton::onLoaded()
{
    // The height from the layout is kept as the base for refreshStar(), so repeated calls do not
    // add up.
    m_actionsY = m_fightBtn2->position().y;
    enableTouches(kTouchPriority);
}

void QuestLevelButton::onEnter()
{
    LevelButton::onEnter();
    // A selection left from an earlier visit would make setClicked() refuse each tap. initLevel()
    // must run before showActions(), which depends on the state that it sets.
    g_selectStage = 0;
    initLevel();
    setZOrder(kRestingZ);
    showActions();
}

void QuestLevelButton::initLevel()
{
    auto& quest = proxy<QuestProxy>();
    const int drama = quest.viewedDrama();
    // The tag first holds the level's number within its drama and is then replaced by the full id.
    // The id ends in that number, so entering again with an id ending in 07 still yields 7.
    m_levelId = QuestProxy::levelId(drama, tag() % 100);
    setTag(m_levelId);
    // Comes before the card is set, since isPlayable() reads the state. A level without a config
    // row still shows its state, but gets no name, icon or card.
    setState(quest.getLevelState(drama, m_levelId));

    const auto* plot = configRow<qv_res::Plot>(m_levelId);
    if (!plot)
        return;
    m_nameLabel->setText(ombrel_kbr::textOf(plot->name));
    m_iconType = toInt(plot->icon);
    showIcon();
    setCard(isPlayable() ? plot->cardID : 0);
    showClearedMark(m_clearNode1, plot->card1);
    showClearedMark(m_clearFirstNode, plot->card1);
    // In a drama that is not yet clear, the open level asks for the list's position in setState().
    // A cleared one has its last level ask instead.
    if (quest.isDramaClear(drama) && m_levelId == QuestProxy::getMaxLevelByDrama(drama))
        mvc::send(ModuleNames::QUEST, QuestNotifications::SET_LIST_POSITION, center());
}

void QuestLevelButton::setState(LevelState state)
{
    showState(state);
    m_normalStateNode->setVisible(state == LevelState::Open);
    m_firstDownStateNode->setVisible(state == LevelState::JustCleared);
    if (state != LevelState::Open)
        return;
    mvc::send(ModuleNames::QUEST, QuestNotifications::SET_LIST_POSITION, center());
    // While a lesson points at the level, the back node is hidden and no glow is added, so two
    // pointers do not compete.
    if (isPointedAtByTutorial())
        m_backNode->setVisible(false);
    else
        addOpenGlow()->play();
}

void QuestLevelButton::showIcon()
{
    // At most one icon shows, and a type outside 0 to 3 shows none. The card icon gives way while
    // selected, so it is not seen along with the raised card.
    for (int icon = 0; icon < kIconCount; ++icon)
        showChild(*m_normalStateNode, icon, icon == m_iconType && !(icon == kCardIcon && isSelected()));
}

void QuestLevelButton::showActions()
{
    // An open level, or any level of the first drama, offers only the single fight button.
    // Elsewhere the sweep and its own fight button appear together. A sweep that is not unlocked
    // stays visible but disabled, so that onTouchBegan() can tell when it unlocks.
    const bool offersSweep = state() != LevelState::Open && proxy<QuestProxy>().m_curDrama != QuestProxy::kFirstDrama;
    m_saodangBtn->setVisible(isSelected() && offersSweep);
    m_saodangBtn->setEnabled(FeatureUnlockCheck::checkUnlockIn(FeatureKey::Sweep));
    m_fightBtn1->setVisible(isSelected() && offersSweep);
    m_fightBtn2->setVisible(isSelected() && !offersSweep);
}

/// The window clips away a level that lies out of sight, but its pictures would still split the batches of the others.
void QuestLevelButton::visit(Renderer& renderer, const Affine& parentToWorld)
{
    if (!liesOutOfSight(kDrawnReach))
        LevelButton::visit(renderer, parentToWorld);
}

void QuestLevelButton::refreshStar(int stars)
{
    // With 2 stars, tags 1001 and 1002 show and 2001 and 2002 hide; from the third star on it is
    // the reverse. Without stars the row is hidden and the buttons move up by 25 into its place.
    m_questStarNode->setVisible(stars > 0);
    for (int star = 1; star <= QuestProxy::kFullStars; ++star) {
        showChild(*m_questStarNode, kLitStarTag + star, star <= stars);
        showChild(*m_questStarNode, kDarkStarTag + star, star > stars);
    }
    for (Node* button : {m_saodangBtn, m_fightBtn1, m_fightBtn2})
        button->setPositionY(m_actionsY + (stars > 0 ? 0 : kStarRowHeight));
}

void QuestLevelButton::setClicked()
{
    reportGuidedTouch();
    // Done before the tap may be refused, as is the report to the guide. The two buttons are moved
    // by a common shift, so they keep their distance.
    keepInSight({m_saodangBtn, m_fightBtn1});
    if (g_isShowLargeCard || !isPlayable() || g_selectStage != 0)
        return;
    g_selectStage = m_levelId;
    setZOrder(kSelectedZ);
    // At this moment the proxy still holds the level selected before, so a listener must take the
    // new one from the button it is sent.
    mvc::send(ModuleNames::QUEST, QuestNotifications::ON_LEVELBUTTON_CLICK, this);
    proxy<QuestProxy>().m_selectedLevel = m_levelId;
    showActions();
}

void QuestLevelButton::showSelection()
{
    raiseCard();
    showIcon();
}

void QuestLevelButton::unselect()
{
    // Frees the selection for other levels before anything is redrawn. The card then sinks as the
    // icon that it stood for returns.
    g_selectStage = 0;
    setZOrder(kRestingZ);
    showActions();
    sinkCard();
    showIcon();
    mvc::send(ModuleNames::QUEST, QuestNotifications::LEVEL_BUTTON_UNSELECT);
}

// This is not what a tap calls, in spite of the name: the layout's "onClick" is bound to
// setClicked(). Here the selection marker is hung under the node that fits the level's state and
// set looping.
void QuestLevelButton::onClick(Node* marker)
{
    if (state() == LevelState::Open)
        m_normalSelectNode->addChild(marker);
    else
        (state() == LevelState::JustCleared ? m_firstDownSelectNode : m_clearSelectNode)->addChild(marker);
    playTimeline(marker, "loop");
}

// Claims only a touch on the raised card, by returning true. Touches on the action buttons are
// left to them and must not unselect, or the buttons would be hidden before their click. A touch
// anywhere else off the level unselects it but is passed on, so that it can also serve the map or
// another level.
bool QuestLevelButton::onTouchBegan(Touch& touch)
{
    if (!isSelected() || g_isShowLargeCard)
        return false;
    if (isTouchOn(m_saodangBtn, touch) && !m_saodangBtn->isEnabled())
        FeatureUnlockCheck::tellUnlockLevel(FeatureKey::Sweep);
    if (isTouchOn(m_saodangBtn, touch) || isTouchOn(m_fightBtn1, touch) || isTouchOn(m_fightBtn2, touch))
        return false;
    if (touchesCard(touch)) {
        mvc::send(ModuleNames::QUEST, QuestNotifications::ENLARGE_CARD, this);
        return true;
    }
    if (!isTouchOn(m_touchCheckBtn, touch))
        unselect();
    return false;
}

void QuestLevelButton::_onFightClick()
{
    if (g_isShowLargeCard)
        return;
    auto& quest = proxy<QuestProxy>();
    // Kept apart from the selection, which can change later. The fight is described by the proxy's
    // page, drama and level, not by this button's own id.
    quest.m_lastFightLevel = quest.m_selectedLevel;
    mvc::send(ModuleNames::FIGHT, FightNotifications::START_FIGHT,
              FightVO{quest.m_mapPage, quest.m_selectedDrama, quest.m_selectedLevel});
    reportGuidedTouch();
}

void QuestLevelButton::_onSaodangClick()
{
    auto& quest = proxy<QuestProxy>();
    // Without the list of stars it cannot be told whether the level may be swept, so the click
    // does nothing.
    if (g_isShowLargeCard || quest.m_levelStars.empty())
        return;
    quest.m_sweepLevel = m_levelId;
    // The last two digits number the levels from 1, while the list counts from 0: an id ending in
    // 03 reads entry 2. Fewer than full stars refuse the sweep with a floating text.
    if (const int* stars = elementAt(quest.m_levelStars, m_levelId % 100 - 1); stars && *stars < QuestProxy::kFullStars)
        return floatRefusal(tr("saodan", "quest"));
    mvc::send(ModuleNames::QUEST, QuestNotifications::SHOW_SWEEPSLAYER, m_levelId);
    reportGuidedTouch();
}
