/*
 * Keeps the player's place in the tutorials and the steps of the running script. At login the
 * saved row id becomes the current row; events are then matched against that row by kind, screen,
 * level and campaign progress. Loading a script fills a queue, from which `getNextAction` moves
 * one step at a time into `m_curAction`. Finishing a main script calls `nextTrigger`, which saves
 * the new row id under a key made of server and player, while each assist tutorial has a key of
 * its own.
 */
#include "Cinematic/Model/CinematicProxy.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Common/Util/XMLParser.h"
#include "Consolidate/Model/ConsolidataProxy.h"
#include "Login/Model/LoginProxy.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/PlayerProxy.h"
#include "Quest/Model/QuestProxy.h"
#include "Tactic/Model/TacticProxy.h"
#include "engine/io/FileSystem.h"
#include "engine/io/UserDefaults.h"
#include "engine/scene/Director.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr int kFirstTrigger = 1;
constexpr int kNeedsUpgradableCard = 1;

// An element with an unknown name is skipped, and the script goes on without it.
std::deque<Ref<BaseCinematicAction>> readSteps(const XMLParser& script)
{
    std::deque<Ref<BaseCinematicAction>> steps;
    for (const XmlElement& element : script.root().children()) {
        const auto step = BaseCinematicAction::CreateAction(element.name());
        if (!step)
            continue;
        CinematicVO attributes;
        for (const XmlAttribute& attribute : element.attributes())
            attributes.addParam(std::string(attribute.name), std::string(attribute.value));
        step->setCinematicVO(std::move(attributes));
        steps.push_back(step);
    }
    return steps;
}

std::string scriptFile(std::string_view name)
{
    return fmt::format("config/cinematic/{}.xml", name);
}

// The pointers lead into the steps themselves, so they are good only as long as something holds
// those steps.
std::vector<const CinematicVO*> linesAmong(const std::deque<Ref<BaseCinematicAction>>& steps)
{
    std::vector<const CinematicVO*> lines;
    for (const auto& step : steps)
        if (step->isDialogueLine())
            lines.push_back(&step->attributes());
    return lines;
}

int serverId()
{
    return proxy<LoginProxy>().selectedServerId();
}

// Server 3 and actor 42 give "3cinematic_42". Saved progress is found by this exact text, so
// another format would send players back to the first row.
std::string progressKey()
{
    return fmt::format("{}cinematic_{}", serverId(), PlayerProxy::ACTOR_ID);
}

std::string assitKey(int assitId)
{
    return fmt::format("{}_Assit_cm_{}_{}", serverId(), PlayerProxy::ACTOR_ID, assitId);
}

void save(const std::string& key, int value)
{
    UserDefaults::instance().setInt(key, value);
    UserDefaults::instance().flush();
}

bool hasUpgradableTeamCard()
{
    return std::ranges::any_of(proxy<TacticProxy>().teamCards(), ConsolidataProxy::canUpgrade);
}

/// Only events that tell of a screen, and name it, can be on the wrong one.
bool isOnScreen(const CinematicVO& event, int sceneId)
{
    // Relies on the order of the enum: Login, ScreenOpened and ScreenOther are 0 to 2. A
    // FightEnded event, 3, passes whatever screen the row names.
    const bool tellsOfScreen = event.m_type >= CinematicEvent::Login && event.m_type <= CinematicEvent::ScreenOther;
    return !tellsOfScreen || !event.getParam(ParamNames::UI_SCENE_ID) ||
           event.getIntParam(ParamNames::UI_SCENE_ID) == sceneId;
}

/// `accepts` compares the state of the row's level with the one that the row asks for.
bool hasCampaignProgress(const auto& row, auto accepts)
{
    // A 0 in the row's `stage` or `stageState` waives that test, and a 0 in `drama` waives the
    // comparison with the current drama. The main sequence passes `greater_equal` and assist rows
    // `equal_to`: where a row asks for level state 1, a level in state 2 satisfies the first but
    // not the second.
    auto& quest = proxy<QuestProxy>();
    const int level = QuestProxy::levelId(row.drama, row.stage);
    return (row.drama == 0 || quest.m_curDrama >= row.drama) &&
           quest.getDramaState(row.drama) >= DramaState{row.dramaState} &&
           (row.stage == 0 || level <= quest.m_curLevel) &&
           (row.stageState == 0 || accepts(quest.getLevelState(row.drama, level), LevelState{row.stageState}));
}

// Only two trigger types are matched strictly. A row of another type takes any event but
// FightEnded, so a Login row also accepts ScreenOpened, and the screen test has to tell them
// apart.
bool isKindOfEventFor(const CinematicVO& event, const qv_res::EventTrigger& row)
{
    switch (CinematicEvent{row.triggerType}) {
    case CinematicEvent::SkillCinematic:
        return event.m_type == CinematicEvent::SkillCinematic && event.getIntParam(ParamNames::CINEMATIC_ID) == row.id;
    case CinematicEvent::FightEnded: {
        const auto& quest = proxy<QuestProxy>();
        const int level = QuestProxy::levelId(row.drama, row.stage);
        return event.m_type == CinematicEvent::FightEnded && level == quest.m_selectedLevel &&
               !quest.isLevevClear(row.drama, level);
    }
    default: return event.m_type != CinematicEvent::FightEnded;
    }
}

} // namespace

// The assist rows stay: the tables are read once a run, so a player who signs in again would lose them.
void CinematicProxy::clear()
{
    // Nothing is saved here, so `readProgress` can later take the sequence up where it stood.
    m_curTrigger = nullptr;
    m_isKeyStep = false;
    m_assitId = 0;
    m_variables.clear();
    clearActions();
    Global::g_isCinematicRunning = false;
}

int CinematicProxy::getProgress() const
{
    const std::string key = progressKey();
    logDebug("CinematicProxy::getProgress {}", key);
    // A stored 0 means that nothing has been saved yet, so no row of the sequence can have the id
    // 0. The first row is then written at once.
    if (const int saved = UserDefaults::instance().getInt(key))
        return saved;
    setProgress(kFirstTrigger);
    return kFirstTrigger;
}

void CinematicProxy::setProgress(int triggerId) const
{
    logDebug("CinematicProxy::setProgress {} : ", triggerId);
    save(progressKey(), triggerId);
}

int CinematicProxy::curTriggerId() const
{
    return m_curTrigger ? m_curTrigger->id : 0;
}

bool CinematicProxy::isRunningTrigger(int triggerId) const
{
    return Global::g_isCinematicRunning && curTriggerId() == triggerId;
}

void CinematicProxy::setCurTrigger(int triggerId)
{
    directSetCurTrigger(triggerId);
    m_isKeyStep = false;
    // Only an outgrown row leads to a save; otherwise the saved id is already right or is left as
    // it was.
    if (m_curTrigger && playerLevel() > m_curTrigger->maxLevel)
        nextTrigger();
}

void CinematicProxy::directSetCurTrigger(int triggerId)
{
    // An id without a row gives null, which ends the sequence.
    m_curTrigger = configTable<qv_res::EventTrigger>().find(triggerId);
}

void CinematicProxy::nextTrigger()
{
    if (!m_curTrigger)
        return;
    // The rows that the player's level has outgrown are passed over here, and the progress is saved once, at the row
    // where that ends: the next login starts there, with nothing to pass over and no settings to write.
    int next = m_curTrigger->id + 1;
    directSetCurTrigger(next);
    // `next` follows along so that the id to save is known even when the lookup gives null. At
    // level 12, leaving row 4 with rows 5 and 6 limited to level 10 and row 7 to level 20, this
    // stops at 7. The ids must be consecutive, since a gap reads as the end.
    while (m_curTrigger && playerLevel() > m_curTrigger->maxLevel)
        directSetCurTrigger(next = m_curTrigger->id + 1);
    m_isKeyStep = false;
    setProgress(next);
    logDebug("------------------------------------------ next trigger");
}

bool CinematicProxy::isTriggerMatchCondition(const CinematicVO& event)
{
    // Not a pure question: this drop and the one below change the current row and save it.
    if (m_curTrigger && m_curTrigger->preCondition == kNeedsUpgradableCard && !hasUpgradableTeamCard())
        nextTrigger();
    // A row whose level the player has yet to reach is kept, and waits for a later event.
    if (!m_curTrigger || playerLevel() < m_curTrigger->level)
        return false;
    if (playerLevel() > m_curTrigger->maxLevel)
        nextTrigger();
    // Tested for null again, because `nextTrigger` may just have run off the end of the table.
    return m_curTrigger && isKindOfEventFor(event, *m_curTrigger) && isOnScreen(event, m_curTrigger->ui) &&
           hasCampaignProgress(*m_curTrigger, std::greater_equal{});
}

void CinematicProxy::initAssitEventTrigger()
{
    // Emptied first, so that a second call does not list the rows twice. The pointers lead into
    // the config table, which must stay loaded.
    m_assitTriggers.clear();
    for (const auto& row : configTable<qv_res::AssitEventTrigger>())
        m_assitTriggers.push_back(&row);
}

bool CinematicProxy::isTriggerMatchCondition(const CinematicVO& event, const qv_res::AssitEventTrigger& row)
{
    // A `maxLevel` of 0 means no upper limit. The kind of event is not looked at, only its screen.
    return (row.maxLevel == 0 || playerLevel() <= row.maxLevel) && isOnScreen(event, row.ui) &&
           hasCampaignProgress(row, std::equal_to{});
}

bool CinematicProxy::getAssitGuideState(int assitId) const
{
    const std::string key = assitKey(assitId);
    logDebug("CinematicProxy::getProgress {}", key);
    return UserDefaults::instance().getInt(key) == 1;
}

void CinematicProxy::setAssitGuideState(int assitId, bool hasRun) const
{
    save(assitKey(assitId), hasRun);
}

void CinematicProxy::readCinematicData(std::string_view name)
{
    const XMLParser script(scriptFile(name));
    // The old steps go before the new ones are read in. An unreadable script leaves the queue
    // empty, so the first EXECUTE finds no step and the exit records the tutorial as done.
    clearActions();
    m_canSkip = script.root().attribute("canSkip").starts_with("true");
    m_pendingActions = readSteps(script);
}

Ref<BaseCinematicAction> CinematicProxy::getNextAction()
{
    // Reset first, so that after the last step the current step is null as well and not the one
    // that has finished.
    m_curAction.reset();
    if (!m_pendingActions.empty()) {
        m_curAction = m_pendingActions.front();
        m_pendingActions.pop_front();
    }
    return m_curAction;
}

// The current step has left the queue, so its line is not among these. Use the pointers before the
// script moves on, since taking a step can free its attributes.
std::vector<const CinematicVO*> CinematicProxy::comingLines() const
{
    return linesAmong(m_pendingActions);
}

PlayerProxy::Role CinematicProxy::playerRole()
{
    auto& model = proxy<PlayerProxy>();
    return model.m_createPlayer.value_or(PlayerProxy::Role{model.player().m_name, model.player().m_avatar});
}

bool CinematicProxy::playerSpeaks(const CinematicVO& line)
{
    // The placeholder may stand anywhere in "head"; the rest of the text is ignored.
    return line.text("head").find("{$userhead}") != std::string::npos;
}

std::string CinematicProxy::npcHead(const CinematicVO& line)
{
    return fmt::format("NPC/{}.png", line.text("head"));
}

std::string CinematicProxy::playerPortrait()
{
    const auto avatar = static_cast<std::uint32_t>(playerRole().avatar);
    const std::string half = CharacterSourceUtil::picturePath(PlayerResourceUtil::kHalf, avatar);
    // Only the half picture is looked up; the path of the full one is returned without a check.
    return FileSystem::instance().exists(half) ? half
                                               : CharacterSourceUtil::picturePath(PlayerResourceUtil::kFull, avatar);
}

std::string CinematicProxy::pictureOf(const CinematicVO& line)
{
    // A line's own picture comes before any face, whoever speaks.
    if (line.checkBoolParam("isImage"))
        return line.text("imagePath");
    return playerSpeaks(line) ? playerPortrait() : npcHead(line);
}

std::vector<std::string> CinematicProxy::picturesOf(std::span<const CinematicVO* const> lines)
{
    std::vector<std::string> pictures;
    // For lines showing A, B, A the result is A, B: the first appearance sets the place.
    for (const CinematicVO* line : lines)
        if (std::string picture = pictureOf(*line); std::ranges::find(pictures, picture) == pictures.end())
            pictures.push_back(std::move(picture));
    return pictures;
}

std::string CinematicProxy::firstLinePictureOf(std::string_view name)
{
    const XMLParser script(scriptFile(name));
    // Kept in a local variable because `lines` points into these steps. The queue and `m_canSkip`
    // of a running script are not touched.
    const auto steps = readSteps(script);
    const std::vector<const CinematicVO*> lines = linesAmong(steps);
    return lines.empty() ? std::string() : pictureOf(*lines.front());
}

bool CinematicProxy::isGuideLimitComing() const
{
    return std::ranges::any_of(m_pendingActions, [](const auto& step) { return step->showsGuideLimit(); });
}

void CinematicProxy::clearActions()
{
    // A step may get here from its own `execute`, by way of the exit; it survives because the
    // caller holds a reference.
    m_curAction.reset();
    m_pendingActions.clear();
}

bool CinematicProxy::isShowing(SceneId screen) const
{
    const auto found = m_scenes.find(screen);
    // The middle test matters once a scene has gone: its weak reference is then null, and would
    // equal a running scene that is null too.
    return found != m_scenes.end() && found->second && found->second == Director::instance().runningScene();
}

void CinematicProxy::noteOpened(SceneId screen)
{
    // Stores whichever scene runs at this moment, so the call must come once the screen's scene is
    // running. Screens opened within one scene share it, and `isShowing` is then true for each of
    // them.
    m_scenes[screen] = Director::instance().runningScene();
}

const std::string* CinematicProxy::getVarable(std::string_view name) const
{
    // The pointer leads into the map: `updateVarable` changes the text behind it, and `clear`
    // makes it invalid.
    const auto found = m_variables.find(name);
    return found != m_variables.end() ? &found->second : nullptr;
}
