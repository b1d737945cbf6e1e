/*
 * Holds what the settings pages share, followed by the settings page and the strategy page. A
 * chosen tab is not opened here but turned into a notification on the settings facade. The back
 * and menu keys pass one common test before they lead home. The music and sound switches write to
 * the shared settings proxy and save it at once. Web links from both pages go through
 * openWebPage(), which also tells the player the outcome. The security check is polled by a timer
 * until a result comes or the page is left.
 */
#include "Settings/View/SettingsPages.h"

#include "Common/Data/StringSetting.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/CheckBox.h"
#include "Common/UI/MessageBoxConf.h"
#include "Common/UI/PopupLayer.h"
#include "Common/UI/SystemNoticeLayer.h"
#include "Common/UI/TabControl.h"
#include "Common/Util/Layouts.h"
#include "Home/HomeNotifications.h"
#include "Login/LoginNotifications.h"
#include "Login/Model/LoginProxy.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Settings/Model/SettingsProxy.h"
#include "Settings/SettingsNotifications.h"
#include "System/Model/NoticeProxy.h"
#include "System/SystemNotifications.h"
#include "Update/Model/UpdateProxy.h"
#include "Update/View/LoadingHDAssetLayer.h"
#include "engine/io/OpenUrl.h"
#include "engine/layout/Binder.h"
#include "engine/widget/ScrollView.h"
#include "net/base/Settings.h"
#include "platform/DrumletHelper.h"
#include "platform/PlatformAPI.h"
#include "res/table/Managers.h"

using namespace engine;

namespace {

constexpr int kTabsZ = 10;
constexpr int kLogOutQuestionRow = 19004;
constexpr int kChannelWithSecurityService = 2002;
constexpr std::size_t kMostVersionChars = 127;
constexpr std::size_t kMostQuestionBytes = 256;
constexpr int kStrategyContentTag = 1668;
constexpr float kSecurityCheckInterval = 1.0f;
constexpr std::string_view kSwitchOff = "allinternal/common/DGG_UnChecked.png";
constexpr std::string_view kSwitchOn = "allinternal/common/DGG_Checked.png";
constexpr const char* kCommon = "common";

SettingsProxy& settings()
{
    return proxy<SettingsProxy>();
}

/// A text of the table "common" that may rightly be missing, in which case its message or link is skipped.
std::optional<std::string> optionalText(std::string_view key)
{
    if (!StringSetting::instance().hasString(key, kCommon))
        return std::nullopt;
    return StringSetting::instance().getStringForKey(key, kCommon);
}

/// Cut to at most `bytes`, on a character boundary.
std::string cutText(std::string_view text, std::size_t bytes)
{
    if (text.size() <= bytes)
        return std::string(text);
    std::size_t end = bytes;
    // A UTF-8 continuation byte has the form 10xxxxxx, which the mask 0xC0 tests. Stepping back to
    // the start of a character drops a split one whole: "ab" plus a three-byte character, cut at 4
    // bytes, has a continuation byte at 4 and at 3, so the cut moves to 2. The index is valid
    // because the text is longer than `bytes` here.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return std::string(text.substr(0, end));
}

} // namespace

// The prefix has to match exactly, so an empty address is refused like any other that lacks it.
// openUrl() is not called for a refused address, and the player then gets the same message as when
// opening fails.
void openWebPage(const std::string& url)
{
    // Some addresses come from tables that an update may replace: nothing but a web page is opened.
    const bool isWebPage = url.starts_with("http://") || url.starts_with("https://");
    // The log gets the address only up to the first '?', which leaves out its parameters. Without
    // a '?', find() gives npos and the whole address is logged.
    if (!isWebPage)
        logWarning("Not a web page, so not opened: {}", url.substr(0, url.find('?')));
    // The page opens outside the game, if at all: the player is told which.
    const bool opened = isWebPage && openUrl(url);
    if (const auto text = optionalText(opened ? "webPageOpened" : "webPageNotOpened"))
        opened ? floatMessage(*text) : floatRefusal(*text);
}

// What the pages share

const char* SettingsPage::notificationOf(int tab)
{
    switch (tab) {
    case kSettings: return SettingsNotifications::SHOW_SETTINGS;
    case kFeedback: return SettingsNotifications::SHOW_GM;
    case kStrategy: return SettingsNotifications::SHOW_STRATEGY;
    case kGallery: return SettingsNotifications::SHOW_PICTURE;
    // Null tells onTabChosen() that there is nothing to send.
    default: return nullptr;
    }
}

// Every page's own bind() has to call this, since buildTabs() works from m_tabNode.
void SettingsPage::bindPage(Binder& layout)
{
    layout.member("tabNode", m_tabNode);
    layout.selector("onHomeClick", &SettingsPage::goHome);
    layout.selector("onChangeClick", &SettingsPage::goHome);
}

// Pages call this from onLoaded() or from onEnter(); a repeated call finds the tabs made and
// returns.
void SettingsPage::buildTabs()
{
    if (m_tabs)
        return;
    // Parent and depth are read before create() is handed the marker, so the lines after it do not
    // depend on what becomes of the marker.
    Node* holder = m_tabNode->parent();
    const int z = m_tabNode->zOrder();
    m_tabs = TabControl::create(m_tabNode, this, &SettingsPage::onTabChosen);
    // kTabsZ is the least depth: a marker at 3 puts the tabs at 10, one at 12 leaves them at 12.
    holder->addChild(m_tabs, std::max(z, kTabsZ));
    m_tabs->select(m_tab);
}

// The page's own tab is ignored, so the select() in buildTabs() sends nothing even if it is
// reported here.
void SettingsPage::onTabChosen(int tab)
{
    if (tab == m_tab)
        return;
    if (const char* notification = notificationOf(tab))
        mvc::send(ModuleNames::SETTINGS, notification);
}

void SettingsPage::goHome()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}

// An open popup blocks the keys in every case. A running cinematic blocks them unless the caller
// passes true, as the strategy page does.
bool SettingsPage::keysAct(bool duringTutorials)
{
    return !PopupLayer::isAnyOpen() && (duringTutorials || !Global::g_isCinematicRunning);
}

// The settings page

Ref<SettingsLayer> SettingsLayer::create()
{
    return readLayout<SettingsLayer, SystemNoticeLayer, TControlButton, LoadingHDAssetLayer>(kLayoutFile);
}

std::string SettingsLayer::versionText(std::string_view serverName)
{
    const std::string text =
        serverName.empty() ? fmt::format("v{}", kClientVersion) : fmt::format("{} v{}", serverName, kClientVersion);
    // The limit counts bytes, so a name in a script with several bytes to a character is cut after
    // fewer characters.
    return cutText(text, kMostVersionChars);
}

void SettingsLayer::bind(Binder& layout)
{
    bindPage(layout);
    layout.member("loadingHDLayer", m_loadingHDLayer);
    layout.member("rectNode", m_rectNode);
    layout.member("musicCheckBox", m_musicMarker);
    layout.member("soundCheckBox", m_soundMarker);
    layout.member("exitButton", m_exitButton);
    layout.member("loginOutButton", m_loginOutButton);
    layout.member("loginOutButton_ios", m_loginOutButtonIos);
    layout.member("version", m_version);
    layout.member("vendroLabel", m_vendroLabel);
    layout.member("vendroButton", m_vendroButton);
    layout.member("noticeButton", m_noticeButton);
    layout.member("noticePosNode", m_noticePosNode);
    layout.member("systemButton", m_systemButton);
    layout.selector("onClickMusic", &SettingsLayer::onClickMusic);
    layout.selector("onClickSound", &SettingsLayer::onClickSound);
    layout.selector("onExit", [] { PlatformAPI::instance().exit(); });
    layout.selector("onLoginOut", &SettingsLayer::askLogOut);
    layout.selector("onLoginOut_ios", &SettingsLayer::askLogOut);
    layout.selector("onVendro", &SettingsLayer::onVendro);
    layout.selector("clickActiveButton",
                    [] { mvc::send(ModuleNames::SYSTEM, SystemNotifications::SHOW_NOTICE_LAYER); });
    layout.selector("onClickSystem", &SettingsLayer::onClickSystem);
}

void SettingsLayer::onLoaded()
{
    buildTabs();
    m_noticeButton->setEnabled(proxy<NoticeProxy>().m_isLoaded);
    // A button that is off says why.
    if (const auto text = optionalText("noNotices"))
        m_noticeButton->setTitle(*text, ControlState::Disabled);
}

void SettingsLayer::onEnter()
{
    SettingsPage::onEnter();
    m_loadingHDLayer->setVisible(false);
    setKeypadEnabled(true);
    placeSwitches();
    m_exitButton->setVisible(true);
    m_loginOutButton->setVisible(true);
    m_loginOutButtonIos->setVisible(false);

    const auto* server = proxy<LoginProxy>().selectedServer();
    // Without a selected server the name is empty, and versionText() gives the version alone.
    m_version->setText(versionText(server ? ombrel_kbr::textOf(server->staticInfo.name) : std::string_view()));
    m_vendroButton->setVisible(false);
    m_vendroLabel->setVisible(false);
    m_systemButton->setVisible(proxy<LoginProxy>().m_channelId == kChannelWithSecurityService);
    // The notice button moves to its other place only when both tests hold; otherwise it stays
    // where the layout put it.
    if (UpdateProxy::equipSurportHD() && UpdateProxy::hdEnable())
        m_noticeButton->setPosition(m_noticePosNode->position());
}

// A security check may still be running when the page is left. Its timer is stopped first, so that
// no result is handled for a page that is gone from the screen.
void SettingsLayer::onExit()
{
    unschedule(&SettingsLayer::checkSystem);
    SettingsPage::onExit();
}

// The boxes are made on the first entry only, but their state is read from the proxy on each one,
// so a change made elsewhere shows up.
void SettingsLayer::placeSwitches()
{
    // The switches change only through the buttons over their rows.
    const auto makeSwitch = [](Node* marker, bool on) {
        auto box = CheckBox::create(kSwitchOff, kSwitchOn);
        box->setEnabled(false);
        box->setPosition(marker->position());
        box->setSelected(on);
        marker->parent()->addChild(box, marker->zOrder());
        marker->setVisible(false);
        return box;
    };
    if (!m_musicSwitch)
        m_musicSwitch = makeSwitch(m_musicMarker, settings().m_musicEnabled);
    if (!m_soundSwitch)
        m_soundSwitch = makeSwitch(m_soundMarker, settings().m_soundEnabled);
    m_musicSwitch->setSelected(settings().m_musicEnabled);
    m_soundSwitch->setSelected(settings().m_soundEnabled);
}

// The switch itself holds the state that is toggled: it is flipped, then copied to the proxy and
// saved. It therefore has to agree with the proxy beforehand, which placeSwitches() ensures on
// entry.
void SettingsLayer::onClickMusic()
{
    m_musicSwitch->setSelected(!m_musicSwitch->isSelected());
    settings().m_musicEnabled = m_musicSwitch->isSelected();
    settings().saveLocalData();
    if (settings().m_musicEnabled)
        playSound(kHomeMusic);
    else
        stopMusic();
}

void SettingsLayer::onClickSound()
{
    m_soundSwitch->setSelected(!m_soundSwitch->isSelected());
    settings().m_soundEnabled = m_soundSwitch->isSelected();
    settings().saveLocalData();
    // Switching on starts nothing by itself, while switching off also cuts the effects that are
    // still playing.
    if (!settings().m_soundEnabled)
        stopAllEffects();
}

void SettingsLayer::onVendro()
{
    openWebPage(net::settings().web.appMarket);
}

void SettingsLayer::askLogOut()
{
    const auto* row = configTable<qv_res::ErrorConfig>().find(kLogOutQuestionRow);
    // A missing row gives an empty question, and the box still opens; a long text is cut to 256
    // bytes.
    const std::string question = cutText(row ? ombrel_kbr::textOf(row->desc) : std::string_view(), kMostQuestionBytes);
    showMessageBox(MessageBoxConf::createMessageBoxConf(MB_TYPE_YES_NO, question, this,
                                                        [this](MessageBoxButton button) { onLogOutAnswer(button); }));
}

// Any answer but yes leaves the player logged in.
void SettingsLayer::onLogOutAnswer(int button)
{
    if (button != MB_BUTTON_YES)
        return;
    // Here the platform's own log-out is used instead, and the two messages below are not sent.
    if (PlatformAPI::instance().platformType() == PlatformType::ITools) {
        PlatformAPI::instance().loginOut();
        return;
    }
    // The log-out is sent on the core facade before the login module is asked for its view, so the
    // view is not requested ahead of it.
    mvc::core().sendNotification(Notifications::LOGIN_OUT_CMD);
    mvc::send(ModuleNames::LOGIN, LoginNotifications::SHOW_LOGIN_VIEW);
}

void SettingsLayer::onClickSystem()
{
    logInfo("SettingsLayer::_onClickSystem");
    DrumletHelper::instance().init(0);
    // The result is not taken here: checkSystem() asks for it once a second.
    schedule(&SettingsLayer::checkSystem, kSecurityCheckInterval);
}

// Looks for either outcome and stops the timer when one has come. As long as there is neither,
// nothing happens until the next tick.
void SettingsLayer::checkSystem()
{
    auto& security = DrumletHelper::instance();
    if (security.takeCompleted()) {
        unschedule(&SettingsLayer::checkSystem);
        if (const auto text = optionalText("drumletCompleted"))
            floatMessage(*text);
    }
    if (security.takeFailed()) {
        unschedule(&SettingsLayer::checkSystem);
        offerSecurityService();
    }
}

// Both texts may be missing: without the question no box opens, and without the link a yes opens
// nothing. The link is looked up only after the player has agreed.
void SettingsLayer::offerSecurityService()
{
    const auto question = optionalText("noDrumlet");
    if (!question)
        return;
    askYesNo(*question, this, [] {
        if (const auto page = optionalText("drumletPath"))
            openWebPage(*page);
    });
}

void SettingsLayer::onBackKey()
{
    if (keysAct())
        goHome();
}

void SettingsLayer::onMenuKey()
{
    if (keysAct())
        goHome();
}

// The strategy page

Ref<SettingsStrategyLayer> SettingsStrategyLayer::create()
{
    return readLayout<SettingsStrategyLayer, SystemNoticeLayer, TControlButton>(kLayoutFile);
}

void SettingsStrategyLayer::bind(Binder& layout)
{
    bindPage(layout);
    layout.member("ndScrollRect", m_scrollRect);
    layout.member("ndScrollContent", m_scrollContent);
    layout.member("bbsButton", m_bbsButton);
    layout.member("strategyButton", m_strategyButton);
    layout.selector("onClickBBS", [] { openWebPage(net::settings().web.forum); });
    layout.selector("onStrategy", [] { openWebPage(net::settings().web.strategyGuide); });
}

void SettingsStrategyLayer::onLoaded()
{
    buildTabs();
    // Held by a Ref, because removeFromParent() gives up the parent's reference and the node must
    // live until the scroll view takes it.
    const Ref<Node> content = m_scrollContent->childByTag(kStrategyContentTag);
    // A layout without this node gets its tabs but no scroll view.
    if (!content)
        return;
    content->removeFromParent();
    m_scroll = make<ScrollView>(m_scrollRect->contentSize(), content);
    m_scroll->setDirection(ScrollDirection::Vertical);
    m_scroll->setPosition({0, 0});
    m_scroll->setContainerSize(content->contentSize());
    m_scrollRect->addChild(m_scroll);
    // Brings the top of the content to the top of the view, as offsets count from the bottom: a
    // view 600 high with content 1000 high needs -400.
    m_scroll->setContentOffset({0, m_scrollRect->contentSize().height - content->contentSize().height});
    m_scroll->setTouchEnabled(true);
}

void SettingsStrategyLayer::onEnter()
{
    SettingsPage::onEnter();
    setKeypadEnabled(true);
    const PlatformType platform = PlatformAPI::instance().platformType();
    // The forum and guide buttons show on Android and iOS only.
    const bool showsLinks = platform == PlatformType::Android || platform == PlatformType::IOS;
    m_bbsButton->setVisible(showsLinks);
    m_strategyButton->setVisible(showsLinks);
}

void SettingsStrategyLayer::onBackKey()
{
    // Passing true lets the key lead home even while a cinematic runs; an open popup still blocks
    // it.
    if (keysAct(true))
        goHome();
}

void SettingsStrategyLayer::onMenuKey()
{
    if (keysAct(true))
        goHome();
}
