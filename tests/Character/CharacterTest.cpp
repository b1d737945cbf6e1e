#include "Character/CharacterNotifications.h"
#include "Character/Model/Development.h"
#include "Character/View/DujieLayer.h"
#include "engine/base/Clock.h"
#include "support/GameTest.h"

namespace {

using namespace qv_proto;

class Leader : public GameTest {
protected:
    void open(CharacterTabType page)
    {
        setLevel(30);
        mvc::send(ModuleNames::CHARACTER, CharacterNotifications::SHOW_CHARACTER, page);
        run(0.1f);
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
