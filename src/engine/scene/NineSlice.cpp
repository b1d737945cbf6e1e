#include "engine/scene/NineSlice.h"

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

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

void NineSlice::draw(Renderer& renderer, const Affine& toWorld)
{
    const Size size = contentSize();
    if (!m_frame.texture || size.empty())
        return;
    const Size third = originalSize() / 3;
    const Insets insets = m_insets.value_or(Insets{third.width, third.height, third.width, third.height});
    const auto x = sliceEdges(size.width, insets.left, insets.right);
    const auto y = sliceEdges(size.height, insets.top, insets.bottom); // From the top, like the picture's.
    const auto u = sliceEdges(originalSize().width, insets.left, insets.right);
    const auto v = sliceEdges(originalSize().height, insets.top, insets.bottom);

    const Material look = material(m_frame.texture);
    const Color color = vertexColor();
    Corners corners;
    std::size_t used = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect target(x[column], size.height - y[row + 1], x[column + 1] - x[column], y[row + 1] - y[row]);
            const Rect source(m_frame.rect.origin + Vec2(u[column], v[row]),
                              {u[column + 1] - u[column], v[row + 1] - v[row]});
            // Each slice counts as a draw of the picture towards its place in the atlas.
            if (!look.uniforms)
                renderer.drawQuad(look, toWorld, target, source, color);
            else if (!target.size.empty())
                addSlice(corners, used, target, source, m_frame.texture->size(), color);
        }
    }
    // A draw with uniforms joins no other batch, so the slices, such as a pressed button's, go as one.
    if (used > 0)
        renderer.drawQuads(look, toWorld, std::span(corners).first(used));
}

} // namespace engine
