/*
 * Names the notifications of the home module as string constants, so that sender and receiver
 * share one spelling. The text is what identifies a notification, so two constants with equal text
 * would stand for the same one. The type of a body is not part of the constant: both sides have to
 * keep to the type noted beside it. The module's startup binds SHOW_HOME, GEN_HOME_HELPER_DATA and
 * UPDATE_GOODS_ITEM_INFO to commands.
 */
#pragma once

/// What is sent on the "home" facade.
struct HomeNotifications {
    // Runs ShowHomeSceneCMD, which does nothing if the home layer already has a parent.
    static constexpr const char* SHOW_HOME = "showHome";
    // A request to rebuild the reminders. UpdateHelperCMD answers it and sends
    // UPDATE_HOME_HELPER_DATA when the list is ready.
    static constexpr const char* GEN_HOME_HELPER_DATA = "genHomeHelperData";
    // Runs UpdateGoodsItemInfoCMD. It is bound on the home facade, so it has to be sent there and
    // not on the core.
    static constexpr const char* UPDATE_GOODS_ITEM_INFO = "updateGoodsItemInfo"; ///< Body: a `qv_proto::Goods`.
    static constexpr const char* UPDATE_HOME_DATA = "updateHomeData";
    static constexpr const char* IOS_PAY_BEGIN = "iosPayBegin";
    static constexpr const char* IOS_PAY_SUCCESS = "iosPaySuccess"; ///< Body: an error code, or 0.
    static constexpr const char* IOS_PAY_FAILED = "iosPayFailed";   ///< Likewise.
    static constexpr const char* IOS_PAY_WAIT_END = "iosPayWaitEnd";
    static constexpr const char* SHOW_ITEMlIST = "showItemList";
    static constexpr const char* UPDATE_FREE_SUMMON_STATUS = "updateFreeSummonStatus";
    static constexpr const char* GIFT_BUY_SUCCESS = "giftBuySuccess"; ///< Body: a `GoodsAddInfo`.
    static constexpr const char* ITEMLIST_UI_UPDATE = "itemListUIUpdate";
    static constexpr const char* ITEM_BUY_SUCCESS = "itemBuySuccess"; ///< Body: the `GoodsBuyAck`.
    static constexpr const char* SHOW_ITEM_BUY = "showItemBuy";       ///< Body: a `qv_res::GoodsMall`.
    static constexpr const char* SHOW_BIG_SPEAK_MSG = "showBigSpeakMsg";
    static constexpr const char* SHOW_WINDOW_PK = "showWindowPK";         ///< Body: true to show it after a moment.
    static constexpr const char* SHOW_WINDOW_ENERGY = "showWindowEnergy"; ///< Likewise.
    static constexpr const char* REFRESH_GOODS_CHANGE_NAME_STAT = "refreshGoodsChangeNameStat";
    static constexpr const char* CHANGE_NAME_SUCCESS = "changeNameSuccess";
    static constexpr const char* SELECT_SERVER_YUEGUANG = "selectServerYueguang";
    static constexpr const char* DISABLE_SELECT_SERVER_YUEGUANG = "disableSelectServerYueguang";
    static constexpr const char* ENABLE_SELECT_SERVER_YUEGUANG = "enableSelectServerYueguang";
    static constexpr const char* ITEM_ENABLE_TOUCH = "itemEnableTouch";
    static constexpr const char* SET_YUEGUANG_SERVER_IDS = "setYueguangServerIds";
    // Sent without a body once HelperProxy::m_entries has been replaced; receivers read the list
    // from the proxy.
    static constexpr const char* UPDATE_HOME_HELPER_DATA = "updateHomeHelperData";
    static constexpr const char* UPDATE_MONTH_CARD_STATUS = "updateMonthCardStatus";
    static constexpr const char* ITEMLIST_EXIT = "itemListExit"; ///< Body: the layer.
    static constexpr const char* CHANGE_NAME_ITEM_CLICK = "changeNameItemClick";
    static constexpr const char* SHOW_WINDOW_EXP = "showWindowExp";
    static constexpr const char* IOS_PAY_END = "iosPayEnd";
    static constexpr const char* IOS_PAY_WAIT_BEGIN = "iosPayWaitBegin";
    static constexpr const char* OPEN_GM = "openGM";
    static constexpr const char* REFRESH_LOGIN_REWARD_BUTTON = "refreshLoginRewardButton";
    static constexpr const char* OFFER_LOGIN_REWARD = "offerLoginReward"; ///< Only on the home screen.
};

/// What the button bar of the home screen sends.
struct HomeButtonNotifications {
    static constexpr const char* HOME_BUTTON_CLICKED = "homeButtonClicked";
    static constexpr const char* QUEST_BUTTON_CLICKED = "questButtonClicked";
    static constexpr const char* CARD_BUTTON_CLICKED = "cardButtonClicked";
    static constexpr const char* FRIEND_BUTTON_CLICKED = "friendButtonClicked";
    static constexpr const char* MORE_BUTTON_CLICKED = "moteButtonClicked";
};
