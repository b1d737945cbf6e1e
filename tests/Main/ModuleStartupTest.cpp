/*
 * Checks, once GameTest has set up the game, that the facades hold what the modules' start-up is
 * expected to register. The table is walked row by row: the facade key, kind and name find an
 * object, and the object's run-time type is then compared with the class the row gives. Most
 * classes are compared by unqualified name, so their headers are not needed here; a class that is
 * only an alias is compared by type identity instead. A second test pins the notifications that
 * three friend mediators ask for. Neither test starts a module itself, so both depend on the
 * fixture having done that first.
 */
#include "support/GameTest.h"

#include "Chat/Controller/FlowerCommands.h"
#include "Home/Controller/AccountCommands.h"
#include "Login/Controller/LoginReplies.h"
#include "Main/ModuleNames.h"
#include "engine/base/TypeName.h"

#include <map>
#include <string_view>
#include <typeindex>

namespace {

using Startup = GameTest;

// Selects which of a facade's three lookups a row goes through. A name is therefore only
// meaningful together with its kind, and a row with the wrong kind is searched for in the wrong
// place and reported as not registered. A new enumerator also needs a case in registered(), or its
// rows would come back as null.
enum class Kind { Command, Mediator, Proxy };

// One expected registration, filled by position in the order facade, kind, name, class name. Three
// of the four fields have the same type, so the compiler can't notice a name and a class name that
// have changed places; only the test would, and only where the two differ. The views don't own
// their text, so a row must be built from text that lives as long as the table, as string literals
// do.
struct Registration {
    // Key handed to mvc::facade to pick the facade to search. It is part of a row's identity,
    // because the same name can stand on two facades: "FightUIMediator" on ModuleNames::FIGHT is
    // expected to be a FightUIMediator, while on ModuleNames::GUILD it is expected to be a
    // GuildMediator.
    std::string_view facade;
    // Must agree with how the start-up registers the object, since registered() tries this one
    // lookup and doesn't fall back to the other two.
    Kind kind;
    // Has to match the registered text exactly, odd spellings included, such as "VipUIMeidiator"
    // or "preCaclulateUpgrade". It need not resemble the class: the mediator named plain
    // "Mediator" on ModuleNames::CONSOLIDATA is a ConsolidataUIMediator.
    std::string_view name; ///< a command's notification, a mediator's or proxy's `NAME`
    // Written without a namespace, because nameOf() cuts the namespace off before the two are
    // compared. It also serves as the key into kAliases, so for an alias it must be spelled the
    // same in both tables. It needn't be unique: CombatReqTimeOutCMD is expected under both
    // "serverAckTimeout_9" and "serverAckTimeout_27", and each of those rows is looked up by its
    // own name.
    std::string_view className;
};

// Short name for the core facade's key, used in the table wherever a module registers on the core
// facade rather than on its own. That covers every "serverAck_" and "serverAckTimeout_" command,
// whichever module it comes from, and three mediators that the home module's rows list:
// SoundMediator, MessageBoxMediator and NavigationMediator. It has to be a constant expression
// because the constexpr table below is built from it.
constexpr std::string_view kCore = mvc::Facade::kCoreKey;

/// What each module's start-up registers, module after module in the order in which they start.
constexpr Registration kRegistrations[] = {
    // CinematicModuleStartupCMD
    {ModuleNames::CINEMATIC, Kind::Proxy, "CinematicProxy", "CinematicProxy"},
    {ModuleNames::CINEMATIC, Kind::Mediator, "CinematicMediator", "CinematicMediator"},
    {ModuleNames::CINEMATIC, Kind::Command, "checkTrigger", "CheckTriggerCMD"},
    {ModuleNames::CINEMATIC, Kind::Command, "checkAssitTrigger", "CheckAssitTriggerCMD"},
    {ModuleNames::CINEMATIC, Kind::Command, "execute", "CinematicExecuteCMD"},
    {ModuleNames::CINEMATIC, Kind::Command, "exit", "CinematicExitCMD"},
    {ModuleNames::CINEMATIC, Kind::Command, "checkAction", "CheckCinematicActionCMD"},
    {ModuleNames::CINEMATIC, Kind::Command, "skipGuideTipActions", "SkipGuideTipActionsCMD"},
    {ModuleNames::CINEMATIC, Kind::Command, "checkHelperTrigger", "CheckGuideHelperTrigger"},
    // MainMenuModuleStartupCMD
    {ModuleNames::HOME, Kind::Command, "showHome", "ShowHomeSceneCMD"},
    {ModuleNames::HOME, Kind::Mediator, "HomeUIMediator", "HomeUIMediator"},
    {ModuleNames::HOME, Kind::Mediator, "ItemUIMediator", "ItemUIMediator"},
    {ModuleNames::HOME, Kind::Proxy, "GoodsProxy", "GoodsProxy"},
    {ModuleNames::HOME, Kind::Proxy, "HelperProxy", "HelperProxy"},
    {ModuleNames::HOME, Kind::Command, "genHomeHelperData", "UpdateHelperCMD"},
    {kCore, Kind::Mediator, "SoundMediator", "SoundMediator"},
    {kCore, Kind::Mediator, "MessageBoxMediator", "MessageBoxMediator"},
    {kCore, Kind::Mediator, "NavigationMediator", "NavigationMediator"},
    {ModuleNames::HOME, Kind::Command, "updateGoodsItemInfo", "UpdateGoodsItemInfoCMD"},
    {kCore, Kind::Command, "serverAck_1004", "GMAckCMD"},
    {kCore, Kind::Command, "serverAck_1034", "GoodsBuyAckCMD"},
    {kCore, Kind::Command, "serverAck_1035", "GoodsUseAckCMD"},
    {kCore, Kind::Command, "serverAck_1082", "ActorLimitDataAckCMD"},
    {kCore, Kind::Command, "serverAck_1083", "ActorFuncAckCMD"},
    {kCore, Kind::Command, "serverAck_1133", "QueryMonthCardInfoAckCmd"},
    {kCore, Kind::Command, "serverAck_1134", "BuyMonthCardAckCmd"},
    {kCore, Kind::Command, "serverAck_1135", "DrawMonthCardAckCmd"},
    {kCore, Kind::Command, "serverAck_1137", "ChangeNameAckCMD"},
    {kCore, Kind::Command, "serverAck_1138", "QueryChangeNameStatAckCMD"},
    {kCore, Kind::Command, "serverAckTimeout_123", "ChangeNameTimeOutCMD"},
    {kCore, Kind::Command, "serverAck_1320", "QueryTopUpTodayInfoAckCMD"},
    // SystemModuleStartupCMD
    {ModuleNames::SYSTEM, Kind::Command, "goodsAddInfo", "GoodsAddInfoCMD"},
    {ModuleNames::SYSTEM, Kind::Mediator, "SystemUIMediator", "SystemUIMediator"},
    {ModuleNames::SYSTEM, Kind::Command, "loadNoticeData", "LoadNoticeDataCMD"},
    {ModuleNames::SYSTEM, Kind::Command, "firstShowNotice", "ShowNoticeCMD"},
    {ModuleNames::SYSTEM, Kind::Command, "checkRewardReach", "CheckRewardReachCMD"},
    {ModuleNames::SYSTEM, Kind::Command, "updateDayActive", "UpdateDayActiveCountCMD"},
    {kCore, Kind::Command, "serverAck_1061", "GetMailListAckCMD"},
    {kCore, Kind::Command, "serverAck_1062", "GetMailAttachAckCMD"},
    {kCore, Kind::Command, "serverAck_1063", "DeleteMailAckCMD"},
    {kCore, Kind::Command, "serverAck_1071", "GetEverydayActivityRewardListAckCMD"},
    {kCore, Kind::Command, "serverAck_1070", "GetEverydayActivityRewardAckCMD"},
    {kCore, Kind::Command, "serverAck_1065", "GetGrowthRewardListAckCMD"},
    {kCore, Kind::Command, "serverAck_1066", "GetGrowthRewardAckCMD"},
    {kCore, Kind::Command, "serverAck_1068", "GetSignInRewardListAckCMD"},
    {kCore, Kind::Command, "serverAck_1069", "GetSignInRewardAckCMD"},
    {kCore, Kind::Command, "serverAck_1092", "FeedBackAckCMD"},
    {kCore, Kind::Command, "serverAck_1089", "HasNewMailAckCMD"},
    {kCore, Kind::Command, "serverAck_1090", "UnreadMailCountACKCMD"},
    {kCore, Kind::Command, "serverAck_1104", "BalanceQueryAckCMD"},
    {kCore, Kind::Command, "serverAck_1109", "ReadMailAckCMD"},
    {kCore, Kind::Command, "serverAck_1105", "SendInviterAckCMD"},
    {kCore, Kind::Command, "serverAck_1106", "GetMyInviteListAckCMD"},
    {kCore, Kind::Command, "serverAck_1107", "GetMyInviteRewardAckCMD"},
    {kCore, Kind::Command, "serverAck_1112", "NotifiInviteFriendRewardAckCMD"},
    {kCore, Kind::Command, "serverAck_1114", "VIPChangeAckCMD"},
    {kCore, Kind::Command, "serverAck_1118", "NewRewardNotificationAckCMD"},
    {kCore, Kind::Command, "serverAck_1130", "ShareAckCMD"},
    {kCore, Kind::Command, "serverAck_1129", "GetShareStatusAckCMD"},
    {kCore, Kind::Command, "serverAck_1136", "ResetInviterAckCMD"},
    {kCore, Kind::Command, "serverAck_1187", "GetInviteesListAckCMD"},
    {kCore, Kind::Command, "serverAck_1178", "GetInviteLoginRewardCountAckCMD"},
    {kCore, Kind::Command, "serverAck_1179", "GetInviteLoginRewardAckCMD"},
    {kCore, Kind::Command, "serverAck_1189", "NotifyInviteLoginRewardAckCMD"},
    {kCore, Kind::Command, "serverAck_1253", "SRGetInviteeRewardCountAckCMD"},
    {kCore, Kind::Command, "serverAck_1252", "SRGetInviteeRewardListAckCMD"},
    {kCore, Kind::Command, "serverAck_1254", "SRPullInviteeRewardAckCMD"},
    {kCore, Kind::Command, "serverAck_1256", "SRGetInviterRewardCountAckCMD"},
    {kCore, Kind::Command, "serverAck_1255", "SRGetInviterRewardListAckCMD"},
    {kCore, Kind::Command, "serverAck_1257", "SRPullInviterRewardAckCMD"},
    {kCore, Kind::Command, "serverAck_1258", "SRInviteeRewardNotify"},
    {kCore, Kind::Command, "serverAck_1259", "SRInviterRewardNotify"},
    {ModuleNames::SYSTEM, Kind::Proxy, "MailProxy", "MailProxy"},
    {ModuleNames::SYSTEM, Kind::Proxy, "PrizeProxy", "PrizeProxy"},
    {ModuleNames::SYSTEM, Kind::Proxy, "VIPProxy", "VIPProxy"},
    {ModuleNames::SYSTEM, Kind::Proxy, "NoticeProxy", "NoticeProxy"},
    {ModuleNames::SYSTEM, Kind::Proxy, "ShareProxy", "ShareProxy"},
    {ModuleNames::SYSTEM, Kind::Mediator, "MailMediator", "MailMediator"},
    {ModuleNames::SYSTEM, Kind::Mediator, "NoticeMediator", "NoticeMediator"},
    {ModuleNames::SYSTEM, Kind::Mediator, "PrizeUIMediator", "PrizeUIMediator"},
    {ModuleNames::SYSTEM, Kind::Mediator, "VipUIMeidiator", "VipUIMeidiator"},
    {ModuleNames::SYSTEM, Kind::Mediator, "GiftDetailUIMeditor", "GiftDetailUIMeditor"},
    {ModuleNames::SYSTEM, Kind::Mediator, "RecommendMediator", "RecommendMediator"},
    // TacticModuleStartupCMD
    {ModuleNames::TACTIC, Kind::Command, "calcCardAddtion", "CalcCardAddtionCMD"},
    {kCore, Kind::Command, "serverAck_1008", "TeamSetResponseCMD"},
    {kCore, Kind::Command, "serverAck_1015", "FurnaceListResponseCMD"},
    {kCore, Kind::Command, "serverAck_1016", "FurnaceSetResponseCMD"},
    {kCore, Kind::Command, "serverAck_1013", "DominanceSetResponseCMD"},
    {kCore, Kind::Command, "serverAck_1074", "ReinforceLeaderListCMD"},
    {kCore, Kind::Command, "serverAck_1075", "ReinforcementSetAckCMD"},
    {kCore, Kind::Command, "serverAck_1076", "ReinforceLeaderSetAckCMD"},
    {kCore, Kind::Command, "serverAck_1084", "FullFormationSetAckCMD"},
    {kCore, Kind::Command, "serverAck_1113", "ReinforcementResetCDAck"},
    {kCore, Kind::Command, "serverAck_1288", "GetActorGSAckCMD"},
    {ModuleNames::TACTIC, Kind::Mediator, "TacticUIMediator", "TacticUIMediator"},
    {ModuleNames::TACTIC, Kind::Mediator, "TacticSelectUIMediator", "TacticSelectUIMediator"},
    {ModuleNames::TACTIC, Kind::Mediator, "TacticFurnaceUIMediator", "TacticFurnaceUIMediator"},
    {ModuleNames::TACTIC, Kind::Mediator, "FurnaceSelectUIMediator", "FurnaceSelectUIMediator"},
    {ModuleNames::TACTIC, Kind::Mediator, "DominanceUIMediator", "DominanceUIMediator"},
    {ModuleNames::TACTIC, Kind::Mediator, "ReinforcementMediator", "ReinforcementMediator"},
    {ModuleNames::TACTIC, Kind::Proxy, "TacticProxy", "TacticProxy"},
    // FightModuleStartupCMD
    {ModuleNames::FIGHT, Kind::Command, "startFight", "FightStartupCMD"},
    {ModuleNames::FIGHT, Kind::Command, "roundDataReady", "RoundFlowCMD"},
    {ModuleNames::FIGHT, Kind::Command, "questFightRound", "RequestFightRoundCMD"},
    {ModuleNames::FIGHT, Kind::Command, "startRoundFight", "StartRoundFightCMD"},
    {ModuleNames::FIGHT, Kind::Command, "fightClearRound", "ClearRoundCMD"},
    {ModuleNames::FIGHT, Kind::Command, "fightCompleted", "FightCompleteCMD"},
    {ModuleNames::FIGHT, Kind::Command, "checkInFight", "CheckFightCMD"},
    {ModuleNames::FIGHT, Kind::Command, "checkYaoCardInFight", "CheckYaoCardCMD"},
    {kCore, Kind::Command, "serverAck_1010", "GetDungeonRewardCMD"},
    {kCore, Kind::Command, "serverAck_1009", "FightRoundResponseCMD"},
    {kCore, Kind::Command, "serverAckTimeout_9", "CombatReqTimeOutCMD"},
    {kCore, Kind::Command, "serverAck_1304", "DungeonCombatReviveAckCMD"},
    {kCore, Kind::Command, "serverAck_1318", "LastFightRoundResponseCMD"},
    {ModuleNames::FIGHT, Kind::Mediator, "FightUIMediator", "FightUIMediator"},
    {ModuleNames::FIGHT, Kind::Mediator, "ResultUIMediator", "ResultUIMediator"},
    {ModuleNames::FIGHT, Kind::Mediator, "ChangeSceneMediator", "ChangeSceneMediator"},
    {ModuleNames::FIGHT, Kind::Mediator, "EnterArenaMediator", "EnterArenaMediator"},
    {ModuleNames::FIGHT, Kind::Mediator, "SetTacticMediator", "SetTacticMediator"},
    {ModuleNames::FIGHT, Kind::Mediator, "BossFightMediator", "BossFightMediator"},
    {ModuleNames::FIGHT, Kind::Proxy, "RoundProxy", "RoundProxy"},
    // ConsolidateModuleStartupCMD
    {ModuleNames::CONSOLIDATA, Kind::Command, "consolidataPreCalc", "PreConsolidataCalcCMD"},
    {ModuleNames::CONSOLIDATA, Kind::Command, "preCaclulateUpgrade", "PreUpgradeCalcCMD"},
    {ModuleNames::CONSOLIDATA, Kind::Command, "showSummon", "ShowSummonCMD"},
    {ModuleNames::CONSOLIDATA, Kind::Command, "showSummonResult", "ShowSummonResultCMD"},
    {ModuleNames::CONSOLIDATA, Kind::Command, "autoConsolidata", "AutoConsolidataCMD"},
    {ModuleNames::CONSOLIDATA, Kind::Command, "selectLastComposeCard", "AutoSelectLastComposeCard"},
    {ModuleNames::CONSOLIDATA, Kind::Command, "autoMixFete", "AutoMixFeteCMD"},
    {ModuleNames::CONSOLIDATA, Kind::Mediator, "Mediator", "ConsolidataUIMediator"},
    {ModuleNames::CONSOLIDATA, Kind::Mediator, "CardListUIMediator", "CardListUIMediator"},
    {ModuleNames::CONSOLIDATA, Kind::Mediator, "UpgradeUIMediator", "UpgradeUIMediator"},
    {ModuleNames::CONSOLIDATA, Kind::Mediator, "SelectMainCardUIMediator", "SelectMainCardUIMediator"},
    {ModuleNames::CONSOLIDATA, Kind::Mediator, "SelectComposeMaterialUIMediator", "SelectComposeMaterialUIMediator"},
    {ModuleNames::CONSOLIDATA, Kind::Mediator, "SelectCardForSellUIMediator", "SelectCardForSellUIMediator"},
    {ModuleNames::CONSOLIDATA, Kind::Mediator, "SummonMediator", "SummonMediator"},
    {ModuleNames::CONSOLIDATA, Kind::Mediator, "MixCardUIMediator", "MixCardUIMediator"},
    {ModuleNames::CONSOLIDATA, Kind::Mediator, "SelectMixMaterialUIMediator", "SelectMixMaterialUIMediator"},
    {ModuleNames::CONSOLIDATA, Kind::Mediator, "SimpleCardInfoUIMediator", "SimpleCardInfoUIMediator"},
    {ModuleNames::CONSOLIDATA, Kind::Mediator, "SelectCardForProtectUIMediator", "SelectCardForProtectUIMediator"},
    {ModuleNames::CONSOLIDATA, Kind::Proxy, "ConsolidataProxy", "ConsolidataProxy"},
    {kCore, Kind::Command, "serverAck_1003", "GetActorLotteryAckCMD"},
    {kCore, Kind::Command, "serverAck_1006", "ConsolidataResponseCMD"},
    {kCore, Kind::Command, "serverAck_1007", "UpgradeResponseCMD"},
    {kCore, Kind::Command, "serverAck_1005", "SellCardResponseCMD"},
    {kCore, Kind::Command, "serverAck_1028", "MixFeteResponseCMD"},
    {kCore, Kind::Command, "serverAck_1311", "MixEvolutionResponseCMD"},
    {kCore, Kind::Command, "serverAck_1059", "LotteryConfigAckCMD"},
    {kCore, Kind::Command, "serverAck_1131", "GetFragmentListAck"},
    {kCore, Kind::Command, "serverAck_1132", "CardFragmentSynthetizeAck"},
    {kCore, Kind::Command, "serverAck_1183", "CardFragmentToSoulChipAckCMD"},
    // ChatModuleStartupCMD
    {ModuleNames::CHAT, Kind::Mediator, "ChatMediator", "ChatMediator"},
    {ModuleNames::CHAT, Kind::Command, "getRecentLamp", "GetRecentLampCMD"},
    {ModuleNames::CHAT, Kind::Command, "checkPrevMessageCompleted", "CheckPrevMessageCompleteCMD"},
    {ModuleNames::CHAT, Kind::Command, "checkBigSpeakMessageShow", "CheckBigSpeakMsgShowCMD"},
    {ModuleNames::CHAT, Kind::Command, "chatSentenceTouched", "ChatSentenceClickCMD"},
    {ModuleNames::CHAT, Kind::Command, "checkNationNewMsg", "CheckNationNewMsgCMD"},
    {kCore, Kind::Command, "serverAck_1101", "ChatRecieveMessageAckCMD"},
    {kCore, Kind::Command, "serverAck_1096", "EnterChatRoomAckCMD"},
    {kCore, Kind::Command, "serverAck_1097", "QuitChatRoomAckCMD"},
    {kCore, Kind::Command, "serverAck_1103", "GetRecentLampAckCMD"},
    {kCore, Kind::Command, "serverAck_1292", "GetNationMiniInfoAckCMD"},
    {kCore, Kind::Command, "serverAck_1098", "SendMessageAckCMD"},
    {kCore, Kind::Command, "serverAck_1099", "SendVoiceMessageAckCMD"},
    {kCore, Kind::Command, "serverAck_1100", "GetVoiceMessageAckCMD"},
    {kCore, Kind::Command, "serverAck_1123", "QueryPlayerExtroInfoAck"},
    {kCore, Kind::Command, "serverAck_1144", "GetPrevMessageAckCMD"},
    {kCore, Kind::Command, "serverAck_1158", "GetFlowerStatAckCMD"},
    {kCore, Kind::Command, "serverAck_1159", "SendFlowerAckCMD"},
    {kCore, Kind::Command, "serverAck_1160", "GetFlowerTopTenAckCMD"},
    {kCore, Kind::Command, "serverAckTimeout_143", "SendFlowerReqTimeoutCMD"},
    {kCore, Kind::Command, "serverAckTimeout_142", "GetFlowerStatReqTimeoutCMD"},
    {kCore, Kind::Command, "serverAckTimeout_144", "GetFlowerTopTenReqTimeoutCMD"},
    {kCore, Kind::Command, "serverAck_1171", "KingLoginBroadcastAckCMD"},
    {kCore, Kind::Command, "serverAck_1190", "VipLoginBroadcastAckCMD"},
    {ModuleNames::CHAT, Kind::Proxy, "ChatProxy", "ChatProxy"},
    {ModuleNames::CHAT, Kind::Proxy, "LampProxy", "LampProxy"},
    {ModuleNames::CHAT, Kind::Proxy, "TopFlowerProxy", "TopFlowerProxy"},
    // QuestModuleStartupCMD
    {ModuleNames::QUEST, Kind::Command, "showQuestList", "ShowQuestListCMD"},
    {ModuleNames::QUEST, Kind::Command, "showQuestMap", "ShowQuestMapCMD"},
    {ModuleNames::QUEST, Kind::Command, "updateQuestState", "UpdateQuestStateCMD"},
    {ModuleNames::QUEST, Kind::Command, "checkCleanUpState", "CheckCleanUPStateCMD"},
    {ModuleNames::QUEST, Kind::Mediator, "QuestMediator", "QuestMediator"},
    {ModuleNames::QUEST, Kind::Proxy, "QuestProxy", "QuestProxy"},
    {kCore, Kind::Command, "serverAck_1080", "CleanUpAckCMD"},
    {kCore, Kind::Command, "serverAck_1079", "GetCleanUpStatAckCMD"},
    {kCore, Kind::Command, "serverAck_1081", "StopCleanUpAckCMD"},
    {kCore, Kind::Command, "serverAck_1110", "CleanUpBoostAckCMD"},
    {kCore, Kind::Command, "serverAck_1302", "GetDungeonInfoAckCMD"},
    {kCore, Kind::Command, "serverAck_1303", "RealDungeonRewardAckCMD"},
    // BaalModuleStartupCMD
    {ModuleNames::BAAL, Kind::Mediator, "BaalMediator", "BaalMediator"},
    {ModuleNames::BAAL, Kind::Mediator, "BaalFightResultMediator", "BaalFightResultMediator"},
    {ModuleNames::BAAL, Kind::Proxy, "BaalProxy", "BaalProxy"},
    {kCore, Kind::Command, "serverAck_1011", "QueryBaalListAckCMD"},
    {kCore, Kind::Command, "serverAck_1027", "BaalCombatAckCMD"},
    {kCore, Kind::Command, "serverAck_1030", "EncounterNewBaalAckCMD"},
    {kCore, Kind::Command, "serverAck_1031", "GetBaalRewardAckCMD"},
    {kCore, Kind::Command, "serverAck_1032", "QueryOneBaalInfoAckCMD"},
    {kCore, Kind::Command, "serverAck_1033", "BaalAskForHelpCMD"},
    {kCore, Kind::Command, "serverAck_1087", "RequestAssistFromFriendAckCMD"},
    {kCore, Kind::Command, "serverAck_1088", "BaalHasBeenKilledAckCMD"},
    {kCore, Kind::Command, "serverAckTimeout_27", "CombatReqTimeOutCMD"},
    {kCore, Kind::Command, "serverAckTimeout_11", "QueryBaalListAckTimeoutCMD"},
    // FriendModuleStartupCMD
    {kCore, Kind::Command, "serverAck_1020", "FriendListAckCMD"},
    {kCore, Kind::Command, "serverAck_1022", "ActorSearchAckCMD"},
    {kCore, Kind::Command, "serverAck_1023", "FriendAddAckCMD"},
    {kCore, Kind::Command, "serverAck_1026", "FriendAddListAckCMD"},
    {kCore, Kind::Command, "serverAck_1025", "FriendDelAckCMD"},
    {kCore, Kind::Command, "serverAck_1024", "FriendAddConfirmAckCMD"},
    {kCore, Kind::Command, "serverAck_1085", "FriendVisitAckCMD"},
    {kCore, Kind::Command, "serverAck_1086", "FriendBeVisitedAckCMD"},
    {kCore, Kind::Command, "serverAck_1111", "FriendRankPosAckCMD"},
    {kCore, Kind::Command, "serverAck_1117", "ArenaPosQueryAckCMD"},
    {kCore, Kind::Command, "serverAck_1139", "SendFriendChatAckCMD"},
    {kCore, Kind::Command, "serverAck_1140", "GetOfflineFChatAckCMD"},
    {kCore, Kind::Command, "serverAck_1141", "OfflineFChatCountAckCMD"},
    {kCore, Kind::Command, "serverAck_1142", "PushFriendChatAckCMD"},
    {kCore, Kind::Command, "serverAck_1153", "FriendBuySlotAckCMD"},
    {kCore, Kind::Command, "serverAckTimeout_125", "SendFriendChatTimeOutCMD"},
    {kCore, Kind::Command, "serverAckTimeout_20", "FriendListAckTimeOutCMD"},
    {kCore, Kind::Command, "serverAck_1197", "FriendAddNotifyAckCMD"},
    {ModuleNames::FRIEND, Kind::Proxy, "FriendProxy", "FriendProxy"},
    {ModuleNames::FRIEND, Kind::Command, "initFriendChatRecord", "ReadChatRecordFromDBCMD"},
    {ModuleNames::FRIEND, Kind::Mediator, "FriendMainMediator", "FriendMainMediator"},
    {ModuleNames::FRIEND, Kind::Mediator, "FriendShakeMediator", "FriendShakeMediator"},
    {ModuleNames::FRIEND, Kind::Mediator, "FriendInviteMediator", "FriendInviteMediator"},
    {ModuleNames::FRIEND, Kind::Mediator, "FriendRecommendMediator", "FriendRecommendMediator"},
    {ModuleNames::FRIEND, Kind::Mediator, "FriendBussinessCardMediator", "FriendBussinessCardMediator"},
    {ModuleNames::FRIEND, Kind::Mediator, "FriendChatMediator", "FriendChatMediator"},
    {ModuleNames::FRIEND, Kind::Mediator, "FriendSearchMediator", "FriendSearchMediator"},
    // CharacterModuleStartupCMD
    {ModuleNames::CHARACTER, Kind::Mediator, "CharacterMediator", "CharacterMediator"},
    {ModuleNames::CHARACTER, Kind::Proxy, "CharacterProxy", "CharacterProxy"},
    {kCore, Kind::Command, "serverAck_1036", "CrossKalpaAckCMD"},
    {kCore, Kind::Command, "serverAck_1309", "TrainingACKCMD"},
    {kCore, Kind::Command, "serverAck_1045", "QueryCrossKalpaInfoAckCMD"},
    {kCore, Kind::Command, "serverAck_1310", "QueryTrainingInfoAckCMD"},
    {kCore, Kind::Command, "serverAck_1012", "GetLeaderSkillListAckCMD"},
    {kCore, Kind::Command, "serverAck_1014", "BuySkillAckCMD"},
    {kCore, Kind::Command, "serverAck_1308", "QueryActorInfoAckCMD"},
    {kCore, Kind::Command, "serverAck_1077", "GetOutfitAckCMD"},
    {kCore, Kind::Command, "serverAck_1078", "ChangeOutfitAckCMD"},
    {kCore, Kind::Command, "serverAck_1108", "ActorResetCDAckCMD"},
    {kCore, Kind::Command, "serverAck_1305", "QueryKalpaAckCMD"},
    {kCore, Kind::Command, "serverAck_1306", "UpKalpaAckCMD"},
    {kCore, Kind::Command, "serverAck_1307", "ConfirmKalpaAckCMD"},
    // MarketModuleStartupCMD
    {kCore, Kind::Command, "serverAck_1048", "BazarRollAckCMD"},
    {kCore, Kind::Command, "serverAck_1049", "BazarGetRewardAckCMD"},
    {kCore, Kind::Command, "serverAck_1047", "QueryBazarInfoAckCMD"},
    {kCore, Kind::Command, "serverAckTimeout_47", "BazarRollReqTimeoutCMD"},
    {kCore, Kind::Command, "serverAckTimeout_48", "BazarGetRewardReqTimeoutCMD"},
    {ModuleNames::MARKET, Kind::Mediator, "MarketMediator", "MarketMediator"},
    // NationModuleStartupCMD
    {ModuleNames::NATION, Kind::Mediator, "NationUIMediator", "NationUIMediator"},
    {ModuleNames::NATION, Kind::Proxy, "NationProxy", "NationProxy"},
    {kCore, Kind::Command, "serverAck_1040", "NationInfoResponseCMD"},
    {kCore, Kind::Command, "serverAck_1041", "SetNoticeResponseCMD"},
    {kCore, Kind::Command, "serverAck_1043", "NationQuisleResponseCMD"},
    {kCore, Kind::Command, "serverAck_1042", "NationGetWelfareResponseCMD"},
    {kCore, Kind::Command, "serverAck_1044", "NationSelectResponseCMD"},
    {kCore, Kind::Command, "serverAck_1128", "NationPrestigeRankAck"},
    // NationFightModuleStartupCMD
    {ModuleNames::NATION_FIGHT, Kind::Mediator, "NationFightMediator", "NationFightMediator"},
    {ModuleNames::NATION_FIGHT, Kind::Proxy, "NationFightProxy", "NationFightProxy"},
    {kCore, Kind::Command, "serverAck_1298", "NationFightJoinAckCMD"},
    {kCore, Kind::Command, "serverAck_1299", "NationFightLeaveAckCMD"},
    {kCore, Kind::Command, "serverAck_1317", "NationFightMoveAckCMD"},
    {kCore, Kind::Command, "serverAck_1323", "NationFightSyncStatAckCMD"},
    {kCore, Kind::Command, "serverAck_1325", "NationFightQuitNotifyAckCMD"},
    {kCore, Kind::Command, "serverAck_1290", "NationFightGetMemberListAckCMD"},
    {kCore, Kind::Command, "serverAck_1326", "NationFightGetNFScoreAckCMD"},
    {kCore, Kind::Command, "serverAck_1291", "NationFightModifyNfMemberAckCMD"},
    {kCore, Kind::Command, "serverAck_1324", "NationFightSubAckCMD"},
    {kCore, Kind::Command, "serverAck_1327", "NationFightObserveAckCMD"},
    {kCore, Kind::Command, "serverAck_1329", "NationFightKickNotifyAckCMD"},
    // RankModuleStartupCMD
    {ModuleNames::RANK, Kind::Mediator, "PVPFihgtResultUIMediator", "PVPFihgtResultUIMediator"},
    {ModuleNames::RANK, Kind::Mediator, "RankUIMediator", "RankUIMediator"},
    {ModuleNames::RANK, Kind::Proxy, "RankProxy", "RankProxy"},
    {ModuleNames::RANK, Kind::Command, "playbackPvpFight", "PlaybackChallengeCMD"},
    {kCore, Kind::Command, "serverAck_1050", "ArenaListResponseCMD"},
    {kCore, Kind::Command, "serverAck_1052", "RankListResponseCMD"},
    {kCore, Kind::Command, "serverAck_1051", "ArenaChallengeAckCMD"},
    {kCore, Kind::Command, "serverAck_1054", "ArenaCombatResultReportAck"},
    {kCore, Kind::Command, "serverAck_1055", "ArenaSeasonnTimeAck"},
    {kCore, Kind::Command, "serverAck_1072", "MyRankAckCMD"},
    {kCore, Kind::Command, "serverAck_1126", "AreanResetCDAck"},
    {kCore, Kind::Command, "serverAckTimeout_49", "ArenaOpponetListTimeOutCMD"},
    {kCore, Kind::Command, "serverAck_1188", "QueryKingReardAckCMD"},
    {kCore, Kind::Command, "serverAck_1261", "FriendDuelAckCMD"},
    {kCore, Kind::Command, "serverAck_1260", "ArenaRevengeAckCMD"},
    // SettingsModuleStartupCMD
    {ModuleNames::SETTINGS, Kind::Proxy, "SettingsProxy", "SettingsProxy"},
    {ModuleNames::SETTINGS, Kind::Mediator, "SettingsUIMediator", "SettingsUIMediator"},
    {kCore, Kind::Command, "serverAck_1294", "GetCardCollectionInfoAckCMD"},
    // EliteQuestModuleStartupCMD
    {ModuleNames::ELITE_QUEST, Kind::Proxy, "EliteQuestProxy", "EliteQuestProxy"},
    {ModuleNames::ELITE_QUEST, Kind::Command, "syncEliteFightCount", "GetEliteDungeonFightCountCMD"},
    {ModuleNames::ELITE_QUEST, Kind::Command, "showEliteQuest", "ShowEliteQuestMapCMD"},
    {ModuleNames::ELITE_QUEST, Kind::Mediator, "EliteQuestMediator", "EliteQuestMediator"},
    {kCore, Kind::Command, "serverAck_1120", "GetEliteDungeonFightCountAck"},
    // ActiveModuleStartupCMD
    {ModuleNames::ACTIVE, Kind::Mediator, "ActiveMediator", "ActiveMediator"},
    {ModuleNames::ACTIVE, Kind::Proxy, "BathProxy", "ActiveProxy"},
    {kCore, Kind::Command, "serverAck_1121", "GetBathHouseInfoAckCMD"},
    {kCore, Kind::Command, "serverAck_1122", "EnterBathHouseAckCMD"},
    // BossModuleStartupCMD
    {ModuleNames::BOSS, Kind::Mediator, "BossMediator", "BossMediator"},
    {ModuleNames::BOSS, Kind::Mediator, "BossRankMediator", "BossRankMediator"},
    {ModuleNames::BOSS, Kind::Proxy, "BossRankProxy", "BossRankProxy"},
    {ModuleNames::BOSS, Kind::Proxy, "BossProxy", "BossProxy"},
    {ModuleNames::BOSS, Kind::Command, "showBossResult", "ShowBossResultCMD"},
    {kCore, Kind::Command, "serverAck_1147", "MyBossRankAckCMD"},
    {kCore, Kind::Command, "serverAck_1146", "BossPageRankAckCMD"},
    {kCore, Kind::Command, "serverAck_1149", "BossLatestAttackAckCMD"},
    {kCore, Kind::Command, "serverAck_1150", "BossStatusAckCMD"},
    {kCore, Kind::Command, "serverAck_1145", "BossResetCDAckCMD"},
    {kCore, Kind::Command, "serverAck_1151", "BossAttackAckCMD"},
    {kCore, Kind::Command, "serverAck_1196", "GlobalBossInstantRankAckCMD"},
    // LoginRewardModuleStartupCMD
    {ModuleNames::LOGIN_REWARD, Kind::Mediator, "LoginRewardUIMediator", "LoginRewardUIMediator"},
    {ModuleNames::LOGIN_REWARD, Kind::Proxy, "LoginRewardProxy", "LoginRewardProxy"},
    {kCore, Kind::Command, "serverAck_1156", "LoginRewardStateAckCMD"},
    {kCore, Kind::Command, "serverAck_1157", "LoginRewardAckCMD"},
    // DailySignModuleStartupCMD
    {ModuleNames::DAILY_SIGN, Kind::Proxy, "DailySignProxy", "DailySignProxy"},
    {ModuleNames::DAILY_SIGN, Kind::Mediator, "DailySignUIMediator", "DailySignUIMediator"},
    {ModuleNames::DAILY_SIGN, Kind::Command, "showDailySignPage", "ShowDailySignPageCMD"},
    {ModuleNames::DAILY_SIGN, Kind::Command, "requireSignInState", "RequireSignInStateCMD"},
    {ModuleNames::DAILY_SIGN, Kind::Command, "requirePlayDiceResult", "RequirePlayDiceResultCMD"},
    {kCore, Kind::Command, "serverAck_1154", "ReceiveSignInStateCMD"},
    {kCore, Kind::Command, "serverAck_1155", "ReceivePlayDiceResultCMD"},
    // NeedForFightModuleStartupCMD
    {ModuleNames::NEED_FOR_FIGHT, Kind::Mediator, "NeedForFightMediator", "NeedForFightMediator"},
    {ModuleNames::NEED_FOR_FIGHT, Kind::Proxy, "NeedForFightProxy", "NeedForFightProxy"},
    {ModuleNames::NEED_FOR_FIGHT, Kind::Proxy, "NeedForFightRankProxy", "NeedForFightRankProxy"},
    {ModuleNames::NEED_FOR_FIGHT, Kind::Command, "checkCombatRecord", "CheckCombatRecordCMD"},
    {ModuleNames::NEED_FOR_FIGHT, Kind::Command, "checkTeamFightReward", "CheckTeamFightReward"},
    {ModuleNames::NEED_FOR_FIGHT, Kind::Command, "clearTeamFightData", "ClearTeamFightDataCMD"},
    {ModuleNames::NEED_FOR_FIGHT, Kind::Command, "CHECK_NFF_STATUS", "NFFCheckStatusCMD"},
    {kCore, Kind::Command, "serverAck_1163", "NFFCreateRoomAckCMD"},
    {kCore, Kind::Command, "serverAck_1166", "NFFLeaveRoomAckCMD"},
    {kCore, Kind::Command, "serverAck_1164", "NFFEnterRoomAckCMD"},
    {kCore, Kind::Command, "serverAck_1161", "NFFGetFriendRoomListAckCMD"},
    {kCore, Kind::Command, "serverAck_1162", "NFFGetRandomRoomListAckCMD"},
    {kCore, Kind::Command, "serverAck_1170", "NFFRoomMemberAckCMD"},
    {kCore, Kind::Command, "serverAck_1182", "TeamFightStatusAck"},
    {kCore, Kind::Command, "serverAck_1167", "NFFMemberReadyAckCMD"},
    {kCore, Kind::Command, "serverAck_1175", "NFFKickMemberAckCMD"},
    {kCore, Kind::Command, "serverAck_1180", "NFFRoomPublicAckCMD"},
    {kCore, Kind::Command, "serverAckTimeout_155", "TFightGetCombatRecordTimeOutCMD"},
    {kCore, Kind::Command, "serverAck_1176", "TeamFightRecieveRewardAck"},
    {kCore, Kind::Command, "serverAck_1174", "NeedForFightRankAckCMD"},
    {kCore, Kind::Command, "serverAck_1185", "NeedForFightSelfRankAckCMD"},
    {kCore, Kind::Command, "serverAck_1173", "NFFGetFriendListAckCMD"},
    {kCore, Kind::Command, "serverAck_1165", "NFFInviteAckCMD"},
    {kCore, Kind::Command, "serverAck_1181", "NFFInviteFriendNotifyAckCMD"},
    {kCore, Kind::Command, "serverAck_1177", "NFFOtherRewardAckCMD"},
    {kCore, Kind::Command, "serverAck_1186", "NFFTimeAckCMD"},
    {kCore, Kind::Command, "serverAck_1169", "TeamFightStartAck"},
    {kCore, Kind::Command, "serverAck_1172", "GetCombatRecordAck"},
    // UpdatModuleStartup
    {ModuleNames::UPDATE, Kind::Mediator, "UpdateUIMediator", "UpdateUIMediator"},
    {ModuleNames::UPDATE, Kind::Proxy, "UpdateProxy", "UpdateProxy"},
    {ModuleNames::UPDATE, Kind::Command, "checkHDAvailable", "CheckHDAvailableCMD"},
    {ModuleNames::UPDATE, Kind::Command, "updateCompleted", "UpdateCompleteCMD"},
    {ModuleNames::UPDATE, Kind::Command, "updateResolution", "UpdateResolutionCMD"},
    // GuildModuleStartupCMD
    {ModuleNames::GUILD, Kind::Mediator, "FightUIMediator", "GuildMediator"},
    {ModuleNames::GUILD, Kind::Proxy, "GuildProxy", "GuildProxy"},
    {kCore, Kind::Command, "serverAck_1200", "GuildCreateAckCMD"},
    {kCore, Kind::Command, "serverAck_1198", "GuildStatusAckCMD"},
    {kCore, Kind::Command, "serverAck_1199", "GuildListAckCMD"},
    {kCore, Kind::Command, "serverAck_1201", "GuildJoinAckCMD"},
    {kCore, Kind::Command, "serverAck_1208", "GuildGetMemberListAckCMD"},
    {kCore, Kind::Command, "serverAck_1218", "GuildDisbandAckCMD"},
    {kCore, Kind::Command, "serverAck_1205", "GuildLeaveAckCMD"},
    {kCore, Kind::Command, "serverAck_1209", "GuildGetApplicantListAckCMD"},
    {kCore, Kind::Command, "serverAck_1203", "GuildJoinApproveAckCMD"},
    {kCore, Kind::Command, "serverAck_1210", "GuildKickAckCMD"},
    {kCore, Kind::Command, "serverAck_1207", "GuildTitleTransferAckCMD"},
    {kCore, Kind::Command, "serverAck_1212", "GuildSetSloganAckCMD"},
    {kCore, Kind::Command, "serverAck_1213", "GuildGetNewsAckCMD"},
    {kCore, Kind::Command, "serverAck_1214", "GuildNewsNotifyAckCMD"},
    {kCore, Kind::Command, "serverAck_1322", "GuildCoinExchangeAckCMD"},
    {kCore, Kind::Command, "serverAck_1321", "GuildMallStatusAckCMD"},
    {kCore, Kind::Command, "serverAck_1228", "GuildMallBuyAckCMD"},
    {kCore, Kind::Command, "serverAck_1222", "GuildDungeonStatusAckCMD"},
    {kCore, Kind::Command, "serverAck_1223", "GuildDungeonOpenAckCMD"},
    {kCore, Kind::Command, "serverAck_1224", "GuildDungeonCombatAckCMD"},
    {kCore, Kind::Command, "serverAck_1225", "GuildBidStatusAckCMD"},
    {kCore, Kind::Command, "serverAck_1226", "GuildBidAckCMD"},
    {kCore, Kind::Command, "serverAck_1232", "GuildBidRankAckCMD"},
    {kCore, Kind::Command, "serverAck_1230", "GuildCombatSettleAckCMD"},
    {kCore, Kind::Command, "serverAck_1202", "GuildJoinNotifyAckCMD"},
    {kCore, Kind::Command, "serverAck_1211", "GuildKickNotifyAckCMD"},
    {kCore, Kind::Command, "serverAck_1285", "GuildGetFlowerKingAckCMD"},
    {kCore, Kind::Command, "serverAck_1297", "GuildReNameAckCMD"},
    {kCore, Kind::Command, "serverAck_1312", "GuildFightStateQueryAckCMD"},
    {kCore, Kind::Command, "serverAck_1313", "GuildFightRankQueryAckCMD"},
    {kCore, Kind::Command, "serverAck_1314", "GuildFightMemberQueryAckCMD"},
    {kCore, Kind::Command, "serverAck_1315", "GuildFightChallengeAckCMD"},
    {kCore, Kind::Command, "serverAck_1316", "GuildFightCombatRecordQueryAckCMD"},
    // EquipModuleStartupCMD
    {ModuleNames::EQUIP, Kind::Proxy, "EquipmentProxy", "EquipmentProxy"},
    {ModuleNames::EQUIP, Kind::Mediator, "EquipmentUIMediator", "EquipmentUIMediator"},
    {ModuleNames::EQUIP, Kind::Mediator, "SelectEquipForArmUIMediator", "SelectEquipForArmUIMediator"},
    {ModuleNames::EQUIP, Kind::Mediator, "SelectEquipForProtectMediator", "SelectEquipForProtectMediator"},
    {ModuleNames::EQUIP, Kind::Mediator, "SelectEquipForExchangeMediator", "SelectEquipForExchangeMediator"},
    {ModuleNames::EQUIP, Kind::Mediator, "EquipEvolutionUIMediator", "EquipEvolutionUIMediator"},
    {ModuleNames::EQUIP, Kind::Mediator, "EquipSetUIMediator", "EquipSetUIMediator"},
    {ModuleNames::EQUIP, Kind::Command, "playBackRobberyFight", "PlayBackRobFightCMD"},
    {ModuleNames::EQUIP, Kind::Command, "autoSetEquipment", "AutoSetEquipmentsCMD"},
    {ModuleNames::EQUIP, Kind::Command, "takeOffEquipment", "TakeOffEquipmentCMD"},
    {kCore, Kind::Command, "serverAck_1263", "GetAllEquipAckCMD"},
    {kCore, Kind::Command, "serverAck_1265", "GetTeamEquipAckCMD"},
    {kCore, Kind::Command, "serverAck_1264", "ChangeArmedEquipAckCMD"},
    {kCore, Kind::Command, "serverAck_1266", "EquipUpgradeAckCMD"},
    {kCore, Kind::Command, "serverAck_1267", "SellEquipmentAckCMD"},
    {kCore, Kind::Command, "serverAck_1269", "GetScrollListAckCMD"},
    {kCore, Kind::Command, "serverAck_1270", "EquipEvolutionAckCMD"},
    {kCore, Kind::Command, "serverAck_1268", "SynthesisScrollAckCMD"},
    {kCore, Kind::Command, "serverAck_1272", "ScrollRobberyAckCMD"},
    {kCore, Kind::Command, "serverAck_1271", "ScrollRobberyQueryAckCMD"},
    {kCore, Kind::Command, "serverAck_1275", "ScrollRobberyRevengeQueryAckCMD"},
    {kCore, Kind::Command, "serverAck_1276", "ScrollRobberyRevengeAckCMD"},
    {kCore, Kind::Command, "serverAck_1273", "ScrollRobberyTokenQueryAckCMD"},
    {kCore, Kind::Command, "serverAck_1274", "ScrollRobberyPurchaseAckCMD"},
    {kCore, Kind::Command, "serverAck_1277", "EquipAdvanceAckCMD"},
    {kCore, Kind::Command, "serverAck_1278", "GetSynthesisScrollsListAckCMD"},
    {kCore, Kind::Command, "serverAck_1279", "GatherSynthesisScrollAckCMD"},
    {kCore, Kind::Command, "serverAck_1280", "ScrollRobberyNotifyAckCMD"},
    {kCore, Kind::Command, "serverAck_1281", "GetEquipFragmentListAckCMD"},
    {kCore, Kind::Command, "serverAck_1282", "EquipFragmentSynthesisAckCMD"},
    {kCore, Kind::Command, "serverAck_1289", "ScrollRobCDResetAckCMD"},
    {kCore, Kind::Command, "serverAck_1293", "GetActorArmInfoAckCMD"},
    // DailyRankModuleStartupCMD
    {ModuleNames::DAILY_RANK, Kind::Mediator, "DailyRankUIMediator", "DailyRankUIMediator"},
    {ModuleNames::DAILY_RANK, Kind::Proxy, "DailyRankProxy", "DailyRankProxy"},
    {kCore, Kind::Command, "serverAck_1286", "DailyRankListAckCMD"},
    // HelpModulesStartupCMD
    {ModuleNames::HELP, Kind::Mediator, "HelpUIMediator", "HelpUIMediator"},
    // LoginModuleStartupCMD
    {kCore, Kind::Command, "serverAck_1002", "GetLoginAckCMD"},
    {kCore, Kind::Command, "serverAck_1018", "GetZaphLoginAckCMD"},
    {kCore, Kind::Command, "serverAck_1192", "Get91LoginAckCMD"},
    {kCore, Kind::Command, "serverAck_1194", "GetIToolsLoginAckCMD"},
    {kCore, Kind::Command, "serverAck_1019", "GetActorNewAckCMD"},
    {kCore, Kind::Command, "serverAckTimeout_2", "ActorNewTimeOutCMD"},
    {kCore, Kind::Command, "serverAck_1064", "GenerateNameAckCMD"},
    {kCore, Kind::Command, "serverAck_1093", "ChooseFirstCardAckCMD"},
    {kCore, Kind::Command, "serverAck_1250", "QueryAccountAckCMD"},
    {kCore, Kind::Command, "serverAck_1251", "BindGuestAccountAckCMD"},
    {kCore, Kind::Command, "serverAck_1319", "GetTransferableServerListAckCMD"},
    {kCore, Kind::Command, "serverAck_1283", "ChangeServerAckCMD"},
    {ModuleNames::LOGIN, Kind::Command, "checkOrbkitLogin", "CheckOrbkitLoginCMD"},
    {ModuleNames::LOGIN, Kind::Command, "startHloxConnect", "StartConnectHloxServerCMD"},
    {ModuleNames::LOGIN, Kind::Mediator, "LoginUIMediator", "LoginUIMediator"},
    {ModuleNames::LOGIN, Kind::Proxy, "LoginProxy", "LoginProxy"},
};

/// Classes that are another's name: one command serves several replies or time-outs alike.
const std::map<std::string_view, std::type_index> kAliases = {
    {"ChangeNameTimeOutCMD", typeid(ChangeNameTimeOutCMD)},
    {"GetFlowerStatReqTimeoutCMD", typeid(GetFlowerStatReqTimeoutCMD)},
    {"GetFlowerTopTenReqTimeoutCMD", typeid(GetFlowerTopTenReqTimeoutCMD)},
    {"Get91LoginAckCMD", typeid(Get91LoginAckCMD)},
    {"GetIToolsLoginAckCMD", typeid(GetIToolsLoginAckCMD)},
};

/// The fixture takes these away before the login screen would look for servers.
bool removedByTheFixture(const Registration& row)
{
    // The facade is compared as text and applies to both names, which is why the parentheses are
    // needed: && binds tighter than ||, so without them a "LoginUIMediator" on any facade would
    // match. Of the four rows on ModuleNames::LOGIN, "checkOrbkitLogin" and "LoginProxy" give
    // false here and are still checked. The two removed ones stay in the table so that it goes on
    // listing the whole start-up, and the test merely skips them, without asserting that they are
    // absent.
    return row.facade == ModuleNames::LOGIN && (row.name == "startHloxConnect" || row.name == "LoginUIMediator");
}

// Reduces a type to its bare class name so that it can be compared with Registration::className.
// Two classes of the same name in different namespaces give the same result, so the comparison
// tells classes apart by their last name only. It returns an owning string, since a view into the
// local one would dangle once the function ends.
std::string nameOf(const std::type_info& type)
{
    // The text comes from engine::typeName rather than from type.name(), whose form is left to the
    // implementation and is mangled on some compilers, so it couldn't be compared directly with a
    // name written in the table.
    const std::string name = engine::typeName(type);
    // Keeps what follows the last colon. For "chat::SendFlowerAckCMD" rfind gives 5, so the result
    // starts at 6 and is "SendFlowerAckCMD". A name without a colon needs no branch of its own:
    // rfind then gives npos, the largest size_t, and adding 1 wraps it to 0, so the whole name is
    // returned. This expects plain class names; in a template name with a qualified argument, the
    // last colon would lie inside the angle brackets.
    return name.substr(name.rfind(':') + 1);
}

/// What a facade holds under the row's name, or null.
const mvc::Notifier* registered(const Registration& row)
{
    // The lookup starts afresh for each row, so the rows don't depend on one another or on their
    // order in the table. Binding to a const reference avoids a copy and limits this helper to the
    // facade's const methods: it can look at registrations but not add or remove any through this
    // name.
    const mvc::Facade& facade = mvc::facade(row.facade);
    // There is no default label, so that compilers which warn about unhandled enumerators can
    // point here when Kind grows. The three results have different static types, and returning
    // each as a pointer to mvc::Notifier is what lets the caller treat them alike; the exact class
    // is recovered later with typeid.
    switch (row.kind) {
    // Commands are found by the notification that triggers them, not by their class. The row for
    // "serverAck_1158" on the core facade thus asks for that notification and expects the object
    // found to be a GetFlowerStatAckCMD.
    case Kind::Command: return facade.retrieveCommand(row.name);
    // Mediators are found by the name they are registered under, which may differ from the class.
    // For the row {GUILD, Mediator, "FightUIMediator", "GuildMediator"}, the third field is what
    // is searched for here and the fourth is used only afterwards, in the type comparison.
    case Kind::Mediator: return facade.retrieveMediator(row.name);
    // Proxies work the same way: "BathProxy" on ModuleNames::ACTIVE is the name to search for, and
    // the object behind it is expected to be an ActiveProxy.
    case Kind::Proxy: return facade.retrieveProxy(row.name);
    }
    // Reached only if kind holds a value that is none of the enumerators, which a cast could
    // produce. Without this line such a value would run off the end of a function that must return
    // something, which is undefined behaviour; with it, the row is reported like any other that
    // finds nothing.
    return nullptr;
}

// Startup is an alias of GameTest, so the tests are reported under the suite name Startup while
// the fixture class that runs before and after each one is GameTest. GoogleTest builds a new
// fixture object for every test, and the body here only reads, so it relies on set-up alone. The
// check runs from the table to the facades, which means that a new registration is covered once it
// has a row in kRegistrations.
TEST_F(Startup, EveryModuleRegistersEachOfItsCommandsMediatorsAndProxiesOnItsFacade)
{
    // All rows are handled in one test, so the fixture's set-up is paid for once rather than once
    // for each row. The price is that one bad row must not stop the others, and the loop therefore
    // uses only non-fatal checks.
    for (const Registration& row : kRegistrations) {
        // Attaches the row's name and facade to every failure raised until the end of this
        // iteration, where the trace is dropped again and the next row sets its own. It must come
        // before the checks, because the messages below don't say which row they belong to. Name
        // and facade are both given since the name alone can be ambiguous, as with
        // "FightUIMediator".
        SCOPED_TRACE(fmt::format("{} on \"{}\"", row.name, row.facade));
        // Has to be tested before the lookup: these rows describe registrations that the fixture
        // has already undone, so looking them up would count their absence as a failure.
        if (removedByTheFixture(row))
            continue;
        // Points to the object the facade holds and is used only within this iteration, so nothing
        // here deletes or keeps it. It is typed as the common base, which is enough because only
        // its run-time type matters.
        const mvc::Notifier* found = registered(row);
        // Null must be dealt with before the typeid expressions below. Applying typeid to a
        // dereferenced null pointer of a polymorphic type throws std::bad_typeid, which would end
        // the whole test with an exception instead of a message about this one row.
        if (!found) {
            // A non-fatal failure: it marks the test as failed but lets it run on, so a single run
            // lists every missing registration. A FAIL() or ASSERT_ macro would return from the
            // test at the first one and leave the rest of the table unchecked.
            ADD_FAILURE() << "nothing is registered";
            // ADD_FAILURE doesn't leave the iteration by itself, so this is what keeps the null
            // pointer from reaching the type comparison.
            continue;
        }
        // An alias has no run-time name of its own: typeid yields the class it stands for. For
        // "Get91LoginAckCMD", nameOf() would return that other class's name and the text
        // comparison would fail, so the row is matched by type_index. "GetLoginAckCMD" isn't in
        // kAliases and goes to the comparison by name. A command turned into an alias therefore
        // needs an entry there as well as its row. In both branches typeid(*found) gives the
        // object's actual class rather than Notifier, which requires Notifier to have a virtual
        // function.
        if (const auto alias = kAliases.find(row.className); alias != kAliases.end())
            EXPECT_EQ(std::type_index(typeid(*found)), alias->second);
        else
            EXPECT_EQ(nameOf(typeid(*found)), row.className);
    }
}

// Looks at mediators that the first test also finds through the table, but checks what they listen
// for instead of their class. The comparison is exact, so a notification added to one of them
// fails this test just as a dropped one does, and the expected list here has to change together
// with the mediator.
TEST_F(Startup, TheFriendPagesThatNoScreenOpensHearOnlyTheNoticesThatWouldOpenThem)
{
    // Local to this test because no other code needs it. Like Registration, it is filled by
    // position: the mediator's registered name first, then everything it is expected to listen
    // for.
    struct Case {
        // Used both as the lookup name on the friend facade and as the text printed with a
        // failure, since this test sets no scoped trace.
        std::string_view mediator;
        // Held as a vector of strings so that it can be compared directly with what the mediator
        // returns. Vector equality covers length, content and order, so a mediator with two
        // interests would have to list them here in the same order.
        std::vector<std::string> interests;
    };
    // Plain const rather than constexpr as in the registration table, because each case holds a
    // vector, which allocates memory at run time. The empty braces for "FriendSearchMediator" are
    // an expectation in their own right and not a gap: they make an empty vector, and the case
    // passes only if that mediator lists no interests at all.
    const Case cases[] = {
        {"FriendRecommendMediator", {"showFriendRecommend"}},
        {"FriendBussinessCardMediator", {"showFriendBussinessCard"}},
        {"FriendSearchMediator", {}},
    };
    // Taken by reference so that the vector and its strings aren't copied for each case.
    for (const Case& each : cases) {
        // All three cases are looked up on the friend module's own facade, where the table also
        // lists them; the core facade isn't involved. The lookup is by registered name, which for
        // these three is the same as the class name.
        const mvc::Mediator* mediator = mvc::facade(ModuleNames::FRIEND).retrieveMediator(each.mediator);
        // Fatal, unlike the null check in the first test, because the next line calls a method
        // through the pointer. A missing mediator ends this test at once, so the cases after it
        // aren't checked in that run, and the name in the message tells which case it stopped at.
        ASSERT_NE(mediator, nullptr) << each.mediator;
        // Non-fatal, so a wrong list for one mediator still lets the remaining ones be compared.
        // For "FriendRecommendMediator" the call must return exactly one entry,
        // "showFriendRecommend"; an empty list, or that entry along with another, would fail.
        EXPECT_EQ(mediator->listNotificationInterests(), each.interests) << each.mediator;
    }
}

} // namespace
