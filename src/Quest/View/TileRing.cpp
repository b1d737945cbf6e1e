/*
 * Keeps map tiles in one shared texture, each in the slot that its position gives. write makes the
 * texture if need be, fills a slot and notes the file in it; find gives out a slot only if that
 * file and the GL context still match.
 */
#include "Quest/View/TileRing.h"

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

using namespace engine;

// The second remainder brings negative positions into range: -1 gives 7, and 10 gives 2.
int TileRing::slotOf(int position)
{
    return (position % kSlots + kSlots) % kSlots;
}

std::optional<SpriteFrame> TileRing::find(std::string_view file, int position) const
{
    const int slot = slotOf(position);
    if (!m_texture || m_context != Renderer::context() || m_files[slot] != file)
        return std::nullopt;
    return SpriteFrame{m_texture, Rect(0, float(slot * kSlotHeight + 1), kTileWidth, kTileHeight)};
}

void TileRing::prepare()
{
    const int context = Renderer::context();
    if (!context || (m_texture && m_context == context))
        return;
    m_texture = make<Texture>(kTileWidth, kSlots * kSlotHeight);
    m_texture->upload();
    m_context = context;
    // A new texture holds no tiles, so the old names must not match in find.
    m_files = {};
}

bool TileRing::write(std::string_view file, int position, const Image& pixels)
{
    if (!Renderer::context() || pixels.width() != kTileWidth || pixels.height() != kTileHeight)
        return false;
    prepare();
    // The tile from its own pixels, between copies of its edge rows: a copy of the slot, filled in fresh memory, had
    // cost more than the write.
    const auto row = [&](int y) {
        const auto line = pixels.pixels().subspan(static_cast<std::size_t>(y) * kTileWidth, kTileWidth);
        return Image(kTileWidth, 1, std::vector<Color>(line.begin(), line.end()));
    };
    const int index = slotOf(position);
    const int top = index * kSlotHeight;
    // Slot 2 begins at row 354: the first copy lies there, the tile in 355 to 529 and the last
    // copy in 530.
    m_texture->write({{row(0), 0, top}, {pixels, 0, top + 1}, {row(kTileHeight - 1), 0, top + kSlotHeight - 1}});
    m_files[index] = file;
    return true;
}
