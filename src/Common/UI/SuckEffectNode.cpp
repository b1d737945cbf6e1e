/*
 * Lays a picture out as 20 rows of paired left and right vertices, then moves them tick by tick
 * until they settle near the end point. `start` reads the start and end points, the half size and
 * the control points once, so they must be set before it. From then on `updateDraw` changes the
 * two edges, and `draw` only reads their vertices.
 */
#include "Common/UI/SuckEffectNode.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

constexpr float kTick = 0.018f;
constexpr float kSnapDistance = 10;
constexpr float kGreatestStep = 30;
constexpr int kTicksToSettle = 5;
/// The share of a horizontal gap that an edge closes in one tick.
constexpr float kLeftPull = 0.65f, kRightPull = 0.5f, kFastPull = 0.9f;

} // namespace

void SuckEffectNode::Edge::setControlPoints(std::span<const Vec2> points)
{
    // Fewer than three points leave the earlier ones in place; points after the third are ignored.
    if (points.size() < controls.size())
        logError("error, not enough point!");
    else
        std::ranges::copy(points.first(controls.size()), controls.begin());
}

void SuckEffectNode::Edge::layOut(Vec2 bottom, Vec2 top, Vec2 end)
{
    for (int i = 0; i < kCurvePoints; ++i) {
        const float t = static_cast<float>(i) / (kCurvePoints - 1);
        const float u = 1 - t;
        curve[i] = controls[0] * (u * u * u) + controls[1] * (3 * u * u * t) + controls[2] * (3 * u * t * t) +
                   end * (t * t * t);
    }
    // The rows rise, so the search goes on from the last row's aim. It stops at point 99 for a row
    // above the whole curve.
    int aim = 0;
    for (int row = 0; row < kRows; ++row) {
        vertices[row] = mix(bottom, top, static_cast<float>(row) / (kRows - 1));
        while (aim < kCurvePoints - 1 && curve[aim].y <= vertices[row].y)
            ++aim;
        aims[row] = aim;
    }
}

bool SuckEffectNode::Edge::advance(float pull, int step)
{
    constexpr int kLastAim = kCurvePoints - 2;
    bool moved = false;
    for (int row = 0; row < kRows; ++row) {
        const Vec2 gap = curve[aims[row]] - vertices[row];
        // Sideways, a gap under 10 closes at once; upwards, one over 10 is halved. A gap of (20,
        // 40) with a pull of 0.65 moves the row by (13, 20).
        vertices[row] +=
            {std::abs(gap.x) < kSnapDistance ? gap.x : gap.x * pull, gap.y > kSnapDistance ? gap.y / 2 : gap.y};
        if (aims[row] < kLastAim) {
            aims[row] = std::min(aims[row] + step, kLastAim);
            moved = true;
        }
    }
    return moved;
}

void SuckEffectNode::setTexture(Texture* texture)
{
    m_texture = texture;
    m_canvas.reset();
}

void SuckEffectNode::setTexture(Ref<RenderTexture> canvas)
{
    m_canvas = std::move(canvas);
    m_texture.reset();
}

void SuckEffectNode::start()
{
    if (!m_texture && !m_canvas)
        return;
    const Vec2 low = m_startPoint - m_halfSize;
    const Vec2 high = m_startPoint + m_halfSize;
    m_left.layOut(low, {low.x, high.y}, m_endPoint);
    m_right.layOut({high.x, low.y}, high, m_endPoint);
    m_settledTicks = 0;
    schedule(&SuckEffectNode::updateDraw, kTick);
    // The step must not fall to 0: aims short of the last would stand still, and `completed` would
    // never come.
    const auto setStep = [this](float step) { m_step = std::max(kLeastStep, static_cast<int>(step)); };
    runAction(act::eased(act::tween(1, 0, kGreatestStep, setStep), ease::in(3)));
}

void SuckEffectNode::updateDraw()
{
    // Both edges advance before the test, because `||` would skip the right one while the left
    // still moves.
    const bool leftMoved = m_left.advance(m_fast ? kFastPull : kLeftPull, m_step);
    const bool rightMoved = m_right.advance(m_fast ? kFastPull : kRightPull, m_step);
    if (leftMoved || rightMoved || ++m_settledTicks <= kTicksToSettle)
        return;
    unschedule(&SuckEffectNode::updateDraw);
    completed.emit();
}

void SuckEffectNode::draw(Renderer& renderer, const Affine& toWorld)
{
    Texture* const texture = m_canvas ? m_canvas->readiedTexture() : m_texture.get();
    if (!texture)
        return;
    std::array<Vertex, std::size_t{2} * kRows> strip;
    for (std::size_t row = 0; row < kRows; ++row) {
        // Row 0 is the bottom of the picture, where v is 1.
        const float v = 1 - static_cast<float>(row) / (kRows - 1);
        strip[2 * row] = {m_left.vertices[row], {0, v}, colors::White};
        strip[2 * row + 1] = {m_right.vertices[row], {1, v}, colors::White};
    }
    renderer.drawMesh(material(texture), toWorld, Primitive::TriangleStrip, strip);
}
