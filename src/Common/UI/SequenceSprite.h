#pragma once

#include "engine/base/Signal.h"
#include "engine/scene/Sprite.h"

#include <map>
#include <set>
#include <string>
#include <vector>

/// A sprite that plays numbered picture files, from number 0 on. It shows nothing until it plays.
class SequenceSprite : public engine::Sprite {
public:
    bool m_isLoop = false;
    /// Where each further round of a loop begins.
    int m_loopStartFrame = 0;
    /// The frame that `triggered` announces; 0 is none.
    int m_triggerFrame = 0;
    /// Whether each picture leaves the texture cache once it has been shown.
    bool m_releaseFrameTexture = false;
    /// Whether the picture stays when the sprite stops.
    bool m_keepLastFrame = false;
    /// Whether each picture takes its place in the renderer's atlas as it shows, rather than earn it by being drawn:
    /// shown for a few frames, it would draw from its own texture in the first, with a call of its own that also splits
    /// the batches of what lies around it.
    bool m_placesInAtlas = false;
    /// Whether the pictures that a frame asks for ahead come from the worker one after another, each uploaded in a
    /// frame of its own, rather than all in the frame after the asking: for a sprite that does not loop and starts at a
    /// tap, whose frame has enough to do.
    bool m_asksAheadInTurn = false;

    SequenceSprite(int fps, int frameCount, std::string_view fileFormat);
    /// `fileFormat` is a printf format that takes the frame's number.
    static engine::Ref<SequenceSprite> create(int fps, int frameCount, std::string_view fileFormat);
    /// The picture files of such a sprite's frames, in their order.
    static std::vector<std::string> pictureFiles(std::string_view fileFormat, int frameCount);

    engine::Signal<> triggered;
    /// A run that does not loop is over, one step after its last frame.
    engine::Signal<SequenceSprite*> completed;
    /// Makes this the only listener of `completed`.
    template <class T, class Handler>
    void setCompleteListener(T* target, Handler handler)
    {
        completed.clear();
        completed.connect(target, handler);
    }

    /// Plays from the first frame, after so many steps.
    void play(int startDelay = 0);
    /// Reads the first frame's picture now and keeps it, for a sprite whose first frame shows later, after a delay or
    /// at a tap: the frame that shows it then decodes nothing.
    void holdFirstPicture();
    /// Plays from the first frame as though it had begun `seconds` ago: from the frame that it would show by now.
    void playSince(double seconds);
    void gotoAndPlay(int frame);
    void gotoAndStop(int frame);
    void stop();
    bool isPlaying() const { return isScheduled(&SequenceSprite::step); }

    /// Whether the frames add their light to what is behind them.
    void openBlend(bool additive) { setBlend(additive ? engine::Blend::additive() : engine::Blend::normal()); }

private:
    void rewindTo(int frame);
    int clamped(int frame) const;
    void step();
    void showFrame(int frame);
    /// Has the worker decode a frame before it is due, so that showing it costs no decoding; and once it has come, each
    /// next one up to `andOnTo`, in turn.
    void decodeAhead(int frame, int andOnTo = 0);

    float m_interval;
    int m_frameCount;
    std::string m_fileFormat;
    int m_currentFrame = 0; ///< The one that the next step shows.
    int m_stepsToWait = 0;
    std::map<int, engine::Ref<engine::Texture>> m_frameTextures; ///< Kept from a purge of the cache.
    std::set<int> m_awaited;                                     ///< Frames on their way from the worker.
};
