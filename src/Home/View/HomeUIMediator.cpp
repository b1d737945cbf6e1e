#include "Home/View/HomeUIMediator.h"

#include "Chat/Model/ChatVO.h"
#include "Common/UI/Cards/HomeCardLayer.h"
#include "Common/Util/Layouts.h"
#include "Common/Util/PicturePreload.h"
#include "Consolidate/Model/ConsolidataProxy.h"
#include "Home/HomeNotifications.h"
#include "Home/View/GMPlaneLayer.h"
#include "Home/View/HomeHelperLayer.h"
#include "Home/View/HomeLayer.h"
#include "Home/View/HomeMessageLayer.h"
#include "Home/View/HomePageStrip.h"
#include "Home/View/HomePanels.h"
#include "Home/View/HomePlayerPanel.h"
#include "LoginReward/LoginRewardNotifications.h"
#include "Main/Game.h"
#include "System/SystemNotifications.h"
#include "engine/layout/LayoutFiles.h"
#include "engine/text/Label.h"
#include "net/service/NetRequest.h"

#include <algorithm>
#include <array>
#include <utility>

using namespace engine;

namespace {

constexpr std::array kPanels{antherNode::Quest, antherNode::Card, antherNode::Friend, antherNode::More};
/// Each upload costs the software driver some hundred thousand instructions, and what the worker finishes together is
/// uploaded in one frame.
constexpr int kPanelPicturesAtOnce = 1;
/// The frames just after an opening upload the screen's own pictures and give them their places in the atlas; the
/// panels' uploads among them made each of those frames slower by a fifth.
constexpr float kPanelPicturesDelay = 1;

const char* layoutOf(antherNode panel)
{
    switch (panel) {
    case antherNode::Quest: return "home_quest_plane.ccbi";
    case antherNode::Card: return "home_card_plane.ccbi";
    case antherNode::Friend: return "home_friend_plane.ccbi";
    case antherNode::More: return "home_more_plane.ccbi";
    default: return nullptr;
    }
}

Ref<Node> readPanel(antherNode panel)
{
    const char* layout = layoutOf(panel);
    switch (panel) {
    case antherNode::Quest: return readLayout<HomeQuestButtonsLayer>(layout);
    case antherNode::Card: return readLayout<HomeCardButtonsLayer>(layout);
    case antherNode::Friend: return readLayout<HomeFriendButtonLayer>(layout);
    case antherNode::More: return readLayout<HomeMoreButtonLayer>(layout);
    default: return nullptr;
    }
}

/// Has the labels in and under the node enter their characters in the glyph atlas, which their first draw would do.
void enterGlyphs(const Node& node)
{
    if (const auto* label = dynamic_cast<const Label*>(&node))
        label->enterGlyphs();
    for (const Ref<Node>& child : node.children())
        enterGlyphs(*child);
}

auto displays(antherNode panel)
{
    return [panel](HomeLayer& home) { home.displayAnotherLayer(panel); };
}

void refreshPlayer(HomeLayer& home)
{
    home.playerPanel()->updatePlayerInfo();
}

void showBigSpeakMsg(HomeLayer& home, const mvc::Notification& notification)
{
    if (const auto* message = notification.body<ChatMessage>())
        home.messageLayer()->showSpeakMsg(*message);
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
    forward(HomeButtonNotifications::HOME_BUTTON_CLICKED, m_homeLayer, displays(antherNode::Main));
    forward(HomeButtonNotifications::QUEST_BUTTON_CLICKED, m_homeLayer, displays(antherNode::Quest));
    forward(HomeButtonNotifications::CARD_BUTTON_CLICKED, m_homeLayer, displays(antherNode::Card));
    forward(HomeButtonNotifications::FRIEND_BUTTON_CLICKED, m_homeLayer, [](HomeLayer& home) {
        NetRequest::sendGetMyInviteListReq();
        home.displayAnotherLayer(antherNode::Friend);
    });
    forward(HomeButtonNotifications::MORE_BUTTON_CLICKED, m_homeLayer, displays(antherNode::More));
    forward(HomeNotifications::UPDATE_HOME_DATA, m_homeLayer, refreshPlayer);
    forward(HomeNotifications::UPDATE_HOME_HELPER_DATA, m_homeLayer,
            [](HomeLayer& home) { home.strip()->helperLayer()->updateHelperData(); });
    forward(SystemNotifications::BALANCE_REFRESHED, m_homeLayer, [](HomeLayer& home) {
        home.playerPanel()->updateVIP();
        home.playerPanel()->updateGold();
    });
    forward(SystemNotifications::VIP_FUNC_REFESH, m_homeLayer, refreshPlayer);
    forward(HomeNotifications::OPEN_GM, m_homeLayer, [this](HomeLayer& home) { openGMPlane(home); });
    forward(HomeNotifications::SHOW_BIG_SPEAK_MSG, m_homeLayer, showBigSpeakMsg);
    forward(HomeNotifications::REFRESH_LOGIN_REWARD_BUTTON, m_homeLayer,
            [](HomeLayer& home) { home.messageLayer()->refreshLoginRewardButton(); });
    forward(HomeNotifications::OFFER_LOGIN_REWARD, m_homeLayer,
            [](HomeLayer&) { mvc::send(ModuleNames::LOGIN_REWARD, LoginRewardNotifications::SHOW_REWARD); });
    on(HomeNotifications::UPDATE_FREE_SUMMON_STATUS, &HomeUIMediator::updateFreeSummonStatus);
    // The home screen follows every login, and its first opening should not wait for its layouts to be parsed.
    prefetchLayout(kLayoutFile);
}

Ref<HomeLayer> HomeUIMediator::loadHomeLayer()
{
    const auto home = readLayout<HomeLayer, HomePlayerPanel, HomePlayerTipsLayer, HomePageStrip, HomeCardLayer,
                                 HomeHelperLayer, HomeMessageLayer, BigSpeakLayer, HomeButtonLayer>(kLayoutFile);
    m_homeLayer = home;
    return home;
}

Node* HomeUIMediator::featurePanel(antherNode panel)
{
    Ref<Node>& kept = m_panels[panel];
    if (!kept)
        kept = readPanel(panel);
    return kept;
}

void HomeUIMediator::preparePanels()
{
    for (const antherNode panel : kPanels) {
        if (!m_panels[panel])
            prefetchLayout(layoutOf(panel));
    }
    scheduleOnce(&HomeUIMediator::loadPanelPictures, kPanelPicturesDelay);
}

void HomeUIMediator::loadPanelPictures()
{
    if (m_panelPictures)
        return;
    // In the order of the tabs: the tutorial leads to the first before the others.
    std::vector<std::string> pictures;
    for (const antherNode panel : kPanels) {
        if (m_panels[panel])
            continue;
        for (std::string& picture : layoutPictureFiles(layoutOf(panel))) {
            if (std::ranges::find(pictures, picture) == pictures.end())
                pictures.push_back(std::move(picture));
        }
    }
    pictures.emplace_back(HomePanel::kGlowImage);
    m_panelPictures = make<PicturePreload>();
    m_panelPictures->load(
        pictures, [this] { schedule(&HomeUIMediator::makeNextPanel); }, kPanelPicturesAtOnce);
    if (!m_panelPictures->isLoading())
        schedule(&HomeUIMediator::makeNextPanel);
}

// Each panel is tried once: one whose layout is damaged is left to its tab, which reports it again.
void HomeUIMediator::makeNextPanel()
{
    // The worker draws the characters of a panel's labels as the panel is read; a frame later they enter the atlas.
    if (const Ref<Node> read = std::exchange(m_panelRead, nullptr))
        return enterGlyphs(*read);
    while (m_nextPanel < kPanels.size() && m_panels[kPanels[m_nextPanel]])
        ++m_nextPanel;
    if (m_nextPanel < kPanels.size()) {
        m_panelRead = featurePanel(kPanels[m_nextPanel++]);
        return;
    }
    // The titles of the panels, which show with them.
    if (HomeLayer* home = m_homeLayer)
        enterGlyphs(*home);
    unschedule(&HomeUIMediator::makeNextPanel);
}

void HomeUIMediator::openGMPlane(HomeLayer& home)
{
    if (!m_gmPlane)
        m_gmPlane = GMPlaneLayer::create();
    if (m_gmPlane && !m_gmPlane->parent())
        home.addChild(m_gmPlane, std::numeric_limits<int>::max());
}

void HomeUIMediator::updateFreeSummonStatus()
{
    const auto& summons = proxy<ConsolidataProxy>();
    markFreeSummon("callCardSpriteFree", summons.canSpiritFreeSummonWithCD());
    markFreeSummon("callCardLandFree", summons.canLandFreeSummon());
}
