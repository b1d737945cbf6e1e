// Backgrounds: layers of silhouettes in one colour, dim enough for text to stand on any of them.
#include "art/Theme.h"

#include <cmath>

namespace content {
namespace {

/// Heights are shares of the picture's, from the top. Depth runs from 0 at the horizon to 1 at the viewer.
class Landscape {
public:
    // m_haze isn't set here. sky(), arcade() or cavern() sets it, and one of them must come before
    // any step that uses toneAt().
    Landscape(Canvas& canvas, const Brush& brush)
        : m_canvas(canvas), m_tint(brush.tint), m_gold(brush.gold), m_dice(unsigned(brush.step.number("seed", 1)))
    {}

    Landscape& sky(Tint horizonLight)
    {
        // The sky's lowest colour. toneAt() starts from it, so the farthest layers melt into the
        // sky.
        m_haze = m_tint.darker(.3).toward(horizonLight, .45);
        m_canvas.plate().fill(
            Paint::linear(at(0, 0), at(0, .62), {m_tint.darker(.88), m_tint.darker(.7), m_tint.darker(.42), m_haze}));
        for (int star = 0; star < 130; ++star) {
            const double height = m_dice(0, .5);
            // The opacity falls with the height, from full at the top to 0 at .5, so the stars die
            // out towards the bright horizon.
            m_canvas.circle(at(m_dice(), height), m_dice(.4, 1.5))
                .fill(m_gold.lighter(.8).alpha(m_dice(.3, 1) * (1 - 2 * height)));
        }
        return *this;
    }

    // The place is in shares of the picture, but the size is the radius as a share of the shorter
    // side, which keeps the disc round.
    Landscape& moon(Point place, double size, Tint tint)
    {
        const Point centre = at(place.x, place.y);
        const double radius = m_canvas.side() * size;
        m_canvas.glow(centre, radius * 5, tint.alpha(.45));
        // The light's centre is moved .4 of the radius to the upper left. The far edge is then 1.4
        // radii away, still within the gradient's 1.6.
        m_canvas.circle(centre, radius)
            .fill(Paint::radial(centre.toward(.87, radius * .4), radius * 1.6, {tint.lighter(.7), tint.darker(.12)}));
        // A crater's centre lies up to .7 of the radius out and is at most .3 large, so none
        // sticks out of the disc.
        for (int crater = 0; crater < 7; ++crater)
            m_canvas.glow(centre.toward(m_dice(), radius * m_dice(.2, .7)), radius * m_dice(.15, .3),
                          tint.darker(.5).alpha(.25));
        return *this;
    }

    /// `jag` is 0 for dunes and about .6 for peaks.
    Landscape& ridge(double level, double rise, double jag, double depth)
    {
        constexpr int kSteps = 96;
        // One throw shifts all four waves, so each ridge has a shape of its own while the dice
        // advance by a single step.
        const double phase = m_dice(0, 100);
        // Starts with the two lower corners, right and then left, so that the crest from left to
        // right closes the shape.
        std::vector<Point> outline{at(1, 1), at(0, 1)};
        for (int step = 0; step <= kSteps; ++step) {
            const double x = double(step) / kSteps;
            const double swell = std::sin(x * 5 + phase) * .5 + std::sin(x * 9 + 2 * phase) * .2;
            // The arcsine of a sine is a zigzag with straight slopes, which gives sharp crags
            // where the plain sines above give round hills. It stays within about 1 either way.
            const double crags =
                std::asin(std::sin(x * 17 + 3 * phase)) * .5 + std::asin(std::sin(x * 47 + phase)) * .14;
            // A positive sum lifts the crest, as y points down. `level` is thus the middle height
            // and not the top.
            outline.push_back(at(x, level - rise * (swell + jag * crags)));
        }
        // The foot fades towards the haze, by .22 for the farthest ridge and not at all at depth
        // 1, like mist in the valleys.
        m_canvas.polygon(outline).fill(Paint::linear(at(0, level - rise), at(0, level + .2),
                                                     {toneAt(depth), toneAt(depth).toward(m_haze, .22 * (1 - depth))}));
        return *this;
    }

    Landscape& pines(double level, double height, int count, double depth)
    {
        for (int tree = 0; tree < count; ++tree) {
            // Each tree has its own slot of the width and a random place in it, so the row has
            // neither gaps nor a regular beat.
            const Point foot = at((tree + m_dice()) / count, level + m_dice(.008, .025));
            const double tall = m_canvas.height() * height * m_dice(.6, 1.1);
            // Each tier is narrower than the one below and its tip is .42 of the height above its
            // base. The last starts at .58, so the tree ends at exactly `tall`.
            for (const double tier : {0., .2, .4, .58}) {
                const double y = foot.y - tall * tier;
                const double half = tall * .22 * (1 - tier);
                m_canvas.polygon({{foot.x - half, y}, {foot.x, y - tall * .42}, {foot.x + half, y}})
                    .fill(toneAt(depth));
            }
        }
        // The ground goes over the trees and hides their flat feet. It dips at most .0056 below
        // the level, while the feet stand at least .008 below.
        return ridge(level, .008, 0, depth);
    }

    Landscape& castle(double x, double level, double depth)
    {
        // All measures of the castle are in this unit, so it keeps its proportions in any picture.
        const double unit = m_canvas.side() * .045;
        const Point gate = at(x, level);
        m_canvas.box({gate.x - 4 * unit, gate.y - 2 * unit}, 8 * unit, 6 * unit).fill(toneAt(depth));
        // For each tower, x is the distance from the gate and y the height of its top above the
        // level, both in units.
        for (const Point tower : {Point{-4, 3.2}, {-2.3, 4.6}, {-1, 5.8}, {.3, 7.6}, {1.7, 5.2}, {3.9, 3.6}}) {
            const Point top{gate.x + tower.x * unit, gate.y - tower.y * unit};
            // Reaches 4 units below the level, as deep as the wall, for a later ridge to cover.
            m_canvas.box({top.x - unit * .55, top.y}, unit * 1.1, (tower.y + 4) * unit).fill(toneAt(depth));
            // The roof starts a pixel below the tower's top, so that no light line shows between
            // them.
            m_canvas
                .polygon({{top.x - unit * .8, top.y + 1}, {top.x, top.y - unit * 2}, {top.x + unit * .8, top.y + 1}})
                .fill(toneAt(depth));
            for (const double storey : {.6, 1.9}) {
                m_canvas.glow({top.x, top.y + unit * (storey + .2)}, unit * .7, m_gold.alpha(.4));
                m_canvas.box({top.x - unit * .1, top.y + unit * storey}, unit * .2, unit * .45, unit).fill(m_gold);
            }
        }
        return *this;
    }

    Landscape& volcano(Tint fire)
    {
        // Painted before the mountain, so the glow rises from behind the crater.
        m_canvas.glow(at(.5, .34), m_canvas.side() * .55, fire.alpha(.75));
        m_canvas
            .polygon({at(0, 1), at(-.1, .72), at(.25, .53), at(.42, .35), at(.5, .365), at(.58, .345), at(.74, .52),
                      at(1.1, .72), at(1, 1)})
            .fill(toneAt(.6));
        // The three flows start close together at the crater and spread as they descend, since the
        // drift is multiplied by the step. The gradient lets the lava fade out at .6, before the
        // flows end.
        for (const double drift : {-.035, .004, .03}) {
            std::vector<Point> flow;
            for (int step = 0; step < 7; ++step)
                flow.push_back(at(.5 + drift * (step + 1) + m_dice(-.012, .012), .365 + step * .04));
            const Paint lava = Paint::linear(at(0, .36), at(0, .6), {fire.lighter(.4), fire.alpha(0)});
            m_canvas.line(flow).stroke(fire.alpha(.1), 12).stroke(lava, 4);
        }
        return *this;
    }

    // `lightX` is where the light falls on the water and should match the x given to moon().
    Landscape& water(double level, double lightX)
    {
        m_canvas.box(at(0, level), m_canvas.width(), m_canvas.height())
            .fill(Paint::linear(at(0, level), at(0, 1), {toneAt(.25), toneAt(.9)}));
        for (int ripple = 0; ripple < 90; ++ripple) {
            const double near = m_dice();
            const double x = lightX + m_dice(-1, 1) * (.03 + near * .16);
            // Squaring crowds the ripples towards the horizon: with the level at .58, a `near` of
            // .5 gives y .685, a quarter of the way down. Nearer ripples are also longer, thicker,
            // fainter and more widely spread.
            const double y = std::lerp(level, 1., near * near);
            const double half = m_dice(.005, .02 + near * .04);
            m_canvas.line({at(x - half, y), at(x + half, y)})
                .stroke(m_gold.lighter(.6).alpha(.4 * (1 - near)), 1 + near * 2);
        }
        return *this;
    }

    /// A wall of lit arches with torches between them.
    Landscape& arcade(double level, int arches)
    {
        // There is no sky here to set the haze, and toneAt() on the next line already needs it.
        m_haze = m_tint.darker(.35);
        m_canvas.plate().fill(m_canvas.downward({toneAt(1), toneAt(.65), toneAt(.75)}));
        const double bay = m_canvas.width() / arches;
        // An arch takes the middle .6 of its bay. Its box runs past the bottom of the picture, so
        // the floor has to be painted afterwards.
        for (int arch = 0; arch < arches; ++arch)
            m_canvas.box({bay * (arch + .2), at(0, .14).y}, bay * .6, m_canvas.height(), bay)
                .fill(Paint::linear(at(0, .1), at(0, level), {m_tint.darker(.78), m_tint.darker(.3)}))
                .stroke(toneAt(1), 10)
                .stroke(m_gold.alpha(.25), 2);
        // Starts at 1 and ends before `arches`, so torches hang between arches and not at the
        // picture's sides: 3 arches have 2 torches.
        for (int pillar = 1; pillar < arches; ++pillar) {
            const Point torch{bay * pillar, at(0, level * .66).y};
            m_canvas.glow(torch, bay * .7, m_gold.alpha(.35));
            m_canvas.line({torch, torch.toward(.5, bay * .2)}).stroke(toneAt(1), bay * .04);
            m_canvas.emoji("🔥", torch, bay * .16);
        }
        return *this;
    }

    /// Flagstones that run to the horizon, with a circle of light on them.
    Landscape& floor(double level)
    {
        const Paint joint = m_gold.alpha(.07);
        m_canvas.box(at(0, level), m_canvas.width(), m_canvas.height())
            .fill(Paint::linear(at(0, level), at(0, 1), {toneAt(.4), toneAt(.65), toneAt(.9)}));
        // The joints are .07 apart at the horizon and .26 at the bottom, so they seem to run to a
        // point behind it. The outer ones leave the picture on the way.
        for (int column = -9; column <= 9; ++column)
            m_canvas.line({at(.5 + column * .07, level), at(.5 + column * .26, 1)}).stroke(joint, 2);
        // Squared like the ripples of water(), so the rows lie closer together towards the
        // horizon.
        for (double row = 0; row < 1; row += .11)
            m_canvas.line({at(0, std::lerp(level, 1., row * row)), at(1, std::lerp(level, 1., row * row))})
                .stroke(joint, 2);
        m_canvas.glow(at(.5, (level + 1) / 2), m_canvas.side() * .55, m_haze.alpha(.3));
        return *this;
    }

    Landscape& cavern()
    {
        m_haze = m_tint.darker(.25);
        m_canvas.plate().fill(Paint::radial(m_canvas.centre(), m_canvas.side() * .7, {m_haze, toneAt(.7)}));
        // From far to near: the levels .725, .815 and .905 move outwards, so the darker layers
        // frame the lit middle.
        for (const double depth : {.35, .65, .95}) {
            const double level = .62 + depth * .3;
            ridge(level, .05, 1.6, depth);
            // Half a turn about the centre makes the ridge hang from the roof. It throws its own
            // phase, so roof and floor aren't mirror images, and the larger jag makes longer
            // spikes.
            m_canvas.turned(.5, {1, 1}, [&] { ridge(level, .05, 2.6, depth); });
        }
        return *this;
    }

    /// Land seen from above. Its edges are plain, so tiles of it can lie side by side.
    Landscape& terrain(const std::vector<std::string>& props)
    {
        m_canvas.plate().fill(m_tint.darker(.66));
        // One patch to 14000 square pixels, and at least one: 512 by 512 gives 19 patches and,
        // with props, 9 of those.
        const int patches = int(m_canvas.width() * m_canvas.height() / 14000) + 1;
        for (int patch = 0; patch < patches; ++patch) {
            const double radius = m_canvas.side() * m_dice(.1, .3);
            // The margin is at most .24 of the shorter side, which keeps the lower bound of the
            // throw below the upper one.
            m_canvas.glow(pointClearOfEdges(radius * .8), radius, m_tint.darker(m_dice(.2, 1)).alpha(.4));
        }
        // An empty list ends the loop before the remainder could divide by 0.
        for (size_t prop = 0; !props.empty() && prop < size_t(patches / 2); ++prop) {
            const double size = m_dice(30, 58);
            m_canvas.emoji(props[prop % props.size()], pointClearOfEdges(size / 2), size, .42);
        }
        return *this;
    }

    /// Where two sides meet, seen from above: a road through a paved ring. It is bright, as a fight dims it.
    Landscape& clearing()
    {
        const Tint earth = m_tint.toward(Tint::hex(0xc9a26a), .7).darker(.2);
        m_canvas.plate().fill(m_canvas.downward({m_tint.darker(.45), m_tint.darker(.25), m_tint.darker(.45)}));
        for (int patch = 0; patch < 70; ++patch)
            m_canvas.glow(at(m_dice(), m_dice()), m_dice(40, 140), m_tint.darker(m_dice(0, .8)).alpha(.4));
        // The road is a chain of soft spots that overlap, so its edges are ragged and blend into
        // the ground. It starts above the picture and ends below it.
        for (double y = -.05; y < 1.1; y += .02)
            m_canvas.glow(at(.5 + std::sin(y * 7) * .04, y), m_canvas.width() * m_dice(.26, .36), earth.alpha(.4));
        for (int pebble = 0; pebble < 260; ++pebble)
            m_canvas.circle(at(m_dice(.15, .85), m_dice()), m_dice(1, 3.5)).fill(earth.darker(m_dice(0, .7)).alpha(.5));

        const Point centre = m_canvas.centre();
        const double radius = m_canvas.width() * .36;
        // The dark stroke is 40 wide and the light one 32, which leaves a rim of 4 on both sides
        // of the paving.
        m_canvas.circle(centre, radius).stroke(earth.darker(.6).alpha(.55), 40).stroke(earth.lighter(.2).alpha(.6), 32);
        // The joints reach 17 to either side of the ring's middle line, just past the paving's 16,
        // so they meet the dark rim.
        for (double turn = 0; turn < 1; turn += 1. / 36)
            m_canvas.line({centre.toward(turn, radius - 17), centre.toward(turn, radius + 17)})
                .stroke(earth.darker(.6).alpha(.6), 3);
        // The line between the sides, from right to left. It stops 20 short of the radius, at the
        // inner edge of the ring, and the disc at the centre then covers its middle.
        m_canvas.line({centre.toward(.25, radius - 20), centre.toward(.75, radius - 20)}).stroke(m_gold.alpha(.35), 3);
        m_canvas.circle(centre, 26).fill(earth.darker(.3)).stroke(m_gold.alpha(.6), 3);
        return *this;
    }

    /// A thick row of things down either side.
    Landscape& hedges(const std::vector<std::string>& props)
    {
        // Goes from top to bottom, so each plant overlaps those behind it. It does nothing without
        // props.
        for (double y = 0; !props.empty() && y < 1.05; y += .035) {
            for (const double x : {m_dice(-.03, .09), m_dice(.91, 1.03)}) {
                const double size = m_dice(70, 120);
                m_canvas.glow({at(x, y).x, at(x, y).y + size * .4}, size * .7, m_tint.darker(1).alpha(.6));
                // The throw can give the size itself, one past the last prop, and the remainder
                // turns that into 0.
                m_canvas.emoji(props[size_t(m_dice(0, double(props.size()))) % props.size()], at(x, y), size);
            }
        }
        return *this;
    }

    /// Fireflies, embers or snow, and the darkening towards the edges that ends every scene.
    void finish(Tint motes, int count)
    {
        // Motes keep to the lower .7 of the picture.
        for (int mote = 0; mote < count; ++mote)
            m_canvas.glow(at(m_dice(), m_dice(.3, 1)), m_dice(3, 9), motes.alpha(m_dice(.3, .9)));
        const Tint dark = m_tint.darker(1);
        // The radius is half the diagonal, so the full .6 is reached in the corners in any format.
        // It comes after the motes and dims them as well. finish() returns nothing and so has to
        // end the chain.
        m_canvas.plate().fill(Paint::radial(m_canvas.centre(), std::hypot(m_canvas.width(), m_canvas.height()) / 2,
                                            {dark.alpha(.05), dark.alpha(.12), dark.alpha(.6)}));
    }

private:
    Point at(double x, double y) const { return m_canvas.at(x, y); }
    // At 0 a slightly darkened haze, at 1 nearly the darkest form of the tint. Layers painted from
    // far to near with rising depth therefore look like distance in air.
    Tint toneAt(double depth) const { return m_haze.darker(.2).toward(m_tint.darker(.92), depth); }
    Point pointClearOfEdges(double margin)
    {
        // Works in pixels, unlike at(). The margin must be less than half of either side.
        return {m_dice(margin, m_canvas.width() - margin), m_dice(margin, m_canvas.height() - margin)};
    }

    Canvas& m_canvas;
    Tint m_tint;
    Tint m_gold;
    // Black until sky(), arcade() or cavern() sets it.
    Tint m_haze;
    Dice m_dice;
};

constexpr Tint kMoonlight = Tint::hex(0xdfe6ff);
constexpr Tint kSunset = Tint::hex(0xff9a5a);
constexpr Tint kFire = Tint::hex(0xff6a20);
constexpr Tint kFirefly = Tint::hex(0xd8ff8a);

void peaks(Canvas& canvas, const Brush& brush)
{
    // The calls paint from back to front, so level and depth rise together; a layer moved up the
    // chain would be covered by those after it.
    Landscape(canvas, brush)
        .sky(brush.tint)
        .moon({.72, .22}, .075, kMoonlight)
        .ridge(.52, .08, .8, .25)
        .ridge(.64, .07, .7, .5)
        .ridge(.78, .05, .5, .75)
        .pines(.94, .13, 16, 1)
        .finish(kMoonlight, 14);
}

void castle(Canvas& canvas, const Brush& brush)
{
    // The ridge after the castle has the same depth of .72, so both merge into one silhouette and
    // the hill hides the foot of the walls.
    Landscape(canvas, brush)
        .sky(kSunset)
        .moon({.3, .3}, .12, brush.gold)
        .ridge(.57, .05, .7, .25)
        .castle(.6, .6, .72)
        .ridge(.66, .025, .3, .72)
        .pines(.8, .08, 26, .86)
        .pines(.95, .15, 12, 1)
        .finish(brush.gold, 26);
}

void forest(Canvas& canvas, const Brush& brush)
{
    // Towards the viewer the rows have fewer trees, 24, 13 and 7, which are taller, .12, .2 and
    // .32.
    Landscape(canvas, brush)
        .sky(brush.tint)
        .moon({.5, .26}, .085, kMoonlight)
        .ridge(.5, .05, .4, .2)
        .pines(.6, .12, 24, .4)
        .pines(.75, .2, 13, .68)
        .pines(.95, .32, 7, 1)
        .finish(kFirefly, 46);
}

void desert(Canvas& canvas, const Brush& brush)
{
    // A jag of 0 leaves the smooth waves, for dunes. The low sun is painted before them, so they
    // can cover its lower edge.
    Landscape(canvas, brush)
        .sky(kSunset)
        .moon({.62, .47}, .13, kSunset)
        .ridge(.56, .025, 0, .25)
        .ridge(.65, .04, 0, .45)
        .ridge(.77, .05, 0, .68)
        .ridge(.9, .05, 0, .9)
        .finish(brush.gold, 12);
}

void snow(Canvas& canvas, const Brush& brush)
{
    // The many motes are the snowfall.
    Landscape(canvas, brush)
        .sky(kMoonlight)
        .moon({.25, .18}, .06, kMoonlight)
        .ridge(.48, .1, 1, .1)
        .ridge(.62, .08, .8, .35)
        .pines(.78, .1, 20, .62)
        .ridge(.88, .03, 0, .8)
        .finish(kMoonlight, 130);
}

void volcano(Canvas& canvas, const Brush& brush)
{
    // The ridges come after the mountain and cover its foot.
    Landscape(canvas, brush)
        .sky(kFire)
        .volcano(kFire)
        .ridge(.7, .04, .9, .76)
        .ridge(.87, .05, 1, 1)
        .finish(kFire.lighter(.2), 70);
}

void sea(Canvas& canvas, const Brush& brush)
{
    // Moon and ripples share the x of .42. The water starts at .58, just below the far ridge's
    // level, and cuts it off in a straight shore.
    Landscape(canvas, brush)
        .sky(brush.tint)
        .moon({.42, .3}, .09, kMoonlight)
        .ridge(.56, .04, .6, .5)
        .water(.58, .42)
        .ridge(.97, .04, .8, 1)
        .finish(kMoonlight, 8);
}

void hall(Canvas& canvas, const Brush& brush)
{
    // Both take the same level, so the floor begins where the gradient in the arches ends and
    // hides the arches' lower parts.
    Landscape(canvas, brush).arcade(.62, 3).floor(.62).finish(brush.gold, 24);
}

void arena(Canvas& canvas, const Brush& brush)
{
    // The horizon is high, with the floor from .27 down, so most of the picture is ground to stand
    // on.
    Landscape(canvas, brush)
        .sky(kSunset)
        .moon({.7, .1}, .05, brush.gold)
        .ridge(.2, .035, .8, .45)
        .ridge(.245, .012, .8, .8)
        .floor(.27)
        .finish(brush.gold, 20);
}

void cave(Canvas& canvas, const Brush& brush)
{
    Landscape(canvas, brush).cavern().finish(brush.tint.lighter(.5), 50);
}

void terrain(Canvas& canvas, const Brush& brush)
{
    // Without finish(), whose dark edges would draw a grid where tiles meet.
    Landscape(canvas, brush).terrain(brush.step.words);
}

void clearing(Canvas& canvas, const Brush& brush)
{
    // Needs no haze, as none of these steps uses toneAt(). The hedges go over the edges of the
    // ground, and finish() darkens both.
    Landscape(canvas, brush).clearing().hedges(brush.step.words).finish(brush.gold, 20);
}

} // namespace

Styles sceneryStyles()
{
    return {{"peaks", {peaks, "indigo"}},  {"castle", {castle, "purple"}},  {"forest", {forest, "teal"}},
            {"desert", {desert, "brown"}}, {"snow", {snow, "blue"}},        {"volcano", {volcano, "crimson"}},
            {"sea", {sea, "blue"}},        {"hall", {hall, "indigo"}},      {"arena", {arena, "brown"}},
            {"cave", {cave, "purple"}},    {"terrain", {terrain, "green"}}, {"clearing", {clearing, "green"}}};
}

} // namespace content
