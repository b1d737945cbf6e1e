#include "engine/scene/PictureActions.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine::act {
namespace {

class Animate : public ActionOf<Animate> {
public:
    Animate(std::vector<SpriteFrame> frames, float seconds) : ActionOf(seconds), m_frames(std::move(frames)) {}

    void update(float progress) override
    {
        auto* const sprite = dynamic_cast<Sprite*>(target());
        if (!sprite || m_frames.empty())
            return;
        const auto count = static_cast<int>(m_frames.size());
        sprite->setFrame(m_frames[std::clamp(static_cast<int>(progress * static_cast<float>(count)), 0, count - 1)]);
    }

    Ref<Action> reverse() const override
    {
        return make<Animate>(std::vector(m_frames.rbegin(), m_frames.rend()), duration());
    }

private:
    void onStart() override
    {
        if (!dynamic_cast<Sprite*>(target()))
            logDefect("a frame animation runs on a node that is no sprite");
    }

    std::vector<SpriteFrame> m_frames;
};

/// Paints the node into a texture and draws that on a grid whose points rise and fall.
class RippleGrid : public NodeEffect {
public:
    explicit RippleGrid(const Ripple& ripple) : m_ripple(ripple) {}

    void setProgress(float progress) { m_progress = progress; }

    void draw(Renderer& renderer, const std::function<void()>& content) override
    {
        const Camera camera = renderer.camera();
        const int width = static_cast<int>(camera.viewport.size.width);
        const int height = static_cast<int>(camera.viewport.size.height);
        if (!m_picture || m_picture->size() != Size(width, height))
            m_picture = make<Texture>(Image(width, height));
        renderer.paintTexture(*m_picture, camera.area, colors::Clear, content);

        std::vector<Vertex> strip;
        for (int row = 0; row < m_ripple.rows; ++row) {
            strip.clear();
            for (int column = 0; column <= m_ripple.columns; ++column)
                strip.insert(strip.end(), {point(camera.area, column, row), point(camera.area, column, row + 1)});
            renderer.drawMesh({m_picture}, {}, Primitive::TriangleStrip, strip);
        }
    }

private:
    static constexpr float kRadiansPerPoint = 0.1f;

    Vertex point(const Rect& area, int column, int row) const
    {
        const float u = static_cast<float>(column) / static_cast<float>(m_ripple.columns);
        const float v = static_cast<float>(row) / static_cast<float>(m_ripple.rows);
        const Vec2 position = area.origin + Vec2(u * area.size.width, v * area.size.height);
        return {position, {u, 1 - v}, colors::White, heightAt(position)};
    }

    /// The waves are highest in the middle and die away towards the rim.
    float heightAt(Vec2 position) const
    {
        const float inside = m_ripple.radius - position.distanceTo(m_ripple.center);
        if (inside <= 0)
            return 0;
        const float strength = inside / m_ripple.radius;
        const float phase = 2 * kPi * static_cast<float>(m_ripple.waves) * m_progress + inside * kRadiansPerPoint;
        return std::sin(phase) * m_ripple.amplitude * strength * strength;
    }

    Ripple m_ripple;
    float m_progress = 0;
    Ref<Texture> m_picture;
};

class RippleAction : public Action {
public:
    RippleAction(float seconds, const Ripple& ripple)
        : Action(seconds), m_ripple(ripple), m_grid(make<RippleGrid>(ripple))
    {}

    void update(float progress) override { m_grid->setProgress(progress); }

    /// With a grid of its own.
    Ref<Action> clone() const override
    {
        auto copy = make<RippleAction>(*this);
        copy->m_grid = make<RippleGrid>(m_ripple);
        return copy;
    }

private:
    void onStart() override { target()->setEffect(m_grid); }
    void onStop() override { target()->setEffect(nullptr); }

    Ripple m_ripple;
    Ref<RippleGrid> m_grid;
};

} // namespace

Ref<Action> animate(std::vector<SpriteFrame> frames, float secondsPerFrame)
{
    const float seconds = secondsPerFrame * static_cast<float>(frames.size());
    return make<Animate>(std::move(frames), seconds);
}

Ref<Action> ripple(float seconds, const Ripple& ripple)
{
    return make<RippleAction>(seconds, ripple);
}

} // namespace engine::act
