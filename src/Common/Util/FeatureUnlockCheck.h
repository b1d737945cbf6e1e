#pragma once

#include "Main/Notifications.h"
#include "engine/base/Object.h"
#include "engine/base/Singleton.h"

#include <map>
#include <span>

namespace engine {
class Node;
}

/// The keys of the table that says at which player level a feature opens.
enum class FeatureKey {
    None = 0,
    Mail = 1,
    Settings = 3,
    SellCards = 5,
    CardList = 7,
    FormationButton = 8,
    Formation = 9,
    Feeding = 10,
    RewardCentre = 11,
    DailyRewards = 12,
    GrowthRewards = 13,
    BagAndMall = 14,
    CheerCards = 15,
    Baal = 16,
    Friends = 17,
    GrowthButton = 18,
    Growth = 19,
    Character = 20,
    ChooseLeaderSkill = 21,
    LeaderSkills = 22,
    ElementKalpa = 23,
    Training = 24,
    Summon = 25,
    SpiritSummon = 26,
    LandSummon = 27,
    SkySummon = 28,
    Chat = 29,
    SignIn = 30,
    ExchangeCards = 31,
    Arena = 32,
    Nation = 33,
    BoxLottery = 34,
    Mixing = 36,
    Formulas = 37,
    Sweep = 39,
    GrowthBySoulChips = 40,
    Fete = 41,
    SecondBoxLottery = 42,
    Campaign = 43,
    Invitations = 44,
    EliteCampaign = 45,
    Reinforcements = 46,
    Equipment = 47,
    Guild = 48,
};

/// Something that shows a "new" mark for some features. It is implemented by an engine object, and not kept alive.
class NewFeatureObserver {
public:
    virtual ~NewFeatureObserver() = default;
    virtual void updateNewFeature(bool hasNewFeature) = 0;
};

/// Says which features the player's level has opened and which of them are still unvisited, and keeps buttons and
/// "new" marks in step with that. A feature without a row is locked and not new, and its button is left alone.
class FeatureUnlockCheck : public engine::Singleton<FeatureUnlockCheck> {
public:
    static bool checkUnlockIn(FeatureKey key);
    /// Tells the player at which level the feature opens, if it is still locked.
    static void tellUnlockLevel(FeatureKey key);
    /// 0 for a feature that the table does not list.
    static int unlockLevel(FeatureKey key);
    /// Whether the player has reached the level at which a tab opens. If not, a message in `style` says which it is.
    static bool checkReached(int level, const char* style = Notifications::SHOW_FLOAT_MESSAGE);

    /// Hides or disables the button while its feature is locked. A feature has one button: the first, until that is
    /// unregistered or destroyed.
    void regUnlockCheck(FeatureKey key, engine::Node* button);
    void unregUnlockCheck(FeatureKey key) { m_buttons.erase(key); }
    void checkUnlock(FeatureKey key) const;
    /// Brings all buttons and observers up to date with the player's level.
    void levelUpCheck();

    /// Whether the feature needs no "new" mark any more.
    static bool featureCleared(FeatureKey key);
    /// `FeatureKey::None` ends the list.
    static bool hasNewFeature(std::span<const FeatureKey> keys);
    /// Marks the feature as visited, provided that something observes it or has done so.
    void clearNewFeature(FeatureKey key);

    /// Replaces what the observer watched, and tells it the present state.
    void registerUpdate(NewFeatureObserver* observer, std::span<const FeatureKey> keys);
    void unregisterUpdate(NewFeatureObserver* observer);

private:
    struct Watcher {
        engine::Weak<NewFeatureObserver> observer;
        std::vector<FeatureKey> keys;
    };

    static void notify(std::vector<Watcher> watchers);

    std::map<FeatureKey, engine::Weak<engine::Node>> m_buttons;
    std::map<FeatureKey, std::vector<Watcher>> m_watchers;
};
