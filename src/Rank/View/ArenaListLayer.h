#pragma once

// The arena's opponents: a row for each whom the player may challenge now, which opens to show their team.

#include "Common/UI/Cards/RowTeam.h"
#include "Common/UI/ClickHandle.h"
#include "Common/UI/QCCTableView.h"
#include "Common/UI/ScrollBarLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "proto/arena.h"
#include "proto/equipment.h"

#include <array>

/// One opponent: portrait, name, level, nation, the score for beating them, cultivation and strength; unfolded, their
/// team, with the buttons to fight them or to change the own formation first. The row keeps a copy of the opponent,
/// since the list may be filled anew while it shows.
class ArenaListItem : public QCCTableViewCell, public ClickDelegate {
public:
    static constexpr const char* kLayout = "ranking_fight_item1.ccbi";
    static engine::Ref<ArenaListItem> create();

    void setActorData(const qv_proto::ActorRankInfo& entry, int index);
    /// Row frames and backgrounds for the places 1, 2 to 4 and 5; none beyond.
    void updataRankUI(int position);
    std::uint64_t actorId() const { return m_entry.actor_id; }

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    bool tableCellTouchedSwallow(const engine::Touch& touch) override;
    void doUnFoldAction(bool animated) override;
    void doFoldAction(bool animated) override;
    void clickHandler(engine::Node* node, const engine::Touch& touch) override;

private:
    void _onFightClick();
    void _onTacticClick();

    qv_proto::ActorRankInfo m_entry{};
    int m_index = 0;
    engine::Ref<engine::Node> m_tactinInfoNode, m_arrowFlagDown, m_arrowFlagUp;
    engine::Ref<engine::Button> m_challengeButton, m_changeTacticButton;
    std::array<engine::Ref<engine::Node>, 3> m_backs, m_outlines;
    engine::Ref<engine::Sprite> m_portaitSprite;
    engine::Ref<engine::Label> m_nameLabel, m_scroreLabel, m_lvLabel, m_hpLabel, m_combatForceLabel, m_ntionLabel;
    RowTeam m_team;
};

/// The list of opponents, from the arena's model. Pulled far down at its top it asks for new ones; the page's button
/// for new opponents fades in once the list is scrolled to its end.
class ArenaListLayer : public engine::Layer, public QCCTableViewDataSource, public QCCTableViewDelegate {
public:
    /// How far the list must be pulled down past its top for new opponents.
    static constexpr float kPullForNew = 550;

    static engine::Ref<ArenaListLayer> create() { return engine::make<ArenaListLayer>(); }

    void setCellSize(engine::Size folded, engine::Size unfolded);
    void initUI(engine::Size size);
    void setScrollBar(ScrollBarLayer* bar) { m_scrollBar = bar; }
    void setResetButton(engine::Node* button);
    /// Reads the rows again; reopens the row of the opponent whose formation button was pressed, at `offset`.
    void refreshListData(engine::Vec2 offset);
    QCCTableView* table() const { return m_table.get(); }

    void onEnter() override;

    int numberOfCellsInTableView(QCCTableView*) override { return m_rowCount; }
    engine::Ref<QCCTableViewCell> tableCellAtIndex(QCCTableView* table, int index) override;
    engine::Size cellSizeForTable(QCCTableView*) override { return m_cellSize; }
    engine::Size cellSizeForTableOnUnfold(QCCTableView*) override { return m_unfoldedSize; }
    engine::Ref<QCCTableViewLoadingItem> tableOnloadingItem() override { return nullptr; }
    void tableScrollbegin() override;
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void tableCellFoldStateChange(QCCTableView* table, QCCTableViewCell*) override;

private:
    void showScrollBar();
    void reviewResetButton();

    engine::Ref<QCCTableView> m_table;
    engine::Weak<ScrollBarLayer> m_scrollBar;
    engine::Ref<engine::Node> m_resetButton;
    engine::Ref<engine::Label> m_pullTip;
    bool m_resetShown = false;
    int m_rowCount = 0;
    engine::Size m_cellSize, m_unfoldedSize;
};
