#pragma once

/// How far the player has come with one level of a campaign. Tables name these by number, and compare them.
enum class LevelState {
    Locked = 0,
    Next = 1, ///< Shown, but not yet playable.
    Open = 2,
    JustCleared = 3,
    Cleared = 4,
    NextSpecial = 5, ///< As `Next`, for the special levels of the elite campaign.
};
