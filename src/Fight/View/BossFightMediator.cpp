/*
 * Shows the world boss's panel over the battle and keeps its hit points current. The mediator
 * reacts to two notifications: one builds the panel from its layout, the other passes it the
 * present hit points of the card at the boss's place. The panel turns these into a text and a bar
 * percentage, and its skip button changes the time scale and sets the skip flag on BossProxy.
 */
#include "Fight/View/BossFightMediator.h"

#include "Boss/Model/BossProxy.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Bar.h"
#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/Util/Layouts.h"
#include "Fight/FightNotifications.h"
#include "Fight/Model/RoundProxy.h"
#include "Fight/View/FightLayer.h"
#include "Fight/View/FightPictures.h"
#include "Fight/View/FightUIMediator.h"
#include "Main/Game.h"
#include "engine/action/Scheduler.h"
#include "engine/layout/Binder.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"

using namespace engine;

namespace {

constexpr int kPanelZOrder = 5;
constexpr float kBarSeconds = 0.5f;

// The card is looked up afresh for each use, so no pointer to it is kept. Both callers accept
// null.
const CardVO* bossCard()
{
    return proxy<RoundProxy>().getCardVoByPos(BattlePos::kEnemyMiddle);
}

} // namespace

void BossFightInfoLayer::bind(Binder& layout)
{
    layout.member("hpBar", m_barPlace);
    layout.member("bossElement", m_element);
    layout.member("bossNameLabel", m_name);
    layout.member("bossHpLabel", m_hpText);
    layout.member("btnSkip", m_skipButton);
    layout.selector("onSkipClick", &BossFightInfoLayer::onSkipClick);
}

void BossFightInfoLayer::onLoaded()
{
    m_bossHpBar = Bar::createBossHpBar();
    m_bossHpBar->setPosition(m_barPlace->position());
    addChild(m_bossHpBar, -1);

    const auto& round = proxy<RoundProxy>();
    if (const auto* boss = configTable<qv_res::BossPropConf>().find(round.m_bossId))
        m_name->setText(ombrel_kbr::textOf(boss->name));
    CardResourceUtil::showElement(m_element, static_cast<quorvel::Element>(round.m_bossIndex));
}

void BossFightInfoLayer::showHp(int hp, bool animate)
{
    const std::uint32_t total = proxy<BossProxy>().m_totalHp;
    m_hpText->setText(fmt::format("{} / {}", hp, total));
    // A total of 0 gives an empty bar instead of a division by zero. The division is done in
    // floating point, so 1 of 1000 is still 0.1 percent.
    m_bossHpBar->setValue(total > 0 ? 100 * static_cast<float>(hp) / static_cast<float>(total) : 0, animate,
                          kBarSeconds);
}

void BossFightInfoLayer::onSkipClick()
{
    m_skipButton->setEnabled(false);
    // The scheduler is shared, so the new scale reaches everything it drives, not just this panel.
    Scheduler::instance().setTimeScale(RoundProxy::kSkippingTimeScale);
    proxy<BossProxy>().m_skipFight = true;
}

BossFightMediator::BossFightMediator()
{
    on(FightNotifications::IS_DISPLAY_BOSS_FIGHT, &BossFightMediator::showPanel);
    on(FightNotifications::BOSS_HP_UPDATED, &BossFightMediator::updateBossHp);
}

void BossFightMediator::showPanel()
{
    FightLayer* screen = mediator<FightUIMediator>().getFightLayer();
    const auto panel = readLayout<BossFightInfoLayer>(FightPictures::kBossPanelLayout);
    // Checked before the old panel is removed, so a failure leaves that one in place.
    if (!screen || !panel)
        return;
    if (m_infoLayer)
        m_infoLayer->removeFromParent();
    m_infoLayer = panel;
    // The panel becomes a sibling of the fight layer, so moving or scaling that layer does not
    // affect it.
    screen->parent()->addChild(panel, kPanelZOrder);
    screen->setWaveTextVisible(false);
    // The first value is set without animation; later updates slide the bar from there.
    if (const CardVO* boss = bossCard())
        panel->setBossBaseHp(boss->m_curHp);
}

void BossFightMediator::updateBossHp()
{
    if (const CardVO* boss = bossCard(); boss && m_infoLayer)
        m_infoLayer->updateBossHp(boss->m_curHp);
}
