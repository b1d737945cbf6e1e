#pragma once

#include "Common/UI/GameScreen.h"
#include "Common/UI/QCCTableView.h"
#include "NeedForFight/Model/NeedForFightProxy.h"

namespace engine {
class ColorLayer;
class Sprite;
} // namespace engine
class TabControl;

/// A ranked team of three: place, heads, names, levels, strengths, and the stage and round they reached.
class NeedForFightRankListItem : public engine::Layer {
public:
    static constexpr const char* kLayout = "need_for_fight_rank_list_item1.ccbi";
    static constexpr int kMostDigits = 5;

    void setData(const qv_proto::TeamFightRankInfo& info, int place, bool isSelf);

    void bind(engine::Binder& layout) override;

private:
    struct Member {
        engine::Ref<engine::Sprite> face;
        engine::Ref<engine::Label> name, level, strength;
    };
    void showPlace(int place);

    engine::Ref<engine::Node> m_bg, m_selfBg;
    std::array<engine::Ref<engine::Sprite>, 3> m_medals;
    engine::Ref<engine::Node> m_numbers, m_top3, m_other1, m_other2;
    std::array<Member, 3> m_members;
    engine::Ref<engine::Label> m_stage, m_round;
};

class NeedForFightRankTabCellView : public QCCTableViewCell {
public:
    bool init() override;
    void setData(const qv_proto::TeamFightRankInfo& info, int place, bool isSelf)
    {
        m_item->setData(info, place, isSelf);
    }

private:
    engine::Ref<NeedForFightRankListItem> m_item;
};

/// One ranking. It asks for its first page when given its type.
class NeedForFightRankListLayer : public engine::Layer, public QCCTableViewDataSource, public QCCTableViewDelegate {
public:
    void setRankType(NFF_RANK_TYPE type);
    void build(engine::Size rowSize, engine::Size viewSize);
    void refresh();

    int numberOfCellsInTableView(QCCTableView*) override;
    engine::Ref<QCCTableViewCell> tableCellAtIndex(QCCTableView* table, int index) override;
    engine::Size cellSizeForTable(QCCTableView*) override { return m_rowSize; }
    engine::Ref<QCCTableViewLoadingItem> tableOnloadingItem() override;
    void tableScrollend() override;

private:
    NFFRankList& list() const;
    /// The first entry that holds the player, which alone is drawn as the player's.
    int ownRow() const;
    void loadMore();

    NFF_RANK_TYPE m_type = NFF_RANK_LOW;
    engine::Size m_rowSize;
    engine::Ref<QCCTableView> m_table;
    engine::Ref<QCCTableViewLoadingItem> m_loadingItem;
};

/// The best teams of the team fight, a tab for each difficulty and one of the player's own places.
class NeedForFightRankLayer : public GameScreen {
public:
    static constexpr const char* kLayout = "need_for_fight_rank.ccbi";
    static constexpr int kTabsZOrder = 100;

    static engine::Ref<NeedForFightRankLayer> create();
    void setType(NFF_RANK_TYPE type);
    void refresh();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;

private:
    void goBack() override;
    void navigate() override;
    void showView(int type);

    NFF_RANK_TYPE m_type = NFF_RANK_LOW;
    engine::Ref<TabControl> m_tabs;
    engine::Ref<NeedForFightRankListLayer> m_list;
    engine::Ref<engine::Node> m_listRect, m_tabNode;
    engine::Ref<engine::ColorLayer> m_listItemRect;
};
