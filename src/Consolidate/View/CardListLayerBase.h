#pragma once

#include "Common/UI/GameScreen.h"
#include "Common/UI/RowList.h"
#include "Common/UI/SwipePager.h"
#include "Consolidate/Model/CardRules.h"
#include "Consolidate/View/CardListItem.h"

#include <optional>
#include <set>

class ScrollBarLayer;

enum CardListMode : int {
    CARD_LIST_MODE_BROWSE,
    CARD_LIST_MODE_SELECT, ///< Has an OK button, and a tap on a head opens the card's summary.
};

/// The tags of the titles that a list's layout may have.
enum CardListTitle : int {
    CARD_LIST_TITLE_BROWSE = 100,
    CARD_LIST_TITLE_FEED_MATERIAL = 101,
    CARD_LIST_TITLE_FEED_MAIN = 201,
    CARD_LIST_TITLE_EVOLVE_MAIN = 202,
    CARD_LIST_TITLE_TEAM = 301,
    CARD_LIST_TITLE_CHEER = 302,
    CARD_LIST_TITLE_SELL_SILVER = 401,
    CARD_LIST_TITLE_SELL_STONE = 402,
};

/// What `m_buttonSignal` carries.
struct CardListButton {
    static constexpr std::string_view kBack = "backButton";
    static constexpr std::string_view kHome = "homeButton";
    static constexpr std::string_view kOk = "okButton";
    static constexpr std::string_view kSell = "sellButton";
    static constexpr std::string_view kExchange = "exchangeButton";
    static constexpr std::string_view kProtect = "protectButton";
};

/// A screen that lists cards, ten to a page, and turns the pages on a sideways swipe. It reports a tapped card or keeps
/// a set of checked ones, and knows nothing of what they are chosen for. Every index is one into the whole list.
///
/// Set it up first, and give it the cards last. A subclass's layout gets the list and its counters from the element
/// `<cardlist/>`, and names the selectors "onBackHomeClick", "onNavigationClick" and "onOkButtonClick".
class CardListLayerBase : public GameScreen {
public:
    using Cards = std::vector<engine::Ref<CardVO>>;
    static constexpr int kSamePage = -1;

    virtual void initUI(CardListMode mode);
    /// Shows one `CardListTitle` and hides the others.
    void setTitle(int tag);
    virtual void setViewType(ViewType viewType) { m_viewType = viewType; }
    void setCanCheck(bool canCheck) { m_canCheck = canCheck; }
    /// The checked indexes stay as they are.
    void setCardData(Cards cards, int page = kSamePage);
    const Cards& cards() const { return m_cards; }

    /// Ascending.
    std::vector<int> getCheckIndexs() const { return {m_checked.begin(), m_checked.end()}; }
    Cards checkedCards() const;
    void setCheckIndexs(const std::vector<int>& indexes);
    void clearCheck() { setCheckIndexs({}); }
    bool isCurrentPageSelected() const;
    /// Checks no more than the maximum allows.
    void setCurrentPageSelected(bool checked);

    int getCurrentPage() const { return m_pager->page(); }
    void setCurrentPage(int page) { m_pager->show(static_cast<int>(m_cards.size()), page); }
    engine::Vec2 getListContentOffset() const { return m_table->contentOffset(); }
    void setListContentOffset(engine::Vec2 offset);

    /// The most cards that can be checked. With 1, a check also presses OK.
    int m_maxCheck = 0;
    /// A card that has no check box was tapped; the list holds its index alone.
    engine::Signal<const std::vector<int>&> m_selectSignal;
    /// The player changed the checks; the list holds them all.
    engine::Signal<const std::vector<int>&> m_checkSignal;
    engine::Signal<std::string_view> m_buttonSignal;

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;

protected:
    /// Follows every change of the checks or the page.
    virtual void _refreshSelectedCount() {}
    int checkedCount() const { return static_cast<int>(m_checked.size()); }
    ViewType viewType() const { return m_viewType; }

    engine::Ref<engine::Button> m_okButton;
    engine::Ref<engine::Node> m_cardCountNode;
    bool m_showsCardCount = true;

private:
    void showRow(CardListItemTableViewCell& cell, int row) const;
    void onRowTapped(CardListItemTableViewCell* cell, const engine::Touch&);

    int firstIndex() const { return m_pager->firstIndex(); }
    int endIndex() const { return m_pager->endIndex(); }
    bool isFull() const { return checkedCount() >= m_maxCheck; }
    void showPage();
    void toggle(int index);
    void showChecks();
    void showCheck(CardListItemTableViewCell& cell, int index) const;
    void goBack() override;
    void navigate() override;

    Cards m_cards;
    std::set<int> m_checked;
    CardListMode m_mode = CARD_LIST_MODE_BROWSE;
    ViewType m_viewType = VIEW_TYPE_BROWSE;
    bool m_canCheck = false;

    engine::Ref<RowList<CardListItemTableViewCell>> m_table;
    engine::Ref<SwipePager> m_pager;
    engine::Ref<ScrollBarLayer> m_scrollBar;
    engine::Ref<engine::Node> m_listRect, m_originItem, m_pageCountNode;
    engine::Ref<engine::Label> m_pageCountTxt, m_cardCountTxt;
    /// When the rows last took other cards while the list was on show, as after a sale, on the steady clock.
    std::optional<std::int64_t> m_rowsMovedMs;
    /// Where a layout has one, what it says in place of rows when there are no cards to choose from.
    engine::Ref<engine::Node> m_emptyNote;
};
