#include "engine/scene/Director.h"

#include "engine/action/Scheduler.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Memory.h"
#include "engine/base/ThreadTime.h"
#include "engine/io/EngineThread.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/PictureActions.h"
#include "engine/scene/PopupStack.h"
#include "engine/scene/RenderTexture.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

/// The height of the world over the distance of the eye, for a field of view of about 60 degrees.
constexpr float kHeightPerEyeDistance = 1.1566f;

void retire(Ref<Node> root)
{
    if (!root)
        return;
    root->exitStage();
    root->cleanup();
}

} // namespace

Scene::Scene()
{
    setContentSize(Director::instance().winSize());
}

Director::Director() : m_popups(make<PopupStack>()), m_overlay(make<Node>())
{
    m_popups->enterStage();
    m_overlay->enterStage();
}

Director::~Director() = default;

void Director::replaceScene(Scene* scene)
{
    m_nextScene = scene;
    const std::vector<Node*> open = popups();
    m_popupsOfOldScene.assign(open.begin(), open.end());
}

void Director::changeScene()
{
    const Ref<Scene> next = std::exchange(m_nextScene, nullptr);
    for (const Weak<Node>& popup : std::exchange(m_popupsOfOldScene, {}))
        removePopup(popup);
    if (next.get() == m_scene.get())
        return;
    retire(m_scene);
    m_scene = next;
    // Pages of glyphs that the atlas has started over from, now or before, go with the last font that drew on them.
    GlyphAtlas::instance().startOverIfFull();
    FontCache::instance().forgetOldGlyphs();
    FontCache::instance().forgetGlyphsDrawnInVain();
    Renderer::instance().letGoOfBatchRoom();
    // What the screens before alone used goes now, a little in each frame; what the next one asks for again before
    // then is taken back.
    TextureCache::instance().purgeLongUnused();
    m_driverKeepsDeletedPictures = true;
    next->setPosition(m_sceneOffset);
    next->enterStage();
    // What the screen before freed goes back to the system now, in a frame that has time for it, rather than staying
    // resident amid what the next one keeps; or, if the change was asked to, in one of the frames after it.
    if (std::exchange(m_handsBackLater, false))
        m_framesToHandBack = kFramesToHandBack;
    else
        handBackMemory();
}

void Director::handBackMemory()
{
    returnFreedMemory();
    m_framesToHandBack = 0;
}

bool Director::hasTimeToHandBack(std::chrono::nanoseconds spent) const
{
    // Memory goes back after the textures that wait to be let go of, whose memory it is too.
    return !TextureCache::instance().isLettingGo() && spent + m_lastDrawingOnThread <= kFrameWorkBeforeHandBack;
}

void Director::addPopup(Node* popup, bool dim)
{
    m_popups->push(popup, dim);
}

void Director::removePopup(Node* popup)
{
    m_popups->removeChild(popup);
}

std::vector<Node*> Director::popups() const
{
    return m_popups->popups();
}

Node* Director::popupNode() const
{
    return m_popups;
}

void Director::initBackViewPort(Node* background)
{
    retire(std::exchange(m_background, background));
    m_backgroundSpace = m_frameSize;
    if (background)
        background->enterStage();
}

std::vector<Node*> Director::roots() const
{
    std::vector<Node*> roots{m_background, m_scene, m_popups, m_overlay};
    std::erase(roots, nullptr);
    return roots;
}

void Director::setSceneOffset(Vec2 offset)
{
    m_sceneOffset = offset;
    for (Node* root : roots()) {
        if (root != m_background)
            root->setPosition(offset);
    }
}

Rect Director::viewport() const
{
    const Size world = winSize();
    const Size shown = world * std::min(m_frameSize.width / world.width, m_frameSize.height / world.height);
    return {m_frameSize.center() - shown.center(), shown};
}

Affine Director::worldToFrameTransform() const
{
    const Rect shown = viewport();
    const float scale = shown.size.width / winSize().width;
    return {scale, 0, 0, -scale, shown.minX(), m_frameSize.height - shown.minY()};
}

Vec2 Director::frameToWorld(Vec2 pixel) const
{
    return worldToFrameTransform().inverted().apply(pixel);
}

Vec2 Director::worldToFrame(Vec2 world) const
{
    return worldToFrameTransform().apply(world);
}

float Director::eyeDistance() const
{
    return winSize().height / kHeightPerEyeDistance;
}

void Director::step(float seconds)
{
    const Clock& clock = Clock::instance();
    const auto start = clock.workTime();
    // Whether a frame has the time to hand back memory is the thread's own measure, even under a stepped clock: it
    // changes nothing that the game shows.
    const auto threadStart = threadTime();
    runHandedOverWork();
    TextureCache::instance().uploadWaitingLargePictures();
    if (!m_paused)
        Scheduler::instance().tick(seconds);
    const bool opens = m_nextScene;
    if (opens)
        changeScene();
    if (m_displayStats)
        logStatistics(seconds);
    // The drawing that follows is taken to cost what the last one did. An opening has enough to do: what it forgot
    // waits for a later frame, or for the next read of a picture.
    const auto spent = clock.isStepped() ? kSteppedFrameWork : clock.workTime() - start + m_lastDrawing;
    TextureCache::instance().releaseSome(opens ? std::chrono::nanoseconds{}
                                               : TextureCache::kFrameWorkWithReleases - spent);
    // What the driver still keeps of the pictures deleted before and at the change goes in the frame after it, which
    // has less to do than the opening: letting go of the screen before's backdrops and cards there took the slowest
    // openings of a fight 2 ms longer.
    if (!opens && std::exchange(m_driverKeepsDeletedPictures, false))
        Renderer::instance().letDriverGoOfDeletedPictures();
    if (!opens && m_framesToHandBack > 0 &&
        (--m_framesToHandBack == 0 || hasTimeToHandBack(threadTime() - threadStart)))
        handBackMemory();
    if (m_paused)
        return;
    // A copy, since a work may start or stop others; one stopped by another is not run.
    const auto works = m_atStepEnd;
    for (const auto& [owner, work] : works) {
        if (std::ranges::any_of(m_atStepEnd, [&owner = owner](const auto& entry) { return entry.first == owner; }))
            work();
    }
}

void Director::atEachStepEnd(const Object& owner, std::function<void()> work)
{
    stopAtEachStepEnd(owner);
    m_atStepEnd.emplace_back(&owner, std::move(work));
}

void Director::stopAtEachStepEnd(const Object& owner)
{
    std::erase_if(m_atStepEnd, [&](const auto& entry) { return entry.first == &owner; });
}

void Director::draw()
{
    if (!m_animating)
        return;
    const Clock& clock = Clock::instance();
    const auto start = clock.workTime();
    const auto threadStart = threadTime();
    paintStage();
    m_lastDrawing = clock.workTime() - start;
    m_lastDrawingOnThread = threadTime() - threadStart;
}

Image Director::capture()
{
    if (!hasSurface())
        return {};
    paintStage();
    return Renderer::instance().readWindow(static_cast<int>(m_frameSize.width), static_cast<int>(m_frameSize.height));
}

void Director::paintStage()
{
    if (!hasSurface() || m_frameSize.empty())
        return;
    Renderer& renderer = Renderer::instance();
    renderer.clearWindow();
    const Camera backdrop{Rect({}, m_backgroundSpace), Rect({}, m_frameSize)};
    const Camera world{Rect({}, winSize()), viewport(), m_projection == Projection::Perspective ? eyeDistance() : 0};
    for (Node* root : roots()) {
        if (root == m_background && isBackgroundCovered())
            continue;
        renderer.paintWindow(root == m_background ? backdrop : world, [&] { root->visit(renderer, {}); });
    }
    GlyphAtlas::instance().frameDone();
}

bool Director::isBackgroundCovered() const
{
    constexpr int kDeepest = 3;
    const auto covers = [this](const auto& self, const Node& node, int depth) -> bool {
        for (const Ref<Node>& child : node.children()) {
            if (child->tag() == kBackgroundCoverTag && coversTheWindow(*child))
                return true;
            if (depth < kDeepest && self(self, *child, depth + 1))
                return true;
        }
        return false;
    };
    return m_scene && m_scene->isRunning() && covers(covers, *m_scene, 0);
}

bool Director::coversTheWindow(const Node& cover) const
{
    if (!cover.isRunning() || !cover.isVisibleInTree() || cover.displayedOpacity() != Node::kOpaque)
        return false;
    const Rect covered = worldToFrameTransform().apply(cover.worldBox());
    return covered.minX() <= 0 && covered.minY() <= 0 && covered.maxX() >= m_frameSize.width &&
           covered.maxY() >= m_frameSize.height;
}

void Director::logStatistics(float seconds)
{
    m_sample.seconds += seconds;
    ++m_sample.frames;
    if (m_sample.seconds < 1)
        return;
    const int drawCalls = Renderer::instance().statistics().drawCalls;
    logInfo("{:.1f} frames a second, {} draw calls each", m_sample.frames / m_sample.seconds,
            (drawCalls - m_sample.drawCallsBefore) / m_sample.frames);
    m_sample = {.drawCallsBefore = drawCalls};
}

void Director::stopAnimation()
{
    m_animating = false;
    RenderTexture::preserveAll();
}

void Director::surfaceCreated(Size pixels)
{
    m_frameSize = pixels;
    Renderer::instance().contextCreated();
    ShaderCache::instance().compileAll();
    GlyphAtlas::instance().prepare();
    act::prepareRipples(pixels);
}

bool Director::hasSurface() const
{
    return Renderer::context() != 0;
}

void Director::shutDown()
{
    m_popups->removeAllChildren();
    m_overlay->removeAllChildren();
    retire(m_scene);
    m_scene.reset();
    m_nextScene.reset();
    m_handsBackLater = false;
    m_framesToHandBack = 0;
    m_lastDrawing = m_lastDrawingOnThread = {};
    initBackViewPort(nullptr);
    SpriteFrameCache::instance().clear();
    TextureCache::instance().clear();
    FontCache::instance().clear();
    act::forgetRipples();
    Scheduler::instance().setTimeScale(1);
    m_ended = false;
}

} // namespace engine
