/*
 * Builds the requests for chat, voice messages, flowers, mail, friends and invitations. Every
 * function fills a single record and posts it, with no state shared between them. Texts and
 * recordings are copied into arrays inside the record, by helpers that differ in how they treat
 * input that is too long. Enumerators are reduced to one byte with code() before they are stored.
 * Requests that name an Ack wait for that answer, two of the friend requests among them being the
 * list and the chat message; the others are only queued.
 */
#include "net/service/requests/Post.h"
#include "proto/chat.h"
#include "proto/flower.h"
#include "proto/friend.h"
#include "proto/invite.h"
#include "proto/mail.h"

namespace NetRequest {

using namespace qv_proto;

namespace {

// The number of entries asked for by sendFriendAddListReq and sendSRGetInviteeListReq. Neither
// takes a count from its caller, so entries beyond the twentieth are not requested.
constexpr std::uint8_t kListedPlayers = 20;

} // namespace

bool sendEnterChatRoomReq(int channelId, std::uint64_t lastMessageId, std::uint8_t messageCount)
{
    return post(
        EnterChatRoomReq{.channel_id = channelId, .last_message_id = lastMessageId, .message_count = messageCount});
}

bool sendQuitChatRoomReq(int channelList)
{
    return post(QuitChatRoomReq{.channel_list = channelList});
}

// A text that is too long is cut to fit the content array and still sent, unlike a voice
// recording.
bool sendChatMessageReq(std::uint8_t channel, std::string_view text)
{
    SendMessageReq request{.channel_id = channel};
    // The size has to come from the return value: text.size() would be too large once the text was
    // cut.
    request.content_size = setCountedText(request.content, text);
    return post(request);
}

bool sendGetPrevChannelMessageReq(std::uint8_t channel, std::uint64_t lastMessageId, std::uint8_t messageCount)
{
    return post(
        GetPrevChannelMessageReq{.channel = channel, .last_message_id = lastMessageId, .message_count = messageCount});
}

// The recording goes through setList() as a counted array of bytes. One that exceeds the array is
// not cut: its count ends up above the bound and the request cannot be encoded, so no half
// recording is sent.
bool sendVoiceMessageReq(std::uint8_t channel, std::uint8_t seconds, std::span<const std::uint8_t> recording)
{
    SendVoiceMessageReq request{.channel_id = channel, .voice_second = seconds};
    setList(request, &SendVoiceMessageReq::content_size, &SendVoiceMessageReq::content, recording);
    return post(request);
}

bool sendGetVoiceMessageReq(std::uint64_t messageId)
{
    return post(GetVoiceMessageReq{.voice_id = static_cast<std::int32_t>(messageId)});
}

bool sendGetRecentLampReq(std::uint64_t lastMessageId)
{
    return post(GetRecentRevolvingLampReq{.last_message_id = lastMessageId});
}

bool sendQueryPlayerExtraInfoReq(std::uint64_t playerRid)
{
    return post(QueryPlayerExtraInfoReq{.player_rid = playerRid});
}

bool sendGetFlowerStatReq(std::uint64_t actorRid)
{
    return post(GetFlowerStatReq{.actor_rid = actorRid}, awaiting<GetFlowerStatAck>());
}

bool sendSendFlowerReq(std::uint64_t toPlayer, std::uint32_t flowerCount)
{
    return post(SendFlowerReq{.to_player = toPlayer, .flower_count = flowerCount}, awaiting<SendFlowerAck>());
}

bool sendGetFlowerTopTenReq(std::uint16_t startIndex, std::uint8_t num)
{
    return post(GetFlowerTopTenReq{.start_index = startIndex, .num = num}, awaiting<GetFlowerTopTenAck>());
}

bool sendGuildGetFlowerKingReq()
{
    return post(GetFlowerHistoryReq{});
}

bool sendGetMailListReq(int start, int count, MAIL_TYPE type)
{
    return post(GetMailListReq{.start_index = start, .get_mail_num = count, .mail_type = code(type)});
}

bool sendReadMailReq(std::uint64_t mailRid)
{
    return post(ReadMailReq{.mail_rid = mailRid});
}

// Fetches one attachment per call, chosen by its index within the mail.
bool sendGetMailAttachReq(std::uint64_t mailRid, int attachIndex)
{
    return post(GetMailAttachReq{.mail_rid = mailRid, .attach_index = attachIndex});
}

bool sendDeleteMailReq(std::uint64_t mailRid)
{
    return post(DeleteMailReq{.mail_rid = mailRid});
}

// The context is copied in as the caller built it, so the caller must have filled the member that
// belongs to type. The guild search, by contrast, fills its context itself.
bool sendActorSearchReq(ActorSearchType type, const ActorSearchCtx& context)
{
    return post(ActorSearchReq{.search_type = code(type), .ctx = context}, awaiting<ActorSearchAck>());
}

bool sendActorShakeRegisterReq()
{
    return post(ActorShakeRegisterReq{});
}

bool sendFriendListReq(std::uint8_t startIndex, std::uint8_t count)
{
    return post(FriendListReq{.start_index = startIndex, .count = count}, awaiting<FriendListAck>());
}

bool sendFriendAddReq(std::uint64_t inviteeId)
{
    return post(FriendAddReq{.invitee_id = inviteeId}, awaiting<FriendAddAck>());
}

bool sendFriendAddListReq()
{
    return post(FriendAddListReq{.count = kListedPlayers});
}

// Accepting and declining share this message: accept travels in confirm_op as 1 for true and 0 for
// false.
bool sendFriendAddConfirmReq(std::uint64_t inviterId, bool accept)
{
    return post(FriendAddConfirmReq{.inviter_id = inviterId, .confirm_op = accept});
}

// Both sides of the friendship are 64-bit ids, so a swap would compile. The one who deletes comes
// first.
bool sendFriendDelReq(std::uint64_t deleterId, std::uint64_t deleteeId)
{
    return post(FriendDelReq{.deleter_id = deleterId, .deletee_id = deleteeId});
}

bool sendFriendSlotBuyReq()
{
    return post(FriendSlotBuyReq{});
}

// An overload without arguments. It posts FriendRankPosReq, whereas the one that takes a list of
// actors posts ArenaPosQueryReq, so adding or dropping the argument changes the message.
bool sendFriendRankPosReq()
{
    return post(FriendRankPosReq{});
}

bool sendFriendVisitReq(ActorVisitFriend type, std::uint64_t friendId)
{
    return post(FriendVisitReq{.type = code(type), .friend_rid = friendId});
}

bool sendFriendDuelReq(std::uint64_t actorRid)
{
    return post(FriendDuelReq{.actor_rid = actorRid});
}

bool sendFriendDuelWithMailReq(std::uint64_t mailRid)
{
    return post(FriendDuelByMailReq{.mail_rid = mailRid});
}

// Waits up to 5 seconds for the answer, in place of the default kReplyWaitMs.
bool sendFriendChatReq(std::uint64_t friendId, std::string_view text)
{
    SendFChatReq request{.target_person_id = friendId};
    setText(request.content, text);
    return post(request, awaiting<SendFChatAck>(5s));
}

bool sendGetOfflineFChatCountReq()
{
    return post(GetOfflineFChatCountReq{});
}

// The number of messages to fetch at once is a byte, so a backlog of 600 takes at least three
// calls.
bool sendGetOfflineFChatReq(std::uint8_t onceNum)
{
    return post(GetOfflineFChatReq{.once_num = onceNum});
}

// The ids become the lower and upper bound of a range. Nothing here puts them in order, so the
// caller passes the smaller first, as in 100 and 120.
bool sendDeleteFChatReq(std::uint64_t firstId, std::uint64_t lastId)
{
    return post(DeleteFChatReq{.min_fchat_rid = firstId, .max_fchat_rid = lastId});
}

bool sendInviterReq(std::uint64_t invcode)
{
    return post(SendInviterReq{.invcode = invcode}, awaiting<SendInviterAck>());
}

bool sendResetInviterReq()
{
    return post(ResetInviterReq{});
}

// Resets the inviter and sets the new one with a single message, where sendResetInviterReq and
// sendInviterReq would take two.
bool sendSRSetInviterDirectReq(std::uint64_t invcode)
{
    return post(ResetAndSetInviterReq{.invcode = invcode}, awaiting<ResetAndSetInviterAck>());
}

bool sendSRGetInviteeListReq()
{
    return post(GetInviteesListReq{.start_index = 0, .count = kListedPlayers});
}

bool sendGetMyInviteListReq()
{
    return post(GetMyInviteListReq{});
}

bool sendGetMyInviteRewardReq(std::uint16_t id)
{
    return post(GetMyInviteRewardReq{.id = id});
}

bool sendSRGetInviteLoginRewardCountReq()
{
    return post(GetInviteLoginRewardCountReq{});
}

bool sendSRGetInviteLoginRewardReq()
{
    return post(GetInviteLoginRewardReq{});
}

// The reward list of the invitees is requested through their info list; the count below has a
// message of its own.
bool sendSRGetInviteeRewardLstReq()
{
    return post(GetInviteesInfoListReq{});
}

bool sendSRGetInviteeRewardCountReq()
{
    return post(GetInviteeRewardCountReq{});
}

// The reward index alone is not enough here, since it is paired with the invitee it is claimed
// for. The inviter's counterpart, sendSRPullInviterRewardReq, sends only an index.
bool sendSRPullInviteeRewardReq(std::uint64_t inviteeRid, std::uint8_t rewardIndex)
{
    return post(GetInviteeRewardReq{.invitee_rid = inviteeRid, .reward_index = rewardIndex},
                awaiting<GetInviteeRewardAck>());
}

bool sendSRGetInviterRewardLstReq()
{
    return post(GetInviterInfoReq{});
}

bool sendSRGetInviterRewardCountReq()
{
    return post(GetInviterRewardCountReq{});
}

bool sendSRPullInviterRewardReq(std::uint8_t rewardIndex)
{
    return post(GetInviterRewardReq{.reward_index = rewardIndex}, awaiting<GetInviterRewardAck>());
}

} // namespace NetRequest
