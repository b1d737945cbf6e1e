// Scrolls made from their fragments: a synthesis takes its stone at the start and its fragments when it is gathered,
// as the client counts them.

#include "proto/scroll.h"
#include "res/table/TableSet.h"
#include "standin/Feature.h"
#include "standin/handlers/Rules.h"
#include "standin/handlers/Scrolls.h"

using namespace qv_proto;

namespace standin {
namespace {

// Runs the making of scrolls as timed entries in the account's Syntheses. start checks the recipe,
// takes the stone and adds an entry with its end time; list copies the entries out; gather checks
// time and fragments, trades the fragments for the scroll and drops the entry. The fragments stay
// in the bag meanwhile, where a robber can take them, and the robbery code then removes entries
// from the same list.
constexpr int kSynthesisSeconds = 3600;
// The eighth synthesis may start, a ninth is refused. list writes each entry without testing for a
// free slot, so this must not outgrow the room in its reply.
constexpr std::size_t kMostRunning = 8;
constexpr int kNotReady = 1, kNoFragments = 1;

/// Refuses a recipe whose fragments are not all held.
void requireMaterials(Call& call, const qv_res::EquipSynthesis& recipe)
{
    // An id of 0 marks an unused place in the recipe's list.
    for (const auto& material : recipe.synthesisMat)
        if (material.material1_id != 0)
            require(call.account.count(GOODS_KIND_SCROLL, static_cast<int>(material.material1_id)) >=
                        material.material1_count,
                    kNoFragments);
}

// Every check precedes the payment, so a refused start costs no stone. Nothing is set aside: two
// recipes may start on the same fragments, and the first one gathered uses them.
void start(Call& call, const ScrollSynthesisReq& request, ScrollSynthesisAck& ack)
{
    const auto& recipe = rowOf<qv_res::EquipSynthesis>(call, static_cast<int>(request.recipe_id));
    auto& syntheses = call.state<Syntheses>();
    require(syntheses.running.size() < kMostRunning);
    require(std::ranges::none_of(syntheses.running, [&](const auto& each) { return each.recipe_id == recipe.id; }));
    requireMaterials(call, recipe);
    call.account.pay(MONEY_STONE, static_cast<std::int64_t>(recipe.stone_cost));
    // lastId only grows, so an id is not given again after its entry is erased. The reference
    // points into the vector and holds until that next changes.
    const ScrollSynthesisInfo& begun = syntheses.running.emplace_back(
        ScrollSynthesisInfo{.synth_id = ++syntheses.lastId,
                            .recipe_id = recipe.id,
                            .end_time = static_cast<std::uint64_t>(call.now + kSynthesisSeconds)});
    ack.synth_id = begun.synth_id;
    ack.end_time = begun.end_time;
    ack.stone = static_cast<std::uint64_t>(call.account.stone());
}

void list(Call& call, const ListSynthesizingScrollsReq&, ListSynthesizingScrollsAck& ack)
{
    for (const ScrollSynthesisInfo& each : call.state<Syntheses>().running)
        *ack.add_synth_info() = each;
}

void gather(Call& call, const GatherSynthesizedScrollReq& request, GatherSynthesizedScrollAck& ack)
{
    auto& running = call.state<Syntheses>().running;
    const auto found =
        std::ranges::find_if(running, [&](const auto& each) { return each.synth_id == request.synth_id; });
    require(found != running.end());
    // end_time is unsigned and the clock signed; cmp_less_equal compares their true values. Begun
    // at second 1000, a synthesis is refused at 4599 and ready at 4600.
    require(std::cmp_less_equal(found->end_time, call.now), kNotReady);
    const auto& recipe = rowOf<qv_res::EquipSynthesis>(call, static_cast<int>(found->recipe_id));
    // Asked again, as fragments may have gone since the start, and for all materials before any is
    // spent, so that a shortage leaves the bag whole.
    requireMaterials(call, recipe);
    for (const auto& material : recipe.synthesisMat)
        if (material.material1_id != 0)
            call.account.spend(GOODS_KIND_SCROLL, static_cast<int>(material.material1_id), material.material1_count);
    call.account.grant(GOODS_KIND_SCROLL, static_cast<int>(recipe.prod_id), 1);
    ack.prod_id = recipe.prod_id;
    // Comes last because it invalidates found. A repeated request no longer finds the id and is
    // refused.
    running.erase(found);
}

/// The fragments of two scrolls, one scroll, and a synthesis that ends in ten minutes.
void makeScribe(Call& call)
{
    constexpr int kBrookRecipe = 301, kDuskRecipe = 401;
    for (const int recipeId : {kBrookRecipe, kDuskRecipe})
        for (const auto& material : rowOf<qv_res::EquipSynthesis>(call, recipeId).synthesisMat)
            if (material.material1_id != 0)
                call.account.grant(GOODS_KIND_SCROLL, static_cast<int>(material.material1_id), 2);
    call.account.grant(GOODS_KIND_SCROLL, rowOf<qv_res::EquipSynthesis>(call, kBrookRecipe).prod_id, 1);
    auto& syntheses = call.state<Syntheses>();
    // Put in directly, past start, so it costs no stone; the id still comes from lastId, to stay
    // distinct from later ones.
    syntheses.running.push_back({.synth_id = ++syntheses.lastId,
                                 .recipe_id = kDuskRecipe,
                                 .end_time = static_cast<std::uint64_t>(call.now + 600)});
}

const Feature kScrollSynthesis("scrollSynthesis", [](Routes& on) {
    on.arrangement("scribe", makeScribe);
    on.request(start);
    on.request(list);
    on.request(gather);
});

} // namespace
} // namespace standin
