#pragma once

#include "engine/base/Singleton.h"
#include "engine/render/SpriteFrame.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Image;
}

/// One texture for the tiles of a chapter that are in sight, so that they take one draw call between them rather than
/// one each. The tile at a position goes in slot `position % kSlots`, between copies of its own first and last rows, as
/// its own texture repeats its edges; there are as many slots as the map's window of 790 points shows tiles at most,
/// and one more beyond either edge of it, so that a scroll finds the tiles that it brings in written already. Two
/// tiles that share a slot, as a taller window could show, draw from textures of their own.
///
/// It keeps no pixels outside GL: what it holds is lost with the GL context, and the tiles draw from their own
/// textures until they are written again. It lasts from the first chapter shown on, so that a chapter shown again
/// finds its tiles there.
class TileRing : public engine::Singleton<TileRing> {
public:
    static constexpr int kTileWidth = 768;
    static constexpr int kTileHeight = 175;
    static constexpr int kSlots = 8;

    static int slotOf(int position);

    /// Makes the ring's texture in the current GL context if it has none there: the driver's fresh memory for it had
    /// cost the frame that wrote the first tile 3 to 5 ms.
    void prepare();
    /// The tile's place in the ring, if it was written there in the current GL context and not written over since.
    std::optional<engine::SpriteFrame> find(std::string_view file, int position) const;
    /// Writes a tile's pixels into its slot. Returns false, and writes nothing, without a GL context or for a picture
    /// of another size than a tile's.
    bool write(std::string_view file, int position, const engine::Image& pixels);

private:
    static constexpr int kSlotHeight = kTileHeight + 2;

    engine::Ref<engine::Texture> m_texture;
    int m_context = 0;
    std::array<std::string, kSlots> m_files; ///< Of the tile in each slot; empty for none.
};
