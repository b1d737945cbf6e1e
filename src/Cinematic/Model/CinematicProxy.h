#pragma once

#include "Cinematic/Model/BaseCinematicAction.h"
#include "Main/Model/PlayerProxy.h"
#include "mvc/Roles.h"

#include <deque>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Scene;
}
namespace qv_res {
struct AssitEventTrigger;
struct EventTrigger;
} // namespace qv_res

/// The player's place in the tutorials. The main sequence takes the rows of its table in order; an assist tutorial
/// runs once, whenever its condition comes true. Both are remembered on the device, by server and player.
class CinematicProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "CinematicProxy";

    void clear();

    /// Makes the saved row the current one. Call it once the actor id is known.
    void readProgress() { setCurTrigger(getProgress()); }
    int getProgress() const;
    void setProgress(int triggerId) const;

    /// Null, and 0, when the sequence is over.
    const qv_res::EventTrigger* curTrigger() const { return m_curTrigger; }
    int curTriggerId() const;
    /// Whether the script of that row is running.
    bool isRunningTrigger(int triggerId) const;
    /// Moves on past the rows that the player's level has outgrown.
    void setCurTrigger(int triggerId);
    /// Looks at no level, and saves nothing.
    void directSetCurTrigger(int triggerId);
    void nextTrigger();
    /// Whether the event starts the current row's script. A row that can no longer apply is dropped first.
    bool isTriggerMatchCondition(const CinematicVO& event);

    void initAssitEventTrigger();
    /// In ascending order of their ids.
    const std::vector<const qv_res::AssitEventTrigger*>& assitTriggers() const { return m_assitTriggers; }
    static bool isTriggerMatchCondition(const CinematicVO& event, const qv_res::AssitEventTrigger& row);
    /// Whether that assist tutorial has run.
    bool getAssitGuideState(int assitId) const;
    void setAssitGuideState(int assitId, bool hasRun) const;

    /// Replaces the steps by those of the script "config/cinematic/NAME.xml"; none if it cannot be read.
    void readCinematicData(std::string_view name);
    /// Makes the next step the current one; null when there is none. Hold it while it runs: it may end the script.
    engine::Ref<BaseCinematicAction> getNextAction();
    BaseCinematicAction* curAction() const { return m_curAction; }
    /// The attributes of the dialogue lines that the script has still to show, in their order.
    std::vector<const CinematicVO*> comingLines() const;
    /// Who the player is in the lines: before the game login, the role that has just been created.
    static PlayerProxy::Role playerRole();
    static bool playerSpeaks(const CinematicVO& line);
    static std::string npcHead(const CinematicVO& line);
    /// The player's own picture, that of her upper body if the package has one.
    static std::string playerPortrait();
    /// What a dialogue line shows beside its text: a picture of its own, or the face of whoever speaks it.
    static std::string pictureOf(const CinematicVO& line);
    /// The pictures of those lines, each once, in their order.
    static std::vector<std::string> picturesOf(std::span<const CinematicVO* const> lines);
    /// The picture of the first dialogue line of the script "config/cinematic/NAME.xml", without taking up its steps;
    /// empty if it has none.
    static std::string firstLinePictureOf(std::string_view name);
    /// Whether a step that the script has still to take shows the mask that leaves one area to touch.
    bool isGuideLimitComing() const;
    void clearActions();

    /// Whether the running scene is that of a screen which has reported itself as `screen`.
    bool isShowing(SceneId screen) const;
    void noteOpened(SceneId screen);

    /// Values that scripts test; null for one that was never set.
    const std::string* getVarable(std::string_view name) const;
    void updateVarable(const std::string& name, std::string value) { m_variables[name] = std::move(value); }

    /// A step that carries "isKeyStep" has finished.
    bool m_isKeyStep = false;
    bool m_canSkip = false;
    /// The assist row whose script is running; 0 for none.
    int m_assitId = 0;

private:
    const qv_res::EventTrigger* m_curTrigger = nullptr;
    std::vector<const qv_res::AssitEventTrigger*> m_assitTriggers;
    std::map<std::string, std::string, std::less<>> m_variables;
    std::map<SceneId, engine::Weak<engine::Scene>> m_scenes;
    engine::Ref<BaseCinematicAction> m_curAction;
    std::deque<engine::Ref<BaseCinematicAction>> m_pendingActions;
};
