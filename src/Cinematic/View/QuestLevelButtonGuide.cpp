/*
 * Imitates a level button that becomes selected when touched. onLoaded() adds the looping glow and
 * hides the fight button; a touch that starts inside m_touchNode shows that button and the
 * selection when it ends, and with the card icon also raises a card. The icon type and card id
 * therefore have to be set before the touch.
 */
#include "Cinematic/View/QuestLevelButtonGuide.h"

#include "Common/UI/SequenceSprite.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Quest/View/LevelButton.h"
#include "engine/layout/Binder.h"

using namespace engine;

namespace {

constexpr int kTouchPriority = -1011;
constexpr int kBehindRealButtons = 100;
constexpr int kIconCount = 4;
constexpr int kCardIcon = 1;
constexpr int kCardZOrder = 1000;
constexpr const char* kCardSound = "300";

} // namespace

void QuestLevelButtonGuide::bind(Binder& layout)
{
    layout.member("touchNode", m_touchNode);
    layout.member("posNode", m_posNode);
    layout.member("normalStateNode", m_normalStateNode);
    layout.member("selectAm", m_selectAm);
    layout.member("fightBtn2", m_fightBtn2);
}

void QuestLevelButtonGuide::onLoaded()
{
    const auto glow = LevelButton::makeGlow(m_posNode->position() - Vec2{0, 3 * Global::g_scale});
    glow->m_isLoop = true;
    glow->play();
    addChild(glow, -1);
    m_fightBtn2->setVisible(false);
    m_fightBtn2->setTouchPriority(kBehindRealButtons);
    enableTouches(kTouchPriority, false);
}

void QuestLevelButtonGuide::setIconType(int type)
{
    m_iconType = type;
    // The icons are children tagged 0 to 3, so type 2 shows tag 2 and hides the rest, while 7
    // hides all four. A layout may lack some of them.
    for (int tag = 0; tag < kIconCount; ++tag)
        if (Node* icon = m_normalStateNode->childByTag(tag))
            icon->setVisible(tag == type);
}

bool QuestLevelButtonGuide::onTouchBegan(Touch& touch)
{
    return isVisible() && m_touchNode->containsWorldPoint(touch.location());
}

void QuestLevelButtonGuide::onTouchEnded(Touch&)
{
    m_fightBtn2->setVisible(true);
    m_selectAm->setVisible(true);
    if (m_iconType == kCardIcon)
        raiseCard();
}

void QuestLevelButtonGuide::raiseCard()
{
    if (Node* icon = m_normalStateNode->childByTag(kCardIcon))
        icon->setVisible(false);
    // The card is made at the first touch and reused by later ones. The child list keeps it alive,
    // m_card being weak, so a card that has gone is made anew here.
    if (!m_card) {
        const auto card = QuestLevelButtonCard::create(m_cardId);
        if (!card)
            return;
        addChild(card, kCardZOrder);
        m_card = card;
    }
    m_card->setState(LevelState::Open);
    m_card->riseFrom(contentSize().center());
    playSound(kCardSound);
}
