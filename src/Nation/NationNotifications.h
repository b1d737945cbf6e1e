/*
 * Gives the nation module's messages shared names, so that sender and receiver use one constant
 * instead of repeating a string. NationLayer, for example, sends SHOW_WELFARE and SHOW_QUISLE when
 * those tabs are clicked and leaves the switch of view to whoever listens on the nation facade.
 */
#pragma once

/// What is sent on the "nation" facade.
struct NationNotifications {
    static constexpr const char* SHOW_SELECT_NATION = "showSelectNation";
    static constexpr const char* SHOW_WELFARE = "showWelfare";
    static constexpr const char* SHOW_QUISLE = "showQuisle";
    static constexpr const char* PUBLIC_NATION_INFO = "publicNationInfo";
    static constexpr const char* NATION_INFO_REFRESH = "nationInfoRefresh";
    static constexpr const char* NATION_NOTICE_SUCCESS = "nationNoticeSuccess";
    static constexpr const char* NATION_NOTICE_FAILED = "nationNoticeFailed";
    static constexpr const char* NATION_WELFARE_SUCCESS = "nationWelfareSuccess";
    static constexpr const char* NATION_QUISLE_SUCCESS = "nationQuisleSuccess";
    static constexpr const char* NATION_QUISLE_FAILED = "nationQuisleFailed";
    static constexpr const char* NATION_RANK_REFRESH = "nationRankRefresh";
    static constexpr const char* NATION_TAB_BUTTON = "nationTabButton";
    static constexpr const char* SHOW_NATION = "showNation";
};
