/*
 * Fills the two kinds of row that show a scroll and turns taps on them into notifications. A
 * ScrollListItemLayer takes its held count from the message it is given and its fragments from the
 * equipment model, then shows exactly one of four buttons. A ScrollListItem reads both numbers
 * from the model and has no buttons, only a frame that setSelect adds or removes. Rows change no
 * scroll data themselves: they send the id, and the equipment module acts on it.
 */
#include "Equipment/View/ScrollListItems.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Cards/EquipResourceUtil.h"
#include "Common/Util/FilterUtil.h"
#include "Common/Util/Layouts.h"
#include "Equipment/EquipNotifications.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/PageStackManager.h"
#include "engine/layout/Binder.h"
#include "res/equipment.h"

using namespace engine;
using Notify = EquipNotifications;

namespace {

/// Ahead of the list that holds the row, which would take the tap as a tap on the row.
constexpr int kRowButtonPriority = -10000;
constexpr float kBubbleMargin = 15;

EquipmentProxy& equipment()
{
    return proxy<EquipmentProxy>();
}

} // namespace

void fitBubble(NineSlice& bubble, const Label& count)
{
    // The height is the least width, which keeps a short number in a round bubble. With a height
    // of 40 and a scale of 1, a label 8 wide would need 38 and gets 40, while one 20 wide gets 50.
    // The label must have its text already, since its size is read here.
    const float height = bubble.contentSize().height;
    bubble.setContentSize({std::max(count.contentSize().width + 2 * kBubbleMargin * Global::g_scale, height), height});
}

Ref<ScrollListItemLayer> ScrollListItemLayer::Create()
{
    return readLayout<ScrollListItemLayer>(kLayout);
}

void ScrollListItemLayer::bind(Binder& layout)
{
    layout.member("bgNormal", m_bgNormal);
    layout.member("outLine", m_outLine);
    layout.member("lvSprite", m_lvSprite);
    layout.member("lvLabel", m_lvLabel);
    layout.member("nameLabel", m_nameLabel);
    layout.member("iconSprite", m_iconSprite);
    layout.member("countLabel", m_countLabel);
    layout.member("armButton", m_armButton);
    layout.member("synButton", m_synButton);
    layout.member("viewButton", m_viewButton);
    layout.member("gatherButton", m_gatherButton);
    layout.member("scrollFlagCountLabel", m_scrollFlagCountLabel);
    layout.selector("onUseButtonClick",
                    [this] { mvc::send(ModuleNames::EQUIP, Notify::SCROLL_LIST_ITEM_USE_CLICK, m_scrollId); });
    // Making, viewing and gathering all lead to the synthesis screen with this scroll chosen; the
    // three buttons differ in what they tell the player, not in what they do.
    layout.selector("onSynButtonClick", &ScrollListItemLayer::openSynthesis);
    layout.selector("onViewButtonClick", &ScrollListItemLayer::openSynthesis);
    layout.selector("onGatherButtonClick", &ScrollListItemLayer::openSynthesis);
}

void ScrollListItemLayer::onLoaded()
{
    m_armButton->setVisible(false);
    m_synButton->setVisible(true);
}

void ScrollListItemLayer::onEnter()
{
    TableViewCell::onEnter();
    for (Button* button : {m_viewButton.get(), m_synButton.get(), m_armButton.get(), m_gatherButton.get()})
        button->setTouchPriority(kRowButtonPriority);
}

void ScrollListItemLayer::setScroll(const qv_proto::Scroll& scroll)
{
    // Both are stored first because setIsUseMode, called at the end, picks the button from them.
    m_scrollId = scroll.ptt_id;
    m_count = scroll.count;
    if (Texture* icon = EquipResourceUtil::getScrollIcon(static_cast<int>(m_scrollId))) {
        m_iconSprite->setTexture(icon);
        FilterUtil::showGray(m_iconSprite, m_count == 0);
    }
    m_countLabel->setText(fmt::format("{}", m_count));
    const auto* row = configRow<qv_res::ScrollData>(static_cast<int>(m_scrollId));
    if (!row)
        return;
    m_nameLabel->setText(ombrel_kbr::textOf(row->name));
    m_outLine->setColor(EquipResourceUtil::starColor(static_cast<int>(row->star)));
    m_scrollFlagCountLabel->setText(fmt::format("{}", equipment().getScrollFlagCount(static_cast<int>(m_scrollId))));
    // Chooses the button again under the mode set earlier, since a new id or count can change
    // which action is open.
    setIsUseMode(m_useMode);
}

// Feeding comes first, but needs use mode and at least one scroll: in use mode with a count of 0
// the row is judged by its recipe like any other. A finished synthesis is offered before a new
// one, and a scroll with no recipe, or one that can be neither gathered nor made, keeps the view
// button.
void ScrollListItemLayer::setIsUseMode(bool useMode)
{
    // Remembered so that a later setScroll on the same row keeps the mode.
    m_useMode = useMode;
    Button* shown = m_viewButton;
    const auto& model = equipment();
    if (useMode && m_count >= 1) {
        shown = m_armButton;
    } else if (const auto* recipe = EquipmentProxy::getScrollSynthesisByProdID(static_cast<int>(m_scrollId))) {
        if (model.canGatherSynthesisScroll(recipe->id))
            shown = m_gatherButton;
        else if (model.canSynthesis(*recipe))
            shown = m_synButton;
    }
    for (Button* button : {m_armButton.get(), m_synButton.get(), m_viewButton.get(), m_gatherButton.get()})
        button->setVisible(button == shown);
}

void ScrollListItemLayer::openSynthesis()
{
    mvc::send(ModuleNames::EQUIP, Notify::SHOW_EQUIP_SYNTHESIS,
              EvolutionPageVO{.equipId = 0, .scrollId = static_cast<int>(m_scrollId)});
    // Leaves the scroll list on the page stack, so that going back from the synthesis screen has a
    // page to return to.
    PageStackManager::instance().pushPage({ModuleNames::EQUIP, Notify::SHOW_SCROLL_LIST, {}});
}

Ref<ScrollListItem> ScrollListItem::Create()
{
    return readLayout<ScrollListItem>(kLayout);
}

void ScrollListItem::bind(Binder& layout)
{
    layout.member("outLine", m_outLine);
    layout.member("scrollIcon", m_scrollIcon);
    layout.member("countBubble", m_countBubble);
    layout.member("bubbleBg", m_bubbleBg);
    layout.member("countLabel", m_countLabel);
    layout.member("forCount", m_forCount);
}

// Zero counts are hidden rather than shown as 0. With no scroll and four fragments held, the icon
// is grey, the bubble is gone and the fragment label reads 4.
void ScrollListItem::setScrollData(const qv_res::ScrollData& row)
{
    m_scrollId = row.ptt_id;
    const int id = static_cast<int>(m_scrollId);
    if (Texture* icon = EquipResourceUtil::getScrollIcon(id))
        m_scrollIcon->setTexture(icon);
    const int count = equipment().getScrollCount(id, true);
    m_countLabel->setText(fmt::format("{}", count));
    const int fragments = equipment().getScrollFlagCount(id);
    m_forCount->setText(fmt::format("{}", fragments));
    m_forCount->setVisible(fragments >= 1);
    // Must follow the new text of m_countLabel, whose width sets that of the bubble.
    fitBubble(*m_bubbleBg, *m_countLabel);
    m_countBubble->setVisible(count >= 1);
    FilterUtil::showGray(m_scrollIcon, count < 1);
}

void ScrollListItem::setSelect(bool selected)
{
    // The old frame goes first whatever is asked, so choosing the same cell twice leaves one frame
    // and not two.
    if (m_selectFrame)
        m_selectFrame->removeFromParent();
    m_selectFrame = nullptr;
    if (!selected)
        return;
    m_selectFrame = readLayout<Node>(kSelectLayout);
    // If the frame's layout can't be read, the cell stays without one and m_selectFrame stays
    // null, which the next call allows for.
    if (!m_selectFrame)
        return;
    m_selectFrame->setPosition(m_outLine->position());
    addChild(m_selectFrame);
}
