#pragma once

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>

struct ParamNames {
    static constexpr const char* UI_SCENE_ID = "uiID";
    static constexpr const char* CINEMATIC_ID = "CinematicId";
};

/// What has happened. The first five are also the `triggerType` of the trigger tables.
enum class CinematicEvent {
    Login = 0, ///< The home screen is about to open.
    ScreenOpened = 1,
    ScreenOther = 2,
    FightEnded = 3,
    SkillCinematic = 4,
    Touch = 10001,
    Enter = 10002, ///< A screen has opened while a script runs.
    DoubleTouch = 10003,
};

/// The screens as the trigger tables and the scripts name them.
enum class SceneId {
    BeginMovie = 1,
    CreateRole = 2,
    StoryBegin = 3,
    Home = 4,
    Fight = 5,
    QuestList = 6,
    Tactic = 7,
    CardList = 8,
    Consolidata = 9,
    QuestReward = 10,
    Prize = 11,
    Character = 12,
    Dominance = 13,
    Summon = 14,
    NationSelect = 15,
    Nation = 16,
    Rank = 17,
    Levelup = 18,
    SelectFirstCard = 19,
    Market = 20,
    EliteQuestMap = 21,
    TacticFurnace = 22,
    SecondMarket = 24,
    SimpleCardInfo = 25,
    UpgradeSelect = 26,
    BaalDetail = 27,
    BaalFightResult = 28,
};

/// One event that a tutorial may react to. In a script it holds the attributes of a step, and the events that arrived.
class CinematicVO {
public:
    CinematicVO() = default;
    explicit CinematicVO(CinematicEvent type) : m_type(type) {}
    CinematicVO(CinematicEvent type, SceneId scene) : m_type(type) { addUISceneParam(scene); }

    /// A name that is present keeps its value.
    void addParam(std::string name, std::string value) { m_params.emplace(std::move(name), std::move(value)); }
    void addUISceneParam(SceneId scene);
    /// Null, 0 and false stand for a parameter that is absent.
    const std::string* getParam(std::string_view name) const;
    int getIntParam(std::string_view name) const;
    float getFloatParam(std::string_view name) const;
    /// Empty for a parameter that is absent.
    std::string text(std::string_view name) const;
    /// Whether the value is exactly "true".
    bool isTrue(std::string_view name) const { return text(name) == "true"; }
    /// Whether the value is a prefix of `text`: "t" passes for "true", and so does an empty value.
    bool checkParam(std::string_view name, std::string_view text) const;
    bool checkBoolParam(std::string_view name) const { return checkParam(name, "true"); }

    /// Notes that an event has reached the step.
    void check(CinematicEvent type) { m_arrived.insert(type); }
    /// Whether all the events that the step's attributes wait for have arrived.
    bool isComplete() const;

    CinematicEvent m_type = CinematicEvent::Login;
    /// What the sender has put off, to be done if "checkTrigger" starts no script.
    std::function<void()> m_fallback;

private:
    std::map<std::string, std::string, std::less<>> m_params;
    std::set<CinematicEvent> m_arrived;
};

/// What the hint for beginners on the home screen points at.
enum class GuideHelperKind { FightMenu, Quest };

/// The three lines of a tutorial's description box.
using GuideLines = std::array<std::string, 3>;

/// The hint for beginners.
struct GuideHelperVO {
    std::string timeline;
    GuideLines lines;
};

/// Tells the tutorials that a screen has opened.
void reportScreenOpened(SceneId scene);
/// Tells the running tutorial that a guided button was pressed.
void reportGuidedTouch();
