// The campaigns' maps. Each is one tall picture, of which a recipe paints the strip `band` of `bands`, from the top.
#include "art/Theme.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

// The road swings from side to side, with a level at each bend. The layout of a chapter has the same numbers.
constexpr double kFirstBend = 330;
// Measured in pixels of the whole picture: the bends lie at 330, 555, 780 and so on up to 2355.
constexpr double kBendGap = 225;
// To either side of the middle, so neighbouring bends are 280 apart across.
constexpr double kSwing = 140;
constexpr int kBends = 10;

constexpr Tint kEarth = Tint::hex(0xc9a56b);
constexpr Tint kTimber = Tint::hex(0x7a4a26);

/// Places on the whole picture are `Spot`s, whose y points up. All strips throw the same dice, so they join up.
class Strip {
public:
    // A type of its own, so that a place with y up can't be handed to the canvas without going
    // through at().
    struct Spot {
        double x, y;
    };

    // m_top is the height of the strip's upper edge in the whole picture. With a canvas 800 high
    // and 4 bands, the whole is 3200 high, band 1 has its top at 3200 and band 4 at 800. The
    // initialiser of m_top reads height, so height must stay declared before it.
    Strip(Canvas& canvas, const Brush& brush)
        : dice(unsigned(brush.step.number("seed", 1))),
          width(canvas.width()),
          height(canvas.height() * brush.step.number("bands", 1)),
          m_canvas(canvas),
          m_top(height - canvas.height() * (brush.step.number("band", 1) - 1))
    {}

    // Turns y over and shifts it into the strip: with m_top at 800, a spot at 800 lands on the
    // upper edge and a spot at 0 lands 800 below it.
    Point at(Spot spot) const { return {spot.x, m_top - spot.y}; }
    // True if something that extends `reach` from the spot can touch the strip, even when the spot
    // itself lies above or below it.
    bool shows(Spot spot, double reach) const
    {
        return std::abs(at(spot).y - m_canvas.centre().y) < m_canvas.height() / 2 + reach;
    }
    // Throws over the whole picture, not the strip, since all strips must get the same places.
    Spot anywhere() { return {dice(0, width), dice(0, height)}; }

    /// Soft spots of light or shade all over, one to so many square points.
    void dapple(double area, double smallest, double largest, Tint from, Tint to)
    {
        // The count comes from the whole picture, so it is equal in all strips: 720 by 3200 with
        // an area of 9000 gives 256 spots.
        for (int count = int(width * height / area); count > 0; --count) {
            const Spot spot = anywhere();
            const double radius = dice(smallest, largest);
            const Tint tint = from.toward(to, dice());
            // The test comes after all the throws for this spot. Skipping earlier would leave the
            // dice of this strip out of step with its neighbours, and the seams would show.
            if (shows(spot, radius))
                m_canvas.glow(at(spot), radius, tint);
        }
    }

    void darkenSides(Tint shade)
    {
        const Tint none = shade.alpha(0);
        // The seven tints are evenly spaced and the middle three are clear, so the middle third of
        // the width stays untouched. The shade depends on x alone and therefore matches from strip
        // to strip.
        m_canvas.plate().fill(m_canvas.across({shade, shade.alpha(.25), none, none, none, shade.alpha(.25), shade}));
    }

    Dice dice;
    const double width, height;

private:
    Canvas& m_canvas;
    double m_top;
};

/// Land seen from above, with a road, two rivers, and woods of the recipe's emoji.
class Country : Strip {
public:
    Country(Canvas& canvas, const Brush& brush) : Strip(canvas, brush), m_canvas(canvas), m_ground(brush.tint) {}

    void paint(const std::vector<std::string>& props, Tint water)
    {
        // The order is that of the layers: the road runs over the rivers, the bridges cover the
        // crossings, and props stand on top. Each step also draws from the shared dice, so moving
        // a step changes the look of the later ones.
        m_canvas.plate().fill(m_ground.darker(.3));
        // First large, faint patches, then fine grain. The second call makes ten times as many
        // spots.
        dapple(9000, 70, 190, m_ground.darker(.7).alpha(.35), m_ground.lighter(.15).alpha(.4));
        dapple(900, 2, 6, m_ground.darker(.7).alpha(.6), m_ground.lighter(.5).alpha(.6));
        for (const double river : kRivers)
            paintRiver(river, water);
        paintRoad();
        for (const double river : kRivers)
            paintBridge(river);
        plant(props);
        darkenSides(m_ground.darker(1).alpha(.7));
    }

private:
    // Each river lies halfway between two bends, at 667.5 and 1792.5. There the cosine in roadX()
    // is 0, so the road crosses at the middle of the width, where paintBridge() puts the bridge.
    static constexpr std::array kRivers{kFirstBend + 1.5 * kBendGap, kFirstBend + 6.5 * kBendGap};
    // Half a gap past the last bend, at 2467.5, where the road is again in the middle.
    static constexpr double kLastTurn = kFirstBend + (kBends - .5) * kBendGap;

    double roadX(double y) const
    {
        // A half turn of the cosine for each gap: 140 left of the middle at y 330, 140 right of it
        // at 555. Above kLastTurn y is held, so the road goes straight up to the square.
        return width / 2 - kSwing * std::cos((std::min(y, kLastTurn) - kFirstBend) / kBendGap * kTurn / 2);
    }
    // Swings by up to 34 and is exactly `river` at the middle of the width, which paintBridge()
    // relies on.
    double riverY(double river, double x) const { return river + 34 * std::sin((x - width / 2) / 95); }
    Spot square() const { return {width / 2, kLastTurn + 130}; }

    void paintRiver(double river, Tint water)
    {
        std::vector<Point> course;
        // Starts and ends 20 outside the picture, so that the ends of the strokes don't show.
        for (double x = -20; x <= width + 20; x += 8)
            course.push_back(at({x, riverY(river, x)}));
        // One path is stroked from widest to narrowest, so each stroke leaves a rim of the one
        // before: bank, deep water, shallows, shine.
        m_canvas.line(course)
            .stroke(kEarth.darker(.45).alpha(.7), 92)
            .stroke(water.darker(.45), 76)
            .stroke(water.darker(.2), 58)
            .stroke(water.lighter(.1).alpha(.5), 26);
        // Every strip throws for and paints all ripples; those of other strips fall outside the
        // canvas. The offset of at most 26 keeps them within the 58 wide band of water.
        for (int ripple = 0; ripple < 40; ++ripple) {
            const double x = dice(0, width), off = dice(-26, 26);
            m_canvas.line({at({x, riverY(river, x) + off}), at({x + 16, riverY(river, x + 16) + off})})
                .stroke(water.lighter(.8).alpha(.55), 2);
        }
    }

    void paintRoad()
    {
        std::vector<Point> course;
        // Begins below the picture and ends inside the square, so neither end is seen.
        for (double y = -40; y <= square().y + 100; y += 6)
            course.push_back(at({roadX(y), y}));
        const Tint earth = kEarth.toward(m_ground, .18);
        // Road and square are painted together in each tint before the next tint starts. Finishing
        // the road first would draw the dark rim of the square across it.
        for (const auto& [tint, breadth] :
             {std::pair{m_ground.darker(.8).alpha(.35), 74.}, {earth.darker(.4), 60.}, {earth.darker(.12), 50.}}) {
            m_canvas.line(course).stroke(tint, breadth);
            // The square is 340 by 100, grown by half the breadth on each side, so its rims are as
            // wide as the road's. The corner is the upper left one, hence the added height in y.
            m_canvas
                .box(at({square().x - 170 - breadth / 2, square().y + 40 + breadth / 2}), 340 + breadth, 100 + breadth,
                     70)
                .fill(tint);
        }
        // Pebbles lie up to 22 from the middle and have a radius of up to 3, which keeps them on
        // the innermost 50 wide stroke.
        for (double y = 0; y < square().y; y += 7)
            m_canvas.circle(at({roadX(y) + dice(-22, 22), y}), dice(1, 3)).fill(earth.darker(dice(.2, .55)));
    }

    void paintBridge(double river)
    {
        const Spot near{roadX(river - 48), river - 48}, far{roadX(river + 48), river + 48};
        // The angle is in turns clockwise from straight up, as toward() takes it, so the
        // difference in x comes first in atan2. At the first river the road climbs to the left and
        // this gives about -.17.
        const double along = std::atan2(far.x - near.x, far.y - near.y) / kTurn;
        const Point middle = at({width / 2, river});
        // Thirteen planks, 12 apart. The dark strokes are 14 wide and the light ones 10, so a dark
        // joint of 2 remains between neighbours.
        for (int plank = -6; plank <= 6; ++plank) {
            const Point centre = middle.toward(along, plank * 12);
            m_canvas.line({centre.toward(along + .25, 30), centre.toward(along - .25, 30)})
                .stroke(kTimber.darker(.6), 14)
                .stroke(kTimber.lighter(dice(0, .25)), 10);
        }
        // The rails lie 34 to either side, just outside the planks' half length of 30, and reach
        // 80 each way, a little past the last plank.
        for (const double side : {.25, -.25}) {
            const Point rail = middle.toward(along + side, 34);
            m_canvas.line({rail.toward(along, 80), rail.toward(along, -80)})
                .stroke(kTimber.darker(.7), 9)
                .stroke(kTimber, 5);
        }
    }

    bool isFree(Spot spot) const
    {
        // Measures from a point 12 below the spot, against the river's height at the same x. The
        // bank reaches 46 from the course, so some 20 stay bare beyond it.
        const auto isWet = [&](double river) { return std::abs(spot.y - 12 - riverY(river, spot.x)) < 66; };
        // The distance is taken sideways only, which misses a slanting road just above or below
        // the spot. The test is therefore made at three heights.
        const auto isTrodden = [&](double ahead) { return std::abs(spot.x - roadX(spot.y + ahead)) < 88; };
        // The height of the nearest bend: for y 600, (600 - 330) / 225 rounds to 1, which gives
        // 555. A circle of 135 round it stays clear for the level.
        const double bend = kFirstBend + std::round((spot.y - kFirstBend) / kBendGap) * kBendGap;
        return std::ranges::none_of(kRivers, isWet) && std::ranges::none_of(std::array{-36., 0., 36.}, isTrodden) &&
               std::hypot(spot.x - roadX(bend), spot.y - bend) > 135 &&
               std::hypot((spot.x - square().x) / 1.6, spot.y - square().y) > 165;
    }

    /// The first two kinds grow in woods, which thicken towards the sides. The others lie about singly.
    void plant(const std::vector<std::string>& props)
    {
        struct Prop {
            Spot spot;
            std::size_t kind;
            double size;
        };
        std::vector<Prop> planted;
        // With fewer than three props nothing is planted, which also keeps props.size() - 2 above
        // 0 for the remainder below. Otherwise a picture of 720 by 3200 gets 1536 tries, many of
        // which fail.
        for (int tries = props.size() < 3 ? 0 : int(width * height / 1500); tries > 0; --tries) {
            const Spot spot = anywhere();
            // Runs from 0 in the middle to 1 at the sides, and the sine moves the edge of the
            // woods by up to .3. In the middle it can't exceed .3, so no wood grows there.
            const double wildness = std::abs(spot.x / width - .5) * 2 + .3 * std::sin(spot.y / 130 + spot.x / 90);
            const bool isWood = wildness > .68;
            const double room = isWood ? 40 : 74;
            const auto crowds = [&](const Prop& other) {
                return std::hypot(other.spot.x - spot.x, other.spot.y - spot.y) < room;
            };
            // These tests may decide whether dice are thrown because they come out alike in every
            // strip. A test with shows() here would break that, so props of other strips are
            // planted too.
            if (isFree(spot) && std::ranges::none_of(planted, crowds))
                planted.push_back(isWood ? Prop{spot, dice() < .3, dice(66, 104)}
                                         : Prop{spot, 2 + planted.size() % (props.size() - 2), dice(28, 44)});
        }
        // y points up, so the highest come first and those lower down, nearer to the viewer,
        // overlap them.
        std::ranges::sort(planted, std::greater{}, [](const Prop& prop) { return prop.spot.y; });
        for (const auto& [spot, kind, size] : planted) {
            // Leaving out other strips' props is harmless here, as no dice are thrown from this
            // point on. The reach is more than the size, so a prop cut by a seam is painted in
            // both strips.
            if (!shows(spot, size * 1.2))
                continue;
            // A shadow under the prop, a little to the right, painted before it.
            m_canvas.glow(at({spot.x + size * .08, spot.y - size * .3}), size * .62, m_ground.darker(1).alpha(.6));
            m_canvas.emoji(props[kind], at(spot), size);
        }
    }

    // Strip keeps its own reference private, so Country holds a second one to the same canvas.
    Canvas& m_canvas;
    Tint m_ground;
};

void country(Canvas& canvas, const Brush& brush)
{
    // Red, green and blue from 0 to 255, which are divided because Tint wants shares of 1: the
    // default becomes about .27, .59 and .88.
    const auto water = brush.step.numbers("water", {70, 150, 225});
    Country(canvas, brush).paint(brush.step.words, {water[0] / 255, water[1] / 255, water[2] / 255});
}

/// The nation war's field from above: ten castles on a ring, six gold mines within it, the roads that join them, two
/// rivers, and woods and hills of the recipe's emoji on the rest. The places are those of the war's map, in its world
/// units from the centre with y up, of which the picture shows `world` across.
class Battlefield {
public:
    // m_scale is pixels per world unit, for both directions: a canvas 1100 wide that shows 5500
    // gives .2, so a castle's ground of radius 150 is 30 pixels.
    Battlefield(Canvas& canvas, const Brush& brush)
        : m_canvas(canvas),
          m_ground(brush.tint),
          m_dice(unsigned(brush.step.number("seed", 1))),
          m_scale(canvas.width() / brush.step.number("world", 5500))
    {}

    void paint(const std::vector<std::string>& props, Tint water)
    {
        // Rivers and roads must come before plant(), because they fill m_rivers and m_roads, which
        // isFree() reads. Roads come after rivers so that they cross over them.
        m_canvas.plate().fill(m_ground);
        for (int patch = 0; patch < 160; ++patch)
            m_canvas.glow(m_canvas.at(m_dice(), m_dice()), m_canvas.side() * m_dice(.03, .09),
                          m_ground.toward(kEarth, m_dice(0, .5)).darker(m_dice(0, .35)).alpha(.45));
        for (int speck = 0; speck < 2400; ++speck)
            m_canvas.circle(m_canvas.at(m_dice(), m_dice()), m_dice(1, 3))
                .fill(m_ground.darker(m_dice(.2, .6)).alpha(.5));
        // The courses start and end at 2800, outside the 2750 that the default world shows to each
        // side, so the rivers seem to flow on.
        paintRiver({{-2800, 1500}, {-1800, 1150}, {-700, 1500}, {200, 1850}, {900, 2800}}, water);
        paintRiver({{2800, -1300}, {1900, -1000}, {900, -1550}, {-300, -1650}, {-1000, -2800}}, water);
        paintRoads();
        plant(props);
        for (const Place& castle : kCastles)
            m_canvas.circle(at(castle), 150 * m_scale).fill(kEarth.darker(.25).alpha(.8)).stroke(kStone, 26 * m_scale);
        for (const Place& mine : kMines)
            m_canvas.circle(at(mine), 110 * m_scale).fill(kEarth.darker(.45).alpha(.75));
        // The first two of three tints are clear, so the darkening begins at .36 of the side. It
        // is full at .72, about where the corners of a square picture are.
        m_canvas.plate().fill(Paint::radial(m_canvas.centre(), m_canvas.side() * .72,
                                            {m_ground.alpha(0), m_ground.alpha(0), m_ground.darker(.8).alpha(.6)}));
    }

private:
    struct Place {
        double x, y;
    };
    static constexpr Tint kStone = Tint::hex(0x8d8478);
    // Listed clockwise from the top, all about 2400 from the centre. The order matters, as
    // paintRoads() joins each to the next in the list.
    static constexpr Place kCastles[] = {{0, 2400},  {1410, 1940},   {2280, 740},   {2280, -740}, {1410, -1940},
                                         {0, -2400}, {-1410, -1940}, {-2280, -740}, {-2280, 740}, {-1410, 1940}};
    // The middle mine must stay last: paintRoads() takes the last entry as the one that the others
    // lead to.
    static constexpr Place kMines[] = {{310, 1160}, {1200, 60}, {430, -1120}, {-930, -760}, {-1010, 650}, {0, 0}};

    Point at(Place place) const
    {
        // World y points up and canvas y down, hence the minus: at scale .2 on a canvas of 1100 by
        // 1100, the place 0, 2400 lands at 550, 70.
        return {m_canvas.width() / 2 + place.x * m_scale, m_canvas.height() / 2 - place.y * m_scale};
    }

    /// A smooth course through the given places.
    std::vector<Point> course(const std::vector<Place>& places) const
    {
        // Needs at least one place, and neighbours that differ, since each leg is divided by its
        // length.
        std::vector<Point> points;
        for (std::size_t i = 0; i + 1 < places.size(); ++i)
            for (double t = 0; t < 1; t += .05) {
                const Place& a = places[i];
                const Place& b = places[i + 1];
                // The sideways shift is 0 at both ends of a leg and 90 world units halfway. It
                // changes sides with each leg, so the course winds but still passes through each
                // place.
                const double bend = std::sin(t * kTurn / 2) * 90 * (i % 2 == 0 ? 1 : -1);
                const double length = std::hypot(b.x - a.x, b.y - a.y);
                // The leg's direction turned by a quarter, times the shift: from 0, 0 to 100, 0
                // the halfway point lies at 50, 90.
                points.push_back(at({a.x + (b.x - a.x) * t - (b.y - a.y) / length * bend,
                                     a.y + (b.y - a.y) * t + (b.x - a.x) / length * bend}));
            }
        // The loop stops short of t = 1, so a leg's end comes from the start of the next leg, and
        // the last place has to be added.
        points.push_back(at(places.back()));
        return points;
    }

    void paintRiver(const std::vector<Place>& places, Tint water)
    {
        const std::vector<Point> bed = course(places);
        m_canvas.line(bed)
            .stroke(kEarth.darker(.4).alpha(.6), 150 * m_scale)
            .stroke(water.darker(.3), 118 * m_scale)
            .stroke(water, 84 * m_scale)
            .stroke(water.lighter(.3).alpha(.5), 30 * m_scale);
        // Kept in pixels for isFree().
        m_rivers.push_back(bed);
    }

    void paintRoad(const std::vector<Place>& places)
    {
        const std::vector<Point> way = course(places);
        m_canvas.line(way)
            .stroke(m_ground.darker(.6).alpha(.35), 110 * m_scale)
            .stroke(kEarth.darker(.3), 86 * m_scale)
            .stroke(kEarth, 64 * m_scale);
        m_roads.push_back(way);
    }

    /// Each castle has a road to the next and one to the nearest gold mine; the mines have roads to the middle one.
    void paintRoads()
    {
        // The remainder leads from the last castle back to the first and closes the ring.
        for (std::size_t i = 0; i < std::size(kCastles); ++i)
            paintRoad({kCastles[i], kCastles[(i + 1) % std::size(kCastles)]});
        for (const Place& castle : kCastles) {
            const Place* nearest = &kMines[0];
            // On equal distances the earlier mine stays, as the comparison is strict.
            for (const Place& mine : kMines)
                if (std::hypot(mine.x - castle.x, mine.y - castle.y) <
                    std::hypot(nearest->x - castle.x, nearest->y - castle.y))
                    nearest = &mine;
            paintRoad({castle, *nearest});
        }
        // Leaves out the last mine, whose road to itself would have the length 0 that course()
        // can't divide by.
        for (std::size_t i = 0; i + 1 < std::size(kMines); ++i)
            paintRoad({kMines[i], kMines[std::size(kMines) - 1]});
    }

    bool isFree(Point spot, double room) const
    {
        // Measures to the points of a course, not to the lines between them, so course() has to
        // keep its points close: a leg of 1480 units has one about every 74.
        const auto near = [&](const std::vector<Point>& line, double reach) {
            return std::ranges::any_of(
                line, [&](const Point& point) { return std::hypot(point.x - spot.x, point.y - spot.y) < reach; });
        };
        const auto nearPlace = [&](const Place& place, double reach) {
            const Point point = at(place);
            return std::hypot(point.x - spot.x, point.y - spot.y) < reach;
        };
        // Works in pixels, so the world distances are scaled while `room` is added as it is. The
        // reaches of 60 and 80 are just over half the widths of the road's and the river's widest
        // strokes.
        return std::ranges::none_of(m_roads, [&](const auto& road) { return near(road, 60 * m_scale + room); }) &&
               std::ranges::none_of(m_rivers, [&](const auto& river) { return near(river, 80 * m_scale + room); }) &&
               std::ranges::none_of(kCastles, [&](const Place& castle) { return nearPlace(castle, 260 * m_scale); }) &&
               std::ranges::none_of(kMines, [&](const Place& mine) { return nearPlace(mine, 200 * m_scale); });
    }

    /// The first two kinds grow in woods, in clumps; the others lie about singly.
    void plant(const std::vector<std::string>& props)
    {
        if (props.empty())
            return;
        struct Prop {
            Point spot;
            std::size_t kind;
            double size;
        };
        std::vector<Prop> planted;
        // With one prop this is 1, and the loop for single things below doesn't run, so its
        // remainder never divides by 0.
        const std::size_t woodKinds = std::min<std::size_t>(2, props.size());
        for (int clump = 0; clump < 90; ++clump) {
            const Point middle = m_canvas.at(m_dice(.04, .96), m_dice(.04, .96));
            // Dice can return the upper bound itself, which would be one past the last kind; the
            // remainder brings it back to 0. A whole clump shares one kind.
            const std::size_t kind = std::size_t(m_dice(0, double(woodKinds))) % woodKinds;
            for (int tree = 0; tree < 12; ++tree) {
                // Clumps, sizes and gaps are in pixels and don't follow m_scale.
                const Point spot{middle.x + m_dice(-60, 60), middle.y + m_dice(-60, 60)};
                const double size = m_dice(34, 52);
                // The gap of 26 is less than a tree's size, so crowns overlap within a clump.
                if (isFree(spot, size / 2) && std::ranges::none_of(planted, [&](const Prop& other) {
                        return std::hypot(other.spot.x - spot.x, other.spot.y - spot.y) < 26;
                    }))
                    planted.push_back({spot, kind, size});
            }
        }
        // Single things are tested against roads, rivers, castles and mines, but not against what
        // is already planted.
        for (int single = 0; props.size() > woodKinds && single < 60; ++single) {
            const Point spot = m_canvas.at(m_dice(.03, .97), m_dice(.03, .97));
            const double size = m_dice(30, 46);
            if (isFree(spot, size / 2))
                planted.push_back({spot, woodKinds + std::size_t(single) % (props.size() - woodKinds), size});
        }
        // Here y points down, so the smallest comes first, the reverse of the sort in Country, for
        // the same overlap.
        std::ranges::sort(planted, std::less{}, [](const Prop& prop) { return prop.spot.y; });
        for (const auto& [spot, kind, size] : planted) {
            m_canvas.glow({spot.x + size * .1, spot.y + size * .3}, size * .6, m_ground.darker(1).alpha(.5));
            m_canvas.emoji(props[kind], spot, size);
        }
    }

    Canvas& m_canvas;
    Tint m_ground;
    // One sequence serves the whole picture, so an added or dropped throw moves everything that is
    // painted after it.
    Dice m_dice;
    double m_scale;
    std::vector<std::vector<Point>> m_roads, m_rivers;
};

void battlefield(Canvas& canvas, const Brush& brush)
{
    const auto water = brush.step.numbers("water", {70, 150, 225});
    Battlefield(canvas, brush).paint(brush.step.words, {water[0] / 255, water[1] / 255, water[2] / 255});
}

/// A night sky with coloured mists.
void abyss(Canvas& canvas, const Brush& brush)
{
    Strip sky(canvas, brush);
    canvas.plate().fill(brush.tint.darker(.8));
    // Mists go first, large and then rarer ones, and the stars come last so that they aren't
    // veiled. All use the dice of the Strip, so the bands of the sky join as those of a country
    // do.
    sky.dapple(42000, 140, 330, brush.tint.alpha(.3), Tint::hex(0x2f8fb8).alpha(.26));
    sky.dapple(150000, 90, 220, Tint::hex(0xe0508a).alpha(.2), brush.gold.alpha(.12));
    sky.dapple(2200, 1.5, 4.5, brush.gold.lighter(.6), brush.tint.lighter(.8).alpha(.5));
    sky.darkenSides(brush.ink.alpha(.7));
}

/// A floating rock with a flat top in the recipe's colour.
void isle(Canvas& canvas, const Brush& brush)
{
    Dice dice(unsigned(brush.step.number("seed", 1)));
    const Tint rock = Tint::hex(0x6a5a86);
    // From the widest and darkest crag to the narrowest and lightest, so the rock seems to bulge
    // towards the viewer.
    for (const double reach : {.46, .34, .2}) {
        std::vector<Point> crag{canvas.at(.5 - reach, .3)};
        for (double across = -.85; across < .9; across += .17)
            crag.push_back(canvas.at(.5 + across * reach, .42 + (1 - std::abs(across)) * dice(.36, .56)));
        crag.push_back(canvas.at(.5 + reach, .3));
        canvas.polygon(crag).fill(canvas.downward({rock.lighter(.2), rock.darker(reach), rock.darker(.4 + reach)}));
    }
    // The same oval twice, the dark one .04 lower, so that it shows as the thickness of the edge.
    // Both cover the straight top of the crags at .3.
    for (const auto& [level, tint] : {std::pair{.31, brush.tint.darker(.6)}, {.27, brush.tint.darker(.1)}}) {
        std::vector<Point> rim;
        for (double turn = 0; turn < 1; turn += 1. / 28)
            rim.push_back(
                canvas.at(.5 + std::cos(turn * kTurn) * dice(.45, .48), level + std::sin(turn * kTurn) * .23));
        canvas.polygon(rim).fill(
            canvas.downward({tint.darker(.35), tint.lighter(.1), tint.darker(.4), tint.darker(.4)}));
    }
}

/// Beads along one swing of the road, from the bottom left to the top right, or with `mirror=1` to the top left.
void trail(Canvas& canvas, const Brush& brush)
{
    constexpr double kBeadGap = 26;
    const double side = brush.step.number("mirror", 0) != 0 ? -1 : 1;
    Point last = canvas.at(0, 1);
    // Small steps along the curve; a bead is set when the straight distance from the last one
    // reaches the gap. This spaces the beads evenly although the curve's speed varies.
    for (double way = 0; way <= 1; way += .002) {
        // The same half cosine as between two bends of Country's road: x goes from 0 to 1 while y
        // climbs the full height. With `side` at -1 it goes from 1 to 0.
        const Point bead = canvas.at(.5 - side * std::cos(way * kTurn / 2) / 2, 1 - way);
        // The ends stay bare below .18 and above .82. Skipped points don't change `last`.
        if (std::hypot(bead.x - last.x, bead.y - last.y) < kBeadGap || way < .18 || way > .82)
            continue;
        last = bead;
        canvas.glow(bead, 15, brush.tint.alpha(.7));
        canvas.circle(bead, 6).fill(brush.tint.lighter(.5)).stroke(brush.tint.darker(.6), 2);
    }
}

} // namespace

Styles mapStyles()
{
    // The painters have internal linkage, so they are reached through this table; a new one needs
    // an entry here.
    return {{"country", {country, "green"}},
            {"battlefield", {battlefield, "green"}},
            {"abyss", {abyss, "purple"}},
            {"isle", {isle, "teal"}},
            {"trail", {trail, "yellow"}}};
}

} // namespace content
