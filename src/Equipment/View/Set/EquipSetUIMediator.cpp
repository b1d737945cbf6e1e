/*
 * Answers equipment notifications by opening screens: a handler finds the item or card concerned,
 * reads the layout, fills the new layer and only then shows it. When a layout cannot be read, the
 * handler returns and leaves what is on show alone. The mediator holds its screens weakly, so they
 * may close on their own, and a later reply or a new page must lock the reference before using the
 * old one.
 */
#include "Equipment/View/Set/EquipSetUIMediator.h"

#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/HintBubble.h"
#include "Common/Util/Layouts.h"
#include "Equipment/EquipNotifications.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Equipment/View/EquipCardComponent.h"
#include "Equipment/View/Set/EquipComposeLayer.h"
#include "Equipment/View/Set/EquipDetailLayer.h"
#include "Equipment/View/Set/EquipSetLayer.h"
#include "Main/Game.h"
#include "Tactic/Model/TacticProxy.h"
#include "Tactic/View/TacticViewParts.h"

using namespace engine;
using Notify = EquipNotifications;

namespace {

EquipmentProxy& equipment()
{
    return proxy<EquipmentProxy>();
}

/// The item that a body names: the lists send the item, the set page and the detail window its id.
EquipVO* namedItem(const mvc::Notification& notification)
{
    // A sent item serves only for its id. The result is the proxy's own item with that id, not the
    // object in the body.
    if (const auto* sent = notification.carries<EquipVO>() ? notification.body<EquipVO>() : nullptr)
        return equipment().getEquipVoById(sent->id);
    // An id is 32 bits wide; a body that carries more names nothing that the player holds.
    return equipment().getEquipVoById(notification.number<std::uint64_t>());
}

/// The card of the formation's current slot, or else that of the last slot that holds one, which becomes current.
CardVO* cardToDress()
{
    auto& tactic = proxy<TacticProxy>();
    if (CardVO* card = tactic.getTeamCardVO(tactic.m_selectedSlot))
        return card;
    // The loop runs on after a hit, so the last card wins: with cards in slots 0 and 3 and slot 2
    // current, the slot becomes 0, then 3. An empty formation gives null and leaves the current
    // slot as it was.
    CardVO* found = nullptr;
    for (int slot = 0; slot < TacticProxy::kTeamSize; ++slot)
        if (CardVO* card = tactic.getTeamCardVO(slot)) {
            tactic.m_selectedSlot = slot;
            found = card;
        }
    return found;
}

} // namespace

EquipSetUIMediator::EquipSetUIMediator()
{
    on(Notify::SHOW_EQUIP_SET_PAGE, &EquipSetUIMediator::showSetPage);
    on(Notify::SHOW_EQUIP_DETAIL,
       [this](const mvc::Notification& notification) { showDetail(namedItem(notification), false); });
    on(Notify::SHOW_EQUIP_DETAIL_NORMAL,
       [this](const mvc::Notification& notification) { showDetail(namedItem(notification), true); });
    on(Notify::SHOW_EQUIP_WITH_PTT_ID, [this](const mvc::Notification& notification) {
        EquipVO preview;
        preview.initWithEquipment({.ptt_id = static_cast<std::uint16_t>(notification.number())});
        // Set again from the whole number, because the message field above holds 16 bits: 70000
        // would arrive there as 4464.
        preview.pttId = notification.number();
        preview.level = 1;
        preview.grow = 0;
        preview.scroll = 0;
        showDetail(&preview, false);
    });
    on(Notify::SHOW_EQUIP_COMPOSE, &EquipSetUIMediator::showCompose);
    on(Notify::EQUIP_COMPOSE_COMPLETED, [this](const mvc::Notification&) {
        // The reply may come after the screen has closed; it is then ignored.
        if (const auto screen = m_compose.lock()) {
            screen->doComposeAnimation();
            screen->refreshGoodsCount();
        }
    });
}

void EquipSetUIMediator::showSetPage()
{
    CardVO* card = cardToDress();
    proxy<TacticProxy>().calcTeamSpeedNum();
    const auto page =
        readLayout<EquipSetLayer, CardLayer, EquipCardComponent, TacticHighLightLayer, EquipSetItem, HintBubble>(
            EquipSetLayer::kLayout);
    if (!page)
        return;
    // Must run while m_setPage still names the old page, and before the scene changes, so that the
    // old page does not record itself as the page to return to.
    if (const auto shown = m_setPage.lock())
        shown->makeWayForNewPage();
    m_setPage = page;
    page->setMainCardVo(card);
    changeScene(page, EquipSetLayer::kLayout);
}

void EquipSetUIMediator::showDetail(const EquipVO* equip, bool normal)
{
    const auto window = readLayout<EquipDetailLayer>(EquipDetailLayer::kLayout);
    if (!window)
        return;
    m_detail = window;
    window->setNormal(normal);
    window->setEquipmentData(equip);
    window->open();
}

void EquipSetUIMediator::showCompose(const mvc::Notification& notification)
{
    const EquipVO* equip = namedItem(notification);
    // Checked before the layout is read, so an unknown id opens nothing.
    if (!equip)
        return;
    const auto screen = readLayout<EquipComposeLayer, EquipComposeItemLayer>(EquipComposeLayer::kLayout);
    if (!screen)
        return;
    m_compose = screen;
    screen->setEquipData(equip);
    changeScene(screen, EquipComposeLayer::kLayout);
}
