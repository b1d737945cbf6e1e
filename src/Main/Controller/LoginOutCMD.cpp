#include "Main/Controller/LoginOutCMD.h"

#include "Active/Model/ActiveProxy.h"
#include "Baal/Model/BaalProxy.h"
#include "Boss/Model/BossProxy.h"
#include "Character/Model/CharacterProxy.h"
#include "Chat/Model/ChatProxy.h"
#include "Chat/Model/LampProxy.h"
#include "Cinematic/Model/CinematicProxy.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Consolidate/Model/ConsolidataProxy.h"
#include "DailyRank/Model/DailyRankProxy.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Fight/Model/RoundProxy.h"
#include "Friend/Model/FriendProxy.h"
#include "Guild/Model/GuildProxy.h"
#include "Home/Model/GoodsProxy.h"
#include "Home/View/HomeLayer.h"
#include "Home/View/HomePlayerPanel.h"
#include "Login/Model/LoginProxy.h"
#include "LoginReward/Model/LoginRewardProxy.h"
#include "Main/Game.h"
#include "Main/Model/HintProxy.h"
#include "Main/Model/NetProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "Market/MarketNotifications.h"
#include "Nation/Model/NationProxy.h"
#include "NationFight/Model/NationFightProxy.h"
#include "NeedForFight/Model/NeedForFightProxy.h"
#include "Quest/Model/QuestProxy.h"
#include "QuestElite/Model/EliteQuestProxy.h"
#include "Rank/Model/RankProxy.h"
#include "Settings/Model/SettingsProxy.h"
#include "System/Model/MailProxy.h"
#include "System/Model/PrizeProxy.h"
#include "System/Model/ShareProxy.h"
#include "System/View/RecommendRewardLayer.h"
#include "Tactic/Model/TacticProxy.h"

namespace {

template <class... Models>
void clearModels()
{
    (proxy<Models>().clear(), ...);
}

} // namespace

void LoginOutCMD::execute(const mvc::Notification&)
{
    sendNotification(Notifications::INIT_FURNACE, true);
    proxy<NetProxy>().disposeSocket();
    proxy<NetProxy>().m_loggedIn = false;

    clearModels<GoodsProxy, QuestProxy, EliteQuestProxy, PlayerProxy, TacticProxy, CharacterProxy>();
    auto& battle = proxy<RoundProxy>();
    battle.clearPlayerData();
    battle.clearRecord();
    battle.clearRoundList();
    // The lamp model's last id would hide the next server's announcements.
    clearModels<BaalProxy, RankProxy, FriendProxy, MailProxy, PrizeProxy, CinematicProxy, HintProxy, ChatProxy,
                LampProxy, ActiveProxy>();
    mvc::send(ModuleNames::MARKET, MarketNotifications::CLEAR_MARKET);
    mvc::send(ModuleNames::CONSOLIDATA, ConsolidataNotifications::SUMMON_STOP);
    // The share text of an invitation must not carry the last account's code.
    RecommendRewardLayer::g_invcode = 0;
    clearModels<ShareProxy, ConsolidataProxy, BossProxy, BossRankProxy, LoginRewardProxy, TopFlowerProxy,
                EquipmentProxy, LoginProxy, GuildProxy, NationProxy>();
    // The war's field, its questions in flight and the screens' flags belong to the account that leaves.
    clearModels<NationFightProxy>();
    // The team fight's room timers end with its model's contents.
    proxy<NeedForFightProxy>().clear();
    proxy<NeedForFightRankProxy>().clearAll();
    // The reward centre counts its rewards for collecting cards by the collection until the next account's comes.
    proxy<SettingsProxy>().clearCollection();
    // A like or a despise shown ahead of its answer took its gold off the last account's sum, which the home screen
    // would otherwise show as the next one's, and its answer would settle the next account's first opinion.
    HomePlayerPanel::dianzanbishiSetGold = false;
    proxy<DailyRankProxy>().clear();
    // The buttons of a panel left open would take the touches of the next player's first dialogue.
    HomeLayer::CURRENT_NODE = antherNode::Main;
}
