/*
 * Checks the rules of the team model, mostly without a screen: open slots, acting order, bonuses
 * from cheer cards and talents, and changes that wait for the server. Tests set fields of the
 * proxy and its cards directly, so they must start the calculation themselves before they read a
 * result. Changes of cards, reinforcements and leader skills take effect in the model when the
 * reply agrees, and the tests play agreement, refusal and silence.
 */
#include "Equipment/Model/EquipmentProxy.h"
#include "Formation.h"

using namespace qv_proto;
using testing::ElementsAre;

namespace {

using Team = Formation;

// Usable slots are the open ones less two, and not below zero here: 2 open give 0, 3 give 1. Just
// seven slots count, so 0xFFFF gives 5.
TEST_F(Team, TwoOpenSlotsStayEmptyAndTheNextLevelSkipsThoseOpenedEarly)
{
    addRows<qv_res::TacticUnlock>({{.level = 22, .nextUnlockLevel = 23, .pos_0 = 1, .pos_1 = 1},
                                   {.level = 23, .nextUnlockLevel = 40, .pos_0 = 1, .pos_1 = 1, .pos_2 = 1}});
    // Level 23 opens three slots. The mask 0b100011 has three open already, though not the same
    // ones, so the count decides and the next level is 40. With all slots open no level is left,
    // which reads as 101.
    for (const auto& [mask, usable, nextLevel] : {std::tuple{0b11, 0, 23}, {0b100011, 1, 40}, {0xFFFF, 5, 101}}) {
        tactic.m_openedMask = mask;
        tactic.refreshUnlock();
        EXPECT_EQ(tactic.getCurrentCanUseTacticCount(), usable) << mask;
        EXPECT_EQ(tactic.m_nextUnlockLevel, nextLevel) << mask;
    }
}

TEST_F(Team, TheFastestActsFirstEqualsInSlotOrderAndAReinforcementForItsCard)
{
    tactic.addTeamCard(4, best->m_cardId);
    // Leader and best card tie at 10; slot 0 comes before slot 4, so they rank 1 and 2, and the
    // second card with 5 ranks third.
    leader->m_speed = best->m_speed = 10;
    second->m_speed = 5;
    tactic.calcTeamSpeedNum();
    EXPECT_THAT((std::array{leader->m_speedRank, best->m_speedRank, second->m_speedRank}), ElementsAre(1, 2, 3));

    // The friend's card acts with its own speed in place of the second card and carries its own
    // rank, so the order must be worked out again after it joins.
    tactic.addReinforcement(
        {.card_owner_rid = kFriend, .replace_card_rid = second->m_cardId, .card_ptt_id = 1001, .card_level = 1});
    tactic.calcTeamSpeedNum();
    EXPECT_EQ(second->m_reinforcement->m_speedRank, 1);

    tactic.clear();
    EXPECT_EQ(second->m_reinforcement, nullptr);
    EXPECT_EQ(tactic.m_openedMask, 0U);
}

TEST_F(Team, CheerCardsGiveATwentiethOfTheirSumToTeamCardsOnly)
{
    // Cards the player owns are given by id alone; card 70 is not one of them and brings its
    // template and level. Cheer slots run from 0 to 19, so the card at 20 is left out and two
    // remain.
    reply(GetCheerSquadListAck{.squad_count = 3,
                               .squads = {{.card_rid = best->m_cardId},
                                          {.card_rid = 70, .ptt_id = 1001, .level = 1},
                                          {.card_rid = spare->m_cardId}},
                               .pos = {0, 19, 20}});
    ASSERT_EQ(tactic.getFurnaceCount(), 2);
    // 119 + 1 = 120, and a twentieth of it is 6. Without the card in the last slot it would be 5,
    // so the sum proves that slot 19 counts.
    best->m_hp = 119;
    tactic.m_cheerCards[19]->m_hp = 1;
    leader->updateTacticBaseValue();
    spare->updateTacticBaseValue();
    EXPECT_EQ(leader->m_hpBonus.team, 6);
    EXPECT_EQ(spare->m_hpBonus.team, 0);
}

TEST_F(Team, TalentsAddUpWhileTheirLevelAndLinkedCardsAreThere)
{
    // The leader is of level 12: talent 1 applies, talent 3 needs level 13, and talent 2 needs the
    // spare card, which is not there yet. That leaves 0.05 * 1234 = 61.7, cut to 61.
    addRows<qv_res::Inborn>({{.id = 1, .level = 12, .value = 0.05f},
                             {.id = 2, .value = 0.05f, .linkId = {spare->m_pttId}},
                             {.id = 3, .level = 13, .param = 3, .value = 0.5f}});
    leader->m_inborn = {1, 2, 3, 0};
    leader->m_attack = 1234;
    open(TacticNotifications::CALC_CARD_ADDTION);
    EXPECT_EQ(leader->m_attackBonus.talent, 61);
    EXPECT_FALSE(leader->m_speedTalentOn);

    // As a cheer card the spare one satisfies the link. The shares are added before the result is
    // cut: 0.10 * 1234 = 123.4 gives 123, whereas two cut results would give 122.
    tactic.addFurnaceCard(0, spare);
    open(TacticNotifications::CALC_CARD_ADDTION);
    EXPECT_EQ(leader->m_attackBonus.talent, 123);

    // An id without a row takes away the whole talent bonus and not just its own share, unlike the
    // 0 that stood here for an empty place.
    leader->m_inborn[3] = 999;
    open(TacticNotifications::CALC_CARD_ADDTION);
    EXPECT_EQ(leader->m_attackBonus.talent, 0) << "one talent is unknown";
}

TEST_F(Team, ACheerCardTakesSlotLeadAndEquipmentOnlyOnceTheServerAgrees)
{
    auto& equipment = proxy<EquipmentProxy>();
    equipment.m_armedInfos = {{.card_rid = leader->m_cardId}};
    tactic.addFurnaceCard(1, best);
    // A cheer card put into the team changes both groups, so one request carries both: the leader
    // goes to cheer slot 1 in exchange. The cheer list ends at its last filled slot.
    tactic.replaceTeamCard(0, best->m_cardId);
    const auto request = sent<SetFullFormationReq>().at(0);
    EXPECT_THAT(request.each_cheer_squad(), ElementsAre(0, leader->m_cardId));

    reply(SetFullFormationAck{.result = 1});
    EXPECT_NE(equipment.getArmedInfo(leader->m_cardId), nullptr);
    tactic.replaceTeamCard(0, best->m_cardId);
    reply(SetFullFormationAck{});
    EXPECT_NE(equipment.getArmedInfo(best->m_cardId), nullptr);
    EXPECT_EQ(tactic.m_leaderCardId, best->m_cardId);
    EXPECT_TRUE(leader->m_isFurnace && !leader->m_isInTeam && best->m_isInTeam && !best->m_isFurnace);

    // Slot 5 is empty, so the leader leaves the cheer cards with nobody to take the place, and
    // none are left.
    tactic.replaceTeamCard(5, leader->m_cardId);
    reply(SetFullFormationAck{});
    EXPECT_EQ(tactic.getTeamCardVO(5), leader);
    EXPECT_EQ(tactic.getFurnaceCount(), 0);
}

// Which the server may have made after all: the team, its leader and the cheer cards go again as the model holds them.
TEST_F(Team, ACheerCardPutIntoTheTeamWithoutAnAnswerIsSentBackAsHeld)
{
    tactic.addFurnaceCard(1, best);
    tactic.replaceTeamCard(0, best->m_cardId);
    // The model had not applied the exchange when the wait ended, so the repeat holds the old
    // team, the old leader and the old cheer cards.
    timeOut<SetFullFormationReq>();
    ASSERT_EQ(sent<SetFullFormationReq>().size(), 2U);
    const auto request = sent<SetFullFormationReq>().back();
    EXPECT_THAT(request.each_team_cards(), ElementsAre(leader->m_cardId, second->m_cardId, 0, 0, 0, 0, 0));
    EXPECT_THAT(request.each_cheer_squad(), ElementsAre(0, best->m_cardId));
    EXPECT_EQ(request.card_leader_rid, leader->m_cardId);
    reply(SetFullFormationAck{});
    EXPECT_EQ(tactic.getTeamCardVO(0), leader);
    EXPECT_TRUE(best->m_isFurnace && !best->m_isInTeam);
}

TEST_F(Team, AReinforcementSurvivesANewListAndLeavesWithItsCard)
{
    // The entry with template 7 is not kept, which leaves three. The friend with 60 seconds to
    // rest is listed but not available, and the pick is 1014.
    offer({{1001, 0}, {1050, 60}, {1014, 0}, {7, 0}});
    ASSERT_EQ(tactic.m_reinforcements.size(), 3U);
    tactic.requestReinforcement(*tactic.getMaxAvailableReinforce(), second->m_cardId);
    // The new list no longer holds the chosen friend while the request is on its way, so the reply
    // must be matched with what was requested and not with the list.
    offer({{1001, 0}});
    reply(SetReinforcementAck{});
    EXPECT_EQ(second->m_reinforcement->m_pttId, 1014);

    // The best card is neither in the team nor cheering, so the team request is enough. With the
    // second card gone, the friend's card has nobody to stand in for and the owner becomes 0.
    tactic.replaceTeamCard(1, best->m_cardId);
    reply(DungeonTeamsetAck{.card_leader_rid = leader->m_cardId});
    EXPECT_EQ(tactic.m_reinforcement.ownerRid, 0U);
}

// Four requests go out: 11, 12 after the answer, 13, and 14 after 8.3 silent seconds. The first
// try at 12 is not sent. A refusal leaves 11 active.
TEST_F(Team, ALeaderSkillIsChosenOnlyWhenTheLastChoiceHasBeenAnsweredOrGivenUp)
{
    const auto choose = [this](int skillId) {
        open(TacticNotifications::CHANGE_DOMINANCE_SKILL, DominanceSkillVO{.m_skillId = skillId});
    };
    choose(11);
    choose(12);
    ASSERT_EQ(sent<SetActiveLeaderSkillReq>().size(), 1U) << "the connection would drop the second";
    reply(SetActiveLeaderSkillAck{});
    EXPECT_EQ(tactic.m_activeDominance, 11);

    choose(12);
    reply(SetActiveLeaderSkillAck{.result = 1});
    EXPECT_EQ(tactic.m_activeDominance, 11);
    choose(13);
    run(8.3f);
    choose(14);
    reply(SetActiveLeaderSkillAck{});
    EXPECT_EQ(tactic.m_activeDominance, 14);
    EXPECT_EQ(sent<SetActiveLeaderSkillReq>().size(), 4U);
}

// The server may have taken a choice whose reply came too late to count: the skills are read again, and say.
TEST_F(Team, ALeaderSkillChosenWithoutAnAnswerIsReadAgainFromTheServer)
{
    open(TacticNotifications::CHANGE_DOMINANCE_SKILL, DominanceSkillVO{.m_skillId = 13});
    timeOut<SetActiveLeaderSkillReq>();
    EXPECT_TRUE(shows("The server did not answer. Please try again."));
    ASSERT_EQ(sent<GetLeaderSkillListReq>().size(), 1U);
    // Unlike a change of the team, the choice itself is not sent again; the list that is read
    // instead tells which skill is active.
    EXPECT_EQ(sent<SetActiveLeaderSkillReq>().size(), 1U);
    reply(GetLeaderSkillListAck{.curr_leader_skill = 13});
    EXPECT_EQ(tactic.m_activeDominance, 13);
}

TEST_F(Team, AChangeOfPowerIsAnnouncedButNotTheFirstFigure)
{
    const int& rises = count(mvc::Facade::kCoreKey, Notifications::SHOW_FLOAT_MESSAGE_BIG);
    // The first figure has nothing to be compared with and the second is equal, so neither is
    // announced; 1150 after 1200 shows -50, and not as the big message. The counter is a live
    // reference, taken before the replies.
    for (const int score : {1200, 1200, 1150})
        reply(GetActorGSAck{.gear_score = score});
    run(0.2f);
    EXPECT_EQ(rises, 0);
    EXPECT_TRUE(shows("Power -50"));
}

} // namespace
