#pragma once

#include "engine/base/Object.h"
#include "engine/render/WarmUp.h"

#include <deque>
#include <span>
#include <string>
#include <vector>

class Effect;
class FightLayer;

/// Does ahead, one thing a frame while the cards come in, what the wave's playback would otherwise do in the frame of
/// a blow. It draws a clear quad with each mix of program and kind of texture that the wave may first draw with late,
/// the count-in's digits, a leaping card's blur, the laser's slit and the grey and burn of a fallen card or hero; it
/// fills the pools of the animations among the wave's pictures with a copy for each card of a side, once their sheets
/// have come; and it reads the fonts of the numbers that rise. The software driver builds its code for a mix in the
/// first draw with it, which even from its disk cache took 1 to 3 ms of the frame, and a pool that ran short read the
/// animation's description again for each copy that it added, seven for a blow to a whole side. The quads change no
/// pixel, and each mix is drawn once for each GL context (see engine::WarmUp).
class WaveWarmUp : public engine::Object {
public:
    /// Of `pictures`, those of the folder "effect/" that have animations count.
    WaveWarmUp(FightLayer& screen, std::span<const std::string> pictures);

    /// The cards have all come in: once what has come is done, the warm-up ends.
    void finishWithTheEntrance() { m_entranceOver = true; }

private:
    void doNext(float);
    bool drawNextMix();
    bool fillPool();
    bool readNextFile();

    engine::Weak<FightLayer> m_screen;
    std::deque<std::string> m_files; ///< Sheets of animations and fonts, until each is read.
    std::string m_filling;           ///< The animation whose pool is being filled, one copy a frame.
    std::vector<engine::Ref<Effect>> m_held;
    engine::WarmUp m_clearTextures;
    bool m_entranceOver = false;
};
