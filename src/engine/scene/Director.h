#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Singleton.h"
#include "engine/scene/Node.h"

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace engine {

class Image;
class PopupStack;

/// The root of one screen. The director places it at the scene offset.
class Scene : public Node {
public:
    Scene();
};

enum class Projection { Flat, Perspective };

/// Runs the frames and owns what is on stage. From back to front: the background, the running scene, the popups,
/// the overlay.
///
/// There are three spaces. The *frame* is the window, in pixels from its top left corner. The *world* is the design
/// resolution, scaled to fit the frame and centred in it. Scenes, popups and the overlay lie at the *scene offset*
/// within the world.
class Director : public Singleton<Director> {
public:
    Director();
    ~Director();

    // Scenes

    Scene* runningScene() const { return m_scene.get(); }
    /// The scene takes over at the next frame. The popups that are open now close then.
    void replaceScene(Scene* scene);
    /// Has the next change of scene hand back to the system what the screen before freed in one of the frames after
    /// it that have time for it, within a second, rather than in its own frame: for a screen whose opening has enough
    /// to do, and whose highest moment comes before it opens.
    void handBackMemoryAfterNextChange() { m_handsBackLater = true; }

    // Above and behind the scene

    /// Shows a node above the scene and the earlier popups. With `dim`, the scene darkens until no popup is left.
    void addPopup(Node* popup, bool dim = true);
    /// The same as the popup's removeFromParent().
    void removePopup(Node* popup);
    /// The open popups, the topmost last.
    std::vector<Node*> popups() const;
    /// The parent of the popups, which have z-order 2. Any other child counts as a popup too.
    Node* popupNode() const;
    /// A parent above the popups whose children outlast scene changes.
    Node* overlay() const { return m_overlay.get(); }
    /// Shows a node behind every scene, across the whole window, letterbox included. Its space is the frame as large
    /// as it is now, from the bottom left corner; it stretches with the window. Null removes it.
    void initBackViewPort(Node* background);
    /// Of a node of the running scene that hides whatever lies behind it, a picture without transparency drawn plainly,
    /// such as a screen's backdrop: a child of the scene, or no deeper than its children's grandchildren. While one
    /// is on stage, shown, opaque and over the whole window, the background is left out of the drawing.
    static constexpr int kBackgroundCoverTag = 90000;
    /// The nodes on stage that have no parent, from back to front.
    std::vector<Node*> roots() const;

    // Spaces

    Size frameSize() const { return m_frameSize; }
    void setFrameSize(Size pixels) { m_frameSize = pixels; }
    /// The size of the world: the design resolution, or the frame size until one is set.
    Size winSize() const { return m_designSize.value_or(m_frameSize); }
    void setDesignResolution(Size size) { m_designSize = size; }
    Vec2 sceneOffset() const { return m_sceneOffset; }
    void setSceneOffset(Vec2 offset);
    /// The part of the frame that shows the world, in pixels from the bottom left corner.
    Rect viewport() const;
    Vec2 frameToWorld(Vec2 pixel) const;
    Vec2 worldToFrame(Vec2 world) const;

    void setProjection(Projection projection) { m_projection = projection; }
    /// How far the eye is from the plane of the scene under the perspective projection.
    float eyeDistance() const;

    // Frames. The shell calls step() and then, if it wants a picture, draw().

    /// Runs what other threads handed over, advances timers and actions by `seconds` unless paused, then carries out a
    /// scene change that is due. Otherwise, if the frame has time to spare, it lets go of some of the textures that the
    /// cache forgot.
    void step(float seconds);
    /// Runs `work` as each frame's step ends, unless paused, until the owner stops it: also in the frames that are not
    /// drawn, as a play script draws only for a shot. For a picture that each frame changes, drawn or not, so that a
    /// frame drawn after others that were not shows what it would have shown had each been drawn. A work may start or
    /// stop others.
    void atEachStepEnd(const Object& owner, std::function<void()> work);
    void stopAtEachStepEnd(const Object& owner);
    /// Draws the stage into the current GL context; the shell presents it.
    void draw();
    /// Draws the stage and gives the window's pixels.
    Image capture();

    /// The time between frames that the shell aims at, in seconds.
    double animationInterval() const { return m_animationInterval; }
    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    /// Whether frame rate and draw calls are logged, once a second.
    void setDisplayStats(bool display) { m_displayStats = display; }

    /// Holds all timers and actions.
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPaused() const { return m_paused; }
    /// For the time in the background, in which the GL context may be lost: draw() does nothing.
    void stopAnimation();
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }

    /// A GL context, the first or a later one, has become current. Textures and programs load again by themselves.
    void surfaceCreated(Size pixels);
    /// Whether surfaceCreated() has been called.
    bool hasSurface() const;

    /// Asks the shell to close the program after this frame.
    void end() { m_ended = true; }
    bool hasEnded() const { return m_ended; }
    /// Takes everything off the stage, empties the texture, frame and font caches, drops the ripples' pictures and
    /// puts the time scale back to 1. A director that has ended may then start again.
    void shutDown();

private:
    void changeScene();
    void handBackMemory();
    /// Whether a frame whose work took `spent` of the engine's thread has the time to hand back the memory that a
    /// change put off.
    bool hasTimeToHandBack(std::chrono::nanoseconds spent) const;
    void paintStage();
    bool isBackgroundCovered() const;
    bool coversTheWindow(const Node& cover) const;
    Affine worldToFrameTransform() const;
    void logStatistics(float seconds);

    /// What a frame under a stepped clock, which reads no work, is taken to spend on its work and drawing before it
    /// lets go of textures: the mean of a journey's frames, 0.5 ms, so that a play's frames let go of what a session's
    /// would rather than of all that the frame may take.
    static constexpr std::chrono::nanoseconds kSteppedFrameWork = std::chrono::microseconds(500);
    /// The most that a frame's work, its drawing with it, may have taken for the frame to hand back memory too: doing
    /// so after the war's opening took 0.7 to 1.6 ms.
    static constexpr std::chrono::nanoseconds kFrameWorkBeforeHandBack = std::chrono::microseconds(500);
    static constexpr int kFramesToHandBack = 60;

    std::vector<std::pair<const Object*, std::function<void()>>> m_atStepEnd;
    Ref<Scene> m_scene;
    Ref<Scene> m_nextScene;
    Ref<PopupStack> m_popups;
    std::vector<Weak<Node>> m_popupsOfOldScene;
    Ref<Node> m_overlay;
    Ref<Node> m_background;
    Size m_backgroundSpace;

    Size m_frameSize{768, 1024};
    std::optional<Size> m_designSize;
    Vec2 m_sceneOffset;
    Projection m_projection = Projection::Flat;

    double m_animationInterval = 1.0 / 60;
    std::chrono::nanoseconds m_lastDrawing{}; ///< Processor time of the engine's thread, by Clock::workTime().
    /// The same by the thread's own clock, which a stepped clock does not hold: a frame's time to hand back memory
    /// weighs its drawing as it weighs its step.
    std::chrono::nanoseconds m_lastDrawingOnThread{};
    bool m_handsBackLater = false;
    int m_framesToHandBack = 0; ///< Counts down while a change's handing back of memory waits for a frame.
    bool m_driverKeepsDeletedPictures = false; ///< From a change of scene to the frame after it.
    bool m_paused = false;
    bool m_animating = true;
    bool m_ended = false;

    bool m_displayStats = false;
    struct {
        float seconds = 0;
        int frames = 0;
        int drawCallsBefore = 0;
    } m_sample;
};

} // namespace engine
