/*
 * Shows the conversations held by FriendProxy, one row each, and passes taps back to it. Rows are
 * filled by index from m_chatRecords, so setData() has to run again after that list changes. A tap
 * on a row opens the chat with its partner, and the delete button removes the conversation
 * together with its unread count.
 */
#include "Friend/View/ChatRecordList.h"

#include "Common/UI/Chat/RichLine.h"
#include "Common/UI/HintBubble.h"
#include "Common/UI/ScreenLink.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Common/Util/Find.h"
#include "Common/Util/LocalTime.h"
#include "Friend/FriendNotifications.h"
#include "Main/Game.h"
#include "Main/Model/HintProxy.h"
#include "Main/Model/PageStackManager.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/base/Clock.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

FriendProxy& friends()
{
    return proxy<FriendProxy>();
}

} // namespace

std::string chatTimeText(std::time_t time, std::time_t now)
{
    // Year and day of the year must both match, or a message from the same day last year would
    // pass as today's.
    const std::tm when = localTime(time), today = localTime(now);
    if (when.tm_year == today.tm_year && when.tm_yday == today.tm_yday)
        return fmt::format("{:02}:{:02}:{:02}", when.tm_hour, when.tm_min, when.tm_sec);
    // tm_year counts from 1900 and tm_mon from 0, so 100, 0 and 5 give 2000/01/05.
    return fmt::format("{}/{:02}/{:02}", when.tm_year + 1900, when.tm_mon + 1, when.tm_mday);
}

Ref<FriendChatItemLayer> FriendChatItemLayer::create()
{
    return readLayout<FriendChatItemLayer, HintBubble>("social_friendchat_item.ccbi");
}

// These names have to match those in the layout file.
void FriendChatItemLayer::bind(Binder& layout)
{
    layout.member("avatarImage", m_avatarImage);
    layout.member("nameLabel", m_nameLabel);
    layout.member("timeLabel", m_timeLabel);
    layout.member("recordLabel", m_recordLabel);
    layout.member("delButton", m_delButton);
    layout.member("hintBubble", m_hintBubble);
    layout.selector("onDeleteClick", &FriendChatItemLayer::onDeleteClick);
}

// Sets each visible part anew, so a row used again for another conversation keeps nothing of the
// previous one.
void FriendChatItemLayer::setChatRecord(const ChatRecordListData& record)
{
    m_partner = record.actorId;
    int avatar = record.avatar;
    // An avatar of 0 is filled in from the friend list; for a partner who is not in it, 0 stays.
    if (const ActorFriendInfoEx* partner = friends().getFriendInfo(record.actorId); avatar == 0 && partner)
        avatar = partner->avatar;
    CharacterSourceUtil::showHead(m_avatarImage, static_cast<std::uint32_t>(avatar));
    m_nameLabel->setText(record.name);
    showRichOnOneLine(*m_recordLabel, record.lastMessage);
    // Messages carry the server's time, so the device's clock is shifted to it before the two days
    // are compared.
    const std::time_t now = Clock::instance().now() + proxy<PlayerProxy>().m_serverTimeOffset;
    m_timeLabel->setText(chatTimeText(record.time, now));
    const int unread = friends().getNewMsgCount(record.actorId);
    m_hintBubble->updateHint({}, unread);
    m_hintBubble->setVisible(unread > 0);
}

void FriendChatItemLayer::onDeleteClick()
{
    auto& model = friends();
    // Copied first, because delChatRecord() sends a refresh that may give this row another
    // conversation; the unread count removed next must still be the deleted partner's.
    const std::uint64_t partner = m_partner;
    model.delChatRecord(partner);
    model.removeMsgCount(partner);
    // Summed after the removal: with 3 and 2 unread, deleting the first leaves a hint of 2.
    proxy<HintProxy>().updateHint("friendChatRecord", model.getTotalNewMsgCount());
}

Ref<ChatRecordList> ChatRecordList::create(Node* area, Size rowSize, ScrollBarLayer* scrollBar, Label* blankTips)
{
    auto list = make<ChatRecordList>();
    list->m_blankTips = blankTips;
    list->m_list = make<RowList<FriendChatItemLayer>>(
        rowSize, FriendChatItemLayer::create, [](FriendChatItemLayer& row, int index) {
            // The model may have fewer conversations by the time a row is filled; such a row is
            // left as it is.
            if (const ChatRecordListData* record = elementAt(friends().m_chatRecords, index))
                row.setChatRecord(*record);
        });
    list->m_list->rowTapped.connect(list.get(), &ChatRecordList::onRowTapped);
    list->m_list->setViewSize(area->contentSize());
    list->m_list->setScrollDelegate(scrollBar);
    list->m_list->setPosition(area->boundingBox().origin);
    list->addChild(list->m_list);
    return list;
}

void ChatRecordList::onEnter()
{
    // Fills the list on each entry, which picks up whatever changed while it was off screen.
    Layer::onEnter();
    setData();
}

void ChatRecordList::setData()
{
    const auto count = friends().m_chatRecords.size();
    m_list->showRows(count);
    // The label is held weakly and may be gone before this list.
    if (const auto tips = m_blankTips.lock())
        tips->setVisible(count == 0);
}

void ChatRecordList::onRowTapped(FriendChatItemLayer* row, const Touch&)
{
    // Looked up at the moment of the tap; if the conversation no longer exists, the tap does
    // nothing.
    const ChatRecordListData* record = elementAt(friends().m_chatRecords, row->index());
    if (!record)
        return;
    // The page is pushed only once the chat has opened, so a failed opening leaves the page stack
    // unchanged.
    if (ScreenLink::open(ModuleNames::FRIEND, FriendNotifications::SHOW_FRIEND_CHAT, record->actorId))
        PageStackManager::instance().pushPage({ModuleNames::FRIEND, FriendNotifications::SHOW_FRIEND_CHUANSHU, {}});
}
