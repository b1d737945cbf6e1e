/*
 * Drives the Baal screens as a player and a server would: a notification opens a screen, a reply
 * fills it, and taps or elapsed time change it. The tests then read the requests that went out,
 * the nodes on the screen and the BaalProxy that the screens share. Sample Baals come from baalOf
 * and list pages from pageOf, while openList runs the usual order of notification, reply and
 * settle. Rows are looked up by Baal or player id, and a row found before a new reply or a change
 * of screen is looked up again afterwards.
 */
#include "Baal/BaalNotifications.h"
#include "Baal/Model/BaalProxy.h"
#include "Baal/View/Component/BaalDetailLayer.h"
#include "Baal/View/Component/BaalListLayer.h"
#include "Common/UI/Cards/HomeCardLayer.h"
#include "Common/Util/Layouts.h"
#include "Friend/Model/FriendProxy.h"
#include "Main/Model/PageStackManager.h"
#include "engine/scene/NineSlice.h"
#include "engine/widget/Button.h"
#include "proto/kbr/Text.h"
#include "support/GameTest.h"
#include "support/Lists.h"

using namespace qv_proto;

namespace {

using Notify = BaalNotifications;

constexpr int kBaalKind = 1, kImp = 910003, kOgre = 910001;
constexpr std::uint64_t kOther = 501, kThird = 502;

BaalProxy& baals()
{
    return proxy<BaalProxy>();
}

/// Of the sample's kind 1, with five monsters of which the third has fallen.
BaalBriefInfo baalOf(std::uint64_t id)
{
    BaalBriefInfo baal{.baal_id = id, .baal_ptt_id = kBaalKind, .baal_level = 10, .discoverer_rid = GameTest::kActorId};
    for (int slot = 0; slot < 6; ++slot) {
        // Even slots hold kImp and odd slots kOgre, so slots 0 to 5 alternate between the two
        // kinds.
        baal.baal_mob_ptt_id[slot] = slot % 2 ? kOgre : kImp;
        // Slot 2 is the third monster; its 0 of 100 is what the unfolded row has to mark as
        // fallen.
        baal.baal_mob_hp[slot] = slot == 2 ? 0 : 100;
        baal.baal_mob_hp_max[slot] = 100;
    }
    // This is a span in seconds, not a clock time: drawn 100 s after the list arrived, it has to
    // read as 500.
    baal.disappear_time = 600;
    ombrel_kbr::setText(baal.discoverer_name, "Ada");
    return baal;
}

// The total counts the Baals of the whole list, not of this page: ten rows with a total of 23
// leave thirteen to ask for. Rows are written by index without a check, so a caller must not list
// more than baal_list has room for, and the total must fit in 16 bits.
std::unique_ptr<QueryBaalListAck> pageOf(std::vector<BaalBriefInfo> listed, int total)
{
    auto ack = std::make_unique<QueryBaalListAck>();
    for (const BaalBriefInfo& baal : listed)
        ack->baal_list[ack->baal_count++] = baal;
    ack->total_baal_count = static_cast<std::uint16_t>(total);
    return ack;
}

class BaalScreens : public GameTest {
protected:
    // The notification comes first because opening the screen sends the first list request, which
    // the reply then answers. A total that is left out or negative is sent as 0.
    void openList(std::vector<BaalBriefInfo> listed, int total = -1)
    {
        notify(ModuleNames::BAAL, Notify::SHOW_BAAL);
        reply(*pageOf(std::move(listed), total < 0 ? 0 : total));
        settle();
    }
    // The result is null both when no list is open and when no row shows that Baal, so a test has
    // to assert it before use.
    BaalListItemLayer* rowOf(std::uint64_t baalId)
    {
        auto* list = find<BaalListLayer>();
        for (engine::Node* node : list ? allBelow(*list) : std::vector<engine::Node*>{})
            if (auto* row = dynamic_cast<BaalListItemLayer*>(node); row && row->baal().baal_id == baalId)
                return row;
        return nullptr;
    }
    // Returns the root itself and then its descendants, level by level. The pointers are borrowed
    // from the tree and hold only as long as the nodes stay in it.
    static std::vector<engine::Node*> allBelow(engine::Node& root)
    {
        std::vector<engine::Node*> found{&root};
        // The vector is also the work queue and grows while it is walked. An index survives the
        // reallocation that push_back may cause; an iterator would not.
        for (std::size_t i = 0; i < found.size(); ++i)
            for (const auto& child : found[i]->children())
                found.push_back(child.get());
        return found;
    }
};

// The 23 Baals come as pages of ten, ten and three, and m_hasMoreBaal has to fall once the last
// three are held.
TEST_F(BaalScreens, PagesComeOneAtATimeAndOnlyWhileMoreExist)
{
    std::vector<BaalBriefInfo> first;
    for (std::uint64_t id = 1; id <= 10; ++id)
        first.push_back(baalOf(id));
    openList(first, 23);
    ASSERT_TRUE(find<BaalListLayer>());
    EXPECT_TRUE(baals().m_hasMoreBaal);

    // Three pulls before the page arrives ask for one page.
    auto* list = find<QCCTableView>();
    ASSERT_TRUE(list);
    // The first pull sends the request; the other two find it still unanswered and must not add
    // another.
    for (int i = 0; i < 3; ++i) {
        pullPastEnd(*this, *list);
        run(0.7f);
    }
    auto pages = sent<QueryBaalListReq>();
    // One request came from opening the screen and one from the three pulls.
    ASSERT_EQ(pages.size(), 2U);
    // Positions count from 0 and both ends are included, so with rows 0 to 9 held the next range
    // is 10 to 19.
    EXPECT_EQ(pages[1].start_index, 10);
    EXPECT_EQ(pages[1].end_index, 19);

    std::vector<BaalBriefInfo> second;
    for (std::uint64_t id = 11; id <= 20; ++id)
        second.push_back(baalOf(id));
    reply(*pageOf(second, 23));
    pullPastEnd(*this, *list);
    run(0.7f);
    reply(*pageOf({baalOf(21), baalOf(22), baalOf(23)}, 23));
    EXPECT_FALSE(baals().m_hasMoreBaal);
    pullPastEnd(*this, *list);
    run(0.7f);
    // The requests are fetched again because the copy taken above does not grow with what is sent
    // later.
    pages = sent<QueryBaalListReq>();
    ASSERT_EQ(pages.size(), 3U) << "nothing more is asked once all are in";
    EXPECT_EQ(pages[2].start_index, 20);
    // The range stays a full ten although only positions 20 to 22 exist; the end is not cut to the
    // total.
    EXPECT_EQ(pages[2].end_index, 29);
    EXPECT_EQ(baals().m_baalList.size(), 23U);
}

// Both draws go to one row read straight from its layout, so anything the first Baal leaves behind
// would show up in the second.
TEST_F(BaalScreens, ARecycledRowOfAnUnknownKindKeepsNothingOfTheBaalBefore)
{
    BaalBriefInfo dead = baalOf(1);
    for (int slot = 0; slot < 7; ++slot)
        dead.baal_mob_hp[slot] = 0;
    // With no hit points in any slot and this flag set, the row has to offer the reward button,
    // which the second draw must then take away.
    dead.fight_before = 1;
    ombrel_kbr::setText(dead.killer_name, "Bea");
    openList({baalOf(2)}, 1);
    const auto row = readLayout<BaalListItemLayer, HomeCardLayer>(BaalListItemLayer::kLayout);
    ASSERT_TRUE(row);
    row->setData(dead);
    EXPECT_TRUE(named(*row, "receiveButton")->isVisible());

    // The same row for a living Baal whose kind the tables lack: blank texts, the living Baal's buttons.
    BaalBriefInfo unknown = baalOf(3);
    unknown.baal_ptt_id = 999;
    row->setData(unknown);
    clearDefects();
    EXPECT_FALSE(named(*row, "receiveButton")->isVisible());
    EXPECT_FALSE(named(*row, "koNode")->isVisible());
    EXPECT_TRUE(named(*row, "goFightButton")->isVisible());
    // The Baal before named Bea as its killer, so the label has to be emptied and not merely
    // skipped when the kind is unknown.
    EXPECT_EQ(static_cast<engine::Label*>(named(*row, "killer"))->text(), "");
    EXPECT_EQ(static_cast<engine::Label*>(named(*row, "baalName"))->text(), "");
}

TEST_F(BaalScreens, ARowsHealthBarFillsItsTroughAtFullHealthAndHalfOfItAtHalf)
{
    openList({baalOf(2)}, 1);
    const auto row = readLayout<BaalListItemLayer, HomeCardLayer>(BaalListItemLayer::kLayout);
    ASSERT_TRUE(row);
    engine::Node* bar = named(*row, "hpBar");
    // The trough is the frame in which the fill starts; the fill leaves a margin as wide at its other end.
    const engine::Vec2 start = bar->position();
    engine::Rect trough;
    for (const auto& node : bar->parent()->children())
        if (const engine::Rect box = node->boundingBox();
            dynamic_cast<engine::NineSlice*>(node.get()) && box.contains(start))
            trough = box;
    ASSERT_GT(trough.size.width, 0.f);
    // The left margin is taken off twice. A trough that starts at 10 and is 200 wide, with the
    // fill starting at 14, has a margin of 4 and leaves room for 192; half health should then draw
    // 96.
    const float room = trough.size.width - 2 * (start.x - trough.origin.x);
    BaalBriefInfo baal = baalOf(1);
    for (const auto& [hp, share] : {std::pair{100, 1.f}, {50, .5f}}) {
        // The third slot is overwritten too. Left at 0, it would hold full health down to 500 of
        // 600; now the sums are 600 and 300 of 600.
        for (int slot = 0; slot < 6; ++slot)
            baal.baal_mob_hp[slot] = static_cast<std::uint32_t>(hp);
        row->setData(baal);
        // The drawn width is the content size times the scale, so the check holds whichever of the
        // two the row changes.
        EXPECT_NEAR(bar->contentSize().width * bar->scaleX(), share * room, 1.f) << hp;
    }
}

TEST_F(BaalScreens, AnUnfoldedRowShowsFiveMonstersAndMarksTheFallen)
{
    openList({baalOf(1)}, 1);
    BaalListItemLayer* row = rowOf(1);
    ASSERT_TRUE(row);
    // Nothing settles after this call, so the cards must already be in place when it returns.
    row->doUnFoldAction(false);
    engine::Node* cards = named(*row, "addInfo");
    int shown = 0;
    for (int tag = 1; tag <= 5; ++tag)
        shown += cards->childByTag(tag)->isVisible();
    EXPECT_EQ(shown, 5) << "five of six";
    // The mark of a fallen monster has the tag of its card plus 10: 13 belongs to card 3 and 11 to
    // card 1, which still lives.
    EXPECT_TRUE(cards->childByTag(13)->isVisible()) << "the third has fallen";
    EXPECT_FALSE(cards->childByTag(11)->isVisible());
}

// The reply is sent here without openList, whose settle() would come between the arrival and the
// measured time.
TEST_F(BaalScreens, ARowsCountDownRunsFromTheArrivalOfTheList)
{
    notify(ModuleNames::BAAL, Notify::SHOW_BAAL);
    reply(*pageOf({baalOf(1)}, 1));
    run(100.2f);
    // Drawn again 100 s after the list came: 500 s are left, not 600.
    const auto row = readLayout<BaalListItemLayer, HomeCardLayer>(BaalListItemLayer::kLayout);
    // This row is built only now, so a count that began with the drawing would show the full 600
    // s, or 10:00.
    row->setData(baals().m_baalList.front());
    EXPECT_EQ(static_cast<engine::Label*>(named(*row, "countDown"))->text(), "08:20");
}

TEST_F(BaalScreens, PkPointsComeBackOneByOneUntilFull)
{
    openList({}, 0);
    EXPECT_TRUE(shows("No Baal yet")) << "an empty list says so";
    // At 4 of 5, with a minute to the next point, the wait runs and buying is open.
    setLevel(30);
    player().m_pkValueMax = 5;
    proxy<PlayerProxy>().setPKValue(4);
    proxy<PlayerProxy>().m_pkCountdown.restart(60);
    // The notice goes out after the value, the maximum and the wait are all set, so the labels are
    // read from the finished state.
    mvc::send(ModuleNames::BAAL, Notify::UPDATA_PK_INFO);
    EXPECT_EQ(textOf("userPKLabel"), "4/5");
    EXPECT_EQ(textOf("userPKCountDown"), "01:00");
    auto* buy = static_cast<engine::Button*>(named(*find<BaalListLayer>(), "pkValueButton"));
    EXPECT_TRUE(buy->isEnabled());
    // One second more than the wait brings the single missing point. At 5 of 5 there is nothing to
    // wait for or buy, so the count-down hides and the button is disabled.
    run(61);
    EXPECT_EQ(textOf("userPKLabel"), "5/5");
    EXPECT_FALSE(buy->isEnabled());
    EXPECT_FALSE(named(*find<BaalListLayer>(), "userPKCountDown")->isVisible());
}

// Changing the formation stores the Baal in m_returnBaal and leaves a page to come back to; Later
// must leave none.
TEST_F(BaalScreens, TheDetailScreenPushesItsReturnOnlyWhenLeftForTheFormation)
{
    const BaalBriefInfo baal = baalOf(7);
    notify(ModuleNames::BAAL, Notify::SHOW_NEW_BAAL, baal);
    settle();
    ASSERT_TRUE(find<BaalDetailLayer>());
    int shown = 0;
    for (int tag = 1; tag <= 5; ++tag)
        shown += named(*find<BaalDetailLayer>(), "cardBox")->childByTag(tag)->isVisible();
    EXPECT_EQ(shown, 5);
    tap("onChangeTactic");
    settle();
    EXPECT_EQ(baals().m_returnBaal.baal_id, 7U);

    // The page stack brings back the same Baal.
    baals().m_returnBaal.baal_level = 12;
    PageStackManager::instance().popPage();
    settle();
    ASSERT_TRUE(find<BaalDetailLayer>());
    EXPECT_EQ(textOf("level"), "12");
    tap("onLater");
    settle();
    EXPECT_FALSE(PageStackManager::instance().checkPage(Notify::SHOW_NEW_BAAL)) << "no return after Later";
}

TEST_F(BaalScreens, AResultOfABaalWithoutMaximumShowsEmptyBars)
{
    BaalBriefInfo baal = baalOf(3);
    for (int slot = 0; slot < 7; ++slot)
        baal.baal_mob_hp_max[slot] = 0;
    for (int slot = 0; slot < 7; ++slot)
        baal.baal_mob_hp[slot] = 0;
    // Hit points over a maximum of 0 would divide to infinity, and 0 over 0 to a NaN. Neither
    // equals the 0 expected below, so the bar needs a case of its own.
    baal.baal_mob_hp[0] = 5;
    notify(ModuleNames::BAAL, Notify::SHOW_BAAL_FIGHT_RESULT, baal);
    settle();
    auto* screen = find<BaalFightResultLayer>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(named(*screen, "cardNode")->childByTag(0)->childByTag(10)->scaleX(), 0.f);
}

TEST_F(BaalScreens, AFightIsAskedForOnceUntilItsAnswer)
{
    player().m_pkValueMax = 20;
    // Ten points are plenty for the taps below, so a missing request cannot be put down to a lack
    // of points.
    proxy<PlayerProxy>().setPKValue(10);
    notify(ModuleNames::BAAL, Notify::SHOW_NEW_BAAL, baalOf(7));
    settle();
    tap("onKill");
    tap("onKill");
    ASSERT_EQ(sent<BaalCombatReq>().size(), 1U);
    EXPECT_EQ(sent<BaalCombatReq>()[0].baal_rid, 7U);

    // A refusal ends the wait: the next tap asks again.
    reply(BaalCombatAck{.baal_id = 7, .result = 17011});
    clearDefects();
    tap("onKill");
    // Requests add up over the whole test, so 2 means exactly one more since the refusal.
    EXPECT_EQ(sent<BaalCombatReq>().size(), 2U);
}

TEST_F(BaalScreens, TheFormationReturnsToTheRowsBaalAfterTheListIsGone)
{
    openList({baalOf(1), baalOf(2)}, 2);
    BaalListItemLayer* row = rowOf(2);
    ASSERT_TRUE(row);
    // The row has to be unfolded first, as the formation button is tapped on the open row.
    tap(named(*row, "cardHead"));
    settle();
    ASSERT_EQ(row->foldState(), FoldState::Unfolded);
    tap(named(*row, "changeTacticButton"));
    settle();
    EXPECT_FALSE(find<BaalListLayer>()) << "the formation has taken the screen";
    EXPECT_EQ(baals().m_tacticBaal.baal_id, 2U);

    // Back from the formation the list opens again, with that Baal's row open once it has come.
    PageStackManager::instance().popPage();
    settle();
    reply(*pageOf({baalOf(1), baalOf(2)}, 2));
    settle();
    ASSERT_TRUE(find<BaalListLayer>());
    // The first row went away with its list, so the pointer has to be fetched again from the new
    // one.
    row = rowOf(2);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->foldState(), FoldState::Unfolded);
    // The wish to return is used up once the row has opened; if it stayed set, a later opening of
    // the list would act on it again.
    EXPECT_FALSE(baals().m_returnToTacticBaal);
}

class BaalFightDetail : public BaalScreens {
protected:
    /// Ada found it; Bea, whose reward is free to take, and Cy, whose is protected, fought it.
    std::unique_ptr<QueryOneBaalInfoAck> detailsOf(int protectSeconds)
    {
        auto ack = std::make_unique<QueryOneBaalInfoAck>();
        ack->baal_id = 42;
        ack->reward_protect_time = protectSeconds;
        BaalFightInfo& fight = ack->fight_info;
        fight.discoverer_info = {.player_rid = kActorId, .player_avatar = 11001, .card_count = 9};
        ombrel_kbr::setText(fight.discoverer_info.player_name, "Ada");
        fight.participator_list[fight.participator_count++] = {.player_rid = kOther, .player_level = 20};
        ombrel_kbr::setText(fight.participator_list[0].player_name, "Bea");
        // The killer is a copy of the first participant, so it has to be taken after the name is
        // set. Bea is then both fighter and killer.
        fight.killer_info = fight.participator_list[0];
        return ack;
    }
    // Call this only while the detail overlay is open, since the overlay is used without a check.
    // A player without a row gives null.
    BaalFightDetailItemLayer* rowOfPlayer(std::uint64_t rid)
    {
        for (engine::Node* node : allBelow(*find<BaalFightDetailLayer>()))
            if (auto* row = dynamic_cast<BaalFightDetailItemLayer*>(node); row && row->player().player_rid == rid)
                return row;
        return nullptr;
    }
};

TEST_F(BaalFightDetail, TakingAnothersRewardCostsAPointOnceAndUsesTheRepliedBaal)
{
    player().m_pkValueMax = 5;
    proxy<PlayerProxy>().setPKValue(1);
    baals().m_selectedBaalId = 41; // another Baal asked for before this reply
    reply(*detailsOf(0));
    settle();
    ASSERT_TRUE(find<BaalFightDetailLayer>());
    EXPECT_EQ(named(*find<BaalFightDetailLayer>(), "noParticipator")->isVisible(), false);
    BaalFightDetailItemLayer* bea = rowOfPlayer(kOther);
    ASSERT_TRUE(bea);
    tap(named(*bea, "rewardButton"));
    auto taken = sent<GetBaalRewardReq>();
    ASSERT_EQ(taken.size(), 1U);
    // The request must carry 42 from the reply. Reading m_selectedBaalId when the button is tapped
    // would send 41 and claim from the wrong Baal.
    EXPECT_EQ(taken[0].baal_rid, 42U);
    EXPECT_EQ(taken[0].player_rid, kOther);
    EXPECT_EQ(player().m_pkValue, 0) << "exactly one point, and it was enough";
    EXPECT_FALSE(named(*bea, "rewardButton")->isVisible());

    // A second reply refills the one overlay.
    reply(*detailsOf(90));
    settle();
    int overlays = 0;
    // The search starts at the overlay's parent, since a second overlay would be a sibling and not
    // a descendant of the first.
    for (engine::Node* node : allBelow(*find<BaalFightDetailLayer>()->parent()))
        overlays += dynamic_cast<BaalFightDetailLayer*>(node) != nullptr;
    EXPECT_EQ(overlays, 1);
    bea = rowOfPlayer(kOther);
    ASSERT_TRUE(bea);
    EXPECT_TRUE(named(*bea, "rewardTime")->isVisible());
    EXPECT_FALSE(static_cast<engine::Button*>(named(*bea, "rewardButton"))->isEnabled());
    // One second past the 90 s of protection the button opens by itself, with no new reply.
    run(91);
    EXPECT_TRUE(static_cast<engine::Button*>(named(*bea, "rewardButton"))->isEnabled());
    EXPECT_TRUE(named(*bea, "rewardTipLebl")->isVisible());

    // Without a point left the server's text for code 60 shows, and nothing is sent.
    tap(named(*bea, "rewardButton"));
    clearDefects();
    // The only point went on the first reward, so the count stays at the one request sent then.
    EXPECT_EQ(sent<GetBaalRewardReq>().size(), 1U);
}

} // namespace
