/*
 * Draws a level's button on a map and the small reward card that rises from it. The button holds
 * the level's state and the card's template, and makes the card when it is first raised or built
 * ahead. The card is added beside the button in the map, not inside it, and takes itself off after
 * sinking, while the button keeps it for the next time. Subclasses set the state with showState()
 * and the template with setCard() before they raise anything.
 */
#include "Quest/View/LevelButton.h"

#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/UI/SequenceSprite.h"
#include "Common/Util/Layouts.h"
#include "Main/Game.h"
#include "Main/Model/ConfigProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/action/Actions.h"
#include "engine/base/Format.h"
#include "engine/layout/Binder.h"
#include "engine/layout/LayoutFiles.h"
#include "engine/layout/Timelines.h"
#include "engine/widget/ScrollView.h"

using namespace engine;

namespace {

constexpr float kCardRise = 120;
constexpr float kCardSeconds = 0.3f;
constexpr int kCardZ = 1000;
constexpr const char* kJustClearedSound = "270";
constexpr const char* kCardSound = "300";
constexpr const char* kGlowPictures = "effects/quest_selected/PIC_%02d.png";

} // namespace

// Gives null when no card can be made from the template, which raiseCard() must then cope with.
Ref<QuestLevelButtonCard> QuestLevelButtonCard::create(int templateId)
{
    const auto card = PlayerProxy::createCardVo(templateId);
    const auto holder = card ? readLayout<QuestLevelButtonCard, CardLayer>(kLayout) : nullptr;
    if (holder)
        holder->m_card->setData(card);
    return holder;
}

// Joins three sources: this layout, the card layout nested in it, and the art of the template
// itself.
std::vector<std::string> QuestLevelButtonCard::picturesOf(int templateId)
{
    std::vector<std::string> pictures = layoutPictureFiles(kLayout);
    for (std::string& picture : layoutPictureFiles(CardLayer::kLayout))
        pictures.push_back(std::move(picture));
    for (std::string& picture : CardLayer::picturesOf(templateId))
        pictures.push_back(std::move(picture));
    return pictures;
}

void QuestLevelButtonCard::bind(Binder& layout)
{
    layout.member("cardNode", m_cardNode);
    layout.member("card", m_card);
    layout.member("firstDownIcon", m_firstDownIcon);
    layout.member("clearIcon", m_clearIcon);
}

void QuestLevelButtonCard::setState(LevelState state)
{
    m_firstDownIcon->setVisible(state == LevelState::Open);
    m_clearIcon->setVisible(state != LevelState::Open);
}

// Starts from scale 0 at the level's middle, so a card caught while sinking begins its rise anew
// instead of going on from where it was.
void QuestLevelButtonCard::riseFrom(Vec2 level)
{
    setPosition(level);
    m_cardNode->setScale(0);
    glide(kCardRise, kScale, nullptr);
}

void QuestLevelButtonCard::sink()
{
    glide(-kCardRise, 0, act::removeSelf());
}

// The holder moves while the inner node scales, so each has its own actions to stop. Stopping
// those of the holder also drops a pending removeSelf() from sink(); otherwise a card raised again
// within 0.3 seconds would vanish. A null `then` ends the sequence with the move.
void QuestLevelButtonCard::glide(float rise, float scale, Ref<Action> then)
{
    stopAllActions();
    runAction(act::sequence({act::eased(act::moveBy(kCardSeconds, {0, rise}), ease::sineIn), then}));
    m_cardNode->stopAllActions();
    m_cardNode->runAction(act::eased(act::scaleTo(kCardSeconds, scale), ease::sineIn));
}

bool QuestLevelButtonCard::isTouchInside(const Touch& touch) const
{
    // A card that has sunk stays referenced by its button, so it must be on the stage and in sight
    // before it may take a touch.
    return isRunning() && isInSightAt(*this, touch.location()) && m_card->isTouchInside(touch);
}

void LevelButton::bind(Binder& layout)
{
    layout.member("lockNode", m_lockNode);
    layout.member("clearNode1", m_clearNode1);
    layout.member("clearNode2", m_clearNode2);
    layout.member("fightBtn2", m_fightBtn2);
}

void LevelButton::showState(LevelState state)
{
    m_state = state;
    setVisible(state != LevelState::Locked);
    // A state that is neither Locked nor playable leaves the button visible with its lock on. A
    // level that was just cleared gets the timeline and the sound instead of the two cleared
    // marks.
    m_lockNode->setVisible(!isPlayable());
    m_clearNode1->setVisible(state == LevelState::Cleared);
    m_clearNode2->setVisible(state == LevelState::Cleared);
    if (state == LevelState::JustCleared) {
        playTimeline(this, "diyi");
        playSound(kJustClearedSound);
    }
}

bool LevelButton::isPlayable() const
{
    return m_state == LevelState::Open || m_state == LevelState::JustCleared || m_state == LevelState::Cleared;
}

void LevelButton::showClearedMark(Sprite* mark, int templateId)
{
    // A template without a card row leaves the mark's picture as it was.
    if (const CardInfo* card = proxy<ConfigProxy>().cardInfo(templateId))
        mark->setFrame(fmt::format("fuben_guoguanzhandian_{}.png", CardResourceUtil::starColorKey(card->star)));
}

Ref<SequenceSprite> LevelButton::makeGlow(Vec2 place)
{
    // 40 pictures at 20 a second make a run of two seconds.
    constexpr int kFps = 20, kFrames = 40;
    constexpr float kGlowScale = 2.2f;
    const auto glow = SequenceSprite::create(kFps, kFrames, kGlowPictures);
    glow->m_keepLastFrame = true;
    glow->m_placesInAtlas = true;
    glow->setPosition(place);
    glow->setScale(kGlowScale);
    return glow;
}

std::string LevelButton::glowFirstPicture()
{
    return formatText(kGlowPictures, {0});
}

Ref<SequenceSprite> LevelButton::addOpenGlow()
{
    const auto glow = makeGlow(m_lockNode->position() - Vec2{0, 3});
    addChild(glow, -1);
    return glow;
}

void LevelButton::setCard(int templateId)
{
    // The old card may be on the map, where dropping the reference alone would leave it. With the
    // reference gone, the next buildCard() reads the new template.
    if (m_card)
        m_card->removeFromParent();
    m_card.reset();
    m_cardId = templateId;
}

std::vector<std::string> LevelButton::cardPictures() const
{
    return m_card || m_cardId == 0 ? std::vector<std::string>{} : QuestLevelButtonCard::picturesOf(m_cardId);
}

bool LevelButton::buildCard()
{
    if (m_card || m_cardId == 0)
        return false;
    m_card = QuestLevelButtonCard::create(m_cardId);
    return true;
}

void LevelButton::raiseCard()
{
    buildCard();
    if (!m_card)
        return;
    // Being a sibling of the levels, the card at 1000 draws over them, whether they rest at 100 or
    // are selected at 101. It also shares the space that center() is given in.
    if (!m_card->parent())
        parent()->addChild(m_card, kCardZ);
    m_card->setState(m_state);
    m_card->riseFrom(center());
    playSound(kCardSound);
}

void LevelButton::sinkCard()
{
    if (m_card && m_card->parent())
        m_card->sink();
}

bool LevelButton::touchesCard(const Touch& touch)
{
    if (!m_card || !m_card->isTouchInside(touch))
        return false;
    m_cardTouch = touch.location();
    return true;
}

// Each box is tested with the shift found so far, and one common shift keeps the nodes' distances.
// In a window from 0 to 640, a box from 600 to 700 gives -60; a second from 650 to 720 would still
// end at 660, so the shift becomes -80 for both. If they cannot all fit, the later ones have their
// way.
void LevelButton::keepInSight(std::initializer_list<Node*> nodes) const
{
    if (!m_visibleRect)
        return;
    const Rect window = m_visibleRect->worldBox();
    float shift = 0;
    for (const Node* node : nodes) {
        const Rect box = node->worldBox();
        if (box.minX() + shift < window.minX())
            shift = window.minX() - box.minX();
        else if (box.maxX() + shift > window.maxX())
            shift = window.maxX() - box.maxX();
    }
    for (Node* node : nodes)
        node->setPositionX(node->position().x + shift);
}

// With a reach of 100 and a window from 300 to 900, a box from 100 to 200 is out of sight, as 200
// + 100 does not pass 300. Without a window, nothing counts as out of sight.
bool LevelButton::liesOutOfSight(float reach) const
{
    if (!m_visibleRect)
        return false;
    const Rect window = m_visibleRect->worldBox();
    const Rect box = worldBox();
    return box.maxY() + reach <= window.minY() || box.minY() - reach >= window.maxY();
}
