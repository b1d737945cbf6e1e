#pragma once

// The overlays by which tutorials point at things. Where they point is in the timelines of their layouts.

#include "Cinematic/Model/CinematicVO.h"
#include "engine/scene/Layer.h"

#include <string>
#include <vector>

namespace engine {
class Label;
}
class QuestLevelButtonGuide;

/// A box with up to three lines of description, which stay centred in it.
class GuideBoxLayer : public engine::Layer {
public:
    void setDesc(const GuideLines& lines);

    void bind(engine::Binder& layout) override;

private:
    std::array<engine::Ref<engine::Label>, 3> m_lines;
};

/// An arrow and a description box, which a timeline puts beside something.
class GuidePointerLayer : public engine::Layer {
public:
    void bind(engine::Binder& layout) override;

protected:
    void point(std::string_view timeline, const GuideLines& lines);

    engine::Ref<engine::Node> m_arrow;
    engine::Ref<GuideBoxLayer> m_box;
};

/// The hint for beginners on the home screen. It takes no touches.
class GuideHelperLayer : public GuidePointerLayer {
public:
    void show(const GuideHelperVO& hint) { point(hint.timeline, hint.lines); }
};

/// A mask that lets the player touch one highlighted area and nothing else. So that nobody is ever trapped by it, the
/// fifth touch of a step skips the whole script.
class GuideLimitLayer : public GuidePointerLayer {
public:
    static constexpr const char* kLayout = "guide_limit.ccbi";

    /// What reading the layout reads at once, for a dialogue before it to have decoded on the worker: read as the
    /// dialogue's skip was tapped, on a screen whose opening had let go of them, they held up its frame by 2 to 3 ms.
    static std::vector<std::string> pictures();

    /// Takes the attributes of a `PlayGuideLimitAction`.
    void playStep(const CinematicVO& step);

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    bool onTouchBegan(engine::Touch& touch) override;

private:
    void showLevelButton(const CinematicVO& step);
    void pullTowards(const engine::Node& area, engine::Touch& touch) const;

    engine::Ref<engine::Node> m_grayBack;
    engine::Ref<engine::Node> m_rect;
    engine::Ref<engine::Node> m_cycle;
    /// Copies of two buttons of the home screen, which stay bright above the grey.
    engine::Ref<engine::Node> m_begin1Button;
    engine::Ref<engine::Node> m_questButton;
    engine::Ref<QuestLevelButtonGuide> m_levelButton;
    engine::Ref<engine::Node> m_wayOut;

    /// The shape that may be touched; null until a step has named one.
    engine::Ref<engine::Node> m_area;
    bool m_keepsTouchInPlace = false;
    /// What a touch on the area sends, once, in place of reaching the screen.
    std::string m_eventModule;
    std::string m_eventName;
    int m_touchCount = 0;
};

/// Has the player drag a certain card into a certain slot of the formation. It ends its step itself, when the card is
/// there or at the fifth touch.
class GuideDragCardLayer : public engine::Layer {
public:
    /// Whether the card to be dragged is in the team, where a drag can reach it: not after a skipped lesson of adding
    /// it.
    static bool canBeFollowed();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    bool onTouchBegan(engine::Touch& touch) override;

private:
    void checkCardArrived();
    void finish();

    engine::Ref<engine::Node> m_cycle;
    engine::Ref<engine::Node> m_words;
    engine::Ref<engine::Node> m_wayOut;
    int m_touchCount = 0;
};

/// The light in which a card takes the place of another in the scripted fight.
class GuideReplaceTacticLayer : public engine::Layer {};
