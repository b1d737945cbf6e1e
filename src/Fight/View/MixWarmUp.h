#pragma once

#include "engine/base/Object.h"

#include <map>

namespace engine {
class Texture;
}
class FightLayer;

/// Draws, one a frame while the cards come in, a clear quad with each mix of program and kind of texture that a wave
/// may first draw with well into its playback: the count-in's digits, a leaping card's blur, the laser's slit, and the
/// grey and the burn of a fallen card or hero. The software driver builds its code for such a mix in the first draw
/// with it, and even read from its disk cache that took 1 to 3 ms of the frame of the count-in, of the first leap, of
/// the first laser and of the first death. A kind is whether the width, and the height, is a power of two, as the
/// driver tells them apart.
///
/// Each quad draws a clear texture of its kind in a corner of the window, so no pixel changes. A mix is drawn once
/// for each GL context, since the driver's code goes with it.
class MixWarmUp : public engine::Object {
public:
    explicit MixWarmUp(FightLayer& screen);

    /// The cards have all come in: once what they need is drawn, the warm-up ends.
    void finishWithTheEntrance() { m_entranceOver = true; }

private:
    void drawNext(float);

    engine::Weak<FightLayer> m_screen;
    std::map<std::pair<int, int>, engine::Ref<engine::Texture>> m_pictures; ///< Clear, of each kind.
    bool m_entranceOver = false;
};
