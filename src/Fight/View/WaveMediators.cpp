/*
 * Covers the time between the waves of a fight: the cards' entrance, the march to the next
 * backdrop and the player's setting of the team. EnterArenaMediator runs the entrance as a chain
 * of timed steps; from the second wave on it first sends CHANGE_FIGHT_SCENE, and
 * ChangeSceneMediator answers with CHANGE_FIGHT_SCENE_COMPLETED, at which the enemy side enters.
 * SetTacticMediator passes notifications on to the fight screen. When the setting of the team ends
 * it sends FIGHT_CLEAR_ROUND, at which the other two drop whatever they still have under way.
 */
#include "Fight/View/WaveMediators.h"

#include "Fight/FightNotifications.h"
#include "Fight/FightSounds.h"
#include "Fight/Model/RoundProxy.h"
#include "Fight/View/CardComponent.h"
#include "Fight/View/DynamicBackgroundComponent.h"
#include "Fight/View/FightLayer.h"
#include "Fight/View/FightPictures.h"
#include "Fight/View/FightUIMediator.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "NeedForFight/NeedForFightNotifications.h"
#include "Tactic/Model/TacticProxy.h"
#include "engine/action/Actions.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// These are also the waits between the entrance steps. A first wave takes 0.5 + 0.5 + 0.5 + 0.7 =
// 2.2 seconds up to enterOver(); a later one takes 0.5 + 0.7 = 1.2 seconds once the march is over.
constexpr float kSlideSeconds = 0.5f, kOwnLightUpSeconds = 0.5f, kEnemyLightUpSeconds = 0.7f;
constexpr float kEnemyInterval = 0.4f;

constexpr float kMarchTick = 0.05f;
constexpr float kMarchEndScale = 2;

FightLayer* fightScreen()
{
    return mediator<FightUIMediator>().getFightLayer();
}

bool isWorldBoss()
{
    return proxy<RoundProxy>().m_fightType == FightType::WorldBoss;
}

void fanOut(const FightLayer& screen, FightLayer::Side side, int middle)
{
    for (CardComponent* view : side) {
        // Every card of the side is first put on the middle place, wherever it was before, and
        // then slides to its own. The easing carries it slightly past its place and back.
        view->rest(screen.placeOf(middle));
        view->runAction(act::eased(act::moveTo(kSlideSeconds, screen.placeOf(view->m_displayPos)), ease::backOut));
    }
}

void hideTopCardHead(FightLayer& screen)
{
    screen.setTopCardBaseVisible(false);
    screen.setBotCardBaseVisible(true);
}

/// Shows the next wave's backdrop, decoded on the worker as the wave before ended. Should it not have come yet, the
/// march goes on over the backdrop before, and it shows as it comes, rather than being read in the march's frame.
void showBackground(Sprite& background, const std::string& file)
{
    TextureCache::instance().loadAsync(file, &background, [&background](Texture* picture) {
        // A null picture leaves the backdrop as it is.
        if (picture)
            background.setTexture(picture);
    });
}

} // namespace

EnterArenaMediator::EnterArenaMediator()
{
    on(FightNotifications::ENTER_ARENA,
       [this](const mvc::Notification&) { run(&EnterArenaMediator::startEnterArena); });
    on(FightNotifications::CHANGE_FIGHT_SCENE_COMPLETED,
       [this](const mvc::Notification&) { run(&EnterArenaMediator::topEnter); });
    // Drops the step that is still waiting, so an entrance cut short does not run on into the next
    // round.
    on(FightNotifications::FIGHT_CLEAR_ROUND, [this](const mvc::Notification&) { unscheduleAll(); });
}

// The screen is looked up anew for each step, since it may go during a wait. The step is then
// skipped, and as each step schedules the next, the chain ends there.
void EnterArenaMediator::run(Step step)
{
    if (FightLayer* screen = fightScreen())
        (this->*step)(*screen);
}

void EnterArenaMediator::runAfter(float seconds, Step step)
{
    after(seconds, [this, step] { run(step); });
}

void EnterArenaMediator::startEnterArena(FightLayer& screen)
{
    hideTopCardHead(screen);
    // In a later wave the own cards are set up again without sliding in. The enemy side waits for
    // the march and enters through topEnter().
    if (proxy<RoundProxy>().m_currentWave <= 1) {
        logDebug("first combat, selfEnter!");
        botEnter(screen);
        playSound(FightSounds::kOwnEntrance);
    } else {
        logDebug("not first combat, change fight scene firstly!");
        screen.initBotCards();
        sendNotification(FightNotifications::CHANGE_FIGHT_SCENE);
    }
}

void EnterArenaMediator::botEnter(FightLayer& screen)
{
    fanOut(screen, screen.botCards(), BattlePos::kOwnMiddle);
    if (isWorldBoss())
        screen.setTopInfoVisble(false);
    runAfter(kSlideSeconds, &EnterArenaMediator::botEnterBarIn);
}

void EnterArenaMediator::botEnterBarIn(FightLayer& screen)
{
    screen.initBotCards();
    // A view without a card slides along with the others but gets no effect.
    for (CardComponent* view : screen.botCards())
        if (view->card())
            view->doBotEnterFightEffect();
    screen.showHeroHp(BattlePos::kOwnHero);
    runAfter(kOwnLightUpSeconds, &EnterArenaMediator::topEnter);
}

void EnterArenaMediator::topEnter(FightLayer& screen)
{
    // Later waves come here straight from the march, without botEnterBarIn(), so the own hero's
    // hit points have to be shown here too.
    screen.showHeroHp(BattlePos::kOwnHero);
    for (CardComponent* view : screen.topCards())
        view->setVisible(!isWorldBoss() || proxy<RoundProxy>().getCardVoByPos(view->m_displayPos));
    fanOut(screen, screen.topCards(), BattlePos::kEnemyMiddle);
    runAfter(kSlideSeconds, &EnterArenaMediator::topEnterBarIn);
}

void EnterArenaMediator::topEnterBarIn(FightLayer& screen)
{
    screen.initTopCards();
    float delay = 0;
    for (CardComponent* view : screen.topCards())
        if (view->card())
            view->doTopEnterFightEffect(std::exchange(delay, delay + kEnemyInterval));
    playSound(FightSounds::kEnemyEntrance);
    runAfter(kEnemyLightUpSeconds, &EnterArenaMediator::enterOver);

    screen.setTopInfoVisble(!isWorldBoss());
    screen.showHeroHp(BattlePos::kEnemyHero);
    if (isWorldBoss())
        sendNotification(FightNotifications::IS_DISPLAY_BOSS_FIGHT);
    // Stays dimmed until enterSetTactic() lifts it.
    screen.setDimmed(true);
}

void EnterArenaMediator::enterOver(FightLayer& screen)
{
    for (const FightLayer::Side side : {screen.botCards(), screen.topCards()})
        for (CardComponent* view : side)
            if (view->card())
                view->startFloat();
    sendNotification(FightNotifications::CHECK_YAO_CARD_IN_FIGHT);
    sendNotification(FightNotifications::PLAY_FIGHT_COUNT);
}

ChangeSceneMediator::ChangeSceneMediator()
{
    on(FightNotifications::CHANGE_FIGHT_SCENE, &ChangeSceneMediator::changeScene);
    on(FightNotifications::FIGHT_CLEAR_ROUND, &ChangeSceneMediator::stop);
}

void ChangeSceneMediator::changeScene()
{
    // Ends a march still under way. Its copy would otherwise stay in the scene once
    // m_transitionSprite points to the new one.
    stop();
    FightLayer* screen = fightScreen();
    if (!screen)
        return;
    playSound(FightSounds::kMarchOn);
    screen->setWaveTextVisible(false);

    Sprite* background = screen->background();
    // Taken before the backdrop changes: the copy keeps the old picture and grows and fades over
    // the new one.
    const auto copy = make<Sprite>(background->texture());
    copy->setPosition(Size(Global::g_curWidth, Global::g_curHeight).center());
    copy->setOpacity(180);
    background->parent()->addChild(copy);
    m_transitionSprite = copy;
    // A moving ground is sped up for the march instead of getting a new picture.
    if (DynamicBackgroundComponent* ground = screen->dynamicBackground())
        ground->m_speed = DynamicBackgroundComponent::TransitionSpeed;
    else
        showBackground(*background, FightPictures::waveBackground(proxy<RoundProxy>().m_currentWave));

    m_direction = -1;
    m_step = 10;
    // The height that bob() must pass before it turns. It starts 10 below the copy, in line with
    // the first direction.
    m_turnY = copy->position().y - 10;
    schedule(&ChangeSceneMediator::update, kMarchTick);
}

void ChangeSceneMediator::update()
{
    Sprite* copy = m_transitionSprite;
    // If the copy has gone, the march stops without reporting completion, so no enemy side enters.
    if (!copy)
        return stop();
    copy->setScale(copy->scale() + 0.05f);
    // Clamped while still an int: from 180 the steps of 8 lead to 4 and then to -4, which would
    // become 252 as an unsigned byte and flash the copy back.
    copy->setOpacity(static_cast<std::uint8_t>(std::max(copy->opacity() - 8, 0)));
    bob();
    // Growing by 0.05 a tick from a scale of 1, the copy passes 2 after about 20 ticks, or one
    // second. Its opacity is then close to zero, so its removal hardly shows.
    if (copy->scale() > kMarchEndScale)
        finish();
}

// Sways the copy while it sinks, as each turn moves the turning height down by 20. From a start at
// Y, the second tick reaches Y - 19.85, past Y - 10, so it turns up and the height becomes Y - 30.
// The third tick is at Y - 10, already above that, so it turns down again with the height at Y -
// 50, and a longer fall follows.
void ChangeSceneMediator::bob()
{
    m_step -= 0.05f;
    const float y = m_transitionSprite->position().y + m_direction * m_step;
    m_transitionSprite->setPositionY(y);
    if ((y - m_turnY) * m_direction > 0) {
        m_direction = -m_direction;
        m_turnY -= 20;
    }
}

void ChangeSceneMediator::finish()
{
    const Texture* left = m_transitionSprite ? m_transitionSprite->texture() : nullptr;
    // The name is copied before stop() takes the copy away. The picture can be forgotten only
    // after that, since the copy itself still uses it.
    const std::string leftBackground = left ? left->file() : std::string();
    stop();
    // The backdrop of the wave before shows no more in this fight. The first wave's is the screen's own, which the next
    // fight's screen shows from its start: it is decoded again as the fight ends.
    if (!leftBackground.empty())
        TextureCache::instance().forgetIfUnused(leftBackground);
    FightLayer* screen = fightScreen();
    screen->setWaveTextVisible(true);
    if (screen->dynamicBackground() && proxy<RoundProxy>().m_fightType == FightType::Elite)
        screen->dynamicBackground()->m_speed = DynamicBackgroundComponent::DefaultSpeed;
    logDebug("change scene completed");
    // Sent last, when the march is fully cleared away, because it starts topEnter().
    sendNotification(FightNotifications::CHANGE_FIGHT_SCENE_COMPLETED);
}

// Also called when no march is running, and then removes nothing. It does not report completion,
// so a march that was broken off leads to no entrance.
void ChangeSceneMediator::stop()
{
    unschedule(&ChangeSceneMediator::update);
    if (m_transitionSprite)
        m_transitionSprite->removeFromParent();
}

SetTacticMediator::SetTacticMediator()
{
    // The Weak is handed on rather than a plain pointer, which would stay fixed to whatever screen
    // exists while this constructor runs.
    const Weak<FightLayer>& screen = mediator<FightUIMediator>().getFightLayer();
    forward(FightNotifications::ENTER_SET_TACTIC, screen, enterSetTactic);
    forward(FightNotifications::DRAG_COMPLETE, screen, leaveSetTactic);
    forward(FightNotifications::QUEST_FIGHT_ROUND, screen, &FightLayer::disableGoFight);
    forward(FightNotifications::WAVE_UNANSWERED, screen, &FightLayer::showGoFight);
    forward(FightNotifications::REVIVE_CARD, screen, &FightLayer::reviveCards);
    forward(FightNotifications::IMPROVE_JUDGE, screen, &FightLayer::setImproveJudgeVisible);
    forward(FightNotifications::LAST_REVIVE, screen, &FightLayer::setLastReviveVisible);
}

void SetTacticMediator::enterSetTactic(FightLayer& screen)
{
    screen.setTopInfoVisble(false);
    hideTopCardHead(screen);
    screen.switchBotCardsCanDrag(true);
    screen.hideAllCardNextAttack();
    const auto& round = proxy<RoundProxy>();
    // Reviving is offered only in a fight played by hand, before the last wave, and when the
    // counts differ, as with a team of 5 of which 4 are alive.
    if (!round.isAutomatic() && !round.isLastWave() && proxy<TacticProxy>().getTeamCount() != round.m_aliveSelfCount)
        screen.setReviveVisible();
    screen.setDimmed(false);
}

void SetTacticMediator::leaveSetTactic(FightLayer& screen)
{
    screen.switchBotCardsCanDrag(false);
    screen.setReviveRectInvisible();
    // Goes out before the next round is asked for. In the reverse order it could cancel steps
    // which that round had already scheduled.
    mvc::send(ModuleNames::FIGHT, FightNotifications::FIGHT_CLEAR_ROUND);
    // A recorded fight goes on with its record instead of asking for a round.
    if (proxy<RoundProxy>().m_fightType == FightType::TeamFightRecord)
        mvc::send(ModuleNames::NEED_FOR_FIGHT, NeedForFightNotifications::CHECK_COMBAT_RECORD);
    else
        mvc::send(ModuleNames::FIGHT, FightNotifications::QUEST_FIGHT_ROUND);
}
