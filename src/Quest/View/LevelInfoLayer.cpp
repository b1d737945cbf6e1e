/*
 * Fills the panel that describes a story level, which has one half for an open level and one for a
 * cleared level. setData() picks the half, then writes name, difficulty, energy cost and wages
 * into it; the cleared half also gets loot. The choice of loot is made in one function that both
 * the display and the list of pictures to decode use, so the two agree on what will be seen.
 */
#include "Quest/View/LevelInfoLayer.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/UI/Cards/EquipCardLayer.h"
#include "Common/Util/Find.h"
#include "Common/Util/Layouts.h"
#include "Consolidate/Model/SortCardUtil.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/layout/Binder.h"
#include "proto/Codes.h"

using namespace engine;

namespace {

constexpr int kFirstClearMultiple = 5;
constexpr int kHardDifficulty = 2;
constexpr int kBossDifficulty = 3;
constexpr int kMarkRowTag = 10;
constexpr int kMarkTag = 5000;
enum LootTag { kFirstCardTag = 1, kSecondCardTag = 2, kEquipTag = 11 };

/// Spreads one mark for each step of difficulty evenly over their row.
void showDifficultyMarks(const Node& page, int difficulty)
{
    // For difficulty 2 on a row 120 wide, the divisor is 3 and the marks stand at 40 and 80 from
    // the row's start, while the third is hidden. Difficulties outside 0 to 3 are clamped, and a
    // page without the row keeps its marks as they are.
    const Node* row = page.childByTag(kMarkRowTag);
    const int count = std::clamp(difficulty, 0, kBossDifficulty);
    for (int number = 1; row && number <= kBossDifficulty; ++number) {
        if (Node* mark = page.childByTag(kMarkTag + number)) {
            mark->setVisible(number <= count);
            mark->setPositionX(row->position().x + row->contentSize().width * float(number) / float(count + 1));
        }
    }
}

// The equipment views and value objects take a whole record, so the other fields stay zero and
// only the template is set.
qv_proto::Equipment equipmentOf(int templateId)
{
    qv_proto::Equipment item{};
    item.ptt_id = static_cast<decltype(item.ptt_id)>(templateId);
    return item;
}

/// What a cleared level's panel shows of its loot: the best equipment and the best card, or else the two best cards.
struct ShownLoot {
    std::optional<int> equipment;
    std::vector<Ref<CardVO>> cards;
};

// Sorts what the group can drop and keeps the front of each list. Rows of other kinds are passed
// over, as are cards and equipment that cannot be made from their template, so the result may hold
// fewer than two things or none.
ShownLoot shownLootOf(int group)
{
    std::vector<Ref<CardVO>> cards;
    std::vector<EquipVO> equipment;
    for (const qv_res::DramaLoot* row : configTable<qv_res::DramaLoot>().lootsByGroup[group]) {
        if (row->type == qv_proto::GOODS_KIND_CARD) {
            if (const auto card = PlayerProxy::createCardVo(row->itemId))
                cards.push_back(card);
        } else if (row->type == qv_proto::GOODS_KIND_EQUIP) {
            if (EquipVO item; item.initWithEquipment(equipmentOf(row->itemId)))
                equipment.push_back(item);
        }
    }
    SortCardUtil::sortCardList(cards, SORT_DEFAULT);
    // Stable, so equipment that compares equal keeps the order of the table and the same piece is
    // picked each time.
    std::ranges::stable_sort(equipment, sortEquipDesc);

    ShownLoot shown;
    if (!equipment.empty())
        shown.equipment = equipment.front().pttId;
    // The minimum keeps resize() from growing the list with null cards. Five cards beside a piece
    // of equipment become one; a single card without equipment stays one.
    cards.resize(std::min(cards.size(), std::size_t{shown.equipment ? 1u : 2u}));
    shown.cards = std::move(cards);
    return shown;
}

// Takes a pointer so that a missing card can be told by null, which hides the view. A layout
// without the view is accepted.
void showCard(CardLayer* view, const Ref<CardVO>* card)
{
    if (!view)
        return;
    view->setVisible(card != nullptr);
    if (card)
        view->setData(*card);
}

} // namespace

void DifficultyLabels::bind(Binder& layout, std::string_view suffix)
{
    layout.member(fmt::format("grade_easy{}", suffix), m_easy);
    layout.member(fmt::format("grade_difficult{}", suffix), m_difficult);
    layout.member(fmt::format("grade_boss{}", suffix), m_boss);
}

// The three tests leave no gap and do not overlap: below 2 is easy, 2 is difficult, and 3 or more
// is boss, so one word shows for any number.
void DifficultyLabels::show(int difficulty)
{
    m_easy->setVisible(difficulty < kHardDifficulty);
    m_difficult->setVisible(difficulty == kHardDifficulty);
    m_boss->setVisible(difficulty >= kBossDifficulty);
}

void WageLabels::bind(Binder& layout, std::string_view suffix)
{
    layout.member(fmt::format("expLabel{}", suffix), m_exp);
    layout.member(fmt::format("goldLabel{}", suffix), m_silver);
    layout.member(fmt::format("treasureLabel{}", suffix), m_stone);
}

void WageLabels::show(const qv_res::Plot& plot, int multiple)
{
    // Widened before multiplying, so that a large wage times the multiple does not overflow an
    // int.
    m_exp->setText(std::to_string(std::int64_t{plot.exp} * multiple));
    m_silver->setText(std::to_string(std::int64_t{plot.sliverGold} * multiple));
    m_stone->setText(std::to_string(std::int64_t{plot.treasure} * multiple));
}

Ref<LevelInfoLayer> LevelInfoLayer::create()
{
    return readLayout<LevelInfoLayer, CardLayer, EquipCardLayer>(kLayout);
}

void LevelInfoLayer::bind(Binder& layout)
{
    layout.member("notClearNode", m_notClearNode);
    layout.member("levelNameLabel", m_levelNameLabel);
    // Both halves of the layout hold the same kinds of labels, told apart by suffix. The grade and
    // the wages do not share one: the open half uses "_not_clear" for the grade and none for the
    // wages, the cleared half none for the grade and "2" for the wages.
    m_openGrade.bind(layout, "_not_clear");
    m_openWages.bind(layout);
    layout.member("energyCostLabel", m_openCost);
    layout.member("clearNode", m_clearNode);
    layout.member("stageName", m_stageName);
    layout.member("cardNode", m_cardNode);
    m_clearGrade.bind(layout);
    m_clearWages.bind(layout, "2");
    layout.member("energyCostLabel2", m_clearCost);
}

void LevelInfoLayer::setData(const qv_res::Plot& plot, bool isOpen)
{
    m_notClearNode->setVisible(isOpen);
    m_clearNode->setVisible(!isOpen);
    (isOpen ? m_levelNameLabel : m_stageName)
        ->setText(fmt::format("{}.{}", +plot.index, ombrel_kbr::textOf(plot.name)));
    showDifficultyMarks(isOpen ? *m_notClearNode : *m_clearNode, plot.difficulty);
    (isOpen ? m_openGrade : m_clearGrade).show(plot.difficulty);
    (isOpen ? m_openCost : m_clearCost)->setText(fmt::format("x{}", +plot.tp));
    // An open level shows five times its wages, so 300 experience reads 1500, and it has no loot
    // to show. A cleared level shows them once.
    if (isOpen)
        return m_openWages.show(plot, kFirstClearMultiple);
    m_clearWages.show(plot);
    showLoot(plot.loot);
}

void LevelInfoLayer::showLoot(int lootGroup)
{
    const ShownLoot loot = shownLootOf(lootGroup);
    if (auto* view = m_cardNode->childByTag<EquipCardLayer>(kEquipTag)) {
        view->setVisible(loot.equipment.has_value());
        if (loot.equipment)
            view->setEquipData(equipmentOf(*loot.equipment));
    }
    // With equipment, the first card's view is hidden and the best card goes to the second.
    // Without it, the two best cards fill both views in order, and a view whose card is lacking is
    // hidden.
    showCard(m_cardNode->childByTag<CardLayer>(kFirstCardTag), loot.equipment ? nullptr : elementAt(loot.cards, 0));
    showCard(m_cardNode->childByTag<CardLayer>(kSecondCardTag), elementAt(loot.cards, loot.equipment ? 0 : 1));
}

std::vector<std::string> LevelInfoLayer::lootPicturesOf(int lootGroup)
{
    const ShownLoot loot = shownLootOf(lootGroup);
    std::vector<std::string> pictures =
        loot.equipment ? EquipCardLayer::picturesOf(*loot.equipment) : std::vector<std::string>{};
    for (const Ref<CardVO>& card : loot.cards)
        pictures.push_back(CardResourceUtil::cardArtPath(card->m_pttId));
    // The card frame and icon sheets are needed only if a card shows. A sheet for which no picture
    // is known gives an empty name, which is left out.
    for (const char* sheet : {CardLayerFrame::kSheet, CardResourceUtil::kIconSheet}) {
        std::string picture = loot.cards.empty() ? std::string() : SpriteFrameCache::instance().pictureOf(sheet);
        if (!picture.empty())
            pictures.push_back(std::move(picture));
    }
    return pictures;
}
