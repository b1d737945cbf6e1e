#pragma once

/// What is sent on the "update" facade.
struct UpdateNotifications {
    static constexpr const char* CHECK_HD_AVAILABLE = "checkHDAvailable";
    static constexpr const char* INIT_UPDATE = "initUpdate";
    static constexpr const char* UPDATE_STATE_CHANGED = "updateStateChanged"; ///< Body: the `UpdateViewState`.
    static constexpr const char* UPDATE_COMPLETED = "updateCompleted";
    static constexpr const char* UPDATE_RESOLUTION = "updateResolution";
};
