#include "Equipment/View/EquipEvolutionUIMediator.h"

#include "Equipment/EquipNotifications.h"
#include "Equipment/Model/EquipVO.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Equipment/View/ScrollRobLayer.h"
#include "Equipment/View/ScrollSynthesisLayer.h"
#include "Main/Game.h"
#include "net/service/NetRequest.h"

using namespace engine;
using Notify = EquipNotifications;

EquipEvolutionUIMediator::EquipEvolutionUIMediator()
{
    on(Notify::SHOW_EQUIP_SYNTHESIS, &EquipEvolutionUIMediator::showSynthesis);
    forward(Notify::SYNTHESIS_SCROLL_REFRESH, m_synthesis, &ScrollSynthesisLayer::refreshAll);
    forward(Notify::GATHER_SYNTHESIS_SUCCESS, m_synthesis, &ScrollSynthesisLayer::startGatherAnim);
    on(Notify::SHOW_SCROLL_ROBBERY, &EquipEvolutionUIMediator::showRobbery);
    forward(Notify::SCROLL_ROBBERY_LIST_DATA, m_robbery, [](ScrollRobLayer& screen, const mvc::Notification& news) {
        if (const auto* reply = news.body<qv_proto::ScrollRobberyQueryAck>())
            screen.setRobList(*reply);
    });
    on(Notify::SHOW_ROB_SCROLL_RESULT, &EquipEvolutionUIMediator::showRobberyResult);
    on(Notify::ROBBERY_TOKEN_DATA, &EquipEvolutionUIMediator::showTokens);
    forward(Notify::RESET_ROB_CD_SUCCESS, m_robbery, &ScrollRobLayer::refreshCountdown);
    forward(Notify::ROBBERY_PROTECT_COUNT_DOWN_REFRESH, m_synthesis, &ScrollSynthesisLayer::refreshProtectCountdown);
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
    if (const auto screen = m_robbery.lock()) {
        const auto& model = proxy<EquipmentProxy>();
        screen->setTokenCount(model.m_robTokenItems, model.m_robTokens);
    }
}
