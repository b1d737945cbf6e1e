#pragma once

/// What is sent on the core facade, apart from the server's messages.
struct Notifications {
    static constexpr const char* APP_STARTUP = "appStartup";
    static constexpr const char* MODULES_STARTUP = "modulesStartup";
    static constexpr const char* RESET_DESIGN_RESOLUTION = "resetDesignResolution";
    static constexpr const char* INIT_PLAYER = "initPlayer"; ///< Body: the `ActorLoginAck`.
    static constexpr const char* INIT_FURNACE =
        "initFurnace"; ///< Starts the requests that follow a login; true stops them.
    static constexpr const char* CHANGE_SCENE = "changeScene"; ///< Body: a `SceneChange`.
    static constexpr const char* INIT_BG = "initBG";
    static constexpr const char* LEVEL_UP = "levelUp";
    static constexpr const char* LOGIN_OUT_CMD = "loginOutCmd";

    static constexpr const char* INIT_SERVER = "initService";
    static constexpr const char* SERVER_REQ = "serverReq";                 ///< Body: a `NetRequest::Outgoing`.
    static constexpr const char* SERVER_ACK = "serverAck";                 ///< A prefix; see `NetNotifications`.
    static constexpr const char* SERVER_ACK_TIME_OUT = "serverAckTimeout"; ///< Likewise.
    /// The reply to a request was lost on the way; it has timed out already. Body: the request's id.
    static constexpr const char* SERVER_ACK_LOST = "serverAckLost";
    static constexpr const char* NO_NETWORK = "noNetwork";
    static constexpr const char* NETWORK_ACCESS_TOKEN_FAIL = "networkAccessTokenFail";
    static constexpr const char* SOCKET_RECONNECT_FAILED = "socketReconncetFailed";
    static constexpr const char* SHOW_RECONNECT_BOX = "showReconnectBox";
    static constexpr const char* HIDE_RECONNECT_BOX = "hideReconnectBox";

    static constexpr const char* SHOW_MESSAGE_BOX = "showMessageBox"; ///< Body: a `MessageBoxConf`.
    // The body of each of these is the text to show.
    static constexpr const char* SHOW_MESSAGE = "showMessage";
    static constexpr const char* SHOW_FLOAT_MESSAGE = "showFloatMessage";
    static constexpr const char* SHOW_FLOAT_MESSAGE_BIG = "showFloatMessageBig";
    static constexpr const char* SHOW_FLOAT_MESSAGE_RED = "showFloatMessageRed";
    static constexpr const char* SHOW_FLOAT_MESSAGE_RED_BIG = "showFloatMessageRedBig";
    static constexpr const char* SHOW_FLOAT_MESSAGE_ORANGE = "showFloatMessageOrange";
    static constexpr const char* SHOW_FLOAT_MESSAGE_DEAD = "showFloatMessageDead";
    static constexpr const char* SHOW_FLOAT_STOP_MESSAGE = "showFloatStopMessage";
    static constexpr const char* SHOW_HEAD_MESSAGE = "showHeadMessage";

    static constexpr const char* SHOW_NAVIGATION = "showNavigation";
    static constexpr const char* UPDATE_ENERGY = "updateEnergy";
    static constexpr const char* START_PAY_IOS = "startPayIOS";
    static constexpr const char* PAY_IOS_COMPLETE = "payIOSComplete";
};

/// What the sound mediator listens for, on the core facade.
struct SoundNotifications {
    static constexpr const char* PLAY_MUSIC = "playMusic"; ///< Body: a key of the sound table, for music or an effect.
    static constexpr const char* PLAY_MUSIC_BY_PATH = "playMusicByPath";
    static constexpr const char* PLAY_SOUND_BY_PATH = "playSoundByPath";
    static constexpr const char* STOP_MUSIC = "stopMusic";
    static constexpr const char* PAUSE_MUSIC = "pauseMusic";
    static constexpr const char* RESUME_MUSIC = "resumeMusic";
    static constexpr const char* STOP_ALL_EFFECTS = "stopAllEffects";
};
