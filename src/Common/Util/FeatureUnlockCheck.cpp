/*
 * Compares the player's level with the level in a feature's table row, and derives both button
 * states and "new" marks from the result. Buttons and observers are held weakly in two maps by
 * key: a level-up goes through both, while a first visit reaches only the observers of that key.
 * Visits are stored in UserDefaults, so a cleared mark stays cleared.
 */
#include "Common/Util/FeatureUnlockCheck.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/KbrResLoader/ErrorText.h"
#include "Common/Util/StringUtil.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/io/UserDefaults.h"
#include "engine/widget/Control.h"

using namespace engine;

namespace {

/// What opens up to this level is part of the first steps, and never marked.
constexpr int kLastUnmarkedLevel = 2;
/// Beyond this level a player needs no more pointers.
constexpr int kLastMarkedLevel = 25;

std::string visitKey(FeatureKey key)
{
    // The stored name holds the actor's id, so characters on one device have separate visits. It
    // also holds the enum's number: renumbering a FeatureKey would lose or mix up the visits
    // stored before.
    return fmt::format("f_played_{}_{}", PlayerProxy::ACTOR_ID, static_cast<int>(key));
}

bool wasVisited(FeatureKey key)
{
    return UserDefaults::instance().getInt(visitKey(key)) == 1;
}

} // namespace

bool FeatureUnlockCheck::checkUnlockIn(FeatureKey key)
{
    const auto* row = configRow<qv_res::FeatureUnlock>(key);
    return row && playerLevel() >= row->level;
}

void FeatureUnlockCheck::tellUnlockLevel(FeatureKey key)
{
    if (const auto* row = configRow<qv_res::FeatureUnlock>(key); row && !checkUnlockIn(key))
        floatRefusal(tr("unlockLevel", "common", +row->level), Notifications::SHOW_FLOAT_STOP_MESSAGE);
}

int FeatureUnlockCheck::unlockLevel(FeatureKey key)
{
    const auto* row = configTable<qv_res::FeatureUnlock>().find(static_cast<int>(key));
    return row ? row->level : 0;
}

bool FeatureUnlockCheck::checkReached(int level, const char* style)
{
    if (playerLevel() >= level)
        return true;
    floatRefusal(ParamterStrUtil::replaceParams(tr("furnaceOpenTips", "tactic"), {std::to_string(level)}), style);
    return false;
}

void FeatureUnlockCheck::regUnlockCheck(FeatureKey key, Node* button)
{
    // A new key gets an empty reference, which tests false just as one does whose button has been
    // destroyed, so both cases take the new button.
    if (Weak<Node>& registered = m_buttons[key]; !registered)
        registered = button;
    checkUnlock(key);
}

void FeatureUnlockCheck::checkUnlock(FeatureKey key) const
{
    const auto found = m_buttons.find(key);
    if (found == m_buttons.end() || !found->second)
        return;
    const auto* row = configRow<qv_res::FeatureUnlock>(key);
    if (!row)
        return;
    Node* button = found->second;
    const bool isOpen = playerLevel() >= row->level;
    // With `hide` set a locked button vanishes and its enabled state is left alone. Otherwise it
    // stays visible and is only disabled, which needs a Control: a plain node then shows no
    // difference.
    button->setVisible(isOpen || !row->hide);
    if (auto* control = dynamic_cast<Control*>(button); control && !row->hide)
        control->setEnabled(isOpen);
}

void FeatureUnlockCheck::levelUpCheck()
{
    for (const auto& [key, button] : m_buttons)
        checkUnlock(key);
    for (const auto& [key, watchers] : m_watchers)
        notify(watchers);
}

bool FeatureUnlockCheck::featureCleared(FeatureKey key)
{
    return wasVisited(key) || playerLevel() > kLastMarkedLevel;
}

bool FeatureUnlockCheck::hasNewFeature(std::span<const FeatureKey> keys)
{
    for (const FeatureKey key : keys) {
        const auto* row = key == FeatureKey::None ? nullptr : configRow<qv_res::FeatureUnlock>(key);
        if (!row)
            break;
        // A feature that opens at level 10 is marked from level 10 to 25 until it is visited; one
        // that opens at level 2 never is.
        if (row->level > kLastUnmarkedLevel && playerLevel() >= row->level && !featureCleared(key))
            return true;
    }
    return false;
}

void FeatureUnlockCheck::clearNewFeature(FeatureKey key)
{
    const auto found = m_watchers.find(key);
    if (found == m_watchers.end() || wasVisited(key))
        return;
    // Stored before the observers are told, since notify asks hasNewFeature, which reads this
    // value back.
    UserDefaults::instance().setInt(visitKey(key), 1);
    UserDefaults::instance().flush();
    notify(found->second);
}

void FeatureUnlockCheck::registerUpdate(NewFeatureObserver* observer, std::span<const FeatureKey> keys)
{
    // Registering again must not leave the observer listed twice, or under keys it no longer
    // watches.
    unregisterUpdate(observer);
    const Watcher watcher{observer, {keys.begin(), keys.end()}};
    for (const FeatureKey key : keys) {
        if (key != FeatureKey::None)
            m_watchers[key].push_back(watcher);
    }
    notify({watcher});
}

void FeatureUnlockCheck::unregisterUpdate(NewFeatureObserver* observer)
{
    // Drops observers that have been destroyed too. An emptied list stays in the map, and
    // clearNewFeature relies on that entry to accept a visit later.
    for (auto& [key, watchers] : m_watchers)
        std::erase_if(watchers, [&](const Watcher& each) { return !each.observer || each.observer == observer; });
}

/// Takes a copy, since an observer may register or unregister when it is told.
void FeatureUnlockCheck::notify(std::vector<Watcher> watchers)
{
    for (const Watcher& watcher : watchers) {
        if (const auto observer = watcher.observer.lock())
            observer->updateNewFeature(hasNewFeature(watcher.keys));
    }
}
