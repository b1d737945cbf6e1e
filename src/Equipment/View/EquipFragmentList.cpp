/*
 * Shows the fragments held as a table and asks the server to join them. setData keeps a copy of
 * the fragments, and the table calls showRow to fill its cells from that copy. A tap on a row's
 * button travels as the synthesize signal from the item layer to the list layer, which sends the
 * request through a guard. Tabs and type filters only send notifications; the data they ask for
 * has to come back through setData or another page.
 */
#include "Equipment/View/EquipFragmentList.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Cards/EquipResourceUtil.h"
#include "Common/UI/HintBubble.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/Util/Layouts.h"
#include "Equipment/EquipNotifications.h"
#include "Equipment/View/EquipListLayer.h"
#include "Main/Game.h"
#include "Main/Model/PageStackManager.h"
#include "engine/layout/Binder.h"
#include "net/service/NetRequest.h"
#include "proto/equipment.h"

using namespace engine;
using Notify = EquipNotifications;

namespace {

// The values are the tab positions passed to select and onTabChanged.
enum Tab { kEquipTab, kScrollTab, kFragmentTab };
constexpr int kBubbleZ = 100;
constexpr Color kEnough{0, 255, 0};

} // namespace

Ref<EquipFragmentListItemLayer> EquipFragmentListItemLayer::createEquipFragmentListItemLayer()
{
    return readLayout<EquipFragmentListItemLayer>(kLayout);
}

void EquipFragmentListItemLayer::bind(Binder& layout)
{
    layout.member("bgButton", m_bgButton);
    layout.member("outLine", m_outLine);
    layout.member("nameLabel", m_nameLabel);
    layout.member("iconSprite", m_iconSprite);
    layout.member("synthesisButton", m_synthesisButton);
    layout.member("forNumLabel", m_forNumLabel);
    layout.members("typeName{}", m_typeNames);
    layout.selector("onBgClick", [] {});
    // Reads m_fragment at the time of the tap, so a reused row asks for the fragment it was last
    // given.
    layout.selector("onSynthesisClick", [this] { synthesize.emit(m_fragment.ptt_id); });
}

void EquipFragmentListItemLayer::setEquipFragment(const qv_proto::EquipFragment& fragment)
{
    m_fragment = fragment;
    const auto* data = configRow<qv_res::EquipData>(+fragment.ptt_id);
    if (!data)
        return;
    const Color color = EquipResourceUtil::starColor(data->itemStar);
    m_outLine->setColor(color);
    m_nameLabel->setColor(color);
    if (Texture* icon = EquipResourceUtil::getEquipIcon(fragment.ptt_id))
        m_iconSprite->setTexture(icon);
    m_nameLabel->setText(ombrel_kbr::textOf(data->name));
    m_forNumLabel->setText(fmt::format("{}/{}", +fragment.count, data->fragment_count));
    // std::cmp_greater_equal compares by value even if one count is signed and the other unsigned.
    // With 30 of 30 the button is enabled, with 29 it is not.
    const bool enough = std::cmp_greater_equal(+fragment.count, data->fragment_count);
    m_synthesisButton->setEnabled(enough);
    m_forNumLabel->setColor(enough ? kEnough : colors::White);
    // type - 1 picks one of four labels, so the types must run without gaps from 1 at EQUIP_ATTACK
    // to 4 at EQUIP_HP.
    for (int type = qv_res::EQUIP_ATTACK; type <= qv_res::EQUIP_HP; ++type)
        m_typeNames[type - 1]->setVisible(type == data->equip_type);
}

bool EquipFragmentListItemTableViewCell::init()
{
    m_row = EquipFragmentListItemLayer::createEquipFragmentListItemLayer();
    if (m_row)
        addChild(m_row);
    return m_row != nullptr;
}

void EquipFragmentListLayer::bind(Binder& layout)
{
    layout.member("scrollBar", m_scrollBar);
    layout.member("listRect", m_listRect);
    layout.member("equipCountNode", m_equipCountNode);
    layout.member("pageCountNode", m_pageCountNode);
    layout.member("filterNode", m_filterNode);
    layout.member("originItem", m_originItem);
    layout.member("tabNode", m_tabNode);
    layout.member("equipBubble", m_equipBubble);
    bindTitleBar(layout);
}

void EquipFragmentListLayer::onLoaded()
{
    m_tabs = TabControl::create(m_tabNode, this, &EquipFragmentListLayer::onTabChanged);
    addChild(m_tabs, m_tabNode->zOrder());
    // onTabChanged has no case for this tab, so marking it here sends nothing.
    m_tabs->select(kFragmentTab);
    m_filters = makeTypeFilters(m_filterNode, this,
                                [] { mvc::send(ModuleNames::EQUIP, Notify::SWITCH_EQUIP_FRAGMENT_LIST_TYPE); });
    // The sample row serves only for its size; the table makes its own cells.
    m_originItem->setVisible(false);
    m_table = make<RowList<EquipFragmentListItemTableViewCell>>(
        m_originItem->contentSize(), [] { return make<EquipFragmentListItemTableViewCell>(); },
        [this](EquipFragmentListItemTableViewCell& cell, int index) { showRow(cell, index); });
    m_table->placeIn(m_listRect, m_scrollBar);
    m_equipBubble->addHintKeys({"equipCount"});
    m_equipBubble->setZOrder(kBubbleZ);
}

void EquipFragmentListLayer::setData(const std::vector<qv_proto::EquipFragment>& fragments, int)
{
    m_fragments = fragments;
    m_table->showRowsFromTop(m_fragments.size());
}

std::vector<qv_res::EquipType> EquipFragmentListLayer::getSelectedTypes() const
{
    return tickedTypes(m_filters);
}

void EquipFragmentListLayer::showRow(EquipFragmentListItemTableViewCell& cell, int index)
{
    // A cell can be filled many times. Without the clear, connections would pile up and one tap
    // would call synthesize several times.
    cell.row().synthesize.clear();
    cell.row().synthesize.connect(this, &EquipFragmentListLayer::synthesize);
    cell.row().setEquipFragment(m_fragments[index]);
}

void EquipFragmentListLayer::synthesize(int templateId)
{
    // The lambda holds templateId by reference, so it must run before synthesize returns.
    m_synthesizing.send<qv_proto::EquipFragmentSynthesisReq, qv_proto::EquipFragmentSynthesisAck>(
        [&] { return NetRequest::sendEquipFragmentSynthesisReq(static_cast<std::uint32_t>(templateId)); });
}

void EquipFragmentListLayer::onTabChanged(int tab)
{
    if (tab == kEquipTab)
        mvc::send(ModuleNames::EQUIP, Notify::SHOW_EQUIP_LIST);
    else if (tab == kScrollTab)
        mvc::send(ModuleNames::EQUIP, Notify::SHOW_SCROLL_LIST);
}

void EquipFragmentListLayer::goBack()
{
    PageStackManager::instance().popPage();
}
