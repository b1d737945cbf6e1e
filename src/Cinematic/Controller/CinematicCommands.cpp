/*
 * Turns events into progress through a tutorial script. An event that satisfies a trigger row
 * makes the proxy load the row's steps, and EXECUTE then takes them one at a time. Later events go
 * to the current step through CHECK_ACTION, and a completed step sends EXECUTE again; when no step
 * is left, EXIT records the script as done. The commands share `g_isCinematicRunning` and the
 * proxy's `m_assitId`, which tells an assist script from one of the main sequence.
 */
#include "Cinematic/Controller/CinematicCommands.h"

#include "Cinematic/CinematicNotifications.h"
#include "Cinematic/Model/CinematicProxy.h"
#include "Common/KbrResLoader/Config.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/io/NotificationCenter.h"

using namespace engine;
using Global::g_isCinematicRunning;

namespace {

using Names = CinematicNotifications;

// The event is taken by value, so the new type stays in this copy. Steps with "waitEnter" look for
// Enter, and a plain ScreenOpened would never complete them.
void handToCurrentStep(CinematicVO event)
{
    if (event.m_type == CinematicEvent::ScreenOpened)
        event.m_type = CinematicEvent::Enter;
    mvc::send(ModuleNames::CINEMATIC, Names::CHECK_ACTION, event);
}

/// `assitId` is 0 for a script of the main sequence.
void startScript(std::string_view name, int assitId)
{
    logDebug("-----{}Cinematic begin------ {}", assitId ? "assit " : "", name);
    proxy<CinematicProxy>().readCinematicData(name);
    // Set before EXECUTE goes out: a script without steps leads straight to the exit, which reads
    // this id to decide what to record.
    proxy<CinematicProxy>().m_assitId = assitId;
    mvc::send(ModuleNames::CINEMATIC, Names::EXECUTE);
}

void runOrExit(const Ref<BaseCinematicAction>& step)
{
    if (step)
        step->execute();
    else
        mvc::send(ModuleNames::CINEMATIC, Names::EXIT);
}

} // namespace

void CheckTriggerCMD::execute(const mvc::Notification& notification)
{
    const auto* event = notification.body<CinematicVO>();
    if (!event)
        return;
    auto& tutorials = proxy<CinematicProxy>();
    if (event->m_type == CinematicEvent::ScreenOpened)
        tutorials.noteOpened(SceneId{event->getIntParam(ParamNames::UI_SCENE_ID)});
    // The match test can move the sequence on to another row, so it is asked only while no script
    // runs, and `curTrigger()` is read after it.
    if (g_isCinematicRunning)
        handToCurrentStep(*event);
    else if (tutorials.isTriggerMatchCondition(*event))
        startScript(ombrel_kbr::textOf(tutorials.curTrigger()->eventName), 0);
    else if (event->m_fallback)
        event->m_fallback();
}

void CheckAssitTriggerCMD::execute(const mvc::Notification& notification)
{
    const auto* event = notification.body<CinematicVO>();
    if (!event)
        return;
    const auto& tutorials = proxy<CinematicProxy>();
    if (g_isCinematicRunning) {
        if (tutorials.m_assitId != 0)
            handToCurrentStep(*event);
        return;
    }
    // Returning at the first match keeps it to one script per event; a second start would replace
    // the steps just loaded.
    for (const qv_res::AssitEventTrigger* row : tutorials.assitTriggers())
        if (!tutorials.getAssitGuideState(row->id) && CinematicProxy::isTriggerMatchCondition(*event, *row))
            return startScript(ombrel_kbr::textOf(row->eventName), row->id);
}

void CinematicExecuteCMD::execute(const mvc::Notification&)
{
    // Set even if there turns out to be no step, because the exit does nothing while this is false
    // and the row would never be recorded as done.
    g_isCinematicRunning = true;
    runOrExit(proxy<CinematicProxy>().getNextAction());
}

void CinematicExitCMD::execute(const mvc::Notification&)
{
    // Tests and clears in one go, so a second EXIT cannot move the sequence on twice.
    if (!std::exchange(g_isCinematicRunning, false))
        return;
    auto& tutorials = proxy<CinematicProxy>();
    if (const int assitId = std::exchange(tutorials.m_assitId, 0))
        tutorials.setAssitGuideState(assitId, true);
    else
        tutorials.nextTrigger();
    tutorials.clearActions();
    logDebug("-----Cinematic end------");
    // Posted last, when the flag is down, the result is saved and the steps are gone.
    NotificationCenter::instance().post(CenterNotifictions::CINIMATIC_COMPLETED);
}

void CheckCinematicActionCMD::execute(const mvc::Notification& notification)
{
    const auto* event = notification.body<CinematicVO>();
    if (!event || !g_isCinematicRunning)
        return;
    auto& tutorials = proxy<CinematicProxy>();
    if (BaseCinematicAction* step = tutorials.curAction()) {
        step->check(event->m_type);
        if (!step->isComplete())
            return;
        // Once set, the mark outlasts later steps, until the current row changes or the proxy is
        // cleared.
        tutorials.m_isKeyStep |= step->isKeyStep();
    }
    sendNotification(Names::EXECUTE);
}

void SkipGuideTipActionsCMD::execute(const mvc::Notification&)
{
    auto& tutorials = proxy<CinematicProxy>();
    // Taking the next step also drops the current one. With line, line, mask, line to come, the
    // mask runs and the last line stays queued.
    Ref<BaseCinematicAction> step = tutorials.getNextAction();
    while (step && step->isDialogueLine())
        step = tutorials.getNextAction();
    runOrExit(step);
}

void CheckGuideHelperTrigger::execute(const mvc::Notification& notification)
{
    constexpr int kLastBeginnerLevel = 10;
    if (g_isCinematicRunning || playerLevel() > kLastBeginnerLevel)
        return;
    const auto show = [this](const char* timeline, const char* textKey) {
        if (const std::string& text = tr(textKey, "homeHelper"); !text.empty())
            sendNotification(Names::SHOW_GUIDE_HELPER, GuideHelperVO{timeline, {text}});
    };
    switch (notification.number<GuideHelperKind>()) {
    case GuideHelperKind::FightMenu: return show("begin1", "goFightMenu");
    case GuideHelperKind::Quest: return show("begin2", "goQuest");
    }
}
