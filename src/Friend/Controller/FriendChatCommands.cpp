/*
 * Takes the server's chat replies and pushes into the friend model, the store on the device and
 * the unread hints, then tells the screens. A message sent or received passes through store() and
 * is then added to the model as a ChatVO line. Offline messages come in batches: each reply is
 * stored, deleted on the server by its range of ids, and followed by the next request while more
 * wait. History read back from the device goes into the model alone.
 */
#include "Friend/Controller/FriendChatCommands.h"

#include "Common/KbrResLoader/ErrorText.h"
#include "Friend/FriendNotifications.h"
#include "Friend/Model/ChatRecordManager.h"
#include "Friend/Model/FriendProxy.h"
#include "Friend/View/FriendChatMediator.h"
#include "Guild/Model/GuildProxy.h"
#include "Main/Model/HintProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/base/Clock.h"
#include "engine/base/Utf8.h"
#include "net/service/NetRequest.h"

using ombrel_kbr::textOf;

namespace {

constexpr int kMostStoredPerFriend = 30;
constexpr std::size_t kFloatingTextBytes = 255;
constexpr const char* kChatHint = "friendChatRecord";
constexpr const char* kOfflineHint = "offlineFriendChat";

FriendProxy& friends()
{
    return proxy<FriendProxy>();
}

// The device's clock moved by the server's offset, in whole seconds, so that the player's own
// lines carry times comparable with the send_time of received ones.
int serverNow()
{
    return static_cast<int>(engine::Clock::instance().now() + proxy<PlayerProxy>().m_serverTimeOffset);
}

/// Keeps a message on the device, and no more than the last 30 of a conversation.
void store(std::uint64_t writer, std::uint64_t receiver, std::string_view text, int time)
{
    // A conversation is filed under the other person's id, whichever of the two wrote the message.
    const std::uint64_t partner = writer == PlayerProxy::ACTOR_ID ? receiver : writer;
    friends().addChatRecord(partner, text, time);
    ChatRecordManager::insertRecord({writer, receiver, time, std::string(text)});
    // A count of 30 passes; the 31st message brings a delete for this partner.
    if (ChatRecordManager::getRecordCount(partner) > kMostStoredPerFriend)
        ChatRecordManager::deleteRecord(partner, true);
}

/// An unread message counts only where the conversation list has an entry that can show it, and so clear it.
void countUnread(std::uint64_t partner)
{
    if (!friends().inChatRecord(partner))
        return;
    friends().addNewMsgCount(partner, 1);
    // The hint shows the unread total of all conversations, not this partner's count.
    proxy<HintProxy>().updateHint(kChatHint, friends().getTotalNewMsgCount());
}

struct Writer {
    std::string name;
    int avatar = 0;
};

// Looks among the friends first, then among the guild's members, since a sender need not be a
// friend. A sender found in neither gets an empty name and avatar 0.
Writer writerOf(std::uint64_t actorId)
{
    if (const ActorFriendInfoEx* known = friends().getFriendInfo(actorId))
        return {std::string(textOf(known->name)), known->avatar};
    if (const qv_proto::GuildActor* member = proxy<GuildProxy>().getMemberByRid(actorId))
        return {std::string(textOf(member->actor_name)), static_cast<int>(member->avatar)};
    return {};
}

ChatVO received(const qv_proto::FChatStruct& message, int avatar)
{
    return {.text = std::string(textOf(message.content)),
            .avatar = avatar,
            .senderId = message.sender_id,
            .time = message.send_time};
}

/// The conversations and lines of the chats that the device keeps for the player.
void takeStoredChats(std::uint64_t me, const std::vector<ChatRecord>& records)
{
    auto& model = friends();
    for (const ChatRecord& record : records) {
        // Records of other accounts on the device are skipped. For player 7, a record from 7 to 9
        // and one from 9 to 7 both go to partner 9, the first as an own line. They do not pass
        // through store(), which would insert them a second time.
        if (record.senderId != me && record.recieveId != me)
            continue;
        const bool isOwn = record.senderId == me;
        const std::uint64_t partner = isOwn ? record.recieveId : record.senderId;
        model.addChatRecord(partner, record.msg, record.time);
        const ActorFriendInfoEx* writer = model.getFriendInfo(record.senderId);
        model.addNewChatVO(partner, {.isOwn = isOwn,
                                     .text = record.msg,
                                     .avatar = isOwn    ? proxy<PlayerProxy>().player().m_avatar
                                               : writer ? writer->avatar
                                                        : 0,
                                     .senderId = record.senderId,
                                     .time = record.time});
    }
}

} // namespace

void SendFriendChatAckCMD::onSuccess(const qv_proto::SendFChatAck& ack)
{
    // The partner is read from the model, and the text is the server's echo, so the store, the
    // model and the open chat screen all get the same words and time.
    const std::uint64_t partner = friends().m_chatPartner.actor_id;
    const std::string text(textOf(ack.content_echo));
    const int time = serverNow();
    store(PlayerProxy::ACTOR_ID, partner, text, time);
    const ChatVO line{.isOwn = true,
                      .text = text,
                      .avatar = proxy<PlayerProxy>().player().m_avatar,
                      .senderId = PlayerProxy::ACTOR_ID,
                      .time = time};
    friends().addNewChatVO(partner, line);
    if (auto* chat = mvc::find<FriendChatMediator>())
        chat->newChatMsg(partner, line);
}

void SendFriendChatTimeOutCMD::execute(const mvc::Notification&)
{
    // Nothing has to be undone: a sent message is stored and shown only when its reply succeeds.
    floatErrorText(ErrorRow::kNoAnswer);
}

void PushFriendChatAckCMD::onSuccess(const qv_proto::PushFChatAck& ack)
{
    const qv_proto::FChatStruct& message = ack.fchat_struct;
    // The request takes a first and a last id; a single message is a range of one.
    NetRequest::sendDeleteFChatReq(message.fchat_rid, message.fchat_rid);
    store(message.sender_id, PlayerProxy::ACTOR_ID, textOf(message.content), message.send_time);
    const Writer writer = writerOf(message.sender_id);
    const ChatVO line = received(message, writer.avatar);
    friends().addNewChatVO(message.sender_id, line);
    auto* chat = mvc::find<FriendChatMediator>();
    if (chat)
        chat->newChatMsg(message.sender_id, line);
    // The line is already on the open conversation's screen, so it neither counts as unread nor
    // floats.
    if (chat && chat->isChattingWith(message.sender_id))
        return;
    countUnread(message.sender_id);
    mvc::send(ModuleNames::FRIEND, FriendNotifications::CHAT_FRIENDS_REFRESH);
    const std::string text =
        engine::formatText(trOr("[color=ff9900]%s：[/color][color=ff66cc]%s[/color]", "friendMessageFloat", "friend"),
                           writer.name, line.text);
    // The limit covers the whole text, with the colour tags and the name.
    floatMessage(engine::utf8::cutToBytes(text, kFloatingTextBytes));
}

void OfflineFChatCountAckCMD::onSuccess(const qv_proto::GetOfflineFChatCountAck& ack)
{
    friends().m_offlineChatCount = std::max(ack.count, 0);
    proxy<HintProxy>().updateHint(kOfflineHint, friends().m_offlineChatCount);
}

void GetOfflineFChatAckCMD::onSuccess(const qv_proto::GetOfflineFChatAck& ack)
{
    auto& model = friends();
    model.m_offlineChatCount = ack.rest_num;
    const auto batch = ack.each_fchat_list();
    // These start values let the first message set both ends. Ids 12, 10 and 15 give first 10 and
    // last 15, and one request then deletes that range. An empty batch leaves them unused.
    std::uint64_t first = UINT64_MAX, last = 0;
    for (const qv_proto::FChatStruct& message : batch) {
        store(message.sender_id, PlayerProxy::ACTOR_ID, textOf(message.content), message.send_time);
        const ActorFriendInfoEx* writer = model.getFriendInfo(message.sender_id);
        // The model's answer decides whether the message counts as unread.
        if (model.addNewChatVO(message.sender_id, received(message, writer ? writer->avatar : 0)))
            countUnread(message.sender_id);
        first = std::min<std::uint64_t>(first, message.fchat_rid);
        last = std::max<std::uint64_t>(last, message.fchat_rid);
    }
    if (!batch.empty()) {
        mvc::send(ModuleNames::FRIEND, FriendNotifications::CHAT_FRIENDS_REFRESH);
        NetRequest::sendDeleteFChatReq(first, last);
    } else {
        // A server that says more wait but sends none would be asked for ever.
        model.m_offlineChatCount = 0;
    }
    proxy<HintProxy>().updateHint(kOfflineHint, model.m_offlineChatCount);
    // Each reply asks for one more batch until rest_num reaches 0 or a batch comes empty.
    if (model.m_offlineChatCount > 0)
        NetRequest::sendGetOfflineFChatReq(static_cast<std::uint8_t>(model.getOfflineReqPerCount()));
}

void ReadChatRecordFromDBCMD::execute(const mvc::Notification&)
{
    auto& model = friends();
    // Both conditions must hold to skip the read. With 12 of 20 friends loaded, a further call
    // reads the history again, and writers who have joined the list since then get their avatars.
    if (model.m_historyLoaded && std::ssize(model.m_friends) >= model.m_totalFriendCount)
        return;
    // Set before the records arrive, so that with a whole list a second call does not start
    // another read meanwhile.
    model.m_historyLoaded = true;
    const std::uint64_t me = PlayerProxy::ACTOR_ID;
    ChatRecordManager::readAll(me, engine::callback(&model, [me](const std::vector<ChatRecord>& records) {
                                   // Another account's session may have begun meanwhile, and it reads its own.
                                   if (PlayerProxy::ACTOR_ID == me)
                                       takeStoredChats(me, records);
                               }));
}
