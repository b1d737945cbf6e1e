#include "Cinematic/View/GuideTipContainer.h"

#include "Cinematic/CinematicNotifications.h"
#include "Cinematic/Model/CinematicProxy.h"
#include "Cinematic/View/GuideLayers.h"
#include "Cinematic/View/GuideTipLayers.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Common/Util/Layouts.h"
#include "Common/Util/PicturePreload.h"
#include "Common/Util/StringUtil.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/action/Actions.h"
#include "engine/io/FileSystem.h"
#include "engine/layout/Timelines.h"
#include "engine/render/TextureCache.h"
#include "engine/widget/Button.h"

#include <algorithm>
#include <limits>

using namespace engine;
using namespace Global;

namespace {

constexpr int kEarlierZOrder = 0;
constexpr int kMaskZOrder = 9;
constexpr int kCurrentZOrder = 10;
constexpr int kSkipZOrder = 100;
constexpr float kSlideSeconds = 0.3f;
constexpr float kSlideRate = 1.3f;
constexpr const char* kBubbleSound = "610";
/// All that matters lies in the middle of the scene, which is what a tall phone shows.
constexpr float kPhoneWidth = 640;
constexpr float kSkipMargin = 10;
constexpr float kSkipGap = 3;
/// Earlier lines rise no higher than this share of the scene: above it lie the screens' title bars and the player's
/// panel, which a pile of old lines would cover.
constexpr float kHighestShare = 0.75f;

/// Whether a line would reach above that height once it has risen so far.
bool risesOverTheHeader(const Node& dialogue, const GuideTipsLayer& line, float rise)
{
    const float top = dialogue.position().y + line.position().y + rise + line.visibleHeight();
    return top > kHighestShare * static_cast<float>(g_curHeight);
}

} // namespace

GuideTipContainer::GuideTipContainer(const CinematicVO& step)
    : m_isBigMode(step.isTrue("isBigMode")), m_vanishes(m_isBigMode && step.isTrue("disapearAm"))
{
    if (step.isTrue("canSkip"))
        addSkipButton();
    // In the frame after the dialogue opens, which has enough to do: its first line reads its own picture in it, and
    // no tap can bring the next before then.
    after(0, [this] { decodePicturesAhead(); });
}

void GuideTipContainer::decodePicturesAhead()
{
    // The faces and pictures of the lines are large: decoded as each line shows, they held up its frame by
    // milliseconds, the player's portrait most.
    std::vector<std::string> pictures{CinematicProxy::playerPortrait()};
    const auto add = [&](std::string picture) {
        if (std::ranges::find(pictures, picture) == pictures.end())
            pictures.push_back(std::move(picture));
    };
    const auto& script = proxy<CinematicProxy>();
    std::ranges::for_each(CinematicProxy::picturesOf(script.comingLines()), add);
    // A mask that the script shows later reads its pictures as the skip is tapped, or the line before it ends.
    if (script.isGuideLimitComing())
        std::ranges::for_each(GuideLimitLayer::pictures(), add);
    // One at a time, each uploaded in a frame of its own: all together, the nine of the lesson that follows the story
    // took home's third frame 1.3 to 2.3 ms to upload. Each is shown a line or more later.
    m_pictures = make<PicturePreload>();
    m_pictures->load(pictures, {}, 1);
}

void GuideTipContainer::addSkipButton()
{
    const auto button = Button::create("UI/all_button/skip_guide0.png");
    button->setName("skipButton");
    button->setTouchPriority(std::numeric_limits<int>::min());
    button->setPosition(button->contentSize().center() + Vec2{226, 1860} * g_scale);
    button->clicked.connect(this, [](Control* sender) {
        sender->setEnabled(false);
        mvc::send(ModuleNames::CINEMATIC, CinematicNotifications::SKIP_GUIDE_TIP_ACTIONS);
    });
    addChild(button, kSkipZOrder);
    m_skipButton = button;
}

// At the top of the screen the button would lie on what each screen keeps there (a portrait, a counter, the way
// back). Just below the newest line, in its middle, it covers only what the line itself does.
void GuideTipContainer::placeSkipButton(const GuideTipsLayer& newest)
{
    const Ref<Node> button = m_skipButton.lock();
    if (!button)
        return;
    const Size size = button->contentSize();
    const Rect frame = newest.frameBox();
    const Vec2 below = toLocal({frame.center().x, frame.minY()});
    const float sides = (g_curWidth - kPhoneWidth) / 2 + kSkipMargin + size.width / 2;
    button->setPosition(std::clamp(below.x, sides, g_curWidth - sides), below.y - kSkipGap - size.height / 2);
}

void GuideTipContainer::addGrayMask()
{
    const auto mask = make<ColorLayer>(colors::Black.withAlpha(180), Size{g_curWidth, 4000});
    mask->setPositionY(-300);
    addChild(mask, kMaskZOrder);
    m_grayMask = mask;
}

void GuideTipContainer::showGuidTipLayer(const CinematicVO& step)
{
    if (!m_grayMask && !step.isTrue("isLimitTip"))
        addGrayMask();
    if (step.checkBoolParam("isImage"))
        return _showImageLayer(step);

    const auto bubble = buildBubble(step);
    if (!bubble)
        return;
    if (m_grayMask)
        m_grayMask->setVisible(!step.checkBoolParam("hideGrayBack"));
    for (GuideTipsLayer* earlier : m_bubbles) {
        earlier->setCanTouch(false);
        earlier->setAmVisible(false);
        earlier->setZOrder(kEarlierZOrder);
    }
    bubble->setPositionY(step.getFloatParam("tipOffsetY") * g_scale);
    addChild(bubble, kCurrentZOrder);
    placeSkipButton(*bubble);

    const float rise = bubble->visibleHeight() + 40 * g_scale;
    if (m_isBigMode)
        _doBigModeAnimation(bubble, rise);
    else
        _doNormalModeAnimation(bubble, rise);
    m_bubbles.push_back(bubble);
    playSound(kBubbleSound);
}

void GuideTipContainer::_showImageLayer(const CinematicVO& step)
{
    if (m_picture)
        m_picture->removeFromParent();
    const auto picture = make<GuideImageTipsLayer>(step.text("imagePath"));
    addChild(picture, kCurrentZOrder);
    m_picture = picture;
}

Ref<GuideTipsLayer> GuideTipContainer::buildBubble(const CinematicVO& step) const
{
    for (const char* required : {"content", "head"}) {
        if (!step.getParam(required)) {
            logError("error: {} is NULL", required);
            return nullptr;
        }
    }
    const bool byPlayer = CinematicProxy::playerSpeaks(step);
    const auto bubble = readLayout<GuideTipsLayer, GuideTipsBigLayer>(
        fmt::format("guide_tip_{}{}.ccbi", byPlayer ? "right" : "left", m_isBigMode ? "_big" : ""));
    if (!bubble)
        return nullptr;

    bubble->setContent(
        ParamterStrUtil::substitute(step.text("content"), "{$username}", CinematicProxy::playerRole().name));
    bubble->setAmVisible(!step.getParam("showArrow") || step.checkBoolParam("showArrow"));
    if (const float scale = step.getFloatParam("npcScale"); scale != 0)
        bubble->setNpcScale(scale);
    if (byPlayer)
        bubble->setPlayerAvatar(CinematicProxy::playerRole().avatar);
    else
        bubble->setNpcTexture(TextureCache::instance().load(CinematicProxy::npcHead(step)));
    return bubble;
}

void GuideTipContainer::_doNormalModeAnimation(GuideTipsLayer* bubble, float rise)
{
    constexpr int kOpacityStep = 20;
    int age = static_cast<int>(m_bubbles.size());
    for (GuideTipsLayer* earlier : m_bubbles) {
        --age;
        if (risesOverTheHeader(*this, *earlier, rise))
            earlier->fadeOut();
        else
            earlier->setOpactity(kOpaque - kOpacityStep * age);
        earlier->runAction(act::moveBy(kSlideSeconds, {0, rise}));
    }
    bubble->setPositionX(static_cast<float>(g_curWidth));
    bubble->runAction(act::eased(act::moveBy(kSlideSeconds, {-g_curWidth, 0}), ease::out(kSlideRate)));
}

void GuideTipContainer::_doBigModeAnimation(GuideTipsLayer* bubble, float rise)
{
    for (GuideTipsLayer* earlier : m_bubbles) {
        if (risesOverTheHeader(*this, *earlier, rise))
            earlier->fadeOut();
        earlier->runAction(
            act::sequence({act::delay(0.2f), act::eased(act::moveBy(0.25f, {0, rise}), ease::out(kSlideRate))}));
    }
    if (!m_bubbles.empty())
        playTimeline(m_bubbles.back(), "moveOut");
    bubble->setVisible(false);
    bubble->runAction(act::sequence({act::delay(kSlideSeconds), act::show(),
                                     act::callWithNode([](Node* shown) { playTimeline(shown, "moveIn"); })}));
}

void GuideTipContainer::setCurTipLayerCanTouch(bool canTouch)
{
    if (!m_bubbles.empty())
        m_bubbles.back()->setCanTouch(canTouch);
}

void GuideTipContainer::fadeGuideTipLayer()
{
    for (GuideTipsLayer* bubble : m_bubbles) {
        bubble->fadeOut();
        bubble->setZOrder(kEarlierZOrder);
    }
}

void GuideTipContainer::hideGuideTipLayer()
{
    constexpr float kVanishSeconds = 1.5f;
    if (!m_vanishes || m_bubbles.empty())
        return removeFromParent();
    const Ref<GuideTipsLayer> last = m_bubbles.back();
    m_bubbles.clear();
    removeAllChildren();
    addChild(last);
    // A touch on it must not be taken for one on the step that follows.
    last->setCanTouch(false);
    playTimeline(last, "disapear");
    runAction(act::sequence({act::delay(kVanishSeconds), act::removeSelf()}));
}
