/*
 * Shows the verdict on a campaign level and then passes control back by sending
 * SHOW_RESULT_COMPLETE. The win layer does so when its layout calls firstPlayOver, the lose layer
 * when it is touched. After a delay the lose layer also adds an advice layer, which picks one hint
 * from the state of the team, the round and the unlocked features, and whose buttons open other
 * screens.
 */
#include "Fight/View/Result/VerdictLayers.h"

#include "Character/CharacterNotifications.h"
#include "Cinematic/Model/CinematicVO.h"
#include "Common/UI/ScreenLink.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "Common/Util/Layouts.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Consolidate/Model/ConsolidataProxy.h"
#include "Fight/FightNotifications.h"
#include "Fight/Model/RoundProxy.h"
#include "Fight/View/FightPictures.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Market/MarketNotifications.h"
#include "Tactic/Model/TacticProxy.h"
#include "Tactic/TacticNotifications.h"
#include "engine/action/Actions.h"
#include "engine/base/Random.h"
#include "engine/layout/Binder.h"
#include "engine/scene/Sprite.h"
#include "engine/widget/Control.h"

using namespace engine;

namespace {

constexpr int kStarCount = 30;
constexpr Color kStarColor{255, 255, 153};
constexpr float kTinyStar = 0.05f;

constexpr float kAdviceDelay = 1;
/// The tutorial's lost level, after which the player must follow the advice.
constexpr int kGuidedDefeatLevel = 10106;
constexpr int kSmallTeam = 4;

// The removal comes last because it may destroy the layer. Callers must not use their members
// after this returns.
void goOn(Node& layer)
{
    mvc::send(ModuleNames::FIGHT, FightNotifications::SHOW_RESULT_COMPLETE);
    layer.removeFromParent();
}

void fadeInChildren(Node& node)
{
    for (Node* child : node.children()) {
        // A ColorLayer keeps the opacity that its layout gave it, which a fade-in from zero would
        // replace. Its children may still be visited below.
        if (child->supportsOpacity() && !dynamic_cast<ColorLayer*>(child)) {
            child->setOpacity(0);
            child->runAction(act::sequence({act::delay(0.2f), act::fadeIn(0.3f)}));
        }
        // A node that cascades its opacity already fades what is below it. Going down there as
        // well would fade those nodes twice over.
        if (!child->cascadesOpacity())
            fadeInChildren(*child);
    }
}

void openFeeding()
{
    reportGuidedTouch();
    // Set before the notification, so that the screen finds the mode in place when it opens.
    proxy<ConsolidataProxy>().m_entryMode = ConsolidataProxy::EntryMode::Alone;
    mvc::send(ModuleNames::CONSOLIDATA, ConsolidataNotifications::SHOW_CONSOLIDATA);
}

} // namespace

void QuestResultWinLayer::bind(Binder& layout)
{
    layout.member("nodes", m_starField);
    layout.selector("firstPlayOver", &QuestResultWinLayer::firstPlayOver);
}

void QuestResultWinLayer::onEnter()
{
    Layer::onEnter();
    addStarEffect();
}

void QuestResultWinLayer::addStarEffect()
{
    const Size screen(Global::g_curWidth, Global::g_curHeight);
    // The stars gather in the upper part of the screen. At 960 by 640 the centre is (480, 469) and
    // the reach 240 by 64, so x runs from 240 to 720 and y from about 405 to 533.
    const Vec2 centre{screen.width / 2, screen.height / 3 * 2.2f};
    const Vec2 reach{screen.width / 4, screen.height / 10};
    for (int i = 0; i < kStarCount; ++i) {
        const auto star = Sprite::create(FightPictures::kVictoryStar);
        star->setColor(kStarColor);
        star->setPosition(centre + Vec2{randomFloat(-reach.x, reach.x), randomFloat(-reach.y, reach.y)});
        star->setRotation(randomFloat(0, 100));
        star->setScale(kTinyStar);
        star->setOpacity(0);
        m_starField->addChild(star);

        const float seconds = randomFloat(0.8f, 1.3f);
        // The random values are drawn once, as the action is built, so a star repeats its own
        // rhythm while the stars differ from each other. One cycle takes between 0.1 + 2 * 0.8 =
        // 1.7 and 1.1 + 2 * 1.3 = 3.7 seconds. It ends at the tiny scale and zero opacity it began
        // with, so the loop has no jump.
        star->runAction(act::forever(act::sequence({
            act::delay(randomFloat(0.1f, 1.1f)),
            act::spawn({act::fadeIn(seconds), act::scaleTo(seconds, randomFloat())}),
            act::spawn({act::fadeOut(seconds), act::scaleTo(seconds, kTinyStar)}),
        })));
    }
}

void QuestResultWinLayer::firstPlayOver()
{
    goOn(*this);
}

void QuestResultLoseLayer::onEnter()
{
    Layer::onEnter();
    enableTouches(Control::kDefaultTouchPriority, false);
    scheduleOnce(&QuestResultLoseLayer::onDisplayTips, kAdviceDelay);
}

void QuestResultLoseLayer::onExit()
{
    Layer::onExit();
    // Stops every effect that is playing, not just those begun for this layer.
    stopAllEffects();
}

bool QuestResultLoseLayer::onTouchBegan(Touch&)
{
    // The flag starts as true, so a touch before the advice appears also goes on. After goOn()
    // only the constant below is returned, as the layer may be gone.
    if (m_canTouch)
        goOn(*this);
    return false;
}

void QuestResultLoseLayer::onDisplayTips()
{
    const auto tips = readLayout<QuestResultLoseTipLayer>(FightPictures::kLostTipsLayout);
    // Without the layout m_canTouch stays true, so a touch can still close the lose screen.
    if (!tips)
        return;
    const Size size = tips->contentSize();
    // Centred across, with two sevenths of the free height below: a height of 640 and tips of 290
    // leave 350, which puts them at y = 100.
    tips->setPosition({(Global::g_curWidth - size.width) / 2, (Global::g_curHeight - size.height) * 2 / 7});
    addChild(tips);
    tips->initDisplay();
    // At the guided level a touch beside the buttons does nothing from here on, which leaves the
    // advice as the way forward.
    m_canTouch = proxy<RoundProxy>().m_stageId != kGuidedDefeatLevel;
    fadeInChildren(*tips);
}

void QuestResultLoseTipLayer::bind(Binder& layout)
{
    layout.member("buzhen", m_formation);
    layout.member("huashen", m_character);
    layout.member("jinjie", m_evolution);
    layout.member("youjun", m_reinforcement);

    // Summoning belongs to a feature that may have no screen yet; its button then says so.
    const auto leadsTo = [&](std::string_view selector, const char* module, const char* screen) {
        // Captured by value, because the handler runs long after bind() and its lambda have
        // returned.
        layout.optional().selector(selector, [=] { ScreenLink::open(module, screen); });
    };
    for (const char* selector : {"onBuzhen", "onBuzhen2", "onYoujun"})
        leadsTo(selector, ModuleNames::TACTIC, TacticNotifications::TACTIC_SHOW);
    leadsTo("onDinglu", ModuleNames::TACTIC, TacticNotifications::FURNACE_SHOW);
    leadsTo("onZhaohuan", ModuleNames::MARKET, MarketNotifications::SHOW_MARKET);
    leadsTo("onJinjie", ModuleNames::CONSOLIDATA, ConsolidataNotifications::SHOW_UPGRADE_SELECT);
    leadsTo("onHuashen", ModuleNames::CHARACTER, CharacterNotifications::SHOW_CHARACTER);
    for (const char* selector : {"onQianghua", "onQianghua2"})
        layout.optional().selector(selector, openFeeding);
}

void QuestResultLoseTipLayer::initDisplay()
{
    // Only the chosen node is switched on and none is switched off, so the layout has to start
    // with all four hidden.
    chooseAdvice()->setVisible(true);
}

// The first match wins, so the order is the priority. A team of 4 with the new tactic open gets
// m_formation even when m_hpNow is 0; a team of 5 in the same state gets m_character if that
// feature is unlocked. The last return has no condition, so one of the four is chosen in every
// case.
Node* QuestResultLoseTipLayer::chooseAdvice() const
{
    const auto& tactic = proxy<TacticProxy>();
    const auto& round = proxy<RoundProxy>();
    if (tactic.isOpenNewTactic() && tactic.getTeamCount() <= kSmallTeam)
        return m_formation;
    if (FeatureUnlockCheck::checkUnlockIn(FeatureKey::Character) && round.m_attackPlayer.m_hpNow <= 0)
        return m_character;
    if (FeatureUnlockCheck::checkUnlockIn(FeatureKey::Reinforcements) && round.m_fightType == FightType::Story &&
        !round.m_reinforceUsed)
        return m_reinforcement;
    return m_evolution;
}
