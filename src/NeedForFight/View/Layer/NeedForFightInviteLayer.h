#pragma once

#include "Common/UI/GameScreen.h"
#include "Common/UI/QCCTableView.h"

namespace engine {
class Button;
class ColorLayer;
class Sprite;
} // namespace engine
class HomeCardLayer;

/// A friend whom the leader may invite: head, name, level, gear score, nation, cultivation and how long ago they were
/// online, a tick, and when unfolded their team.
class NeedForFightInviteListItem : public engine::Layer {
public:
    static constexpr const char* kLayout = "need_for_fight_invite_list_item1.ccbi";
    static constexpr int kFirstCardTag = 2001;

    void setData(int index);
    void unfold(bool animated);
    void fold(bool animated);
    /// A tap on the tick is the tick's: it does not unfold the row too.
    bool isOnCheck(const engine::Touch& touch) const;
    /// As the friend list holds it now: a friend whom the list does not hold keeps what the row said.
    void showLastOnline();

    void bind(engine::Binder& layout) override;

private:
    void showTeam();
    void toggleCheck();

    int m_index = -1;
    engine::Ref<engine::Sprite> m_avatar, m_check, m_upFlag, m_downFlag;
    engine::Ref<engine::Label> m_name, m_level, m_gearScore, m_nation, m_hp, m_lastOnline;
    engine::Ref<engine::Node> m_team;
    engine::Ref<engine::Button> m_checkButton;
};

class NeedForFightInviteListTabCellView : public QCCTableViewCell {
public:
    bool init() override;
    void setData(int index) { m_item->setData(index); }
    void showLastOnline() { m_item->showLastOnline(); }
    void doUnFoldAction(bool animated) override;
    void doFoldAction(bool animated) override;
    bool tableCellTouchedSwallow(const engine::Touch& touch) override { return m_item->isOnCheck(touch); }

private:
    engine::Ref<NeedForFightInviteListItem> m_item;
};

class NeedForFightInviteListLayer : public engine::Layer, public QCCTableViewDataSource, public QCCTableViewDelegate {
public:
    void build(engine::Size folded, engine::Size unfolded, engine::Size viewSize);
    void reload();
    void showLastOnline();

    int numberOfCellsInTableView(QCCTableView*) override;
    engine::Ref<QCCTableViewCell> tableCellAtIndex(QCCTableView* table, int index) override;
    engine::Size cellSizeForTable(QCCTableView*) override { return m_folded; }
    engine::Size cellSizeForTableOnUnfold(QCCTableView*) override { return m_unfolded; }
    engine::Ref<QCCTableViewLoadingItem> tableOnloadingItem() override;

private:
    engine::Size m_folded, m_unfolded;
    engine::Ref<QCCTableView> m_table;
    engine::Ref<QCCTableViewLoadingItem> m_loadingItem;
};

/// The friends whom the leader may invite into the room, of whom any number are ticked and asked at once.
class NeedForFightInviteLayer : public GameScreen {
public:
    static constexpr const char* kLayout = "need_for_fight_invite.ccbi";

    static engine::Ref<NeedForFightInviteLayer> create();

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    /// The rows in sight say afresh how long each friend has been away.
    void showLastOnline();

private:
    void goBack() override;
    void navigate() override;
    void sendInvitation();
    void selectAll();

    engine::Ref<NeedForFightInviteListLayer> m_list;
    engine::Ref<engine::Node> m_listRect;
    engine::Ref<engine::ColorLayer> m_listItemRect, m_listItemUnfoldRect;
};
