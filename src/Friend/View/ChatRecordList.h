#pragma once

#include "engine/base/Log.h"

#include "Common/UI/RowList.h"
#include "Friend/Model/FriendProxy.h"
#include "engine/widget/Button.h"

class HintBubble;

/// One conversation: the partner, the last message, when it came, and how many are unread.
class FriendChatItemLayer : public engine::TableViewCell {
public:
    static engine::Ref<FriendChatItemLayer> create();

    void setChatRecord(const ChatRecordListData& record);

    void bind(engine::Binder& layout) override;

private:
    void onDeleteClick();

    std::uint64_t m_partner = 0;
    engine::Ref<engine::Sprite> m_avatarImage;
    engine::Ref<engine::Label> m_nameLabel, m_timeLabel, m_recordLabel;
    engine::Ref<engine::Button> m_delButton;
    engine::Ref<HintBubble> m_hintBubble;
};

/// When a message came: the time of day if it was today, else the date.
std::string chatTimeText(std::time_t time, std::time_t now);

/// The list of conversations, newest entry last, as the friend model keeps them.
class ChatRecordList : public engine::Layer {
public:
    ~ChatRecordList() override { engine::logInfo("ChatRecordList::~ChatRecordList(void)"); }
    static engine::Ref<ChatRecordList> create(engine::Node* area, engine::Size rowSize, ScrollBarLayer* scrollBar,
                                              engine::Label* blankTips);

    void setData();

    void onEnter() override;

private:
    void onRowTapped(FriendChatItemLayer* row, const engine::Touch&);

    engine::Ref<RowList<FriendChatItemLayer>> m_list;
    engine::Weak<engine::Label> m_blankTips;
};
