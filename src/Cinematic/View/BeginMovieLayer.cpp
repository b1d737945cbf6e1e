/*
 * Dissolves the words of an opening movie into drifting smoke, then asks for role creation. Once
 * the layout's timeline calls movieComplete, each word's picture is swapped for a dissolving copy
 * with a timed tween. Every tween step goes through _dissolveUpdate, which advances the copy and
 * has _playSmoke send up puffs at that word's mount points. Tags tie pictures, copies and mount
 * points together, and all words share m_wind, which steers the smoke.
 */
#include "Cinematic/View/BeginMovieLayer.h"

#include "Cinematic/Model/CinematicVO.h"
#include "Common/UI/ShaderSprites.h"
#include "Common/Util/FilterUtil.h"
#include "Login/LoginNotifications.h"
#include "Main/Game.h"
#include "engine/action/Actions.h"
#include "engine/base/Random.h"
#include "engine/layout/Binder.h"

using namespace engine;

namespace {

struct Dissolving {
    float delay;
    float seconds;
};
// Delays count from movieComplete, not from the word before, so neighbours can overlap: the second
// starts at 1.7 s, while the first lasts until 2 s.
constexpr Dissolving kWords[] = {{0, 2}, {1.7f, 1}, {2.7f, 0.4f}, {3.05f, 0.4f}, {3.4f, 0.4f}, {3.75f, 0.4f}};
// Also counted from movieComplete. The last word starts at 3.75 s and takes 0.4 s, so it is gone
// at 4.15 s, one second earlier; longer times in kWords need a later value here.
constexpr float kSecondsToRoleCreation = 5.15f;

struct Puff {
    const char* frame;
    int zOrder;
    float startScale;
    float endScale;
    float growSeconds;
    float fadeSeconds;
};
constexpr Puff kThickPuff{"beginMovie_smoke1.png", -2, 0.9f, 2, 1, 1};
constexpr Puff kWisps[] = {{"beginMovie_smoke1.png", -1, 1, 1.8f, 1.3f, 1.2f},
                           {"beginMovie_smoke3.png", 1, 1, 1.8f, 1.5f, 1.5f}};

constexpr int kMovieTouchPriority = -8;
// Serves two schemes of tags: a word's picture has 10 + word, as 13 for the third, while its mount
// points have tags that give the word when divided by 10, as 30 to 39.
constexpr int kWordTagBase = 10;
constexpr const char* kDissolveSound = "3420";
constexpr const char* kSmokeSheet = "plist/beginMovie.plist";

Sprite* addPuff(Node* smoke, const Puff& puff, Vec2 start, Vec2 drift)
{
    const auto sprite = Sprite::createWithFrame(puff.frame);
    sprite->setPosition(start);
    sprite->setScale(puff.startScale);
    sprite->setRotation(randomFloat(0, 360));
    const auto rise = act::spawn(
        {act::scaleTo(puff.growSeconds, puff.endScale), act::fadeTo(puff.fadeSeconds, 0), act::moveBy(1.5f, drift)});
    sprite->runAction(act::sequence({rise, act::removeSelf()}));
    smoke->addChild(sprite, puff.zOrder);
    return sprite;
}

} // namespace

void BeginMovieLayer::bind(Binder& layout)
{
    layout.member("mountPointsNode", m_mountPoints);
    layout.member("wordContainer", m_wordContainer);
    layout.selector("movieComplete", &BeginMovieLayer::movieComplete);
}

void BeginMovieLayer::onLoaded()
{
    m_smoke = make<Node>();
    m_mountPoints->addChild(m_smoke, -1);
    enableTouches(kMovieTouchPriority);
}

void BeginMovieLayer::onEnter()
{
    SpriteFrameCache::instance().addSheet(kSmokeSheet);
    Layer::onEnter();
}

// The movie is seen once, so its smoke need not stay in memory.
void BeginMovieLayer::onExit()
{
    Layer::onExit();
    SpriteFrameCache::instance().removeSheet(kSmokeSheet);
}

void BeginMovieLayer::onTransitionFinished()
{
    reportScreenOpened(SceneId::BeginMovie);
}

void BeginMovieLayer::onTouchEnded(Touch& touch)
{
    const auto ring = Sprite::create("UI/common/zhuye_donghua_guangquan.png");
    ring->setPosition(toLocal(touch.location()));
    ring->setScale(0.3f);
    ring->runAction(act::sequence({act::spawn({act::scaleTo(3, 3), act::fadeOut(3)}), act::removeSelf()}));
    addChild(ring);
}

void BeginMovieLayer::movieComplete()
{
    int word = 0;
    for (const auto [delay, seconds] : kWords) {
        // The count rises before the check, so a word that the layout lacks does not shift the
        // numbers of those after it.
        DissolveSprite* sprite = makeDissolvable(++word);
        if (!sprite)
            continue;
        sprite->runAction(act::sequence(
            {act::delay(delay), act::call([] { playSound(kDissolveSound); }),
             act::tween(seconds, 0, 1, [this, sprite](float progress) { _dissolveUpdate(sprite, progress); })}));
    }
    after(kSecondsToRoleCreation, [] { mvc::send(ModuleNames::LOGIN, LoginNotifications::SHOW_CREATE_ROLE_VIEW); });
}

DissolveSprite* BeginMovieLayer::makeDissolvable(int word)
{
    auto* picture = m_wordContainer->childByTag<Sprite>(kWordTagBase + word);
    if (!picture)
        return nullptr;
    const auto sprite = make<DissolveSprite>(picture->texture());
    sprite->initDissolveTexture("allinternal/fight/dissolveCloud2.png");
    FilterUtil::setDissolve(sprite, false);
    sprite->setPosition(picture->position());
    // The copy's tag is the bare word, which _dissolveUpdate compares with the mount points.
    m_wordContainer->addChild(sprite, 10, word);
    picture->setVisible(false);
    return sprite;
}

void BeginMovieLayer::_dissolveUpdate(DissolveSprite* sprite, float progress)
{
    constexpr float kWindDrop = 0.005f;
    // Drops per call, not per second, and overlapping words both lower it: from 1 it reaches 0
    // after about 200 calls, and from then on smoke drifts right instead of left.
    m_wind -= kWindDrop;
    sprite->m_progress = progress;
    // Puffs go into m_smoke, not into the list walked here, so adding them does not disturb the
    // loop. Their source sinks by 50 as progress goes from 0 to 1.
    for (const Node* point : m_mountPoints->children())
        if (point->tag() / kWordTagBase == sprite->tag())
            _playSmoke(point->position() + Vec2{8, -50 * progress});
}

void BeginMovieLayer::_playSmoke(Vec2 source)
{
    constexpr float kWispChance = 0.4f;
    addPuff(m_smoke, kThickPuff, source + Vec2{randomFloat(-25, 25), 0}, {-50 * m_wind, 50});
    if (randomFloat() >= kWispChance)
        return;
    for (const Puff& wisp : kWisps)
        addPuff(m_smoke, wisp, source + Vec2{randomFloat(-37, 37), 10}, {-100 * m_wind, randomFloat(0, 100)})
            ->setOpacity(static_cast<std::uint8_t>(randomInt(0, 49)));
}
