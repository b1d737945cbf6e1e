#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

/// The description of a cut-out animation: regions of a sheet, frames that place them, and lists of frames.
///
/// The file is those three sections, each a 16-bit count and its records, with all numbers signed and little-endian.
/// Coordinates are pixels, and y points down.
class GamespriteBinReader {
public:
    struct Module {
        std::int16_t x = 0;
        std::int16_t y = 0;
        std::int16_t width = 0;
        std::int16_t height = 0;
    };
    /// A module, or a whole frame, and where its top left corner goes.
    struct Placement {
        std::int32_t id = 0;
        std::int16_t x = 0;
        std::int16_t y = 0;
    };
    using Frame = std::vector<Placement>;      ///< Of modules, from back to front.
    using GAnimation = std::vector<Placement>; ///< Of frames, in order of time.

    GamespriteBinReader() = default;
    /// Of a file that is cut short, the whole records count.
    explicit GamespriteBinReader(std::string_view bytes);

    const std::map<std::int32_t, Module>& modules() const { return m_modules; }
    /// An unknown id gives an empty list.
    const Frame& getFrame(std::int32_t id) const { return listOf(m_frames, id); }
    const GAnimation& getAnimation(std::int32_t id) const { return listOf(m_animations, id); }

private:
    using Lists = std::map<std::int32_t, std::vector<Placement>>;

    static const std::vector<Placement>& listOf(const Lists& lists, std::int32_t id);

    std::map<std::int32_t, Module> m_modules;
    Lists m_frames;
    Lists m_animations;
};
