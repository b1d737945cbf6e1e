/*
 * Fills typed tables from XML files. The simple ones put one row per record into a map, keyed by
 * id or level. Dramas and plots are stored in a list that owns the rows, with maps of pointers
 * into it for access by id and by group. The unlock levels do not come as records but as two named
 * groups, each of which becomes an array indexed by position.
 */
#include "Common/Data/XmlTables.h"

#include "Common/Data/SettingReader.h"
#include "Common/Util/XMLParser.h"

#include <algorithm>

namespace {

CharacterInfo readCharacter(const SettingRecord& record)
{
    return {
        .lv = record.number("lv"),
        .xp = record.number("xp"),
        .hp = record.number("hp"),
        .atk = record.number("atk"),
        .def = record.number("def"),
        .avd = static_cast<float>(record.number("avd")),
        .resilience = static_cast<float>(record.number("resilience")),
        .block = static_cast<float>(record.number("block")),
        .tp_recover = record.number("tp_recover"),
        .sp_recover = record.number("sp_recover"),
        .tp_max = record.number("tp_max"),
        .sp_max = record.number("sp_max"),
    };
}

DramaInfo readDrama(const SettingRecord& record)
{
    return {
        .id = record.number("id"),
        .name = record.text("name"),
        .chapter = record.number("chapter"),
        .order = record.number("order"),
        .image = record.text("image"),
        .levelLimit = record.number("levelLimit"),
        .enterDrama = record.number("enterDrama"),
        .dramaLimit = record.number("dramaLimit"),
    };
}

PlotInfo readPlot(const SettingRecord& record)
{
    return {
        .id = record.number("id"),
        .dramaID = record.number("dramaID"),
        .index = record.number("index"),
        .name = record.text("name"),
        .icon = record.text("icon"),
        .difficulty = record.number("difficulty"),
        .levelLimit = record.number("levelLimit"),
        .reputationLimit = record.number("reputationLimit"),
        .link1 = record.number("link1"),
        .link2 = record.number("link2"),
        .link3 = record.number("link3"),
        .link4 = record.number("link4"),
        .tp = record.number("tp"),
        .treasure = record.number("treasure"),
        .exp = record.number("exp"),
        .sliverGold = record.number("sliverGold"),
        .cardID = record.number("cardID"),
        .startID = record.number("startID"),
        .endID = record.number("endID"),
    };
}

// The array's size comes from `num`, not from the number of `unlock` elements. With `num` 3 and
// one unlock of `pos` 1 and `level` 10 the result is {0, 10, 0}. If a position occurs twice, the
// later level replaces the earlier.
std::vector<int> readUnlockLevels(engine::XmlElement group)
{
    // Far more than a formation has, and little enough that a damaged count cannot exhaust the memory.
    constexpr int kMaxPositions = 4096;
    std::vector<int> levels(std::clamp(group.intAttribute("num"), 0, kMaxPositions));
    for (const engine::XmlElement unlock : elementsFrom(group, "unlock")) {
        // Positions come from the file, so one outside the array is skipped instead of written;
        // with three levels, `pos` 3 is already out.
        if (const int position = unlock.intAttribute("pos"); position >= 0 && position < std::ssize(levels)) {
            levels[position] = unlock.intAttribute("level");
        }
    }
    return levels;
}

// A linear search that returns the first match. `idOf` may be a pointer to a member, which the
// projection applies to rows and to pointers to rows alike, so both the drama list and the plot
// pointers of a drama can be searched.
int positionOfId(const auto& records, int id, auto idOf)
{
    const auto found = std::ranges::find(records, id, idOf);
    return found != records.end() ? static_cast<int>(found - records.begin()) : -1;
}

} // namespace

CardLevelSetting::CardLevelSetting(std::string_view path)
{
    readSettingRecords(path, "CardLevel", [this](const SettingRecord& record) {
        const int level = record.number("level");
        add(level, {level, record.number("exp")});
    });
}

ChapterSetting::ChapterSetting(std::string_view path)
{
    readSettingRecords(path, "Chapter", [this](const SettingRecord& record) {
        const int id = record.number("id");
        add(id, {id, record.text("name")});
    });
}

// Keyed by `lv`, so there is one row per level rather than per character.
CharacterSetting::CharacterSetting(std::string_view path)
{
    readSettingRecords(path, "Character",
                       [this](const SettingRecord& record) { add(record.number("lv"), readCharacter(record)); });
}

InbornSetting::InbornSetting(std::string_view path)
{
    readSettingRecords(path, "Inborn", [this](const SettingRecord& record) {
        const int id = record.number("id");
        add(id, {id, record.number("card"), record.number("level"), record.text("name"), record.text("msg")});
    });
}

MonsterCardSetting::MonsterCardSetting(std::string_view path)
{
    readSettingRecords(path, "MonsterCard", [this](const SettingRecord& record) {
        const int id = record.number("id");
        add(id, {id, record.number("cardId")});
    });
}

SkillSetting::SkillSetting(std::string_view path)
{
    readSettingRecords(path, "Skill", [this](const SettingRecord& record) {
        const int id = record.number("id");
        add(id, {id, record.text("name")});
    });
}

DramaSetting::DramaSetting(std::string_view path)
{
    readSettingRecords(path, "Drama", [this](const SettingRecord& record) {
        // Appending to a deque leaves the existing elements where they are, so the pointers filed
        // below stay valid while the list grows. A vector would move its rows and leave them
        // dangling.
        const DramaInfo& drama = m_dramaList.emplace_back(readDrama(record));
        // `try_emplace` does nothing if the id is taken, so a later duplicate is reachable only
        // through the list and its chapter.
        m_dramaById.try_emplace(drama.id, &drama);
        m_dramasByChapter[drama.chapter].push_back(&drama);
    });
}

// Compares ids, not addresses, so a copy of a row works too. For a duplicate id it gives the
// position of the first one.
int DramaSetting::getDramaTableIndex(const DramaInfo& drama) const
{
    return positionOfId(m_dramaList, drama.id, &DramaInfo::id);
}

PlotSetting::PlotSetting(std::string_view path)
{
    readSettingRecords(path, "Plot", [this](const SettingRecord& record) {
        // The reference is filed in both maps, which relies on the deque keeping its elements in
        // place, so rows may be appended but not inserted or erased in the middle.
        const PlotInfo& plot = m_plotList.emplace_back(readPlot(record));
        m_plotById.try_emplace(plot.id, &plot);
        m_plotsByDrama[plot.dramaID].push_back(&plot);
    });
}

// Counts within the plots of `plot.dramaID`, not within the whole list: if that drama's plots have
// the ids 7 and 9, plot 9 gives 1. An unknown drama gives -1, and `find` is used because
// `operator[]` would add an empty entry and cannot be called on a const map.
int PlotSetting::getTabelIndexInDrama(const PlotInfo& plot) const
{
    const auto drama = m_plotsByDrama.find(plot.dramaID);
    return drama != m_plotsByDrama.end() ? positionOfId(drama->second, plot.id, &PlotInfo::id) : -1;
}

// Each group is looked up by name below the root, so their order in the file does not matter.
TacticUnlockSetting::TacticUnlockSetting(std::string_view path)
{
    const XMLParser file(path);
    m_fightUnlockLevels = readUnlockLevels(file.root().child("fight"));
    m_substituteUnlockLevels = readUnlockLevels(file.root().child("substitute"));
}
