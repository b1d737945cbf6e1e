/*
 * Shows the player's name, level, attributes and outfit, with one child page at a time chosen by
 * tabs. onEnter draws what the model already holds and then asks for the attributes and outfits.
 * switchPage builds a new child from its layout and keeps it in m_improveLayer or m_dujieLayer;
 * the update methods for child pages go through these two and do nothing when the matching child
 * is not shown. kTabs and m_tabs share one index.
 */
#include "Character/View/CharacterLayer.h"

#include "Character/CharacterNotifications.h"
#include "Character/View/CharacterImproveLayer.h"
#include "Character/View/DujieLayer.h"
#include "Cinematic/Model/CinematicVO.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Bar.h"
#include "Common/UI/HintBubble.h"
#include "Common/UI/NumericComponent.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Common/Util/Layouts.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "Main/Model/PageStackManager.h"
#include "Main/Model/PlayerProxy.h"
#include "System/Model/VIPProxy.h"
#include "System/SystemNotifications.h"
#include "engine/layout/Binder.h"
#include "net/service/NetRequest.h"

using namespace engine;

namespace {

constexpr float kBarSeconds = 0.3f;

// Ties a tab to its page, its names in the layout and the feature that unlocks it.
// FeatureKey::None marks a tab that needs no unlocking.
struct Tab {
    CharacterTabType page;
    const char* member;
    const char* selector;
    FeatureKey feature;
};
constexpr std::array kTabs{Tab{CHARACTER_TAB_IMPROVE, "improveTab", "onClickImprove", FeatureKey::Training},
                           Tab{CHARACTER_TAB_EXPERIENCE, "experienceTab", "onClickExperience", FeatureKey::None},
                           Tab{CHARACTER_TAB_SKILL, "skillTab", "onClickSkill", FeatureKey::LeaderSkills},
                           Tab{CHARACTER_TAB_CROSS, "crossTab", "onClickCross", FeatureKey::ElementKalpa}};

// In the order of attributesOf, whose result takes its size from this list. The two must change
// together, or numbers land under the wrong label.
constexpr std::array kAttributeLabels{"hpNumLabel",     "deffNumLabel",   "yumoNumLabel",  "yuyaoNumLabel",
                                      "yuxianNumLabel", "yulingNumLabel", "playerNumLabel"};

std::array<int, kAttributeLabels.size()> attributesOf(const qv_proto::NewQueryActorInfoAck& actor)
{
    return {actor.hp, actor.def, actor.yumo, actor.yuyao, actor.yuxian, actor.yuling, actor.cultivation};
}

} // namespace

CharacterLayer::CharacterLayer() = default;
CharacterLayer::~CharacterLayer() = default;

void CharacterLayer::bind(Binder& layout)
{
    layout.member("userXPBar", m_userXPBar);
    layout.member("playerNameLabel", m_playerNameLabel);
    layout.member("userLevelLabel", m_userLevelLabel);
    layout.member("vipNumLabel", m_vipNumLabel);
    layout.member("playerDisplay", m_playerDisplay);
    layout.member("childBox", m_childBox);
    layout.member("improveBubble", m_improveBubble);
    layout.member("crossBubble", m_crossBubble);
    for (std::size_t i = 0; i < m_attributes.size(); ++i)
        layout.member(kAttributeLabels[i], m_attributes[i]);
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
        layout.member(kTabs[i].member, m_tabs[i]);
        // The handler runs after the loop has ended, so it holds a copy of the tab instead of a
        // reference to i.
        layout.selector(kTabs[i].selector, [this, tab = kTabs[i]] {
            switchPage(tab.page);
            reportGuidedTouch();
            FeatureUnlockCheck::instance().clearNewFeature(tab.feature);
        });
    }
    bindTitleBar(layout);
    layout.selector("onVipClick", &CharacterLayer::onVipClick);
    layout.selector("onChangeCloth", &CharacterLayer::onChangeCloth);
    layout.selector("onPlayerClick", &CharacterLayer::onChangeCloth);
}

void CharacterLayer::onLoaded()
{
    m_crossBubble->addFeatureKeys({FeatureKey::ElementKalpa});
    m_improveBubble->addFeatureKeys({FeatureKey::Training});
    // A disabled tab may be the one on show, so disabling does not grey it.
    for (Button* tab : m_tabs)
        tab->setGreyWhenDisabled(false);
    m_expBar = Bar::createBar({}, "allinternal/home/xinzhuye_jingyantiao.png");
    m_expBar->setMaxValue(1);
    m_expBar->setValue(0);
    m_userXPBar->addChild(m_expBar);
    updateVIP();
}

void CharacterLayer::onEnter()
{
    GameScreen::onEnter();
    // Unlocking enables a tab, so it comes before the page, which disables its own.
    auto& features = FeatureUnlockCheck::instance();
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
        if (kTabs[i].feature != FeatureKey::None)
            features.regUnlockCheck(kTabs[i].feature, m_tabs[i]);
    }
    updatePlayerInfo();
    // Builds the child anew on each entry. m_page says where to start; switchPage records the page
    // in m_shownPage and leaves m_page as it is.
    switchPage(m_page);
    NetRequest::sendQueryActorInfoReq();
    NetRequest::sendGetOutfitListReq();
    features.clearNewFeature(FeatureKey::Character);
    features.clearNewFeature(FeatureKey::LeaderSkills);
    // Shown again, the screen is no longer a page to return to.
    PageStackManager::instance().checkPage(CharacterNotifications::SHOW_CHARACTER);
}

void CharacterLayer::onTransitionFinished()
{
    reportScreenOpened(SceneId::Character);
}

void CharacterLayer::onExit()
{
    GameScreen::onExit();
    for (const Tab& tab : kTabs)
        FeatureUnlockCheck::instance().unregUnlockCheck(tab.feature);
}

void CharacterLayer::updatePlayerInfo()
{
    const PlayerVO& player = proxy<PlayerProxy>().player();
    const auto* level = configRow<qv_res::Character>(player.getLv());
    if (!level)
        return;
    // 300 of 1200 experience fills a quarter of the bar. A level that needs none counts as full,
    // which also avoids a division by zero.
    m_expBar->setValue(level->xp > 0 ? static_cast<float>(player.m_exp) / level->xp : 1, true, kBarSeconds);
    m_userLevelLabel->setText(std::to_string(player.getLv()));
    m_playerNameLabel->setText(player.m_name);

    const auto& character = proxy<CharacterProxy>();
    const auto values = attributesOf(character.m_actorInfo);
    for (std::size_t i = 0; i < values.size(); ++i)
        m_attributes[i]->setText(std::to_string(values[i]));
    // May change m_avatar, so it has to run before the figure is drawn from it.
    character.checkDressTimeout();
    CharacterSourceUtil::showFull(m_playerDisplay, player.m_avatar);
}

void CharacterLayer::updateVIP()
{
    const auto digits = NumericComponent::create(NumericComponent::kVipDigits);
    digits->setPosition(m_vipNumLabel->position());
    digits->setVlaue(proxy<VIPProxy>().m_vipLevel);
    m_vipNumLabel->parent()->addChild(digits);
    m_vipNumLabel->setVisible(false);
}

void CharacterLayer::switchPage(CharacterTabType tab)
{
    m_shownPage = tab;
    // The pointers are cleared along with the children, so a later update cannot reach a removed
    // page.
    m_childBox->removeAllChildren();
    m_improveLayer = nullptr;
    m_dujieLayer = nullptr;
    if (tab == CHARACTER_TAB_CROSS) {
        proxy<CharacterProxy>().m_dujieShown = true;
        const auto page = readLayout<DujieLayer>("dujie.ccbi");
        m_dujieLayer = page;
        m_childBox->addChild(page);
    } else if (const auto page = readLayout<CharacterImproveLayer>("character_improve.ccbi")) {
        m_improveLayer = page;
        m_childBox->addChild(page);
        // initPage may run once per layer, which holds because each switch reads a new one from
        // the layout.
        page->initPage(tab);
    }
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
        // Decided afresh for the whole row: a tab is off if it is locked or on show. A feature of
        // None skips the unlock check.
        const bool isOpen = kTabs[i].feature == FeatureKey::None || FeatureUnlockCheck::checkUnlockIn(kTabs[i].feature);
        m_tabs[i]->setEnabled(isOpen && kTabs[i].page != tab);
    }
}

void CharacterLayer::updatePage(CharacterTabType tab)
{
    // The tab alone is not enough: on the kalpa page it can match while m_improveLayer is null. An
    // update for a page not on show is dropped, since that page reads the model when it is opened.
    if (tab == m_shownPage && m_improveLayer)
        m_improveLayer->updatePage();
}

void CharacterLayer::updateDujie_data()
{
    if (m_dujieLayer)
        m_dujieLayer->update_Data();
}

void CharacterLayer::updateDujie_up_data()
{
    if (m_dujieLayer)
        m_dujieLayer->update_Up_Data();
}

void CharacterLayer::updateDujie_confirm_data()
{
    if (m_dujieLayer)
        m_dujieLayer->update_confirm_Data();
}

void CharacterLayer::onChangeCloth()
{
    if (proxy<PlayerProxy>().player().m_avatar == 0)
        return;
    mvc::send(ModuleNames::CHARACTER, CharacterNotifications::SHOW_DRESS_LAYER);
    reportGuidedTouch();
}

void CharacterLayer::onVipClick()
{
    // Notes this screen as the page to return to before the VIP screen opens; onEnter has the note
    // checked when the screen is shown again.
    PageStackManager::instance().pushPage({ModuleNames::CHARACTER, CharacterNotifications::SHOW_CHARACTER, {}});
    mvc::send(ModuleNames::SYSTEM, SystemNotifications::SHOW_VIP_LAYER);
}

void CharacterLayer::goBack()
{
    // Leads home, whatever screen was shown before this one.
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
    reportGuidedTouch();
}

void CharacterLayer::navigate()
{
    GameScreen::navigate();
    reportGuidedTouch();
}
