// How each record prints its fields where their type alone does not say, written out once more apart from the schemas,
// from the descriptions of the records, and held against the generated ones. A record listed here prints every field
// that is not named in its line by the form of its type.

#include "proto/Catalog.h"
#include "res/Catalog.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

using namespace ombrel_kbr;

namespace {

/// `namespace:Record field=form ...`, where a form is hex, ip, masked, date or datetime; `#` begins a comment.
constexpr std::string_view kForms = R"(
# Beyond the credentials, who the player is (open ids, device and account names) stays out of the logs too.
proto:qvpkg_head head_length=hex
proto:GuildFightRankInfo
proto:GuildFightSimpleRecordInfo
proto:GuildFightMemberInfo
proto:GuildFightRecordInfo
proto:GuildFightStateQueryReq
proto:GuildFightStateQueryAck
proto:GuildFightRankQueryReq
proto:GuildFightRankQueryAck
proto:GuildFightMemberQueryReq
proto:GuildFightMemberQueryAck
proto:GuildFightChallengeReq
proto:GuildFightChallengeAck
proto:GuildFightCombatRecordQueryReq
proto:GuildFightCombatRecordQueryAck
proto:POINT
proto:GetNFMemberListReq
proto:GetNFMemberListAck member_count=hex sub_player_count=hex
proto:ModifyNFMemberReq member_count=hex
proto:ModifyNFMemberAck member_count=hex
proto:PlayerMiniInfo avatar_hp=hex card_total_hp=hex
proto:NFJoinReq
proto:NFJoinAck is_in_bf=hex is_in_bf_before=hex
proto:NFObserverJoinReq
proto:NFObserverJoinAck
proto:NFObserverLeaveReq
proto:NFObserverLeaveAck
proto:NFLeaveReq
proto:NFLeaveAck
proto:NFMoveReq
proto:NFMoveAck
proto:NFKickPlayerReq
proto:NFKickPlayerAck
proto:NFBanPlayerReq
proto:NFBanPlayerAck
proto:KillInfo
proto:NFSyncStatAck nation_count=hex flag_count=hex flag_owner=hex
proto:NFSubInfoAck sub_queue_size=hex my_pos=hex
proto:NFQuitNotifyAck
proto:NFKickNotifyAck
proto:GetNFScoreReq not_used=hex
proto:GetNFScoreAck nation_count=hex
proto:CrossKalpaReq
proto:CrossKalpaAck
proto:QueryCrossKalpaInfoReq
proto:QueryCrossKalpaInfoAck
proto:QueryActorInfoReq
proto:QueryActorInfoAck
proto:TrainingReq
proto:TrainingAck
proto:QueryTrainingInfoReq
proto:QueryTrainingInfoAck
proto:ActorResetCDReq
proto:ActorResetCDAck
proto:QueryElementKalpaInfoReq
proto:QueryElementKalpaInfoAck element_kalpa_change_value=hex
proto:UpElementKalpaReq
proto:UpElementKalpaAck element_kalpa_change_value=hex
proto:ConfirmUpElementKalpaReq
proto:ConfirmUpElementKalpaAck
proto:NewQueryActorInfoReq
proto:NewQueryActorInfoAck
proto:NewTrainingReq
proto:NewTrainingAck
proto:QueryNewTrainingInfoReq
proto:QueryNewTrainingInfoAck
proto:TextMessage content=hex
proto:VoiceMessage seconds=hex
proto:RevolvingLampMessage
proto:RecvMessage
proto:EnterChatRoomReq message_count=hex
proto:EnterChatRoomAck message_count=hex
proto:QuitChatRoomReq
proto:QuitChatRoomAck
proto:SendMessageReq content=hex
proto:SendMessageAck
proto:ReceiveMessageAck
proto:GetPrevChannelMessageReq channel=hex message_count=hex
proto:GetPrevChannelMessageAck channel=hex message_count=hex message_left=hex
proto:SendVoiceMessageReq content=hex
proto:SendVoiceMessageAck
proto:GetVoiceMessageReq
proto:GetVoiceMessageAck content=hex
proto:GetRecentRevolvingLampReq
proto:GetRecentRevolvingLampAck
proto:RevolvingLampEventAck
proto:NationMiniInfo
proto:QueryPlayerExtraInfoReq
proto:QueryPlayerExtraInfoAck nation=hex
proto:GetNationMiniInfoReq
proto:GetNationMiniInfoAck
proto:GetMergedNationMiniInfoReq
proto:GetMergedNationMiniInfoAck
proto:KingMiniInfo
proto:KingLoginBroadcastAck
proto:Vip10LoginBroadcastAck
proto:GetFlowerStatReq
proto:GetFlowerStatAck
proto:SendFlowerReq
proto:SendFlowerAck
proto:GetFlowerTopTenReq num=hex
proto:FlowerListItem nation=hex
proto:GetFlowerTopTenAck count=hex
proto:GetFlowerHistoryReq
proto:GetFlowerHistoryAck
proto:BRArenaContent
proto:BRDuelContent
proto:BRRobberyContent
proto:BRStruct
proto:SendMailStruct
proto:SendMailReq
proto:SendMailAck
proto:MailFullStruct
proto:GetMailListReq
proto:GetMailListAck
proto:DeleteMailReq
proto:DeleteMailAck
proto:GetMailAttachReq
proto:GetMailAttachAck
proto:ReadMailReq
proto:ReadMailAck
proto:HasNewMailAck
proto:UnreadMailCountAck
proto:CombatedBrAck
proto:SendFChatReq
proto:SendFChatAck
proto:FChatStruct
proto:GetOfflineFChatReq once_num=hex
proto:GetOfflineFChatAck count=hex rest_num=hex
proto:DeleteFChatReq
proto:DeleteFChatAck
proto:PushFChatAck
proto:GetOfflineFChatCountReq not_used=hex
proto:GetOfflineFChatCountAck
proto:ActorLevelupNotify
proto:QueryAllCardLeadersReq
proto:CardLeaderInfo
proto:QueryAllCardLeadersAck
proto:SetReinforcementReq
proto:SetReinforcementAck
proto:SetCardLeaderReq
proto:SetCardLeaderAck
proto:CardLeaderRewardAck
proto:ReinforcementResetCDReq
proto:ReinforcementResetCDAck
proto:FeedbackReq
proto:FeedbackAck
proto:FeedbackReq_SS openid=masked
proto:GetOutfitListReq
proto:OutfitItem
proto:GetOutfitListAck
proto:UpdateOutfitExpireInfoAck
proto:ChangeOutfitReq
proto:ChangeOutfitAck
proto:SetNewUserGuideProgressReq
proto:SetNewUserGuideProgressAck
proto:GetNewUserGuideProgressReq
proto:GetNewUserGuideProgressAck
proto:GetShareStatusReq
proto:GetShareStatusAck
proto:ShareReq
proto:ShareAck
proto:QueryMonthCardInfoReq
proto:QueryMonthCardInfoAck is_buy=hex mc_type=hex days_left=hex
proto:BuyMonthCardReq
proto:BuyMonthCardAck
proto:DrawMonthCardPoolReq
proto:DrawMonthCardPoolAck
proto:QueryChangeNameStatReq
proto:QueryChangeNameStatAck
proto:ChangeNameReq
proto:ChangeNameAck
proto:GetTransferableServerListReq
proto:GetTransferableServerListAck
proto:ChangeServerReq
proto:ChangeServerAck
proto:UserDeviceInfo identity_id=masked
proto:GetActorGSReq
proto:CardGS
proto:GetActorGSAck
proto:ActivityMiniInfo oper=hex
proto:QueryActivityReq
proto:QueryActivityAck
proto:TestSizeReq
proto:TestSizeAck
proto:WorldChatRankElement
proto:WorldChatRankListReq
proto:WorldChatRankListAck
proto:WorldChatSelfRankListReq
proto:WorldChatSelfRankListAck
proto:QueryBaalListReq
proto:BaalBriefInfo round_num=hex
proto:QueryBaalListAck
proto:EncounterNewBaal
proto:QueryOneBaalInfoReq
proto:BaalPlayerInfo card_count=hex
proto:BaalFightInfo participator_count=hex combat_count=hex
proto:QueryOneBaalInfoAck
proto:BaalCombatReq
proto:BaalCombatAck
proto:GetBaalRewardReq
proto:GetBaalRewardAck
proto:GetBaalRewardReq_SS vitality_reward=hex
proto:BaalAskForHelpReq
proto:RequestAssistFromFriendAck
proto:BaalHasBeenKilledAck
proto:BaalFullInfo
proto:DefaultErrorMsg
proto:ActorLoginData pay_token=masked login_pfkey=masked
proto:ZaphAccountLoginReq
proto:ZaphAccountLoginAck openid=masked
proto:P91LoginData session_id=masked
proto:P91LoginReq
proto:P91LoginAck
proto:iToolsLoginData session_id=masked
proto:iToolsLoginReq
proto:QueryAccountReq account=masked
proto:QueryAccountAck account_exist=hex
proto:BindGuestAccountReq iMEI=masked
proto:BindGuestAccountAck
proto:ActorLoginReq
proto:ActorLoginAck
proto:ActorQuickLoginReq
proto:ActorQuickLoginAck
proto:PlatformMiniInfo
proto:GetAllCardsReq
proto:GetAllCardsAck
proto:CardCollectInfo
proto:GetCardCollectInfoReq
proto:GetCardCollectInfoAck
proto:ActorPingReq
proto:ActorPingAck
proto:ActorLogoutReq
proto:ActorLogoutAck
proto:GenerateNameReq
proto:GenerateNameAck
proto:ActorNewReq openid=masked
proto:ActorNewAck openid=masked
proto:ChooseFirstCardReq
proto:ChooseFirstCardAck
proto:iosPayment iosReceipt=masked
proto:ActorBalanceQueryReq
proto:ActorBalanceQueryAck
proto:QueryTopupTodayInfoReq
proto:QueryTopupTodayInfoAck
proto:LotteryConfigReq
proto:LotteryConfigAck
proto:ActorLotteryReq
proto:ActorLotteryAck
proto:DungeonLotteryReq
proto:DungeonLotteryAck
proto:CardSellReq
proto:CardSellAck
proto:CardComposeReq
proto:CardComposeAck
proto:CardEvolutionReq
proto:CardEvolutionAck
proto:CardRandomSynthetizeReq
proto:CardRandomSynthetizeAck
proto:CardFormulaSynthetizeReq
proto:CardFormulaSynthetizeAck
proto:FormulaSynthetizeMaterial
proto:GenericFormulaSynthetizeReq
proto:SynthetizeProductGoods
proto:SynthetizeProductCards
proto:SynthetizeProductEquips
proto:GenericFormulaSynthetizeAck
proto:DungeonTeamsetReq
proto:DungeonTeamsetAck
proto:SetFullFormationReq
proto:SetFullFormationAck
proto:QueryOpenedFormationReq
proto:QueryOpenedFormationAck
proto:GoodsBuyReq
proto:GoodsBuyAck
proto:GoodsUseReq
proto:GoodsUseAck
proto:GmCommandReq
proto:GmCommandAck
proto:ActorLimitDataAck
proto:ActorFuncReq
proto:ActorFuncAck
proto:SyncDataAck
proto:VIPChangeAck
proto:GetGrowthRewardListAck
proto:GetGrowthRewardReq
proto:GetGrowthRewardAck
proto:GetSignInRewardListAck
proto:GetSignInRewardAck curr_month=hex
proto:GetSignInStatAck curr_month=hex curr_pos=hex dice_count=hex
proto:PlayDiceAck dice_result=hex new_pos=hex dice_count=hex reward_count=hex
proto:GetEverydayActivityRewardListAck dungeon_combat_count_today=hex
proto:GetEverydayActivityRewardReq
proto:GetEverydayActivityRewardAck
proto:NewRewardNotificationAck
proto:GetLoginRewardStatAck login_day_count=hex get_reward_stat=hex
proto:GetLoginRewardReq day=hex
proto:GetLoginRewardAck login_day_count=hex get_reward_stat=hex reward_count=hex
proto:GetLeaderSkillListReq
proto:GetLeaderSkillListAck
proto:SetActiveLeaderSkillReq
proto:SetActiveLeaderSkillAck
proto:BuyLeaderSkillReq
proto:BuyLeaderSkillAck
proto:GetCheerSquadListReq
proto:GetCheerSquadListAck
proto:SetCheerCardReq
proto:SetCheerCardAck
proto:DungeonCombatReq
proto:DungeonCombatAck
proto:GetLastDungeonCombatAckReq
proto:GetLastDungeonCombatAckAck
proto:DungeonCombatReviveReq
proto:DungeonCombatReviveAck
proto:DungeonRewardReq
proto:DungeonRewardAck
proto:GetDungeonInfoReq
proto:GetDungeonInfoAck
proto:RealDungeonRewardReq
proto:RealDungeonRewardAck
proto:GetCardFragmentListReq
proto:GetCardFragmentListAck
proto:CardFragmentSynthetizeReq
proto:CardFragmentSynthetizeAck
proto:CardFragmentToSoulChipReq
proto:CardFragmentToSoulChipAck
proto:CleanUpReq
proto:CleanUpAck
proto:GetCleanUpStatReq
proto:TinyCard
proto:TinyEquipment
proto:TinyScroll
proto:TinyEquipFragment
proto:GetCleanUpStatAck
proto:StopCleanUpReq
proto:StopCleanUpAck
proto:CleanUpBoostReq
proto:CleanUpBoostAck
proto:HaveSeenCleanUpFinalResultReq
proto:GetEliteDungeonFightCountReq
proto:GetEliteDungeonFightCountAck conquer_count=hex total_conquer_count=hex use_free_gold_large=hex
proto:CombatRecordGetReq
proto:CombatRecordGetAck
proto:QueryBazarInfoReq
proto:QueryBazarInfoAck
proto:BazarRollAck
proto:RewardCard
proto:BazarGetRewardAck
proto:GetBathHouseInfoReq
proto:BathHouseInfo
proto:GetBathHouseInfoAck
proto:EnterBathHouseAck
proto:MsgReserved1401Req
proto:MsgReserved1401Ack
proto:PROTO_OPENID openid=masked
proto:Card level=hex grow=hex level_max=hex
proto:CardFragment
proto:CardMiniInfo level=hex
proto:Equipment level=hex grow=hex scroll=hex level_max=hex
proto:EquipFragment
proto:Scroll
proto:EquipMiniInfo level=hex
proto:ArmedMiniCardInfo
proto:EquipEnhancePool
proto:EnhancePoolLockOption
proto:ActorMiniInfo
proto:ActorFriendInfo
proto:ReinforcementStruct
proto:AttackEffect
proto:AddStateEffect
proto:RemoveStateEffect
proto:AddBuffEffect
proto:RemoveBuffEffect
proto:DotEffect
proto:CastLeaderSkill
proto:LeaderSkillDisappear
proto:SkillEffect
proto:SkillResult
proto:CombatCard
proto:CombatPlayer
proto:CombatFlow
proto:proto_limit_elem
proto:proto_limit_data
proto:MonthCardInfo
proto:Goods
proto:GoodsMoneyAdd
proto:GoodsItemAdd
proto:GoodsChestAdd
proto:GoodsAdd
proto:PropertyChange
proto:normal_goods
proto:special_goods
proto:card_goods
proto:equip_goods
proto:GoodsMiniInfo
proto:NationActorMiniInfo
proto:NationInfo
proto:NationPrestigeInfo
proto:ActorRankInfo
proto:STAGE_HIGHEST_STAR_LIST highest_star=hex
proto:dungeon_progress_list
proto:AttachStruct
proto:ActorTeamFightRankInfo
proto:TeamFightRankInfo
proto:SELF_COMBAT_RECORD
proto:GENERAL_COMBAT_RECORD combat_type=hex
proto:CardArmInfo
proto:GetTeamCardEquipsReq not_used=hex
proto:GetTeamCardEquipsAck
proto:GetAllEquipReq
proto:GetAllEquipAck
proto:ChangeArmedEquipReq
proto:ChangeArmedEquipAck
proto:UpgradeEquipReq
proto:UpgradeEquipAck
proto:SellEquipReq
proto:SellEquipAck
proto:EquipEvolutionReq
proto:EquipEvolutionAck
proto:EquipAdvanceReq
proto:EquipAdvanceAck
proto:GetEquipFragmentListReq
proto:GetEquipFragmentListAck
proto:EquipFragmentSynthesisReq
proto:EquipFragmentSynthesisAck
proto:GetActorArmInfoReq
proto:GetActorArmInfoAck
proto:GetEnhancePoolReq
proto:GetEnhancePoolAck
proto:UpdateEnhancePoolReq
proto:UpdateEnhancePoolAck
proto:ScrollSynthesisInfo
proto:ListScrollsReq
proto:ListScrollsAck
proto:ScrollSynthesisReq
proto:ScrollSynthesisAck
proto:ListSynthesizingScrollsReq
proto:ListSynthesizingScrollsAck
proto:GatherSynthesizedScrollReq
proto:GatherSynthesizedScrollAck
proto:ScrollRobberyNotifyAck
proto:ScrollRobberyQueryReq
proto:ScrollRobberyQueryAck
proto:ScrollRobberyReq
proto:ScrollRobberyAck
proto:RobberyTokenQueryReq
proto:RobberyTokenQueryAck
proto:RobberyTokenPurchaseReq
proto:RobberyTokenPurchaseAck
proto:ResetRobberyCDReq
proto:ResetRobberyCDAck
proto:RevengeActorInfo
proto:RobberyRevengeQueryReq
proto:RobberyRevengeQueryAck
proto:RobberyRevengeReq
proto:RobberyRevengeByMailReq
proto:RobberyRevengeAck
proto:GlobalBossResetCDReq
proto:GlobalBossResetCDAck
proto:GlobalBossAttackReq
proto:GlobalBossAttackAck
proto:GlobalBossAnimeAck
proto:GlobalBossRankItem
proto:GlobalBossPageRankReq
proto:GlobalBossPageRankAck
proto:GlobalBossSelfRankReq
proto:GlobalBossSelfRankAck
proto:GlobalBossLatestRecordReq
proto:GlobalBossLatestRecordAck
proto:GlobalBossLatestAttackReq
proto:GlobalBossLatestAttackAck
proto:GlobalBossStatusReq
proto:GlobalBossStatusAck
proto:GlobalBossInstantRankAck
proto:GuildActor title=hex
proto:GuildApplicantInfo
proto:GuildInfo
proto:GuildStatusReq
proto:GuildStatusAck title=hex
proto:GuildSearchReq type=hex
proto:GuildListReq
proto:GuildListAck
proto:GuildCreateReq type=hex
proto:GuildCreateAck
proto:GuildJoinReq
proto:GuildJoinAck
proto:GuildJoinNotifyAck
proto:GuildJoinApproveReq approve_op=hex
proto:GuildJoinApproveAck
proto:GuildJoinApproveNotifyAck approve_op=hex
proto:GuildLeaveReq
proto:GuildLeaveAck
proto:GuildTitleTransferReq title=hex
proto:GuildTitleTransferAck title=hex
proto:GuildTitleTransferNotifyAck title=hex
proto:GuildGetMemberListReq
proto:GuildGetMemberListAck
proto:GuildGetApplicantListReq
proto:GuildGetApplicantListAck
proto:GuildKickReq
proto:GuildKickAck
proto:GuildKickNotifyAck
proto:GuildSetSloganReq
proto:GuildSetSloganAck
proto:GuildNews type=hex
proto:GuildGetNewsReq
proto:GuildGetNewsAck count=hex
proto:GuildNewsNotifyAck
proto:GuildDonateReq type=hex
proto:GuildDonateAck
proto:GuildDisbandReq
proto:GuildDisbandAck
proto:GuildDisbandNotifyAck
proto:GuildDungeonStatusReq
proto:GuildDungeonStatusAck
proto:GuildDungeonOpenReq
proto:GuildDungeonOpenAck
proto:GuildDungeonCombatReq
proto:GuildDungeonCombatAck
proto:GuildCombatSettleReq
proto:GuildCombatSettleAck
proto:StageParticipant bid_index=hex
proto:GuildStageRankReq
proto:GuildStageRankAck my_pos=hex
proto:GuildBidStatusReq
proto:GuildBidStatusAck my_index=hex spoils_count=hex bid_count=hex
proto:BiderInfo
proto:GuildBidRankReq bid_index=hex
proto:GuildBidRankAck bid_index=hex my_pos=hex
proto:GuildBidReq bid_index=hex
proto:GuildBidAck bid_index=hex
proto:GuildMallStatusReq
proto:GuildMallStatusAck
proto:GuildMallStatusV2Req
proto:GuildMallStatusV2Ack
proto:GuildMallBuyReq
proto:GuildMallBuyAck
proto:GuildMallExchangeReq
proto:GuildMallExchangeAck
proto:GuildCoinExchangeReq type=hex
proto:GuildCoinExchangeAck type=hex
proto:GuildRenameReq
proto:GuildRenameAck
proto:DailyRankElement
proto:DailyRankListReq rank_type=hex
proto:DailyRankListAck rank_type=hex
proto:DailyRankViewerOpReq rank_type=hex op_type=hex
proto:DailyRankViewerOpAck rank_type=hex op_type=hex
proto:ActorLevelSearchCtx
proto:ActorRandomSearchCtx
proto:ActorNameSearchCtx
proto:ActorShakeSearchCtx
proto:ActorSearchByZaphCtx
proto:ActorSearchByRidCtx
proto:ActorSearchReq
proto:ActorSearchAck
proto:ActorShakeRegisterReq
proto:ActorShakeReigsterAck
proto:FriendListReq
proto:FriendListAck total_friend_count=hex
proto:FriendAddReq
proto:FriendAddAck
proto:FriendAddListReq
proto:FriendAddListAck
proto:FriendAddConfirmReq
proto:FriendAddConfirmAck
proto:FriendDelReq
proto:FriendDelAck
proto:FriendSlotBuyReq
proto:FriendSlotBuyAck
proto:FriendForceAddingNotifyAck
proto:FriendChatReq
proto:FriendChatAck
proto:FriendVisitReq
proto:FriendVisitAck
proto:FriendBeVisitedAck visit_openid=masked visitee_openid=masked
proto:FriendRankPos
proto:FriendRankPosReq
proto:FriendRankPosAck
proto:FriendDuelReq
proto:FriendDuelByMailReq
proto:FriendDuelAck
proto:NationInfoReq
proto:NationInfoAck
proto:NationNoticeSetReq
proto:NationNoticeSetAck
proto:NationWelfareReq
proto:NationWelfareAck
proto:NationQuisleReq
proto:NationQuisleAck
proto:NationSelectReq
proto:NationSelectAck
proto:NationPrestigeRankReq
proto:NationPrestigeRankAck
proto:QueryKingRewardReq
proto:QueryKingRewardAck
proto:NationChangeSync
proto:ArenaSeasonQueryReq
proto:ArenaSeasonQueryAck
proto:ArenaActorQueryReq
proto:ArenaActorQueryAck
proto:ArenaPosQueryReq
proto:ArenaPosQueryAck
proto:ArenaOpponentListReq
proto:ArenaOpponentListAck
proto:ArenaOpponentReplaceAck
proto:ArenaOpponentChallengeReq
proto:ArenaOpponentChallengeAck
proto:ArenaCombatResultReportReq
proto:ArenaCombatResultReportAck
proto:ArenaRankListReq
proto:ArenaRankListAck
proto:ArenaCDResetReq
proto:ArenaCDResetAck
proto:ArenaRevengeReq
proto:ArenaRevengeByMailReq
proto:ArenaRevengeAck
proto:SendInviterReq
proto:SendInviterAck
proto:GetMyInviteListReq
proto:InviteRewardItem
proto:GetMyInviteListAck
proto:NotifyInviteFriendRewardAck
proto:GetMyInviteRewardReq
proto:normal_item_struct
proto:card_struct
proto:GetMyInviteRewardAck
proto:ResetInviterAck
proto:GetInviteLoginRewardCountAck
proto:GetInviteLoginRewardAck
proto:GetInviteesListReq
proto:GetInviteesListAck count=hex
proto:NotifyInviteLoginRewardAck login_reward_count=hex
proto:InviteActorInfo
proto:InviteActor
proto:GetInviteesInfoListReq
proto:GetInviteesInfoListAck count=hex
proto:GetInviteeRewardCountAck count=hex
proto:GetInviteeRewardReq
proto:GetInviteeRewardAck
proto:GetInviterInfoAck
proto:GetInviterRewardReq
proto:GetInviterRewardAck
proto:ResetAndSetInviterReq
proto:ResetAndSetInviterAck
proto:TeamFightRoomActor
proto:TeamFightRoomActorHistory
proto:TeamFightRoomInfo
proto:TeamFightStatusReq
proto:TeamFightStatusAck
proto:TeamFightGetFriendRoomsReq
proto:TeamFightGetFriendRoomsAck
proto:TeamFightGetRandomRoomsReq
proto:TeamFightGetRandomRoomsAck
proto:TeamFightCreateRoomReq
proto:TeamFightCreateRoomAck
proto:TeamFightEnterRoomReq
proto:TeamFightEnterRoomAck
proto:TeamFightLeaveRoomReq
proto:TeamFightLeaveRoomAck
proto:TeamFightStartAck
proto:TeamFightActorReward
proto:TeamFightReward
proto:TeamFightRankListReq
proto:TeamFightRankListAck
proto:TeamFightSelfRankListReq
proto:TeamFightSelfRankListAck
proto:TeamFightRecieveRewardReq
proto:TeamFightRecieveRewardAck
proto:TeamFightOtherRewardAck
proto:TeamFightRecordPlayedReq
proto:TeamFightRoomMsgReq
proto:TeamFightRoomMsgAck
proto:TeamFightTimeReq
proto:TeamFightTimeAck
proto:TeamFightInviteReq
proto:TeamFightInviteAck
proto:TeamFightInviteNotifyAck
proto:TeamFightRoomMembersAck
proto:TeamFightGetFriendListReq
proto:TeamFightGetFriendListAck
proto:TeamFightKickReq
proto:TeamFightKickAck
proto:TeamFightRoomPublicReq
proto:TeamFightRoomPublicAck
res:CardLevel
res:CardProperty
res:CardPropertyBuff
res:CardCollection
res:Card
res:ActivityReward
res:AssitEventTrigger
res:BaalCard
res:BaalList
res:BossBuffConf
res:BossPropConf
res:BossReward
res:BossRewardConf
res:BossSpecialRewardConf
res:Chapter
res:Drama
res:DramaLoot
res:Character
res:CharacterImage
res:DressConfig
res:DominanceSkill
res:EquipData prof_required=hex itemStar=hex equip_type=hex
res:EquipProperty
res:EquipGrowth grow=hex scroll=hex
res:EquipActivation
res:EquipLevel
res:EquipSellPrice star=hex
res:Goods
res:GoodsFunc
res:Gifts
res:Chest
res:GeneralLotteryGroup type1=hex type2=hex type3=hex type4=hex type5=hex type6=hex
res:Material
res:EvolutionFormula
res:ErrorConfig
res:EventTrigger
res:FeatureUnlock
res:GrowthReward begin_time=datetime end_time=datetime
res:DiceSigninConfig
res:FuncLimit
res:FurnaceUnlock
res:GuildDungeonStage
res:GuildDungeonSpoil
res:GuildDungeonMonsterRole
res:GuildDungeonMonsterCard
res:GuildNews
res:GuildFightRecord
res:GuildShop
res:EquipAdvance
res:EquipEvolution star=hex grow=hex scrollRequire=hex
res:EquipUpgradeCost
res:SynthesisMateial
res:EquipSynthesis
res:Inborn
res:Kalpa
res:KalpaXiaohao
res:KalpaUpLimit
res:GoodsMall
res:Market
res:IosPayConfig
res:LoginRewardConfig
res:LampConfig
res:Skill selfRange=hex
res:ProfessionConf
res:SoulChipEvolution
res:Training
res:MonsterCard
res:MonsterCharacter
res:VIPConfig
res:MonthCardConfig
res:MonthCardDiscountConfig
res:Welfare
res:NationWelfare
res:Plot
res:TacticUnlock
res:SoundConfig
res:RandomMessageConfig
res:RankReward
res:RankRewardConf
res:TopFlowerReward
res:TopFlowerRewardConfig
res:RecommendRewardConfig
res:SignInReward
res:ScrollData robable=hex is_scroll=hex
)";

// Turns the flags of a generated field into the one word that the list above uses for them, so
// that the test can compare plain strings. The first flag that is set decides, in the order hex,
// ip, masked, date, datetime, and a field without any gives an empty word, which stands for the
// form of its type. A new kind of form needs a line here as well: until then a field that has it
// looks like one without a form.
std::string formOf(const FieldInfo& field)
{
    // Hex comes first, so a field that was marked both hex and masked would count as hex. Where
    // the list wants masked, such a field is therefore reported as a difference and does not pass
    // for masked.
    if (field.hex)
        return "hex";
    // No line of the list uses this word at present. It is told apart all the same, so that a
    // listed record whose schema marks a field as an address shows up as a difference with the
    // right name.
    if (field.ip)
        return "ip";
    // The word that matters most to keep in step. If the schema lost the mark on the openid of
    // ActorNewReq, this would fall through to the empty word, and the test would report that the
    // field prints as '' and not as 'masked'.
    if (field.masked)
        return "masked";
    // Kept apart from datetime because the two words are compared as they stand: a field that
    // prints only the day does not satisfy a line that asks for datetime.
    if (field.date)
        return "date";
    // The last flag and the case of no flag at all share this line. The empty word must stay the
    // same as the one that the test takes for a field its line does not name, or each ordinary
    // field would be reported.
    return field.dateTime ? "datetime" : "";
}

// Walks through the list and not through the catalogues, so a record without a line is not looked
// at; a new record comes under the test only when a line is added for it. Each listed record is
// compared both ways: the fields that the line names must exist, and each field that the record
// has must print in the form the line gives, or in none. A line with nothing but a name is
// therefore a claim too, namely that no field of that record has a special form.
TEST(DumpForms, EveryRecordPrintsItsFieldsAsItsDescriptionSays)
{
    // Differences are gathered here and judged once at the end. A change to the schemas often
    // touches many records, and this way a single run names all of them, where an assertion inside
    // the loop would stop at the first.
    std::vector<std::string> differences;
    // The stream needs a std::string, so the list is copied into one. The braces matter: with
    // round brackets in their place the line would declare a function called lines and not a
    // stream.
    std::istringstream lines{std::string(kForms)};
    // One record to a line. The loop ends when getline finds nothing more. The raw string opens
    // with a line break, so the first line it delivers is empty and has to be passed over like any
    // other blank one.
    for (std::string line; std::getline(lines, line);) {
        // A stream of its own for each line keeps the words of one record from running into the
        // next: reading a word fails at the end of the line, which is what ends the loop over the
        // fields further down.
        std::istringstream words(line);
        std::string name;
        // The order of the two tests counts. On a blank line no word can be read and the first one
        // already leaves; only then is the name looked at. A comment is recognised by the first
        // word alone, so it needs a line of its own: behind a record, its words would be taken for
        // fields and reported as unknown.
        if (!(words >> name) || name.starts_with('#'))
            continue;
        // The prefix picks the catalogue, and it has to, because some names occur in both. Card,
        // for example, prints three fields as hex among the protocol records and none among the
        // resource tables. A name without this prefix is looked up among the protocol records.
        const bool isTable = name.starts_with("res:");
        // Only the part behind the colon is searched for: in proto:Card the colon is at index 5,
        // so the name starts at 6. The variable itself keeps the prefix, so that the messages
        // below say which of two records with the same name they mean.
        const RecordInfo* record =
            findRecord(isTable ? qv_res::allRecords() : qv_proto::allRecords(), name.substr(name.find(':') + 1));
        // A null pointer means that the catalogue has no record of this name, for instance after
        // it was renamed in the schemas. This has to be settled before anything below reaches
        // through the pointer.
        if (!record) {
            differences.push_back(name + " is no record");
            // The fields of an unknown record cannot be compared, so it costs one message and the
            // test goes on with the next line.
            continue;
        }
        // Built anew for each record, since the same field name can have a form in one record and
        // none in another, as level may. The map is sorted, so unknown fields are reported in
        // alphabetical order, and std::less<> lets find take a name that is not a std::string.
        std::map<std::string, std::string, std::less<>> expected;
        // Splits each word at its equals sign: in level=hex the sign is at index 5, which gives
        // the field level and the form hex. If the sign is forgotten, npos + 1 wraps to 0 and the
        // whole word becomes both the field and its form. No such form exists, so the slip is
        // reported and not swallowed. A field that is named twice in one line keeps the later
        // form.
        for (std::string word; words >> word;)
            expected[word.substr(0, word.find('='))] = word.substr(word.find('=') + 1);
        // This pass cannot be folded into the next one, which starts from the fields that the
        // record has and so would never come across a name that exists only in the list. Without
        // it a misspelt or renamed field would drop out of the test in silence, and with it the
        // demand that it be masked.
        for (const auto& [field, form] : expected) {
            // Only asks whether the field is there. Whether its form is right is left to the loop
            // below, so an unknown field gives one message and not two.
            if (!record->field(field))
                differences.push_back(fmt::format("{}.{} is no field", name, field));
        }
        // Takes each field of the record, whether its line names it or not. That catches forms
        // which the schema has and the list lacks: were a further field of PlayerMiniInfo to
        // become hex, it would be reported as printing 'hex' and not ''.
        for (const FieldInfo& field : record->fields) {
            const auto listed = expected.find(field.name());
            // A field that the line leaves out wants the empty word, the same that formOf gives
            // when no flag is set. Listed and unlisted fields can then go through one comparison.
            const std::string wanted = listed == expected.end() ? "" : listed->second;
            // The words must be equal letter for letter, so a misspelt form in the list matches
            // nothing and shows up here as well. The message gives the form in the schema first
            // and the one in the list second, and it cannot tell which of the two is mistaken:
            // compare both with the description of the record before changing either.
            if (formOf(field) != wanted)
                differences.push_back(
                    fmt::format("{}.{} prints as '{}', not '{}'", name, field.name(), formOf(field), wanted));
        }
    }
    // The text after the arrows is put together only when the expectation fails. It has one
    // difference to a line, in the order of the list, so the output can be worked through from top
    // to bottom beside it.
    EXPECT_TRUE(differences.empty()) << fmt::format("{}", fmt::join(differences, "\n"));
}

} // namespace
