/*
 * Drives the leader's screens and replies through the client and checks the pages, the costs and
 * the requests that follow. The first fixture opens pages by notification, taps buttons by their
 * handler names and reads nodes by their layout names; the second feeds replies without any
 * screen. What a page shows depends on the player's level, on configuration rows and on the last
 * replies, so tests set these up around the opening. Purchases take their price before the server
 * answers, which is why many tests go on to a refusal or a timeout.
 */
#include "Character/CharacterNotifications.h"
#include "Character/Model/Development.h"
#include "Character/View/CharacterLayer.h"
#include "Character/View/DujieLayer.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Bar.h"
#include "Main/Model/PageStackManager.h"
#include "Tactic/Model/TacticProxy.h"
#include "Tactic/TacticNotifications.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/widget/Button.h"
#include "support/GameTest.h"

#include <limits>

namespace {

using namespace qv_proto;

class Leader : public GameTest {
protected:
    void open(CharacterTabType page)
    {
        // The level comes first because it decides which tabs and lines are open. A test that
        // needs another level must set it after this call.
        setLevel(30);
        notify(ModuleNames::CHARACTER, CharacterNotifications::SHOW_CHARACTER, page);
    }

    /// The node on stage that a layout names so; the test fails without one.
    template <class T = engine::Label>
    static T* named(std::string_view name)
    {
        // Searches depth first and tries a node before its children, so the outermost node of that
        // name wins. It is a std::function because a lambda cannot call itself by name.
        const std::function<engine::Node*(engine::Node&)> search = [&](engine::Node& node) -> engine::Node* {
            if (node.name() == name)
                return &node;
            for (const auto& child : node.children())
                if (engine::Node* found = search(*child))
                    return found;
            return nullptr;
        };
        // The type is tested on the first match under each root. A match of another type moves the
        // search on to the next root, not to a second node of that name under the same one.
        for (engine::Node* root : engine::Director::instance().roots())
            if (auto* found = dynamic_cast<T*>(search(*root)))
                return found;
        // The failure is recorded, but a placeholder is returned instead of null, so that callers
        // can chain calls on the result without a crash.
        ADD_FAILURE() << "nothing on stage is named " << name;
        static T none;
        return &none;
    }

    /// The bar that stands in the place of an element's bar picture, if it has one.
    static const Bar* barOf(std::string_view place)
    {
        for (const auto& sibling : named<engine::Sprite>(place)->parent()->children())
            if (const auto* bar = dynamic_cast<const Bar*>(sibling.get()))
                return bar;
        return nullptr;
    }

    // Sends the list before the layer opens, so the layer finds it there. The worn outfit is set
    // both in the reply and on the player, which keeps the two in agreement.
    void showOutfits(const std::vector<qv_proto::OutfitItem>& owned, int worn)
    {
        GetOutfitListAck list{.start_outfit = 11001, .curr_outfit = static_cast<std::uint16_t>(worn)};
        for (const qv_proto::OutfitItem& outfit : owned)
            *list.add_outfit_list() = outfit;
        reply(list);
        player().m_avatar = worn;
        notify(ModuleNames::CHARACTER, CharacterNotifications::SHOW_DRESS_LAYER);
    }
};

TEST_F(Leader, ALineOffersItsFirstStepThenTheNextAndAtItsEndNone)
{
    // Replaces the held steps by a reply and reads the first training line again. Holding a step
    // implies the ones before it.
    const auto vigour = [](std::initializer_list<int> held) {
        QueryNewTrainingInfoAck info{};
        for (const int id : held)
            info.add_new_training_id(id);
        reply(info);
        const auto line = Development::lineOf(CHARACTER_TAB_IMPROVE, 0);
        return std::tuple(line.level, line.effect, line.nextId, line.stone);
    };
    EXPECT_EQ(vigour({}), std::tuple(0, "Health +0", 1001, 100));
    // 2001 belongs to another line and does not count here. 1002 alone makes level 2, at 200
    // health a level, and offers 1003 for 300 stone.
    EXPECT_EQ(vigour({2001, 1002}), std::tuple(2, "Health +400", 1003, 300));
    // At the last step there is no next id, so 0 marks the end of the line.
    EXPECT_EQ(vigour({1010}), std::tuple(10, "Health +2000", 0, 1000));
}

TEST_F(Leader, APageOffersTheLinesThatTheLevelHasOpened)
{
    const auto types = [](CharacterTabType page) {
        std::vector<std::pair<int, int>> found;
        for (const tabButtons& button : CharacterProxy::getPageButtons(page))
            found.emplace_back(button.type, button.id);
        return found;
    };
    setLevel(1);
    // The table has six lines of training, not ten, so they come by their first rows, highest first.
    EXPECT_THAT(types(CHARACTER_TAB_IMPROVE),
                testing::ElementsAre(std::pair(5, 6001), std::pair(4, 5001), std::pair(3, 4001), std::pair(2, 3001),
                                     std::pair(1, 2001), std::pair(0, 1001)));
    EXPECT_THAT(types(CHARACTER_TAB_SKILL),
                testing::ElementsAre(std::pair(0, 0), std::pair(2, 0), std::pair(4, 0), std::pair(5, 0)));
    EXPECT_EQ(types(CHARACTER_TAB_CROSS).size(), 4u);
    EXPECT_TRUE(types(CHARACTER_TAB_EXPERIENCE).empty());

    // Changes the configuration row in place. The player is at level 1, so the line of type 4 is
    // now out of reach and drops out, while the others keep their order.
    const_cast<qv_res::DominanceSkill*>(configRow<qv_res::DominanceSkill>(501))->level_required = 2;
    EXPECT_THAT(types(CHARACTER_TAB_SKILL), testing::ElementsAre(std::pair(0, 0), std::pair(2, 0), std::pair(5, 0)));
}

TEST_F(Leader, StoneIsTakenOnceAndComesBackWithARefusal)
{
    player().m_stone = 250;
    open(CHARACTER_TAB_IMPROVE);
    tap("onImprove");
    reply(QueryNewTrainingInfoAck{});
    // The first request is still unanswered, although the list of training came meanwhile. This
    // tap must neither send nor charge again: 250 - 100 stays 150.
    tap("onImprove");
    EXPECT_EQ(player().m_stone, 150);
    reply(NewTrainingAck{.ret = 1});
    EXPECT_EQ(player().m_stone, 250);

    tap("onImprove");
    // A request that is never answered must not block the button for good. Once the list has come
    // anew, the next tap sends again: one request at first, one after the refusal and one after
    // the timeout make three.
    timeOut<NewTrainingReq>();
    reply(QueryNewTrainingInfoAck{});
    tap("onImprove");
    EXPECT_EQ(sent<NewTrainingReq>().size(), 3u);
}

TEST_F(Leader, AKalpaStepIsPaidAtOnceAndRefundedWithARefusal)
{
    player().m_stone = 250;
    // Holding 201 puts the second line at its first step, so 202 is next and costs 200 stone.
    QueryCrossKalpaInfoAck held{};
    held.add_kalpa_id(201);
    reply(held);
    Development::buy(CHARACTER_TAB_CROSS, Development::lineOf(CHARACTER_TAB_CROSS, 1));
    ASSERT_EQ(sent<CrossKalpaReq>().size(), 1u);
    EXPECT_EQ(+sent<CrossKalpaReq>()[0].kalpa_id, 202);
    EXPECT_EQ(player().m_stone, 50);

    reply(CrossKalpaAck{.result = 1});
    EXPECT_EQ(player().m_stone, 250);
    // After a refusal the client also asks which steps are held, since its own view may be out of
    // date.
    EXPECT_EQ(sent<QueryCrossKalpaInfoReq>().size(), 1u);
}

TEST_F(Leader, TrainingReachesTheTeamCardsOfItsProfessionOnly)
{
    // The profession comes from the card, and the training step belongs to one of them. The third
    // card is a second demon outside the team, which tells "wrong profession" apart from "not in
    // the team".
    constexpr int kImmortal = 1001, kDemon = 2001, kSecondStepOfDemonWay = 3002;
    CardVO* immortal = giveCard(kImmortal);
    CardVO* demon = giveCard(kDemon);
    const CardVO* benchedDemon = giveCard(kDemon);
    proxy<TacticProxy>().addTeamCard(0, immortal->m_cardId);
    proxy<TacticProxy>().addTeamCard(1, demon->m_cardId);
    QueryNewTrainingInfoAck info{};
    info.add_new_training_id(kSecondStepOfDemonWay);
    reply(info);

    const auto bonuses = [](const CardVO* card) {
        return std::array{card->m_hpBonus.training, card->m_attackBonus.training, card->m_defenceBonus.training,
                          card->m_speedBonus.training};
    };
    EXPECT_THAT(bonuses(demon), testing::ElementsAre(100, 20, 10, 4));
    EXPECT_THAT(bonuses(immortal), testing::Each(0));
    EXPECT_THAT(bonuses(benchedDemon), testing::Each(0));
}

TEST_F(Leader, AfterTwoOutfitChangesAtOnceTheServerSaysWhichIsWorn)
{
    GetOutfitListAck outfits{.start_outfit = 11001, .curr_outfit = 11002};
    for (const std::uint16_t id : {11001, 11002, 11003})
        *outfits.add_outfit_list() = {.outfit_id = id, .expire_seconds = CharacterProxy::kNeverExpires};
    player().m_avatar = 11001;
    reply(outfits);
    notify(ModuleNames::CHARACTER, CharacterNotifications::SHOW_DRESS_LAYER);
    // Both changes are confirmed before any answer arrives, and the avatar follows at once.
    for (int change = 0; change < 2; ++change) {
        drag({500, 650}, {330, 650});
        run(0.3f);
        tap("onOKClick");
    }
    ASSERT_EQ(player().m_avatar, 11003);

    // One change was accepted and one refused, so the client cannot tell from its own state what
    // is worn. It asks for the list a single time, and that list's current outfit, 11002,
    // overrides the 11003 shown so far.
    reply(ChangeOutfitAck{});
    reply(ChangeOutfitAck{.result = 1});
    ASSERT_EQ(sent<GetOutfitListReq>().size(), 1u);
    reply(outfits);
    EXPECT_EQ(player().m_avatar, 11002);
}

TEST_F(Leader, TheOpenerChoosesThePageAndTheSkillsComeFirst)
{
    open(CHARACTER_TAB_CROSS);
    ASSERT_TRUE(find<DujieLayer>());
    // The button of the page on show is disabled, so this is how a test tells which page is open.
    EXPECT_FALSE(named<engine::Button>("crossTab")->isEnabled());
    EXPECT_TRUE(proxy<CharacterProxy>().m_dujieShown);
    reply(QueryElementKalpaInfoAck{.element_kalpa_value = {470, 415, 405}});
    EXPECT_EQ(named("ration1")->text(), "470");

    // Sent without a page, the notification opens the skills even though another page was open.
    // Leaving the kalpa page must also clear its flag in the proxy.
    notify(ModuleNames::CHARACTER, CharacterNotifications::SHOW_CHARACTER);
    EXPECT_FALSE(find<DujieLayer>());
    EXPECT_FALSE(proxy<CharacterProxy>().m_dujieShown);
    EXPECT_FALSE(named<engine::Button>("skillTab")->isEnabled());
    EXPECT_TRUE(named<engine::Button>("crossTab")->isEnabled());
}

TEST_F(Leader, ComingBackDropsThePageToReturnTo)
{
    auto& pages = PageStackManager::instance();
    open(CHARACTER_TAB_IMPROVE);
    tap("onVipClick");
    ASSERT_EQ(pages.size(), 1u);
    pages.popPage();
    run(0.1f);
    // The screen was left from the training page but comes back on the skills, and the entry used
    // for the way back is gone.
    EXPECT_FALSE(named<engine::Button>("skillTab")->isEnabled());
    EXPECT_EQ(pages.size(), 0u);

    // Leaves an entry behind once more. This time the way home leads through the outfit layer, and
    // the entry must be dropped there too, or a later return would lead to an outdated page.
    tap("onVipClick");
    notify(ModuleNames::CHARACTER, CharacterNotifications::SHOW_DRESS_LAYER);
    tap("onBackHomeClick");
    run(0.1f);
    EXPECT_TRUE(find<CharacterLayer>());
    EXPECT_EQ(pages.size(), 0u);
}

TEST_F(Leader, TurningThePageDoesNotOpenALockedTab)
{
    // One level above the 30 that open() sets, so the tab stays locked for this player. The row
    // has to change before the screen is opened.
    const_cast<qv_res::FeatureUnlock*>(configRow<qv_res::FeatureUnlock>(23))->level = 31;
    open(CHARACTER_TAB_SKILL);
    tap("onClickImprove");
    tap("onClickCross");
    EXPECT_FALSE(find<DujieLayer>());
}

TEST_F(Leader, TheCountDownRunsFromTheArrivalOfTheInformation)
{
    reply(GetLeaderSkillListAck{.upgrade_leader_skill_finish_time = 90});
    // 30 of the 90 seconds pass before the page exists. If the countdown began at the opening, it
    // would still be running after the next 61 seconds, which make 91 in all.
    engine::Clock::instance().advance(30);
    open(CHARACTER_TAB_SKILL);
    EXPECT_TRUE(shows("Finish now"));
    engine::Clock::instance().advance(61);
    // Gives the open page a little more than a second of frames in which to notice the end.
    run(1.1f);
    EXPECT_FALSE(shows("Finish now"));
}

TEST_F(Leader, EmptyAttributesAreAskedForAgainButNotForEver)
{
    // A refusal is an answer and is not followed by another request; an accepted reply without
    // attributes is.
    reply(NewQueryActorInfoAck{.ret = 1});
    EXPECT_TRUE(sent<NewQueryActorInfoReq>().empty());
    for (int i = 0; i < 4; ++i)
        reply(NewQueryActorInfoAck{});
    // Four empty replies lead to three requests, so a server that keeps sending nothing does not
    // cause an endless exchange.
    EXPECT_EQ(sent<NewQueryActorInfoReq>().size(), 3u);
}

TEST_F(Leader, TheCeilingOfTheElementsRisesEveryTenLevels)
{
    // The pairs sit on either side of a step: 9 and 10 differ, 99 is still below the top, and from
    // 100 on the ceiling stays at 800.
    for (const auto& [level, ceiling] : {std::pair{9, 450}, {10, 480}, {99, 760}, {100, 800}, {150, 800}})
        EXPECT_EQ(DujieLayer::get_attribute_up_limit(level), ceiling) << level;
}

TEST_F(Leader, TheExperiencePageTellsHowFarTheNextLevelIs)
{
    player().m_exp = 1200;
    open(CHARACTER_TAB_EXPERIENCE);
    EXPECT_EQ(named("experienceLabel")->text(), "Experience 1200 / 2500");
    EXPECT_EQ(named("toNextLevelLabel")->text(), "1300 more to reach level 31");
    EXPECT_FALSE(named<engine::Node>("details")->isVisible());

    // Looks the bar up anew at each call, because opening the page again may replace it. Gives
    // null while the holder is empty.
    const auto bar = [] {
        const auto& holder = named<engine::Node>("userXPBar")->children();
        return holder.empty() ? nullptr : dynamic_cast<const Bar*>(holder.front().get());
    };
    run(0.5f);
    ASSERT_TRUE(bar());
    // 1200 of 2500 is 48 percent. More experience than the level needs fills the bar to 100 and
    // leaves 0 to go, never a negative number.
    EXPECT_FLOAT_EQ(bar()->percentage(), 48);
    player().m_exp = 3000;
    open(CHARACTER_TAB_EXPERIENCE);
    run(0.5f);
    EXPECT_FLOAT_EQ(bar()->percentage(), 100);
    EXPECT_EQ(named("toNextLevelLabel")->text(), "0 more to reach level 31");
    // A garbled reply's experience below any level's: the whole level is left, and nothing overflows.
    player().m_exp = std::numeric_limits<int>::min();
    open(CHARACTER_TAB_EXPERIENCE);
    EXPECT_EQ(named("toNextLevelLabel")->text(), "2500 more to reach level 31");
}

TEST_F(Leader, EachLockedElementMakesARaiseDearer)
{
    open(CHARACTER_TAB_CROSS);
    reply(QueryElementKalpaInfoAck{.gold = 0, .ferocious_mien = 5, .element_kalpa_value = {430, 415, 405}});
    // Reads aura and gold for the ordinary raise, then for the advanced one, then whether each can
    // be bought. Comparing the whole set at once shows that a lock changes both raises together.
    const auto costs = [] {
        return std::tuple(named("dujie_xiaohao_shaqi")->text(), named("dujie_xiaohao_zijing")->text(),
                          named("gaoji_xiaohao_shaqi")->text(), named("gaoji_xiaohao_zijing")->text(),
                          named<engine::Button>("dujieButton")->isEnabled(),
                          named<engine::Button>("gaojidujieButton")->isEnabled());
    };
    using Costs = decltype(costs());
    // One lock doubles the aura from 5 to 10 and two make it 20. Gold grows by 2 and then 5 on top
    // of each raise's own price, so the advanced one goes 10, 12, 15. With 5 aura and no gold,
    // only the ordinary raise without locks can be paid.
    const Costs none{"5", "0", "5", "10", true, false}, oneLock{"10", "2", "10", "12", false, false},
        twoLocks{"20", "5", "20", "15", false, false};

    // Exactly the aura of an ordinary raise, and no gold.
    EXPECT_EQ(costs(), none);
    // The handler is named for the state it starts from: tapping "unlock1" locks the first
    // element, and "lock1" further down frees it again.
    tap("unlock1");
    EXPECT_EQ(costs(), oneLock);
    tap("unlock3");
    EXPECT_EQ(costs(), twoLocks);
    // The third lock is turned down with a message. The costs stay, and the element keeps the
    // button of an unlocked one.
    tap("unlock2");
    EXPECT_TRUE(shows("at most two"));
    EXPECT_EQ(costs(), twoLocks);
    EXPECT_TRUE(named<engine::Button>("unlockButton2")->isVisible());
    tap("lock1");
    EXPECT_EQ(costs(), oneLock);
    tap("lock3");
    EXPECT_EQ(costs(), none);
}

TEST_F(Leader, TheElementBarsRunFromTheLowestValueToTheCeiling)
{
    open(CHARACTER_TAB_CROSS);
    // Must follow open(), which sets level 30. At 50 the ceiling is 600.
    setLevel(50);
    reply(QueryElementKalpaInfoAck{.ferocious_mien = 500, .element_kalpa_value = {520, 400, 820}});
    EXPECT_EQ(named("max_huo")->text(), "600");
    ASSERT_TRUE(barOf("huoBarCao") && barOf("muBarCao"));
    // Bars start at 400, the lowest value: 520 gives 120 of the 200 up to the ceiling, which is 60
    // percent, and 400 itself gives an empty bar.
    EXPECT_FLOAT_EQ(barOf("huoBarCao")->value(), 120);
    run(0.5f);
    EXPECT_FLOAT_EQ(barOf("huoBarCao")->percentage(), 60);
    EXPECT_FLOAT_EQ(barOf("muBarCao")->percentage(), 0);
    // 820 lies above the ceiling and gets no bar, but the number is still shown as it came.
    EXPECT_EQ(barOf("shuiBarCao"), nullptr);
    EXPECT_EQ(named("ration3")->text(), "820");
}

TEST_F(Leader, ARaiseShowsGainsInGreenAndLossesInRed)
{
    open(CHARACTER_TAB_CROSS);
    reply(QueryElementKalpaInfoAck{.gold = 100, .ferocious_mien = 500, .element_kalpa_value = {430, 415, 405}});
    tap("dujie");
    ASSERT_EQ(sent<UpElementKalpaReq>().size(), 1u);
    // The results stay hidden until the reply, as the gains are decided by the server.
    EXPECT_FALSE(named("result1")->isVisible());
    reply(UpElementKalpaAck{.element_kalpa_change_value = {5, -3, 0}, .ferocious_mien = 495, .gold = 100});
    const auto result = [](std::string_view label) { return std::pair(named(label)->text(), named(label)->color()); };
    EXPECT_EQ(result("result1"), std::pair(std::string("5"), engine::colors::Green));
    EXPECT_EQ(result("result2"), std::pair(std::string("-3"), engine::colors::Red));
    // No change counts as a gain for the colour; only values below zero are red.
    EXPECT_EQ(result("result3"), std::pair(std::string("0"), engine::colors::Green));
    EXPECT_EQ(named("shaqi")->text(), "495");
    // After a raise the buttons for raising give way to those for saving, so the result has to be
    // dealt with first.
    EXPECT_FALSE(named<engine::Node>("crossNode")->isVisible());
    EXPECT_TRUE(named<engine::Node>("saveNode")->isVisible());
}

TEST_F(Leader, AnOutfitTellsHowLongItLasts)
{
    const std::vector<OutfitItem> owned{{.outfit_id = 11001, .expire_seconds = CharacterProxy::kNeverExpires},
                                        {.outfit_id = 11002, .expire_seconds = 90000},
                                        {.outfit_id = 11003, .expire_seconds = 3661}};
    struct Case {
        int outfit;
        const char* timeLeft; ///< Null for an outfit that lasts for ever.
    };
    // From a day upwards only whole days are shown: 90000 seconds are a day and an hour, written
    // "1d". Below that the time is written out, and 3661 seconds become 1:01:01.
    for (const auto& [outfit, timeLeft] :
         {Case{11001, nullptr}, {11002, "Time left: 1d"}, {11003, "Time left: 1:01:01"}}) {
        showOutfits(owned, outfit);
        EXPECT_TRUE(named("usingLabel")->isVisible()) << outfit;
        EXPECT_EQ(named("foreverLabel")->isVisible(), timeLeft == nullptr) << outfit;
        EXPECT_EQ(named("timeLimitLabel")->isVisible(), timeLeft != nullptr) << outfit;
        if (timeLeft) {
            EXPECT_EQ(named("timeLimitLabel")->text(), timeLeft);
        }
    }
}

TEST_F(Leader, TheStripOfOutfitsStopsAtItsEnds)
{
    showOutfits({{.outfit_id = 11001, .expire_seconds = CharacterProxy::kNeverExpires}}, 11001);
    const auto selected = [] { return std::pair(named("curNumLabel")->text(), named("nameLabel")->text()); };
    ASSERT_EQ(selected(), std::pair(std::string("1"), std::string("Wanderer")));
    // The selected outfit is the one already worn, so confirming it has nothing to ask the server
    // for.
    tap("onOKClick");
    EXPECT_TRUE(sent<ChangeOutfitReq>().empty());

    drag({100, 650}, {700, 650});
    run(0.3f);
    EXPECT_EQ(selected(), std::pair(std::string("1"), std::string("Wanderer")));
    // Three long drags would carry the strip past its end; it stops at the fifth outfit. That one
    // is not owned, so the button to change is disabled, and the count reads one owned of five.
    for (int i = 0; i < 3; ++i)
        drag({700, 650}, {70, 650});
    run(0.3f);
    EXPECT_EQ(selected(), std::pair(std::string("5"), std::string("Archmage")));
    EXPECT_FALSE(named<engine::Button>("changeDressBtn")->isEnabled());
    EXPECT_EQ(named("numLabel")->text(), "1/5");
}

TEST_F(Leader, AnOutfitsBonusIsShownAsAWholePercentage)
{
    auto& row = const_cast<qv_res::CharacterImage&>(*configRow<qv_res::CharacterImage>(11004));
    // 0.29f is stored slightly below 0.29, so cutting off the fraction after multiplying by 100
    // could show 28. The value has to be rounded.
    for (const auto& [bonus, shown] : {std::pair{0.29f, "29%"}, {0.15f, "15%"}, {0.f, "0%"}}) {
        row.add = bonus;
        showOutfits({{.outfit_id = 11004, .expire_seconds = CharacterProxy::kNeverExpires}}, 11004);
        EXPECT_EQ(named("addValueLabel")->text(), shown);
    }
}

class LeaderReplies : public GameTest {};

TEST_F(LeaderReplies, TheTeamGetsTheHeldLeaderSkillsAndUsesOneOnlyIfItIsHeld)
{
    const int& refreshes = count(ModuleNames::TACTIC, TacticNotifications::DOMINANCE_REFRESH);
    const auto& team = proxy<TacticProxy>();
    GetLeaderSkillListAck list{.curr_leader_skill = 301};
    for (const int id : {101, 301, 502})
        list.add_leader_skill_list(id);
    reply(list);
    ASSERT_EQ(team.m_dominanceSkills.size(), 3u);
    EXPECT_EQ(team.m_dominanceSkills[2].m_skillId, 502);
    // The skill points at the table's own row and not at a copy, so the addresses are compared.
    EXPECT_EQ(team.m_dominanceSkills[2].m_config, configRow<qv_res::DominanceSkill>(502));
    ASSERT_NE(team.activeDominance(), nullptr);
    EXPECT_EQ(team.activeDominance()->m_skillId, 301);

    // 0 means that none is in use, and 601 is not among the held ones. Either way no skill is
    // active, and the three held skills replace the earlier three instead of being added to them.
    for (const int active : {0, 601}) {
        list.curr_leader_skill = active;
        reply(list);
        EXPECT_EQ(team.activeDominance(), nullptr) << active;
        EXPECT_EQ(team.m_dominanceSkills.size(), 3u);
    }
    EXPECT_EQ(refreshes, 3);
}

TEST_F(LeaderReplies, AnUpgradeFinishedForGoldAsksOnlyForItsOwnLine)
{
    struct Case {
        std::uint8_t aura;
        std::size_t skills, kalpa, training;
    };
    // Aura types 1, 2 and 3 each ask for one list; 4 is unknown here and asks for none, yet its
    // gold is still stored.
    for (const auto& [aura, skills, kalpa, training] : {Case{1, 1, 0, 0}, {2, 0, 1, 0}, {3, 0, 0, 1}, {4, 0, 0, 0}}) {
        // Drops the requests of the round before, so the counts below belong to this reply alone.
        requests.clear();
        reply(ActorResetCDAck{.aura_type = aura, .cost_gold = 5, .curr_gold = 1000 + aura});
        EXPECT_EQ(player().m_gold, 1000 + aura);
        // The plus turns the 8-bit number into an int, which a failure message prints as a number
        // and not as a character.
        EXPECT_EQ(sent<GetLeaderSkillListReq>().size(), skills) << +aura;
        EXPECT_EQ(sent<QueryCrossKalpaInfoReq>().size(), kalpa) << +aura;
        EXPECT_EQ(sent<QueryNewTrainingInfoReq>().size(), training) << +aura;
    }
    requests.clear();
    reply(ActorResetCDAck{.result = 1, .aura_type = 3, .curr_gold = 1});
    // 1004 is left from the last accepted reply, 1000 + 4; the refused one's gold of 1 is not
    // taken over.
    EXPECT_EQ(player().m_gold, 1004);
    EXPECT_TRUE(sent<QueryNewTrainingInfoReq>().empty());
}

} // namespace
