#pragma once

/// What is sent on the "character" facade.
struct CharacterNotifications {
    static constexpr const char* KALPA_DATA_UPDATED = "kalpaDataUpdated";
    static constexpr const char* TRAINING_DATA_UPDATED = "trainingDataUpdate";
    static constexpr const char* SKILL_DATA_UPDATED = "skillDataUpdate";
    static constexpr const char* ACTOR_DATA_UPDATED = "actorDataUpdate";
    static constexpr const char* SHOW_DRESS_LAYER = "showDressLayer";
    static constexpr const char* SHOW_ELEMENT_KALPA_DATA = "showElementKalpaData";
    static constexpr const char* SHOW_UP_KALPA_DATA = "showUpKalpaData";
    static constexpr const char* SHOW_CONFIRM_KALPA_DATA = "showConfirmKalpaData";
    static constexpr const char* SHOW_CHARACTER = "showCharacter";   ///< Body: none, or a `CharacterTabType`.
    static constexpr const char* OUTFIT_RESTORED = "outfitRestored"; ///< The server has overruled a change.
};
