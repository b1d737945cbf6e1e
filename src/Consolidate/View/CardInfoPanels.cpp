/*
 * Fills the windows that explain an element, a profession and a skill. A setter takes the value,
 * looks it up in a table here or in the configuration, and writes texts and visibility into the
 * nodes that bind() tied to the layout, so bind() has to run first. For a skill, reachOf() first
 * reduces the target fields to a text key and a string of seven places, which then drives the
 * cells.
 */
#include "Consolidate/View/CardInfoPanels.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Cards/CardResourceUtil.h"
#include "Main/Game.h"
#include "engine/layout/Binder.h"
#include "engine/layout/Timelines.h"
#include "res/table/SkillPlaces.h"

using namespace engine;
using ombrel_kbr::textOf;

namespace {

struct Relation {
    quorvel::Element element, strongAgainst, weakAgainst;
};
// A ring of three: wood beats water, water beats fire and fire beats wood. An element without a
// row here is shown as having no relations.
constexpr std::array kRelations{Relation{quorvel::ELEM_WOOD, quorvel::ELEM_WATER, quorvel::ELEM_FIRE},
                                Relation{quorvel::ELEM_WATER, quorvel::ELEM_FIRE, quorvel::ELEM_WOOD},
                                Relation{quorvel::ELEM_FIRE, quorvel::ELEM_WOOD, quorvel::ELEM_WATER}};
constexpr int kRelationPercent = 20;

// A skill's `target` and `selfRange`.
constexpr int kTargetsFrontEnemy = 104;
// The number 105 has two meanings: the back enemy in `target`, but the weakest ally in
// `selfRange`.
constexpr int kTargetsBackEnemy = 105;
constexpr int kWeakestAlly = 105;
constexpr int kThreeWeakestAllies = 106;

// One character for each of the seven cells, `x` for a place that is struck; a shorter string
// would be read past its end in setSkillData().
constexpr std::string_view kMiddleOnly = "...x...";
constexpr std::string_view kNoPlace = ".......";

struct Reach {
    std::string textKey = "SINGLE";
    // A view that owns nothing, so the string behind it has to outlive the Reach.
    std::string_view pattern = kNoPlace;
};

Reach reachOf(const qv_res::Skill& skill)
{
    // `target` is looked at before `selfRange`, which counts only if no target rule applies.
    if (skill.target == kTargetsFrontEnemy || skill.target == kTargetsBackEnemy)
        return {.pattern = kMiddleOnly};
    if (skill.target == qv_res::kSkillStrikesPattern) {
        const auto pattern = qv_res::skillPattern(skill.range);
        if (!pattern)
            return {};
        // The unary plus passes a promoted number to the formatter. A range of 3 gives
        // TARGET_REFERENCE_3.
        return {fmt::format("TARGET_REFERENCE_{}", +skill.range), *pattern};
    }
    if (skill.selfRange == kThreeWeakestAllies)
        return {"TEAM_LOW_HP_3"};
    return skill.selfRange == kWeakestAlly ? Reach{"TEAM_LOW_HP_1"} : Reach{};
}

const std::string& elementName(quorvel::Element element)
{
    return tr(fmt::format("element{}", static_cast<int>(element)), "element");
}

} // namespace

void CardInfoPanel::onLoaded()
{
    closeOnBackKey();
    closeOnTouchOutside();
}

void CardElementInfoLayer::onEnter()
{
    CardInfoPanel::onEnter();
    playTimeline(m_glow, "elementGlow");
}

void CardElementInfoLayer::bind(Binder& layout)
{
    CardInfoPanel::bind(layout);
    layout.members("marker{}", m_markers, 0);
    layout.member("currentGlow", m_glow);
    layout.member("relations", m_relations);
    layout.member("noRelations", m_noRelations);
    layout.member("elementTxt", m_name);
    layout.member("addLabel", m_strongAgainst);
    layout.member("elementAddTipsLabel", m_strongTips);
    layout.member("reduceLabel", m_weakAgainst);
    layout.member("elementReduceTipsLabel", m_weakTips);
}

void CardElementInfoLayer::setElement(quorvel::Element element)
{
    m_name->setText(elementName(element));
    // Five markers accept elements 0 to 4. Other values hide the glow, and the check below then
    // keeps them from indexing the array.
    m_glow->setVisible(element >= 0 && element < std::ssize(m_markers));
    if (m_glow->isVisible())
        m_glow->setPosition(m_markers[element]->position());

    const auto relation = std::ranges::find(kRelations, element, &Relation::element);
    m_relations->setVisible(relation != kRelations.end());
    m_noRelations->setVisible(relation == kRelations.end());
    // Past this point `relation` is dereferenced, which the end iterator would not allow.
    if (relation == kRelations.end())
        return;
    m_strongAgainst->setText(elementName(relation->strongAgainst));
    m_strongTips->setText(tr("elementAddTips", "cardInfo", kRelationPercent));
    m_weakAgainst->setText(elementName(relation->weakAgainst));
    m_weakTips->setText(tr("elementReduceTips", "cardInfo", kRelationPercent));
}

void CardProfInfoLayer::bind(Binder& layout)
{
    CardInfoPanel::bind(layout);
    // The rows have to keep the order of `ratings` in setProfession(): hp, attack, defence, speed.
    layout.member("hpStarNode", m_starRows[0]);
    layout.member("attackStarNode", m_starRows[1]);
    layout.member("defenseStarNode", m_starRows[2]);
    layout.member("speedStarNode", m_starRows[3]);
    layout.member("profSprite", m_icon);
    layout.member("profLabel", m_name);
    layout.member("tacticLabel", m_tactic);
    layout.member("specialityLabel", m_speciality);
}

bool CardProfInfoLayer::setProfession(quorvel::Profession profession)
{
    const auto* row = configRow<qv_res::ProfessionConf>(profession);
    if (!row)
        return false;
    CardResourceUtil::showProfession(m_icon, profession);
    if (m_icon->isVisible())
        m_name->setText(tr(enum_convert::kNames<quorvel::Profession>[profession], "profession"));
    m_tactic->setText(textOf(row->tactic));
    m_speciality->setText(textOf(row->speciality));

    const std::array<int, 4> ratings{row->hpStar, row->attackStar, row->defenseStar, row->speedStar};
    // Counts through the row's children in order: a rating of 3 shows the first three and hides
    // the rest.
    for (std::size_t stat = 0; stat < ratings.size(); ++stat)
        for (int shown = 0; Node * star : m_starRows[stat]->children())
            star->setVisible(shown++ < ratings[stat]);
    return true;
}

void CardSkillInfoLayer::bind(Binder& layout)
{
    CardInfoPanel::bind(layout);
    layout.members("cell{}", m_cells);
    layout.member("pattern", m_pattern);
    layout.member("singleSkillIcon", m_singleIcon);
    layout.member("skillNameLabel", m_name);
    layout.member("attactRangeLabel", m_range);
    layout.member("skillDescLabel", m_description);
}

void CardSkillInfoLayer::setSkillData(const qv_res::Skill& skill)
{
    const Reach reach = reachOf(skill);
    m_name->setText(textOf(skill.name));
    m_description->setText(textOf(skill.msg));
    m_range->setText(tr(reach.textKey, "attackArea"));
    for (std::size_t i = 0; i < m_cells.size(); ++i)
        m_cells[i]->setVisible(reach.pattern[i] == 'x');
    const bool picksAllies = skill.selfRange == kWeakestAlly || skill.selfRange == kThreeWeakestAllies;
    // A pattern with one place, such as `...x...`, or a skill that picks weak allies gets the
    // single icon; `..xxx..` with its three places shows the cells.
    m_pattern->setVisible(std::ranges::count(reach.pattern, 'x') > 1 && !picksAllies);
    m_singleIcon->setVisible(!m_pattern->isVisible());
}
