// The course of a level around the playback: requests, replies, offers and results.

#include "Baal/Model/BaalProxy.h"
#include "Battle.h"
#include "Boss/BossNotifications.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Equipment/EquipNotifications.h"
#include "Fight/View/Result/LevelupLayer.h"
#include "Fight/View/Result/QuestResultOpenRewardLayer.h"
#include "Fight/View/Result/ResultListLayer.h"
#include "Guild/GuildNotifications.h"
#include "Home/HomeNotifications.h"
#include "Home/Model/GoodsProxy.h"
#include "Login/LoginNotifications.h"
#include "NeedForFight/Model/NeedForFightProxy.h"
#include "NeedForFight/NeedForFightNotifications.h"
#include "Quest/Model/QuestProxy.h"
#include "Quest/QuestNotifications.h"
#include "QuestElite/EliteQuestNotifications.h"
#include "QuestElite/Model/EliteQuestProxy.h"
#include "Rank/RankNotifications.h"
#include "Tactic/Model/TacticProxy.h"
#include "Tactic/TacticNotifications.h"
#include "engine/io/FileSystem.h"
#include "engine/layout/LayoutFiles.h"
#include "engine/layout/Timelines.h"
#include "engine/render/TextureCache.h"
#include "proto/baal.h"
#include "proto/combat.h"
#include "support/TableRows.h"

#include <fstream>
#include <limits>

using namespace engine;
using namespace qv_proto;
using testing::ElementsAre;

namespace {

// After the first of these elite levels the tests press onGoldKeyClick, after the second
// onSilverClick and onGoldClick.
constexpr int kKeyEliteLevel = 1010101, kGoldEliteLevel = 1010102;

// Adds to Battle the steps that these tests share: replies made to order, and the way from a
// played wave to the chest and on to the result list. departures refers to a running counter, so
// it follows what happens after the fixture is built.
struct Level : Battle {
    static Wave lastWave(bool won, int stars)
    {
        Wave wave(Wave::kTwoWaveLevel, 2);
        wave.duel().ack->att_won = won;
        wave.ack->star = static_cast<std::uint8_t>(stars);
        return wave;
    }

    // Names cards 1 and 2 as revived, yet gives a revive_count of 1 and fills an entry for card 1
    // alone. A reader that took the whole id array would count a card that did not come.
    static DungeonCombatReviveAck revival(std::uint8_t type)
    {
        DungeonCombatReviveAck ack{.type = type, .gold = 90, .revive_count = 1, .revive_cards = {1, 2}};
        ack.cards[0] = {.id = 1, .ptt_id = 1030, .hp_max = 700, .hp_now = 700};
        return ack;
    }

    // Plays the wave to its end and gives the verdict three seconds to make way for the chest.
    // ASSERT_NE returns from this helper alone, so after a failure here the calling test still
    // runs on; the same holds for openFreeChest.
    void reachChest(const Wave& wave)
    {
        playOut(wave);
        run(3);
        ASSERT_NE(find<QuestResultOpenRewardLayer>(), nullptr);
    }

    // The reply has to follow the press, which sends the request that it answers. Five seconds let
    // the chest open before the tap on the window moves on to the result list.
    void openFreeChest(const DungeonRewardAck& ack)
    {
        tap("onNormalClick");
        reply(ack);
        run(5);
        saveShot("opened_chest.png");
        tap(Vec2{384, 60});
        ASSERT_NE(find<ResultListLayer>(), nullptr);
    }

    void openSlots()
    {
        tactic.m_openedMask = 0b1111111;
        tactic.refreshUnlock();
    }

    TacticProxy& tactic = proxy<TacticProxy>();
    const int& departures = count(ModuleNames::FIGHT, FightNotifications::BACK_TO_QUEST);
};

TEST_F(Level, TheLastWaveLeadsToAnOfferOrToTheResult)
{
    // An offer needs a price above zero, something left to gain and a level that is not already
    // full. A win with 2 stars at price 10 is offered the third star, while 3 stars, a full level,
    // or a price of 0 or -1 lead straight to the result, which a null offer stands for.
    const struct {
        bool won;
        int stars, price;
        bool alreadyFull;
        const char* offer;
    } cases[] = {
        {true, 2, 10, false, "Three stars"}, {false, 0, 10, false, "Revive"}, {true, 3, 10, false, nullptr},
        {false, 0, 10, true, nullptr},       {true, 2, 0, false, nullptr},    {false, 0, -1, false, nullptr},
    };
    for (const auto& [won, stars, price, alreadyFull, offer] : cases) {
        SCOPED_TRACE(fmt::format("won {}, {} stars, price {}", won, stars, price));
        const Wave wave = lastWave(won, stars);
        wave.ack->revive_cost_gold = price;
        wave.ack->already_full_star = alreadyFull;
        // levelEnds keeps counting from case to case, so each pass compares it with its own
        // starting value.
        const int ended = levelEnds;
        playOut(wave);
        EXPECT_EQ(levelEnds - ended, offer ? 0 : 1);
        EXPECT_EQ(shows("End level"), offer != nullptr);
        EXPECT_TRUE(!offer || shows(offer));
        leaveScreen();
    }
}

TEST_F(Level, AReviveCountsOnlyTheCardsThatCameAndFightsTheWaveAgain)
{
    playOut(lastWave(false, 0));
    tap("onReviveClick");
    reply(revival(ReviveChoice::kRevive));
    EXPECT_THAT(round.m_revivedCardIds, ElementsAre(1));
    EXPECT_EQ(player().m_gold, 90);
    ASSERT_EQ(sent<DungeonCombatReq>().size(), 2U);
    // Combat ids end in the number of the wave, as 101011 is wave 1 of level 10101. The final 2
    // shows that the lost second wave is asked for again, not the first.
    EXPECT_EQ(+sent<DungeonCombatReq>().back().combat_id, 104052);
    run(10);
    EXPECT_FALSE(shows("End level")) << "the offer does not come back";
}

TEST_F(Level, NoReplyStartsACombatUnderTheResults)
{
    playOut(lastWave(true, 1));
    tap("onImproveClick");
    reply(revival(ReviveChoice::kImprove));
    EXPECT_EQ(round.m_star, 3);
    // An improvement raises the win to three stars without a new fight, so the only combat request
    // is still the one that began the wave.
    EXPECT_EQ(sent<DungeonCombatReq>().size(), 1U);
    leaveScreen();

    playOut(lastWave(false, 0));
    tap("onReviveClick");
    // The revive stays unanswered for a little over eight seconds, the player ends the level, and
    // the answer arrives only afterwards. The count of 2 below is one request for each of the two
    // waves played; a third would be a fight begun beneath the result.
    run(8.1f);
    tap("onFastEndClick");
    reply(revival(ReviveChoice::kRevive));
    EXPECT_EQ(sent<DungeonCombatReq>().size(), 2U);
}

TEST_F(Level, TheNextWaveIsAskedForOnceAndItsAbsenceLeadsOut)
{
    playOut(Wave(Wave::kTwoWaveLevel).duel());
    tap("onGoFightClicked");
    // The second press adds nothing: one request began the level and one asks for the next wave,
    // which makes 2. Only after the time-out does another press go through and make 3.
    tap("onGoFightClicked");
    EXPECT_EQ(sent<DungeonCombatReq>().size(), 2U);
    timeOut<DungeonCombatReq>();
    tap("onGoFightClicked");
    EXPECT_EQ(sent<DungeonCombatReq>().size(), 3U);
    // This wave is built without duel, so it holds no skills, and the level is left instead of
    // waiting for a playback with nothing to play.
    reply(*Wave(Wave::kTwoWaveLevel, 2).ack);
    EXPECT_EQ(departures, 1) << "a wave without skills cannot be played";
}

TEST_F(Level, ARefusalDoesNotEndTheWaveThatIsPlaying)
{
    enter(Wave().duel());
    const Wave refused;
    refused.ack->result = 1;
    reply(*refused.ack);
    EXPECT_TRUE(runUntil(completions));
    EXPECT_EQ(departures, 0);
}

TEST_F(Level, NoCardCanBeDraggedUntilTheLastSwapIsAnsweredOrGivenUp)
{
    openSlots();
    tactic.addTeamCard(0, giveCard(1030)->m_cardId);
    playOut(Wave(Wave::kTwoWaveLevel).duel());
    const auto move = [this](int from, int to) {
        drag(screen()->placeOf(from), screen()->placeOf(to));
        run(0.3f);
    };
    move(0, 4);
    // The first swap has no answer yet, so this drag moves nothing and sends nothing: the card
    // stays at 4. The answer frees the cards for the second request, and the time-out of that one
    // frees them for the third.
    move(4, 2);
    EXPECT_NE(view(4).card(), nullptr);
    EXPECT_EQ(sent<DungeonTeamsetReq>().size(), 1U);

    reply(DungeonTeamsetAck{});
    move(4, 2);
    run(8);
    timeOut<DungeonTeamsetReq>();
    move(2, 1);
    EXPECT_EQ(sent<DungeonTeamsetReq>().size(), 3U);
}

TEST_F(Level, OnlyAWonEliteFightAdvancesAndItLeavesTheStorysStarsAlone)
{
    auto& elite = proxy<EliteQuestProxy>();
    auto& quest = proxy<QuestProxy>();
    // The story's selection and its single star are set beforehand, so an elite fight that wrote
    // its stars to the selected story level would show. The story fight at the end raises the same
    // entry to 3.
    quest.m_selectedLevel = 10101;
    quest.m_levelStars = {1};
    Wave wave(kKeyEliteLevel);
    wave.duel().ack->result = 1;
    wave.start();
    EXPECT_EQ(elite.m_progressSerial, 0);

    wave.ack->result = 0;
    wave.start();
    EXPECT_EQ(elite.m_progressSerial, 1);
    EXPECT_THAT(quest.m_levelStars, ElementsAre(1));

    Wave(10101).duel().start();
    EXPECT_THAT(quest.m_levelStars, ElementsAre(3));
}

TEST_F(Level, WithADamagedScriptTheGuidedWaveIsPlayedAsTheServerSentIt)
{
    const TemporaryDirectory files;
    // An output stream does not create missing folders, so they are made first. The stream is a
    // temporary that closes at the end of its statement, which puts the lone brace, JSON that
    // never ends, on disk before the fight starts.
    std::filesystem::create_directories(files.path() / "config/cinematic");
    std::ofstream(files.path() / "config/cinematic/fightGuide.json") << "{";
    FileSystem::instance().addSearchPath(files.path().string() + "/");
    proxy<QuestProxy>().m_curLevel = 10104;
    playOut(Wave(10104, 2).duel());
    EXPECT_EQ(view(7).card()->m_curHp, 900);
}

TEST_F(Level, AChestCostsNothingUntilItsReplyAndCanBePickedAgain)
{
    player().m_stone = 19;
    reachChest(Wave().duel());
    saveShot("story_chests.png");
    tap("onSilverClick");
    EXPECT_TRUE(sent<DungeonRewardReq>().empty()) << "it costs 20";
    tap("onGoldClick");
    tap("onNormalClick");
    run(3);
    tap("onGoldClick");
    EXPECT_EQ(sent<DungeonRewardReq>().size(), 2U);
    reply(DungeonRewardAck{.result = 1});
    // The refused reply leaves curr_gold unset, so 100 shows both that picking took nothing and
    // that a refusal's figures are not copied into the player.
    EXPECT_EQ(player().m_gold, 100);
}

TEST_F(Level, AChestThatIsPickedAgainIsCreditedOnceWhateverTheTwoRepliesSay)
{
    const int& homeComings = count(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
    const auto& holdings = proxy<PlayerProxy>();
    constexpr int kPaid = 0, kRefused = 1;
    // Runs on through the three passes. It gives each pass a card id of its own, 101 to 103, and
    // is also the number of cards and fragments the player should hold by then, so a fragment
    // credited twice would show.
    std::uint32_t chests = 0;
    // The pair that begins with a refusal has to stay last: homeComings is not set back between
    // passes and is expected to be 0 until a first refusal brings the player home.
    for (const auto& [first, second] : {std::pair(kPaid, kPaid), {kPaid, kRefused}, {kRefused, kPaid}}) {
        SCOPED_TRACE(fmt::format("results {} and {}", first, second));
        player().m_gold = 100;
        player().m_exp = 10;
        DungeonRewardAck ack{.prev_level = 30, .curr_level = 30, .curr_exp = 40, .curr_gold = 95};
        *ack.add_cards() = {.id = 100 + ++chests, .ptt_id = 1030, .level = 1};
        *ack.add_card_fragments() = {.ptt_id = 1030, .count = 1};

        reachChest(Wave().duel());
        tap("onGoldClick");
        run(9);
        tap("onGoldClick");
        for (const int result : {first, second}) {
            ack.result = result;
            reply(ack);
            run(2);
        }
        EXPECT_EQ(homeComings, first == kRefused ? 1 : 0);
        EXPECT_EQ(player().m_gold, 95);
        // Still the experience from before the chest, and not the 40 that the first credited reply
        // brings.
        EXPECT_EQ(round.m_expBefore, 10);
        EXPECT_EQ(holdings.cards().size(), chests);
        EXPECT_EQ(holdings.getDebrisCount(1030), chests);
        leaveScreen();
    }
}

TEST_F(Level, AChestPickedAgainOpensAsThePickThatTheReplyAnswers)
{
    // Until the connection gives up on the first request it lets no second one through.
    for (const auto& [wait, opened] : {std::pair(3.5f, "yaoshi2"), {9.f, "yaoshi3"}}) {
        SCOPED_TRACE(wait);
        player().m_stone = player().m_gold = 100;
        reachChest(Wave().duel());
        tap("onSilverClick");
        run(wait);
        tap("onGoldClick");
        reply(DungeonRewardAck{.prev_level = 30, .curr_level = 30});
        // After 3.5 seconds the reply still answers the silver pick, after 9 the gold one; the
        // running timeline tells which chest opened.
        EXPECT_EQ(find<QuestResultOpenRewardLayer>()->timelines()->runningName(), opened);
        leaveScreen();
    }
}

TEST_F(Level, AReinforcementStaysMarkedAndGrownThroughAllWaves)
{
    CardVO* benched = giveCard(1030);
    tactic.addTeamCard(1, benched->m_cardId);
    // The lent card stands in for the player's own card at place 1, with a growth of 4 as its last
    // argument. The replies name only its kind, 3342, and the formation has given the
    // reinforcement up after the first wave, so the growth seen in the second wave must have been
    // kept in the round.
    tactic.setReinforcement({.card = PlayerProxy::createCardVo(3342, 2, 1, 4), .ownerRid = 9}, benched->m_cardId);
    playOut(Wave(Wave::kTwoWaveLevel).duel().card(1, 3342));
    EXPECT_EQ(tactic.reinforcedCard(), nullptr);
    tap("onGoFightClicked");
    reply(*Wave(Wave::kTwoWaveLevel, 2).duel().card(1, 3342).ack);
    EXPECT_TRUE(round.m_reinforceUsed);
    EXPECT_EQ(round.getCardVoByPos(1)->m_growth, 4);
}

TEST_F(Level, TheGreatEliteChestIsFreeOnce)
{
    player().m_gold = 0;
    proxy<EliteQuestProxy>().m_useFreeGoldLarge = false;
    enter(Wave(kGoldEliteLevel, 2).duel());
    saveShot("elite_fight.png");
    reachChest(Wave(kGoldEliteLevel, 2).duel());
    saveShot("elite_chests.png");
    // The player has no gold, so of these two presses only the one whose free use is still open
    // gets through.
    tap("onSilverClick");
    tap("onGoldClick");
    ASSERT_EQ(sent<DungeonRewardReq>().size(), 1U);
    EXPECT_EQ(+sent<DungeonRewardReq>()[0].dungeon_lottery_type, 3);
}

TEST_F(Level, ThreeAgateKeysStandInForAGoldKey)
{
    addRows<qv_res::GoodsMall>({{.id = 59}});
    const int& offers = count(ModuleNames::HOME, HomeNotifications::SHOW_ITEM_BUY);
    // Two keys are one short, so the first press leads to an offer to buy and sends no reward
    // request, which the later count of 1 confirms.
    proxy<GoodsProxy>().updateGoodsInfo(GoodsId::kAgateKey, 2);
    reachChest(Wave(kKeyEliteLevel).duel());
    tap("onGoldKeyClick");
    EXPECT_EQ(offers, 1);
    EXPECT_FALSE(shows("Three agate keys"));
    for (Node* shop : director.popups())
        shop->removeFromParent();

    proxy<GoodsProxy>().updateGoodsInfo(GoodsId::kAgateKey, 3);
    tell(FightNotifications::GOODS_REFRESH);
    EXPECT_TRUE(shows("Three agate keys"));
    saveShot("key_chests.png");
    tap("onGoldKeyClick");
    ASSERT_EQ(sent<DungeonRewardReq>().size(), 1U);
    EXPECT_EQ(+sent<DungeonRewardReq>()[0].dungeon_lottery_type, 3);
}

TEST_F(Level, AChestHandsOverEveryCardAndAMultipleOf0CountsAs1)
{
    // No reward_exp_multiple is given. Taken as 0 it would turn the 37 points into nothing, while
    // the list must show 37.
    DungeonRewardAck ack{.reward_exp = 37, .prev_level = 30, .curr_level = 30, .star = 2};
    for (std::uint32_t id = 1; id <= 10; ++id)
        *ack.add_cards() = {.id = id, .ptt_id = 1030, .level = 1};
    reachChest(Wave().duel());
    openFreeChest(ack);
    run(3.1f);
    EXPECT_TRUE(shows("37"));
    EXPECT_EQ(proxy<PlayerProxy>().cards().size(), 10U) << "more than it can show";
}

TEST_F(Level, AChestsCardIsMadeAsItFliesOutItsPictureDecodedMeanwhile)
{
    DungeonRewardAck ack{.reward_exp = 37, .prev_level = 30, .curr_level = 30, .star = 2};
    *ack.add_cards() = {.id = 1, .ptt_id = 1030, .level = 1};
    reachChest(Wave().duel());
    // openFreeChest would not do here, because its five seconds run past the moment between the
    // reply and the card's appearance.
    tap("onNormalClick");
    reply(ack);
    const auto& textures = TextureCache::instance();
    const std::string art = CardResourceUtil::cardArtPath(1030);
    EXPECT_EQ(textures.find(art), nullptr) << "the reply's frame reads no card";
    EXPECT_EQ(find<CardLayer>(), nullptr);
    run(2.5f);
    EXPECT_NE(find<CardLayer>(), nullptr);
    EXPECT_NE(textures.find(art), nullptr);
}

// The chest comes some seconds after the verdict, which leaves the worker the time to decode its pictures.
TEST_F(Level, TheChestOpensOnPicturesDecodedWhileTheVerdictShowed)
{
    playOut(Wave().duel());
    auto& cache = TextureCache::instance();
    for (int frame = 0; frame < 5 * 60 && !find<QuestResultOpenRewardLayer>(); ++frame) {
        // Taken anew before each frame, so that when the chest appears the difference covers that
        // frame alone. Waiting for the worker first keeps the outcome from hanging on how fast the
        // machine decodes.
        const int decoded = cache.statistics().decodedHere;
        cache.waitForDecoding();
        run(1.f / 60);
        if (find<QuestResultOpenRewardLayer>()) {
            EXPECT_EQ(cache.statistics().decodedHere, decoded) << "in the chest's frame";
        }
    }
    EXPECT_NE(find<QuestResultOpenRewardLayer>(), nullptr);
}

// The mediator outlives every fight: what it kept for a chest that never shows would stay decoded all evening.
TEST_F(Level, AChestThatNeverShowsLetsGoOfItsPicturesAsTheFightGoes)
{
    auto& cache = TextureCache::instance();
    const std::vector<std::string> chest = layoutPictureFiles("quest_result_open_reward.ccbi");
    const auto decodedAhead = [&] {
        return std::ranges::count_if(chest, [&](const std::string& file) {
            return cache.readinessOf(file) == TextureCache::Readiness::DecodedAhead;
        });
    };
    playOut(Wave().duel());
    // Stops at the first of the chest's pictures to be decoded ahead, after one second at most, so
    // that the fight can be broken off before the chest shows. Without such a picture the final
    // count of 0 would prove nothing, hence the assertion.
    for (int frame = 0; frame < 60 && decodedAhead() == 0; ++frame) {
        cache.waitForDecoding();
        run(1.f / 60);
    }
    ASSERT_GT(decodedAhead(), 0) << "while the verdict shows";
    ASSERT_EQ(find<QuestResultOpenRewardLayer>(), nullptr);
    // The server refuses the next wave, and the player is taken back to the chapter.
    tell(FightNotifications::WAVE_REFUSED);
    run(1);
    ASSERT_EQ(screen(), nullptr);
    EXPECT_EQ(decodedAhead(), 0);
}

// A won card or fragment lies small in the chest's row for as long as the row shows, so its name stays on it.
TEST_F(Level, AChestsCardKeepsItsNameShown)
{
    const auto card = PlayerProxy::createCardVo(1030);
    ASSERT_TRUE(card && !card->m_name.empty());
    for (const bool fragment : {false, true}) {
        SCOPED_TRACE(fragment ? "fragment" : "card");
        DungeonRewardAck ack{.reward_exp = 37, .prev_level = 30, .curr_level = 30, .star = 2};
        if (fragment)
            *ack.add_card_fragments() = {.ptt_id = 1030, .count = 3};
        else
            *ack.add_cards() = {.id = 1, .ptt_id = 1030, .level = 1};
        reachChest(Wave().duel());
        tap("onNormalClick");
        reply(ack);
        run(2.5f);
        EXPECT_TRUE(shows(card->m_name));
        // The name is looked for twice, 2.5 and 7.5 seconds after the reply: once soon after the
        // card has come out and once when it has lain in the row for a while.
        run(5);
        EXPECT_TRUE(shows(card->m_name));
        saveShot(fragment ? "chest_fragment.png" : "chest_card.png");
        leaveScreen();
    }
}

TEST_F(Level, ALevelThatNeedsNoExperienceIsNotPassedOnTheBar)
{
    // A copy of the whole row, so that only xp differs when it goes into the table again. The
    // reply moves from level 30 to 31, but a level with xp 0 gives the bar no length to fill, and
    // no level-up may open.
    auto row = *configRow<qv_res::Character>(30);
    row.xp = 0;
    addRows<qv_res::Character>({row});
    reachChest(Wave().duel());
    openFreeChest({.reward_exp_multiple = 1, .reward_exp = 30, .prev_level = 30, .curr_level = 31});
    run(3.1f);
    EXPECT_EQ(find<LevelupLayer>(), nullptr);
}

TEST_F(Level, ALevelsScreenOpensOnPicturesDecodedWhileTheBarFilled)
{
    player().m_exp = configRow<qv_res::Character>(30)->xp - 1;
    reachChest(Wave().duel());
    tap("onNormalClick");
    reply(DungeonRewardAck{.reward_exp_multiple = 1, .reward_exp = 30, .prev_level = 30, .curr_level = 31});
    run(5);
    tap(Vec2{384, 60});
    ASSERT_NE(find<ResultListLayer>(), nullptr);
    // A reference that keeps up with the count, while before is a copy renewed ahead of each
    // frame. When the loop ends, the copy holds the count from just before the frame that opened
    // the level-up screen.
    const int& decodedHere = TextureCache::instance().statistics().decodedHere;
    int before = decodedHere;
    for (int frame = 0; frame < 300 && !find<LevelupLayer>(); ++frame) {
        before = decodedHere;
        settle(1.f / 60);
    }
    ASSERT_NE(find<LevelupLayer>(), nullptr);
    const std::string hero = CharacterSourceUtil::picturePath(PlayerResourceUtil::kFull, player().m_avatar);
    EXPECT_NE(TextureCache::instance().find(hero), nullptr);
    EXPECT_EQ(decodedHere, before) << "the frame that opens it reads none of its pictures";
}

TEST_F(Level, TheGuidedLevelUpEndsInTheFormation)
{
    const int& formations = count(ModuleNames::TACTIC, TacticNotifications::TACTIC_SHOW);
    openSlots();
    // One point short of the next level, so that the reply's 30 points are sure to carry the bar
    // past its end.
    player().m_exp = configRow<qv_res::Character>(30)->xp - 1;
    reachChest(Wave(10103, 3).duel());
    tap("onNormalClick");
    reply(DungeonRewardAck{.reward_exp_multiple = 1, .reward_exp = 30, .prev_level = 30, .curr_level = 31});
    proxy<QuestProxy>().m_curLevel = 10104;
    tap(Vec2{384, 60});
    run(1);
    tap(Vec2{384, 60});
    ASSERT_NE(find<LevelupLayer>(), nullptr);
    run(2);
    saveShot("slot_prompt.png");
    tap("onIgnoreClick");
    run(1);
    saveShot("slot_reminder.png");
    EXPECT_FALSE(shows("Later"));
    tap("onBuzhen");
    EXPECT_EQ(formations, 1);
}

TEST_F(Level, ALostLevelGoesBackToItsMapWithoutChestOrList)
{
    for (const auto& [kind, module, notification] :
         {std::tuple(FightType::Story, ModuleNames::QUEST, QuestNotifications::SHOW_QUEST_LIST),
          {FightType::Elite, ModuleNames::ELITE_QUEST, EliteQuestNotifications::SHOW_ELITE_QUEST}}) {
        const int& heard = count(module, notification);
        // No wave is played here: the round is filled by hand and then told that its result has
        // been shown.
        round.m_fightType = kind;
        round.m_isWin = false;
        tell(FightNotifications::SHOW_RESULT_COMPLETE);
        EXPECT_EQ(heard, 1) << notification;
        EXPECT_EQ(find<QuestResultOpenRewardLayer>(), nullptr);
    }
}

TEST_F(Level, AFightCutShortIsResumedAtLoginOnlyFromAWaveOfItsLevel)
{
    // Level 10101 has the one wave 101011.
    const int& resumes = count(ModuleNames::FIGHT, FightNotifications::START_FIGHT);
    const int& homeComings = count(ModuleNames::LOGIN, LoginNotifications::OPEN_HOME);
    // An id is the level times ten plus the wave, so for level 10101 the wave is the id less
    // 101010: 1 for 101011, which exists, but 0 and 2 for its neighbours, which do not. Even the
    // good id resumes nothing when the state is kNone.
    const struct {
        int combat, state;
        bool resumes;
    } cases[] = {
        {101011, DungeonState::kWinUndecided, true},
        {101011, DungeonState::kNone, false},
        {101010, DungeonState::kWinUndecided, false},
        {101012, DungeonState::kWinUndecided, false},
        {std::numeric_limits<int>::max(), DungeonState::kWinUndecided, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.combat);
        player().m_dungeonId = 101;
        player().m_stageId = 10101;
        player().m_combatId = test.combat;
        player().m_dungeonState = test.state;
        const int resumed = resumes, homes = homeComings;
        tell(FightNotifications::CHECK_IN_FIGHT);
        EXPECT_EQ(resumes, resumed + (test.resumes ? 1 : 0));
        EXPECT_EQ(homeComings, homes + (test.resumes ? 0 : 1));
    }
}

TEST_F(Level, AWinResumedAtLoginEndsAtHomeAndTheNextLevelAtItsMapAgain)
{
    const int& homeComings = count(ModuleNames::LOGIN, LoginNotifications::OPEN_HOME);
    // The resumed win comes first, so that anything left over from it would send the next level
    // home too. Home opens once, for the first pass, and the second returns to its map, which
    // departures counts.
    for (const int state : {DungeonState::kChestWaits, DungeonState::kNone}) {
        player().m_dungeonState = state;
        tell(FightNotifications::CHECK_PLAYER_STATE);
        tell(FightNotifications::SHOW_RESULT_LIST_COMPLETE);
    }
    EXPECT_EQ(homeComings, 1);
    EXPECT_EQ(departures, 1);
    EXPECT_EQ(player().m_dungeonState, DungeonState::kNone);
    EXPECT_TRUE(round.m_isWin);
}

TEST_F(Level, ABaalFightAsksForItsBaalAndOffersNoChest)
{
    round.m_fightType = FightType::Baal;
    round.m_isWin = true;
    round.m_baalId = 77;
    tell(FightNotifications::SHOW_RESULT_COMPLETE);
    ASSERT_EQ(sent<QueryBaalListReq>().size(), 1U);
    EXPECT_EQ(+sent<QueryBaalListReq>()[0].baal_id, 77U);
    EXPECT_TRUE(proxy<BaalProxy>().m_fightResultPending);
    EXPECT_EQ(find<QuestResultOpenRewardLayer>(), nullptr);
}

TEST_F(Level, ASkippedTeamFightPlaysItsLastRecordOrShowsItsResult)
{
    auto& teamFight = proxy<NeedForFightProxy>();
    const int& results = count(ModuleNames::NEED_FOR_FIGHT, NeedForFightNotifications::NFF_SHOW_FIGHT_RESULT);
    round.m_fightType = FightType::TeamFightRecord;
    teamFight.skipPlayback = true;
    teamFight.combatRound = 5;
    // The last record is the one at index combat_num - 1, here 2, whose id is 903. With combat_num
    // at 0 there is no record to ask for, so the result is shown and combatRound goes from 5 to 0.
    teamFight.status.combat_num = 3;
    teamFight.status.record_ids[2] = 903;
    tell(FightNotifications::LEVEL_COMPLETED);
    ASSERT_EQ(sent<CombatRecordGetReq>().size(), 1U);
    EXPECT_EQ(+sent<CombatRecordGetReq>()[0].record_id, 903U);
    EXPECT_EQ(results, 0);

    teamFight.status.combat_num = 0;
    tell(FightNotifications::LEVEL_COMPLETED);
    EXPECT_EQ(results, 1);
    EXPECT_EQ(teamFight.combatRound, 0);
}

TEST_F(Level, OtherKindsOfFightAreHandedBackToTheirFeatures)
{
    const struct {
        FightType kind;
        const char *module, *notification;
    } cases[] = {
        {FightType::Arena, ModuleNames::RANK, RankNotifications::SHOW_PVP_RESULT},
        {FightType::RobberyRevenge, ModuleNames::EQUIP, EquipNotifications::SHOW_ROB_SCROLL_RESULT},
        {FightType::GuildFight, ModuleNames::GUILD, GuildNotifications::CMD_SHOW_GUILD_FIGHT_RESULT},
        {FightType::WorldBoss, ModuleNames::BOSS, BossNotifications::SHOW_BOSS_RESULT},
        {FightType::TeamFightRecord, ModuleNames::NEED_FOR_FIGHT, NeedForFightNotifications::NFF_SHOW_FIGHT_RESULT},
    };
    for (const auto& [kind, module, notification] : cases) {
        const int& heard = count(module, notification);
        round.m_fightType = kind;
        tell(FightNotifications::FIGHT_COMPLETED);
        EXPECT_EQ(heard, 1) << notification;
    }
}

} // namespace
