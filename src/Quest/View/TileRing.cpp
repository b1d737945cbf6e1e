#include "Quest/View/TileRing.h"

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

using namespace engine;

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

bool TileRing::write(std::string_view file, int position, const Image& pixels)
{
    const int context = Renderer::context();
    if (!context || pixels.width() != kTileWidth || pixels.height() != kTileHeight)
        return false;
    if (!m_texture || m_context != context) {
        m_texture = make<Texture>(kTileWidth, kSlots * kSlotHeight);
        m_context = context;
        m_files = {};
    }
    Image slot(kTileWidth, kSlotHeight);
    slot.paste(pixels, 0, 1);
    for (int x = 0; x < kTileWidth; ++x) {
        slot.at(x, 0) = pixels.at(x, 0);
        slot.at(x, kSlotHeight - 1) = pixels.at(x, kTileHeight - 1);
    }
    const int index = slotOf(position);
    m_texture->write(slot, 0, index * kSlotHeight);
    m_files[index] = file;
    return true;
}
