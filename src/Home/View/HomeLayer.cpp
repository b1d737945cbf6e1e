#include "Home/View/HomeLayer.h"

#include "Active/Model/ActiveProxy.h"
#include "Cinematic/CinematicNotifications.h"
#include "Cinematic/Model/CinematicVO.h"
#include "Common/UI/GameScreen.h"
#include "Common/UI/ScreenLink.h"
#include "Common/UI/SequenceSprite.h"
#include "Common/Util/AtlasPlaces.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "Common/Util/ScreenShape.h"
#include "DailyRank/DailyRankNotifications.h"
#include "DailySign/DailySignNotifications.h"
#include "Home/HomeNotifications.h"
#include "Home/View/HomeMessageLayer.h"
#include "Home/View/HomePageStrip.h"
#include "Home/View/HomePlayerPanel.h"
#include "Home/View/HomeUIMediator.h"
#include "Main/Game.h"
#include "Main/Model/PageStackManager.h"
#include "NeedForFight/Model/NeedForFightProxy.h"
#include "System/Model/NoticeProxy.h"
#include "System/Model/PrizeProxy.h"
#include "System/SystemNotifications.h"
#include "engine/layout/Binder.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "net/service/NetRequest.h"
#include "platform/PlatformAPI.h"

using namespace engine;
using Page = HomePageStrip::Page;

namespace {

constexpr const char* kPanelSound = "230";
constexpr float kFightHintDelay = 3;
constexpr std::array kTitleNames{"myTacticTitle", "questTitle", "cardTitle",
                                 "friendTitle",   "moreTitle",  "myHelperTitle"};

/// Asks for what the hints and reminders of the home screen need, unless it is here already.
void requestHomeData()
{
    if (const auto& notices = proxy<NoticeProxy>(); !notices.m_isLoaded && !notices.m_isLoading)
        mvc::send(ModuleNames::SYSTEM, SystemNotifications::LOAD_NOTICE_DATA);
    if (FeatureUnlockCheck::checkUnlockIn(FeatureKey::RewardCentre))
        PrizeProxy::requestMissingLists();
    if (!ActiveProxy::g_getBathInfo)
        NetRequest::sendGetBathHouseInfoReq();
    mvc::send(ModuleNames::HOME, HomeNotifications::UPDATE_MONTH_CARD_STATUS);
    mvc::send(ModuleNames::DAILY_SIGN, DailySignNotifications::REQUIRE_SIGN_IN_STATE);
    NetRequest::sendNFFGetActiveTimeReq();
}

} // namespace

void HomeLayer::bind(Binder& layout)
{
    layout.member("playerPanel", m_playerPanel);
    layout.member("pageStrip", m_strip);
    layout.member("anotherContainer", m_anotherContainer);
    layout.member("homeMsgLayer", m_messageLayer);
    layout.member("buttonLayer", m_buttonLayer);
    layout.member("clickHelperButton", m_helperButton);
    layout.member("titleEffect", m_titleEffectHost);
    for (std::size_t index = 0; index < m_titles.size(); ++index)
        layout.member(kTitleNames[index], m_titles[index]);
    layout.selector("onClickHelperButton", &HomeLayer::_onClickHelperButton);
    layout.selector("onDailyRankButtonClick",
                    [] { ScreenLink::open(ModuleNames::DAILY_RANK, DailyRankNotifications::SHOW_DAILY_RANK_MAIN); });
}

void HomeLayer::onLoaded()
{
    m_buttonLayer->setPositionY(m_buttonLayer->position().y + bottomBarShift());
    m_strip->pageChanged.connect(this, &HomeLayer::_updateTitle);
    m_messageLayer->bigSpeakLayer().playingChanged.connect(this, &HomeLayer::_onLoudspeaker);
    setKeypadEnabled(true);
}

void HomeLayer::onEnter()
{
    Layer::onEnter();
    // What it does as it comes back leaves time to let go of the pictures of the screens before it, which would
    // otherwise take a share of each of the frames that follow.
    TextureCache& pictures = TextureCache::instance();
    pictures.purgeIfOverLimit(TextureCache::Release::AtOnce);
    // Home is where the player comes back to between screens: the pictures that the screen before alone showed, which
    // the cache would keep for a return to it, go in the frames that follow, so that home weighs the same whichever
    // screen it comes back from.
    pictures.purgeUnused();
    playSound(kHomeMusic);
    PageStackManager::instance().clearStack();
    displayAnotherLayer(CURRENT_NODE);
    // Its pictures are drawn in every frame; after another screen, that screen's pictures may have taken their room.
    prepareAtlasPlaces(*this);
    proxy<NeedForFightProxy>().isInTeamFight = false;
    mvc::send(ModuleNames::SYSTEM, SystemNotifications::NOTIFY_ENTER_HOME);
}

void HomeLayer::onTransitionFinished()
{
    reportScreenOpened(SceneId::Home);
    _checkGuideHelper();
    requestHomeData();
    mediator<HomeUIMediator>().preparePanels();
}

void HomeLayer::onExit()
{
    Layer::onExit();
    m_anotherContainer->removeAllChildren(false);
    PageStackManager::instance().pushPage({ModuleNames::HOME, HomeNotifications::SHOW_HOME, {}});
    mvc::send(ModuleNames::SYSTEM, SystemNotifications::NOTIFY_LEAVE_HOME);
}

void HomeLayer::displayAnotherLayer(antherNode panel)
{
    CURRENT_NODE = panel;
    const bool showsStrip = panel == antherNode::Main;
    m_anotherContainer->removeAllChildren(false);
    m_strip->setVisible(showsStrip);
    m_helperButton->setVisible(showsStrip);
    m_buttonLayer->switchButton(panel);
    if (showsStrip) {
        m_strip->showPage(Page::Team);
        m_strip->dealCards();
    } else {
        playSound(kPanelSound);
        Node* shown = mediator<HomeUIMediator>().featurePanel(panel);
        m_anotherContainer->addChild(shown);
        // Read ahead, its pictures have mostly given up their pixels, and with them their offers of places. A panel
        // whose layout is damaged is null.
        if (shown)
            prepareAtlasPlaces(*shown);
    }
    _updateTitle();
    _checkGuideHelper();
}

void HomeLayer::_updateTitle()
{
    const bool showsHelper = m_strip->isVisible() && m_strip->page() == Page::Helper;
    const std::size_t shown = showsHelper ? m_titles.size() - 1 : static_cast<std::size_t>(CURRENT_NODE);
    for (std::size_t index = 0; index < m_titles.size(); ++index)
        m_titles[index]->setVisible(index == shown);
    playTitleEffect();
}

void HomeLayer::playTitleEffect()
{
    constexpr int kFirstStartDelay = 10;
    if (m_titleEffect)
        return m_titleEffect->gotoAndPlay(0);
    m_titleEffect = SequenceSprite::create(30, 14, "effects/home_plane_switch/PIC_%02d.png");
    // Home is opening. Shown after the delay, or at once at a tap on a panel's button, the first picture was read in
    // that frame, 0.4 to 0.6 ms, since home's purge had let go of it by then; held now, it is mostly taken back.
    m_titleEffect->holdFirstPicture();
    // At a tap its next three pictures came in the tap's frame, 0.1 to 0.3 ms each to upload beside the panel's switch.
    m_titleEffect->m_asksAheadInTurn = true;
    m_titleEffect->openBlend(true);
    m_titleEffect->setScale(2 * Global::g_scale);
    m_titleEffect->play(kFirstStartDelay);
    m_titleEffectHost->addChild(m_titleEffect);
}

void HomeLayer::_onClickHelperButton()
{
    if (m_strip->showPage(m_strip->page() == Page::Team ? Page::Helper : Page::Team))
        m_strip->dealCards();
}

void HomeLayer::_checkGuideHelper()
{
    mvc::send(ModuleNames::CINEMATIC, CinematicNotifications::HIDE_GUIDE_HELPER);
    unschedule(&HomeLayer::_scheculeShowFightHelper);
    if (CURRENT_NODE == antherNode::Quest)
        mvc::send(ModuleNames::CINEMATIC, CinematicNotifications::CHECK_HELPER_TRIGGER, GuideHelperKind::Quest);
    else
        scheduleOnce(&HomeLayer::_scheculeShowFightHelper, kFightHintDelay);
}

void HomeLayer::_scheculeShowFightHelper()
{
    // The hint to the fight menu stands on the strip, where it would hide a loudspeaker's line.
    if (m_messageLayer->bigSpeakLayer().isPlaying())
        return;
    mvc::send(ModuleNames::CINEMATIC, CinematicNotifications::CHECK_HELPER_TRIGGER, GuideHelperKind::FightMenu);
}

void HomeLayer::_onLoudspeaker(bool playing)
{
    // The hint of the quest panel stands clear of the strip.
    if (!isRunning() || CURRENT_NODE == antherNode::Quest)
        return;
    if (!playing) {
        _checkGuideHelper();
        return;
    }
    mvc::send(ModuleNames::CINEMATIC, CinematicNotifications::HIDE_GUIDE_HELPER);
    unschedule(&HomeLayer::_scheculeShowFightHelper);
}

void HomeLayer::onBackKey()
{
    if (!GameScreen::takesKeys())
        return;
    if (CURRENT_NODE == antherNode::Main)
        PlatformAPI::instance().exit();
    else
        displayAnotherLayer(antherNode::Main);
}

void HomeLayer::onMenuKey()
{
    if (GameScreen::takesKeys())
        displayAnotherLayer(antherNode::Main);
}
