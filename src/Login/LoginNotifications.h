#pragma once

/// What is sent on the "login" facade, in the order of the road from the launch to the home screen.
struct LoginNotifications {
    static constexpr const char* SHOW_SPLASH = "showSplash";
    static constexpr const char* START_HLOX_CONNECT = "startHloxConnect";
    static constexpr const char* HLOX_COMPLETE = "hloxComplete"; ///< Body: a `hlox_cs::DirTree`.
    static constexpr const char* INIT_LOGIN = "initLogin";
    static constexpr const char* SHOW_LOGIN_VIEW = "showLoginView";
    static constexpr const char* CHECK_ORBKIT_LOGIN = "checkOrbkitLogin"; ///< Body: the SDK's `loginRet_`.
    static constexpr const char* ORBKIT_LOGIN_CHECK_FAILED = "orbkitLoginCheckFailed";
    static constexpr const char* SHOW_SELECT_SERVER_VIEW = "showSelectServerView";
    static constexpr const char* LOGIN_SERVER = "loginServer";
    static constexpr const char* SHOW_CREATE_ROLE_VIEW = "showCreateRoleView";
    static constexpr const char* GET_NEW_NAMES = "getNewNames";
    static constexpr const char* SHOW_SELECT_CARD_VIEW = "showSelectCardView";
    static constexpr const char* OPEN_HOME = "openHome"; ///< Body: none, or a number to pass on with "showHome".
};
