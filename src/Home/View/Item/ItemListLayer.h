#pragma once

#include "Common/UI/GameScreen.h"
#include "Home/View/Item/MallRows.h"

class GoodsListTab;
class HintBubble;

/// The screen of the bag, the mall and the month card's gold: three tabs below the player's money.
class ItemListLayer : public GameScreen {
public:
    static constexpr const char* kLayoutFile = "item_list.ccbi";

    static engine::Ref<ItemListLayer> create();

    /// Shows the present goods, limits, prices and money.
    void refreshUI();
    void setMcStatus(const MonthCardStatus& status);

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;

private:
    enum Tab { kItems, kMall, kDiscount, kTabCount };

    void goBack() override;
    void navigate() override;
    void showTab(Tab tab);
    void refreshMoneyUI();
    void _onGiftsTabClick();

    Tab m_tab = kItems;
    std::optional<MonthCardStatus> m_mcStatus;
    std::array<engine::Ref<engine::Button>, kTabCount> m_tabButtons;
    std::array<engine::Ref<engine::Node>, kTabCount> m_pages;
    engine::Ref<engine::Label> m_silverLabel, m_stoneLabel, m_goldLabel;
    engine::Ref<engine::Node> m_itemRect, m_giftRect, m_listCellRect;
    engine::Ref<ScrollBarLayer> m_itemScrollBar, m_mallScrollBar;
    engine::Ref<engine::Button> m_rechargeBtn;
    /// Why "Top up" is off, while it is.
    engine::Ref<engine::Label> m_topUpTips;
    engine::Ref<HintBubble> m_bubbleDiscount;
    engine::Ref<GoodsListTab> m_goodsTab;
    engine::Ref<GiftsListTab> m_giftsTab;
    engine::Ref<PropMallDiscountLayer> m_discount;
};
