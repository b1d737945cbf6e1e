#pragma once

#include "Common/UI/GameScreen.h"
#include "Common/UI/QCCTableView.h"
#include "proto/team_fight.h"

namespace engine {
class Button;
class ColorLayer;
class Sprite;
} // namespace engine

/// One room of the list to join: its leader, its two places, its message and the time it has left. A tap on an empty
/// place asks to enter.
class NeedForFightJoinListItem : public engine::Layer {
public:
    static constexpr const char* kLayout = "need_for_fight_join_list_item1.ccbi";

    void setData(const qv_proto::TeamFightRoomInfo& room);

    void bind(engine::Binder& layout) override;
    void onExit() override;

private:
    struct Member {
        engine::Ref<engine::Node> empty, filled;
        engine::Ref<engine::Sprite> avatar;
        engine::Ref<engine::Label> name, level, gearScore;
    };
    void tick();
    /// The room has gone: the stored lists lose it, and the list is built again a frame later.
    void dropTheRoom();
    void join();

    qv_proto::TeamFightRoomInfo m_room{};
    engine::Ref<engine::Label> m_countDown, m_message, m_leaderName, m_leaderLevel, m_leaderGearScore;
    engine::Ref<engine::Sprite> m_leaderAvatar;
    std::array<Member, 2> m_members;
};

class NeedForFightJoinTabCellView : public QCCTableViewCell {
public:
    bool init() override;
    void setData(const qv_proto::TeamFightRoomInfo& room) { m_item->setData(room); }

private:
    engine::Ref<NeedForFightJoinListItem> m_item;
};

/// The rooms on offer, the friends' first.
class NeedForFightJoinListLayer : public engine::Layer, public QCCTableViewDataSource, public QCCTableViewDelegate {
public:
    void build(engine::Size rowSize, engine::Size viewSize);
    void reload();

    int numberOfCellsInTableView(QCCTableView*) override;
    engine::Ref<QCCTableViewCell> tableCellAtIndex(QCCTableView* table, int index) override;
    engine::Size cellSizeForTable(QCCTableView*) override { return m_rowSize; }

private:
    engine::Size m_rowSize;
    engine::Ref<QCCTableView> m_table;
};

/// The rooms that the player may join, with the fights left today and a button to ask again.
class NeedForFightJoinLayer : public GameScreen {
public:
    static constexpr const char* kLayout = "need_for_fight_join.ccbi";
    static constexpr int kCountersZOrder = 1668;

    static engine::Ref<NeedForFightJoinLayer> create();
    void _refreshRoomList();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;

private:
    void goBack() override;
    void navigate() override;
    void askForRooms();
    void showFightsLeft();

    engine::Ref<NeedForFightJoinListLayer> m_list;
    engine::Ref<engine::Node> m_listRect, m_roomNum;
    engine::Ref<engine::ColorLayer> m_listItemRect;
    engine::Ref<engine::Label> m_challengeCount, m_roomCount, m_friendRoom;
    engine::Ref<engine::Button> m_refresh;
};
