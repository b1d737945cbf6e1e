/*
 * Routes the feature's notifications to three screens: the hub, the bath house and the nation
 * war's ranking. Opening one creates it, keeps a weak reference and changes the scene; a request
 * for one already open creates no second. Refreshes reach a screen only through that reference, so
 * they do nothing once it is gone or its exit notification has cleared it.
 */
#include "Active/View/ActiveMediator.h"

#include "Active/ActiveNotifications.h"
#include "Active/View/Component/ActiveLayer.h"
#include "Active/View/Component/Bath/BathLayer.h"
#include "Main/Game.h"
#include "NationFight/View/Layer/NationFightRankingLayer.h"

using Notify = ActiveNotifications;

ActiveMediator::ActiveMediator()
{
    on(Notify::SHOW_ACTIVE_LAYER, [this](const auto&) { _showActiveLayer(); });
    on(Notify::SHOW_BATH_LAYER, &ActiveMediator::_showBathLayer);
    // Both screens may be alive, so each is tried separately; they read the new state from
    // ActiveProxy themselves.
    on(Notify::CHANGE_BATH_STATE, [this](const auto&) {
        if (const auto hub = m_activeLayer.lock())
            hub->changeBathState();
        if (const auto bath = m_bathLayer.lock())
            bath->refreshUI();
    });
    on(Notify::ACTIVE_LAYER_EXIT, [this](const auto&) { m_activeLayer = nullptr; });
    on(Notify::BATH_LAYER_EXIT, [this](const auto&) { m_bathLayer = nullptr; });
    forward(Notify::BOSS_STATUS_DATA, m_activeLayer, &ActiveLayer::refreshBossStatus);
    forward(Notify::UPDATE_GUILD_FIGHT_STATE, m_activeLayer, &ActiveLayer::updateGuildFightState);
    // These three open the hub if needed and then select a page, which also lets other features
    // return to the page they were opened from.
    on(Notify::SHOW_NFF_LAYER, [this](const auto&) { _showActiveLayer(ACTIVE_NFF); });
    on(Notify::SHOW_BOSS_LAYER, [this](const auto&) { _showActiveLayer(ACTIVE_BOSS); });
    on(Notify::SHOW_GUILD_LAYER, [this](const auto&) { _showActiveLayer(ACTIVE_GUILD_FIGHT); });
    forward(Notify::NATION_FIGHT_COUNT_DOWN, m_activeLayer, &ActiveLayer::refreshNationFight);
    on(Notify::NATION_FIGHT_PAIMING, &ActiveMediator::_showNationFightPaimingLayer);
    on(Notify::NATION_FIGHT_PAIMING_EXIT, [this](const auto&) { m_paiming = nullptr; });
    forward(Notify::SHOW_NATION_SCORE, m_paiming, [](NationFightPaimingLayer& ranking) {
        // The ranking can be open without a list, and then there is nothing to refresh.
        if (auto* list = ranking.list())
            list->refreshListData();
    });
    // Unlike the page requests above, this turns an open hub to the nation war but does not open
    // one.
    forward(Notify::SHOW_NATION_FIGHT_LAYER, m_activeLayer,
            [](ActiveLayer& hub) { hub._showActive(ACTIVE_NATION_FIGHT, false); });
    forward(Notify::SHOW_NATION_FIGHT_BUBBLE, m_activeLayer, &ActiveLayer::showNfBubble);
    forward(Notify::HIDE_NATION_FIGHT_BUBBLE, m_activeLayer, &ActiveLayer::hideNfBubble);
}

void ActiveMediator::_showActiveLayer(std::optional<int> page)
{
    auto hub = m_activeLayer.lock();
    if (!hub) {
        hub = ActiveLayer::Create();
        if (!hub)
            return;
        // Stored before the scene changes, so that a notification sent while the hub enters
        // already finds it.
        m_activeLayer = hub;
        changeScene(hub, ActiveLayer::kLayout);
    }
    // Without a page, a hub already shown stays on its current one.
    if (page)
        hub->_showActive(*page, false);
}

void ActiveMediator::_showBathLayer()
{
    // A repeated request, such as a second enter reply, leaves the open screen as it is.
    if (m_bathLayer.lock())
        return;
    const auto bath = BathLayer::Create();
    if (!bath)
        return;
    m_bathLayer = bath;
    changeScene(bath, BathLayer::kLayout);
}

void ActiveMediator::_showNationFightPaimingLayer()
{
    if (m_paiming.lock())
        return;
    const auto ranking = NationFightPaimingLayer::Create();
    // A failed creation leaves the reference empty and the scene unchanged, so a later request
    // tries again.
    if (!ranking)
        return;
    m_paiming = ranking;
    changeScene(ranking, NationFightPaimingLayer::kLayout);
}
