/*
 * Checks what login, card paging, the requests after a login, log-out, a failed sync and growth
 * rewards do to the proxies. A notification or a server message goes in through sendNotification()
 * or reply(), run() lets time pass, and the outcome is read from the proxies and from what was
 * sent. Sent messages gather in one list that sent<>() filters by type, so a test clears it before
 * the part it wants to count.
 */
#include "support/GameTest.h"

#include "Character/Model/CharacterProxy.h"
#include "Consolidate/Model/ConsolidataProxy.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Main/Model/HintProxy.h"
#include "Main/Model/NetProxy.h"
#include "Settings/Model/SettingsProxy.h"
#include "System/Model/PrizeProxy.h"
#include "Tactic/Model/TacticProxy.h"
#include "proto/card.h"
#include "proto/login.h"
#include "proto/player.h"

using namespace qv_proto;

namespace {

using PlayerData = GameTest;

Card card(std::uint32_t id)
{
    Card record{};
    record.id = id;
    record.ptt_id = 1030;
    record.level = 1;
    return record;
}

TEST_F(PlayerData, TheLoginFillsThePlayerAndATeamWithGapsAndLogOutEmptiesThem)
{
    ActorLoginAck ack{};
    ack.level = 7;
    ack.energy = -3;
    ack.avatar = 12001;
    ack.server_time = kStartTime + 90;
    // The middle record has id 0: it must hold its place in the team, giving 5, 0, 9, yet add no
    // card, so two are owned.
    for (const Card& record : {card(5), Card{}, card(9)})
        *ack.add_team_cards() = record;
    mvc::core().sendNotification(Notifications::INIT_PLAYER, ack);

    EXPECT_EQ(player().getLv(), 7);
    EXPECT_EQ(player().m_energy, 0);
    EXPECT_EQ(player().m_isMale, 0);
    EXPECT_EQ(proxy<PlayerProxy>().m_serverTimeOffset, 90);
    EXPECT_EQ(proxy<PlayerProxy>().cards().size(), 2u);
    EXPECT_EQ(proxy<TacticProxy>().m_teamCardIds, (TacticProxy::TeamIds{5, 0, 9}));

    // Log-out has to stop a sequence that is already running. At 0.3 seconds just the first step
    // has gone out; the 4 seconds after the log-out would cover all the rest.
    mvc::core().sendNotification(Notifications::INIT_FURNACE);
    run(0.3f);
    EXPECT_EQ(sent<GetAllCardsReq>().size(), 1u);
    mvc::core().sendNotification(Notifications::LOGIN_OUT_CMD);
    requests.clear();
    run(4);
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(proxy<PlayerProxy>().cards().empty());
    EXPECT_EQ(proxy<TacticProxy>().getTeamCount(), 0);
}

TEST_F(PlayerData, PagingFetchesTheLastCardOfTwentyOneAndThenStops)
{
    constexpr std::uint32_t kTotal = 21;
    proxy<NetProxy>().m_loggedIn = true;
    // Pages begin at 0, 10 and 20 and hold 10, 10 and 1 cards. The first two replies each lead to
    // a request for the next page; after the third, 21 cards are there and the next index stays at
    // 20.
    for (std::uint32_t first = 0; first < kTotal; first += 10) {
        GetAllCardsAck page{};
        page.total_cards_count = kTotal;
        for (std::uint32_t index = first; index < std::min(first + 10, kTotal); ++index)
            *page.add_cards() = card(index + 1);
        reply(page);
    }
    EXPECT_EQ(sent<GetAllCardsReq>().size(), 2u);
    EXPECT_EQ(proxy<PlayerProxy>().cards().size(), kTotal);
    EXPECT_EQ(proxy<PlayerProxy>().m_nextCardIndex, 20);
}

TEST_F(PlayerData, AnEmptyOrFailedPageEndsThePagingAndAddsNothing)
{
    proxy<NetProxy>().m_loggedIn = true;
    // A page without cards must end the paging even though 30 are promised, or the same place
    // would be asked for again and again. The failed page does carry a card, so its result alone
    // is the reason to drop it.
    reply(GetAllCardsAck{.total_cards_count = 30});
    reply(GetAllCardsAck{.result = 987654, .total_cards_count = 30, .cards_count = 1, .cards = {card(1)}});
    EXPECT_TRUE(sent<GetAllCardsReq>().empty());
    EXPECT_TRUE(proxy<PlayerProxy>().cards().empty());
    EXPECT_TRUE(shows("987654"));
}

TEST_F(PlayerData, LogOutLeavesNothingOfTheAccountToTheNext)
{
    // These references are read again after the log-out, so it has to empty the proxies in place
    // rather than replace them.
    auto& tactic = proxy<TacticProxy>();
    auto& character = proxy<CharacterProxy>();
    auto& equipment = proxy<EquipmentProxy>();
    tactic.m_openedMask = 0b11111;
    tactic.m_reinforcement.ownerRid = 9001;
    character.updateDressList({.outfit_count = 1, .outfit_list = {{.outfit_id = 11002}}});
    equipment.addEquipVo({.id = 3});
    proxy<ConsolidataProxy>().m_materialCards = {giveCard(1030)};
    auto& settings = proxy<SettingsProxy>();
    settings.m_collectedTemplates = {1030, 3342};

    mvc::core().sendNotification(Notifications::LOGIN_OUT_CMD);
    EXPECT_EQ(tactic.m_openedMask, 0u);
    EXPECT_EQ(tactic.m_reinforcement.ownerRid, 0u);
    EXPECT_FALSE(character.haveThisDress(11002));
    EXPECT_EQ(equipment.getEquipVoById(3), nullptr);
    EXPECT_TRUE(proxy<ConsolidataProxy>().m_materialCards.empty());
    EXPECT_TRUE(settings.m_collectedTemplates.empty()) << "the reward centre would count the last collection";

    const int& levelUps = count(mvc::Facade::kCoreKey, Notifications::LEVEL_UP);
    setLevel(1);
    player().setLv(2);
    EXPECT_EQ(levelUps, 1) << "the fresh record is watched as the first one was";
}

TEST_F(PlayerData, TheRequestsAfterALoginComeInStepsThatBeginAgainWhenAskedAndEnd)
{
    const auto requestIds = [this] {
        std::vector<int> ids;
        for (const auto& request : requests)
            ids.push_back(+request->head.msg_id);
        return ids;
    };
    // The first request of each step; the steps are a fifth of a second apart.
    const std::vector<int> firsts{MsgId::GetAllCardsReq,         MsgId::GetCheerSquadListReq,
                                  MsgId::GetTeamCardEquipsReq,   MsgId::GetEverydayActivityRewardListReq,
                                  MsgId::QueryCrossKalpaInfoReq, MsgId::GetLeaderSkillListReq,
                                  MsgId::LotteryConfigReq,       MsgId::ArenaSeasonQueryReq,
                                  MsgId::GetCardFragmentListReq, MsgId::FriendAddListReq,
                                  MsgId::QueryBaalListReq,       MsgId::GetShareStatusReq,
                                  MsgId::GetLoginRewardStatReq,  MsgId::GlobalBossStatusReq,
                                  MsgId::GuildStatusReq,         MsgId::GuildFightStateQueryReq};

    mvc::core().sendNotification(Notifications::INIT_FURNACE);
    // Steps fall at about 0.2, 0.4 and 0.6 seconds, so half a second shows the second but not yet
    // the third.
    run(0.5f);
    EXPECT_THAT(requestIds(), testing::Contains(MsgId::GetCheerSquadListReq));
    EXPECT_THAT(requestIds(), testing::Not(testing::Contains(MsgId::GetTeamCardEquipsReq)));
    // Starting over while steps are pending must drop the old run. Steps one and two have gone out
    // by now, so a run that merely went on would start at the third, and two runs side by side
    // would repeat ids.
    mvc::core().sendNotification(Notifications::INIT_FURNACE, false);
    requests.clear();
    run(4);
    const std::vector<int> sentInAll = requestIds();
    std::vector<int> firstsSent;
    std::ranges::copy_if(sentInAll, std::back_inserter(firstsSent),
                         [&](int id) { return std::ranges::find(firsts, id) != firsts.end(); });
    EXPECT_EQ(firstsSent, firsts);

    requests.clear();
    run(2);
    EXPECT_TRUE(requests.empty());
}

TEST_F(PlayerData, AFailedSyncLeavesThePurseAndShowsItsError)
{
    player().m_gold = 500;
    SyncDataAck failed{};
    failed.result = 987654;
    reply(failed);
    EXPECT_EQ(player().m_gold, 500);
    EXPECT_TRUE(shows("987654"));
}

TEST_F(PlayerData, AChainOfGrowthRewardsOffersOneLinkAtATime)
{
    auto& prizes = proxy<PrizeProxy>();
    const auto due = [] { return proxy<HintProxy>().getHintCount("prizeGrowthNew"); };
    setLevel(5); // The sample's first chain asks for the levels 1, 5 and 10.
    prizes.updateGrowthPrizeData({});
    // At level 5 both the first and the second link are reached, yet one is due. Collecting the
    // first moves the offer to the second; collecting that leaves nothing, as the third asks for
    // level 10.
    EXPECT_EQ(due(), 1);
    prizes.gettedOneGorwthReward(1);
    EXPECT_EQ(due(), 1);
    EXPECT_FALSE(prizes.isGrowthRewardGeted(2));
    prizes.gettedOneGorwthReward(2);
    EXPECT_EQ(due(), 0);
}

} // namespace
