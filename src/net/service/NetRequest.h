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
/// to encode, and the connection drops it with a log line.
///
/// Each tells whether the connection queued the request. One that it refused (a repeat of an awaited request whose
/// reply is outstanding, one that finds the queue full, one that does not encode, any before the first connect) will
/// have neither a reply nor a time-out, so a caller that waits for one gives up at once on false. A caller that waits
/// for nothing may ignore the answer.
namespace NetRequest {

/// How long the connection waits for an awaited reply, counted from when it writes the request.
inline constexpr int kReplyWaitMs = 8000;

/// Ids of cards, equipment or players.
using Ids = std::span<const std::uint64_t>;

/// The envelope of every request. Its data is a `qv_proto::qvpkg`, valid until the next request.
extern proto::Message msgWrapper;

/// The body of "serverReq": a request on its way, and the answer of whoever hands it to the connection.
struct Outgoing {
    const proto::Message& message;
    bool& queued;
};

/// Hands an envelope that holds a packet to the connection, through the core facade. True when it was queued.
bool send(proto::Message* message);

// login.kbr

void setLoginData(qv_proto::ActorLoginData& data, int channel, std::string_view payToken, std::string_view pf,
                  std::string_view pfKey);
/// `userId` is the store's decimal text.
void set91LoginData(qv_proto::P91LoginData& data, std::uint8_t type, std::string_view userId,
                    std::string_view sessionId);
void setIToolsLoginData(qv_proto::iToolsLoginData& data, std::uint8_t type, std::string_view userId,
                        std::string_view sessionId);

bool sendZaphAccountLoginReq(int channel, std::string_view payToken, std::string_view pf, std::string_view pfKey);
bool send91LoginReq(std::uint8_t type, std::string_view userId, std::string_view sessionId);     ///< P91LoginReq
bool sendIToolsLoginReq(std::uint8_t type, std::string_view userId, std::string_view sessionId); ///< iToolsLoginReq
/// UserDeviceInfo.
bool sendUserDeviceInfoReq(int sourceId, int zoneId, std::string_view macAddress, std::string_view deviceId);
bool sendQueryAccountReq(std::string_view encodedDeviceId);
bool sendBindGuestAccountReq(std::string_view encodedDeviceId);
bool sendGenerateName(std::uint8_t playerSex);
/// Awaited. The name is cut to 15 bytes.
bool sendActorNewRequest(std::uint16_t avatar, std::string_view name, int channel);
bool sendChooseFirstCard(int pttId); ///< awaited
bool sendLoginRequest();             ///< ActorLoginReq
bool sendActorQuickLoginReq(int channel, std::string_view payToken, std::string_view pf, std::string_view pfKey);
/// P91QuickLoginReq.
bool send91QuickLoginReq(std::uint8_t type, std::string_view userId, std::string_view sessionId);
/// iToolsQuickLoginReq.
bool sendIToolsQuickLoginReq(std::uint8_t type, std::string_view userId, std::string_view sessionId);
bool sendPingRequest(std::uint32_t seqId); ///< ActorPingReq
bool sendPingAck(std::uint32_t seqId);     ///< ActorPingAck

// player.kbr

bool sendSyncDataRequest();
bool sendQueryChangeStatReq(); ///< QueryChangeNameStatReq
/// Awaited. Null sends nothing.
bool sendChangeNameReq(const char* newName);
bool sendTransferableServerListReq(); ///< GetTransferableServerListReq
bool changeServerReq(std::uint16_t serverId);
bool sendGetOutfitListReq();
bool sendChangeOutfitReq(int outfitId);
bool sendFeedbackReq(std::uint16_t type, std::uint64_t actorId, std::string_view text);
bool sendGetShareStatusReq();
bool sendShareReq();

// payment.kbr

/// The store through which a player pays on a platform.
qv_proto::PaymentChannel paymentChannel(PlatformType platform, bool guestMode);
/// ActorBalanceQueryReq, for the store of this build's platform.
bool sendBalanceQueryReq(std::string_view order = {}, int money = 0, std::string_view appleOrderId = {});
/// ActorBalanceQueryReq. `order` is the store's order text or receipt; the last two matter only to an in-app purchase.
bool sendBalanceQueryReq(qv_proto::PaymentChannel channel, std::string_view order, int money,
                         std::string_view appleOrderId);
bool sendTopUpTodayInfoReq();         ///< QueryTopupTodayInfoReq
bool sendQueryMcStatusReq();          ///< QueryMonthCardInfoReq
bool sendBuyMcReq(std::uint8_t type); ///< BuyMonthCardReq
bool sendDrawMcDiscountReq();         ///< DrawMonthCardPoolReq

// maintenance.kbr

bool sendGMReq(std::string_view command); ///< GmCommandReq

// card.kbr

bool sendGetAllCardsReq(std::uint16_t startIndex, std::uint16_t getCount);
bool sendGetCardCollectionInfoReq(std::uint16_t startIndex, std::uint16_t getCount); ///< GetCardCollectInfoReq
bool sendSellCardRequset(qv_proto::CardSellType type, Ids cards);                    ///< CardSellReq
bool sendConsolidataRequset(std::uint64_t mainCard, Ids materials);                  ///< CardComposeReq, awaited
bool sendCardEvolutionRequset(std::uint64_t mainCard, qv_proto::QvEvolutionType type, Ids materials,
                              std::uint32_t soulChips);
bool sendMixFeteReq(Ids cards); ///< CardRandomSynthetizeReq, awaited
/// GenericFormulaSynthetizeReq, awaited.
bool sendFormulaEvolutioinReq(std::uint32_t formulaId, const std::vector<MaterialVO>& materials);
bool sendGetCardFragmentListReq(); ///< awaited
bool sendCardFragmentSynthetizeReq(std::uint16_t pttId);
bool sendCardFragementToSoulChipReq(std::uint16_t pttId); ///< CardFragmentToSoulChipReq

// lottery.kbr

bool sendLotteryConfigReq();
bool sendActorLotteryReq(std::uint8_t pool, std::uint8_t count, bool isFree); ///< awaited

// formation.kbr

bool sendDungeonTeamsetRequset(Ids team); ///< awaited
/// SetFullFormationReq, awaited. An empty cheer slot is 0.
bool sendFullFormationRequset(Ids team, Ids cheerSquad, std::uint64_t leaderCard);
bool sendQuaryOpenedFormationReq(); ///< QueryOpenedFormationReq
bool sendSetCardLeaderReq(std::uint64_t cardRid);
bool sendGetActorGSReq();
bool sendGetDominanceListReq(); ///< GetLeaderSkillListReq
bool sendGetLeaderSkillListReq();
bool sendSetDominanceSkillReq(std::uint32_t leaderSkill); ///< SetActiveLeaderSkillReq, awaited
bool sendBuyLeaderSkillReq(int skillId);                  ///< awaited
bool sendGetFurnaceListReq();                             ///< GetCheerSquadListReq
bool sendSetCheerCardReq(std::uint8_t cheerCardPos, std::uint64_t cheerCardId);
bool sendQueryAllLeaderReq(); ///< QueryAllCardLeadersReq
bool sendSetReinforcementReq(std::uint64_t cardOwnerRid, std::uint64_t replaceCardRid);
bool sendClearReinforceCDReq(std::uint64_t friendRid); ///< ReinforcementResetCDReq

// character.kbr

bool sendQueryActorInfoReq();                           ///< NewQueryActorInfoReq
bool sendActorResetCdReq(qv_proto::ACTOR_AURA upgrade); ///< ActorResetCDReq
bool sendTrainingReq(int newTrainingId);                ///< NewTrainingReq, awaited
bool sendQueryTrainingInfoReq();                        ///< QueryNewTrainingInfoReq
bool sendCrossKalpaReq(int kalpaId);                    ///< awaited
bool sendQueryCrossKalpaInfoReq();
bool sendGetKalpaInfoReq();                                            ///< QueryElementKalpaInfoReq
bool upKalpaReq(bool useGold, std::span<const std::uint8_t, 3> locks); ///< UpElementKalpaReq
bool confirmUpKalpaReq(bool accept);                                   ///< ConfirmUpElementKalpaReq

// goods.kbr

bool sendGoodsBuyReq(std::uint32_t mallId, int count);
bool sendGoodsUseReq(std::uint16_t type, std::uint16_t pttId, int useCount);
bool sendActorLimitDataReq();
bool sendActorFuncReq(std::uint16_t funcId, std::uint16_t funcParam1, std::uint16_t funcParam2, std::int64_t funcParam3,
                      std::uint16_t funcParam4);

// equipment.kbr

bool senGetAllEquipReq(std::uint16_t startIndex, std::uint16_t count); ///< GetAllEquipReq
bool sendGetTeamEquipReq();                                            ///< GetTeamCardEquipsReq
bool sendChangeArmedEquipReq(std::uint64_t cardId, Ids equipments);
bool sendGetActorArmInfoReq(std::uint64_t actorRid);
bool sendEquipUpgradeReq(std::uint64_t equipRid, std::uint64_t stone); ///< UpgradeEquipReq
bool sendEquipEvolutionReq(std::uint64_t equipId, std::uint32_t scrollPttId);
bool sendEquipAdvanceReq(std::uint64_t equipRid);
bool sendExchangeEquipReq(Ids equipments); ///< SellEquipReq
bool sendGetEquipFragmentListReq();
bool sendEquipFragmentSynthesisReq(std::uint32_t pttId);

// scroll.kbr

bool sendGetScrollListReq();                              ///< ListScrollsReq
bool sendSynthesisScrollReq(std::uint32_t recipeId);      ///< ScrollSynthesisReq
bool sendGetSynthesisScrollsListReq();                    ///< ListSynthesizingScrollsReq
bool sendGatherSynthesisScrollReq(std::uint64_t synthId); ///< GatherSynthesizedScrollReq
bool sendScrollRobberyQueryReq(std::uint32_t scrollPttId);
bool sendScrollRobberyReq(std::uint64_t actorRid, std::uint32_t scrollPttId);
bool sendRobberyTokenQueryReq();
bool sendRobberyTokenPurchaseReq(std::uint8_t count);
bool sendRobResetCDReq(); ///< ResetRobberyCDReq, awaited
bool sendRobberyRevengeQueryReq();
bool sendRobberyRevengeByMailReq(std::uint64_t mailRid);

// reward.kbr

bool sendGetGrowthRewardListReq();
bool sendGetGrowthRewardReq(std::uint32_t rewardId);
bool sendGetSignInRewardListReq();
bool sendGetSignInRewardReq();
bool sendGetSignInStateReq(); ///< GetSignInStatReq
bool sendPlayDiceReq();
bool sendGetEverydayActivityRewardListReq();
bool sendGetEverydayActivityRewardReq(std::uint8_t rewardId);
bool sendGetLoginRewardStateReq();            ///< GetLoginRewardStatReq
bool sendGetLoginRewardReq(std::uint8_t day); ///< awaited

// event.kbr

bool sendQueryBazarInfoReq(int groupId); ///< awaited
bool sendBazarRollReq(int groupId);      ///< awaited
bool sendBazarGetRewardReq(int groupId); ///< awaited
bool sendGetBathHouseInfoReq();
bool sendEnterBathHouseReq();

// dungeon.kbr

bool sendGetDungeonInfoReq(int dungeonId);
bool sendRealDungeonRewardReq(int dungeonId, std::uint8_t type);
bool sendGetDungeonFightCountReq();                                   ///< GetEliteDungeonFightCountReq, awaited
bool sendDungeonCombatReq(const qv_proto::DungeonCombatReq& request); ///< awaited
bool sendGetLastDungeonCombatAckReq();
bool sendDungeonCombatReviveReq(std::uint8_t type);
bool sendDungeonReward(int dungeonId, int stageId, qv_proto::DungeonLotteryType chest); ///< awaited

// sweep.kbr

bool sendCleanUpReq(int stageId, std::uint8_t rounds, std::uint8_t lotteryType);
bool sendGetCleanUpStatReq(int statType, std::uint8_t queryRound);
bool sendStopCleanUpReq();
bool sendCleanUpBoostReq();
bool sendHaveSeenCleanUpFinalResultReq();

// baal.kbr

bool sendQueryBaalListByIDReq(std::uint64_t baalId, bool awaited);         ///< QueryBaalListReq
bool sendQueryBaalListByPageReq(int first, int last);                      ///< QueryBaalListReq
bool sendQueryOneBaalInfoReq(std::uint64_t baalRid);                       ///< awaited
bool sendBaalCombarReq(std::uint64_t baalRid);                             ///< BaalCombatReq, awaited
bool sendGetBaalRewardReq(std::uint64_t baalRid, std::uint64_t playerRid); ///< awaited
bool sendBaalAskForHelpReq(std::uint64_t baalId);                          ///< awaited

// boss.kbr

bool sendGlobalBossStatusReq();
bool sendGlobalBossAttackReq(std::uint8_t buffCount);
bool sendGlobalBossResetCDReq();
bool sendGlobalBossLatestAttackReq();
bool sendGlobalBossLatestRecordReq();
bool sendGlobalBossPageRankListReq(std::uint8_t startPos, std::uint8_t count); ///< GlobalBossPageRankReq
bool sendGlobalBossSelfRankListReq();                                          ///< GlobalBossSelfRankReq

// arena.kbr

bool sendArenaSeasonQueryReq();
bool sendArenaOpponentListtReq(bool reset);          ///< ArenaOpponentListReq, awaited
bool sendArenaChanllengeReq(std::uint64_t actorRid); ///< ArenaOpponentChallengeReq, awaited
bool sendArenaResetCDReq();                          ///< ArenaCDResetReq, awaited
bool sendArenaRevengeReq(std::uint64_t actorRid);
bool sendArenaRevengeWithMailReq(std::uint64_t mailRid); ///< ArenaRevengeByMailReq
bool sendArenaRankListReq(qv_proto::ARENA_RANK_TYPE type, std::uint8_t nation, std::uint32_t start, std::uint8_t count);
bool sendArenaActorQueryReq();
/// ArenaPosQueryReq. Asks for the first ten only.
bool sendFriendRankPosReq(Ids actors);

// daily_rank.kbr

bool sendDailyRankListReq(int start, qv_proto::DailyRankType type);
bool sendDianzanBishi(std::int8_t rankType, std::int8_t opType, std::uint64_t targetRid); ///< DailyRankViewerOpReq

// team_fight.kbr, combat.kbr

bool sendNFFGetActiveTimeReq(); ///< TeamFightTimeReq
bool sendTeamFightStatusReq();
bool sendNFFGetFriendRoomReq();                    ///< TeamFightGetFriendRoomsReq
bool sendNFFGetRandomRoomReq();                    ///< TeamFightGetRandomRoomsReq
bool sendNFFCreateRoomReq();                       ///< TeamFightCreateRoomReq, awaited
bool sendEnterRoomReq(int roomId);                 ///< TeamFightEnterRoomReq, awaited
bool sendNFFLeaveRoomReq();                        ///< TeamFightLeaveRoomReq
bool sendNFFKickReq(std::uint64_t kickeeRid);      ///< TeamFightKickReq, awaited
bool sendNFFRoomPublicReq(bool isPublic);          ///< TeamFightRoomPublicReq
bool sendNFFRoomMessageReq(std::string_view text); ///< TeamFightRoomMsgReq
bool sendNFFGetFriendLstReq();                     ///< TeamFightGetFriendListReq
bool sendNFFInviteReq(Ids friends);                ///< TeamFightInviteReq, awaited
bool sendNFFMemberReadyReq();                      ///< TeamFightReadyReq
bool sendTeamFightStartReq();                      ///< awaited
bool sendTeamFightRecordPlayedReq(int round);
bool sendTeamFightRecieveRewardReq(int rewardRound); ///< awaited
/// TeamFightRankListReq. Asks for the first page.
bool sendNFFRankListReq(qv_proto::E_TFIGHT_DIFFICULTY difficulty);
bool sendNFFSelfRankListReq();                           ///< TeamFightSelfRankListReq
bool sendGetTeamCombatRecordReq(std::uint64_t recordId); ///< CombatRecordGetReq, awaited

// chat.kbr

bool sendEnterChatRoomReq(int channelId, std::uint64_t lastMessageId, std::uint8_t messageCount);
bool sendQuitChatRoomReq(int channelList);
bool sendChatMessageReq(std::uint8_t channel, std::string_view text); ///< SendMessageReq
bool sendGetPrevChannelMessageReq(std::uint8_t channel, std::uint64_t lastMessageId, std::uint8_t messageCount);
bool sendVoiceMessageReq(std::uint8_t channel, std::uint8_t seconds, std::span<const std::uint8_t> recording);
bool sendGetVoiceMessageReq(std::uint64_t messageId);
bool sendGetRecentLampReq(std::uint64_t lastMessageId); ///< GetRecentRevolvingLampReq
bool sendQueryPlayerExtraInfoReq(std::uint64_t playerRid);

// flower.kbr

bool sendGetFlowerStatReq(std::uint64_t actorRid);                         ///< awaited
bool sendSendFlowerReq(std::uint64_t toPlayer, std::uint32_t flowerCount); ///< awaited
bool sendGetFlowerTopTenReq(std::uint16_t startIndex, std::uint8_t num);   ///< awaited
bool sendGuildGetFlowerKingReq();                                          ///< GetFlowerHistoryReq

// mail.kbr

bool sendGetMailListReq(int start, int count, qv_proto::MAIL_TYPE type);
bool sendReadMailReq(std::uint64_t mailRid);
bool sendGetMailAttachReq(std::uint64_t mailRid, int attachIndex);
bool sendDeleteMailReq(std::uint64_t mailRid);

// friend.kbr

bool sendActorSearchReq(qv_proto::ActorSearchType type, const qv_proto::ActorSearchCtx& context); ///< awaited
bool sendActorShakeRegisterReq();
bool sendFriendListReq(std::uint8_t startIndex, std::uint8_t count); ///< awaited
bool sendFriendAddReq(std::uint64_t inviteeId);                      ///< awaited
bool sendFriendAddListReq();
bool sendFriendAddConfirmReq(std::uint64_t inviterId, bool accept);
bool sendFriendDelReq(std::uint64_t deleterId, std::uint64_t deleteeId);
bool sendFriendSlotBuyReq();
bool sendFriendRankPosReq();
bool sendFriendVisitReq(qv_proto::ActorVisitFriend type, std::uint64_t friendId);
bool sendFriendDuelReq(std::uint64_t actorRid);
bool sendFriendDuelWithMailReq(std::uint64_t mailRid);                 ///< FriendDuelByMailReq
bool sendFriendChatReq(std::uint64_t friendId, std::string_view text); ///< SendFChatReq, awaited
bool sendGetOfflineFChatCountReq();
bool sendGetOfflineFChatReq(std::uint8_t onceNum);
bool sendDeleteFChatReq(std::uint64_t firstId, std::uint64_t lastId);

// invite.kbr

bool sendInviterReq(std::uint64_t invcode); ///< awaited
bool sendResetInviterReq();
bool sendSRSetInviterDirectReq(std::uint64_t invcode); ///< ResetAndSetInviterReq, awaited
bool sendSRGetInviteeListReq();                        ///< GetInviteesListReq
bool sendGetMyInviteListReq();
bool sendGetMyInviteRewardReq(std::uint16_t id);
bool sendSRGetInviteLoginRewardCountReq();                                           ///< GetInviteLoginRewardCountReq
bool sendSRGetInviteLoginRewardReq();                                                ///< GetInviteLoginRewardReq
bool sendSRGetInviteeRewardLstReq();                                                 ///< GetInviteesInfoListReq
bool sendSRGetInviteeRewardCountReq();                                               ///< GetInviteeRewardCountReq
bool sendSRPullInviteeRewardReq(std::uint64_t inviteeRid, std::uint8_t rewardIndex); ///< GetInviteeRewardReq, awaited
bool sendSRGetInviterRewardLstReq();                                                 ///< GetInviterInfoReq
bool sendSRGetInviterRewardCountReq();                                               ///< GetInviterRewardCountReq
bool sendSRPullInviterRewardReq(std::uint8_t rewardIndex);                           ///< GetInviterRewardReq, awaited

// guild.kbr

bool sendGuildStatusReq(); ///< awaited
bool sendGuildListReq(int startPos);
/// The guilds found come as a GuildListAck.
bool sendGuildSearchReq(qv_proto::GuildSearchType type, std::string_view name, std::uint64_t guildId);
bool sendGuildCreateReq(std::string_view name, std::int8_t payWith); ///< awaited
bool sendGuildJoinReq(std::uint64_t guildId);                        ///< awaited
bool sendGuildGetApplicantListReq(int start);
bool sendGuildJoinApproveReq(std::uint64_t actorRid, std::int8_t approveOp); ///< awaited
bool sendGuildLeaveReq();                                                    ///< awaited
bool sendGuildKickReq(std::uint64_t kickeeRid);                              ///< awaited
bool sendGuildGetMemberListReq();                                            ///< awaited
bool sendGuildAppointReq(std::uint64_t member, std::int8_t title);           ///< GuildTitleTransferReq, awaited
bool sendGuildSetSloganReq(std::string_view slogan);
/// GuildRenameReq, awaited. Null sends nothing.
bool sendChangeGuildNameReq(const char* newName);
bool sendGuildDisbandReq(); ///< awaited
bool sendGuildGetNewsReq(); ///< awaited

// guild_dungeon.kbr

bool sendGuildDungeonStatusReq();
bool sendGuildDungeonOpenReq(int stageId); ///< awaited
bool sendGuildDungeonCombatReq(int stageId);
bool sendGuildCombatSettleReq(int stageId);                           ///< awaited
bool sendGuildDungeonBidStatusReq(int stageId);                       ///< GuildBidStatusReq
bool sendGuildDungeonWishReq(int stageId, std::int8_t bidIndex);      ///< GuildBidReq, awaited
bool sendGuildDungeonWishQueueReq(int stageId, std::int8_t bidIndex); ///< GuildBidRankReq

// guild_mall.kbr

bool sendGuildMallStatusReq();                                                               ///< GuildMallStatusV2Req
bool sendGuildMallBuyReq(std::uint32_t mallId, std::uint32_t count, std::uint8_t moneyType); ///< awaited
/// Awaited. `value` is the fragments' template id, or the amount of ferocious mien.
bool sendGuildCoinExchangeReq(qv_proto::GuildExchangeType type, int value);

// guild_fight.kbr

bool sendGuildFightStateQuery();
bool sendGuildFightRankQuery(int startIndex, std::uint8_t count);
bool sendGuildFightMemberQuery(bool querySelf);
bool sendGuildFightChallenge(std::uint64_t oppoRid);
bool sendGuildFightCombatRecordQuery(int startIndex, std::uint8_t count);

// nation.kbr

bool sendNationInfoReq(std::uint8_t nation);
bool sendNationNoticeSetReq(std::uint8_t nation, std::string_view notice);
bool sendNationWelfareReq();                         ///< awaited
bool sendNationSelectReq(std::uint8_t selectNation); ///< awaited
bool sendNationQuisleReq(std::uint8_t newNation);    ///< awaited
bool sendNationPrestigeRankReq();                    ///< awaited
bool sendQueryKingRewardReq();
bool sendGetAllNationMiniInfoReq(); ///< GetMergedNationMiniInfoReq

// nation_fight.kbr

bool nationFightJoinReq();                        ///< NFJoinReq
bool nationFightLeaveReq();                       ///< NFLeaveReq
bool nationFightObserveReq();                     ///< NFObserverJoinReq
bool nationFightLeaveObserveReq();                ///< NFObserverLeaveReq
bool moveToPosReq(const qv_proto::POINT& target); ///< NFMoveReq
bool getNFScoreReq();
bool getNFMemberListReq();
bool modifyNFMemberReq(bool isAdd, Ids members);

} // namespace NetRequest
