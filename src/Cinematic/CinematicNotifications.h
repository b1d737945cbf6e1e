#pragma once

/// What is sent on the "cinematic" facade.
struct CinematicNotifications {
    static constexpr const char* CHECK_TRIGGER = "checkTrigger";
    static constexpr const char* CHECK_ASSIT_TRIGGER = "checkAssitTrigger";
    static constexpr const char* EXECUTE = "execute";
    static constexpr const char* EXIT = "exit";
    static constexpr const char* CHECK_ACTION = "checkAction";
    static constexpr const char* SKIP_GUIDE_TIP_ACTIONS = "skipGuideTipActions";
    static constexpr const char* CHECK_HELPER_TRIGGER = "checkHelperTrigger";
    static constexpr const char* SHOW_BEGIN_LAYER = "showBeginLayer";
    static constexpr const char* CHANGE_GUIDE_TIP_INFO = "changeInfo";
    static constexpr const char* SHOW_STORY_BEGIN_LAYER = "showStoryBeginLayer";
    static constexpr const char* SHOW_GUIDE_HELPER = "showGuideHelper";
    static constexpr const char* FORCE_SKIP_GUIDE = "forceSkipGuide";
    static constexpr const char* GUIDE_TIP_EXIT = "guideTipExit";
    static constexpr const char* HIDE_GUIDE_HELPER = "hideGuideHelper";
};
