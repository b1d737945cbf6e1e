#pragma once

#include "engine/scene/Node.h"
#include "shell/Phone.h"
#include "shell/play/Durations.h"

#include <chrono>
#include <map>

namespace play {

/// What a launch costs, for --profile: each screen's opening and frames in processor time of the engine's thread,
/// which leaves out the rasteriser's threads and the script's own work; the time to the first frame; and memory,
/// at the end and, by what holds it, once a minute.
class Profile {
public:
    /// Counts work of the game towards the frame under way.
    void charge(const std::function<void()>& work);
    /// Draws the frame if it is the first of a screen or one of the samples.
    void endFrame(shell::Phone& phone);
    /// As lines that start with "profile", which scripts/profile sums up.
    void print() const;

private:
    using Milliseconds = std::chrono::duration<double, std::milli>;

    struct Screen {
        Durations openings;
        Durations warmOpenings; ///< Less the reading of pictures that the cache lacked.
        Durations frames;
        int mostDrawCalls = 0;
    };

    /// Writes what the memory holds and the screen in front, as a line of its own at once: over hours the profile's
    /// other lines come only at the end.
    void printHoldings(int minute, const engine::Node& front) const;

    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    int m_minutesHeld = 0; ///< Of wall time, whose holdings were written.
    std::optional<Milliseconds> m_firstFrame;
    Milliseconds m_charged{};
    Milliseconds m_chargedReading{};
    int m_frames = 0;
    /// Those that have opened and are still there, so that one which a popup uncovers does not open again.
    std::vector<engine::Weak<engine::Node>> m_open;
    std::map<std::string, Screen> m_screens;
};

} // namespace play
