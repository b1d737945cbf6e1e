#include "engine/scene/PictureActions.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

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

/// The points of a ripple's grid over what a camera sees, and the quads that draw it. A point that the waves never
/// move on the target by more than half a pixel is left at rest, so the picture differs from that of the whole grid
/// by no more than that; the waves die away towards the rim, and in perspective a raised point moves only away from
/// the middle of the view, so around both many points rest, and the driver is spared half of the grid's triangles. The
/// cells that move are quads of their own and the resting rest of the grid a few large ones, which show the same
/// pixels: their corners are points of the grid, and the cells beside them meet them along straight edges.
class GridLayout {
public:
    struct Point {
        Vec2 position;
        Vec2 texCoord;
        float inside = 0; ///< How far within the radius.
        bool moves = false;
    };
    /// Grid points at its bottom left, bottom right, top left and top right corner.
    using Quad = std::array<int, 4>;

    /// The ripple needs a column and a row at least.
    GridLayout(const Ripple& ripple, const Camera& camera) : m_ripple(ripple), m_camera(camera)
    {
        const Rect& area = camera.area;
        for (int row = 0; row <= m_ripple.rows; ++row) {
            for (int column = 0; column <= m_ripple.columns; ++column) {
                const float u = static_cast<float>(column) / static_cast<float>(m_ripple.columns);
                const float v = static_cast<float>(row) / static_cast<float>(m_ripple.rows);
                const Vec2 position = area.origin + Vec2(u * area.size.width, v * area.size.height);
                const float inside = m_ripple.radius - position.distanceTo(m_ripple.center);
                m_points.push_back({position, {u, 1 - v}, inside, largestShift(position, inside) > kLeastShift});
            }
        }
        layOutCalmRuns();
        for (int row = 0; row < m_ripple.rows; ++row) {
            for (int column = 0; column < m_ripple.columns; ++column) {
                if (!isCalm(column, row))
                    m_quads.push_back(quad(column, row, column + 1, row + 1));
            }
        }
        keepCornersOnly();
    }

    bool fits(const Ripple& ripple, const Camera& camera) const { return ripple == m_ripple && camera == m_camera; }
    /// Those that are corners of the quads, some half of the grid's.
    const std::vector<Point>& points() const { return m_points; }
    /// The quads' triangles, by the indices of their points: the cells share their corners.
    const std::vector<std::uint32_t>& triangles() const { return m_triangles; }

private:
    static constexpr float kLeastShift = 0.5f; ///< In pixels of the target.

    /// The farthest that the waves ever move a point on the target, in pixels. They raise it towards the eye by at
    /// most the amplitude times the square of its strength, and the perspective shows a point raised by h at d from
    /// the middle of the view d h / (eye - h) further out; lowered, it moves in by less. Without perspective the
    /// heights do not show.
    float largestShift(Vec2 position, float inside) const
    {
        const float eye = m_camera.eyeDistance;
        if (inside <= 0 || eye <= 0)
            return 0;
        const float strength = inside / m_ripple.radius;
        const float height = std::abs(m_ripple.amplitude) * strength * strength;
        if (height >= eye)
            return std::numeric_limits<float>::infinity();
        const float pixelsPerPoint = std::max(m_camera.viewport.size.width / m_camera.area.size.width,
                                              m_camera.viewport.size.height / m_camera.area.size.height);
        return position.distanceTo(m_camera.area.center()) * height / (eye - height) * pixelsPerPoint;
    }

    int pointAt(int column, int row) const { return row * (m_ripple.columns + 1) + column; }

    Quad quad(int firstColumn, int firstRow, int lastColumn, int lastRow) const
    {
        return {pointAt(firstColumn, firstRow), pointAt(lastColumn, firstRow), pointAt(firstColumn, lastRow),
                pointAt(lastColumn, lastRow)};
    }

    bool isCalm(int column, int row) const
    {
        const Quad corners = quad(column, row, column + 1, row + 1);
        return std::ranges::none_of(corners, [&](int point) { return m_points[point].moves; });
    }

    /// Each run of calm cells in a row becomes one quad, which grows upwards while the rows above have the same run.
    void layOutCalmRuns()
    {
        struct Run {
            int first, last, firstRow;
            bool operator==(const Run& other) const { return first == other.first && last == other.last; }
        };
        std::vector<Run> below;
        std::vector<Run> here;
        for (int row = 0; row <= m_ripple.rows; ++row) {
            here.clear();
            for (int column = 0; row < m_ripple.rows && column < m_ripple.columns;) {
                if (!isCalm(column, row)) {
                    ++column;
                    continue;
                }
                Run run{column, column, row};
                while (run.last < m_ripple.columns && isCalm(run.last, row))
                    ++run.last;
                column = run.last;
                if (const auto same = std::ranges::find(below, run); same != below.end())
                    run.firstRow = same->firstRow;
                here.push_back(run);
            }
            for (const Run& ended : below) {
                if (std::ranges::find(here, ended) == here.end())
                    m_quads.push_back(quad(ended.first, ended.firstRow, ended.last, row));
            }
            std::swap(below, here);
        }
    }

    /// Makes each quad two triangles, as Renderer::drawQuads makes them of its corners, and keeps only the points that
    /// they use, in the order of their first use: the points within a calm quad would be copied for every frame and
    /// sent to the driver for nothing.
    void keepCornersOnly()
    {
        constexpr std::uint32_t kUnused = std::numeric_limits<std::uint32_t>::max();
        std::vector<std::uint32_t> kept(m_points.size(), kUnused);
        std::vector<Point> corners;
        for (const auto& [bottomLeft, bottomRight, topLeft, topRight] : m_quads) {
            for (const int point : {bottomLeft, bottomRight, topLeft, topLeft, bottomRight, topRight}) {
                std::uint32_t& index = kept[static_cast<std::size_t>(point)];
                if (index == kUnused) {
                    index = static_cast<std::uint32_t>(corners.size());
                    corners.push_back(m_points[static_cast<std::size_t>(point)]);
                }
                m_triangles.push_back(index);
            }
        }
        m_points = std::move(corners);
    }

    Ripple m_ripple;
    Camera m_camera;
    std::vector<Point> m_points; ///< Row by row from the bottom, until keepCornersOnly().
    std::vector<Quad> m_quads;
    std::vector<std::uint32_t> m_triangles;
};

/// What the grids made so far leave to the next. A screen that replaces another with the same ripple is built while
/// the other still stands, and so its grid takes over the other's picture and layout: the driver need not clear a
/// fresh picture of some megabytes, nor the grid be laid out again, whenever such a screen opens. Both go once no
/// grid holds them.
struct Legacy {
    Ref<Texture> prepared; ///< For the first grid, made as GL started.
    bool wasPrepared = false;
    Weak<Texture> picture;
    std::weak_ptr<const GridLayout> layout;
};

Legacy& legacy()
{
    static Legacy legacy;
    return legacy;
}

/// Paints the node into a picture of the target's size and draws that on a grid whose points rise and fall. Grids may
/// share the picture, since each paints it whole just before drawing from it, unless it holds what it would paint.
class RippleGrid : public NodeEffect {
public:
    explicit RippleGrid(const Ripple& ripple)
        : m_ripple(ripple), m_picture(sharedPicture()), m_layout(legacy().layout.lock())
    {}

    void setProgress(float progress) { m_progress = progress; }

    void draw(Renderer& renderer, const std::function<void()>& content) override
    {
        const Camera camera = renderer.camera();
        const int width = static_cast<int>(camera.viewport.size.width);
        const int height = static_cast<int>(camera.viewport.size.height);
        if (!m_picture || m_picture->size() != Size(width, height))
            m_picture = pictureOf(width, height);
        renderer.repaintTexture(*m_picture, camera.area, colors::Clear, content);

        if (m_ripple.columns < 1 || m_ripple.rows < 1)
            return;
        if (!m_layout || !m_layout->fits(m_ripple, camera)) {
            m_layout = layoutOf(m_ripple, camera);
            m_vertices.clear();
        }
        raise();
        renderer.drawIndexedMesh({m_picture}, {}, m_vertices, m_layout->triangles());
    }

private:
    static constexpr float kRadiansPerPoint = 0.1f;

    /// The prepared picture, or else the one that other grids hold.
    static Ref<Texture> sharedPicture()
    {
        Legacy& shared = legacy();
        return shared.prepared ? std::exchange(shared.prepared, nullptr) : shared.picture.lock();
    }

    static Ref<Texture> pictureOf(int width, int height)
    {
        if (Ref<Texture> shared = sharedPicture(); shared && shared->size() == Size(width, height))
            return shared;
        auto picture = make<Texture>(width, height);
        legacy().picture = picture;
        return picture;
    }

    static std::shared_ptr<const GridLayout> layoutOf(const Ripple& ripple, const Camera& camera)
    {
        if (auto last = legacy().layout.lock(); last && last->fits(ripple, camera))
            return last;
        auto layout = std::make_shared<const GridLayout>(ripple, camera);
        legacy().layout = layout;
        return layout;
    }

    /// The waves are highest in the middle and die away towards the rim. Only the heights of the points that move
    /// change from one frame to the next.
    void raise()
    {
        const auto& points = m_layout->points();
        if (m_vertices.size() != points.size()) {
            m_vertices.clear();
            for (const GridLayout::Point& point : points)
                m_vertices.push_back({point.position, point.texCoord, colors::White, 0});
        }
        const float phase = 2 * kPi * static_cast<float>(m_ripple.waves) * m_progress;
        for (std::size_t index = 0; index < points.size(); ++index) {
            const float inside = points[index].inside;
            if (!points[index].moves)
                continue;
            const float strength = inside / m_ripple.radius;
            m_vertices[index].z =
                std::sin(phase + inside * kRadiansPerPoint) * m_ripple.amplitude * strength * strength;
        }
    }

    Ripple m_ripple;
    float m_progress = 0;
    Ref<Texture> m_picture;
    std::shared_ptr<const GridLayout> m_layout;
    std::vector<Vertex> m_vertices; ///< One for each point of the layout, raised towards the eye for the frame.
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

void prepareRipples(Size pixels)
{
    Legacy& shared = legacy();
    if (std::exchange(shared.wasPrepared, true) || pixels.empty())
        return;
    shared.prepared = make<Texture>(static_cast<int>(pixels.width), static_cast<int>(pixels.height));
    shared.prepared->upload();
    shared.picture = shared.prepared;
}

void forgetRipples()
{
    legacy() = {};
}

} // namespace engine::act
