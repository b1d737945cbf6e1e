/*
 * Declares popup windows that are read from layouts and then filled by a setter; the setters write
 * to bound nodes, so bind() must have run before them.
 */
#pragma once

// The windows that explain a card's element, profession and skill. Any tap closes them.

#include "Common/Data/CardKinds.h"
#include "Common/UI/PopupLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

namespace qv_res {
// Enough for the reference that setSkillData() takes, so the skill table's header need not be
// included here.
struct Skill;
}

class CardInfoPanel : public PopupLayer {
public:
    void onLoaded() override;
};

class CardElementInfoLayer : public CardInfoPanel {
public:
    void setElement(quorvel::Element element);

    void bind(engine::Binder& layout) override;

    void onEnter() override;

private:
    // Indexed by the element's numeric value, 0 to 4.
    std::array<engine::Ref<engine::Node>, 5> m_markers;
    engine::Ref<engine::Node> m_glow, m_relations, m_noRelations;
    engine::Ref<engine::Label> m_name, m_strongAgainst, m_strongTips, m_weakAgainst, m_weakTips;
};

class CardProfInfoLayer : public CardInfoPanel {
public:
    /// False, and nothing changes, for one that the table lacks.
    bool setProfession(quorvel::Profession profession);

    void bind(engine::Binder& layout) override;

private:
    // Hp, attack, defence and speed, in that order.
    std::array<engine::Ref<engine::Node>, 4> m_starRows;
    engine::Ref<engine::Sprite> m_icon;
    engine::Ref<engine::Label> m_name, m_tactic, m_speciality;
};

class CardSkillInfoLayer : public CardInfoPanel {
public:
    void setSkillData(const qv_res::Skill& skill);

    void bind(engine::Binder& layout) override;

private:
    std::array<engine::Ref<engine::Node>, 7> m_cells;
    // setSkillData() shows exactly one of these two.
    engine::Ref<engine::Node> m_pattern, m_singleIcon;
    engine::Ref<engine::Label> m_name, m_range, m_description;
};
