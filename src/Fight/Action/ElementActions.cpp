/*
 * Plays the single elements of a skill action: a sound, a tutorial step, the shudder of a hero's
 * head or a visual effect. The shared excute() waits out the element's delay and then calls
 * play(), which each kind fills in. The tutorial step and the visual effect complete when a
 * callback tells them that they are over, or at once if there is nothing to show.
 */
#include "Fight/Action/ElementActions.h"

#include "Cinematic/CinematicNotifications.h"
#include "Cinematic/Model/CinematicProxy.h"
#include "Common/KbrResLoader/Config.h"
#include "Fight/Model/RoundProxy.h"
#include "Fight/View/FightLayer.h"
#include "Fight/View/FightUIMediator.h"
#include "Main/Game.h"
#include "engine/action/Actions.h"
#include "engine/io/NotificationCenter.h"
#include "engine/io/Numbers.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

Vec2 pointOf(int pos)
{
    return mediator<FightUIMediator>().getPostionByDisplayPos(pos);
}

} // namespace

void BasePerformAction::excute()
{
    // A delay of 0 or less plays within this very call.
    if (m_element.delayTime > 0)
        scheduleOnce(&BasePerformAction::play, m_element.delayTime);
    else
        play();
}

void SoundAction::play()
{
    if (const auto* sound = configTable<SoundConfigManager>().getSoundConfByChar(m_element.name, m_soundIndex))
        mvc::core().sendNotification(SoundNotifications::PLAY_SOUND_BY_PATH, ombrel_kbr::textOf(sound->path));
}

void PlayCinematicAction::play()
{
    const int triggerId = toInt(m_element.getParmByKey("cinematicId"));
    // A step that is not due must complete at once, or the fight would stay held.
    if (triggerId == 0 || proxy<CinematicProxy>().curTriggerId() != triggerId)
        return complete();

    // Serves as both observer and fallback. It stops observing before it completes, so a later
    // notification cannot complete the action again.
    const auto goOn = callback(this, [this](auto&&...) {
        NotificationCenter::instance().removeObserver(this, CenterNotifictions::CINIMATIC_COMPLETED);
        complete();
    });
    // Observing starts before the trigger is sent, in case the answer comes during the sending.
    NotificationCenter::instance().addObserver(this, CenterNotifictions::CINIMATIC_COMPLETED, goOn);
    logDebug("PlayCinematicAction cinematicIdStr:{}", triggerId);
    CinematicVO event(CinematicEvent::SkillCinematic, SceneId::Fight);
    event.addParam(ParamNames::CINEMATIC_ID, std::to_string(triggerId));
    event.m_fallback = goOn;
    mvc::send(ModuleNames::CINEMATIC, CinematicNotifications::CHECK_TRIGGER, event);
}

void HeroAnimationAction::play()
{
    const FightLayer* screen = mediator<FightUIMediator>().getFightLayer();
    if (!screen || m_element.name != "hitted")
        return;
    // Mirrors the shudder for the enemy's side. The moves add up to zero, so the head returns to
    // its place.
    const float away = BattlePos::isOwnSide(m_targetPos) ? 1 : -1;
    screen->getHead(m_targetPos)
        ->runAction(act::sequence({act::moveBy(0.12f, Vec2{5, -15} * away), act::moveBy(0.09f, Vec2{-6, 17} * away),
                                   act::moveBy(0.09f, Vec2{1, -2} * away)}));
}

PerformEffectAction::PerformEffectAction(const SkillActionElement& element, const RoundVO& round, const CardVO* card,
                                         int fromPos, int toPos)
    : BasePerformAction(element), m_casterPos(round.m_casterPos)
{
    // Only the address is kept, so the element must outlive this action. The points are fixed here
    // too, before any delay.
    m_cue.element = &element;
    m_cue.from = pointOf(element.testParmByKey("postion", "root") ? fromPos : toPos);
    m_cue.to = pointOf(toPos);
    m_cue.targets = {{toPos, m_cue.to}};
    if (card)
        m_cue.cardElement = card->m_element;
}

PerformEffectAction::~PerformEffectAction()
{
    if (m_effect)
        m_effect->removeFromParent();
}

// Has to be called before play(), which hands the cue to the effect. An empty list keeps the
// single target from the constructor.
void PerformEffectAction::sweepOver(std::span<const int> targets, TrigListener onHit)
{
    if (targets.empty())
        return;
    m_trigListener = std::move(onHit);
    m_cue.targets.clear();
    for (const int pos : targets)
        m_cue.targets.push_back({pos, pointOf(pos)});
}

void PerformEffectAction::play()
{
    // Anger is read now and not in the constructor, as it may have changed since.
    const CardVO* caster = proxy<RoundProxy>().getCardVoByPos(m_casterPos);
    m_cue.casterLacksAnger = caster && caster->m_anger < RoundProxy::kFullAnger;
    const auto effect = SkillEffectNode::create(m_cue);
    if (!effect)
        return complete();
    m_effect = effect;
    m_strikes = effect->strikes();
    if (m_trigListener)
        effect->hit.connect(this, m_trigListener);
    // Connected before play(), so that an effect ending at once is still noticed.
    effect->ended.connect(this, &PerformEffectAction::complete);
    mediator<FightUIMediator>().addEffect(effect);
    effect->play();
}
