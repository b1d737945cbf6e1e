#pragma once

#include "Common/UI/GameScreen.h"
#include "Common/UI/VariableCellTableView.h"
#include "proto/mail.h"

#include <array>

class HintBubble;
class MailItemLayer;
class ScrollBarLayer;
class TabControl;

namespace engine {
class Button;
} // namespace engine

/// A row of the mail list: one of the three row layouts, chosen by the mail.
class MailItemCell : public engine::TableViewCell {
public:
    /// Shows the mail in the layout of its kind, made once per kind and cell.
    void show(const qv_proto::MailFullStruct& mail);
    MailItemLayer* item() const { return m_shown.get(); }

private:
    std::array<engine::Ref<MailItemLayer>, 3> m_items;
    engine::Ref<MailItemLayer> m_shown;
};

/// The list of the kind of mail shown, with rows as high as their layouts.
class MailListTab : public engine::Layer, public VariableCellTableViewDataSource, public engine::ScrollViewDelegate {
public:
    static engine::Ref<MailListTab> create(engine::Node* area, ScrollBarLayer* scrollBar);

    /// Shows a kind, and asks for its first page when nothing of it is at hand.
    void setShowMailType(int mailType);
    void reFreshUI();
    /// Takes a mail out of the model and the list, keeping the rows in sight where they were.
    void deleteMail(std::uint64_t rid);
    void showMailDeleteBtn(std::uint64_t rid);
    VariableCellTableView* table() const { return m_table.get(); }

    /// The layout of a mail's row: 0 for a battle report, 1 for a mail with a text, 2 for one without.
    static int itemKindOf(const qv_proto::MailFullStruct& mail);
    static const char* layoutOf(int itemKind);

    void onEnter() override;

private:
    int numberOfCellsInTableView(VariableCellTableView*) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(VariableCellTableView* table, int index) override;
    engine::Size cellSizeForTable(VariableCellTableView*) override;
    bool hasFixedCellSize() override { return false; }
    engine::Size cellSizeForIndex(VariableCellTableView*, int index) override;
    void scrollViewDidScroll(engine::ScrollView* view) override;

    void measureRows();
    int rowOf(std::uint64_t rid);
    void showScrollBar();

    engine::Weak<engine::Node> m_area;
    engine::Weak<ScrollBarLayer> m_scrollBar;
    engine::Ref<VariableCellTableView> m_table;
    std::array<engine::Size, 3> m_sampleSizes{};
    std::vector<engine::Size> m_rowSizes;
    int m_mailType = 0;
};

/// The mailbox: ordinary mail and battle reports on two tabs, the count out of 60, and the bulk actions.
class MailLayer : public GameScreen {
public:
    static constexpr const char* kLayout = "mail_mainPage.ccbi";
    static constexpr int kMostMails = 60;

    void setShowType(int mailType) { m_showType = mailType; }
    int showType() const { return m_showType; }
    void setBlankTipsVisible(bool visible);
    void updateMailNum();
    MailListTab* list() const { return m_list.get(); }

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void onExit() override;

private:
    enum class Bulk { Take, Read, Delete };

    void goBack() override;
    void navigate() override;
    void onTabClick(int tag);
    void onAllGetClick();
    void onAllReadClick();
    void onAllDeleteClick();
    void startBulk(Bulk action);
    void bulkStep();
    void setListTouch(bool enabled);

    int m_showType = 0;
    Bulk m_bulk = Bulk::Take;
    std::vector<std::uint64_t> m_pending;
    engine::Ref<MailListTab> m_list;
    engine::Ref<TabControl> m_tabs;
    engine::Ref<engine::Node> m_tabNode, m_mailAllGet, m_mailSizeNode, m_numNode;
    engine::Ref<HintBubble> m_normalMailBubble, m_brMailBubble;
    engine::Ref<ScrollBarLayer> m_scrollBar;
    engine::Ref<engine::Button> m_homeBtn, m_backBtn, m_allGetBtn, m_allReadBtn, m_allDeleteBtn;
    engine::Ref<engine::Label> m_blankTips, m_numLabel;
};
