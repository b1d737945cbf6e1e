#include "net/service/requests/Post.h"
#include "proto/chat.h"
#include "proto/flower.h"
#include "proto/friend.h"
#include "proto/invite.h"
#include "proto/mail.h"

namespace NetRequest {

using namespace qv_proto;

namespace {

constexpr std::uint8_t kListedPlayers = 20;

} // namespace

void sendEnterChatRoomReq(int channelId, std::uint64_t lastMessageId, std::uint8_t messageCount)
{
    post(EnterChatRoomReq{.channel_id = channelId, .last_message_id = lastMessageId, .message_count = messageCount});
}

void sendQuitChatRoomReq(int channelList)
{
    post(QuitChatRoomReq{.channel_list = channelList});
}

void sendChatMessageReq(std::uint8_t channel, std::string_view text)
{
    SendMessageReq request{.channel_id = channel};
    request.content_size = setCountedText(request.content, text);
    post(request);
}

void sendGetPrevChannelMessageReq(std::uint8_t channel, std::uint64_t lastMessageId, std::uint8_t messageCount)
{
    post(GetPrevChannelMessageReq{.channel = channel, .last_message_id = lastMessageId, .message_count = messageCount});
}

void sendVoiceMessageReq(std::uint8_t channel, std::uint8_t seconds, std::span<const std::uint8_t> recording)
{
    SendVoiceMessageReq request{.channel_id = channel, .voice_second = seconds};
    setList(request, &SendVoiceMessageReq::content_size, &SendVoiceMessageReq::content, recording);
    post(request);
}

void sendGetVoiceMessageReq(std::uint64_t messageId)
{
    post(GetVoiceMessageReq{.voice_id = static_cast<std::int32_t>(messageId)});
}

void sendGetRecentLampReq(std::uint64_t lastMessageId)
{
    post(GetRecentRevolvingLampReq{.last_message_id = lastMessageId});
}

void sendQueryPlayerExtraInfoReq(std::uint64_t playerRid)
{
    post(QueryPlayerExtraInfoReq{.player_rid = playerRid});
}

void sendGetFlowerStatReq(std::uint64_t actorRid)
{
    post(GetFlowerStatReq{.actor_rid = actorRid}, awaiting<GetFlowerStatAck>());
}

void sendSendFlowerReq(std::uint64_t toPlayer, std::uint32_t flowerCount)
{
    post(SendFlowerReq{.to_player = toPlayer, .flower_count = flowerCount}, awaiting<SendFlowerAck>());
}

void sendGetFlowerTopTenReq(std::uint16_t startIndex, std::uint8_t num)
{
    post(GetFlowerTopTenReq{.start_index = startIndex, .num = num}, awaiting<GetFlowerTopTenAck>());
}

void sendGuildGetFlowerKingReq()
{
    post(GetFlowerHistoryReq{});
}

void sendGetMailListReq(int start, int count, MAIL_TYPE type)
{
    post(GetMailListReq{.start_index = start, .get_mail_num = count, .mail_type = code(type)});
}

void sendReadMailReq(std::uint64_t mailRid)
{
    post(ReadMailReq{.mail_rid = mailRid});
}

void sendGetMailAttachReq(std::uint64_t mailRid, int attachIndex)
{
    post(GetMailAttachReq{.mail_rid = mailRid, .attach_index = attachIndex});
}

void sendDeleteMailReq(std::uint64_t mailRid)
{
    post(DeleteMailReq{.mail_rid = mailRid});
}

void sendActorSearchReq(ActorSearchType type, const ActorSearchCtx& context)
{
    post(ActorSearchReq{.search_type = code(type), .ctx = context}, awaiting<ActorSearchAck>());
}

void sendActorShakeRegisterReq()
{
    post(ActorShakeRegisterReq{});
}

void sendFriendListReq(std::uint8_t startIndex, std::uint8_t count)
{
    post(FriendListReq{.start_index = startIndex, .count = count}, awaiting<FriendListAck>());
}

void sendFriendAddReq(std::uint64_t inviteeId)
{
    post(FriendAddReq{.invitee_id = inviteeId}, awaiting<FriendAddAck>());
}

void sendFriendAddListReq()
{
    post(FriendAddListReq{.count = kListedPlayers});
}

void sendFriendAddConfirmReq(std::uint64_t inviterId, bool accept)
{
    post(FriendAddConfirmReq{.inviter_id = inviterId, .confirm_op = accept});
}

void sendFriendDelReq(std::uint64_t deleterId, std::uint64_t deleteeId)
{
    post(FriendDelReq{.deleter_id = deleterId, .deletee_id = deleteeId});
}

void sendFriendSlotBuyReq()
{
    post(FriendSlotBuyReq{});
}

void sendFriendRankPosReq()
{
    post(FriendRankPosReq{});
}

void sendFriendVisitReq(ActorVisitFriend type, std::uint64_t friendId)
{
    post(FriendVisitReq{.type = code(type), .friend_rid = friendId});
}

void sendFriendDuelReq(std::uint64_t actorRid)
{
    post(FriendDuelReq{.actor_rid = actorRid});
}

void sendFriendDuelWithMailReq(std::uint64_t mailRid)
{
    post(FriendDuelByMailReq{.mail_rid = mailRid});
}

void sendFriendChatReq(std::uint64_t friendId, std::string_view text)
{
    SendFChatReq request{.target_person_id = friendId};
    setText(request.content, text);
    post(request, awaiting<SendFChatAck>(5s));
}

void sendGetOfflineFChatCountReq()
{
    post(GetOfflineFChatCountReq{});
}

void sendGetOfflineFChatReq(std::uint8_t onceNum)
{
    post(GetOfflineFChatReq{.once_num = onceNum});
}

void sendDeleteFChatReq(std::uint64_t firstId, std::uint64_t lastId)
{
    post(DeleteFChatReq{.min_fchat_rid = firstId, .max_fchat_rid = lastId});
}

void sendInviterReq(std::uint64_t invcode)
{
    post(SendInviterReq{.invcode = invcode}, awaiting<SendInviterAck>());
}

void sendResetInviterReq()
{
    post(ResetInviterReq{});
}

void sendSRSetInviterDirectReq(std::uint64_t invcode)
{
    post(ResetAndSetInviterReq{.invcode = invcode}, awaiting<ResetAndSetInviterAck>());
}

void sendSRGetInviteeListReq()
{
    post(GetInviteesListReq{.start_index = 0, .count = kListedPlayers});
}

void sendGetMyInviteListReq()
{
    post(GetMyInviteListReq{});
}

void sendGetMyInviteRewardReq(std::uint16_t id)
{
    post(GetMyInviteRewardReq{.id = id});
}

void sendSRGetInviteLoginRewardCountReq()
{
    post(GetInviteLoginRewardCountReq{});
}

void sendSRGetInviteLoginRewardReq()
{
    post(GetInviteLoginRewardReq{});
}

void sendSRGetInviteeRewardLstReq()
{
    post(GetInviteesInfoListReq{});
}

void sendSRGetInviteeRewardCountReq()
{
    post(GetInviteeRewardCountReq{});
}

void sendSRPullInviteeRewardReq(std::uint64_t inviteeRid, std::uint8_t rewardIndex)
{
    post(GetInviteeRewardReq{.invitee_rid = inviteeRid, .reward_index = rewardIndex}, awaiting<GetInviteeRewardAck>());
}

void sendSRGetInviterRewardLstReq()
{
    post(GetInviterInfoReq{});
}

void sendSRGetInviterRewardCountReq()
{
    post(GetInviterRewardCountReq{});
}

void sendSRPullInviterRewardReq(std::uint8_t rewardIndex)
{
    post(GetInviterRewardReq{.reward_index = rewardIndex}, awaiting<GetInviterRewardAck>());
}

} // namespace NetRequest
