/*
 * Connects the chat screen with the friend data and the network. A request to show a chat is
 * resolved to a partner record, for which the screen is built and made the current scene. On
 * entering, the screen asks for its cached messages, and these are sorted and added one by one.
 * The mediator holds the screen weakly, so each handler that needs it locks it first and does
 * nothing once it is gone.
 */
#include "Friend/View/FriendChatMediator.h"

#include "Common/UI/Cards/HomeCardLayer.h"
#include "Common/UI/Chat/ChatEmojiLayer.h"
#include "Common/UI/HintBubble.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/UI/SystemNoticeLayer.h"
#include "Common/Util/Layouts.h"
#include "Friend/FriendNotifications.h"
#include "Friend/View/FriendChatLayer.h"
#include "Friend/View/FriendListTab.h"
#include "Guild/Model/GuildProxy.h"
#include "Main/Game.h"
#include "engine/base/Utf8.h"
#include "net/service/NetRequest.h"

using namespace engine;
using Notify = FriendNotifications;

namespace {

// Counted in bytes, not characters: a Hangul syllable takes 3 bytes in UTF-8, so 16 of them (48
// bytes) fit and a 17th does not.
constexpr std::size_t kMostNameBytes = 49;

/// A friend, or else a member of the player's guild; none for anyone else.
std::optional<ActorFriendInfoEx> partnerOf(std::uint64_t actorId)
{
    // The friend record comes first because it is complete; a guild member's has to be pieced
    // together below.
    if (const ActorFriendInfoEx* known = proxy<FriendProxy>().getFriendInfo(actorId))
        return *known;
    const qv_proto::GuildActor* member = proxy<GuildProxy>().getMemberByRid(actorId);
    if (!member)
        return std::nullopt;
    // Fields that are not filled in stay zero. A rank of 0, for one, makes the chat screen show
    // its text for no rank.
    ActorFriendInfoEx partner{};
    partner.actor_id = actorId;
    partner.nation = member->nation;
    partner.avatar = static_cast<std::uint16_t>(member->avatar);
    ombrel_kbr::setText(partner.name, utf8::cutToBytes(ombrel_kbr::textOf(member->actor_name), kMostNameBytes));
    partner.level = static_cast<std::uint16_t>(member->level);
    partner.gear_score = static_cast<std::uint64_t>(static_cast<std::int64_t>(member->gear_score));
    partner.cultivation = member->cultivation;
    return partner;
}

} // namespace

bool sortChtatFunc(const ChatVO& first, const ChatVO& second)
{
    // Strictly less, as a sort requires: two messages with equal times must not each come before
    // the other.
    return first.time < second.time;
}

FriendChatMediator::FriendChatMediator()
{
    on(Notify::SHOW_FRIEND_CHAT, &FriendChatMediator::_showChatLayer);
    on(Notify::CHAT_SUBMIT, &FriendChatMediator::submit);
    on(Notify::SHOW_CACHE_CHATINFO, &FriendChatMediator::_showChatInfos);
    on(Notify::SHOW_MM, [](const mvc::Notification&) {});
}

bool FriendChatMediator::isChattingWith(std::uint64_t actorId) const
{
    const auto chat = m_layer.lock();
    return chat && chat->partner().actor_id == actorId;
}

void FriendChatMediator::newChatMsg(std::uint64_t partner, const ChatVO& message)
{
    // An own line belongs to the conversation that it was sent in, which need not be the one on screen.
    if (const auto chat = m_layer.lock(); chat && chat->partner().actor_id == partner)
        chat->addNewChat(message);
}

void FriendChatMediator::_showChatLayer(const mvc::Notification& notification)
{
    // The id as a number; a guild member's row sends the member's record instead.
    const auto* record =
        notification.carries<qv_proto::ActorFriendInfo>() ? notification.body<qv_proto::ActorFriendInfo>() : nullptr;
    // The unary plus passes the field on as a plain value. An id that is neither a friend's nor a
    // guild member's ends the request without a screen.
    const auto partner = partnerOf(record ? +record->actor_id : notification.number<std::uint64_t>());
    if (!partner)
        return;
    const auto chat = readLayout<FriendChatLayer, FriendListItemLayer, HomeCardLayer, HintBubble, SystemNoticeLayer,
                                 ScrollBarLayer, ChatEmojiLayer>(FriendChatLayer::kLayout);
    if (!chat)
        return;
    // The partner and m_layer are both set before the scene changes, because the layer's onEnter
    // reads the partner and sends SHOW_CACHE_CHATINFO, which is answered through m_layer.
    chat->setPartner(*partner);
    m_layer = chat;
    changeScene(chat, FriendChatLayer::kLayout);
}

void FriendChatMediator::submit(const mvc::Notification& notification)
{
    const auto chat = m_layer.lock();
    if (!chat)
        return;
    // The reply names no receiver, so the partner is noted only for a message that is on its way.
    if (NetRequest::sendFriendChatReq(chat->partner().actor_id, notification.text()))
        proxy<FriendProxy>().m_chatPartner = chat->partner();
}

void FriendChatMediator::_showChatInfos()
{
    const auto chat = m_layer.lock();
    if (!chat)
        return;
    auto& lines = proxy<FriendProxy>().getChatInfosByActorID(chat->partner().actor_id);
    // Sorts the proxy's own list in place. Being stable, it leaves messages with the same time in
    // the order in which they were stored.
    std::ranges::stable_sort(lines, sortChtatFunc);
    // The layer trims as it goes: of 40 cached lines added to an empty chat, the 31st cuts the
    // list to 9 and the rest bring it to 18, the newest ones.
    for (const ChatVO& line : lines)
        chat->addNewChat(line);
}
