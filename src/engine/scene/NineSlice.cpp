#include "engine/scene/NineSlice.h"

#include "engine/render/Renderer.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

/// The edges of three slices along one axis. The borders shrink together when `length` has no room for both.
std::array<float, 4> sliceEdges(float length, float firstBorder, float lastBorder)
{
    const float borders = firstBorder + lastBorder;
    const float shrink = borders > length ? length / borders : 1;
    return {0, firstBorder * shrink, length - lastBorder * shrink, length};
}

constexpr std::size_t kSlices = 9;
constexpr std::size_t kCornersPerSlice = 4;
using Corners = std::array<Vertex, kSlices * kCornersPerSlice>;

/// The corners of one slice, as Renderer::drawQuad makes them.
void addSlice(Corners& corners, std::size_t& used, const Rect& target, const Rect& source, Size texture, Color color)
{
    const float left = source.minX() / texture.width;
    const float right = source.maxX() / texture.width;
    const float top = source.minY() / texture.height;
    const float bottom = source.maxY() / texture.height;
    corners[used++] = {{target.minX(), target.minY()}, {left, bottom}, color};
    corners[used++] = {{target.maxX(), target.minY()}, {right, bottom}, color};
    corners[used++] = {{target.minX(), target.maxY()}, {left, top}, color};
    corners[used++] = {{target.maxX(), target.maxY()}, {right, top}, color};
}

/// Whether so many draws of the picture in a frame earn it as much in the atlas as more of them would: its place, which
/// the first draw earns a small picture and a few draws a larger one, and its reading again as it earns that. The pages
/// of glyphs, whose draws are ranked against each other, are never nine-slices.
bool earnsAsMuch(const Texture& texture, std::ptrdiff_t draws)
{
    return draws >= TextureAtlas::drawsForAPlace(texture);
}

} // namespace

NineSlice::NineSlice()
{
    setAnchor({0.5f, 0.5f});
}

NineSlice::NineSlice(const SpriteFrame& frame) : NineSlice()
{
    setFrame(frame);
}

Ref<NineSlice> NineSlice::create(std::string_view file)
{
    return make<NineSlice>(SpriteFrame::whole(TextureCache::instance().load(file)));
}

Ref<NineSlice> NineSlice::createWithFrame(std::string_view name)
{
    const SpriteFrame* const frame = SpriteFrameCache::instance().require(name);
    return make<NineSlice>(frame ? *frame : SpriteFrame{});
}

void NineSlice::setFrame(const SpriteFrame& frame)
{
    m_frame = frame;
    if (contentSize().empty())
        setContentSize(originalSize());
}

Size NineSlice::originalSize() const
{
    return m_frame.rect.size;
}

NineSlice::Slices NineSlice::slices() const
{
    const Size size = contentSize();
    const Size third = originalSize() / 3;
    const Insets insets = m_insets.value_or(Insets{third.width, third.height, third.width, third.height});
    const auto x = sliceEdges(size.width, insets.left, insets.right);
    const auto y = sliceEdges(size.height, insets.top, insets.bottom); // From the top, like the picture's.
    const auto u = sliceEdges(originalSize().width, insets.left, insets.right);
    const auto v = sliceEdges(originalSize().height, insets.top, insets.bottom);

    Slices all;
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            all.parts[all.count++] = {
                .target = Rect(x[column], size.height - y[row + 1], x[column + 1] - x[column], y[row + 1] - y[row]),
                .source = Rect(m_frame.rect.origin + Vec2(u[column], v[row]),
                               {u[column + 1] - u[column], v[row + 1] - v[row]}),
            };
        }
    }
    return all;
}

NineSlice::Slices NineSlice::drawnSlices() const
{
    const Slices all = slices();
    const auto covering = std::ranges::count_if(all, &Slice::coversPixels);
    const bool countEach = m_frame.texture && !earnsAsMuch(*m_frame.texture, covering);
    Slices drawn;
    for (const Slice& slice : all) {
        if (countEach || slice.coversPixels())
            drawn.parts[drawn.count++] = slice;
    }
    return drawn;
}

void NineSlice::draw(Renderer& renderer, const Affine& toWorld)
{
    if (!m_frame.texture || contentSize().empty())
        return;
    const Material look = material(m_frame.texture);
    const Color color = vertexColor();
    if (!look.uniforms) {
        for (const Slice& slice : drawnSlices())
            renderer.drawQuad(look, toWorld, slice.target, slice.source, color);
        return;
    }
    // A draw with uniforms joins no other batch, so the slices, such as a pressed button's, go as one.
    Corners corners;
    std::size_t used = 0;
    for (const Slice& slice : slices()) {
        if (!slice.target.size.empty())
            addSlice(corners, used, slice.target, slice.source, m_frame.texture->size(), color);
    }
    if (used > 0)
        renderer.drawQuads(look, toWorld, std::span(corners).first(used));
}

} // namespace engine
