/*
 * Checks how the game keeps a newcomer's equipment and scrolls: paging, wearing, selling, gear
 * score, and making items from fragments or by a timed synthesis. Typed requests are wrapped in a
 * packet and answered by the game, and the tests compare fields of the first reply as text. Ids
 * read from one reply feed the next request, so the steps of a test depend on their order.
 */
#include "proto/equipment.h"
#include "proto/card.h"
#include "proto/formation.h"
#include "proto/login.h"
#include "proto/scroll.h"
#include "standin/Server.h"
#include "standin/game/Game.h"
#include "support/StandinFixture.h"

#include <gmock/gmock.h>

using namespace qv_proto;
using namespace standin;

namespace {

constexpr int kHuntingBow = 1301;
// The recipe and the scroll it makes share a number but are separate ids: one is sent as
// recipe_id, the other comes back as prod_id.
constexpr int kBrookRecipe = 301, kBrookScroll = 301;

/// The stand-in's equipment and scroll syntheses, for a newcomer.
class StandinEquipment : public StandinFixture {
protected:
    // Signing in comes first, as each test asks or arranges something for this player.
    StandinEquipment() { game.signIn(kPlayer); }

    /// The reply: the first message that comes back.
    ReceivedRequest ask(const qvpkg& request)
    {
        auto answers = game.answer(kPlayer, request);
        // ADD_FAILURE records the failure and lets the helper return an empty reply; a fatal
        // ASSERT would not compile in a function that returns a value.
        if (answers.empty()) {
            ADD_FAILURE() << "no reply";
            return {};
        }
        const net::Bytes& packet = answers.front().packet;
        return {std::string(messageName(decodePacket(packet)->head.msg_id)), packet};
    }

    template <class Request>
    ReceivedRequest ask(const Request& request)
    {
        const PacketPtr packet = qvpkg::create();
        packet->emplace<Request>() = request;
        // The packet matches both overloads equally well, and the compiler prefers the one that is
        // not a template, so this call does not recurse.
        return ask(*packet);
    }

    std::uint64_t firstId(const ReceivedRequest& reply, const std::string& list)
    {
        // Fields are read as text, so an id is parsed back to 64 bits before it can go into a
        // request.
        return std::stoull(reply.field(list + "[0].id"));
    }

    std::string wear(std::uint64_t cardId, std::uint64_t equipId)
    {
        ChangeArmedEquipReq request{.card_rid = cardId, .count = 1};
        request.equipments[0] = equipId;
        return ask(request).field("result");
    }

    static constexpr const char* kPlayer = "ada";
};

TEST_F(StandinEquipment, TheWholeListComesInPagesOfWhatIsAskedFor)
{
    game.arrange("armoury", kPlayer);
    // start_index counts from 0: of 23 items, those at 20, 21 and 22 remain, so a page of 10 holds
    // 3, while total_count still gives the whole list.
    const auto page = ask(GetAllEquipReq{.start_index = 20, .count = 10});
    EXPECT_EQ(page.field("total_count"), "23");
    EXPECT_EQ(page.field("count"), "3");
}

TEST_F(StandinEquipment, AnItemLeavesTheCardThatWoreItAndAWornItemIsNotSold)
{
    const std::uint64_t bow = firstId(ask(GetAllEquipReq{.count = 1}), "equipments");
    const auto cards = ask(GetAllCardsReq{.get_count = 2});
    const std::uint64_t first = std::stoull(cards.field("cards[0].id"));
    const std::uint64_t second = std::stoull(cards.field("cards[1].id"));
    EXPECT_EQ(wear(first, bow), "0");
    // The bow passes straight from the first card to the second, without being taken off in
    // between.
    EXPECT_EQ(wear(second, bow), "0");
    EXPECT_NE(wear(999, bow), "0") << "a card that is not owned";

    SellEquipReq sale{.count = 1};
    sale.equipments[0] = bow;
    EXPECT_NE(ask(sale).field("result"), "0") << "worn";
    // Naming no equipment strips the card. Only the second card is stripped, so the sale that
    // follows also shows that the first no longer wears the bow.
    ASSERT_EQ(ask(ChangeArmedEquipReq{.card_rid = second}).field("result"), "0");
    const auto sold = ask(sale);
    EXPECT_EQ(sold.field("result"), "0");
    EXPECT_EQ(sold.field("sold_count"), "1");
    EXPECT_NE(ask(sale).field("result"), "0") << "sold already";
}

TEST_F(StandinEquipment, WhatTheTeamWearsCountsInItsGearScore)
{
    // The first card at level 1, a Dawn Fencer: 190 attack, 95 defence and 988 hit points, of the profession that makes
    // a third of attack and two thirds of defence. 3 * 285 + 988 + 63.3 + 63.3 gives 1969.
    ask(ChooseFirstCardReq{.ptt_id = 1030});
    const auto before = ask(GetActorGSReq{});
    // The sum is 855 + 988 + 63.3 + 63.3 = 1969.7, and the fraction is cut off, not rounded. The
    // team's score equals that of its single card.
    EXPECT_EQ(before.field("gear_score"), "1969");
    EXPECT_EQ(before.field("team_card_gs[0].gear_score"), "1969");

    // A hunting bow at level 1 adds 30 attack, which does not name this card: 3 * 315 + 988 + 73.3 + 63.3 gives 2069.
    const std::uint64_t fencer = std::stoull(before.field("team_card_gs[0].card_rid"));
    const std::uint64_t bow = firstId(ask(GetAllEquipReq{.count = 1}), "equipments");
    ASSERT_EQ(wear(fencer, bow), "0");
    const auto after = ask(GetActorGSReq{});
    // The bow's 30 attack counts three times and once more by a third: 90 + 10 = 100 above the
    // score before.
    EXPECT_EQ(after.field("gear_score"), "2069");
    EXPECT_EQ(after.field("team_card_gs[0].gear_score"), "2069");

    ask(ChangeArmedEquipReq{.card_rid = fencer, .count = 0});
    EXPECT_EQ(ask(GetActorGSReq{}).field("gear_score"), "1969") << "taken off";
}

TEST_F(StandinEquipment, FragmentsMakeAnItemOnlyWhenEnoughAreHeld)
{
    // The newcomer holds just enough fragments for one bow: none are left after the first
    // synthesis, so the second is refused.
    const auto made = ask(EquipFragmentSynthesisReq{.ptt_id = kHuntingBow});
    EXPECT_EQ(made.field("result"), "0");
    EXPECT_EQ(made.field("equipment.ptt_id"), std::to_string(kHuntingBow));
    EXPECT_EQ(made.field("fragment_left"), "0");
    EXPECT_NE(ask(EquipFragmentSynthesisReq{.ptt_id = kHuntingBow}).field("result"), "0");
}

TEST_F(StandinEquipment, ASynthesisTakesStoneAtOnceAndItsFragmentsWhenGathered)
{
    game.arrange("scribe", kPlayer);
    const auto begun = ask(ScrollSynthesisReq{.recipe_id = kBrookRecipe});
    ASSERT_EQ(begun.field("result"), "0");
    EXPECT_NE(ask(ScrollSynthesisReq{.recipe_id = kBrookRecipe}).field("result"), "0") << "one at a time";
    // The synth_id from the reply that began the synthesis names it when gathering. The same
    // request is sent three times: too early, when ready, and once more after it has been
    // gathered.
    const GatherSynthesizedScrollReq gather{.synth_id = std::stoull(begun.field("synth_id"))};
    EXPECT_NE(ask(gather).field("result"), "0") << "not ready";

    // Moving the game's clock finishes the synthesis without a real wait; two hours are enough for
    // this recipe.
    game.setTime(game.now() + std::chrono::hours(2));
    const auto gathered = ask(gather);
    EXPECT_EQ(gathered.field("result"), "0");
    EXPECT_EQ(gathered.field("prod_id"), std::to_string(kBrookScroll));
    // The scroll held before and the one made; one of the two fragments of each part.
    const auto scrolls = ask(ListScrollsReq{});
    // Each pair of id and count is joined so that one comparison checks both. The scroll is
    // expected first in the list and its fragment second.
    EXPECT_EQ(scrolls.field("scrolls[0].ptt_id") + " " + scrolls.field("scrolls[0].count"), "301 2");
    EXPECT_EQ(scrolls.field("scrolls[1].ptt_id") + " " + scrolls.field("scrolls[1].count"), "3011 1");
    EXPECT_NE(ask(gather).field("result"), "0") << "gathered already";
}

} // namespace
