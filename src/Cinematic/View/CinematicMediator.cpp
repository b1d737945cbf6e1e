/*
 * Turns tutorial notifications into scenes and overlays. The constructor ties each to its handler:
 * the two openings replace the scene, while dialogue, mask, helper and card lesson are added to
 * the running one. Story, dialogue and mask are held weakly, so a later notification for one that
 * has gone does nothing. A step's data comes in the notification's body, and handlers that need it
 * show nothing without it.
 */
#include "Cinematic/View/CinematicMediator.h"

#include "Cinematic/CinematicNotifications.h"
#include "Cinematic/View/BeginMovieLayer.h"
#include "Cinematic/View/GuideLayers.h"
#include "Cinematic/View/GuideTipContainer.h"
#include "Cinematic/View/QuestLevelButtonGuide.h"
#include "Cinematic/View/StoryBeginLayer.h"
#include "Common/UI/Cards/CardLayer.h"
#include "Common/Util/Layouts.h"
#include "Main/Game.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

constexpr int kMaskZOrder = 100;
constexpr int kDialogueZOrder = 101;

// Without a running scene the node is not added; if nothing else holds it strongly, it goes when
// its handler is done, and a weak member then reads as null.
void addToScene(Node* node, int zOrder = 0)
{
    if (Scene* scene = Director::instance().runningScene())
        scene->addChild(node, zOrder);
}

} // namespace

CinematicMediator::CinematicMediator()
{
    using Names = CinematicNotifications;
    on(Names::SHOW_BEGIN_LAYER, [](auto&) { changeScene(readLayout<BeginMovieLayer>("event_begin.ccbi")); });
    on(Names::SHOW_STORY_BEGIN_LAYER, &CinematicMediator::showStoryBeginLayer);
    on(Names::PLAY_JINCHANZI_CG, &CinematicMediator::playJinChanziCG);
    on(Names::FADE_OUT_STORY_BEGIN_LAYER, &CinematicMediator::fadeOutStoryBeginLayer);
    on(Names::SHOW_GUIDE_TIP, &CinematicMediator::showGuideTip);
    on(Names::CHANGE_GUIDE_TIP_INFO, &CinematicMediator::changeInfo);
    on(Names::HIDE_GUIDE_TIP, &CinematicMediator::hideGuideTip);
    on(Names::GUIDE_TIP_TOUCH_ENABLE, [this](auto&) { setTipTouchable(true); });
    on(Names::GUIDE_TIP_TOUCH_DISABLE, [this](auto&) { setTipTouchable(false); });
    on(Names::SHOW_GUIDE_LIMIT, &CinematicMediator::showGuideLimit);
    on(Names::PLAY_GUIDE_LIMIT, &CinematicMediator::playGuideLimit);
    on(Names::HIDE_GUIDE_LIMIT, &CinematicMediator::hideGuideLimit);
    on(Names::FORCE_SKIP_GUIDE, &CinematicMediator::forceSkipGuide);
    on(Names::PLAY_DRAG_CARD_AM, &CinematicMediator::playDragCardAm);
    on(Names::SHOW_GUIDE_HELPER, &CinematicMediator::showGuideHelper);
    on(Names::HIDE_GUIDE_HELPER, &CinematicMediator::hideGuideHelper);
}

void CinematicMediator::showStoryBeginLayer()
{
    const auto story = readLayout<StoryBeginLayer, CardLayer>("story_begin.ccbi");
    m_story = story;
    changeScene(story);
}

void CinematicMediator::playJinChanziCG()
{
    if (m_story)
        m_story->playJinChanziCG();
}

void CinematicMediator::fadeOutStoryBeginLayer()
{
    if (!m_story)
        return;
    m_story->fadeOut();
    // Only the lines fade: the dialogue itself stays on the scene, and in m_dialogue, until
    // hideGuideTip.
    if (m_dialogue)
        m_dialogue->fadeGuideTipLayer();
}

void CinematicMediator::showGuideTip(const mvc::Notification& notification)
{
    const auto* step = notification.body<CinematicVO>();
    if (!step)
        return;
    // The dialogue opens without a line. This step settles its mode and skip button; each line
    // comes later through changeInfo.
    const auto dialogue = make<GuideTipContainer>(*step);
    m_dialogue = dialogue;
    addToScene(dialogue, kDialogueZOrder);
}

void CinematicMediator::changeInfo(const mvc::Notification& notification)
{
    if (const auto* step = notification.body<CinematicVO>(); step && m_dialogue)
        m_dialogue->showGuidTipLayer(*step);
}

void CinematicMediator::setTipTouchable(bool touchable)
{
    if (m_dialogue)
        m_dialogue->setCurTipLayerCanTouch(touchable);
}

void CinematicMediator::hideGuideTip()
{
    // The member is emptied first because a dialogue that vanishes stays on the scene for another
    // 1.5 s, during which changeInfo must not add lines to it. The locked reference keeps it alive
    // while it is taken down.
    if (const auto dialogue = std::exchange(m_dialogue, nullptr).lock())
        dialogue->hideGuideTipLayer();
}

void CinematicMediator::showGuideLimit()
{
    // Two masks would both catch touches, and m_mask could reach only the newer. The new one has
    // no area until playGuideLimit names it, so until then it lets no touch through.
    hideGuideLimit();
    const auto mask = readLayout<GuideLimitLayer, GuideBoxLayer, QuestLevelButtonGuide>(GuideLimitLayer::kLayout);
    m_mask = mask;
    addToScene(mask, kMaskZOrder);
}

void CinematicMediator::playGuideLimit(const mvc::Notification& notification)
{
    if (const auto* step = notification.body<CinematicVO>(); step && m_mask)
        m_mask->playStep(*step);
}

void CinematicMediator::hideGuideLimit()
{
    if (const auto mask = std::exchange(m_mask, nullptr).lock())
        mask->removeFromParent();
}

void CinematicMediator::showGuideHelper(const mvc::Notification& notification)
{
    // Read once and then kept by a strong reference, so hideGuideHelper only takes it off its
    // parent and the next hint reuses it.
    if (!m_helper)
        m_helper = readLayout<GuideHelperLayer, GuideBoxLayer>("guide_helper.ccbi");
    const auto* hint = notification.body<GuideHelperVO>();
    if (!m_helper || !hint)
        return;
    m_helper->show(*hint);
    if (!m_helper->parent())
        addToScene(m_helper);
}

void CinematicMediator::hideGuideHelper()
{
    if (m_helper)
        m_helper->removeFromParent();
}

// Ends the script as if it had run to its end: an assist counts as seen without moving the main sequence on, and a
// fight that waits for the script goes on.
void CinematicMediator::playDragCardAm()
{
    // A lesson in moving a card that the team lacks, as after a skipped lesson of adding it, cannot be followed: it
    // ends as a skipped one does, rather than ask for the impossible.
    if (!GuideDragCardLayer::canBeFollowed())
        return forceSkipGuide();
    // No member keeps this layer: it removes itself once the card is in its slot, or at the fifth
    // touch.
    addToScene(readLayout<GuideDragCardLayer>("guide_drag_card.ccbi"));
}

void CinematicMediator::forceSkipGuide()
{
    // Mask and dialogue go before EXIT is sent, so whatever answers it finds both members empty.
    hideGuideLimit();
    hideGuideTip();
    sendNotification(CinematicNotifications::EXIT);
}
