#pragma once

#include "Common/UI/GameScreen.h"
#include "Common/UI/QCCTableView.h"
#include "Common/UI/RowCell.h"
#include "proto/guild.h"

class NumericComponent;
namespace engine {
class Button;
class Sprite;
} // namespace engine

/// A VIP badge with its level in digit pictures, shown for levels 1 to 20, red from 9.
class VipMark {
public:
    void attach(engine::Sprite* badge, engine::Sprite* place);
    void show(int vip);

private:
    engine::Ref<engine::Sprite> m_badge;
    engine::Ref<NumericComponent> m_number;
};

/// One applicant: portrait, name, level, strength, VIP level and time offline, and the buttons that take them in or
/// turn them away, for an officer who may.
class GuildApproveItemLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "guild_approve_list_item.ccbi";

    static engine::Ref<GuildApproveItemLayer> create();
    void setData(int row);

    void bind(engine::Binder& layout) override;
    void onLoaded() override;

private:
    void decide(std::int8_t approveOp);

    qv_proto::GuildApplicantInfo m_applicant{};
    engine::Ref<engine::Label> m_levelLabel, m_gearLabel, m_lastOnlineLabel, m_nameLabel;
    engine::Ref<engine::Sprite> m_vip, m_vipNumber, m_avatar;
    engine::Ref<engine::Button> m_passButton, m_rejectButton;
    VipMark m_vipMark;
};

using GuildApproveCell = RowCell<GuildApproveItemLayer>;

/// The players who have applied to the guild.
class GuildApproveLayer : public GameScreen, public QCCTableViewDataSource, public QCCTableViewDelegate {
public:
    static constexpr const char* kLayout = "guild_approve_list.ccbi";
    static constexpr float kRowGap = 22;

    static engine::Ref<GuildApproveLayer> create();
    void refreshUI();
    void refreshListData();
    void deleteItem(int row);

    void bind(engine::Binder& layout) override;
    void onLoaded() override;

    int numberOfCellsInTableView(QCCTableView*) override;
    engine::Ref<QCCTableViewCell> tableCellAtIndex(QCCTableView* table, int index) override;
    engine::Size cellSizeForTable(QCCTableView*) override { return m_rowSize; }
    engine::Ref<QCCTableViewLoadingItem> tableOnloadingItem() override;
    void tableScrollend() override;

private:
    void goBack() override;
    void navigate() override;
    void _loadExtraData();

    engine::Ref<engine::Node> m_scrollRect;
    engine::Ref<engine::Label> m_emptyTips;
    engine::Ref<engine::Button> m_backButton, m_homeButton;
    engine::Ref<QCCTableView> m_table;
    engine::Ref<QCCTableViewLoadingItem> m_loadingItem;
    engine::Size m_rowSize;
};
