/*
 * Shows the evolution formulas page by page, each with its materials, costs and product, and sends
 * the request when one is chosen. The pager holds the range of the current page, showPage() gives
 * the list its length, and the row callback adds the row's index to the start of that range. Each
 * row works out a FormulaOrder from what the player has, both when it is filled and again on a
 * click. The flag and the order kept in ConsolidataProxy are shared by all rows, so that one
 * formula at a time is under way.
 */
#include "Consolidate/View/MixEvolutionLayer.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Amounts.h"
#include "Common/UI/SwipePager.h"
#include "Common/Util/Layouts.h"
#include "Consolidate/Model/ConsolidataProxy.h"
#include "Consolidate/View/MixSlots.h"
#include "Main/Game.h"
#include "engine/layout/Binder.h"
#include "net/service/NetRequest.h"

using namespace engine;
using qv_res::EvolutionFormula;

namespace {

/// After the buttons: the list follows the finger, so a swipe that began on one would end on it.
constexpr SwipePager::Feel kSwipe{.touchPriority = 3, .threshold = 5};
// A whole division: the level 1203 belongs to the drama 12.
constexpr int kLevelsPerDramaId = 100;

struct CurrencyLook {
    const char *purse, *icon, *caption, *captionKey;
};

/// By `FormulaCurrency`.
constexpr std::array<CurrencyLook, 4> kCurrencies{{
    {"silverTxt", "UI/common/tongyong_yinbi.png", "银币消耗:", "evolveSilverCost"},
    {"stoneTxt", "UI/common/tongyong_lingshi.png", "灵石消耗:", "evolveStoneCost"},
    {"spiritPearlTxt", "UI/common/tongyong_lingzhu.png", "灵珠消耗:", "evolveSpiritPearlCost"},
    {"soulChipLabel", "UI/common/tubiao_canhun.png", "残魂消耗:", "evolveSoulChipCost"},
}};

// The configuration's own list, in its order; the pager's indices count through it.
const std::vector<EvolutionFormula>& formulas()
{
    return configTable<EvolutionFormula>().formulaList;
}

} // namespace

/// The row of one formula.
class CardEvolutionItemLayer : public TableViewCell {
public:
    void setData(const EvolutionFormula& formula);

    void bind(Binder& layout) override;
    void onLoaded() override;

private:
    struct CostLine {
        Ref<Sprite> icon;
        Ref<Label> caption, count;

        void show(const FormulaOrder::Cost& cost) const;
    };
    struct SlotNodes {
        Ref<Node> card, equipment;
    };
    // The product's name must stay last, since setData() reaches its slot by m_slots.back().
    static constexpr std::array kSlotNames{"1", "2", "3", "New"};

    void showLock();
    void _onEvoluteClick();

    EvolutionFormula m_formula{};
    std::array<SlotNodes, kSlotNames.size()> m_slotNodes;
    std::vector<Ref<EvolutionCardComponent>> m_slots; ///< The materials, and last the product.
    std::array<CostLine, 2> m_costs;
    Ref<Button> m_evoluteButton;
    Ref<Node> m_lockNode, m_openNode;
    Ref<Sprite> m_lockPicture;
    Ref<Label> m_lockLevelName;
};

void CardEvolutionItemLayer::bind(Binder& layout)
{
    for (std::size_t i = 0; i < kSlotNames.size(); ++i) {
        layout.member(fmt::format("nodCard{}", kSlotNames[i]), m_slotNodes[i].card);
        layout.member(fmt::format("nodEquip{}", kSlotNames[i]), m_slotNodes[i].equipment);
    }
    // The costs are numbered on from the three materials.
    for (int number = 4; CostLine & cost : m_costs) {
        layout.member(fmt::format("sprMaterial{}", number), cost.icon);
        layout.member(fmt::format("lblMaterial{}Name", number), cost.caption);
        // The number goes up only in the last of the three names, so the first line binds
        // sprMaterial4, lblMaterial4Name and lblMaterial4Count, and the second the same names with
        // 5.
        layout.member(fmt::format("lblMaterial{}Count", number++), cost.count);
    }
    layout.member("nodText", m_openNode);
    layout.member("evoluteButton", m_evoluteButton);
    layout.member("lockNode", m_lockNode);
    layout.member("sprDisable", m_lockPicture);
    layout.member("lockLevelNameLabel", m_lockLevelName);
    layout.selector("onEvoluteClick", &CardEvolutionItemLayer::_onEvoluteClick);
}

void CardEvolutionItemLayer::onLoaded()
{
    for (const SlotNodes& nodes : m_slotNodes)
        m_slots.push_back(make<EvolutionCardComponent>(nodes.card, nodes.equipment));
}

void CardEvolutionItemLayer::setData(const EvolutionFormula& formula)
{
    // Stored before the lock is looked at, because showLock() and the click both read m_formula.
    m_formula = formula;
    const bool isOpen = FormulaOrder::isOpen(formula);
    // A cell is used again for other formulas, so both nodes are set each time, whichever way the
    // row goes on.
    m_lockNode->setVisible(!isOpen);
    m_openNode->setVisible(isOpen);
    if (!isOpen)
        return showLock();

    const auto order = FormulaOrder::of(formula);
    for (std::size_t i = 0; i < order.slots.size(); ++i)
        m_slots[i]->showMaterial(order.slots[i]);
    m_slots.back()->showProduct({formula.newType, formula.newId, formula.newCount});
    for (std::size_t i = 0; i < order.costs.size(); ++i)
        m_costs[i].show(order.costs[i]);
    // Only as good as the moment of filling; _onEvoluteClick() checks once more.
    m_evoluteButton->setEnabled(order.isAffordable());
}

void CardEvolutionItemLayer::showLock()
{
    const bool makesCard =
        m_formula.newType == qv_proto::GOODS_KIND_CARD || m_formula.newType == qv_proto::GOODS_KIND_CARD_FRAGMENT;
    m_lockPicture->setImage(makesCard ? "UI/all_bg/hecheng_kaitong_2.png" : "UI/all_bg/hecheng_kaitong_1.png");
    m_evoluteButton->setEnabled(false);
    // The cell may have shown an open formula before, whose pictures would otherwise stay.
    for (EvolutionCardComponent* slot : m_slots)
        slot->clear();
    const auto* drama = configRow<qv_res::Drama>(m_formula.level / kLevelsPerDramaId);
    // A level without a drama leaves the name blank.
    m_lockLevelName->setText(drama ? ombrel_kbr::textOf(drama->name) : "");
}

void CardEvolutionItemLayer::CostLine::show(const FormulaOrder::Cost& cost) const
{
    if (const auto currency = currencyOf(cost)) {
        // The enum's value is the index, so the order of kCurrencies must follow it: the value 1
        // gives the icon and caption of the second entry.
        const CurrencyLook& look = kCurrencies[static_cast<int>(*currency)];
        icon->setImage(look.icon);
        caption->setText(trOr(look.caption, look.captionKey, "consolidata"));
    }
    showCost(count, cost.count, cost.isPayable);
}

void CardEvolutionItemLayer::_onEvoluteClick()
{
    auto& model = proxy<ConsolidataProxy>();
    // Kept in the model and not in the row, so that a request from one row blocks the others too.
    if (model.m_awaitsFormula)
        return;
    // A late reply may have changed what the player has since the row was filled.
    const auto order = FormulaOrder::of(m_formula);
    // Fills the row anew instead of sending, which brings the amounts up to date and disables the
    // button.
    if (!order.isAffordable())
        return setData(m_formula);
    // A request that was not sent leaves the model untouched, so the player can click again at
    // once.
    if (!NetRequest::sendFormulaEvolutioinReq(m_formula.id, order.materials))
        return;
    model.m_awaitsFormula = true;
    // The very order that was sent is kept, as working it out again later could choose other
    // materials.
    model.m_formula = order;
    model.m_formulaCards.remember(order.cardIds());
}

// Both are defined here, where the row and the pager, which the header only declares, are complete
// types.
MixEvolutionLayer::MixEvolutionLayer() = default;
MixEvolutionLayer::~MixEvolutionLayer() = default;

void MixEvolutionLayer::bind(Binder& layout)
{
    layout.member("originItem", m_originItem);
    layout.member("listRect", m_listRect);
    layout.member("scrollBar", m_scrollBar);
    layout.member("pageCountNode", m_pageCountNode);
    layout.member("pageCountTxt", m_pageCountTxt);
    // The purses are bound in the order of kCurrencies, which lets refreshUI() use one index for
    // the label and the currency.
    for (std::size_t i = 0; i < m_funds.size(); ++i)
        layout.member(kCurrencies[i].purse, m_funds[i]);
}

void MixEvolutionLayer::onLoaded()
{
    // The callback reads m_pager, which is made further down, so no row may be filled before that.
    // On a page that starts at 10, row 3 shows formula 13.
    m_list = make<RowList<CardEvolutionItemLayer>>(
        m_originItem->contentSize(), "card_mix_evolution_item.ccbi",
        [this](CardEvolutionItemLayer& row, int index) { row.setData(formulas()[m_pager->firstIndex() + index]); });
    m_list->placeIn(m_listRect, m_scrollBar);

    m_pager = make<SwipePager>(m_list, m_pageCountNode, m_pageCountTxt, kSwipe);
    // Connected before show(), so that the first page announced is not missed.
    m_pager->pageChanged.connect(this, &MixEvolutionLayer::showPage);
    addChild(m_pager);
    m_pager->show(static_cast<int>(formulas().size()), 1);
}

void MixEvolutionLayer::refreshUI()
{
    for (std::size_t i = 0; i < m_funds.size(); ++i)
        m_funds[i]->setText(std::to_string(fundsOf(static_cast<FormulaCurrency>(i))));
    // What a row can afford depends on the same funds, so the rows are filled again along with the
    // purses.
    m_list->reloadDataInPlace();
}

void MixEvolutionLayer::showPage()
{
    // The last page may be short: from 20 to 23 it has three rows.
    m_list->showRowsFromTop(m_pager->endIndex() - m_pager->firstIndex());
}
