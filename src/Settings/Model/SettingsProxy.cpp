/*
 * Keeps the stored switches and the player's card collection. The switches are copied from and to
 * UserDefaults through one table. The collectable cards are built from the settings when group is
 * first called, while the collected templates come from the server: askForCollection starts the
 * exchange and takeCollectionPage carries it on, page by page.
 */
#include "Settings/Model/SettingsProxy.h"

#include "Common/KbrResLoader/Config.h"
#include "Main/Game.h"
#include "Main/Model/ConfigProxy.h"
#include "engine/io/UserDefaults.h"
#include "engine/widget/Button.h"
#include "net/service/NetRequest.h"

#include <algorithm>

namespace {

// Loading and saving both walk this table, so a new switch needs its row here and nothing else in
// the two methods.
constexpr struct {
    const char* key;
    bool SettingsProxy::*value;
} kSwitches[] = {
    {"soundEnable", &SettingsProxy::m_soundEnabled}, {"musicEnable", &SettingsProxy::m_musicEnabled},
    {"isHDLoaded", &SettingsProxy::m_isHDLoaded},    {"isHDLoading", &SettingsProxy::m_isHDLoading},
    {"canLoadHD", &SettingsProxy::m_canLoadHD},
};

} // namespace

void SettingsProxy::initLocalData()
{
    // The member's present value is the fallback for a key that is not stored yet.
    for (const auto& [key, value] : kSwitches)
        this->*value = engine::UserDefaults::instance().getBool(key, this->*value);
    engine::Button::settings().soundEnabled = m_soundEnabled;
}

void SettingsProxy::saveLocalData() const
{
    for (const auto& [key, value] : kSwitches)
        engine::UserDefaults::instance().setBool(key, this->*value);
    engine::UserDefaults::instance().flush();
    engine::Button::settings().soundEnabled = m_soundEnabled;
}

SettingsProxy::CollectionProgress SettingsProxy::getCollectCard(int code)
{
    constexpr int kCodesPerGroup = 10000;
    const auto cards = group(code / kCodesPerGroup);
    const auto isCollected = [this](const CardVO* card) { return m_collectedTemplates.contains(card->m_pttId); };
    // Code 30012 means 12 cards of group 3, while 30000 means all of them. The collected count
    // covers the whole group and may exceed the number asked for, hence the >= in isCollectCard.
    const int asked = code % kCodesPerGroup;
    return {static_cast<int>(std::ranges::count_if(cards, isCollected)),
            asked != 0 ? asked : static_cast<int>(cards.size())};
}

bool SettingsProxy::isCollectCard(int code)
{
    const CollectionProgress progress = getCollectCard(code);
    return progress.collected >= progress.total;
}

std::vector<CardVO*> SettingsProxy::getCardFilter(std::span<const int> groups)
{
    constexpr std::size_t kCardsPerRow = 4;
    std::vector<CardVO*> cards;
    for (const int number : groups) {
        std::ranges::copy(group(number), std::back_inserter(cards));
        // A group of 6 cards gets 2 nulls, so the next one starts on a new row. The pointers are
        // borrowed from m_groups.
        while (cards.size() % kCardsPerRow != 0)
            cards.push_back(nullptr);
    }
    return cards;
}

int SettingsProxy::collectableCount()
{
    int count = 0;
    for (int number = 0; number < kGroupCount; ++number)
        count += static_cast<int>(group(number).size());
    return count;
}

void SettingsProxy::askForCollection()
{
    m_askedForTotal = true;
    m_received = 0;
    NetRequest::sendGetCardCollectionInfoReq(0, 0);
}

bool SettingsProxy::takeCollectionPage(int total, std::span<const std::uint32_t> entries)
{
    if (entries.empty()) {
        // Only the answer to a request for the number is followed by one for the list: a server that repeats an empty
        // reply is not asked again, and a total of 0 leaves the set as it was.
        const bool ask = std::exchange(m_askedForTotal, false) && total > 0;
        m_received = 0;
        if (ask)
            NetRequest::sendGetCardCollectionInfoReq(0, static_cast<std::uint16_t>(total));
        return !ask;
    }
    m_askedForTotal = false;
    // No entries counted yet means a first page, which starts a fresh set.
    if (m_received == 0)
        m_incoming.clear();
    m_incoming.insert(entries.begin(), entries.end());
    // Counts entries, not distinct templates: the set drops duplicates, and its size might never
    // reach the total. With 250 templates in pages of 100, the requests are (0, 250), (100, 150)
    // and (200, 50).
    m_received += static_cast<int>(entries.size());
    // Published after each page, so the gallery need not wait for the last one.
    m_collectedTemplates = m_incoming;
    // A reply holds at most a page; the rest is asked for from where it ended, until the total has come.
    if (m_received < total)
        NetRequest::sendGetCardCollectionInfoReq(static_cast<std::uint16_t>(m_received),
                                                 static_cast<std::uint16_t>(total - m_received));
    else
        m_received = 0;
    return true;
}

void SettingsProxy::clearCollection()
{
    m_collectedTemplates.clear();
    m_incoming.clear();
    m_received = 0;
    m_askedForTotal = false;
}

void SettingsProxy::initCardCollection()
{
    std::vector<const qv_res::CardCollection*> rows;
    for (const auto& row : configTable<qv_res::CardCollection>())
        if (row.sort != 0 && row.group >= 0 && row.group < kGroupCount)
            rows.push_back(&row);
    // Stable, so rows with equal sort values keep the table's order.
    std::ranges::stable_sort(rows, {}, [](const auto* row) { return row->sort; });

    // Makes m_groups non-empty even without rows, so group builds it only once.
    m_groups.assign(kGroupCount, {});
    for (const auto* row : rows)
        m_groups[row->group]
            .emplace_back(engine::make<CardVO>())
            ->initWithCardInfo(proxy<ConfigProxy>().cardInfo(row->id));
}

std::span<const engine::Ref<CardVO>> SettingsProxy::group(int number)
{
    if (m_groups.empty())
        initCardCollection();
    if (number < 0 || number >= kGroupCount)
        return {};
    return m_groups[number];
}
