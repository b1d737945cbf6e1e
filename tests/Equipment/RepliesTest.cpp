/*
 * Feeds server replies to the model without any screen and checks what they leave behind: owned
 * items, worn copies, scrolls, fragments, the player's money and follow-up requests. Some replies
 * are understood only with what the model noted when it asked, such as m_sellIds, m_pendingArmIds
 * or m_gatherRecipeId. Most tests set those fields by hand before the reply, so that order
 * matters.
 */
#include "Equipment/EquipNotifications.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "Tactic/Model/TacticProxy.h"
#include "engine/base/Clock.h"
#include "proto/equipment.h"
#include "proto/formation.h"
#include "proto/scroll.h"
#include "res/equipment.h"
#include "support/GameTest.h"
#include "support/TableRows.h"

namespace {

using Notify = EquipNotifications;
using testing::ElementsAre;

// Three stars, attack; a scroll of three stars and its three fragments, one of each making it.
constexpr int kHuntingBow = 1301;
constexpr int kBrookScroll = 301, kBrookFragment = 3011;
// Equal to the scroll's id but used as a recipe: syntheses are looked up by this one, scroll
// counts by the other.
constexpr int kBrookRecipe = 301;

class Replies : public GameTest {
protected:
    static EquipmentProxy& model() { return proxy<EquipmentProxy>(); }

    static qv_proto::Equipment item(std::uint32_t id, int level = 1)
    {
        return {.id = id, .ptt_id = kHuntingBow, .level = static_cast<std::uint8_t>(level), .level_max = 20};
    }

    /// A page of the whole list whose items are numbered from `first`.
    static void page(int total, int first, int count)
    {
        // The total is that of the whole list and not of this page; the model compares it with
        // what it has received to decide whether to ask for more. A count of 0 makes an empty
        // page.
        qv_proto::GetAllEquipAck ack{.total_count = static_cast<std::uint16_t>(total)};
        for (int id = first; id < first + count; ++id)
            *ack.add_equipments() = item(id);
        reply(ack);
    }

    static std::vector<std::uint32_t> ownedIds()
    {
        std::vector<std::uint32_t> ids;
        for (const EquipVO& equip : model().m_equips)
            ids.push_back(equip.id);
        return ids;
    }

    // Start index and count of each request for a page, in the order sent.
    std::vector<std::pair<int, int>> pagesAskedFor() const
    {
        std::vector<std::pair<int, int>> pages;
        for (const auto& request : sent<qv_proto::GetAllEquipReq>())
            pages.emplace_back(request.start_index, request.count);
        return pages;
    }

    /// The card wears these items, as the team's reply says.
    static void wears(std::uint64_t cardId, std::vector<qv_proto::Equipment> items)
    {
        qv_proto::GetTeamCardEquipsAck ack{};
        qv_proto::CardArmInfo& armed = *ack.add_arm_info();
        armed.card_rid = cardId;
        for (const auto& each : items)
            *armed.add_equipments() = each;
        reply(ack);
    }
};

// Item 999 stands for an old list and must go when the first page comes. After 10 of 25 items the
// model asks from 10, after 20 from 20, and after 25 it stops. Emptying the list before every page
// would leave just the last 5 items.
TEST_F(Replies, TheWholeListComesInPagesAndIsEmptiedOnlyBeforeTheFirst)
{
    model().m_equips.push_back(EquipVO{.id = 999});
    page(25, 1, 10);
    page(25, 11, 10);
    page(25, 21, 5);
    EXPECT_THAT(pagesAskedFor(), ElementsAre(std::pair(10, 10), std::pair(20, 10)));
    EXPECT_EQ(model().m_equips.size(), 25u);
    EXPECT_EQ(model().m_equips.front().id, 1u);
    EXPECT_EQ(model().m_equipTotal, 25);
}

TEST_F(Replies, ThePagingEndsOnAnEmptyPageAndGivesNoItemTwice)
{
    // The total can no longer be reached: an item was sold while the pages came.
    page(12, 1, 10);
    // Ten of twelve items have come, so the total alone would keep the paging going; the empty
    // page has to end it without a further request.
    page(12, 11, 0);
    EXPECT_THAT(pagesAskedFor(), ElementsAre(std::pair(10, 10)));

    // A change of day starts a second paging over the first one's pages.
    model().m_equipReceived = 0;
    // The first page empties the list and the second brings ids 1 to 10 once more. They must not
    // be added again, so the end is 12 items with id 5 among them once.
    page(12, 1, 10);
    page(12, 1, 10);
    page(12, 11, 2);
    EXPECT_EQ(ownedIds().size(), 12u);
    EXPECT_EQ(std::ranges::count(ownedIds(), 5u), 1);
}

TEST_F(Replies, AnItemTakesItsProtectionFromTheDevice)
{
    // Recorded before any item is there. The page then brings items 6 and 7, and only 7 finds a
    // record under its id.
    model().setEquipProtected(7, true);
    page(2, 6, 2);
    EXPECT_FALSE(model().getEquipVoById(6)->isProtected);
    EXPECT_TRUE(model().getEquipVoById(7)->isProtected);
}

TEST_F(Replies, AChangeOfWornItemsGoesToTheCardItWasAskedForAndSkipsWhatIsGone)
{
    CardVO* asked = giveCard(1001);
    CardVO* later = giveCard(2001);
    page(3, 1, 3);
    model().changeCardArminfo(asked->m_cardId, qv_res::EQUIP_ATTACK, 2);
    // Id 55 is not among the owned items 1 to 3. Put in front, it also shows that a missing item
    // is skipped without ending the work on those after it.
    model().m_pendingArmIds.insert(model().m_pendingArmIds.begin(), 55); // sold since
    // The player has moved on to another card before the reply.
    proxy<TacticProxy>().m_selectedSlot = 3;
    (void)later;

    // The ack is empty, so both the card and its items have to come from what was kept when
    // asking. Going by the slot selected now would miss the card.
    reply(qv_proto::ChangeArmedEquipAck{});
    ASSERT_NE(model().getArmedInfo(asked->m_cardId), nullptr);
    const auto worn = model().wornBy(asked->m_cardId);
    ASSERT_EQ(worn.size(), 1u);
    EXPECT_EQ(worn[0].id, 2u);
    EXPECT_EQ(model().getArmedInfo(later->m_cardId), nullptr);
    EXPECT_EQ(sent<qv_proto::GetTeamCardEquipsReq>().size(), 1u);
    EXPECT_EQ(sent<qv_proto::GetActorGSReq>().size(), 1u);
}

TEST_F(Replies, EvolutionAndAdvanceRenewTheWholeWornCopy)
{
    page(1, 4, 1);
    // Item 4 now exists twice, in the owned list and in the card's arm info, and each reply below
    // has to renew both.
    wears(1, {item(4)});
    model().addScroll(kBrookScroll, 1);
    // Tells the model which scroll the evolution uses up; its count goes from 1 to 0 with the
    // reply.
    model().m_evolutionScrollId = kBrookScroll;
    qv_proto::Equipment evolved = item(4, 20);
    evolved.scroll = 1;
    reply(qv_proto::EquipEvolutionAck{.equipment = evolved});
    EXPECT_EQ(model().getScrollCount(kBrookScroll, true), 0);
    EXPECT_EQ(model().getArmEquipment(4)->scroll, 1);
    EXPECT_EQ(model().getEquipVoById(4)->scroll, 1);

    // Built anew, so its scroll is 0 while the worn copy still has 1. The copy must end with 0,
    // which a merge of only the changed grow would miss.
    qv_proto::Equipment advanced = item(4, 20);
    advanced.grow = 1;
    advanced.level_max = 30;
    // A reference to the running count, so it shows the notifications that arrive after this line.
    const int& told = count(ModuleNames::EQUIP, Notify::EQUIP_ADVANCE_COMPLETED);
    reply(qv_proto::EquipAdvanceAck{.equipment = advanced, .silver = 5'000'000'000});
    const qv_proto::Equipment& worn = *model().getArmEquipment(4);
    // The unary plus turns the small integer fields into int, to compare and print them as
    // numbers.
    EXPECT_EQ(std::tuple(+worn.grow, +worn.scroll, +worn.level_max), std::tuple(1, 0, 30));
    EXPECT_EQ(model().getEquipVoById(4)->grow, 1);
    EXPECT_EQ(player().m_silver, 5'000'000'000);
    EXPECT_EQ(told, 1);
}

TEST_F(Replies, ASaleRemovesWhatItSoldAndEndsWithItsReplyOrItsTimeOut)
{
    page(3, 1, 3);
    model().m_sellIds = {1, 3};
    model().m_selling = true;
    // A result other than 0 is a refusal: the sale is over, but nothing is removed.
    reply(qv_proto::SellEquipAck{.result = 14, .stone = 1});
    EXPECT_FALSE(model().m_selling);
    EXPECT_EQ(ownedIds().size(), 3u);

    // The ids to sell are not set again: they are still 1 and 3 after the refusal, and the success
    // removes just those.
    model().m_selling = true;
    reply(qv_proto::SellEquipAck{.stone = 6'000'000'000});
    EXPECT_THAT(ownedIds(), ElementsAre(2));
    EXPECT_EQ(player().m_stone, 6'000'000'000);
    EXPECT_FALSE(model().m_selling);

    model().m_selling = true;
    // Without an answer the flag has to fall as well, or the sale would count as running for good.
    timeOut<qv_proto::SellEquipReq>();
    EXPECT_FALSE(model().m_selling);
}

// The second ack brings an id that is already owned and must change neither the list nor the
// total. The fragments are set to the number left, so a repeat gives 2 again.
TEST_F(Replies, ARepeatedFragmentSynthesisMakesOneItem)
{
    model().setFragmentCount(kHuntingBow, 15);
    const qv_proto::EquipFragmentSynthesisAck ack{.equipment = item(40), .fragment_left = 2};
    reply(ack);
    reply(ack);
    EXPECT_THAT(ownedIds(), ElementsAre(40));
    EXPECT_EQ(model().m_equipTotal, 1);
    EXPECT_EQ(model().m_fragments.front().count, 2u);
}

TEST_F(Replies, ASynthesisIsRecordedUnderItsRecipeAndGatheredWithItsMaterials)
{
    // The synthesis is filed under the recipe noted here, while the ack's own synth_id of 9 is
    // merely stored in the entry.
    model().m_synthesisRecipeId = kBrookRecipe;
    reply(qv_proto::ScrollSynthesisAck{.synth_id = 9, .stone = 40, .end_time = 123});
    ASSERT_NE(model().getScrollSynthesisInfo(kBrookRecipe), nullptr);
    EXPECT_EQ(model().getScrollSynthesisInfo(kBrookRecipe)->synth_id, 9u);
    EXPECT_EQ(player().m_stone, 40);

    // Two of each of the three fragments: gathering uses up one of each, so one is left, and one
    // scroll is added.
    for (const int fragment : {kBrookFragment, kBrookFragment + 1, kBrookFragment + 2})
        model().addScroll(fragment, 2);
    model().m_gatherRecipeId = kBrookRecipe;
    reply(qv_proto::GatherSynthesizedScrollAck{.prod_id = kBrookScroll});
    EXPECT_EQ(model().getScrollSynthesisInfo(kBrookRecipe), nullptr);
    EXPECT_EQ(model().getScrollCount(kBrookScroll, true), 1);
    EXPECT_EQ(model().getScrollCount(kBrookFragment, false), 1);
}

TEST_F(Replies, TheProtectionFromRobberyCountsFromTheReply)
{
    qv_proto::ListScrollsAck ack{.robbery_protection_time_left = 600};
    *ack.add_scrolls() = {.ptt_id = kBrookScroll, .count = 2};
    reply(ack);
    // The reply gives the time left, and the model keeps the moment it ends, counted from the
    // clock at the reply.
    EXPECT_EQ(model().m_protectEndTime, engine::Clock::instance().now() + 600);
    EXPECT_EQ(model().getScrollCount(kBrookScroll, true), 2);
}

// Both prices exceed 4,294,967,295, the most that 32 bits hold; cut to 32 bits, 5,000,000,000
// would become 705,032,704.
TEST_F(Replies, PricesKeepTheirHighBits)
{
    addRows<qv_res::EquipAdvance>({{.star = 3, .grow1 = 5'000'000'000}});
    addRows<qv_res::EquipSellPrice>({{.star = 3, .level = 1, .stone = 4'300'000'000, .key = 3001}});
    // Mind the order of arguments: this lookup takes the stars first, the sell price below takes
    // the level first.
    EXPECT_EQ(EquipmentProxy::getEquipAdvanceConsume(3, 1), 5'000'000'000);
    EXPECT_EQ(EquipmentProxy::getEquipSellPrice(1, 3), 4'300'000'000);
}

} // namespace
