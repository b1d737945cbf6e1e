/*
 * Gives the names of the messages that a tab choice or a change of the gallery's filter boxes
 * sends.
 */
#pragma once

/// What is sent on the "settings" facade.
struct SettingsNotifications {
    static constexpr const char* SWITCH_PICTURE_LIST_TYPE = "switchPictureListType";
    static constexpr const char* SHOW_SETTINGS = "showSettings";
    static constexpr const char* SHOW_GM = "showGM";
    static constexpr const char* SHOW_STRATEGY = "showStrategy";
    static constexpr const char* SHOW_PICTURE = "showPicture";
};
