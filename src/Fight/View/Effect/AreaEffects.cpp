/*
 * Plays the skill animations that cover an area or stay on one spot, each from the cue its node
 * holds. A play() builds animated children, arranges a hit report per target if the effect
 * strikes, and leads to end() through an action, a timer or a child's completed signal. end()
 * takes the node away with whatever children are left. The cyclone and the fire need at least one
 * target in the cue. Two of the spot effects may decline the cue and call end() within play(), so
 * listeners must be connected before that call.
 */
#include "Fight/View/Effect/AreaEffects.h"

#include "Common/UI/SequenceSprite.h"
#include "Fight/Model/RoundVO.h"
#include "Fight/View/Effect/EffectClip.h"
#include "Fight/View/FightPictures.h"
#include "Fight/View/FightUIMediator.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "engine/action/Actions.h"
#include "engine/base/Random.h"

using namespace engine;
using Global::g_scale;

namespace {

constexpr float kCycloneSpeed = 360;
constexpr Vec2 kCycloneLift{0, 80};

constexpr float kSweepStep = 0.2f; ///< Seconds from one point of the flame's path to the next.
constexpr float kFogInterval = 0.02f;
constexpr int kPuffsPerInterval = 3;

// The y axis points up, so a larger y is nearer the top; a point exactly on the middle line counts
// as lower.
bool isInUpperHalf(Vec2 point)
{
    return point.y > static_cast<float>(Global::g_curHeight) / 2;
}

} // namespace

void CycloneEffect::play()
{
    const Vec2 first = m_cue.targets.front().point;
    // The speed is a divisor below, so a missing, zero or negative value has to give way to the
    // default.
    const float speed = m_cue.positive("flySpeed", kCycloneSpeed);
    std::vector<Ref<Action>> steps;
    for (const EffectCue::Target& target : m_cue.targets) {
        // Each leg takes as long as the way from the first target would.
        const Vec2 aim = target.point + kCycloneLift;
        // The wind starts above the first target, so that one is hit at once, without a move. At
        // the default speed an aim 720 points from the first target takes 2 s, wherever the wind
        // is by then.
        if (!steps.empty())
            steps.push_back(act::moveTo(first.distanceTo(aim) / speed, aim));
        steps.push_back(act::call([this, pos = target.pos] { hit.emit(pos); }));
    }
    // A single target leaves nowhere to travel, so after its hit the wind sinks onto the point
    // instead: 80 / 360 is about 0.22 s.
    if (m_cue.targets.size() == 1)
        steps.push_back(act::moveTo(kCycloneLift.y / speed, first));
    steps.insert(steps.end(), {act::fadeOut(0.8f), act::call(this, &CycloneEffect::end)});

    const auto wind = loopingSequence(10, 5, FightPictures::kCyclone, 1);
    wind->setPosition(first + kCycloneLift);
    wind->runAction(act::sequence(std::move(steps)));
    addChild(wind);
}

void FireEffect::play()
{
    const bool downwards = isInUpperHalf(m_cue.from);
    const std::vector<Vec2> path = makePath(downwards);
    std::vector<Ref<Action>> steps;
    for (std::size_t i = 1; i < path.size(); ++i) {
        // Rotation runs clockwise from a picture that points down. A leg straight down has the
        // angle -90 and gives 360, the same as 0; a leg straight up has 90 and gives 180. Both
        // agree with the starting rotation below.
        const float turn = 270 - toDegrees((path[i] - path[i - 1]).angle());
        // One target already makes three points and so two legs, which keeps the fade in and the
        // fade out on different legs.
        const auto fade = i == 1 ? act::fadeIn(kSweepStep) : i + 1 == path.size() ? act::fadeOut(kSweepStep) : nullptr;
        steps.push_back(act::spawn({act::moveTo(kSweepStep, path[i]), act::rotateTo(0.1f, turn), fade}));
    }
    steps.push_back(act::call(this, &FireEffect::end));

    m_flame = loopingSequence(15, 5, m_frameFile, 2.5f);
    m_flame->setAnchor({0.5f, 0.25f});
    m_flame->setPosition(path.front());
    m_flame->setRotation(downwards ? 0 : 180);
    m_flame->setOpacity(0);
    m_flame->runAction(act::sequence(std::move(steps)));
    addChild(m_flame);
    // The first hit falls when the flame ends its first leg; the others follow in the cue's order,
    // not the path's. Three targets are hit at 0.2, 0.25 and 0.3 s, while the four legs last 0.8
    // s, so the node outlives its hits.
    hitOneByOne(kSweepStep, 0.05f);
    schedule(&FireEffect::shedFog, kFogInterval);
}

/// From the middle of the field through the targets, and on beyond the last.
std::vector<Vec2> FireEffect::makePath(bool downwards) const
{
    // Earlier means nearer to where the sweep begins: higher up when it runs downwards, lower when
    // it runs upwards.
    const auto isEarlier = [downwards](Vec2 a, Vec2 b) { return downwards ? a.y > b.y : a.y < b.y; };
    std::vector<Vec2> path;
    for (const EffectCue::Target& target : m_cue.targets)
        path.push_back(target.point);
    const float startY = static_cast<float>(Global::g_curHeight) * (downwards ? 0.625f : 0.375f);
    // The start shares its x with the earliest target, which makes the leg between them vertical.
    // On a height of 960 it lies at y 600 for a downward sweep and at 360 for an upward one.
    path.emplace_back(std::ranges::min(path, isEarlier).x, startY);
    // Stable, so targets at the same height keep the cue's order.
    std::ranges::stable_sort(path, isEarlier);
    // Carries the last leg's direction on for another 800 scaled points, where the flame fades
    // out. It reads the last two points, which the start and one target guarantee.
    path.push_back(path.back() + (path.back() - path[path.size() - 2]).normalized() * (800 * g_scale));
    return path;
}

void FireEffect::shedFog()
{
    // Three puffs every 0.02 s are up to 150 a second, each alive for 0.5 to 0.7 s, so about 100
    // may show at once.
    for (int i = 0; i < kPuffsPerInterval; ++i)
        addFogPuff(m_fogFile, m_flame->position(), 30, 0.5f);
}

void StoneEffect::play()
{
    const auto& screen = mediator<FightUIMediator>();
    // The rocks fall on the side opposite the caster: one in the upper half aims at the own
    // middle.
    const Vec2 centre =
        screen.getPostionByDisplayPos(isInUpperHalf(m_cue.from) ? BattlePos::kOwnMiddle : BattlePos::kEnemyMiddle);
    const float reach = static_cast<float>(Global::g_curWidth) / 2;
    for (const int row : {-1, 0, 1}) {
        for (const int column : {-1, 0, 1}) {
            // Pulls the two outer rocks of the nearest row 50 scaled points inwards and as far up.
            const Vec2 tuck = row < 0 && column != 0 ? Vec2{-50 * column, 50} * g_scale : Vec2{};
            // On a width of 960 the reach is 480, so the grid's steps are 160 and each rock strays
            // by up to 40 on either axis.
            dropRock(centre + Vec2{column, row} * (reach / 3) + tuck, reach / 12, row);
        }
    }
    dropRock(centre, reach / 10, 0);
    dropRock(centre, reach / 10, 0);

    after(0.2f, [&screen] { screen.shake(1, 10); });
    hitOneByOne(0.3f, 0.1f);
    after(2.2f, [this] { end(); });
}

/// Rows count from -1, the nearest, whose rocks are the largest.
void StoneEffect::dropRock(Vec2 place, float scatter, int row)
{
    const auto rock = SequenceSprite::create(15, 8, FightPictures::kRockfall);
    rock->setAnchor({0.5f, 0.25f});
    rock->setPosition(place + Vec2{randomFloat(-scatter, scatter), randomFloat(-scatter, scatter)});
    // Row -1 adds 0.16 to the scale and row 1 takes 0.16 off, before the small random change.
    rock->setScale(g_scale - 0.16f * static_cast<float>(row) + randomFloat(-0.05f, 0.05f));
    // The last picture has to stay, or there would be nothing left to fade once the fall is over.
    rock->m_keepLastFrame = true;
    rock->completed.connect(this, [](SequenceSprite* landed) { landed->runAction(act::fadeOut(0.2f)); });
    rock->play(randomInt(0, 14));
    addChild(rock);
}

void FrameEffect::play()
{
    const auto clip = EffectClip::once(m_cue.file("name"), static_cast<int>(m_cue.number("fps")));
    clip->setPosition(m_cue.from);
    clip->setScale(2 * g_scale);
    clip->setRotation(randomFloat(0, 360));
    clip->completed.connect(this, &FrameEffect::end);
    addChild(clip);
}

void PlayCasrEffect::play()
{
    const int fps = static_cast<int>(m_cue.number("fps"));
    const int frames = static_cast<int>(m_cue.number("totalFrame"));
    const bool givesWay = needsFullAnger() && (m_cue.casterLacksAnger || m_cue.cardElement == quorvel::ELEM_WATER);
    // Without a positive rate and picture count there is nothing to play, and end() still lets
    // whoever waits for the effect go on.
    if (givesWay || fps <= 0 || frames <= 0)
        return end();

    const auto sequence = SequenceSprite::create(fps, frames, m_cue.file("filePath"));
    sequence->openBlend(m_cue.number("openBlend") != 0);
    sequence->setScale(m_cue.number("scale") * g_scale);
    sequence->setPosition(m_cue.from);
    sequence->completed.connect(this, &PlayCasrEffect::end);
    sequence->play();
    addChild(sequence);

    if (!m_cue.element->hasParmByKey("scaleTo") || !m_cue.element->hasParmByKey("scaleToTime"))
        return;
    const float seconds = m_cue.number("scaleToTime");
    sequence->setOpacity(needsFullAnger() ? 229 : kOpaque);
    sequence->runAction(act::eased(
        act::spawn({act::scaleTo(seconds, m_cue.number("scaleTo")), act::fadeTo(seconds, needsFullAnger() ? 51 : 0)}),
        ease::out(3)));
}

void NormalCasrEffect::play()
{
    using namespace act;
    if ((needsFullAnger() && m_cue.casterLacksAnger) || m_cue.cardElement != quorvel::ELEM_WATER)
        return end();
    setPosition(m_cue.from);
    setScale(0.5f);

    const float t = m_cue.number("time");
    const auto vanish = [](float seconds, float scale) { return spawn({scaleTo(seconds, scale), fadeOut(seconds)}); };
    // The steps are shares of t, and none of the four lists runs longer than t, when the effect
    // ends. This one takes 0.2 + 0.2 + 0.1 + 0.3 = 0.8 of it.
    addImage("img3", 0.7f, 0,
             {delay(0.2f * t), spawn({scaleTo(0.2f * t, 1), fadeIn(0.2f * t)}), scaleTo(0.1f * t, 1.12f),
              vanish(0.3f * t, 1.3f)});
    addImage("img1", 0, 0,
             {spawn({fadeIn(t / 4), scaleTo(t / 4, 1.07f), rotateBy(t / 4, 30)}),
              spawn({scaleTo(t / 4, 1.25f), rotateBy(t / 4, 30)}), spawn({vanish(t / 2, 2), rotateBy(t / 2, 30)})});
    addImage("img4", 0.13f, kOpaque, {delay(0.2f * t), scaleTo(0.2f * t, 1.06f), vanish(0.1f * t, 1.43f)});
    addImage("img2", 0.5f, kOpaque, {delay(t / 4), scaleTo(t / 2, 1), vanish(t / 4, 1.3f)});
    after(t, [this] { end(); });
}

void NormalCasrEffect::addImage(std::string_view key, float scale, std::uint8_t opacity, std::vector<Ref<Action>> steps)
{
    // A picture the cue does not name is left out, and the others play on unchanged.
    const std::string file = m_cue.file(key);
    if (file.empty())
        return;
    const auto image = Sprite::create(file);
    image->setScale(scale);
    image->setOpacity(opacity);
    image->runAction(act::sequence(std::move(steps)));
    addChild(image);
}
