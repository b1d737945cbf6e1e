#pragma once

#include "Common/UI/GameScreen.h"
#include "Common/UI/SpendGuard.h"
#include "Market/Model/MarketPrizes.h"
#include "res/goods.h"

class CardLayer;
class HintBubble;
class MarketTabLayer;
class SequenceSprite;
class SimpleRichLabelTTF;

namespace engine {
class Button;
class Label;
class NineSlice;
class Sprite;
} // namespace engine

/// The popup that tells of a prize that is goods: its picture, name, count and description.
class MarketGoodsLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "window_item.ccbi";

    void setData(const qv_res::Goods& goods, int count);

    void bind(engine::Binder& layout) override;
    void onLoaded() override;

private:
    /// The plates grow or shrink with the description, which keeps the gap below it that the layout has.
    void fitToDescription();

    engine::Ref<engine::Sprite> m_icon;
    engine::Ref<engine::Label> m_name, m_desc, m_numLabel;
    engine::Ref<engine::NineSlice> m_innerBg, m_outterBg;
    engine::Ref<SimpleRichLabelTTF> m_richDesc;
    float m_gapBelowDesc = 0;
};

/// One line of the reward window: a prize that is goods, or one that is a card.
class WindowMarketItemLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "window_market_item1.ccbi";

    /// Prize `box` (1 to 9) of the row.
    void setdata(const qv_res::Market& row, int box);

    void bind(engine::Binder& layout) override;

private:
    engine::Ref<engine::Node> m_daojuXinxi, m_kapaiXinxi;
    engine::Ref<engine::Label> m_itemName, m_itemNum, m_cardName, m_cardNum;
    engine::Ref<engine::Sprite> m_itemIcon, m_cardIcon; ///< the prize's own picture
};

/// The window that lists what a collection has brought, a line for each broken box. Any touch closes it.
class WindowMarketLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "window_market.ccbi";

    /// The prizes of the first `count` boxes of the row.
    void setdata(const qv_res::Market& row, int count);

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;

private:
    engine::Ref<engine::NineSlice> m_background, m_background2;
    engine::Ref<WindowMarketItemLayer> m_item;
    engine::Ref<engine::Node> m_onward;
    float m_grownBy = 0;
};

/// The lottery: a board of boxes for each of the two groups behind two tabs, the price of one break, the player's
/// silver, and the buttons that break a box, break them one after another, and collect what the broken ones hold.
///
/// At most one roll is out at a time. Breaking automatically sends the next roll soon after a reply, and stops at a
/// failure, at a lost reply, when silver runs short, and when every box of the group is broken.
class MarketLayer : public GameScreen {
public:
    static constexpr const char* kLayout = "market.ccbi";

    /// The group shown on entering; the tabs change it.
    int m_currentGroup = MarketPrizes::kSmallGroup;

    // What the replies tell.
    void setPassround(int group, int brokenBoxes, int serverTime, bool animate);
    void lose(int group);
    /// Takes the price of a break of that group from the player's silver.
    void subPrice(int group);
    /// A roll is no longer out. After a failed or lost one, automatic breaking stops.
    void resetBreak(bool failed);
    void clearBox(int group);
    void showRewardWindow(int group, const qv_res::Market* row);

    // What the boards ask for.
    void changePrice(int price);
    void showCardInfo(int templateId);
    void showItemInfo(const MarketGoodsInfo& info);
    void hideCard();
    void hideItem();

    MarketTabLayer* board(int group) const;
    bool isBreakingAutomatically() const { return m_autoBreaking; }

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onTransitionFinished() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch& touch) override;

private:
    void goBack() override;
    void navigate() override;

    void onTab1Click();
    void onTab2Click();
    void onBreakClick();
    void onStartAutoBreakClick();
    void onGatherClick();

    MarketTabLayer& makeBoard(int group);
    void placeAutoBreakButtons(engine::Node* place);
    void _reqBreak();
    void _stopAutoBreak();
    void _refreshUIButtons();
    void showSilver();
    /// Closes a popup that is open. True if one was, so that the tap that asked for another only closes it.
    bool closePopups();

    bool m_autoBreaking = false;
    SpendGuard m_breaking;
    engine::Ref<SequenceSprite> m_buttonEffect;
    engine::Ref<MarketTabLayer> m_boards[2];
    engine::Ref<MarketGoodsLayer> m_goodsPopup;
    engine::Ref<CardLayer> m_cardPopup;
    engine::Ref<engine::Node> m_failureLayer;

    engine::Ref<engine::Button> m_stopAutoBreakBtn, m_startAutoBreakBtn, m_gatherBtn, m_breakBtn;
    engine::Ref<engine::Button> m_tab1Btn, m_tab2Btn, m_tab3Btn, m_tab4Btn;
    engine::Ref<engine::Label> m_moneyLabel, m_userSilverLabel, m_tips;
    engine::Ref<engine::Node> m_moneyNode, m_tab1MagicPos, m_tab2MagicPos;
    engine::Ref<HintBubble> m_bubble;
};
