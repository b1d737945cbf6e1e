#include "Home/View/HomeUIMediator.h"

#include "Chat/Model/ChatVO.h"
#include "Common/Util/Layouts.h"
#include "Consolidate/Model/ConsolidataProxy.h"
#include "Home/HomeNotifications.h"
#include "Home/View/GMPlaneLayer.h"
#include "Home/View/HomeCardLayer.h"
#include "Home/View/HomeHelperLayer.h"
#include "Home/View/HomeLayer.h"
#include "Home/View/HomeMessageLayer.h"
#include "Home/View/HomePageStrip.h"
#include "Home/View/HomePanels.h"
#include "Home/View/HomePlayerPanel.h"
#include "Main/Game.h"
#include "System/SystemNotifications.h"
#include "net/service/NetRequest.h"

using namespace engine;

namespace {

Ref<Node> readPanel(antherNode panel)
{
    switch (panel) {
    case antherNode::Quest: return readLayout<HomeQuestButtonsLayer>("home_quest_plane.ccbi");
    case antherNode::Card: return readLayout<HomeCardButtonsLayer>("home_card_plane.ccbi");
    case antherNode::Friend: return readLayout<HomeFriendButtonLayer>("home_friend_plane.ccbi");
    case antherNode::More: return readLayout<HomeMoreButtonLayer>("home_more_plane.ccbi");
    default: return nullptr;
    }
}

auto displays(antherNode panel)
{
    return [panel](HomeLayer& home) { home.displayAnotherLayer(panel); };
}

void refreshPlayer(HomeLayer& home)
{
    home.playerPanel()->updatePlayerInfo();
}

/// A count that the summoning screen has set stays.
void markFreeSummon(std::string_view hint, bool isFree)
{
    auto& hints = proxy<HintProxy>();
    hints.updateHint(hint, isFree ? std::max(hints.getHintCount(hint), 1) : 0);
}

} // namespace

HomeUIMediator::HomeUIMediator()
{
    onHome(HomeButtonNotifications::HOME_BUTTON_CLICKED, displays(antherNode::Main));
    onHome(HomeButtonNotifications::QUEST_BUTTON_CLICKED, displays(antherNode::Quest));
    onHome(HomeButtonNotifications::CARD_BUTTON_CLICKED, displays(antherNode::Card));
    onHome(HomeButtonNotifications::FRIEND_BUTTON_CLICKED, [](HomeLayer& home) {
        NetRequest::sendGetMyInviteListReq();
        home.displayAnotherLayer(antherNode::Friend);
    });
    onHome(HomeButtonNotifications::MORE_BUTTON_CLICKED, displays(antherNode::More));
    onHome(HomeNotifications::UPDATE_HOME_DATA, refreshPlayer);
    onHome(HomeNotifications::UPDATE_HOME_HELPER_DATA,
           [](HomeLayer& home) { home.strip()->helperLayer()->updateHelperData(); });
    onHome(SystemNotifications::BALANCE_REFRESHED, [](HomeLayer& home) {
        home.playerPanel()->updateVIP();
        home.playerPanel()->updateGold();
    });
    onHome(SystemNotifications::VIP_FUNC_REFESH, refreshPlayer);
    onHome(HomeNotifications::OPEN_GM, [this](HomeLayer& home) { openGM(home); });
    on(HomeNotifications::SHOW_BIG_SPEAK_MSG, &HomeUIMediator::showBigSpeakMsg);
    on(HomeNotifications::UPDATE_FREE_SUMMON_STATUS, &HomeUIMediator::updateFreeSummonStatus);
}

void HomeUIMediator::onHome(std::string_view name, std::function<void(HomeLayer&)> handler)
{
    on(name, [this, handler = std::move(handler)](const mvc::Notification&) {
        if (const auto home = m_homeLayer.lock())
            handler(*home);
    });
}

Ref<HomeLayer> HomeUIMediator::loadHomeLayer()
{
    const auto home = readLayout<HomeLayer, HomePlayerPanel, HomePlayerTipsLayer, HomePageStrip, HomeCardLayer,
                                 HomeHelperLayer, HomeMessageLayer, BigSpeakLayer, HomeButtonLayer>(kLayoutFile);
    m_homeLayer = home;
    return home;
}

HomeMessageLayer* HomeUIMediator::messageLayer() const
{
    return m_homeLayer ? m_homeLayer->messageLayer() : nullptr;
}

Node* HomeUIMediator::featurePanel(antherNode panel)
{
    Ref<Node>& kept = m_panels[panel];
    if (!kept)
        kept = readPanel(panel);
    return kept;
}

void HomeUIMediator::openGM(HomeLayer& home)
{
    if (!m_gmPlane)
        m_gmPlane = GMPlaneLayer::create();
    if (m_gmPlane && !m_gmPlane->parent())
        home.addChild(m_gmPlane, std::numeric_limits<int>::max());
}

void HomeUIMediator::showBigSpeakMsg(const mvc::Notification& notification)
{
    const auto* message = notification.body<ChatMessage>();
    if (message && messageLayer())
        messageLayer()->showSpeakMsg(*message);
}

void HomeUIMediator::updateFreeSummonStatus()
{
    const auto& summons = proxy<ConsolidataProxy>();
    markFreeSummon("callCardSpriteFree", summons.canSpiritFreeSummonWithCD());
    markFreeSummon("callCardLandFree", summons.canLandFreeSummon());
}
