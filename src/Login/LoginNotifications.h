#pragma once

/// What is sent on the "login" facade.
struct LoginNotifications {
    static constexpr const char* SHOW_SPLASH = "showSplash";
    static constexpr const char* START_HLOX_CONNECT = "startHloxConnect";
    static constexpr const char* CHECK_ORBKIT_LOGIN = "checkOrbkitLogin";
    static constexpr const char* HLOX_COMPLETE = "hloxComplete";
    static constexpr const char* SHOW_CREATE_ROLE_VIEW = "showCreateRoleView";
    static constexpr const char* OPEN_HOME = "openHome";
    static constexpr const char* SHOW_SELECT_SERVER_VIEW = "showSelectServerView";
    static constexpr const char* SHOW_LOGIN_VIEW = "showLoginView";
    static constexpr const char* SHOW_SELECT_CARD_VIEW = "showSelectCardView";
    static constexpr const char* LOGIN_SERVER = "loginServer";
    static constexpr const char* INIT_LOGIN = "initLogin";
    static constexpr const char* ORBKIT_LOGIN_CHECK_FAILED = "orbkitLoginCheckFailed";
    static constexpr const char* GET_NEW_NAMES = "getNewNames";
};
