#pragma once

#include "proto/Codes.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

enum class PlatformType;
struct MaterialVO;

namespace proto {
struct Message;
}

namespace qv_proto {
struct ActorLoginData;
struct ActorSearchCtx;
struct DungeonCombatReq;
struct P91LoginData;
struct POINT;
struct iToolsLoginData;
} // namespace qv_proto

/// The one place where requests are made. Each function fills the shared envelope and posts it; the reply comes later
/// as a notification of its own. For the engine thread only.
///
/// The functions stand under the schema that explains their fields, with the record's name where it is not theirs.
/// An "awaited" request times out if its reply does not come, and cannot be repeated meanwhile.
///
/// A text is cut to its field, between characters. A list that is too long for its field is not cut: the request fails
/// to encode, and the connection drops it with a log line. A caller learns of no failure.
namespace NetRequest {

/// How long the connection waits for an awaited reply, counted from when it writes the request.
inline constexpr int kReplyWaitMs = 8000;

/// Ids of cards, equipment or players.
using Ids = std::span<const std::uint64_t>;

/// The envelope of every request. Its data is a `qv_proto::qvpkg`, valid until the next request.
extern proto::Message msgWrapper;

/// Hands an envelope that holds a packet to the connection, through the core facade.
void send(proto::Message* message);

// login.kbr

void setLoginData(qv_proto::ActorLoginData& data, int channel, std::string_view payToken, std::string_view pf,
                  std::string_view pfKey);
/// `userId` is the store's decimal text.
void set91LoginData(qv_proto::P91LoginData& data, std::uint8_t type, std::string_view userId,
                    std::string_view sessionId);
void setIToolsLoginData(qv_proto::iToolsLoginData& data, std::uint8_t type, std::string_view userId,
                        std::string_view sessionId);

void sendZaphAccountLoginReq(int channel, std::string_view payToken, std::string_view pf, std::string_view pfKey);
void send91LoginReq(std::uint8_t type, std::string_view userId, std::string_view sessionId);     ///< P91LoginReq
void sendIToolsLoginReq(std::uint8_t type, std::string_view userId, std::string_view sessionId); ///< iToolsLoginReq
/// UserDeviceInfo.
void sendUserDeviceInfoReq(int sourceId, int zoneId, std::string_view macAddress, std::string_view deviceId);
void sendQueryAccountReq(std::string_view encodedDeviceId);
void sendBindGuestAccountReq(std::string_view encodedDeviceId);
void sendGenerateName(std::uint8_t playerSex);
/// Awaited. The name is cut to 15 bytes.
void sendActorNewRequest(std::uint16_t avatar, std::string_view name, int channel);
void sendChooseFirstCard(int pttId); ///< awaited
void sendLoginRequest();             ///< ActorLoginReq
void sendActorQuickLoginReq(int channel, std::string_view payToken, std::string_view pf, std::string_view pfKey);
/// P91QuickLoginReq.
void send91QuickLoginReq(std::uint8_t type, std::string_view userId, std::string_view sessionId);
/// iToolsQuickLoginReq.
void sendIToolsQuickLoginReq(std::uint8_t type, std::string_view userId, std::string_view sessionId);
void sendPingRequest(std::uint32_t seqId); ///< ActorPingReq
void sendPingAck(std::uint32_t seqId);     ///< ActorPingAck

// player.kbr

void sendSyncDataRequest();
void sendQueryChangeStatReq(); ///< QueryChangeNameStatReq
/// Awaited. Null sends nothing.
void sendChangeNameReq(const char* newName);
void sendTransferableServerListReq(); ///< GetTransferableServerListReq
void changeServerReq(std::uint16_t serverId);
void sendGetOutfitListReq();
void sendChangeOutfitReq(int outfitId);
void sendFeedbackReq(std::uint16_t type, std::uint64_t actorId, std::string_view text);
void sendGetShareStatusReq();
void sendShareReq();

// payment.kbr

/// The store through which a player pays on a platform.
qv_proto::PaymentChannel paymentChannel(PlatformType platform, bool guestMode);
/// ActorBalanceQueryReq, for the store of this build's platform.
void sendBalanceQueryReq(std::string_view order = {}, int money = 0, std::string_view appleOrderId = {});
/// ActorBalanceQueryReq. `order` is the store's order text or receipt; the last two matter only to an in-app purchase.
void sendBalanceQueryReq(qv_proto::PaymentChannel channel, std::string_view order, int money,
                         std::string_view appleOrderId);
void sendTopUpTodayInfoReq();         ///< QueryTopupTodayInfoReq
void sendQueryMcStatusReq();          ///< QueryMonthCardInfoReq
void sendBuyMcReq(std::uint8_t type); ///< BuyMonthCardReq
void sendDrawMcDiscountReq();         ///< DrawMonthCardPoolReq

// maintenance.kbr

void sendGMReq(std::string_view command); ///< GmCommandReq

// card.kbr

void sendGetAllCardsReq(std::uint16_t startIndex, std::uint16_t getCount);
void sendGetCardCollectionInfoReq(std::uint16_t startIndex, std::uint16_t getCount); ///< GetCardCollectInfoReq
void sendSellCardRequset(qv_proto::CardSellType type, Ids cards);                    ///< CardSellReq
void sendConsolidataRequset(std::uint64_t mainCard, Ids materials);                  ///< CardComposeReq, awaited
void sendCardEvolutionRequset(std::uint64_t mainCard, qv_proto::QvEvolutionType type, Ids materials,
                              std::uint32_t soulChips);
void sendMixFeteReq(Ids cards); ///< CardRandomSynthetizeReq, awaited
/// GenericFormulaSynthetizeReq, awaited.
void sendFormulaEvolutioinReq(std::uint32_t formulaId, const std::vector<MaterialVO>& materials);
void sendGetCardFragmentListReq(); ///< awaited
void sendCardFragmentSynthetizeReq(std::uint16_t pttId);
void sendCardFragementToSoulChipReq(std::uint16_t pttId); ///< CardFragmentToSoulChipReq

// lottery.kbr

void sendLotteryConfigReq();
void sendActorLotteryReq(std::uint8_t pool, std::uint8_t count, bool isFree); ///< awaited

// formation.kbr

void sendDungeonTeamsetRequset(Ids team); ///< awaited
/// SetFullFormationReq, awaited. An empty cheer slot is 0.
void sendFullFormationRequset(Ids team, Ids cheerSquad, std::uint64_t leaderCard);
void sendQuaryOpenedFormationReq(); ///< QueryOpenedFormationReq
void sendSetCardLeaderReq(std::uint64_t cardRid);
void sendGetActorGSReq();
void sendGetDominanceListReq(); ///< GetLeaderSkillListReq
void sendGetLeaderSkillListReq();
void sendSetDominanceSkillReq(std::uint32_t leaderSkill); ///< SetActiveLeaderSkillReq, awaited
void sendBuyLeaderSkillReq(int skillId);                  ///< awaited
void sendGetFurnaceListReq();                             ///< GetCheerSquadListReq
void sendSetCheerCardReq(std::uint8_t cheerCardPos, std::uint64_t cheerCardId);
void sendQueryAllLeaderReq(); ///< QueryAllCardLeadersReq
void sendSetReinforcementReq(std::uint64_t cardOwnerRid, std::uint64_t replaceCardRid);
void sendClearReinforceCDReq(std::uint64_t friendRid); ///< ReinforcementResetCDReq

// character.kbr

void sendQueryActorInfoReq();                           ///< NewQueryActorInfoReq
void sendActorResetCdReq(qv_proto::ACTOR_AURA upgrade); ///< ActorResetCDReq
void sendTrainingReq(int newTrainingId);                ///< NewTrainingReq, awaited
void sendQueryTrainingInfoReq();                        ///< QueryNewTrainingInfoReq
void sendCrossKalpaReq(int kalpaId);                    ///< awaited
void sendQueryCrossKalpaInfoReq();
void sendGetKalpaInfoReq();                                            ///< QueryElementKalpaInfoReq
void upKalpaReq(bool useGold, std::span<const std::uint8_t, 3> locks); ///< UpElementKalpaReq
void confirmUpKalpaReq(bool accept);                                   ///< ConfirmUpElementKalpaReq

// goods.kbr

void sendGoodsBuyReq(std::uint32_t mallId, int count);
void sendGoodsUseReq(std::uint16_t type, std::uint16_t pttId, int useCount);
void sendActorLimitDataReq();
void sendActorFuncReq(std::uint16_t funcId, std::uint16_t funcParam1, std::uint16_t funcParam2, std::int64_t funcParam3,
                      std::uint16_t funcParam4);

// equipment.kbr

void senGetAllEquipReq(std::uint16_t startIndex, std::uint16_t count); ///< GetAllEquipReq
void sendGetTeamEquipReq();                                            ///< GetTeamCardEquipsReq
void sendChangeArmedEquipReq(std::uint64_t cardId, Ids equipments);
void sendGetActorArmInfoReq(std::uint64_t actorRid);
void sendEquipUpgradeReq(std::uint64_t equipRid, std::uint64_t stone); ///< UpgradeEquipReq
void sendEquipEvolutionReq(std::uint64_t equipId, std::uint32_t scrollPttId);
void sendEquipAdvanceReq(std::uint64_t equipRid);
void sendExchangeEquipReq(Ids equipments); ///< SellEquipReq
void sendGetEquipFragmentListReq();
void sendEquipFragmentSynthesisReq(std::uint32_t pttId);

// scroll.kbr

void sendGetScrollListReq();                              ///< ListScrollsReq
void sendSynthesisScrollReq(std::uint32_t recipeId);      ///< ScrollSynthesisReq
void sendGetSynthesisScrollsListReq();                    ///< ListSynthesizingScrollsReq
void sendGatherSynthesisScrollReq(std::uint64_t synthId); ///< GatherSynthesizedScrollReq
void sendScrollRobberyQueryReq(std::uint32_t scrollPttId);
void sendScrollRobberyReq(std::uint64_t actorRid, std::uint32_t scrollPttId);
void sendRobberyTokenQueryReq();
void sendRobberyTokenPurchaseReq(std::uint8_t count);
void sendRobResetCDReq(); ///< ResetRobberyCDReq, awaited
void sendRobberyRevengeQueryReq();
void sendRobberyRevengeByMailReq(std::uint64_t mailRid);

// reward.kbr

void sendGetGrowthRewardListReq();
void sendGetGrowthRewardReq(std::uint32_t rewardId);
void sendGetSignInRewardListReq();
void sendGetSignInRewardReq();
void sendGetSignInStateReq(); ///< GetSignInStatReq
void sendPlayDiceReq();
void sendGetEverydayActivityRewardListReq();
void sendGetEverydayActivityRewardReq(std::uint8_t rewardId);
void sendGetLoginRewardStateReq();            ///< GetLoginRewardStatReq
void sendGetLoginRewardReq(std::uint8_t day); ///< awaited

// event.kbr

void sendQueryBazarInfoReq(int groupId); ///< awaited
void sendBazarRollReq(int groupId);      ///< awaited
void sendBazarGetRewardReq(int groupId); ///< awaited
void sendGetBathHouseInfoReq();
void sendEnterBathHouseReq();

// dungeon.kbr

void sendGetDungeonInfoReq(int dungeonId);
void sendRealDungeonRewardReq(int dungeonId, std::uint8_t type);
void sendGetDungeonFightCountReq();                                   ///< GetEliteDungeonFightCountReq, awaited
void sendDungeonCombatReq(const qv_proto::DungeonCombatReq& request); ///< awaited
void sendGetLastDungeonCombatAckReq();
void sendDungeonCombatReviveReq(std::uint8_t type);
void sendDungeonReward(int dungeonId, int stageId, qv_proto::DungeonLotteryType chest); ///< awaited

// sweep.kbr

void sendCleanUpReq(int stageId, std::uint8_t rounds, std::uint8_t lotteryType);
void sendGetCleanUpStatReq(int statType, std::uint8_t queryRound);
void sendStopCleanUpReq();
void sendCleanUpBoostReq();
void sendHaveSeenCleanUpFinalResultReq();

// baal.kbr

void sendQueryBaalListByIDReq(std::uint64_t baalId, bool awaited); ///< QueryBaalListReq
void sendQueryBaalListByPageReq(int first, int last);              ///< QueryBaalListReq
void sendQueryOneBaalInfoReq(std::uint64_t baalRid);
void sendBaalCombarReq(std::uint64_t baalRid);                             ///< BaalCombatReq, awaited
void sendGetBaalRewardReq(std::uint64_t baalRid, std::uint64_t playerRid); ///< awaited
void sendBaalAskForHelpReq(std::uint64_t baalId);                          ///< awaited

// boss.kbr

void sendGlobalBossStatusReq();
void sendGlobalBossAttackReq(std::uint8_t buffCount);
void sendGlobalBossResetCDReq();
void sendGlobalBossLatestAttackReq();
void sendGlobalBossLatestRecordReq();
void sendGlobalBossPageRankListReq(std::uint8_t startPos, std::uint8_t count); ///< GlobalBossPageRankReq
void sendGlobalBossSelfRankListReq();                                          ///< GlobalBossSelfRankReq

// arena.kbr

void sendArenaSeasonQueryReq();
void sendArenaOpponentListtReq(bool reset);          ///< ArenaOpponentListReq, awaited
void sendArenaChanllengeReq(std::uint64_t actorRid); ///< ArenaOpponentChallengeReq, awaited
void sendArenaResetCDReq();                          ///< ArenaCDResetReq, awaited
void sendArenaRevengeReq(std::uint64_t actorRid);
void sendArenaRevengeWithMailReq(std::uint64_t mailRid); ///< ArenaRevengeByMailReq
void sendArenaRankListReq(qv_proto::ARENA_RANK_TYPE type, std::uint8_t nation, std::uint32_t start, std::uint8_t count);
void sendArenaActorQueryReq();
/// ArenaPosQueryReq. Asks for the first ten only.
void sendFriendRankPosReq(Ids actors);

// daily_rank.kbr

void sendDailyRankListReq(int start, qv_proto::DailyRankType type);
void sendDianzanBishi(std::int8_t rankType, std::int8_t opType, std::uint64_t targetRid); ///< DailyRankViewerOpReq

// team_fight.kbr, combat.kbr

void sendNFFGetActiveTimeReq(); ///< TeamFightTimeReq
void sendTeamFightStatusReq();
void sendNFFGetFriendRoomReq();                    ///< TeamFightGetFriendRoomsReq
void sendNFFGetRandomRoomReq();                    ///< TeamFightGetRandomRoomsReq
void sendNFFCreateRoomReq();                       ///< TeamFightCreateRoomReq, awaited
void sendEnterRoomReq(int roomId);                 ///< TeamFightEnterRoomReq, awaited
void sendNFFLeaveRoomReq();                        ///< TeamFightLeaveRoomReq
void sendNFFKickReq(std::uint64_t kickeeRid);      ///< TeamFightKickReq, awaited
void sendNFFRoomPublicReq(bool isPublic);          ///< TeamFightRoomPublicReq
void sendNFFRoomMessageReq(std::string_view text); ///< TeamFightRoomMsgReq
void sendNFFGetFriendLstReq();                     ///< TeamFightGetFriendListReq
void sendNFFInviteReq(Ids friends);                ///< TeamFightInviteReq, awaited
void sendNFFMemberReadyReq();                      ///< TeamFightReadyReq
void sendTeamFightStartReq();                      ///< awaited
void sendTeamFightRecordPlayedReq(int round);
void sendTeamFightRecieveRewardReq(int rewardRound); ///< awaited
/// TeamFightRankListReq. Asks for the first page.
void sendNFFRankListReq(qv_proto::E_TFIGHT_DIFFICULTY difficulty);
void sendNFFSelfRankListReq();                           ///< TeamFightSelfRankListReq
void sendGetTeamCombatRecordReq(std::uint64_t recordId); ///< CombatRecordGetReq, awaited

// chat.kbr

void sendEnterChatRoomReq(int channelId, std::uint64_t lastMessageId, std::uint8_t messageCount);
void sendQuitChatRoomReq(int channelList);
void sendChatMessageReq(std::uint8_t channel, std::string_view text); ///< SendMessageReq
void sendGetPrevChannelMessageReq(std::uint8_t channel, std::uint64_t lastMessageId, std::uint8_t messageCount);
void sendVoiceMessageReq(std::uint8_t channel, std::uint8_t seconds, std::span<const std::uint8_t> recording);
void sendGetVoiceMessageReq(std::uint64_t messageId);
void sendGetRecentLampReq(std::uint64_t lastMessageId); ///< GetRecentRevolvingLampReq
void sendQueryPlayerExtraInfoReq(std::uint64_t playerRid);

// flower.kbr

void sendGetFlowerStatReq(std::uint64_t actorRid);                         ///< awaited
void sendSendFlowerReq(std::uint64_t toPlayer, std::uint32_t flowerCount); ///< awaited
void sendGetFlowerTopTenReq(std::uint16_t startIndex, std::uint8_t num);   ///< awaited
void sendGuildGetFlowerKingReq();                                          ///< GetFlowerHistoryReq

// mail.kbr

void sendGetMailListReq(int start, int count, qv_proto::MAIL_TYPE type);
void sendReadMailReq(std::uint64_t mailRid);
void sendGetMailAttachReq(std::uint64_t mailRid, int attachIndex);
void sendDeleteMailReq(std::uint64_t mailRid);

// friend.kbr

void sendActorSearchReq(qv_proto::ActorSearchType type, const qv_proto::ActorSearchCtx& context); ///< awaited
void sendActorShakeRegisterReq();
void sendFriendListReq(std::uint8_t startIndex, std::uint8_t count); ///< awaited
void sendFriendAddReq(std::uint64_t inviteeId);                      ///< awaited
void sendFriendAddListReq();
void sendFriendAddConfirmReq(std::uint64_t inviterId, bool accept);
void sendFriendDelReq(std::uint64_t deleterId, std::uint64_t deleteeId);
void sendFriendSlotBuyReq();
void sendFriendRankPosReq();
void sendFriendVisitReq(qv_proto::ActorVisitFriend type, std::uint64_t friendId);
void sendFriendDuelReq(std::uint64_t actorRid);
void sendFriendDuelWithMailReq(std::uint64_t mailRid);                 ///< FriendDuelByMailReq
void sendFriendChatReq(std::uint64_t friendId, std::string_view text); ///< SendFChatReq, awaited
void sendGetOfflineFChatCountReq();
void sendGetOfflineFChatReq(std::uint8_t onceNum);
void sendDeleteFChatReq(std::uint64_t firstId, std::uint64_t lastId);

// invite.kbr

void sendInviterReq(std::uint64_t invcode); ///< awaited
void sendResetInviterReq();
void sendSRSetInviterDirectReq(std::uint64_t invcode); ///< ResetAndSetInviterReq, awaited
void sendSRGetInviteeListReq();                        ///< GetInviteesListReq
void sendGetMyInviteListReq();
void sendGetMyInviteRewardReq(std::uint16_t id);
void sendSRGetInviteLoginRewardCountReq();                                           ///< GetInviteLoginRewardCountReq
void sendSRGetInviteLoginRewardReq();                                                ///< GetInviteLoginRewardReq
void sendSRGetInviteeRewardLstReq();                                                 ///< GetInviteesInfoListReq
void sendSRGetInviteeRewardCountReq();                                               ///< GetInviteeRewardCountReq
void sendSRPullInviteeRewardReq(std::uint64_t inviteeRid, std::uint8_t rewardIndex); ///< GetInviteeRewardReq, awaited
void sendSRGetInviterRewardLstReq();                                                 ///< GetInviterInfoReq
void sendSRGetInviterRewardCountReq();                                               ///< GetInviterRewardCountReq
void sendSRPullInviterRewardReq(std::uint8_t rewardIndex);                           ///< GetInviterRewardReq, awaited

// guild.kbr

void sendGuildStatusReq(); ///< awaited
void sendGuildListReq(int startPos);
/// The guilds found come as a GuildListAck.
void sendGuildSearchReq(qv_proto::GuildSearchType type, std::string_view name, std::uint64_t guildId);
void sendGuildCreateReq(std::string_view name, std::int8_t payWith); ///< awaited
void sendGuildJoinReq(std::uint64_t guildId);                        ///< awaited
void sendGuildGetApplicantListReq(int start);
void sendGuildJoinApproveReq(std::uint64_t actorRid, std::int8_t approveOp); ///< awaited
void sendGuildLeaveReq();                                                    ///< awaited
void sendGuildKickReq(std::uint64_t kickeeRid);                              ///< awaited
void sendGuildGetMemberListReq();                                            ///< awaited
void sendGuildAppointReq(std::uint64_t member, std::int8_t title);           ///< GuildTitleTransferReq, awaited
void sendGuildSetSloganReq(std::string_view slogan);
/// GuildRenameReq, awaited. Null sends nothing.
void sendChangeGuildNameReq(const char* newName);
void sendGuildDisbandReq(); ///< awaited
void sendGuildGetNewsReq(); ///< awaited

// guild_dungeon.kbr

void sendGuildDungeonStatusReq();
void sendGuildDungeonOpenReq(int stageId); ///< awaited
void sendGuildDungeonCombatReq(int stageId);
void sendGuildCombatSettleReq(int stageId);                           ///< awaited
void sendGuildDungeonBidStatusReq(int stageId);                       ///< GuildBidStatusReq
void sendGuildDungeonWishReq(int stageId, std::int8_t bidIndex);      ///< GuildBidReq, awaited
void sendGuildDungeonWishQueueReq(int stageId, std::int8_t bidIndex); ///< GuildBidRankReq

// guild_mall.kbr

void sendGuildMallStatusReq();                                                               ///< GuildMallStatusV2Req
void sendGuildMallBuyReq(std::uint32_t mallId, std::uint32_t count, std::uint8_t moneyType); ///< awaited
/// Awaited. `value` is the fragments' template id, or the amount of ferocious mien.
void sendGuildCoinExchangeReq(qv_proto::GuildExchangeType type, int value);

// guild_fight.kbr

void sendGuildFightStateQuery();
void sendGuildFightRankQuery(int startIndex, std::uint8_t count);
void sendGuildFightMemberQuery(bool querySelf);
void sendGuildFightChallenge(std::uint64_t oppoRid);
void sendGuildFightCombatRecordQuery(int startIndex, std::uint8_t count);

// nation.kbr

void sendNationInfoReq(std::uint8_t nation);
void sendNationNoticeSetReq(std::uint8_t nation, std::string_view notice);
void sendNationWelfareReq();                         ///< awaited
void sendNationSelectReq(std::uint8_t selectNation); ///< awaited
void sendNationQuisleReq(std::uint8_t newNation);    ///< awaited
void sendNationPrestigeRankReq();                    ///< awaited
void sendQueryKingRewardReq();
void sendGetAllNationMiniInfoReq(); ///< GetMergedNationMiniInfoReq

// nation_fight.kbr

void nationFightJoinReq();                        ///< NFJoinReq
void nationFightLeaveReq();                       ///< NFLeaveReq
void nationFightObserveReq();                     ///< NFObserverJoinReq
void nationFightLeaveObserveReq();                ///< NFObserverLeaveReq
void moveToPosReq(const qv_proto::POINT& target); ///< NFMoveReq
void getNFScoreReq();
void getNFMemberListReq();
void modifyNFMemberReq(bool isAdd, Ids members);

} // namespace NetRequest
