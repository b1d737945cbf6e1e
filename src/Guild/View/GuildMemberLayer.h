#pragma once

#include "Common/UI/GameScreen.h"
#include "Common/UI/QCCTableView.h"
#include "Common/UI/RowCell.h"
#include "Guild/View/GuildApproveLayer.h"
#include "proto/guild.h"

class HomeCardLayer;

/// What a bar shows of `part` out of `whole`: 0 to 1, and 0 when there is no whole.
float barRatio(std::int64_t part, std::int64_t whole);

/// One member: title, name, level, strength, nation, VIP level, portrait, time offline and activity. A tap unfolds
/// their team and the ways to chat, befriend them or take them as inviter; an officer sees appoint and kick on the
/// rows of lower titles.
class GuildMemberItemLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "guild_member_list_item.ccbi";
    static constexpr int kPanelTag = 650;
    static constexpr int kThumbnails = 5;

    static engine::Ref<GuildMemberItemLayer> create();
    void setData(int index);
    void doUnFoldAction(bool animated);
    void doFoldAction(bool animated);
    engine::Node* panel() const { return m_extraInfo; }
    /// Whether the touch is on one of the row's buttons, which then has it rather than the list.
    bool isOnButton(const engine::Touch& touch) const;

    void bind(engine::Binder& layout) override;
    void onLoaded() override;

private:
    bool isMe() const;
    void showTitle();
    void showTeam();
    void _onClick_AppointMember();
    void _onClick_KickMember();
    void _onClick_MM();
    void _onClick_SetInviter();
    void _onClick_AddFriend();

    qv_proto::GuildActor m_member{};
    engine::Ref<engine::Node> m_titlePlace, m_info1, m_info2, m_extraInfo;
    engine::Ref<engine::Label> m_level1, m_gear, m_lastOnline1, m_name, m_nation, m_activeLabel, m_level2,
        m_lastOnline2;
    engine::Ref<engine::Sprite> m_vip, m_vipNumber, m_avatar, m_selfFlag, m_activeBar, m_upFlag, m_downFlag;
    engine::Ref<engine::Button> m_appointButton, m_kickButton, m_background, m_inviterButton, m_chatButton,
        m_friendButton;
    engine::Ref<engine::Sprite> m_titleBadge;
    VipMark m_vipMark;
};

class GuildMemberCell : public RowCell<GuildMemberItemLayer> {
public:
    void doUnFoldAction(bool animated) override { m_row->doUnFoldAction(animated); }
    void doFoldAction(bool animated) override { m_row->doFoldAction(animated); }
    bool tableCellTouchedSwallow(const engine::Touch& touch) override { return m_row->isOnButton(touch); }
};

/// The guild's members, with its name, level, experience, activity and size above them, and the buttons to leave,
/// disband or rename the guild.
class GuildMemberLayer : public GameScreen, public QCCTableViewDataSource, public QCCTableViewDelegate {
public:
    static constexpr const char* kLayout = "guild_member_list.ccbi";

    static engine::Ref<GuildMemberLayer> create();
    void refreshUI();
    void refreshListData(int row, bool remove);

    void bind(engine::Binder& layout) override;
    void onLoaded() override;

    int numberOfCellsInTableView(QCCTableView*) override;
    engine::Ref<QCCTableViewCell> tableCellAtIndex(QCCTableView* table, int index) override;
    engine::Size cellSizeForTable(QCCTableView*) override { return m_rowSize; }
    engine::Size cellSizeForTableOnUnfold(QCCTableView*) override { return m_openRowSize; }
    /// The panel hangs below the row's origin.
    engine::Size tableCellSizeForIndex(QCCTableView*, int) override { return m_rowSize; }

private:
    void goBack() override;
    void navigate() override;
    void _onClick_LeaveGuild();
    void _onClick_DisbandGuild();
    void _onClick_QuestInfo();

    engine::Ref<engine::Sprite> m_expBar, m_questInfo;
    engine::Ref<engine::Button> m_backButton, m_homeButton, m_disbandButton, m_leaveButton, m_renameButton;
    engine::Ref<engine::Node> m_scrollRect;
    engine::Ref<engine::Label> m_activeLabel, m_expLabel, m_nameLabel, m_levelLabel, m_memberCountLabel;
    engine::Ref<QCCTableView> m_table;
    engine::Size m_rowSize, m_openRowSize;
};
