// The steps that tutorial scripts are made of.

#include "Cinematic/CinematicNotifications.h"
#include "Cinematic/Model/CinematicProxy.h"
#include "Common/Util/Layouts.h"
#include "Login/LoginNotifications.h"
#include "Main/Game.h"
#include "Market/MarketNotifications.h"
#include "Quest/QuestNotifications.h"
#include "QuestElite/EliteQuestNotifications.h"
#include "Tactic/Model/TacticProxy.h"
#include "Tactic/TacticNotifications.h"
#include "engine/action/Actions.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

using Names = CinematicNotifications;

void tell(const char* notification, mvc::Body body = {})
{
    mvc::send(ModuleNames::CINEMATIC, notification, body);
}

// Ends the current step. The next steps may already have run when this returns, so a step calls it
// last, after everything it has to send. A step that doesn't call it stays current until EXECUTE
// is sent from elsewhere.
void moveOn()
{
    tell(Names::EXECUTE);
}

class ChangeUIAction : public BaseCinematicAction {
    void execute() override
    {
        // Without a scene id nothing is opened and the script doesn't move on by itself.
        if (m_vo.getIntParam(ParamNames::UI_SCENE_ID) == 0)
            return;
        const SceneId scene{m_vo.getIntParam(ParamNames::UI_SCENE_ID)};
        // The quest list is the one scene checked for being open already; the others are requested
        // again each time.
        const bool isOpenAlready = scene == SceneId::QuestList && proxy<CinematicProxy>().isShowing(scene);
        if (!isOpenAlready)
            open(scene);
        // A list that is already open isn't opened again, so there is no entering to wait for: the
        // step moves on even with "waitEnter" set, or the script would stand still.
        if (isOpenAlready || !m_vo.isTrue("waitEnter"))
            moveOn();
    }

    void open(SceneId scene) const
    {
        switch (scene) {
        case SceneId::BeginMovie: return tell(Names::SHOW_BEGIN_LAYER);
        case SceneId::CreateRole: return mvc::send(ModuleNames::LOGIN, LoginNotifications::SHOW_CREATE_ROLE_VIEW);
        case SceneId::StoryBegin: return tell(Names::SHOW_STORY_BEGIN_LAYER);
        case SceneId::Home: return mvc::send(ModuleNames::LOGIN, LoginNotifications::OPEN_HOME, true);
        case SceneId::QuestList:
            return mvc::send(ModuleNames::QUEST, QuestNotifications::SHOW_QUEST_LIST,
                             m_vo.getParam("lockToStage") ? mvc::Body(m_vo.getIntParam("lockToStage")) : mvc::Body());
        case SceneId::SelectFirstCard: return mvc::send(ModuleNames::LOGIN, LoginNotifications::SHOW_SELECT_CARD_VIEW);
        case SceneId::Market: return mvc::send(ModuleNames::MARKET, MarketNotifications::SHOW_MARKET);
        case SceneId::SecondMarket: return mvc::send(ModuleNames::MARKET, MarketNotifications::SHOW_MARKET, true);
        case SceneId::EliteQuestMap:
            return mvc::send(ModuleNames::ELITE_QUEST, EliteQuestNotifications::SHOW_ELITE_QUEST);
        // An id not listed here opens nothing, but `execute` still moves on unless "waitEnter" is
        // set.
        default: return;
        }
    }
};

class GuideTipAction : public BaseCinematicAction {
    bool isDialogueLine() const override { return true; }
    void execute() override
    {
        const bool waits = m_vo.isTrue("waitTouch");
        tell(Names::CHANGE_GUIDE_TIP_INFO, m_vo);
        // Before moving on: the steps that follow run within `moveOn`, and a line among them that waits for a touch
        // must keep its bubble touchable.
        tell(waits ? Names::GUIDE_TIP_TOUCH_ENABLE : Names::GUIDE_TIP_TOUCH_DISABLE);
        if (!waits)
            moveOn();
    }
};

// A branch made by passing over steps. With "equal" 2 and "unequal" 0, a match drops the next two
// steps and `moveOn` runs the third, while a mismatch goes straight on to the first.
class IfAction : public BaseCinematicAction {
    void execute() override
    {
        auto& script = proxy<CinematicProxy>();
        const std::string* variable = script.getVarable(m_vo.text("key"));
        // A variable that was never set counts as unequal, whatever "value" holds.
        int passedOver = m_vo.getIntParam(variable && *variable == m_vo.text("value") ? "equal" : "unequal");
        // Each call to `getNextAction` takes one step off without executing it; the loop also ends
        // when the script has no more steps, so too large a count does no harm here.
        while (passedOver > 0 && script.getNextAction())
            --passedOver;
        moveOn();
    }
};

class LockMapAction : public BaseCinematicAction {
    void execute() override
    {
        mvc::send(ModuleNames::QUEST, QuestNotifications::LOCK_MAP, m_vo.isTrue("lock"));
        moveOn();
    }
};

class PlayGuideLimitAction : public BaseCinematicAction {
    void execute() override
    {
        tell(Names::PLAY_GUIDE_LIMIT, m_vo);
        // Either flag holds the script at this step until an event sends EXECUTE.
        if (!m_vo.isTrue("waitTouch") && !m_vo.isTrue("doubleTouch"))
            moveOn();
    }
};

// Picks the first team slot, counted from 0, whose card has reached its maximum level, and shows
// that card. Empty slots are passed over; if no card qualifies, the selection stays as it was and
// the script goes on.
class SelectMaxLevlCardAction : public BaseCinematicAction {
    void execute() override
    {
        auto& tactic = proxy<TacticProxy>();
        for (int slot = 0; slot < TacticProxy::kTeamSize; ++slot) {
            const CardVO* card = tactic.getTeamCardVO(slot);
            if (card && card->m_level == card->m_maxLevel) {
                tactic.m_selectedSlot = slot;
                mvc::send(ModuleNames::TACTIC, TacticNotifications::TACTIC_DISPLAY_CARD_INFO, slot);
                break;
            }
        }
        moveOn();
    }
};

// Only starts the animation and leaves the script waiting, as it never calls `moveOn`.
class ShowDragCardAction : public BaseCinematicAction {
    void execute() override { tell(Names::PLAY_DRAG_CARD_AM); }
};

class ShowGuideLimitAction : public BaseCinematicAction {
    // Agrees with `execute`: a step without "show" neither shows nor hides the limit, so it
    // doesn't count as showing it.
    bool showsGuideLimit() const override { return m_vo.getParam("show") && m_vo.isTrue("show"); }

    void execute() override
    {
        if (m_vo.getParam("show"))
            tell(m_vo.isTrue("show") ? Names::SHOW_GUIDE_LIMIT : Names::HIDE_GUIDE_LIMIT);
        moveOn();
    }
};

class ShowGuideTipAction : public BaseCinematicAction {
    void execute() override
    {
        if (m_vo.getParam("show"))
            tell(m_vo.isTrue("show") ? Names::SHOW_GUIDE_TIP : Names::HIDE_GUIDE_TIP, m_vo);
        moveOn();
    }
};

class ShowJinChanziCGAction : public BaseCinematicAction {
    void execute() override { tell(Names::PLAY_JINCHANZI_CG); }
};

/// A step that moves on after a while, unless an event has completed it before or the scene has gone.
class TimedAction : public BaseCinematicAction {
protected:
    /// The delay ends with the scene on which it runs; the step then waits for an event.
    void moveOnAfter(float seconds)
    {
        // With no running scene no delay is started at all, and the step waits for an event just
        // the same.
        if (Scene* scene = Director::instance().runningScene())
            scene->runAction(act::sequence({act::delay(seconds), act::call(this, &TimedAction::onTimeUp)}));
    }

private:
    void onTimeUp()
    {
        // The delay isn't cancelled when an event completes the step early. If a 5 second wait is
        // ended after 2, the delay still fires at 5, finds another step current and does nothing;
        // without this test it would cut that step short.
        if (proxy<CinematicProxy>().curAction() == this)
            moveOn();
    }
};

class WaitAction : public TimedAction {
    void execute() override
    {
        // Without "waitTime" there is no delay, and only an event ends the step.
        if (m_vo.getParam("waitTime"))
            moveOnAfter(m_vo.getFloatParam("waitTime"));
    }
};

class WaveAction : public TimedAction {
    void execute() override
    {
        constexpr int kWaveZOrder = 102;
        if (Scene* scene = Director::instance().runningScene())
            scene->addChild(readLayout("wave.ccbi"), kWaveZOrder);
        // This only schedules the move, so the fade-out below is still sent while this step is
        // current.
        moveOnAfter(m_vo.getFloatParam("time"));
        tell(Names::FADE_OUT_STORY_BEGIN_LAYER);
    }
};

// Gives every step class a creator of one and the same signature, so that the table below can hold
// plain function pointers.
template <class Step>
Ref<BaseCinematicAction> create()
{
    return make<Step>();
}

} // namespace

Ref<BaseCinematicAction> BaseCinematicAction::CreateAction(std::string_view name)
{
    // Built once, on the first call. The keys are views of string literals, which live as long as
    // the program. A new step class can be used in scripts only after it has an entry here;
    // "DialogAction" has no class of its own and gets the base one.
    static const std::map<std::string_view, Ref<BaseCinematicAction> (*)()> kClasses{
        {"BaseCinematicAction", create<BaseCinematicAction>},
        {"ChangeUIAction", create<ChangeUIAction>},
        {"DialogAction", create<BaseCinematicAction>},
        {"GuideTipAction", create<GuideTipAction>},
        {"IfAction", create<IfAction>},
        {"LockMapAction", create<LockMapAction>},
        {"PlayGuideLimitAction", create<PlayGuideLimitAction>},
        {"SelectMaxLevlCardAction", create<SelectMaxLevlCardAction>},
        {"ShowDragCardAction", create<ShowDragCardAction>},
        {"ShowGuideLimitAction", create<ShowGuideLimitAction>},
        {"ShowGuideTipAction", create<ShowGuideTipAction>},
        {"ShowJinChanziCGAction", create<ShowJinChanziCGAction>},
        {"WaitAction", create<WaitAction>},
        {"WaveAction", create<WaveAction>},
    };
    const auto found = kClasses.find(name);
    // The name must match exactly, including case; an unknown one gives null, which the caller has
    // to expect.
    return found != kClasses.end() ? found->second() : nullptr;
}
