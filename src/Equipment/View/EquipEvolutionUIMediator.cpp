/*
 * Turns notifications about item development into screens and requests. The constructor ties each
 * notification either to a handler here or to a screen that is already open. A handler that shows
 * a screen creates it, notes it weakly, so that a closed screen is not kept alive, and then brings
 * it up. State that must outlast a screen, such as the item under evolution, the scroll in use and
 * the robbery tokens, sits in EquipmentProxy, where the handlers read it again.
 */
#include "Equipment/View/EquipEvolutionUIMediator.h"

#include "Common/KbrResLoader/ErrorText.h"
#include "Equipment/EquipNotifications.h"
#include "Equipment/Model/EquipVO.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Equipment/View/Evolution/EquipAdvanceLayer.h"
#include "Equipment/View/Evolution/EquipEvolutionLayer.h"
#include "Equipment/View/ScrollRobLayer.h"
#include "Equipment/View/ScrollSynthesisLayer.h"
#include "Main/Game.h"
#include "net/service/NetRequest.h"

using namespace engine;
using Notify = EquipNotifications;

EquipEvolutionUIMediator::EquipEvolutionUIMediator()
{
    on(Notify::SHOW_EQUIP_EVOLUTION, &EquipEvolutionUIMediator::showEvolution);
    on(Notify::SCROLL_LIST_ITEM_USE_CLICK, &EquipEvolutionUIMediator::useScroll);
    forward(Notify::EQUIP_EVOLUTION_SUCCESS, m_evolution, [](EquipEvolutionLayer& page) {
        page.evolutionSuccess();
        page.refreshScrollData();
    });
    on(Notify::SHOW_EQUIP_ADVANCE, &EquipEvolutionUIMediator::showAdvance);
    forward(Notify::EQUIP_ADVANCE_COMPLETED, m_advance, &EquipAdvanceLayer::refreshData);
    on(Notify::SHOW_EQUIP_SYNTHESIS, &EquipEvolutionUIMediator::showSynthesis);
    forward(Notify::SYNTHESIS_SCROLL_REFRESH, m_synthesis, &ScrollSynthesisLayer::refreshAll);
    forward(Notify::GATHER_SYNTHESIS_SUCCESS, m_synthesis, &ScrollSynthesisLayer::startGatherAnim);
    on(Notify::SHOW_SCROLL_ROBBERY, &EquipEvolutionUIMediator::showRobbery);
    forward(Notify::SCROLL_ROBBERY_LIST_DATA, m_robbery, [](ScrollRobLayer& screen, const mvc::Notification& news) {
        // Without a reply in the body the screen keeps its list and countdown.
        if (const auto* reply = news.body<qv_proto::ScrollRobberyQueryAck>()) {
            screen.setRobList(*reply);
            screen.refreshCountdown();
        }
    });
    on(Notify::SHOW_ROB_SCROLL_RESULT, &EquipEvolutionUIMediator::showRobberyResult);
    on(Notify::ROBBERY_TOKEN_DATA, &EquipEvolutionUIMediator::showTokens);
    forward(Notify::RESET_ROB_CD_SUCCESS, m_robbery, &ScrollRobLayer::refreshCountdown);
    forward(Notify::ROBBERY_PROTECT_COUNT_DOWN_REFRESH, m_synthesis, &ScrollSynthesisLayer::refreshProtectCountdown);
}

namespace {

/// The item that a body names: the lists and screens send its id, the page stack too.
std::uint64_t itemIdOf(const mvc::Notification& notification)
{
    // The cast through 32 bits reads a negative equipId as the unsigned id with the same bits: -1
    // becomes 4294967295 and is not sign-extended to 64 bits.
    if (const auto* page = notification.carries<EvolutionPageVO>() ? notification.body<EvolutionPageVO>() : nullptr)
        return static_cast<std::uint32_t>(page->equipId);
    if (const auto* equip = notification.carries<EquipVO>() ? notification.body<EquipVO>() : nullptr)
        return equip->id;
    // 0 stands for no item; the callers then skip the lookup and go on with a null item.
    return notification.carries<int>() ? notification.number<std::uint64_t>() : 0;
}

} // namespace

void EquipEvolutionUIMediator::showEvolution(const mvc::Notification& notification)
{
    NetRequest::sendRobberyTokenQueryReq();
    const auto page = EquipEvolutionLayer::Create();
    if (!page)
        return;
    // Noted only after creation has succeeded, so a failure leaves the earlier reference in place.
    m_evolution = page;
    auto& model = proxy<EquipmentProxy>();
    const std::uint64_t id = itemIdOf(notification);
    const EquipVO* equip = id != 0 ? model.getEquipVoById(id) : nullptr;
    // The model keeps the id, not the item: a new page of the list, a sale or a log-out may free the item.
    model.m_evolutionEquip = equip ? equip->id : 0;
    // The page is given null when no id came or the item is not found.
    page->setEquipVo(equip);
    changeScene(page, EquipEvolutionLayer::kLayout);
}

void EquipEvolutionUIMediator::useScroll(const mvc::Notification& notification)
{
    auto& model = proxy<EquipmentProxy>();
    // The item is looked up afresh by its id, as it may have gone since the page opened; the tap
    // then does nothing.
    const EquipVO* equip = model.m_evolutionEquip != 0 ? model.getEquipVoById(model.m_evolutionEquip) : nullptr;
    if (!equip)
        return;
    if (equip->grow > EquipVO::kMaxGrow) {
        floatRefusal(tr("equipGrowMax", "Equip"));
        return;
    }
    const auto scrollId = notification.number<std::uint32_t>();
    // The reply takes away the scroll noted here, so a tap that the connection refuses, as a repeat while the first
    // is out, must not change it.
    if (NetRequest::sendEquipEvolutionReq(equip->id, scrollId))
        model.m_evolutionScrollId = scrollId;
}

void EquipEvolutionUIMediator::showAdvance(const mvc::Notification& notification)
{
    const std::uint64_t id = itemIdOf(notification);
    const EquipVO* equip = id != 0 ? proxy<EquipmentProxy>().getEquipVoById(id) : nullptr;
    const auto window = EquipAdvanceLayer::Create();
    if (!window)
        return;
    m_advance = window;
    window->setEquipmentData(equip);
    // The window is brought up by its own open() once its data is set; there is no changeScene as
    // for the screens.
    window->open();
}

void EquipEvolutionUIMediator::showSynthesis(const mvc::Notification& notification)
{
    const auto screen = ScrollSynthesisLayer::Create();
    if (!screen)
        return;
    m_synthesis = screen;
    // From a screen the body is the page's; from the way back it is the scroll's id alone.
    int scrollId = 0;
    if (const auto* page = notification.carries<EvolutionPageVO>() ? notification.body<EvolutionPageVO>() : nullptr)
        scrollId = page->scrollId;
    else if (notification.carries<int>())
        scrollId = notification.number();
    // 0 means that no scroll was named, and the screen is shown without choosing one.
    if (scrollId != 0)
        screen->showScroll(scrollId);
    changeScene(screen, ScrollSynthesisLayer::kLayout);
}

void EquipEvolutionUIMediator::showRobbery(const mvc::Notification& notification)
{
    NetRequest::sendRobberyTokenQueryReq();
    auto& model = proxy<EquipmentProxy>();
    model.m_robScrollId = notification.number<std::uint32_t>();
    const auto screen = ScrollRobLayer::Create();
    if (!screen)
        return;
    m_robbery = screen;
    screen->setRobScrollPttid(static_cast<int>(model.m_robScrollId));
    // The token query sent above has yet to be answered, so these are the counts held so far;
    // ROBBERY_TOKEN_DATA later leads to showTokens, which sets them again.
    screen->setTokenCount(model.m_robTokenItems, model.m_robTokens);
    changeScene(screen, ScrollRobLayer::kLayout);
}

void EquipEvolutionUIMediator::showRobberyResult()
{
    const auto screen = ScrollRobFightResultLayer::Create();
    if (!screen)
        return;
    m_result = screen;
    changeScene(screen, ScrollRobFightResultLayer::kLayout);
}

void EquipEvolutionUIMediator::showTokens()
{
    // The notification may come after the robbery screen has closed; the counts then wait in the
    // model for the next showRobbery.
    if (const auto screen = m_robbery.lock()) {
        const auto& model = proxy<EquipmentProxy>();
        screen->setTokenCount(model.m_robTokenItems, model.m_robTokens);
    }
}
