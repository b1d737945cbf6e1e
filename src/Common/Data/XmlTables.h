#pragma once

#include "Common/Data/SettingMap.h"

#include <deque>
#include <string>
#include <vector>

// Readers for tables in XML form. The configuration uses the binary tables instead; these read whichever file their
// caller names, and are empty if it is missing or damaged.

struct CardLevelInfo {
    int level = 0;
    int exp = 0;
};

struct ChapterInfo {
    int id = 0;
    std::string name;
};

struct CharacterInfo {
    int lv = 0;
    int xp = 0;
    int hp = 0;
    int atk = 0;
    int def = 0;
    float avd = 0; ///< Read as a whole number, as are the next two.
    float resilience = 0;
    float block = 0;
    int tp_recover = 0;
    int sp_recover = 0;
    int tp_max = 0;
    int sp_max = 0;
};

struct DramaInfo {
    int id = 0;
    std::string name;
    int chapter = 0;
    int order = 0;
    std::string image;
    int levelLimit = 0;
    int enterDrama = 0;
    int dramaLimit = 0;
};

struct InbornInfo {
    int id = 0;
    int card = 0;
    int level = 0;
    std::string name;
    std::string msg;
};

struct MonsterCardInfo {
    int id = 0;
    int cardId = 0;
};

struct PlotInfo {
    int id = 0;
    int dramaID = 0;
    int index = 0;
    std::string name;
    std::string icon;
    int difficulty = 0;
    int levelLimit = 0;
    int reputationLimit = 0;
    int link1 = 0;
    int link2 = 0;
    int link3 = 0;
    int link4 = 0;
    int tp = 0;
    int treasure = 0;
    int exp = 0;
    int sliverGold = 0;
    int cardID = 0;
    int startID = 0;
    int endID = 0;
};

struct SkillInfo {
    int id = 0;
    std::string name;
};

struct CardLevelSetting : SettingMap<CardLevelInfo> {
    explicit CardLevelSetting(std::string_view path);
};

struct ChapterSetting : SettingMap<ChapterInfo> {
    explicit ChapterSetting(std::string_view path);
};

struct CharacterSetting : SettingMap<CharacterInfo> {
    explicit CharacterSetting(std::string_view path);
};

struct InbornSetting : SettingMap<InbornInfo> {
    explicit InbornSetting(std::string_view path);
};

struct MonsterCardSetting : SettingMap<MonsterCardInfo> {
    explicit MonsterCardSetting(std::string_view path);
};

struct SkillSetting : SettingMap<SkillInfo> {
    explicit SkillSetting(std::string_view path);
};

/// Lists are in file order and hold every record; the map has the first of each id. Both point into `m_dramaList`.
struct DramaSetting {
    explicit DramaSetting(std::string_view path);
    DramaSetting(const DramaSetting&) = delete;
    DramaSetting& operator=(const DramaSetting&) = delete;

    /// The position in `m_dramaList` of the first drama with the same id, or -1.
    int getDramaTableIndex(const DramaInfo& drama) const;

    std::map<int, const DramaInfo*> m_dramaById;
    std::map<int, std::vector<const DramaInfo*>> m_dramasByChapter;
    std::deque<DramaInfo> m_dramaList;
};

/// Filed like the dramas.
struct PlotSetting {
    explicit PlotSetting(std::string_view path);
    PlotSetting(const PlotSetting&) = delete;
    PlotSetting& operator=(const PlotSetting&) = delete;

    /// The position within its drama of the first plot with the same id, or -1.
    int getTabelIndexInDrama(const PlotInfo& plot) const;

    std::map<int, const PlotInfo*> m_plotById;
    std::deque<PlotInfo> m_plotList;
    std::map<int, std::vector<const PlotInfo*>> m_plotsByDrama;
};

/// The player level that opens each position of the formation; 0 where the file names none.
struct TacticUnlockSetting {
    explicit TacticUnlockSetting(std::string_view path);

    std::vector<int> m_fightUnlockLevels;
    std::vector<int> m_substituteUnlockLevels;
};
