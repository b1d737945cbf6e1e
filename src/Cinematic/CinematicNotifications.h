#pragma once

/// What is sent on the "cinematic" facade.
struct CinematicNotifications {
    // The body of these three is the event, a `CinematicVO`.
    static constexpr const char* CHECK_TRIGGER = "checkTrigger";
    static constexpr const char* CHECK_ASSIT_TRIGGER = "checkAssitTrigger";
    static constexpr const char* CHECK_ACTION = "checkAction";

    static constexpr const char* EXECUTE = "execute"; ///< Runs the next step.
    static constexpr const char* EXIT = "exit";
    static constexpr const char* SKIP_GUIDE_TIP_ACTIONS = "skipGuideTipActions";
    static constexpr const char* FORCE_SKIP_GUIDE = "forceSkipGuide";

    // The body of these three is the step, a `CinematicVO`.
    static constexpr const char* SHOW_GUIDE_TIP = "showGuideTip";
    static constexpr const char* CHANGE_GUIDE_TIP_INFO = "changeInfo";
    static constexpr const char* PLAY_GUIDE_LIMIT = "playGuideLimit";

    static constexpr const char* HIDE_GUIDE_TIP = "hideGuideTip";
    static constexpr const char* GUIDE_TIP_TOUCH_ENABLE = "guideTipTouchEnable";
    static constexpr const char* GUIDE_TIP_TOUCH_DISABLE = "guidetipTouchDisable";
    static constexpr const char* SHOW_GUIDE_LIMIT = "showGuideLimit";
    static constexpr const char* HIDE_GUIDE_LIMIT = "hideGuideLimit";
    static constexpr const char* PLAY_DRAG_CARD_AM = "playDragCardAm";
    static constexpr const char* SHOW_BEGIN_LAYER = "showBeginLayer";
    static constexpr const char* SHOW_STORY_BEGIN_LAYER = "showStoryBeginLayer";
    static constexpr const char* PLAY_JINCHANZI_CG = "playJinChanziCG";
    static constexpr const char* FADE_OUT_STORY_BEGIN_LAYER = "fadeOutStoryBeginLayer";

    static constexpr const char* CHECK_HELPER_TRIGGER = "checkHelperTrigger"; ///< Body: a `GuideHelperKind`.
    static constexpr const char* SHOW_GUIDE_HELPER = "showGuideHelper";       ///< Body: a `GuideHelperVO`.
    static constexpr const char* HIDE_GUIDE_HELPER = "hideGuideHelper";
};

/// What is posted on the engine's notification centre.
struct CenterNotifictions {
    /// A script has ended, in whatever way.
    static constexpr const char* CINIMATIC_COMPLETED = "cinematicCompleted";
    /// The purchase of arena challenges has been answered. The value is 0 for success, else 1.
    static constexpr const char* BUY_RANK_PVP_COMPLETED = "buyRankPvpCompleted";
};
