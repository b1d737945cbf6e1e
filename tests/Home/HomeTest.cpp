/*
 * Drives the home screen through taps, swipes, notifications and a clock that the tests push
 * forward, then checks what it shows, which notifications go out and what is read or drawn. The
 * fixture seeds a player and a team first; a test adds what it needs to the proxies, opens home
 * and lets frames pass before it looks. Listeners made by count() are bound by reference before
 * the action, so the number read afterwards is the current one. Tests that care about single
 * frames send the opening notification themselves, because the helper lets a whole second go by. A
 * derived fixture plays tutorial lessons over the same screen in several window sizes.
 */
#include "support/GameTest.h"
#include "support/TableRows.h"

#include "Baal/Model/BaalProxy.h"
#include "Chat/Model/ChatProxy.h"
#include "Cinematic/CinematicNotifications.h"
#include "Cinematic/Model/CinematicProxy.h"
#include "Cinematic/View/GuideLayers.h"
#include "Common/UI/Cards/HomeCardLayer.h"
#include "Common/UI/SystemNoticeLayer.h"
#include "Guild/Model/GuildProxy.h"
#include "Home/HomeNotifications.h"
#include "Home/Model/HelperProxy.h"
#include "Home/View/HomeButtonLayer.h"
#include "Home/View/HomeHelperLayer.h"
#include "Home/View/HomeLayer.h"
#include "Home/View/HomePageStrip.h"
#include "Home/View/HomePanels.h"
#include "Home/View/HomePlayerPanel.h"
#include "Home/View/MoveInAnimation.h"
#include "LoginReward/Model/LoginRewardProxy.h"
#include "Main/Global.h"
#include "Main/Model/HintProxy.h"
#include "Nation/Model/NationProxy.h"
#include "Settings/SettingsNotifications.h"
#include "System/SystemNotifications.h"
#include "Tactic/Model/TacticProxy.h"
#include "engine/base/Clock.h"
#include "engine/input/Keys.h"
#include "engine/io/FileSystem.h"
#include "engine/layout/LayoutFiles.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "proto/guild.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace engine;
using Page = HomePageStrip::Page;

namespace {

// Half of the default window's 768 across, so a drag has equal room to the left and to the right.
constexpr Vec2 kCentreCard{384, 366};

class Home : public GameTest {
protected:
    // The window is a parameter because the derived lesson fixture passes its own size; the other
    // tests use the default.
    explicit Home(Size window = {768, 1024}) : GameTest(window)
    {
        // Level 12 is one short of the 13 at which a later test locks two features. Tests that
        // need a beginner or a higher level set their own before they open home.
        setLevel(12);
        player().m_name = "Ada";
        // Full energy and PK mean that no point is due and no count-down shows. A test of the
        // count-down has to lower the energy first, for example to 119.
        player().m_energy = player().m_energyMax = 120;
        player().m_pkValue = player().m_pkValueMax = 10;
        // The cards go into slots 0, 1 and 2.
        int slot = 0;
        for (const int hero : {1001, 1050, 3342})
            proxy<TacticProxy>().addTeamCard(slot++, giveCard(hero)->m_cardId);
    }

    void tell(const char* name, mvc::Body body = {}) { mvc::send(ModuleNames::HOME, name, body); }
    // The second that passes here covers the opening's animations and the work home puts off to
    // later frames. It also counts against running count-downs: one restarted at 5 s stands near 4
    // s on return.
    void goHome()
    {
        tell(HomeNotifications::SHOW_HOME);
        run(1);
    }
    // A negative distance drags to the left. The half second afterwards gives the strip time to
    // come to rest before its page is read or the next drag begins.
    void swipe(float distance)
    {
        drag(kCentreCard, kCentreCard + Vec2{distance, 0});
        run(0.5f);
    }
    // Measures whether the loudspeaker's letters are on the strip. It looks at 300 by 20 pixels of
    // a fresh frame, starting where the world point lands in that frame, and tests blue alone:
    // white letters pass 220, while a yellow or a dark ground does not.
    int whitePixelsInStrip()
    {
        const Image picture = shot();
        const Vec2 start = director.worldToFrame({200, 204});
        int white = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 300; ++x)
                white += picture.at(static_cast<int>(start.x) + x, static_cast<int>(start.y) + y).b > 220;
        return white;
    }
    // Home must be open, since the strip that is found is used without a check for null.
    static Page page() { return find<HomePageStrip>()->page(); }
};

// Opening home while it is open must keep the same layer, and coming back on the same day must not
// ask again. The notification to the core module stands for the daily fetch; its listener is set
// before the first opening, so the zero covers that opening too.
TEST_F(Home, OpensOnceAndFetchesTheDailyDataAgainOnlyOnANewDay)
{
    const int& dailyFetches = count("core", Notifications::INIT_FURNACE);
    goHome();
    const HomeLayer* first = find<HomeLayer>();
    goHome();
    EXPECT_EQ(find<HomeLayer>(), first);
    leaveScreen();
    goHome();
    EXPECT_EQ(dailyFetches, 0);

    leaveScreen();
    // Exactly one day of 86400 s, passed while home is closed, so the change of day has to be
    // noticed at the next opening.
    Clock::instance().advance(86400);
    goHome();
    EXPECT_EQ(dailyFetches, 1);
}

TEST_F(Home, EachFeatureButtonOpensItsFeature)
{
    // Each row names the tab to open, the button on its panel, and the module and notification
    // expected from it. No pair of module and notification occurs twice, so every listener is
    // expected to have heard exactly one.
    const struct {
        const char *tab, *button, *module, *notification;
    } cases[] = {
        {"questBtnClick", "onClickBiWu", "rank", "showRank"},
        {"questBtnClick", "onClickXieSheng", "baal", "showBaal"},
        {"questBtnClick", "onEquipClick", "equip", "showEquipList"},
        {"cardBtnClick", "onClickList", "consolidata", "showCardList"},
        {"friendBtnClick", "onNationClick", "nation", "showSelectNation"},
        {"friendBtnClick", "onClickLiaotian", "chat", "showChat"},
        {"moreBtnClick", "onMailClick", "system", "showMailLayer"},
        {"moreBtnClick", "onActivityClick", "active", "showActiveLayer"},
        {"homeBtnClick", "playerImageButton", "character", "showCharacter"},
        {"homeBtnClick", "onDailyRankButtonClick", "dailyRank", "showDailyRankMain"},
    };
    for (const auto& [tab, button, module, notification] : cases) {
        // The arena opens only for a player of a nation, and the nation's button chooses one only for one of none.
        proxy<NationProxy>().m_nationType =
            std::string_view(module) == "rank" ? static_cast<qv_res::NationType>(1) : qv_res::NATION_INVALID;
        const int& opened = count(module, notification);
        // Home is asked for again in each round, as the feature opened in the round before may
        // have taken its place.
        goHome();
        tap(tab);
        run(0.5f);
        // The picture is named for the tab, so rows that share a tab share one file name.
        saveShot(fmt::format("{}.png", tab));
        tap(button);
        EXPECT_EQ(opened, 1) << button;
        run(0.1f);
    }
}

// The first tap is queued and the second refused. A flag left for a request that never went out
// would be taken for that of a later reply.
TEST_F(Home, TheGuildButtonLeavesAFlagOnlyForARequestThatWasQueued)
{
    setLevel(60);
    goHome();
    tap("friendBtnClick");
    run(0.5f);
    tap("onClickGonghui");
    refuseRequests = true;
    tap("onClickGonghui");
    // One request in all shows that the refusal took effect; without that the flags below would
    // prove nothing.
    ASSERT_EQ(sent<qv_proto::GuildStatusReq>().size(), 1u);

    auto& guild = proxy<GuildProxy>();
    // Reading a flag uses it up, so the two equal calls expect different answers. A second true
    // would mean that two flags had been left.
    EXPECT_TRUE(guild.getReqFlag(qv_proto::GuildStatusReq::kMsgId));
    EXPECT_FALSE(guild.getReqFlag(qv_proto::GuildStatusReq::kMsgId)) << "the refused tap left one too";
}

// World coordinates grow upwards, so the hint's maxY is its upper edge, which faces the banner,
// and its minY is the lower one, which faces the tiles.
TEST_F(Home, ABeginnersHintToTheCampaignStandsClearOfTheBannerAndOverNoMoreThanTheTilesRims)
{
    setLevel(2);
    goHome();
    tap("questBtnClick");
    run(0.5f);
    auto* hint = find<GuideBoxLayer>();
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(shows("On with the campaign!"));
    const Rect box = hint->worldBox();

    const Vec2 title = named(*find<HomeLayer>(), "questTitle")->worldBox().center();
    // The banner is recognised as the nine-slice among home's children that holds the centre of
    // the title. Should several hold it, the last child counts.
    const Node* banner = nullptr;
    for (const auto& child : find<HomeLayer>()->children())
        if (dynamic_cast<const NineSlice*>(child.get()) && child->worldBox().contains(title)) {
            banner = child.get();
        }
    ASSERT_NE(banner, nullptr);
    EXPECT_GE(banner->worldBox().minY() - box.maxY(), 4) << "the banner's lower edge";
    EXPECT_FALSE(box.intersects(named(*find<HomeLayer>(), "questBubble")->worldBox())) << "the campaign's count";
    // The difference is how far a tile's top reaches into the hint: a top at 500 against a hint
    // that ends at 490 gives 10 and passes, and a tile wholly below gives a negative number.
    for (const char* tile : {"levelButton", "eliteButton", "tacticButton"}) {
        EXPECT_LE(named(*find<HomeLayer>(), tile)->worldBox().maxY() - box.minY(), 12) << tile;
    }
}

TEST_F(Home, OnlyATileWhoseFeatureHasNoScreenSaysItIsNotOpenYet)
{
    // Looks at the tile's direct children for a visible label with exactly this text. A tile that
    // is missing fails the expectation and then yields false, so that the test goes on to the next
    // one without touching a null pointer.
    const auto saysNotOpen = [](std::string_view member) {
        const Node* tile = named(*find<HomeLayer>(), member);
        EXPECT_NE(tile, nullptr) << member;
        return tile && std::ranges::any_of(tile->children(), [](const auto& child) {
                   const auto* label = dynamic_cast<const Label*>(child.get());
                   return label && label->isVisible() && label->text() == "Not open yet";
               });
    };
    goHome();
    // Each tab is opened first and given half a second, so its panel is there when the tiles are
    // looked up by member name.
    for (const auto& [tab, tiles] : std::initializer_list<std::pair<const char*, std::vector<const char*>>>{
             {"questBtnClick", {"rankButton", "baalButton", "equipCardButton"}},
             {"friendBtnClick", {"chatButton", "nationButton", "gonghuiButton", "friendButton", "recommendButton"}},
             {"moreBtnClick", {"rewardButton", "mailButton", "activityButton", "begCardButton"}},
         }) {
        tap(tab);
        run(0.5f);
        for (const char* member : tiles)
            EXPECT_FALSE(saysNotOpen(member)) << member;
    }
}

TEST_F(Home, WhatOnlyTilesWithoutAScreenWouldMarkIsKnownWithoutThePanels)
{
    // Asked anew at each call, because the answer depends on who is listening at that moment, and
    // the test adds a listener halfway through.
    const auto closed = [] { return HomePanel::marksOfClosedTiles(); };
    // The arena, the mail, the reward centre, the invitations and the lottery have their screens.
    EXPECT_FALSE(closed().hints.contains("sweepStop"));
    EXPECT_FALSE(closed().features.contains(FeatureKey::Arena));
    EXPECT_FALSE(closed().hints.contains("mailNew"));
    EXPECT_FALSE(closed().features.contains(FeatureKey::RewardCentre));
    EXPECT_FALSE(closed().hints.contains("SR_INVITE_STATUS"));
    EXPECT_FALSE(closed().features.contains(FeatureKey::SecondBoxLottery));

    // A tile whose notification nothing hears marks nothing, until something does.
    count(ModuleNames::SETTINGS, SettingsNotifications::SHOW_SETTINGS);
    EXPECT_TRUE(closed().hints.empty());
    EXPECT_TRUE(closed().features.empty());
}

TEST_F(Home, TheCompanyTabCountsAllThatItsTilesMarkTheGuildsLastCountersToo)
{
    goHome();
    Node* tab = named(*find<HomeButtonLayer>(), "hintBubble");
    ASSERT_NE(tab, nullptr);
    const auto* count = dynamic_cast<const Label*>(named(*tab, "countLabel"));
    ASSERT_NE(count, nullptr);
    // Gives "none" for a hidden label, so that a bubble that has gone is told apart from one that
    // still shows an old number.
    const auto shown = [count] { return count->isVisible() ? count->text() : std::string("none"); };

    // The tab watches thirteen counters; the guild's dungeon, approvals and chat come after the tenth.
    auto& hints = proxy<HintProxy>();
    // The two counters add up to 1 + 2 = 3. With the news at 0 the dungeon's 2 must remain, and
    // with both at 0 the number must be hidden. A short run follows each change, so that the tab
    // has frames in which to take it up.
    hints.updateHint("GUILD_NEWS", 1);
    hints.updateHint("GUILD_DUNGEON", 2);
    run(0.1f);
    EXPECT_EQ(shown(), "3");
    hints.updateHint("GUILD_NEWS", 0);
    run(0.1f);
    EXPECT_EQ(shown(), "2") << "the dungeon's fights, which the guild's tile still shows";
    hints.updateHint("GUILD_DUNGEON", 0);
    run(0.1f);
    EXPECT_EQ(shown(), "none");
}

TEST_F(Home, ALockedButtonTellsItsLevelAndOneThatItsRowHidesTellsNothing)
{
    // The rows are copied, so that level and hide are the only fields that differ from the table's
    // own. They are put in place before home opens and builds its buttons from them.
    auto baal = *configRow<qv_res::FeatureUnlock>(FeatureKey::Baal);
    auto elite = *configRow<qv_res::FeatureUnlock>(FeatureKey::EliteCampaign);
    baal.level = elite.level = 13;
    elite.hide = 1;
    addRows<qv_res::FeatureUnlock>({baal, elite});
    const int& baals = count("baal", "showBaal");
    const int& elites = count("eliteQuest", "showEliteQuest");
    goHome();
    tap("questBtnClick");
    run(0.5f);
    // The buttons are tapped by place rather than by name, since a hidden one must be tried as
    // well. The elite tile lies 108 above the middle and is expected to say nothing; the Baal tile
    // lies 108 below and tells its level.
    const Vec2 middle = find<HomeQuestButtonsLayer>()->worldBox().center();
    tap(middle + Vec2{0, 108});
    EXPECT_FALSE(shows("Opens at level"));
    tap(middle + Vec2{0, -108});
    EXPECT_TRUE(shows("Opens at level 13"));
    // Neither count can be negative, so a sum of 0 shows that neither feature opened.
    EXPECT_EQ(baals + elites, 0);

    leaveScreen();
    // At exactly the level of the row the button works: 13 is enough for 13. Home comes back on
    // the panel that was left, so the tab need not be tapped again.
    setLevel(13);
    goHome();
    tap("baalButton");
    EXPECT_EQ(baals, 1);
}

TEST_F(Home, ReturnsToThePanelThatWasLeftAndTheBackKeyClosesItUnlessATutorialRuns)
{
    goHome();
    tap("friendBtnClick");
    leaveScreen();
    goHome();
    EXPECT_TRUE(shows("Guild"));

    // While the flag is set the back key must leave the panel alone. The flag is global and
    // outlives the screen, so it is cleared again here, which also lets the second press close the
    // panel and bring the team into view.
    Global::g_isCinematicRunning = true;
    KeyDispatcher::instance().press(Key::Back);
    EXPECT_TRUE(shows("Guild"));
    Global::g_isCinematicRunning = false;
    KeyDispatcher::instance().press(Key::Back);
    EXPECT_TRUE(shows("My Team"));
}

TEST_F(Home, ThePanelsAreReadAheadWithPicturesFromTheWorkerAndATabTappedFirstKeepsItsPanel)
{
    // With an empty cache every picture has to be read during this test, so nothing left by an
    // earlier one can hide a late read.
    TextureCache::instance().clear();
    goHome();
    tap("questBtnClick");
    // Kept to compare addresses later: reading ahead must pass over a panel that a tap has already
    // made, not make it a second time.
    const Node* quest = find<HomeQuestButtonsLayer>();
    ASSERT_NE(quest, nullptr);
    // Long enough for the animations to have come round, so that no picture is on its way.
    settle(3);

    // A copy of the figure, not a reference. It must stand still through the four tab changes,
    // which shows that the taps themselves read no picture.
    const auto reading = TextureCache::instance().statistics().reading;
    // The round ends on the quest tab, so that its panel is in front for the checks that follow.
    for (const char* tab : {"cardBtnClick", "friendBtnClick", "moreBtnClick", "questBtnClick"}) {
        tap(tab);
        run(0.1f);
    }
    EXPECT_EQ(TextureCache::instance().statistics().reading, reading);
    EXPECT_EQ(find<HomeQuestButtonsLayer>(), quest);
    EXPECT_TRUE(shows("Campaign"));
}

TEST_F(Home, APanelWhoseLayoutIsDamagedIsTriedOnceAhead)
{
    const TemporaryDirectory damaged;
    // A single character is no readable layout. The file bears the quest panel's name, and its
    // directory goes to the front of the search paths so that it is found before the real one.
    std::ofstream(damaged.path() / "home_quest_plane.ccbi") << "<";
    std::vector<std::string> paths = FileSystem::instance().searchPaths();
    paths.insert(paths.begin(), damaged.path().string() + "/");
    FileSystem::instance().setSearchPaths(paths);
    goHome();
    settle(3);
    // The first three seconds must log something, or the damaged file was not reached at all. From
    // then on the number has to stay the same, since an attempt in every frame would add to it.
    const std::size_t logged = defects.size();
    EXPECT_GT(logged, 0U);
    settle(2);
    EXPECT_EQ(defects.size(), logged) << "it is read again in every frame";
    // The file system is shared by all tests, so the path is taken out again before the directory
    // goes. The checks above are EXPECT, which goes on after a failure, so this is reached even
    // then. The expected defects are cleared last.
    paths.erase(paths.begin());
    FileSystem::instance().setSearchPaths(paths);
    defects.clear();
}

// The strip turns between 106 and 108, which is a sixth of a width of about 640; a sixth of 768
// would be 128. A second swipe in the same direction comes back to the team, so the pages go
// round. A drag of 21 is neither a turn nor a tap, while one of 19 still opens the formation.
TEST_F(Home, ASwipeBeyondASixthTurnsThePageAndAShortOneIsATap)
{
    const int& formations = count("tactic", "tacticShow");
    goHome();
    swipe(-106);
    EXPECT_EQ(page(), Page::Team);
    swipe(-108);
    EXPECT_EQ(page(), Page::Helper);
    saveShot("reminders.png");
    swipe(-108);
    EXPECT_EQ(page(), Page::Team);
    swipe(21);
    EXPECT_EQ(formations, 0);
    swipe(19);
    EXPECT_EQ(formations, 1);
}

TEST_F(Home, TheCountDownGivesAPointStopsWhenFullAndComesBack)
{
    // One point short of full starts the count-down. The gold is more than 32 bits can hold and
    // must be written out in full.
    player().m_energy = 119;
    player().m_gold = 5'000'000'000;
    proxy<PlayerProxy>().m_energyCountdown.restart(5);
    goHome();
    EXPECT_TRUE(shows("5000000000"));
    EXPECT_TRUE(shows("00:0"));

    // Filled by other means, it must not gain a point when the old count-down would have ended.
    player().m_energy = 120;
    tell(HomeNotifications::UPDATE_HOME_DATA);
    // Six seconds go well past the four or so that were left, so an old count-down still running
    // would end in here and raise the energy to 121.
    run(6);
    EXPECT_EQ(player().m_energy, 120);
    EXPECT_FALSE(shows("00:0"));

    player().m_energy = 119;
    // No frame passes between the restart and the check, so the full three seconds are expected on
    // the screen at once. The 4.5 s that follow are enough for the point to arrive.
    proxy<PlayerProxy>().m_energyCountdown.restart(3);
    tell(HomeNotifications::UPDATE_HOME_DATA);
    EXPECT_TRUE(shows("00:03"));
    run(4.5f);
    EXPECT_TRUE(shows("120/120"));
}

TEST_F(Home, PointsComeBackWhileNoScreenShowsThemAndNoneCountsTwice)
{
    auto& model = proxy<PlayerProxy>();
    // Moves the clock without running frames, so whatever is earned has to be worked out from the
    // time when home opens again.
    const auto away = [this](int seconds) {
        leaveScreen();
        Clock::instance().advance(seconds);
    };
    // A point of energy takes 360 s, and one of PK 1800 s. The hour at full energy earns nothing.
    goHome();
    // The 1900 s give 1900 / 360 = 5 points of energy and 1900 / 1800 = 1 of PK, hence 105 and 6.
    // Had the hour at full energy been counted as well, 5500 s would give 15 and 3, hence 115 and
    // 8.
    away(3600);
    model.setEnergy(100);
    model.setPKValue(5);
    away(1900);
    goHome();
    EXPECT_TRUE(shows("105/120"));
    EXPECT_TRUE(shows("6/10"));

    // The server's total holds the two points of these twelve minutes.
    away(720);
    model.setEnergy(102);
    goHome();
    EXPECT_TRUE(shows("102/120"));

    // Some 277 points of energy and 55 of PK would be due by now; both must stop at their maximum.
    away(100'000);
    goHome();
    EXPECT_TRUE(shows("120/120"));
    EXPECT_TRUE(shows("10/10"));
}

TEST_F(Home, AReusedThumbnailOfACardWithoutGrowthStopsBlinking)
{
    goHome();
    auto* thumbnail = find<HomeCardLayer>();
    // The third argument gives the card growth, which the thumbnail shows in turn with the level;
    // 1.2 s after the start it is the growth's turn.
    thumbnail->setData(giveCard(1030, 7, 2));
    thumbnail->setLevelVisible(true);
    run(1.2f);
    EXPECT_TRUE(shows("+ 2"));

    thumbnail->setData(giveCard(1030, 7));
    thumbnail->setLevelVisible(true);
    run(1.2f);
    // Goes two levels down, to the parts inside each box. After the second card each of them must
    // be hidden or fully opaque, as a half-faded part would mean that the first card's blinking
    // still ran or had stopped midway.
    for (const Node* box : thumbnail->children())
        for (const Node* part : box->children())
            EXPECT_TRUE(!part->isVisible() || part->opacity() == Node::kOpaque) << part->name();
}

TEST_F(Home, RemindersNameTheSoonestBaalAndOpenWhatTheyAreAbout)
{
    // The later Baal comes first in the list, so taking the first entry would show nearly five
    // minutes. After the 1.5 s that pass, the one with 120 s left reads a little under two
    // minutes, which "01:5" matches.
    for (const int seconds : {300, 120}) {
        qv_proto::BaalBriefInfo baal{};
        baal.disappear_time = seconds;
        baal.baal_mob_ptt_id[0] = baal.baal_mob_hp[0] = 1;
        proxy<BaalProxy>().m_baalList.push_back(baal);
    }
    proxy<HelperProxy>().updateImproveHelperDataVo(0);
    player().m_energy = 14;
    goHome();
    tap("onClickHelperButton");
    run(0.5f);
    EXPECT_TRUE(shows("01:5"));
    EXPECT_TRUE(shows("8/15"));
    EXPECT_EQ(proxy<HintProxy>().getHintCount("questFightCount"), 2);

    const int& character = count("character", "showCharacter");
    // Tapping the reminder's text has to lead to the character screen, which the listener set just
    // before confirms.
    tap("You can train");
    EXPECT_EQ(character, 1);
}

TEST_F(Home, TheLoudspeakerTakesTheRewardButtonsPlaceAndThenAsksForTheNextMessage)
{
    createSurface(); // The letters are cut from a picture of the text.
    // Puts a 3 on the reward button, by which the test can tell whether the button is in its place
    // or has given way to the loudspeaker.
    proxy<LoginRewardProxy>().updateData(1, 3, 0);
    goHome();
    // Set after home has opened, so that a question asked during the opening is not counted.
    const int& asked = count("chat", "checkBigSpeakMessageShow");
    ChatMessage message;
    message.messageType = qv_proto::CHAT_MESSAGE_TEXT;
    message.senderName = "Bo";
    message.text = "Guild seeks members";
    EXPECT_TRUE(shows("3"));
    EXPECT_EQ(whitePixelsInStrip(), 0);
    tell(HomeNotifications::SHOW_BIG_SPEAK_MSG, message);
    // After 4 s the message is still passing, its state is 1 and no further one has been asked
    // for. Another 3 s must see it finish: the state returns to 0 and the next message is asked
    // for exactly once.
    run(4);
    saveShot("loudspeaker.png");
    EXPECT_GT(whitePixelsInStrip(), 100);
    EXPECT_FALSE(shows("3"));
    EXPECT_EQ(proxy<ChatProxy>().bigSpeakState, 1);
    EXPECT_EQ(asked, 0);
    run(3);
    EXPECT_EQ(proxy<ChatProxy>().bigSpeakState, 0);
    EXPECT_EQ(asked, 1);
}

TEST_F(Home, TheTeamDealtAsTheScreenOpensDrawsFromTheAtlasOnceTheDealIsOver)
{
    // What the team's places add to a frame, all else alike.
    const auto callsOfTheTeam = [&] {
        HomePageStrip* strip = find<HomePageStrip>();
        const int with = drawCallsOfAShot();
        strip->setVisible(false);
        const int without = drawCallsOfAShot();
        strip->setVisible(true);
        return with - without;
    };
    shot();
    tell(HomeNotifications::SHOW_HOME);
    // The last of the five places arrives 0.4 s after the deal, where a picture that earns its place by being drawn
    // needs half a second.
    for (int frame = 0; frame < 27; ++frame) {
        TextureCache::instance().waitForDecoding();
        run(1.f / 60);
        shot();
    }
    const int justDealt = callsOfTheTeam();
    // A further second of drawn frames gives every picture time to earn its place. If the team
    // costs fewer calls afterwards, its pictures were not yet in the atlas when the deal ended.
    for (int frame = 0; frame < 60; ++frame) {
        run(1.f / 60);
        shot();
    }
    EXPECT_EQ(justDealt, callsOfTheTeam());
}

TEST_F(Home, PanelButtonsThatWaitForTheirTurnToMoveInCostNoDrawCallAndArriveWhole)
{
    const auto panel = make<Layer>();
    for (const int tag : {1, 2, 3, 4}) {
        // As the tiles' captions, with a shadow that the label draws in its own opacity.
        const auto button = Button::create("home/tile_amber.png");
        const auto caption = Label::create("Tile", {}, 24);
        caption->setShadow(2);
        button->addChild(caption);
        button->setPosition(160.f * static_cast<float>(tag), 500);
        panel->addChild(button, 0, tag);
    }
    scene->addChild(panel);
    panel->setVisible(false);
    // The cost of the scene with the panel hidden is the measure. Right after the move begins,
    // with no frame run in between, the buttons still wait and must add nothing to it.
    const int without = drawCallsOfAShot();
    panel->setVisible(true);

    MoveInAnimation::moveIn(panel);
    EXPECT_EQ(drawCallsOfAShot(), without);
    run(1);
    EXPECT_GT(drawCallsOfAShot(), without);
    // The move changes opacity and place, and both have to end where they began: fully opaque and
    // at a height of 500.
    for (const auto& child : panel->children()) {
        EXPECT_EQ(child->displayedOpacity(), Node::kOpaque);
        EXPECT_EQ(child->position().y, 500);
    }
}

TEST_F(Home, WhatOnlyTheScreenBeforeShowedGoesFromTheCacheAndTheDriverInTheFramesAfterTheReturn)
{
    constexpr const char* kTile = "allinternal/map/ditu_101/ditu_101_01.jpg";
    TextureCache& cache = TextureCache::instance();
    // Home is opened once before the other screen, so that the later opening is a return.
    goHome();
    auto screen = make<Layer>();
    screen->addChild(Sprite::create(kTile));
    changeScene(screen);
    // The test gives up its own hold on the screen, which would otherwise keep the sprite and its
    // picture alive after the change. The weak pointer taken below watches the picture without
    // holding it.
    screen.reset();
    run(0.1f);
    shot();
    Weak<Texture> tile = cache.find(kTile);
    ASSERT_NE(tile.get(), nullptr);

    tell(HomeNotifications::SHOW_HOME);
    run(0.1f);
    // Two separate things are checked: the cache no longer knows the picture, and nobody else
    // holds it either. A cache that merely forgot it would pass the first check and fail the
    // second.
    EXPECT_EQ(cache.find(kTile), nullptr);
    EXPECT_EQ(tile.get(), nullptr) << "still held for the frames after";
    EXPECT_NE(find<HomeLayer>(), nullptr);
}

TEST_F(Home, TheHelperPagesRowsAreMadeInTheFrameAfterTheReturnWithPicturesReadAsHomeOpened)
{
    proxy<HelperProxy>().updateImproveHelperDataVo(0);
    TextureCache& cache = TextureCache::instance();
    goHome();
    changeScene(make<Layer>());
    run(0.1f);
    // Everything unused goes at once, and the assertions below make sure of it, so a picture found
    // later must have been read during the return.
    cache.purgeUnused(TextureCache::Release::AtOnce);
    const std::vector<std::string> pictures = layoutPictureFiles(HomeHelperLayer::kRowLayout);
    ASSERT_FALSE(pictures.empty());
    for (const std::string& picture : pictures)
        ASSERT_EQ(cache.find(picture), nullptr) << picture;

    tell(HomeNotifications::SHOW_HOME);
    // A single frame: home is there and the pictures of the rows are read, but the rows themselves
    // are left for the next one. The usual helper would run far past this point.
    run(1.f / 60);
    ASSERT_NE(find<HomeLayer>(), nullptr);
    EXPECT_EQ(find<HelperItemLayer>(), nullptr) << "made in the frame after";
    // Read in the frame after, the first would have the cache let go at once of all that the return forgot.
    std::vector<const Texture*> read;
    for (const std::string& picture : pictures) {
        read.push_back(cache.find(picture));
        EXPECT_NE(read.back(), nullptr) << picture;
    }
    // The rows must use the very pictures read a frame earlier. Equal addresses show that none was
    // dropped and read again in between.
    run(1.f / 60);
    EXPECT_NE(find<HelperItemLayer>(), nullptr);
    for (std::size_t index = 0; index < pictures.size(); ++index)
        EXPECT_EQ(cache.find(pictures[index]), read[index]) << pictures[index];
}

TEST_F(Home, ThePanelSwitchsLightIsReadAsHomeOpensOnAPanelAndStaysForATapBeforeItFirstShows)
{
    constexpr const char* kFirstLight = "effects/home_plane_switch/PIC_00.png";
    TextureCache& cache = TextureCache::instance();
    goHome();
    tap("questBtnClick");
    // Home is left on the campaign's panel so that it opens on that panel again. The light is then
    // purged, and the assertion makes sure that it has to be read anew.
    leaveScreen();
    cache.purgeUnused(TextureCache::Release::AtOnce);
    ASSERT_EQ(cache.find(kFirstLight), nullptr);

    // Home opens again on the campaign's panel, whose light shows only after a delay.
    tell(HomeNotifications::SHOW_HOME);
    run(1.f / 60);
    ASSERT_TRUE(shows("Campaign"));
    // A weak pointer, since a strong one would itself keep the light alive and the test would
    // prove nothing. It becomes null as soon as the last holder lets go.
    const Weak<Texture> light = cache.find(kFirstLight);
    EXPECT_NE(light.get(), nullptr) << "read as home opened";
    // Home lets go of what nobody holds in the frames after it opens.
    run(0.2f);
    tap("cardBtnClick");
    EXPECT_NE(light.get(), nullptr) << "let go of and read again at the tap";
    EXPECT_EQ(cache.find(kFirstLight), light.get());
}

/// A lesson over the home screen, in four shapes of window: the last a tall one that shows no room above the screen.
class LessonOverHome : public Home, public testing::WithParamInterface<Size> {
protected:
    LessonOverHome() : Home(GetParam()) {}

    // Writes the steps into a lesson file below a directory that is searched, then has it read and
    // started. The stream is a temporary that closes at the end of its statement, so the file is
    // complete before it is read. A later call overwrites the file.
    void playLesson(std::string_view steps)
    {
        FileSystem::instance().addSearchPath(files.path().string() + "/");
        std::filesystem::create_directories(files.path() / "config/cinematic");
        std::ofstream(files.path() / "config/cinematic/lesson.xml") << fmt::format("<script>{}</script>", steps);
        proxy<CinematicProxy>().setCurTrigger(1);
        proxy<CinematicProxy>().readCinematicData("lesson");
        mvc::send(ModuleNames::CINEMATIC, CinematicNotifications::EXECUTE);
    }
    TemporaryDirectory files;
};

/// Where a node and what it holds are drawn.
Rect drawnBox(const Node& node)
{
    // A node without a size counts as a point at its centre, and its visible children widen the
    // box from there, level by level. A hidden child is left out with all below it; whether the
    // node itself shows is not asked.
    Rect box = node.contentSize().empty() ? Rect(node.worldBox().center(), {}) : node.worldBox();
    for (const auto& child : node.children())
        if (child->isVisible())
            box = box.united(drawnBox(*child));
    return box;
}

/// The labels below a node that show.
std::vector<const Label*> shownLabels(const Node& node)
{
    // Goes down the tree, a label before what it holds. A hidden child ends the search on its
    // branch, while one with an empty text is passed over but still searched. The starting node
    // itself is not listed.
    std::vector<const Label*> labels;
    for (const auto& child : node.children()) {
        if (!child->isVisible())
            continue;
        if (const auto* label = dynamic_cast<const Label*>(child.get()); label && !label->text().empty())
            labels.push_back(label);
        std::ranges::copy(shownLabels(*child), std::back_inserter(labels));
    }
    return labels;
}

TEST_P(LessonOverHome, TheWayOutReadsWithinTheWindowClearOfTheNewsTicker)
{
    goHome();
    const auto* ticker = find<SystemNoticeLayer>();
    ASSERT_NE(ticker, nullptr);
    const auto* bar = find<HomeButtonLayer>();
    ASSERT_NE(bar, nullptr);
    // Gathered once, before the lessons, and used in each round, so the bar has to stay in place
    // while the lessons play over it.
    const std::vector<const Label*> captions = shownLabels(*bar);
    ASSERT_FALSE(captions.empty());
    struct Step {
        const char* timeline;
        const char* mark;    ///< What lights up what the lesson points at.
        const char* shifted; ///< Steps that point at the bottom bar move the mask with it.
    };
    // The Adventure medal and a button along a screen's foot, which a 640 x 960 window shows at its very edge, and
    // words near the window's side.
    const Step steps[] = {
        {"begin1", "ring", ""}, {"begin1", "ring", "true"}, {"feeding", "narrowButton", ""}, {"level", "rect", ""}};
    for (const Step& step : steps) {
        const std::string label = fmt::format("{} {}", step.timeline, step.shifted);
        playLesson(fmt::format(R"(<ShowGuideLimitAction show="true"/>
                                  <PlayGuideLimitAction timeline="{}" isCycle="" waitTouch="true" adaptation="{}"/>)",
                               step.timeline, step.shifted));
        run(0.5f);
        ASSERT_TRUE(shows("To skip this lesson, tap five times elsewhere.")) << label;
        // Looked up anew for each step, as a new lesson has been started since the last one.
        Node* lesson = find<GuideLimitLayer>();
        ASSERT_NE(lesson, nullptr);
        Node* wayOut = named(*lesson, "wayOut");
        ASSERT_NE(wayOut, nullptr);
        const Rect strip = wayOut->worldBox();
        EXPECT_FALSE(strip.intersects(ticker->worldBox())) << label;
        // It leaves whole what the lesson points at, the arrow and the lesson's words.
        for (const char* part : {step.mark, "head", "box"})
            EXPECT_FALSE(strip.intersects(drawnBox(*named(*lesson, part)))) << label << ": " << part;
        // And the bottom bar's captions, which a tall window drops to its foot.
        for (const Label* caption : captions)
            EXPECT_FALSE(strip.intersects(caption->worldBox())) << label << ": " << caption->text();
        // It may run past the window's sides, with its words in the middle.
        const Rect shown = windowBox();
        // One unit of tolerance allows for rounding at the upper and lower edges.
        EXPECT_TRUE(strip.minY() >= shown.minY() - 1 && strip.maxY() <= shown.maxY() + 1) << label;
        const Rect words = wayOut->children().front()->worldBox();
        EXPECT_TRUE(words.minX() >= shown.minX() && words.maxX() <= shown.maxX()) << label;
        // Narrowed, it stands a little within them.
        if (strip.size.width >= shown.size.width) {
            EXPECT_NEAR(strip.center().x, shown.center().x, 1) << label;
        } else {
            EXPECT_GE(strip.minX(), shown.minX() + 4) << label;
            EXPECT_LE(strip.maxX(), shown.maxX() - 4) << label;
        }
    }
}

// The shapes run from 3:4 to one more than twice as tall as it is wide. The last argument names
// each run by its size, such as 768x1024, as test names may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Windows, LessonOverHome,
                         testing::Values(Size{768, 1024}, Size{720, 1280}, Size{640, 960}, Size{800, 1280},
                                         Size{1125, 2436}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.width, info.param.height); });

} // namespace
