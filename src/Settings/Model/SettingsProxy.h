#pragma once

#include "Main/Model/CardVO.h"
#include "mvc/Roles.h"

#include <set>
#include <span>

/// The player's stored switches, and the card collection: which of the collectable cards the player has ever owned.
class SettingsProxy : public mvc::Proxy {
public:
    static constexpr int kGroupCount = 7; ///< Of the card collection.
    static constexpr const char* NAME = "SettingsProxy";

    struct CollectionProgress {
        int collected = 0;
        int total = 0;
    };

    SettingsProxy() { initLocalData(); }

    void initLocalData();
    /// Call it after changing a switch.
    void saveLocalData() const;

    /// `code` is a group times 10000, plus the number of its cards that are asked for; 0 asks for all.
    CollectionProgress getCollectCard(int code);
    bool isCollectCard(int code);
    /// The cards of the groups for the gallery, each group filled up with nulls to whole rows of four.
    std::vector<CardVO*> getCardFilter(std::span<const int> groups);
    /// Cards in all seven groups.
    int collectableCount();

    /// Asks the server for the collected templates: first their number, then pages of them.
    void askForCollection();
    /// Takes a reply that carries `total` templates in all, of which `entries` are those of this page. Asks for the
    /// next page while some are missing. Whether the gallery should show the set anew: not while it waits for the
    /// list that a reply of only the number has asked for.
    bool takeCollectionPage(int total, std::span<const std::uint32_t> entries);
    /// Forgets the account's collection and the pages awaited of it, at log-out; the switches belong to the device.
    void clearCollection();

    bool m_soundEnabled = true;
    bool m_musicEnabled = true;
    bool m_isHDLoaded = false;
    bool m_isHDLoading = false;
    bool m_canLoadHD = false;
    std::set<std::uint32_t> m_collectedTemplates;

private:
    void initCardCollection();
    /// Empty for a number that names no group.
    std::span<const engine::Ref<CardVO>> group(int number);

    std::vector<std::vector<engine::Ref<CardVO>>> m_groups;
    /// The last request asked only for the number of templates.
    bool m_askedForTotal = false;
    /// Entries received of the pages asked for so far, and the templates among them.
    int m_received = 0;
    std::set<std::uint32_t> m_incoming;
};
