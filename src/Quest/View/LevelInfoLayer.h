#pragma once

#include "engine/text/Label.h"

namespace qv_res {
struct Plot;
}

/// The three words for a level's difficulty, of which one shows.
class DifficultyLabels {
public:
    void bind(engine::Binder& layout, std::string_view suffix = {});
    void show(int difficulty);

private:
    engine::Ref<engine::Node> m_easy, m_difficult, m_boss;
};

/// The experience, silver and stone that a level pays.
class WageLabels {
public:
    void bind(engine::Binder& layout, std::string_view suffix = {});
    void show(const qv_res::Plot& plot, int multiple = 1);

private:
    engine::Ref<engine::Label> m_exp, m_silver, m_stone;
};

/// Tells of the selected story level: what its first clearing pays, or afterwards what it pays and may drop.
class LevelInfoLayer : public engine::Node {
public:
    static constexpr const char* kLayout = "quest_point_detail.ccbi";

    static engine::Ref<LevelInfoLayer> create();
    /// The pictures of the loot that a cleared level of the group shows, apart from those of the layout itself.
    static std::vector<std::string> lootPicturesOf(int lootGroup);

    void setData(const qv_res::Plot& plot, bool isOpen);

    void bind(engine::Binder& layout) override;

private:
    /// Two things show: the best equipment and the best card, or else the two best cards.
    void showLoot(int lootGroup);

    engine::Ref<engine::Node> m_notClearNode, m_clearNode, m_cardNode;
    engine::Ref<engine::Label> m_levelNameLabel, m_stageName;
    /// The energy that a fight of the level takes, shown before it is taken.
    engine::Ref<engine::Label> m_openCost, m_clearCost;
    DifficultyLabels m_openGrade, m_clearGrade;
    WageLabels m_openWages, m_clearWages;
};
