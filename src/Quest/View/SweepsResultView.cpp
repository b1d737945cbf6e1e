/*
 * Lays out the finished rounds of a sweep as a table whose cells differ in height. refreshUI
 * copies the rounds from QuestProxy and reloads the table, which then calls back for the size and
 * the content of each cell. One SweepsResultItem serves as the pattern for the width, height and
 * font of a line, so initTable must come before the rest. sizeOf and SweepsResultCell::setData
 * have to count lines alike, or the text would run out of its cell.
 */
#include "Quest/View/SweepsResultView.h"

#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/Util/GoodsLook.h"
#include "Common/Util/Layouts.h"
#include "Main/Game.h"
#include "Quest/Model/QuestProxy.h"
#include "engine/layout/Binder.h"
#include "proto/Codes.h"

using namespace engine;
using namespace qv_proto;

namespace {

/// The title and the gap below the last line; or the reason for a stop.
constexpr int kOtherLines = 2;
constexpr Color kTitleColor{230, 189, 104};
constexpr Color kBonusColor{255, 0, 0};

} // namespace

Ref<SweepsResultItem> SweepsResultItem::CreateItem()
{
    return readLayout<SweepsResultItem>("quest_point_auto_item1.ccbi");
}

void SweepsResultItem::bind(Binder& layout)
{
    layout.member("typeNameLabel", m_typeNameLabel);
    layout.member("cardNameLabel", m_cardNameLabel);
    layout.member("numLabel", m_numLabel);
}

// Writes the line from left to right: each label is placed at the right edge of the one before, so
// the texts must be set first. Money has its name in the type label. A thing that GoodsLook
// doesn't know leaves the labels as the layout made them.
void SweepsResultItem::setData(const Sweep::Gain& gain)
{
    // The line says already that it is a fragment.
    const int namedKind = gain.kind == GOODS_KIND_EQUIP_FRAGMENT ? GOODS_KIND_EQUIP : gain.kind;
    if (gain.kind == GOODS_KIND_MONEY) {
        m_typeNameLabel->setText(tr(fmt::format("money_{}", gain.id), "common"));
    } else if (const auto thing = GoodsLook::of(namedKind, gain.id)) {
        m_typeNameLabel->setText(tr(fmt::format("goods_type_{}", gain.kind), "goods") + " ");
        m_cardNameLabel->setText(thing->name);
        m_cardNameLabel->setColor(thing->color);
    } else {
        return;
    }
    m_cardNameLabel->setPositionX(m_typeNameLabel->boundingBox().maxX());
    m_numLabel->setPositionX(m_cardNameLabel->boundingBox().maxX());
    m_numLabel->setText(fmt::format(" x{}", gain.count));
    // A count of 5 with a multiple of 2 reads " x5 x2" in the bonus colour; the two are not
    // multiplied.
    if (gain.multiple > 1) {
        m_numLabel->setText(fmt::format(" x{} x{}", gain.count, gain.multiple));
        m_numLabel->setColor(kBonusColor);
    }
}

Ref<Label> SweepsResultItem::makeLabel(std::string_view text) const
{
    return Label::create(text, m_typeNameLabel->fontName(), m_typeNameLabel->fontSize());
}

// A round with 3 gains takes 2 + 3 = 5 lines, a stop takes 2.
Size SweepsResultCell::sizeOf(const Sweep::Report& round, const SweepsResultItem& pattern)
{
    const auto lines = kOtherLines + (round.stop_reason != 0 ? 0 : Sweep::gainsOf(round).size());
    return {pattern.contentSize().width, pattern.contentSize().height * float(lines)};
}

void SweepsResultCell::setData(const Sweep::Report& round, const SweepsResultItem& pattern)
{
    // The table hands back used cells, so the lines of the former round have to go first.
    removeAllChildren();
    const bool isStop = round.stop_reason != 0;
    const Size line = pattern.contentSize();
    float y = sizeOf(round, pattern).height;

    // The unary plus passes the value of each field rather than a reference to it.
    const auto title = pattern.makeLabel(isStop ? tr("stopReason", "sweepsWord", errorText(round.stop_reason))
                                                : tr("cur_times", "sweepsWord", +round.total_round, +round.curr_round));
    title->setDimensions({line.width, 0});
    title->setColor(kTitleColor);
    title->setAnchor({0, 1});
    title->setPosition(0, y);
    addChild(title);
    if (isStop)
        return;
    for (const Sweep::Gain& gain : Sweep::gainsOf(round)) {
        if (const auto item = SweepsResultItem::CreateItem()) {
            item->setData(gain);
            item->setAnchor({0, 1});
            item->setPosition(0, y -= line.height);
            addChild(item);
        }
    }
}

void SweepsResultView::initTable(const Node& area, ScrollBarLayer* scrollBar)
{
    // Made before the table, whose size callbacks read it.
    m_pattern = SweepsResultItem::CreateItem();
    setPosition(area.boundingBox().origin);
    m_table = VariableCellTableView::create(this, area.contentSize());
    m_table->setBounces(false);
    m_table->setScrollDelegate(scrollBar);
    addChild(m_table);
}

void SweepsResultView::refreshUI()
{
    if (!m_pattern)
        return;
    // The copy comes before the reload, because the callbacks index m_rounds; the offset comes
    // after it, so that it fits the new content.
    m_rounds = proxy<QuestProxy>().m_sweepResults;
    m_table->reloadData();
    m_table->setContentOffset(m_table->minContainerOffset());
}

Size SweepsResultView::cellSizeForIndex(VariableCellTableView*, int index)
{
    return SweepsResultCell::sizeOf(m_rounds[index], *m_pattern);
}

Ref<TableViewCell> SweepsResultView::tableCellAtIndex(VariableCellTableView* table, int index)
{
    auto cell = table->dequeueCell().as<SweepsResultCell>();
    if (!cell)
        cell = make<SweepsResultCell>();
    cell->setData(m_rounds[index], *m_pattern);
    return cell;
}
