#include "Character/CharacterNotifications.h"
#include "Character/Model/Development.h"
#include "Character/View/DujieLayer.h"
#include "Common/KbrResLoader/Config.h"
#include "Tactic/Model/TacticProxy.h"
#include "engine/base/Clock.h"
#include "support/GameTest.h"

namespace {

using namespace qv_proto;

class Leader : public GameTest {
protected:
    void open(CharacterTabType page)
    {
        setLevel(30);
        notify(ModuleNames::CHARACTER, CharacterNotifications::SHOW_CHARACTER, page);
    }
};

TEST_F(Leader, ALineOffersItsFirstStepThenTheNextAndAtItsEndNone)
{
    const auto vigour = [](std::initializer_list<int> held) {
        QueryNewTrainingInfoAck info{};
        for (const int id : held)
            info.add_new_training_id(id);
        reply(info);
        const auto line = Development::lineOf(CHARACTER_TAB_IMPROVE, 0);
        return std::tuple(line.level, line.effect, line.nextId, line.stone);
    };
    EXPECT_EQ(vigour({}), std::tuple(0, "Health +0", 1001, 100));
    EXPECT_EQ(vigour({2001, 1002}), std::tuple(2, "Health +400", 1003, 300));
    EXPECT_EQ(vigour({1010}), std::tuple(10, "Health +2000", 0, 1000));
}

TEST_F(Leader, StoneIsTakenOnceAndComesBackWithARefusal)
{
    player().m_stone = 250;
    open(CHARACTER_TAB_IMPROVE);
    tap("onImprove");
    reply(QueryNewTrainingInfoAck{});
    tap("onImprove");
    EXPECT_EQ(player().m_stone, 150);
    reply(NewTrainingAck{.ret = 1});
    EXPECT_EQ(player().m_stone, 250);

    tap("onImprove");
    timeOut<NewTrainingReq>();
    reply(QueryNewTrainingInfoAck{});
    tap("onImprove");
    EXPECT_EQ(sent<NewTrainingReq>().size(), 3u);
}

TEST_F(Leader, AKalpaStepIsPaidAtOnceAndRefundedWithARefusal)
{
    player().m_stone = 250;
    QueryCrossKalpaInfoAck held{};
    held.add_kalpa_id(201);
    reply(held);
    Development::buy(CHARACTER_TAB_CROSS, Development::lineOf(CHARACTER_TAB_CROSS, 1));
    ASSERT_EQ(sent<CrossKalpaReq>().size(), 1u);
    EXPECT_EQ(+sent<CrossKalpaReq>()[0].kalpa_id, 202);
    EXPECT_EQ(player().m_stone, 50);

    reply(CrossKalpaAck{.result = 1});
    EXPECT_EQ(player().m_stone, 250);
    EXPECT_EQ(sent<QueryCrossKalpaInfoReq>().size(), 1u);
}

TEST_F(Leader, TrainingReachesTheTeamCardsOfItsProfessionOnly)
{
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
    for (int change = 0; change < 2; ++change) {
        drag({500, 650}, {330, 650});
        run(0.3f);
        tap("onOKClick");
    }
    ASSERT_EQ(player().m_avatar, 11003);

    reply(ChangeOutfitAck{});
    reply(ChangeOutfitAck{.result = 1});
    ASSERT_EQ(sent<GetOutfitListReq>().size(), 1u);
    reply(outfits);
    EXPECT_EQ(player().m_avatar, 11002);
}

TEST_F(Leader, TurningThePageDoesNotOpenALockedTab)
{
    const_cast<qv_res::FeatureUnlock*>(configRow<qv_res::FeatureUnlock>(23))->level = 31;
    open(CHARACTER_TAB_SKILL);
    tap("onClickImprove");
    tap("onClickCross");
    EXPECT_FALSE(find<DujieLayer>());
}

TEST_F(Leader, TheCountDownRunsFromTheArrivalOfTheInformation)
{
    reply(GetLeaderSkillListAck{.upgrade_leader_skill_finish_time = 90});
    engine::Clock::instance().advance(30);
    open(CHARACTER_TAB_SKILL);
    EXPECT_TRUE(shows("Finish now"));
    engine::Clock::instance().advance(61);
    run(1.1f);
    EXPECT_FALSE(shows("Finish now"));
}

TEST_F(Leader, EmptyAttributesAreAskedForAgainButNotForEver)
{
    reply(NewQueryActorInfoAck{.ret = 1});
    EXPECT_TRUE(sent<NewQueryActorInfoReq>().empty());
    for (int i = 0; i < 4; ++i)
        reply(NewQueryActorInfoAck{});
    EXPECT_EQ(sent<NewQueryActorInfoReq>().size(), 3u);
}

TEST_F(Leader, TheCeilingOfTheElementsRisesEveryTenLevels)
{
    for (const auto& [level, ceiling] : {std::pair{9, 450}, {10, 480}, {99, 760}, {100, 800}, {150, 800}})
        EXPECT_EQ(DujieLayer::get_attribute_up_limit(level), ceiling) << level;
}

} // namespace
