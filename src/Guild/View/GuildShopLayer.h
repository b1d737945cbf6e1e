#pragma once

#include "Common/UI/GameScreen.h"
#include "Common/UI/PopupLayer.h"
#include "Common/UI/SpendGuard.h"
#include "engine/widget/ListView.h"

namespace engine {
class Button;
class Slider;
class Sprite;
} // namespace engine

/// The look of a shop item: its icon, or a card's head and frame; the six sprites of the two groups.
struct GuildShopPicture {
    engine::Ref<engine::Sprite> cardIcon, cardOutline, cardMask, equipIcon, equipOutline, equipMask;

    void bind(engine::Binder& layout);
    void hideAll() const;
};

/// One item of the shop: its prices in guild coins and in gold, with the discount, how many are bought of how many
/// allowed, and a buy button for each currency.
class GuildShopGoodsLayer : public engine::TableViewCell {
public:
    static constexpr const char* kLayout = "guild_shop_item_goods.ccbi";

    static engine::Ref<GuildShopGoodsLayer> create();
    void setData(int index);

    void bind(engine::Binder& layout) override;

private:
    void buy(std::int8_t payKind);
    void _onIconDetailClick();

    int m_index = -1;
    GuildShopPicture m_picture;
    engine::Ref<engine::Sprite> m_discount, m_slash, m_slashMengdian;
    engine::Ref<engine::Label> m_discountNumber, m_name, m_srcPrice, m_price, m_srcPriceMengdian, m_priceMengdian,
        m_buyTimes, m_needLevel;
    engine::Ref<engine::Button> m_detailButton, m_buyWithMengdian, m_buyWithGold;
};

/// The fragments of one card of five stars or more, to be given for guild coins.
class GuildShopCardFragmentLayer : public engine::TableViewCell {
public:
    static constexpr const char* kLayout = "guild_shop_item_card_fragment.ccbi";
    static constexpr int kCoinsPerFragment = 60;

    static engine::Ref<GuildShopCardFragmentLayer> create();
    void setData(int index);

    void bind(engine::Binder& layout) override;

private:
    void _onClick_Exchange();
    void _onIconDetailClick();

    int m_cardId = 0;
    int m_count = 0;
    engine::Ref<engine::Sprite> m_outline, m_avatar;
    engine::Ref<engine::Label> m_name, m_number;
    engine::Ref<engine::Node> m_stars;
    engine::Ref<engine::Button> m_exchangeButton;
};

/// The leader's ferocious mien, and the way to give it for guild coins.
class GuildShopFerociousMienLayer : public engine::TableViewCell {
public:
    static constexpr const char* kLayout = "guild_shop_item_ferocious_mien.ccbi";

    static engine::Ref<GuildShopFerociousMienLayer> create();
    void setData();

    void bind(engine::Binder& layout) override;

private:
    engine::Ref<engine::Label> m_number;
    engine::Ref<engine::Button> m_exchangeButton;
};

/// The guild shop: goods for gold or guild coins, and a page on which fragments and ferocious mien become coins.
class GuildShopLayer : public GameScreen {
public:
    static constexpr const char* kLayout = "guild_shop.ccbi";
    static constexpr int kGoodsPage = 1;
    static constexpr int kExchangePage = 2;
    static constexpr float kRowGap = 22;
    static constexpr int kTouchPriority = -9;
    /// The fragments of cards above this many stars may be exchanged.
    static constexpr int kLowestExchangedStar = 5;

    static engine::Ref<GuildShopLayer> create();
    void setDefaultPage(int page) { m_page = page; }
    int page() const { return m_page; }
    void refreshUI();
    /// The player's fragments that may be exchanged, into the model.
    static void rebuildFragmentList();
    /// Keeps a purchase or an exchange from being sent again, from any dialog, before its answer.
    SpendGuard& spending() { return m_spending; }

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;

private:
    class List;

    void goBack() override;
    void navigate() override;
    void showPage(int page);

    int m_page = kGoodsPage;
    SpendGuard m_spending;
    engine::Ref<engine::Button> m_backButton, m_homeButton, m_goodsButton, m_fragmentButton;
    engine::Ref<engine::Node> m_goodsMoneyInfo, m_exchangeMoneyInfo, m_scrollRect;
    engine::Ref<engine::Label> m_gold, m_mengdianGoods, m_mengdianExchange, m_emptyTips;
    engine::Ref<List> m_list;
};

/// How many of an item to buy, or how much ferocious mien to give, with the total and the request.
class GuildShopBuyLayer : public PopupLayer {
public:
    static constexpr const char* kLayout = "guild_shop_buy.ccbi";
    static constexpr int kSliderTag = 1668;
    static constexpr int kMienPerUnit = 15;
    static constexpr int kMostUnits = 100;
    static constexpr std::int8_t kPayGold = 3;
    static constexpr std::int8_t kPayCoins = 4;
    static constexpr std::int8_t kExchangeMien = 20;

    static engine::Ref<GuildShopBuyLayer> create();
    /// The most that may be chosen: what is left of the item's limit, or the units that the mien pays for.
    static int highestCount();
    /// The cost of `count` at full price, in the currency of the pay kind.
    static std::int64_t totalOf(int count);
    /// The shop over which the dialog opens, whose guard it spends through.
    void setShop(GuildShopLayer* shop) { m_shop = shop; }

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onBackKey() override;

private:
    void _refreshUI(int count);
    void _valueChanged();
    void _onAddClick();
    void _onSubClick();
    void _onClick_OK();
    void _onClick_Cancel();

    engine::Ref<engine::Node> m_sliderPlace, m_sliderBar;
    engine::Ref<engine::Button> m_addButton, m_subButton, m_cancelButton, m_okButton;
    engine::Ref<engine::Label> m_name, m_totalPrice, m_buyNumber;
    GuildShopPicture m_picture;
    engine::Ref<engine::Sprite> m_coin;
    engine::Ref<engine::Slider> m_slider;
    SpendGuard& spending();

    int m_highest = 0;
    engine::Weak<GuildShopLayer> m_shop;
    SpendGuard m_ownGuard; ///< without a shop
};

/// What a purchase has brought; any touch closes it.
class GuildShopBuySuccLayer : public PopupLayer {
public:
    static constexpr const char* kLayout = "guild_shop_buy_succ.ccbi";

    static engine::Ref<GuildShopBuySuccLayer> create();
    void setData(int index, int count);

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void onTouchEnded(engine::Touch& touch) override;
    void onBackKey() override;

private:
    engine::Ref<engine::Node> m_back;
    GuildShopPicture m_picture;
    engine::Ref<engine::Label> m_name, m_number;
};
