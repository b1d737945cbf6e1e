/*
 * Carries the player between the three formation screens by notification, and supplies the
 * equipment places and the cheer cards' sums. Tabs and the back key share openScreen, which also
 * reports a guided touch. TacticMenu remembers its current tab and the click handlers compare
 * against it, so a screen has to pass its own tab to setCurrentMenu. The menu's feature locks are
 * held only between onEnter and onExit.
 */
#include "Tactic/View/TacticWidgets.h"

#include "Character/Model/CharacterProxy.h"
#include "Cinematic/Model/CinematicVO.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/UI/Cards/EquipResourceUtil.h"
#include "Common/UI/HintBubble.h"
#include "Common/Util/Saturate.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Main/Game.h"
#include "Tactic/Model/TacticProxy.h"
#include "Tactic/TacticNotifications.h"
#include "engine/layout/Binder.h"
#include "engine/layout/Timelines.h"
#include "net/service/NetRequest.h"

using namespace engine;

namespace {

void openScreen(const char* notification)
{
    mvc::send(ModuleNames::TACTIC, notification);
    reportGuidedTouch();
}

} // namespace

void TacticScreen::goBack()
{
    openScreen(TacticNotifications::TACTIC_SHOW);
}

void TacticScreen::navigate()
{
    GameScreen::navigate();
    reportGuidedTouch();
}

void TacticMenu::bind(Binder& layout)
{
    layout.member("tactciButton", m_tacticButton);
    layout.member("furnaceButton", m_furnaceButton);
    layout.member("dominanceButton", m_dominanceButton);
    layout.member("furnaceBubble", m_furnaceBubble);
    layout.member("dominanceBubble", m_dominanceBubble);
    layout.selector("onTacticClick", &TacticMenu::onTacticClick);
    layout.selector("onFurnaceClick", &TacticMenu::onFurnaceClick);
    layout.selector("onDominanceClick", &TacticMenu::onDominanceClick);
}

void TacticMenu::onLoaded()
{
    for (Button* tab : {m_tacticButton, m_furnaceButton, m_dominanceButton})
        tab->setZoomOnTouch(false);
    m_furnaceBubble->addFeatureKeys({FeatureKey::CheerCards});
    m_dominanceBubble->addFeatureKeys({FeatureKey::ChooseLeaderSkill});
}

void TacticMenu::onEnter()
{
    Layer::onEnter();
    auto& features = FeatureUnlockCheck::instance();
    // Registered by feature key, and onExit takes back the same two keys; a lock added here needs
    // its counterpart there.
    features.regUnlockCheck(FeatureKey::CheerCards, m_furnaceButton);
    features.regUnlockCheck(FeatureKey::ChooseLeaderSkill, m_dominanceButton);
    // Entering clears Formation's mark whichever tab is current, while the other two features lose
    // theirs in their own click handlers.
    features.clearNewFeature(FeatureKey::Formation);
}

void TacticMenu::onExit()
{
    FeatureUnlockCheck::instance().unregUnlockCheck(FeatureKey::CheerCards);
    FeatureUnlockCheck::instance().unregUnlockCheck(FeatureKey::ChooseLeaderSkill);
    Layer::onExit();
}

/// The current tab is marked as selected, which leaves it to the feature locks to enable and disable.
void TacticMenu::setCurrentMenu(TactiMenuName tab)
{
    // Until the first call the menu counts as being on Team, and a click on the tactic tab does
    // nothing.
    m_current = tab;
    m_tacticButton->setSelected(tab == TactiMenuName::Team);
    m_furnaceButton->setSelected(tab == TactiMenuName::Cheer);
    m_dominanceButton->setSelected(tab == TactiMenuName::LeaderSkill);
}

void TacticMenu::onTacticClick()
{
    if (m_current != TactiMenuName::Team)
        openScreen(TacticNotifications::TACTIC_SHOW);
}

void TacticMenu::onFurnaceClick()
{
    // A click on the open tab stops here, before the request, the flag and the screen change.
    if (m_current == TactiMenuName::Cheer)
        return;
    NetRequest::sendGetKalpaInfoReq();
    proxy<CharacterProxy>().m_furnaceShown = true;
    openScreen(TacticNotifications::FURNACE_SHOW);
    FeatureUnlockCheck::instance().clearNewFeature(FeatureKey::CheerCards);
}

void TacticMenu::onDominanceClick()
{
    if (m_current == TactiMenuName::LeaderSkill)
        return;
    openScreen(TacticNotifications::DOMINANCE_SHOW);
    FeatureUnlockCheck::instance().clearNewFeature(FeatureKey::ChooseLeaderSkill);
}

void TacticEquipItem::bind(Binder& layout)
{
    layout.member("equipIcon", m_equipIcon);
    layout.member("equipLvLabel", m_equipLvLabel);
    layout.member("lvLabel", m_lvLabel);
    layout.member("armSprite", m_armSprite);
    layout.member("outline", m_outline);
}

void TacticEquipItem::setDefualt(int equipType)
{
    m_equipIcon->setImage(fmt::format("UI/common/equip_default_icon_{}.png", equipType));
    showWorn(false);
}

void TacticEquipItem::setEquipData(const qv_proto::Equipment& equipment)
{
    EquipVO item;
    item.initWithEquipment(equipment);
    m_equipIcon->setTexture(EquipResourceUtil::getEquipIcon(item.pttId));
    m_equipLvLabel->setText(std::to_string(item.level));
    m_outline->setColor(CardResourceUtil::nameColor(std::max(item.getShowStar(), 1)));
    showWorn(true);
}

// The two labels and the outline go together and the arm sprite is their opposite, so one of the
// two looks is always hidden.
void TacticEquipItem::showWorn(bool isWorn)
{
    m_equipLvLabel->setVisible(isWorn);
    m_lvLabel->setVisible(isWorn);
    m_outline->setVisible(isWorn);
    m_armSprite->setVisible(!isWorn);
}

void TacticHighLightLayer::playeAm()
{
    playTimeline(this, "highLightAm");
}

// Adds the statistics position by position. Null entries among the cheer cards are skipped, and
// without any card the result is all zeros.
CardRules::Stats cheerSums()
{
    CardRules::Stats sums{};
    for (const CardVO* card : proxy<TacticProxy>().m_cheerCards) {
        // The running sum is widened to 64 bits so that adding an int cannot overflow before
        // saturate sees it: 2147483647 + 1 arrives as 2147483648. Saturation is applied after each
        // card, not once at the end. Writing back into sums is allowed because the output starts
        // exactly where the first input does.
        if (card)
            std::ranges::transform(sums, CardRules::statsOf(*card), sums.begin(),
                                   [](std::int64_t sum, int value) { return saturate(sum + value); });
    }
    return sums;
}
