#include "Main/Controller/PlayerCommands.h"

#include "Character/Model/CharacterProxy.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "Common/Util/LocalTime.h"
#include "Home/HomeNotifications.h"
#include "Home/Model/GoodsProxy.h"
#include "Login/Controller/LoginReplies.h"
#include "Main/Controller/InitFurnaceCMD.h"
#include "Main/Controller/LoginOutCMD.h"
#include "Main/Controller/ReplyCommand.h"
#include "Main/Global.h"
#include "Main/Model/Gains.h"
#include "Main/Model/NetProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "Main/NetNotifications.h"
#include "Nation/Model/NationProxy.h"
#include "Quest/Model/QuestProxy.h"
#include "Quest/QuestNotifications.h"
#include "Rank/Model/RankProxy.h"
#include "System/Model/PrizeProxy.h"
#include "System/Model/VIPProxy.h"
#include "System/SystemNotifications.h"
#include "Tactic/Model/TacticProxy.h"
#include "Tactic/TacticNotifications.h"
#include "engine/base/Clock.h"
#include "net/service/NetRequest.h"
#include "proto/Codes.h"
#include "proto/card.h"
#include "proto/login.h"
#include "proto/player.h"

#include <fmt/chrono.h>

using namespace engine;
using namespace qv_proto;

namespace {

/// Takes over the player from the login's reply.
class InitPlayerCMD : public mvc::Command {
    void execute(const mvc::Notification& notification) override
    {
        const auto* ack = notification.body<ActorLoginAck>();
        if (!ack)
            return;
        setClocks(*ack);
        fillPlayer(*ack);
        fillOtherModels(*ack);
        fillTeam(*ack);
        proxy<PlayerProxy>().refreshLevelRow();
    }

    static void setClocks(const ActorLoginAck& ack)
    {
        Global::g_serverLoginTime = ack.server_time;
        Global::g_clientLoginTime = Clock::instance().now();
        logDebug("current_system_time : {:%F %T}", localTime(Global::serverTime()));
        auto& model = proxy<PlayerProxy>();
        model.m_serverTimeOffset = static_cast<int>(Global::g_serverLoginTime - Global::g_clientLoginTime);
        model.m_energyCountdown.restart(std::max(+ack.next_inc_energy_time, 0));
        model.m_pkCountdown.restart(std::max(+ack.next_inc_pkvalue_sec, 0));
    }

    static void fillPlayer(const ActorLoginAck& ack)
    {
        constexpr int kFriendsPerPurchase = 5;
        auto& model = proxy<PlayerProxy>();
        model.m_extraFriendSlots = ack.friend_slot_buy * kFriendsPerPurchase;
        model.m_cardBagCapacity = ack.cardbag_capacity;
        model.m_equipBagCapacity = ack.equipbag_capacity;

        PlayerVO& player = model.player();
        player.m_actorId = PlayerProxy::ACTOR_ID;
        player.m_name = ombrel_kbr::textOf(ack.name);
        player.setLv(ack.level);
        player.m_exp = ack.exp;
        player.m_energy = std::max(+ack.energy, 0);
        player.m_energyMax = ack.energy_max;
        player.m_pkValue = std::max(+ack.pkvalue, 0);
        player.m_pkValueMax = ack.pkvalue_max;
        player.m_silver = ack.silver;
        player.m_stone = ack.stone;
        player.m_gold = ack.gold;
        player.m_dungeonState = ack.state;
        player.m_dungeonId = ack.dungeon_id;
        player.m_stageId = ack.stage_id;
        player.m_combatId = ack.combat_id;
        player.m_avatar = ack.avatar;
        if (const auto* look = configTable<qv_res::CharacterImage>().find(ack.avatar))
            player.m_isMale = ombrel_kbr::textOf(look->image).find("Female") == std::string_view::npos;
    }

    static void fillOtherModels(const ActorLoginAck& ack)
    {
        constexpr std::uint32_t kLongestArenaRest = 600;
        proxy<CharacterProxy>().m_elementKalpaInfo.ferocious_mien = ack.ferocious_mien;
        proxy<NationProxy>().m_nationType = static_cast<qv_res::NationType>(ack.nation);
        proxy<NationProxy>().m_lastWelfareTime = ack.nation_welfare_ts;
        if (ack.arena_combat_ts > kLongestArenaRest)
            logError("error setChanllengeLeftTime bigger than 600!!!");
        proxy<RankProxy>().challengeCdEndTime =
            static_cast<std::uint32_t>(Clock::instance().now()) + ack.arena_combat_ts;
        proxy<RankProxy>().remainChallengeCount = ack.arena_combat_remain_count;
        proxy<VIPProxy>().setVipLevel(ack.vip_level);
        proxy<VIPProxy>().m_payTotal = static_cast<int>(ack.topup_total);
    }

    static void fillTeam(const ActorLoginAck& ack)
    {
        auto& model = proxy<PlayerProxy>();
        auto& tactic = proxy<TacticProxy>();
        model.removeAllCards();
        int slot = 0;
        for (const Card& record : ack.each_team_cards()) {
            // An empty slot is a card of zeros.
            if (const auto card = record.id != 0 ? CardVO::fromServer(record) : nullptr; card && card->m_cardInfo)
                model.pushCard(card);
            tactic.addTeamCard(slot++, record.id);
        }
        tactic.m_leaderCardId = ack.card_leader_rid;
        tactic.refreshUnlock();
        tactic.addReinforcement(ack.reinforcement);
    }
};

void cardsArrived()
{
    proxy<PlayerProxy>().m_cardsArriving = false;
}

/// Takes one page of the player's cards and asks for the next.
class GetAllCardsAckCMD : public ReplyCommand<GetAllCardsAck> {
    void onSuccess(const GetAllCardsAck& ack) override
    {
        auto& model = proxy<PlayerProxy>();
        for (const Card& record : ack.each_cards())
            if (!model.getCardVO(record.id))
                model.pushCard(CardVO::fromServer(record));
        if (!proxy<NetProxy>().m_loggedIn)
            return cardsArrived();
        model.m_nextCardIndex += ack.cards_count;
        if (ack.cards_count > 0 && model.m_nextCardIndex < ack.total_cards_count)
            return model.askForCards(model.m_nextCardIndex);
        // A quick login asks again from the last card on, and so learns of those added since.
        model.m_nextCardIndex = std::max(ack.total_cards_count - 1, 0);
        cardsArrived();
    }
    void onFailure(const GetAllCardsAck& ack) override
    {
        cardsArrived();
        ReplyCommand::onFailure(ack);
    }
};

class SyncDataAckCMD : public ReplyCommand<SyncDataAck> {
    void onSuccess(const SyncDataAck& ack) override
    {
        auto& model = proxy<PlayerProxy>();
        model.m_energyCountdown.restart(ack.inc_energy_sec);
        model.m_pkCountdown.restart(ack.inc_pkvalue_sec);
        PlayerVO& player = model.player();
        player.setLv(ack.level);
        player.m_exp = ack.exp;
        player.m_energy = ack.energy;
        player.m_pkValue = ack.pkvalue;
        player.m_silver = ack.silver;
        player.m_gold = ack.gold;
        player.m_stone = ack.stone;
        player.m_skyPearl = ack.sky_pearl_num;
        player.m_landPearl = ack.land_pearl_num;
        player.m_spiritPearl = ack.spirit_pearl_num;
        GetLoginAckCMD::parseDungeonProgress(ack.dungeon_progress);
        mvc::send(ModuleNames::HOME, HomeNotifications::UPDATE_HOME_DATA);
        mvc::send(ModuleNames::QUEST, QuestNotifications::UPDATE_SWEEP_ENERGY);
    }
};

class PlayerLevelUpCMD : public mvc::Command {
    void execute(const mvc::Notification&) override
    {
        constexpr int kLastEarlyLevel = 5;
        constexpr int kLastMiddleLevel = 25;
        proxy<TacticProxy>().refreshUnlock();
        if (!proxy<QuestProxy>().isFinishGuideDramaRecently())
            mvc::send(ModuleNames::QUEST, QuestNotifications::UPDATE_QUEST_STATE);
        if (FeatureUnlockCheck::checkUnlockIn(FeatureKey::RewardCentre)) {
            PrizeProxy::requestMissingLists();
            mvc::send(ModuleNames::SYSTEM, SystemNotifications::CHECK_REWARD_REACH);
        }
        auto& prizes = proxy<PrizeProxy>();
        if (const int level = playerLevel(); level <= kLastEarlyLevel || level > kLastMiddleLevel)
            prizes.updateGrowthPrizeData(prizes.m_growthStatus);
    }
};

class CardLeaderRewardAckCMD : public ReplyCommand<CardLeaderRewardAck> {
    void onSuccess(const CardLeaderRewardAck& ack) override
    {
        Gains::add(GOODS_KIND_MONEY, MONEY_GOLD, ack.gold_reward);
        Gains::add(GOODS_KIND_ITEM, GoodsId::kSpiritPearl, ack.spirit_reward);
    }
    void onFailure(const CardLeaderRewardAck&) override {}
};

class QueryOpenedFormationAckCMD : public ReplyCommand<QueryOpenedFormationAck> {
    void onSuccess(const QueryOpenedFormationAck& ack) override
    {
        proxy<TacticProxy>().m_openedMask = ack.formation;
        proxy<TacticProxy>().refreshUnlock();
        mvc::send(ModuleNames::TACTIC, TacticNotifications::TACTIC_REFRESH);
    }
};

} // namespace

void addPlayerCommands(mvc::Facade& core)
{
    core.addCommand<InitPlayerCMD>(Notifications::INIT_PLAYER);
    core.addCommand<InitFurnaceCMD>(Notifications::INIT_FURNACE);
    core.addCommand<PlayerLevelUpCMD>(Notifications::LEVEL_UP);
    core.addCommand<SyncDataAckCMD>(NetNotifications::SYNC_DATA_ACK);
    core.addCommand<QueryOpenedFormationAckCMD>(NetNotifications::QUERY_OPENED_FORMATION_ACK);
    core.addCommand<CardLeaderRewardAckCMD>(NetNotifications::CARD_LEADER_REWARD_ACK);
    core.addCommand<GetAllCardsAckCMD>(NetNotifications::GET_ALL_CARDS_ACK);
    core.addCommand<LoginOutCMD>(Notifications::LOGIN_OUT_CMD);
}
