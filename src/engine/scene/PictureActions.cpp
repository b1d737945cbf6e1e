#include "engine/scene/PictureActions.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <limits>
#include <memory>
#include <optional>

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

/// The waves' phase at a point within the radius, by how far within it lies.
constexpr float kRadiansPerPoint = 0.1f;

/// The points of a ripple's grid over what a camera sees, and the quads that draw it. A point that the waves never
/// move on the target by more than half a pixel is left at rest, so the picture differs from that of the whole grid
/// by no more than that; the waves die away towards the rim, and in perspective a raised point moves only away from
/// the middle of the view, so around both many points rest, and the driver is spared half of the grid's triangles. The
/// cells that move are quads of their own and the resting rest of the grid a few large ones, which show the same
/// pixels: their corners are points of the grid, and the cells beside them meet them along straight edges. Where the
/// waves bend the grid little, a square of four cells that move is drawn as one quad, or as two of two cells, when
/// what it passes over would show within half a pixel of where the whole grid shows it; a square shares its edges with
/// the cells beside it, so that the driver leaves no pixels bare between them.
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
    using Triangle = std::array<int, 3>;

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
        layOutMovingCells();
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
        return position.distanceTo(m_camera.area.center()) * height / (eye - height) * pixelsPerPoint();
    }

    /// How far the waves raise a point, at most, and how far on their way they are there: its height is the
    /// imaginary part of this times the turn of the waves' phase.
    static std::complex<float> wave(const Point& point, const Ripple& ripple)
    {
        const float strength = point.inside / ripple.radius;
        return std::polar(std::abs(ripple.amplitude) * strength * strength, point.inside * kRadiansPerPoint);
    }

    /// The farthest, in pixels of the target, that a place shows from where the whole grid shows it, when the whole
    /// grid raises it as the waves `whole` and a coarser drawing as the waves `drawn`, neither higher than `highest`.
    float largestMiss(Vec2 position, std::complex<float> whole, std::complex<float> drawn, float highest) const
    {
        const float eye = m_camera.eyeDistance;
        if (highest >= eye)
            return std::numeric_limits<float>::infinity();
        // Heights h and h + miss, neither above the highest, show d (h + miss) / (eye - h - miss) - d h / (eye - h)
        // apart, at d from the middle of the view.
        const float miss = std::abs(whole - drawn);
        return position.distanceTo(m_camera.area.center()) * miss * eye / ((eye - highest) * (eye - highest)) *
               pixelsPerPoint();
    }

    float pixelsPerPoint() const
    {
        return std::max(m_camera.viewport.size.width / m_camera.area.size.width,
                        m_camera.viewport.size.height / m_camera.area.size.height);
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
                    addQuad(quad(ended.first, ended.firstRow, ended.last, row));
            }
            std::swap(below, here);
        }
    }

    /// How the four cells of a square of the grid are drawn: each on its own, as one quad, as two quads of two cells
    /// side by side, or as two of two cells one above the other.
    enum class Square { Cells, Whole, Wide, Tall };
    /// A square's sides.
    enum Side { Below, Right, Above, Left };

    bool movesAt(int column, int row) const { return m_points[static_cast<std::size_t>(pointAt(column, row))].moves; }

    struct GridPoint {
        int column, row;
    };

    /// Whether the place halfway between the points `whole`, as the whole grid draws it, shows within half a pixel
    /// of there when drawn halfway between the points `drawn` instead: halfway between a point and itself is the
    /// point.
    bool showsNear(std::array<GridPoint, 2> whole, std::array<GridPoint, 2> drawn) const
    {
        const auto point = [&](GridPoint at) -> const Point& {
            return m_points[static_cast<std::size_t>(pointAt(at.column, at.row))];
        };
        const auto halfway = [&](std::array<GridPoint, 2> ends) {
            return (wave(point(ends[0]), m_ripple) + wave(point(ends[1]), m_ripple)) / 2.f;
        };
        float highest = 0;
        for (const GridPoint at : {whole[0], whole[1], drawn[0], drawn[1]})
            highest = std::max(highest, std::abs(wave(point(at), m_ripple)));
        const Vec2 position = (point(whole[0]).position + point(whole[1]).position) * 0.5f;
        return largestMiss(position, halfway(whole), halfway(drawn), highest) <= kLeastShift;
    }

    /// The fewest quads that draw the square of four cells from (`column`, `row`) with each point that they pass over
    /// showing within half a pixel of where the whole grid shows it. Only a square whose nine points all move is
    /// drawn with fewer, so that no calm quad meets it.
    Square squareOf(int column, int row) const
    {
        for (int y = row; y <= row + 2; ++y) {
            for (int x = column; x <= column + 2; ++x) {
                if (!movesAt(x, y))
                    return Square::Cells;
            }
        }
        const GridPoint bottomLeft{column, row};
        const GridPoint below{column + 1, row};
        const GridPoint bottomRight{column + 2, row};
        const GridPoint left{column, row + 1};
        const GridPoint centre{column + 1, row + 1};
        const GridPoint right{column + 2, row + 1};
        const GridPoint topLeft{column, row + 2};
        const GridPoint above{column + 1, row + 2};
        const GridPoint topRight{column + 2, row + 2};
        const auto near = [&](GridPoint shown, GridPoint first, GridPoint second) {
            return showsNear({shown, shown}, {first, second});
        };
        const bool alongTheBottomAndTop = near(below, bottomLeft, bottomRight) && near(above, topLeft, topRight);
        const bool alongTheSides = near(left, bottomLeft, topLeft) && near(right, bottomRight, topRight);
        // The whole square's two triangles meet from its bottom right to its top left, as drawQuads splits a quad,
        // and hold the cells' triangles, so that nothing between the points shows farther off than they do.
        if (alongTheBottomAndTop && alongTheSides && near(centre, bottomRight, topLeft))
            return Square::Whole;
        // Two cells side by side are drawn as triangles from their left middle below and their right middle above
        // (laySquare), whose long edges cross the line between the cells' halfway up.
        if (alongTheBottomAndTop && near(centre, left, right) && showsNear({below, centre}, {left, bottomRight}) &&
            showsNear({centre, above}, {right, topLeft}))
            return Square::Wide;
        if (alongTheSides && near(centre, below, above) && showsNear({left, centre}, {below, topLeft}) &&
            showsNear({centre, right}, {above, bottomRight}))
            return Square::Tall;
        return Square::Cells;
    }

    /// Whether a square drawn so shows the point halfway along that side.
    static bool usesMiddleOf(Square square, Side side)
    {
        switch (square) {
        case Square::Cells: return true;
        case Square::Whole: return false;
        case Square::Wide: return side == Left || side == Right;
        case Square::Tall: return side == Below || side == Above;
        }
        return true;
    }

    /// The cells that move, by squares of four where the waves bend them little and one by one elsewhere. A square's
    /// side keeps its middle point where the cells beyond it show that point: sharing their edges, rather than having
    /// a point of theirs in the middle of its own, leaves the driver no pixels along them to leave bare. On the grid's
    /// rim it keeps it too, since there the picture ends where the whole grid's edge runs through it.
    void layOutMovingCells()
    {
        const int squareColumns = m_ripple.columns / 2;
        const int squareRows = m_ripple.rows / 2;
        std::vector<Square> squares(static_cast<std::size_t>(squareColumns * squareRows), Square::Cells);
        // Of the square that holds the cell, Cells beyond the squares, and nothing beyond the grid.
        const auto squareAt = [&](int column, int row) -> std::optional<Square> {
            if (column < 0 || row < 0 || column >= m_ripple.columns || row >= m_ripple.rows)
                return std::nullopt;
            if (column / 2 >= squareColumns || row / 2 >= squareRows)
                return Square::Cells;
            return squares[static_cast<std::size_t>(row / 2 * squareColumns + column / 2)];
        };
        for (int row = 0; row + 1 < m_ripple.rows; row += 2) {
            for (int column = 0; column + 1 < m_ripple.columns; column += 2)
                squares[static_cast<std::size_t>(row / 2 * squareColumns + column / 2)] = squareOf(column, row);
        }
        for (int row = 0; row < m_ripple.rows; ++row) {
            for (int column = 0; column < m_ripple.columns; ++column) {
                if (squareAt(column, row) == Square::Cells && !isCalm(column, row))
                    addQuad(quad(column, row, column + 1, row + 1));
            }
        }
        for (int row = 0; row + 1 < m_ripple.rows; row += 2) {
            for (int column = 0; column + 1 < m_ripple.columns; column += 2) {
                const Square square = *squareAt(column, row);
                if (square == Square::Cells)
                    continue;
                const auto kept = [&](Side side, std::optional<Square> beyond, Side its) {
                    return usesMiddleOf(square, side) || !beyond || usesMiddleOf(*beyond, its);
                };
                laySquare(column, row, square,
                          {kept(Below, squareAt(column, row - 1), Above), kept(Right, squareAt(column + 2, row), Left),
                           kept(Above, squareAt(column, row + 2), Below),
                           kept(Left, squareAt(column - 1, row), Right)});
            }
        }
    }

    /// Draws the square of four cells from (`column`, `row`) as its quads, each a fan of triangles through the
    /// points halfway along the sides that are kept, by Side.
    void laySquare(int column, int row, Square square, std::array<bool, 4> kept)
    {
        const int bottomLeft = pointAt(column, row);
        const int bottomRight = pointAt(column + 2, row);
        const int topLeft = pointAt(column, row + 2);
        const int topRight = pointAt(column + 2, row + 2);
        const int below = pointAt(column + 1, row);
        const int right = pointAt(column + 2, row + 1);
        const int above = pointAt(column + 1, row + 2);
        const int left = pointAt(column, row + 1);
        // Around a quad from its apex, leaving out the middle points that are not kept.
        const auto fan = [&](int apex, std::initializer_list<std::pair<int, std::optional<Side>>> rim) {
            std::vector<int> points;
            for (const auto& [point, side] : rim) {
                if (!side || kept[*side])
                    points.push_back(point);
            }
            for (std::size_t next = 1; next < points.size(); ++next)
                m_faces.push_back({apex, points[next - 1], points[next]});
        };
        switch (square) {
        case Square::Whole:
            if (kept[Left])
                fan(left, {{bottomLeft, {}}, {below, Below}, {bottomRight, {}}, {topLeft, {}}});
            else
                fan(topLeft, {{bottomLeft, {}}, {below, Below}, {bottomRight, {}}});
            if (kept[Right])
                fan(right, {{topRight, {}}, {above, Above}, {topLeft, {}}, {bottomRight, {}}});
            else
                fan(bottomRight, {{topRight, {}}, {above, Above}, {topLeft, {}}});
            break;
        case Square::Wide:
            fan(left, {{bottomLeft, {}}, {below, Below}, {bottomRight, {}}, {right, {}}});
            fan(right, {{topRight, {}}, {above, Above}, {topLeft, {}}, {left, {}}});
            break;
        case Square::Tall:
            fan(below, {{above, {}}, {topLeft, {}}, {left, Left}, {bottomLeft, {}}});
            fan(above, {{below, {}}, {bottomRight, {}}, {right, Right}, {topRight, {}}});
            break;
        case Square::Cells: break;
        }
    }

    /// Two triangles, as Renderer::drawQuads makes them of its corners.
    void addQuad(const Quad& corners)
    {
        const auto [bottomLeft, bottomRight, topLeft, topRight] = corners;
        m_faces.push_back({bottomLeft, bottomRight, topLeft});
        m_faces.push_back({topLeft, bottomRight, topRight});
    }

    /// Keeps only the points that the triangles use, in the order of their first use: the points within a calm quad
    /// would be copied for every frame and sent to the driver for nothing.
    void keepCornersOnly()
    {
        constexpr std::uint32_t kUnused = std::numeric_limits<std::uint32_t>::max();
        std::vector<std::uint32_t> kept(m_points.size(), kUnused);
        std::vector<Point> corners;
        for (const Triangle& face : m_faces) {
            for (const int point : face) {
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
    std::vector<Point> m_points;   ///< Row by row from the bottom, until keepCornersOnly().
    std::vector<Triangle> m_faces; ///< By the points of the whole grid.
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
