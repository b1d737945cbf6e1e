/*
 * Gathers the battle's sound keys in one place, as text and not as numbers, since an entry may
 * hold several keys.
 */
#pragma once

/// The battle's keys in the sound table.
struct FightSounds {
    static constexpr const char* kMusic = "3";
    static constexpr const char* kBaalMusic = "4";
    static constexpr const char* kCountIn = "350";
    static constexpr const char* kOwnEntrance = "360";
    static constexpr const char* kEnemyEntrance = "370";
    static constexpr const char* kMarchOn = "380";

    // Ten keys joined by bars, so the text as a whole is not a key and has to be split first. Both
    // sounds occur five times, which gives each an even share if one entry is drawn at random.
    static constexpr const char* kCritical = "3060|3070|3060|3070|3060|3070|3060|3070|3070|3060";
    static constexpr const char* kPenetrate = "3260";
    static constexpr const char* kSplash = "3300";
    static constexpr const char* kCardDies = "3420";
    static constexpr const char* kBlock = "3430";

    static constexpr const char* kCountUp = "131";
    static constexpr const char* kChestAppears = "250";
    static constexpr const char* kChestOpens = "260";
    static constexpr const char* kFirstCardZoom = "280";
    static constexpr const char* kFirstCard = "299";
    static constexpr const char* kResultList = "310";
    static constexpr const char* kDefeat = "320";
    static constexpr const char* kVictory = "330";
    static constexpr const char* kLament = "340";
    static constexpr const char* kLevelUp = "545";
    static constexpr const char* kSuckIn = "630";
};
