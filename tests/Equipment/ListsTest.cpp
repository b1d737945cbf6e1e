/*
 * Drives the equipment lists as a player would: a test fills the shared EquipmentProxy, opens a
 * screen by notification, taps nodes by text or name, and answers with hand-made acks. Checks then
 * compare the requests sent, the proxy's state and the texts shown. Items are put in the model
 * before the screen opens, and a settle follows a reply before the screen or the model is read
 * again.
 */
#include "Equipment/EquipNotifications.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Equipment/View/EquipFragmentList.h"
#include "Equipment/View/EquipListLayer.h"
#include "Tactic/Model/TacticProxy.h"
#include "proto/equipment.h"
#include "support/GameTest.h"

namespace {

using Notify = EquipNotifications;
using testing::ElementsAre;

// Bow, helm, sandals and beads of three stars; the bow takes fifteen fragments.
constexpr int kHuntingBow = 1301, kPaddedCoat = 2301, kStrawSandals = 3301, kPrayerBeads = 4301;

class Lists : public GameTest {
protected:
    static EquipmentProxy& model() { return proxy<EquipmentProxy>(); }
    void send(std::string_view name, mvc::Body body = {}) { notify(ModuleNames::EQUIP, name, body); }

    /// Owned items of these templates, with ids from 1.
    static void own(std::initializer_list<int> templates)
    {
        // Ids follow the order of the templates, so the third one gets id 3. A template given
        // twice makes two items with different ids, which the limit and card slot tests rely on.
        std::uint32_t id = 0;
        for (const int templateId : templates) {
            EquipVO equip;
            equip.initWithEquipment({.id = ++id, .ptt_id = static_cast<std::uint16_t>(templateId), .level = 1});
            model().addEquipVo(equip);
        }
    }

    // One inner list per sale request, in the order sent, so the outer size also tells how many
    // requests went out.
    std::vector<std::vector<std::uint64_t>> sales() const
    {
        std::vector<std::vector<std::uint64_t>> sold;
        for (const auto& request : sent<qv_proto::SellEquipReq>())
            sold.push_back(request.each_equipments());
        return sold;
    }

    /// The rows that have cells, in sight or near it.
    static std::vector<EquipListItemLayer*> rowsOf(engine::Node& root)
    {
        // Walks the tree depth first. A row is taken as it is and not searched further; any other
        // node is searched for rows below it.
        std::vector<EquipListItemLayer*> rows;
        for (const auto& child : root.children()) {
            if (auto* row = dynamic_cast<EquipListItemLayer*>(child.get()))
                rows.push_back(row);
            else
                std::ranges::copy(rowsOf(*child), std::back_inserter(rows));
        }
        return rows;
    }

    static std::vector<std::uint32_t> ownedIds()
    {
        std::vector<std::uint32_t> ids;
        for (const EquipVO& equip : model().m_equips)
            ids.push_back(equip.id);
        return ids;
    }
};

// The second tap on the button comes while the first sale is unanswered, so sales() still holds
// one request, for id 1. A refusal keeps all three items and lets a new sale start.
TEST_F(Lists, ASecondSaleWaitsForTheFirstAndARefusalLosesNothing)
{
    own({kHuntingBow, kPaddedCoat, kStrawSandals});
    send(Notify::SHOW_EQUIP_LIST);
    send(Notify::SHOW_EQUIP_EXCHANGE);
    tap("Hunting Bow");
    tap("onOkButtonClick");
    tap("Padded Coat");
    tap("onOkButtonClick");
    EXPECT_THAT(sales(), ElementsAre(ElementsAre(1)));

    reply(qv_proto::SellEquipAck{.result = 1});
    settle();
    EXPECT_THAT(ownedIds(), ElementsAre(1, 2, 3));
    tap("Padded Coat");
    tap("onOkButtonClick");
    ASSERT_EQ(sales().size(), 2u);
    // The new request holds id 2 alone: the bow of the refused sale is not carried over into it.
    EXPECT_THAT(sales()[1], ElementsAre(2));

    // With result left unset the ack counts as a success, and only now does item 2 leave both the
    // model and the list.
    reply(qv_proto::SellEquipAck{.stone = 60});
    settle();
    EXPECT_THAT(ownedIds(), ElementsAre(1, 3));
    EXPECT_FALSE(shows("Padded Coat"));
    EXPECT_TRUE(shows("Hunting Bow"));
}

TEST_F(Lists, TheSaleOffersNeitherWornNorProtectedItemsAndAddsTheirPrices)
{
    own({kHuntingBow, kPaddedCoat, kStrawSandals, kPrayerBeads});
    model().setEquipProtected(1, true);
    // Worn items are known from the cards' arm infos, so item 2 is made worn by naming its id
    // there; the owned item itself is not touched.
    model().m_armedInfos.push_back({.card_rid = 9, .count = 1, .equipments = {{.id = 2, .ptt_id = kPaddedCoat}}});
    send(Notify::SHOW_EQUIP_LIST);
    send(Notify::SHOW_EQUIP_EXCHANGE);
    EXPECT_FALSE(shows("Hunting Bow"));
    EXPECT_FALSE(shows("Padded Coat"));
    tap("Straw Sandals");
    tap("Prayer Beads");
    // Level 1 of three stars sells for 60 stone.
    EXPECT_EQ(textOf("totalIncomeTxt"), "120");
    EXPECT_EQ(textOf("selectedCountTxt"), "2/20");
}

// The protected coat starts out checked, hence the count of 1, and the tap unchecks it. Confirming
// an empty selection must still be carried out, since it means that the listed items lose their
// protection.
TEST_F(Lists, ProtectionWithNothingCheckedUnprotectsTheListedItems)
{
    own({kHuntingBow, kPaddedCoat});
    model().setEquipProtected(2, true);
    send(Notify::SHOW_EQUIP_LIST);
    send(Notify::SHOW_EQUIP_PROTECT);
    EXPECT_EQ(textOf("protectCountLabel"), "1");
    tap("Padded Coat");
    EXPECT_EQ(textOf("protectCountLabel"), "0");
    tap("onOkButtonClick");
    settle();
    // Protection is held in two places, the flag of the owned item and the record behind
    // getEquipProtected, and both must change together.
    EXPECT_FALSE(model().getEquipVoById(2)->isProtected);
    EXPECT_FALSE(EquipmentProxy::getEquipProtected(2));
    ASSERT_NE(find<EquipListLayer>(), nullptr);
    EXPECT_EQ(find<EquipListLayer>()->getViewType(), Browse);
}

TEST_F(Lists, AtTheLimitEveryRowInSightRefusesAChecksThoughRowsBeforeItAreOutOfSight)
{
    own({kHuntingBow, kPaddedCoat, kStrawSandals, kPrayerBeads, kHuntingBow, kPaddedCoat, kStrawSandals, kPrayerBeads,
         kHuntingBow, kPaddedCoat});
    send(Notify::SHOW_EQUIP_LIST);
    send(Notify::SHOW_EQUIP_PROTECT);
    auto* list = find<EquipListLayer>();
    ASSERT_NE(list, nullptr);
    // Lowered so that two taps reach the limit.
    list->m_maxCheckCount = 2;
    // The first rows leave the list's sight, and so have no cells.
    list->setListContentOffset({0, 10000});
    settle();
    const auto rows = rowsOf(*list);
    ASSERT_FALSE(rows.empty());
    // The test means something only if the first item has no row. Then the position of a row among
    // the visible ones differs from its position in the list, and code that mixes up the two would
    // gray the wrong rows.
    ASSERT_TRUE(std::ranges::none_of(rows, [](const auto* row) { return row->equip().id == 1; }));
    tap(rows[0]);
    tap(rows[1]);
    EXPECT_EQ(list->getCheckIndexs().size(), 2u);
    // Rows are gathered again after the taps, and each is held to its own state: at the limit a
    // checked row stays white and an unchecked one turns gray.
    for (const EquipListItemLayer* row : rowsOf(*list))
        EXPECT_EQ(named(*const_cast<EquipListItemLayer*>(row), "checkBoxSprite")->color(),
                  row->isChecked() ? engine::colors::White : engine::colors::Gray)
            << row->equip().id;
}

TEST_F(Lists, AJoinOfFragmentsIsAskedForOnceUntilItsReply)
{
    // Thirty fragments are enough for two items at fifteen each, so the second tap is held back by
    // the open request and not by a lack of fragments.
    model().setFragmentCount(kHuntingBow, 30);
    send(Notify::SHOW_EQUIP_FRAGMENT_LIST);
    EXPECT_TRUE(shows("30/15"));
    tap("onSynthesisClick");
    tap("onSynthesisClick");
    EXPECT_EQ(sent<qv_proto::EquipFragmentSynthesisReq>().size(), 1u);

    reply(qv_proto::EquipFragmentSynthesisAck{.equipment = {.id = 5, .ptt_id = kHuntingBow, .level = 1},
                                              .fragment_left = 15});
    settle();
    EXPECT_TRUE(shows("15/15"));
    // The fifteen left are just enough for another item, and the reply has ended the wait, so this
    // tap sends the second request.
    tap("onSynthesisClick");
    EXPECT_EQ(sent<qv_proto::EquipFragmentSynthesisReq>().size(), 2u);
}

TEST_F(Lists, APickForACardSlotReplacesTheItemOfThatType)
{
    CardVO* card = giveCard(1001);
    auto& tactic = proxy<TacticProxy>();
    tactic.m_teamCardIds[2] = card->m_cardId;
    // The pick names no card. It goes to the one in the selected slot, so slot 2 must hold the
    // card and be selected too.
    tactic.m_selectedSlot = 2;
    own({kHuntingBow, kPaddedCoat, kHuntingBow});
    model().m_armedInfos.push_back(
        {.card_rid = card->m_cardId,
         .count = 2,
         .equipments = {{.id = 1, .ptt_id = kHuntingBow}, {.id = 2, .ptt_id = kPaddedCoat}}});
    send(Notify::SHOW_SLECT_EQUIP_FOR_TACTIC, qv_res::EQUIP_ATTACK);
    // The list is opened for attack items, which leaves the coat out although the card wears it.
    EXPECT_FALSE(shows("Padded Coat"));
    saveShot("equip_for_slot.png");
    // The worn bow comes first; the other one is picked.
    mvc::send(ModuleNames::EQUIP, Notify::ARM_EQUIP_ITEM_CLICK, 3);
    const auto asked = sent<qv_proto::ChangeArmedEquipReq>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].card_rid, card->m_cardId);
    // The request carries the whole new set and not just the change: worn are 1 and 2, item 3 is a
    // bow like item 1 and takes its place, and 2 stays.
    EXPECT_THAT(asked[0].each_equipments(), ElementsAre(3, 2));
}

/// Keeps the body of the last "showEquipEvolution".
struct EvolutionPageCatcher : mvc::Command {
    // Static because the command is registered by its type, which leaves the test no instance to
    // ask. The value outlives a test, so it has to be reset before use.
    static inline std::optional<EvolutionPageVO> caught;
    void execute(const mvc::Notification& notification) override
    {
        // A body of another type gives null here and leaves the caught value as it was.
        if (const auto* page = notification.body<EvolutionPageVO>())
            caught = *page;
    }
};

TEST_F(Lists, TheItemToEvolveIsTheOneTapped)
{
    own({kHuntingBow, kPaddedCoat, kStrawSandals});
    EvolutionPageCatcher::caught.reset();
    mvc::facade(ModuleNames::EQUIP).addCommand<EvolutionPageCatcher>(Notify::SHOW_EQUIP_EVOLUTION);
    send(Notify::SHOW_SLECT_EQUIP_FOR_UPGRADE);
    ASSERT_NE(find<EquipListLayer>(), nullptr);
    tap("Padded Coat");
    ASSERT_TRUE(EvolutionPageCatcher::caught);
    EXPECT_EQ(EvolutionPageCatcher::caught->equipId, 2);
    EXPECT_EQ(EvolutionPageCatcher::caught->scrollId, 0);
    // Takes the catcher off again, so that it does not go on listening after this test.
    mvc::facade(ModuleNames::EQUIP).removeCommand(Notify::SHOW_EQUIP_EVOLUTION);
}

TEST_F(Lists, AnAdvanceShowsInTheRowsOfTheList)
{
    own({kHuntingBow, kPaddedCoat});
    send(Notify::SHOW_EQUIP_LIST);
    // Checked before the reply, so that the later "+1" can come only from the advanced item. The
    // list stays open throughout and has to renew its row by itself.
    EXPECT_FALSE(shows("+1"));
    qv_proto::Equipment advanced{.id = 2, .ptt_id = kPaddedCoat, .level = 1, .grow = 1};
    reply(qv_proto::EquipAdvanceAck{.equipment = advanced});
    settle();
    EXPECT_TRUE(shows("+1"));
}

} // namespace
