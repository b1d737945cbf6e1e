/*
 * Opens each screen of the game in turn and floods it with server replies whose contents are
 * random, to show that no handler breaks on them. A table names the screens and how to reach them;
 * each entry becomes a test of its own. The fixture prepares enough of a player for the screens to
 * open, collects the registered reply commands in a random order, and delivers each one twice,
 * then sends the time-outs. One generator, seeded from the environment and the screen's name,
 * supplies both the order and the contents, so the sequence of calls to it decides what a run
 * does.
 */
#include "Active/ActiveNotifications.h"
#include "Baal/BaalNotifications.h"
#include "Boss/BossNotifications.h"
#include "Character/CharacterNotifications.h"
#include "Chat/ChatNotifications.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "DailyRank/DailyRankNotifications.h"
#include "Equipment/EquipNotifications.h"
#include "Fight/FightNotifications.h"
#include "Friend/FriendNotifications.h"
#include "Friend/Model/FriendProxy.h"
#include "Guild/GuildNotifications.h"
#include "Home/HomeNotifications.h"
#include "Login/LoginNotifications.h"
#include "Login/Model/LoginProxy.h"
#include "Login/View/LoginUIMediator.h"
#include "LoginReward/LoginRewardNotifications.h"
#include "LoginReward/Model/LoginRewardProxy.h"
#include "Market/MarketNotifications.h"
#include "Nation/NationNotifications.h"
#include "NationFight/NationFightNotifications.h"
#include "NeedForFight/NeedForFightNotifications.h"
#include "Quest/QuestNotifications.h"
#include "QuestElite/EliteQuestNotifications.h"
#include "Rank/RankNotifications.h"
#include "Settings/SettingsNotifications.h"
#include "System/SystemNotifications.h"
#include "Tactic/TacticNotifications.h"
#include "engine/base/TypeName.h"
#include "standin/game/RecordFiller.h"
#include "support/GameTest.h"

namespace {

// One way to a screen: the opener is sent to the module, with the body if there is one, and then
// the tab is tapped if there is one. The layer then has to appear on the stage.
struct Screen {
    const char* layer; ///< Its class.
    const char* module;
    const char* opener;
    // Optional rather than a plain number, so that an opener without a body can be told from one
    // whose body is 0.
    std::optional<int> body = {};
    const char* tab = nullptr; ///< The selector that leads on to it.
};

// Stands for the case without a particular screen: it is found as soon as some node on the stage
// has a class whose name ends in Scene.
constexpr const char* kNoScreen = "Scene";
constexpr int kFirstLevel = 10101;
constexpr int kFriendId = 10005; ///< The one friend, whom the private chat is with.

// Several entries may share an opener and differ only in the tab, as ItemListLayer and GiftsLayer
// do. The layer serves as the test's name too, so it has to be unique here and consist of letters,
// digits and underscores.
constexpr Screen kScreens[] = {
    {kNoScreen, ModuleNames::HOME, ""},
    {"OrbkitLoginLayer", ModuleNames::LOGIN, LoginNotifications::SHOW_LOGIN_VIEW},
    {"SelectServerLayer", ModuleNames::LOGIN, LoginNotifications::SHOW_SELECT_SERVER_VIEW},
    {"CreateRoleLayer", ModuleNames::LOGIN, LoginNotifications::SHOW_CREATE_ROLE_VIEW},
    {"SelectFirstCardLayer", ModuleNames::LOGIN, LoginNotifications::SHOW_SELECT_CARD_VIEW},
    {"HomeLayer", ModuleNames::HOME, HomeNotifications::SHOW_HOME},
    {"WindowsEnergy", ModuleNames::HOME, HomeNotifications::SHOW_WINDOW_ENERGY},
    {"CardListLayer", ModuleNames::CONSOLIDATA, ConsolidataNotifications::SHOW_CARDLIST},
    {"UpgradeSelectLayer", ModuleNames::CONSOLIDATA, ConsolidataNotifications::SHOW_UPGRADE_SELECT},
    {"ConsolidataLayer", ModuleNames::CONSOLIDATA, ConsolidataNotifications::SHOW_CONSOLIDATA},
    {"SummonLayer", ModuleNames::CONSOLIDATA, ConsolidataNotifications::SHOW_SUMMON},
    {"MixFeteLayer", ModuleNames::CONSOLIDATA, MixNotifications::SHOW_MIX_FETE},
    {"MixMainLayer", ModuleNames::CONSOLIDATA, MixNotifications::SHOW_MIX_DEBRIS},
    {"CharacterLayer", ModuleNames::CHARACTER, CharacterNotifications::SHOW_CHARACTER},
    {"DressLayer", ModuleNames::CHARACTER, CharacterNotifications::SHOW_DRESS_LAYER},
    {"TacticView", ModuleNames::TACTIC, TacticNotifications::TACTIC_SHOW},
    {"TacticFurnaceLayer", ModuleNames::TACTIC, TacticNotifications::FURNACE_SHOW},
    {"FightLayer", ModuleNames::FIGHT, FightNotifications::SHOW_FIGHT},
    {"QuestListLayer", ModuleNames::QUEST, QuestNotifications::SHOW_QUEST_LIST},
    {"QuestMapLayer", ModuleNames::QUEST, QuestNotifications::SHOW_QUEST_MAP},
    {"SweepsLayer", ModuleNames::QUEST, QuestNotifications::SHOW_SWEEPSLAYER, kFirstLevel},
    {"EliteQuestMapLayer", ModuleNames::ELITE_QUEST, EliteQuestNotifications::SHOW_ELITE_QUEST},
    {"ItemListLayer", ModuleNames::HOME, HomeNotifications::SHOW_ITEMlIST},
    {"GiftsLayer", ModuleNames::HOME, HomeNotifications::SHOW_ITEMlIST, {}, "onGiftsTabClick"},
    {"LoginRewardLayer", ModuleNames::LOGIN_REWARD, LoginRewardNotifications::SHOW_REWARD},
    {"ChatLayer", ModuleNames::CHAT, ChatNotifications::SHOW_CHAT},
    {"TopFlowerLayer", ModuleNames::CHAT, ChatNotifications::SHOW_CHAT, {}, "Flowers"},
    {"TopFlowerRewardLayer", ModuleNames::CHAT, ChatNotifications::SHOW_TOP_FLOWER_REWARD_LAYER},
    {"EquipListLayer", ModuleNames::EQUIP, EquipNotifications::SHOW_EQUIP_LIST},
    {"EquipFragmentListLayer", ModuleNames::EQUIP, EquipNotifications::SHOW_EQUIP_FRAGMENT_LIST},
    {"EquipSetLayer", ModuleNames::EQUIP, EquipNotifications::SHOW_EQUIP_SET_PAGE},
    {"FriendMainLayer", ModuleNames::FRIEND, FriendNotifications::SHOW_FRIEND_LIST},
    {"InviteListLayer", ModuleNames::FRIEND, FriendNotifications::SHOW_FRIEND_LIST, {}, "onInviteClick"},
    {"FriendChatLayer", ModuleNames::FRIEND, FriendNotifications::SHOW_FRIEND_CHAT, kFriendId},
    {"DailyRankMainLayer", ModuleNames::DAILY_RANK, DailyRankNotifications::SHOW_DAILY_RANK_MAIN},
    {"RankMainLayer", ModuleNames::RANK, RankNotifications::SHOW_RANK_MAIN},
    {"RankListLayer", ModuleNames::RANK, RankNotifications::SHOW_RANK_MAIN, {}, "Ranking"},
    {"RewardListLayer", ModuleNames::RANK, RankNotifications::SHOW_RANK_MAIN, {}, "Rewards"},
    {"MyRankListLayer", ModuleNames::RANK, RankNotifications::SHOW_RANK_MAIN, {}, "My rank"},
    {"GuildListLayer", ModuleNames::GUILD, GuildNotifications::CMD_SHOW_GUILD_LIST_LAYER},
    {"GuildMainLayer", ModuleNames::GUILD, GuildNotifications::CMD_SHOW_GUILD_MAIN_LAYER},
    {"GuildDungeonLayer", ModuleNames::GUILD, GuildNotifications::CMD_SHOW_GUILD_DUNGEON_LAYER},
    {"GuildShopLayer", ModuleNames::GUILD, GuildNotifications::CMD_SHOW_SHOP},
    {"GuildFightLayer", ModuleNames::GUILD, GuildNotifications::CMD_SHOW_GUILD_FIGHT, 1},
    {"ScrollSynthesisLayer", ModuleNames::EQUIP, EquipNotifications::SHOW_EQUIP_SYNTHESIS},
    {"ScrollRobLayer", ModuleNames::EQUIP, EquipNotifications::SHOW_SCROLL_ROBBERY, 3011},
    {"EquipEvolutionLayer", ModuleNames::EQUIP, EquipNotifications::SHOW_EQUIP_EVOLUTION},
    {"NationFightLayer", ModuleNames::NATION_FIGHT, NationFightNotifications::SHOW_NATION_FIGHT_LAYER},
    {"NationKickListLayer", ModuleNames::NATION_FIGHT, NationFightNotifications::SHOW_NATION_KICK_LIST_LAYER},
    {"NationFightRankingLayer", ModuleNames::NATION_FIGHT, NationFightNotifications::SHOW_NATION_FIGHT_RANK_LAYER},
    {"NeedForFightLayer", ModuleNames::NEED_FOR_FIGHT, NeedForFightNotifications::SHOW_NEED_FOR_FIGHT_LAYER},
    {"NeedForFightCreateLayer", ModuleNames::NEED_FOR_FIGHT, NeedForFightNotifications::SHOW_LEADER_ROOM_LAYER},
    {"NeedForFightJoinLayer", ModuleNames::NEED_FOR_FIGHT, NeedForFightNotifications::SHOW_JOIN_LAYER},
    {"NeedForFightRankLayer", ModuleNames::NEED_FOR_FIGHT, NeedForFightNotifications::SHOW_RANK_LOW},
    {"NFFightRewardLayer", ModuleNames::NEED_FOR_FIGHT, NeedForFightNotifications::SHOW_TEAM_FIGHT_REWARD_LAYER},
    {"BaalListLayer", ModuleNames::BAAL, BaalNotifications::SHOW_BAAL},
    {"BaalDetailLayer", ModuleNames::BAAL, BaalNotifications::SHOW_NEW_BAAL, 1},
    {"MailLayer", ModuleNames::SYSTEM, SystemNotifications::SHOW_MAIL_LAYER},
    {"VIPLayer", ModuleNames::SYSTEM, SystemNotifications::SHOW_VIP_LAYER},
    {"NoticeLayer", ModuleNames::SYSTEM, SystemNotifications::SHOW_NOTICE_LAYER},
    {"BossLayer", ModuleNames::BOSS, BossNotifications::SHOW_BOSS_LAYER, 1},
    {"BossRankLayer", ModuleNames::BOSS, BossNotifications::SHOW_RANK_LAYER},
    {"BossRewardListLayer", ModuleNames::BOSS, BossNotifications::SHOW_RANK_LAYER, {}, "Rewards"},
    {"NationSelectLayer", ModuleNames::NATION, NationNotifications::SHOW_SELECT_NATION},
    {"NationLayer", ModuleNames::NATION, NationNotifications::SHOW_NATION},
    {"ActiveLayer", ModuleNames::ACTIVE, ActiveNotifications::SHOW_ACTIVE_LAYER},
    {"BathLayer", ModuleNames::ACTIVE, ActiveNotifications::SHOW_BATH_LAYER},
    {"PrizeLayer", ModuleNames::SYSTEM, SystemNotifications::SHOW_PRIZE_LIST},
    {"DailySignLayer", ModuleNames::SYSTEM, SystemNotifications::SHOW_PRIZE_LIST, 3},
    {"SettingsLayer", ModuleNames::SETTINGS, SettingsNotifications::SHOW_SETTINGS},
    {"GMLayer", ModuleNames::SETTINGS, SettingsNotifications::SHOW_GM},
    {"SettingsStrategyLayer", ModuleNames::SETTINGS, SettingsNotifications::SHOW_STRATEGY},
    {"PictureLayer", ModuleNames::SETTINGS, SettingsNotifications::SHOW_PICTURE},
    {"MarketLayer", ModuleNames::MARKET, MarketNotifications::SHOW_MARKET},
    {"RecommendRewardLayer", ModuleNames::SYSTEM, SystemNotifications::SHOW_RECOMMEND_LAYER},
    {"RecommenderListLayer", ModuleNames::SYSTEM, SystemNotifications::SHOW_RECOMMEND_LAYER, {}, "Invitees"},
    {"ShareLayer", ModuleNames::SYSTEM, SystemNotifications::RECOMMEND_SHARE},
    {"ShareSelectCardLayer", ModuleNames::SYSTEM, SystemNotifications::SHARE_SELECTCARD},
};

// Searches depth first, beginning with the node itself, and stops at the first match. Only the end
// of the class name is compared, so whatever stands before it, such as a namespace, does not
// matter. The node must not be null, as typeid looks at the object behind it.
bool holds(const engine::Node* node, std::string_view layer)
{
    return engine::typeName(typeid(*node)).ends_with(layer) ||
           std::ranges::any_of(node->children(), [layer](const engine::Node* child) { return holds(child, layer); });
}

/// Every server message that has a command arrives unasked, with contents that make no sense. scripts/soak repeats
/// this with other values of $QUORVEL_SEED.
class SenselessReplies : public GameTest, public testing::WithParamInterface<Screen> {
protected:
    // Runs before the test body, so that all the screens find a player to show: a known server,
    // level 30 and some cards, with hero 1001 given twice. What only one screen needs is added
    // just for its entry.
    SenselessReplies()
    {
        mvc::facade(ModuleNames::LOGIN).addMediator<LoginUIMediator>();
        proxy<LoginProxy>().insertServerWithSameUpdate({.leafID = 1}, true);
        setLevel(30);
        for (const int hero : {1001, 1001, 1014, 1050, 2001, 2017, 3010, 3342})
            giveCard(hero);
        // The reward window opens only once the server has told the days.
        if (GetParam().module == ModuleNames::LOGIN_REWARD)
            proxy<LoginRewardProxy>().updateData(1, 3, 0b1);
        // The private chat opens only with a friend.
        if (GetParam().opener == std::string_view(FriendNotifications::SHOW_FRIEND_CHAT)) {
            // Value-initialised, so that the fields not set here are zero instead of undefined.
            ActorFriendInfoEx partner{};
            partner.actor_id = kFriendId;
            proxy<FriendProxy>().m_friends.push_back(partner);
        }
    }

    /// The names of the commands for each message, or for each request's time-out, with their records.
    std::vector<std::pair<std::string, const ombrel_kbr::FieldInfo*>> shuffledCommands(std::string_view prefix)
    {
        // Shuffles while it collects: each new command goes to a random place among those already
        // there, the end included. With three collected, below(4) picks one of the four gaps. A
        // message without a registered command is left out and draws no number. The pointers lead
        // into the static description of the packet body, so they stay valid after the return.
        std::vector<std::pair<std::string, const ombrel_kbr::FieldInfo*>> commands;
        for (const auto& message : qv_proto::qvpkg_body::kInfo.fields)
            if (const auto name = fmt::format("{}{}", prefix, message.selectedBy); mvc::core().retrieveCommand(name))
                commands.emplace(commands.begin() + m_filler.below(commands.size() + 1), name, &message);
        return commands;
    }

    // Looks through all of the director's roots, not just the running scene, so a screen counts
    // wherever it has been put.
    bool isOnStage()
    {
        return std::ranges::any_of(director.roots(), [](const auto& root) { return holds(root, GetParam().layer); });
    }

    // Does not fail by itself when the screen stays away; a caller who depends on it asks
    // isOnStage(). Called again before each message, because the one before may have closed the
    // screen or put another in its place.
    void openScreen()
    {
        const Screen& screen = GetParam();
        // The two forms of send differ in whether the notification carries a body, so a missing
        // body has to choose the other call instead of sending some default.
        screen.body ? mvc::send(screen.module, screen.opener, *screen.body) : mvc::send(screen.module, screen.opener);
        // Gives the opener time to build its layer, since the tab tapped next is found only on a
        // screen that is there.
        run(0.05f);
        if (screen.tab)
            tap(screen.tab);
        // Some screens come after a pause.
        for (int look = 0; look < 10 && !isOnStage(); ++look)
            run(0.1f);
    }

    // Makes a fresh packet for each call, so nothing is left over from the delivery before, and
    // the generator moves on: the same message gets other contents the second time.
    void deliver(const std::string& command, const ombrel_kbr::FieldInfo& message, bool succeeds)
    {
        const auto packet = qv_proto::qvpkg::create();
        // The id has to agree with the record that is filled in below, because it tells which
        // member of the body is in use.
        packet->head.msg_id = message.selectedBy;
        m_filler.fill(*message.record, packet->body.storage);
        // Has to follow the filling, which would overwrite it. Zero in result lets a handler go
        // past its check for an error and on to the senseless rest. A record without a
        // whole-number result stays as it was filled.
        if (const auto* result = message.record->field("result"); succeeds && result && result->isInteger())
            result->setInteger(packet->body.storage, 0);
        mvc::core().sendNotification(command, *packet);
        // Lets the game run on with what the handler has left behind, so that trouble which shows
        // only in a later frame comes up while this message is the last one printed.
        run(0.1f);
    }

private:
    // Mixes the variable with the screen's name, so that each screen gets a sequence of its own:
    // with 7 in the variable, the chat's text is "7 ChatLayer". An unset variable counts as empty
    // text, which makes a plain run repeatable too.
    static std::uint64_t seed()
    {
        const char* text = std::getenv("QUORVEL_SEED");
        return std::hash<std::string>()(fmt::format("{} {}", text ? text : "", GetParam().layer));
    }

    // Built before the constructor's body runs. Its seed needs the test's parameter, which
    // GoogleTest sets before it creates the fixture.
    standin::RecordFiller m_filler{seed()};
};

// Passes when the process is still alive at the end and nothing has been recorded as a failure;
// what a screen shows after a senseless reply is not compared with anything.
TEST_P(SenselessReplies, BreakNothing)
{
    // Later on a reply may lock the screen, by a senseless level for one.
    openScreen();
    // Checked only here, while the state is still in order. Without it, a wrong entry in the table
    // would go unnoticed, and the replies would meet some other screen.
    ASSERT_TRUE(isOnStage());

    // The assertion on the next line keeps the test from passing with nothing done, as the loop
    // would be skipped if no command were registered.
    const auto replies = shuffledCommands("serverAck_");
    ASSERT_FALSE(replies.empty());
    for (const auto& [command, message] : replies) {
        // Flushed by endl before the delivery, so the name is already out if the process dies in
        // the handler.
        std::cout << message->record->name << std::endl; // For whoever reads a sanitizer's report.
        openScreen();
        // The reply that claims success comes first, while the screen has just been opened; the
        // one with a random result then meets whatever the first has left, without a new opening
        // between.
        deliver(command, *message, true);
        deliver(command, *message, false);
    }
    // A time-out carries no packet, so the command is sent alone and only its name matters.
    for (const auto& [command, request] : shuffledCommands("serverAckTimeout_")) {
        openScreen();
        mvc::core().sendNotification(command);
    }
    // Leaves time for delayed actions and animations that the last messages started, which would
    // otherwise go untried when the test ends.
    run(5);
    clearDefects(); // Unknown ids have no rows and no pictures.
}

// The layer becomes the last part of the name, as in On/SenselessReplies.BreakNothing/ChatLayer,
// so that one screen can be run by a filter.
INSTANTIATE_TEST_SUITE_P(On, SenselessReplies, testing::ValuesIn(kScreens),
                         [](const auto& info) { return info.param.layer; });

} // namespace
