#pragma once

#include "engine/base/Signal.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/RenderTexture.h"

#include <array>
#include <span>

/// Draws a picture in rows and pulls them along two curves, one for each edge, until all has gone into one point.
/// All points are in the node's own space.
class SuckEffectNode : public engine::Node {
public:
    void setTexture(engine::Texture* texture);
    /// Draws what was painted into the canvas, from the canvas's own texture: read back into memory and uploaded anew,
    /// a card's picture of 504 by 720 had cost the software driver 1 to 2 ms for the upload alone.
    void setTexture(engine::Ref<engine::RenderTexture> canvas);
    /// Scales the picture, not the node. Repeated calls compound.
    void setScale(float scale) override { m_halfSize = m_halfSize * scale; }
    /// The first three points of the edge's Bézier curve, which should rise; the fourth is the end point.
    void setLeftControlPoints(std::span<const engine::Vec2> points) { m_left.setControlPoints(points); }
    void setRightControlPoints(std::span<const engine::Vec2> points) { m_right.setControlPoints(points); }

    /// Does nothing without a texture.
    void start();
    void draw(engine::Renderer& renderer, const engine::Affine& toWorld) override;

    bool m_fast = false;
    engine::Vec2 m_startPoint{384, 512}; ///< The picture's centre.
    engine::Vec2 m_endPoint{600, 990};
    /// The picture has gone in. Its last shape is drawn until the node is removed.
    engine::Signal<> completed;

private:
    static constexpr int kRows = 20;
    static constexpr int kCurvePoints = 100;
    static constexpr int kLeastStep = 2;

    struct Edge {
        void setControlPoints(std::span<const engine::Vec2> points);
        /// Stands the edge upright between two points, and aims each row at the first curve point above it.
        void layOut(engine::Vec2 bottom, engine::Vec2 top, engine::Vec2 end);
        /// False once no row has further to go along the curve.
        bool advance(float pull, int step);

        std::array<engine::Vec2, 3> controls;
        std::array<engine::Vec2, kCurvePoints> curve;
        std::array<engine::Vec2, kRows> vertices;
        std::array<int, kRows> aims{};
    };

    void updateDraw();

    Edge m_left, m_right;
    engine::Ref<engine::Texture> m_texture;
    engine::Ref<engine::RenderTexture> m_canvas;
    engine::Vec2 m_halfSize{252, 360};
    int m_step = kLeastStep;
    int m_settledTicks = 0;
};
