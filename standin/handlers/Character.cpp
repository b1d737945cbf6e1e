// The player's character: training, leader skills, outfits and elements.

#include "proto/character.h"
#include "proto/formation.h"
#include "proto/player.h"
#include "res/table/TableSet.h"
#include "standin/handlers/Character.h"
#include "standin/handlers/Formation.h"
#include "standin/handlers/Rules.h"

using namespace qv_proto;

namespace standin {
namespace {

// Answers for the player's own character, mostly out of the Leader state. Training and leader
// skills are two separate Lines, each with the step held by type and one timer; both buy through
// buyStep and finish early through finishUpgrade. Elements change in two stages: raiseElements
// rolls and stores a pending change, and decideElements applies or drops it. Outfits are worked
// out from the bag on each request, and that list also decides what may be worn.
constexpr int kBaseElement = 400;
constexpr std::uint32_t kForEver = 0xFFFFFFFF;

/// Gives the step that was held before, or 0.
template <class Row>
int buyStep(Call& call, Lines& lines, int id)
{
    const Row* step = call.tables.row<Row>(id);
    // The timer belongs to the whole Lines, so a running step blocks purchases of the other types
    // in it too, but a training does not block a skill.
    require(step && call.account.actor.level >= step->level_required && lines.secondsLeft(call) == 0);
    // Gives 0 for a type with no step yet, since the map creates the missing entry with 0.
    const int before = std::exchange(lines.stepByType[step->type], id);
    // Steps are climbed one at a time: the first of a type must have level 1, and a later one must
    // be what the held step names as its next.
    require(before == 0 ? step->level == 1 : call.tables.row<Row>(before)->next_level_id == id);
    call.account.pay(MONEY_STONE, step->stone_consume);
    // The timer only delays the next purchase. The new step is already held and counts at once in
    // describeAttributes and cultivationOf.
    lines.busyUntil = call.now + step->time_consume;
    return before;
}

void describeAttributes(Call& call, const NewQueryActorInfoReq&, NewQueryActorInfoAck& ack)
{
    const auto& level = rowOf<qv_res::Character>(call, call.account.actor.level);
    const int ward = level.lv;
    // Replaces the whole answer, so the training bonuses have to be added afterwards.
    ack = {.cultivation = cultivationOf(call, call.account),
           .hp = level.hp,
           .def = level.def,
           .yuxian = ward,
           .yumo = ward,
           .yuling = ward,
           .yuyao = ward};
    // Just the step now held counts for a type; those it replaced add nothing more. Type 0 adds to
    // hp and type 1 to def.
    for (const auto& [type, id] : call.state<Leader>().training.stepByType) {
        const auto& step = *call.tables.row<qv_res::Training>(id);
        ack.hp += type == 0 ? step.blood_num : 0;
        ack.def += type == 1 ? step.deff_num : 0;
    }
}

void finishUpgrade(Call& call, const ActorResetCDReq& request, ActorResetCDAck& ack)
{
    Leader& leader = call.state<Leader>();
    Lines& lines = request.aura_type == ACTOR_AURA_TRAINING ? leader.training : leader.skills;
    // The client's price for up to ten minutes, which no step of the sample tables exceeds.
    constexpr int kSecondsPerGold = 20;
    // One gold for each full 20 seconds, but at least one: 300 seconds cost 15 and 19 seconds cost
    // 1.
    const int price = std::max(lines.secondsLeft(call) / kSecondsPerGold, 1);
    call.account.pay(MONEY_GOLD, price);
    lines.busyUntil = 0;
    ack = {.aura_type = request.aura_type, .cost_gold = price, .curr_gold = call.account.gold()};
}

/// The three portraits of a new player, and the outfits in the bag, whose time never runs down here.
void listOutfits(Call& call, const GetOutfitListReq&, GetOutfitListAck& ack)
{
    constexpr int kFirstMale = 11001, kFirstFemale = 12001, kPortraits = 3;
    // The avatar tells the sex, as male outfits lie below 12001. changeOutfit writes a dress's id
    // into the avatar, so the male and female ids in the table must keep to this split.
    const bool isMale = call.account.actor.avatar < kFirstFemale;
    const auto add = [&](int id, std::uint32_t seconds) {
        // When the answer has no room left, the outfit is dropped without an error.
        if (OutfitItem* item = ack.add_outfit_list())
            *item = {.outfit_id = static_cast<std::uint16_t>(id), .expire_seconds = seconds};
    };
    ack.start_outfit = isMale ? kFirstMale : kFirstFemale;
    ack.curr_outfit = call.account.actor.avatar;
    for (int i = 0; i < kPortraits; ++i)
        add(ack.start_outfit + i, kForEver);
    // A negative expire_days means for ever. Other outfits show their full time on each request,
    // so seven days stay seven days.
    for (const auto& dress : call.tables.table<qv_res::DressConfig>()) {
        if (call.account.count(GOODS_KIND_OUTFIT, dress.id) > 0)
            add(isMale ? dress.male_id : dress.female_id,
                dress.expire_days < 0 ? kForEver : dress.expire_days * kSecondsPerDay);
    }
}

void changeOutfit(Call& call, const ChangeOutfitReq& request, ChangeOutfitAck&)
{
    GetOutfitListAck owned{};
    // Uses the list the client is shown, so an outfit can be worn exactly when it is listed.
    listOutfits(call, {}, owned);
    require(std::ranges::any_of(owned.each_outfit_list(),
                                [&](const OutfitItem& outfit) { return outfit.outfit_id == request.outfit_id; }));
    call.account.actor.avatar = request.outfit_id;
}

void describeElements(Call& call, const QueryElementKalpaInfoReq&, QueryElementKalpaInfoAck& ack)
{
    const Leader& leader = call.state<Leader>();
    ack = {.gold = static_cast<int>(call.account.gold()), .ferocious_mien = leader.aura};
    for (std::size_t i = 0; i < leader.elements.size(); ++i) {
        ack.element_kalpa_value[i] = leader.elements[i];
        ack.element_kalpa_change_value[i] = leader.change[i];
    }
}

void raiseElements(Call& call, const UpElementKalpaReq& request, UpElementKalpaAck& ack)
{
    constexpr int kAdvancedRow = 1, kOrdinaryRow = 2, kOneLockRow = 3;
    // Adds to the answer's own cost fields, which serve as the running total until the payment
    // below.
    const auto charge = [&](int row) {
        const auto& cost = rowOf<qv_res::KalpaXiaohao>(call, row);
        ack.cost_ferocious_mien += cost.shaqi;
        ack.cost_gold += cost.zijing;
    };
    charge(request.use_gold ? kAdvancedRow : kOrdinaryRow);
    if (const int locks = request.lock[0] + request.lock[1] + request.lock[2])
        charge(kOneLockRow + locks - 1);

    Leader& leader = call.state<Leader>();
    require((leader.aura -= ack.cost_ferocious_mien) >= 0);
    call.account.pay(MONEY_GOLD, ack.cost_gold);
    for (std::size_t i = 0; i < leader.change.size(); ++i) {
        // Gold rolls from 1 to 12 and so cannot lower an element; an ordinary roll from -4 to 7
        // can.
        const int roll = request.use_gold ? call.random.between(1, 12) : call.random.between(-4, 7);
        // Keeps the element from falling below kBaseElement: at 402 a roll of -4 becomes -2. The
        // change only waits here, and another roll before the decision replaces it.
        leader.change[i] = request.lock[i] ? 0 : std::max(roll, kBaseElement - leader.elements[i]);
        ack.element_kalpa_change_value[i] = leader.change[i];
    }
    ack.ferocious_mien = leader.aura;
    ack.gold = static_cast<int>(call.account.gold());
}

void decideElements(Call& call, const ConfirmUpElementKalpaReq& request, ConfirmUpElementKalpaAck& ack)
{
    Leader& leader = call.state<Leader>();
    for (std::size_t i = 0; i < leader.elements.size(); ++i)
        ack.element_kalpa_value[i] = leader.elements[i] += request.confirm_op ? leader.change[i] : 0;
    // Cleared after either decision, so confirming again cannot add the same change twice.
    leader.change = {};
}

const Feature kCharacter("character", [](Routes& on) {
    on.request(describeAttributes);
    on.request([](Call& call, const GetLeaderSkillListReq&, GetLeaderSkillListAck& ack) {
        for (const auto& [type, id] : call.state<Leader>().skills.stepByType)
            ack.add_leader_skill_list(id);
        ack.curr_leader_skill = call.state<Formation>().leaderSkill;
        ack.upgrade_leader_skill_finish_time = call.state<Leader>().skills.secondsLeft(call);
    });
    on.request([](Call& call, const BuyLeaderSkillReq& request, BuyLeaderSkillAck&) {
        const int before = buyStep<qv_res::DominanceSkill>(call, call.state<Leader>().skills, request.skill_id);
        // If the skill in use was just upgraded, its successor takes its place. The test for 0
        // matters: a first purchase returns 0, which would match a formation without a skill and
        // switch the new one on.
        if (int& active = call.state<Formation>().leaderSkill; active != 0 && active == before)
            active = request.skill_id;
    });
    on.request([](Call& call, const QueryNewTrainingInfoReq&, QueryNewTrainingInfoAck& ack) {
        for (const auto& [type, id] : call.state<Leader>().training.stepByType)
            ack.add_new_training_id(id);
        ack.upgrade_training_finish_time = call.state<Leader>().training.secondsLeft(call);
    });
    on.request([](Call& call, const NewTrainingReq& request, NewTrainingAck&) {
        buyStep<qv_res::Training>(call, call.state<Leader>().training, request.new_training_id);
    });
    on.request([](Call&, const QueryCrossKalpaInfoReq&, QueryCrossKalpaInfoAck&) {});
    on.request(finishUpgrade);
    on.request(listOutfits);
    on.request(changeOutfit);
    on.request(describeElements);
    on.request(raiseElements);
    on.request(decideElements);

    on.arrangement("well_dressed_vip", [](Call& call) {
        constexpr int kWeekOfSilk = 1, kHighVipLevel = 10;
        call.account.grant(GOODS_KIND_OUTFIT, kWeekOfSilk, 1);
        call.account.actor.vipLevel = kHighVipLevel;
    });
});

} // namespace
// Ten for each character level plus the levels of the training steps held: level 30 with steps of
// level 4 and 2 gives 306. It reads the state of the player passed in, who need not be the caller,
// and a step without a row adds nothing.
int cultivationOf(const Call& call, const Account& player)
{
    constexpr int kPerLevel = 10;
    int cultivation = player.actor.level * kPerLevel;
    for (const auto& [type, id] : call.readState<Leader>(player).training.stepByType)
        if (const auto* step = call.tables.row<qv_res::Training>(id))
            cultivation += step->level;
    return cultivation;
}

} // namespace standin
