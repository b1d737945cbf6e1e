#pragma once

/// What is sent on the "market" facade.
struct MarketNotifications {
    static constexpr const char* SHOW_MARKET = "showMarket";
    static constexpr const char* SHOW_MARKET_CARD = "showMarketCard";
    static constexpr const char* SHOW_MARKET_GOODS_INFO = "showMarketGoodsInfo";
    static constexpr const char* HIDE_MARKET_CARD = "hideMarketCard";
    static constexpr const char* HIDE_MARKET_GOODS_INFO = "hideMarketGoodsInfo";
    static constexpr const char* CHANGE_PRICE = "changePrice";
    static constexpr const char* CLEAR_MARKET = "clearMarket";
    /// Asks the server for the state of each group of boxes that it has not told yet.
    static constexpr const char* REQUEST_MISSING_GROUPS = "requestMissingGroups";
};
