#pragma once

#include "engine/scene/Layer.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"

class CheckBox;
class LoadingHDAssetLayer;
class TabControl;
namespace engine {
class ScrollView;
}

/// What the four pages of the settings share: the tab bar over "tabNode", which opens the other pages, and the two
/// buttons that lead home.
class SettingsPage : public engine::Layer {
public:
    enum Tab { kSettings = 0, kFeedback = 1, kStrategy = 2, kGallery = 3 };

    explicit SettingsPage(Tab tab) : m_tab(tab) {}

    /// The notification that opens a tab's page.
    static const char* notificationOf(int tab);

protected:
    /// Binds "tabNode" and the selectors "onHomeClick" and "onChangeClick".
    void bindPage(engine::Binder& layout);
    /// Puts the tab bar in the place of "tabNode", with this page's tab selected.
    void buildTabs();
    static void goHome();
    /// Whether the device's keys act: not while a window is open, nor, unless `duringTutorials`, while a tutorial runs.
    static bool keysAct(bool duringTutorials = false);

    engine::Ref<engine::Node> m_tabNode;

private:
    void onTabChosen(int tab);

    Tab m_tab;
    engine::Ref<TabControl> m_tabs;
};

/// The settings page: the music and sound switches, the version, quitting and signing out, the notices and the
/// security service.
class SettingsLayer : public SettingsPage {
public:
    static constexpr const char* kLayoutFile = "settings_mainPage.ccbi";
    /// The client's version, as the servers know it.
    static constexpr int kClientVersion = 2112;

    SettingsLayer() : SettingsPage(kSettings) {}
    static engine::Ref<SettingsLayer> create();

    /// "Server v2112", or "v2112" before a server has been chosen.
    static std::string versionText(std::string_view serverName);
    /// Opens the app market's page.
    void onVendro();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;
    void onBackKey() override;
    void onMenuKey() override;

private:
    void placeSwitches();
    void onClickMusic();
    void onClickSound();
    void askLogOut();
    void onLogOutAnswer(int button);
    void onClickSystem();
    void checkSystem();
    void offerSecurityService();

    engine::Ref<LoadingHDAssetLayer> m_loadingHDLayer;
    engine::Ref<engine::Node> m_rectNode, m_musicMarker, m_soundMarker, m_noticePosNode;
    engine::Ref<engine::Button> m_exitButton, m_loginOutButton, m_loginOutButtonIos, m_vendroButton, m_noticeButton,
        m_systemButton;
    engine::Ref<engine::Label> m_version, m_vendroLabel;
    engine::Ref<CheckBox> m_musicSwitch, m_soundSwitch;
};

/// The links to the game's forum board and its strategy guide, over a scrolling page of hints.
class SettingsStrategyLayer : public SettingsPage {
public:
    static constexpr const char* kLayoutFile = "settings_strategy.ccbi";

    SettingsStrategyLayer() : SettingsPage(kStrategy) {}
    static engine::Ref<SettingsStrategyLayer> create();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    /// These two leave the page even while a tutorial runs.
    void onBackKey() override;
    void onMenuKey() override;

private:
    engine::Ref<engine::Node> m_scrollRect, m_scrollContent;
    engine::Ref<engine::Button> m_bbsButton, m_strategyButton;
    engine::Ref<engine::ScrollView> m_scroll;
};

/// Opens a page of the web: the address of a setting, or a text of the tables, which must be a web page.
void openWebPage(const std::string& url);
