// A skill result as the playback gets it, and the queues that play it.

#include "Fight/Action/ActionQueue.h"
#include "Fight/Model/RoundVO.h"
#include "engine/base/Log.h"
#include "proto/combat.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace qv_proto;
using quorvel::EffectType;
using testing::ElementsAre;

namespace {

// Packs the effects into a skill result in the given order, which the tests rely on, and converts
// it as the playback does.
RoundVO roundOf(std::uint8_t caster, std::initializer_list<SkillEffect> effects)
{
    SkillResult result{.caster_pos = caster};
    for (const SkillEffect& effect : effects)
        *result.add_skill_effects() = effect;
    return RoundVO::create(result, 1);
}

SkillEffect effectOn(std::uint8_t pos, std::uint8_t id, int flags = 0)
{
    return {.target_pos = pos, .effect_id = id, .effect_bitmask = flags};
}

TEST(Round, AKillIsFollowedByTheDeathAndEachTargetIsListedOnce)
{
    const RoundVO round = roundOf(2, {effectOn(4, EFFECT_RECOVER), effectOn(8, EFFECT_ATTACK), effectOn(8, EFFECT_DOT),
                                      effectOn(8, EFFECT_ATTACK, EFFECT_FLAG_DIES),
                                      effectOn(200, EFFECT_ATTACK_TO_LEADER, EFFECT_FLAG_DIES)});
    std::vector<EffectType> types;
    for (const EffectVO& effect : round.m_effectList)
        types.push_back(effect.type);
    using enum EffectType;
    // Five effects become seven entries. The DOT keeps its place as None, and each hit with the
    // dies flag is followed at once by a death entry, Die for a fighter and HeroDie for a leader.
    EXPECT_THAT(types, ElementsAre(Recover, Damage, None, Damage, Die, HurtHero, HeroDie));
    // Position 8 is hit more than once but listed once, and the leader hit sent for position 200
    // is listed as 15. Position 4 is on the caster's side and is left out.
    EXPECT_THAT(round.m_targetPosList, ElementsAre(8, 15));
    EXPECT_THAT(round.m_diedPosList, ElementsAre(8, 15));
}

TEST(Round, ATargetOnTheCastersOwnSideIsLoggedAndNotHit)
{
    // The recorder has to exist before the round is built, since the message is logged during the
    // conversion.
    const engine::LogRecorder log;
    const RoundVO round = roundOf(2, {effectOn(4, EFFECT_RECOVER), effectOn(9, EFFECT_ATTACK)});
    EXPECT_THAT(round.m_targetPosList, ElementsAre(9));
    EXPECT_TRUE(log.contains("[!!!!]add targetPos to self team : 4"));
    EXPECT_FALSE(log.contains("self team : 9"));
}

TEST(Round, TheMainTargetIsTheFirstHitElseAFriendElseTheCaster)
{
    EXPECT_EQ(roundOf(2, {effectOn(4, EFFECT_RECOVER), effectOn(9, EFFECT_ATTACK)}).m_mainTargetPos, 9);
    // Sides depend on the caster: 8 is a friend of 9 here, while it is an enemy of 2 in the tests
    // above.
    EXPECT_EQ(roundOf(9, {effectOn(8, EFFECT_RECOVER), effectOn(14, EFFECT_ATTACK)}).m_mainTargetPos, 14);
    EXPECT_EQ(roundOf(2, {effectOn(4, EFFECT_RECOVER)}).m_mainTargetPos, 4);
    EXPECT_EQ(roundOf(2, {}).m_mainTargetPos, 2);
}

// Counts its starts. An instant step completes inside excute(), so its queue is called back while
// it is still starting steps.
struct Step : BaseAction {
    explicit Step(bool isInstant, int pos = 0) : instant(isInstant) { m_targetPos = pos; }
    void excute() override
    {
        ++starts;
        if (instant)
            complete();
    }
    bool instant;
    int starts = 0;
};

/// Drops its queue the moment that completes, as the fight does.
template <class Queue>
struct Owner : Object, ActionListener {
    Owner() { queue->setCompelteListener(this); }
    // This can release the last reference to the queue while the queue is still inside its own
    // completion call, so the queue must not touch freed members afterwards.
    void completeHandler(BaseAction*) override { queue = nullptr; }
    // Returns a reference of its own, so a test can read the step after the queue is gone.
    Ref<Step> add(bool isInstant, int pos = 0)
    {
        const auto step = make<Step>(isInstant, pos);
        queue->addAction(step);
        return step;
    }
    Ref<Queue> queue = make<Queue>();
};

TEST(Playback, ASequenceWaitsForEachStepAndMayBeDroppedOnCompleting)
{
    Owner<SequenceActionQueue> owner;
    const auto first = owner.add(true), slow = owner.add(false), last = owner.add(true);
    owner.queue->excute();
    // Only the slow step has started, as the last one waits for it.
    EXPECT_EQ(slow->starts + last->starts, 1);
    slow->complete();
    EXPECT_EQ(last->starts, 1);
    EXPECT_EQ(owner.queue, nullptr);
}

TEST(Playback, APoolStartsEachEffectOnceAndCompletesWithTheLast)
{
    Owner<EffectActionPool> owner;
    const auto near = owner.add(true, 3), far = owner.add(true, 9);
    owner.queue->excuteById(3);
    owner.queue->excuteById(3);
    EXPECT_EQ(far->starts, 0);
    // Starts what is left. The near step ran by its id and is not started again, and the far one
    // completes the pool.
    owner.queue->excute();
    EXPECT_EQ(near->starts, 1);
    EXPECT_EQ(owner.queue, nullptr);
}

TEST(Playback, ACancelledQueueTellsNobody)
{
    Owner<ParallelActionQueue> owner;
    const auto step = owner.add(false);
    owner.queue->excute();
    // A second start of a running queue must not start its steps again.
    owner.queue->excute();
    owner.queue->cancel();
    step->complete();
    EXPECT_EQ(step->starts, 1);
    // The late completion of the step no longer reaches the owner, which would have dropped the
    // queue.
    EXPECT_NE(owner.queue, nullptr);
}

} // namespace
