// Plates keep all their ornament in the outer thirds, so that they stretch well as nine-slice pictures.
#include "art/Theme.h"

#include <algorithm>

namespace content {
namespace {

constexpr Tint kWhite{1, 1, 1};

// Runs from light at the top to dark at the bottom, so that a flat stroke looks round and lit from
// above.
Paint metal(const Canvas& canvas, Tint tint)
{
    return canvas.downward({tint.lighter(.6), tint, tint.darker(.25), tint.darker(.45)});
}

/// Gives the current shape a dark edge and a rim of metal.
void trim(Canvas& canvas, const Brush& brush, Tint tint, double width)
{
    // The dark stroke goes first and is 2 wider, so 1 unit of it shows on either side of the
    // metal. The rim reaches width / 2 + 1 beyond the shape's edge; callers must leave that much
    // room.
    canvas.stroke(brush.ink.alpha(.85), width + 2).stroke(metal(canvas, tint), width);
}

/// Makes the current shape a solid sign, such as a star or a letter.
void emboss(Canvas& canvas, const Brush& brush)
{
    const Tint tint = brush.tint;
    // The outline is drawn before the fill, which then covers its inner half and keeps thin
    // letters at full weight. The clamp matters at both ends: side 20 gives 2 instead of 1.8, side
    // 100 gives 7 instead of 9.
    canvas.stroke(brush.ink.alpha(.9), std::clamp(canvas.side() * .09, 2., 7.))
        .fill(canvas.downward({tint.lighter(.85), tint.lighter(.35), tint, tint.darker(.4)}));
}

/// Makes the current line a sign, such as a cross.
void engrave(Canvas& canvas, const Brush& brush)
{
    // Both widths scale with the picture: at side 100 a metal line of 15 lies on a dark one of 24,
    // which leaves an edge of 4.5 on each side.
    canvas.stroke(brush.ink.alpha(.85), canvas.side() * .24).stroke(metal(canvas, brush.tint), canvas.side() * .15);
}

void gem(Canvas& canvas, const Brush& brush, Point centre, double radius)
{
    canvas.star(centre, 4, radius, radius * .5).stroke(brush.ink, 2).fill(brush.gold.lighter(.3));
}

void text(Canvas& canvas, const Brush& brush)
{
    emboss(canvas.lettering(brush.subject, std::clamp(canvas.side() * .05, 1., 4.)), brush);
}

/// Puts the subject in the middle: an emoji as it is, anything else in cream letters.
void subject(Canvas& canvas, const Brush& brush, double share)
{
    // In UTF-8 a character from U+2000 on starts with byte 0xe2 or higher. Accented Latin letters
    // stay below that ("é" is c3 a9), and so do continuation bytes, which end at 0xbf. A single
    // such byte sends the whole string to emoji(). The lambda takes unsigned char because plain
    // char may be signed, and these bytes would then compare as negative.
    constexpr unsigned char kFirstSymbolByte = 0xe2;
    if (brush.subject.empty())
        return;
    if (std::ranges::any_of(brush.subject, [](unsigned char byte) { return byte >= kFirstSymbolByte; })) {
        canvas.emoji(brush.subject, canvas.centre(), canvas.side() * share);
        return;
    }
    Brush letters = brush;
    letters.tint = brush.gold.lighter(.6);
    // With side() at 100 and a share of .62 the margin is 19: the letters get 22.8 free at left
    // and right and 19 above and below. text() then sizes itself by this smaller area.
    const double margin = canvas.side() * (1 - share) / 2;
    canvas.within({margin * 1.2, margin}, canvas.width() - 2.4 * margin, canvas.height() - 2 * margin,
                  [&] { text(canvas, letters); });
}

void rays(Canvas& canvas, const Brush& brush)
{
    constexpr int kRays = 14;
    const double radius = canvas.side() / 2;
    const Point centre = canvas.centre();
    const Paint light =
        Paint::radial(centre, radius, {brush.tint.lighter(.6), brush.tint.alpha(.5), brush.tint.alpha(0)});
    // The counter is a double so that ray / kRays does not round down to 0. Each wedge fills .45
    // of its fourteenth of a turn, and the light is clear at the full radius, so the wedges end
    // without a visible edge.
    for (double ray = 0; ray < kRays; ++ray)
        canvas.polygon({centre, centre.toward(ray / kRays, radius), centre.toward((ray + .45) / kRays, radius)})
            .fill(light);
}

void backlight(Canvas& canvas, const Brush& brush)
{
    const Tint tint = brush.tint;
    // Fills whatever shape is current, so the caller sets that first. On a 100 by 100 picture the
    // darkest tone is reached 72 from the light's centre, just short of the lower corners at about
    // 77.
    canvas.fill(Paint::radial(canvas.at(.5, .42), std::max(canvas.width(), canvas.height()) * .72,
                              {tint.lighter(.1), tint.darker(.45), tint.darker(.82)}));
}

void portrait(Canvas& canvas, const Brush& brush)
{
    backlight(canvas.plate(), brush);
    // Rays end at half the side; enlarged 1.9 times they reach .95 of it, past the corners of a
    // square, which lie at .71.
    canvas.faded(.3, [&] { canvas.turned(0, {1.9, 1.9}, [&] { rays(canvas, brush); }); });
    // Seeding from the subject gives pictures of different subjects different sparks, while
    // repainting the same one in a run repeats them.
    Dice dice(unsigned(std::hash<std::string>()(brush.subject)));
    for (int spark = 0; spark < 14; ++spark)
        canvas.glow(canvas.at(dice(), dice()), canvas.side() * dice(.015, .04), brush.tint.lighter(.7));
    subject(canvas, brush, canvas.side() > 160 ? .66 : .76);
}

void frame(Canvas& canvas, const Brush& brush)
{
    const double width = std::clamp(canvas.side() * .045, 2., 7.);
    // The inset equals half the dark stroke, so the rim touches the canvas edge without being cut.
    // At side 100 the width is 4.5, the inset 3.25 and the dark stroke 6.5; the fine line below
    // then sits at 6.5, on the rim's inner edge. Nothing is filled, so the middle stays open.
    trim(canvas.plate(width / 2 + 1, width * 2.2), brush, brush.tint, width);
    canvas.plate(width + 2, width * 1.5).stroke(brush.tint.lighter(.5).alpha(.3), 1);
}

void icon(Canvas& canvas, const Brush& brush)
{
    backlight(canvas.plate(3, canvas.side() * .1), brush);
    subject(canvas, brush, .68);
    Brush rim = brush;
    rim.tint = brush.gold.toward(brush.tint, .25);
    frame(canvas, rim);
}

void medal(Canvas& canvas, const Brush& brush)
{
    const double rim = std::clamp(canvas.side() * .045, 1.5, 6.);
    // The circle stays the current shape after the fill, and trim() relies on that. The rim must
    // therefore come before subject(), which may set letters as the new shape.
    backlight(canvas.circle(canvas.centre(), canvas.side() / 2 - rim / 2 - 1.5), brush);
    trim(canvas, brush, brush.gold, rim);
    subject(canvas, brush, .62);
}

void window(Canvas& canvas, const Brush& brush)
{
    const Tint tint = brush.tint;
    trim(canvas.plate(5, 14).fill(canvas.downward({tint.lighter(.06), tint, tint.darker(.25), tint.darker(.35)})),
         brush, brush.gold, 3.5);
    canvas.plate(12, 8).stroke(brush.gold.alpha(.28), 1);
    // The ornament is written once, for the top left corner; a scale of -1 flips it into the
    // others. It uses fixed units and reaches 40 inwards, so the unstretched corners of a
    // nine-slice must be at least that large.
    for (const Point mirror : {Point{1, 1}, {-1, 1}, {1, -1}, {-1, -1}})
        canvas.turned(0, mirror, [&] {
            canvas.line({{12, 40}, {12, 22}, {22, 12}, {40, 12}}).stroke(brush.gold.alpha(.8), 2);
            gem(canvas, brush, {11, 11}, 10);
        });
}

void panel(Canvas& canvas, const Brush& brush)
{
    canvas.plate(1.5, 12).fill(canvas.downward({brush.tint.alpha(.93), brush.tint.darker(.35).alpha(.93)}));
    canvas.stroke(brush.gold.darker(.3).alpha(.7), 1.5);
    subject(canvas, brush, .7);
}

void inset(Canvas& canvas, const Brush& brush)
{
    // Dark above and faintly lit below is the reverse of metal(), which makes the plate look sunk
    // instead of raised.
    canvas.plate(1, 10).fill(brush.tint.alpha(.7)).stroke(canvas.downward({brush.ink, brush.gold.alpha(.3)}), 1.5);
    subject(canvas, brush, .7);
}

void strip(Canvas& canvas, const Brush& brush)
{
    const Tint tint = brush.tint;
    canvas.plate(2, 12).fill(canvas.downward({tint.lighter(.07), tint.darker(.2), tint.darker(.4)}));
    canvas.stroke(brush.ink, 3).stroke(metal(canvas, tint.toward(brush.gold, .55)), 1.5);
}

void button(Canvas& canvas, const Brush& brush)
{
    const Tint tint = brush.tint;
    canvas.plate(3, 11).fill(canvas.downward({tint.lighter(.18), tint.darker(.12), tint.darker(.45)}));
    trim(canvas, brush, brush.gold, 2.2);
    // The gloss starts inside the rim, whose dark stroke ends at 3 + 2.1 = 5.1 from the edge.
    canvas.box({7, 6}, canvas.width() - 14, canvas.height() * .4, 7)
        .fill(canvas.downward({kWhite.alpha(.26), kWhite.alpha(0), kWhite.alpha(0)}));
    subject(canvas, brush, .62);
}

void tab(Canvas& canvas, const Brush& brush)
{
    // The box runs past the bottom so that the tab stays open there: at height 40 it ends at 62.5
    // and its lower corners start to round at 48.5, both off the canvas.
    canvas.box({2.5, 2.5}, canvas.width() - 5, canvas.height() + 20, 14)
        .fill(canvas.downward({brush.tint.lighter(.1), brush.tint.darker(.5)}));
    trim(canvas, brush, brush.gold.toward(brush.tint, .25), 2);
    subject(canvas, brush, .62);
}

void banner(Canvas& canvas, const Brush& brush)
{
    const double tip = canvas.height() * .45;
    const double right = canvas.width() - 9;
    const double bottom = canvas.height() - 3;
    const double middle = canvas.height() / 2;
    canvas
        .polygon(
            {{9, middle}, {9 + tip, 3}, {right - tip, 3}, {right, middle}, {right - tip, bottom}, {9 + tip, bottom}})
        .fill(canvas.downward({brush.tint.lighter(.08), brush.tint.darker(.25), brush.tint.darker(.6)}));
    trim(canvas, brush, brush.gold, 2.5);
    gem(canvas, brush, {10, middle}, 9);
    gem(canvas, brush, {right - 1, middle}, 9);
    subject(canvas, brush, .66);
}

void beam(Canvas& canvas, const Brush& brush)
{
    canvas.plate().fill(canvas.downward({brush.tint.darker(.55), brush.tint.darker(.2), brush.tint.lighter(.04)}));
    // At 2 from the edge, the dark stroke of 4 lies flush with it.
    for (const double y : {2., canvas.height() - 2})
        canvas.line({{0, y}, {canvas.width(), y}}).stroke(brush.ink, 4).stroke(brush.gold.darker(.15), 2);
}

void bubble(Canvas& canvas, const Brush& brush)
{
    trim(canvas.plate(2.5, 16).fill(canvas.downward({brush.tint.lighter(.1), brush.tint.darker(.12)})), brush,
         brush.gold, 2);
    subject(canvas, brush, .62);
}

void flag(Canvas& canvas, const Brush& brush)
{
    canvas.polygon(
        {canvas.at(.1, .05), canvas.at(.9, .05), canvas.at(.9, .72), canvas.at(.5, .96), canvas.at(.1, .72)});
    backlight(canvas, brush);
    trim(canvas, brush, brush.gold, std::clamp(canvas.side() * .04, 1.5, 4.));
    subject(canvas, brush, .58);
}

void bar(Canvas& canvas, const Brush& brush)
{
    const Tint tint = brush.tint;
    // The corner radius may not exceed half the thickness: a bar with side 6 gets 3 instead of 4.
    canvas.plate(0, std::min(4., canvas.side() / 2))
        .fill(canvas.downward({tint.lighter(.55), tint, tint.darker(.15), tint.darker(.45)}));
}

void trough(Canvas& canvas, const Brush& brush)
{
    canvas.plate(1, 6).fill(brush.tint.alpha(.9)).stroke(metal(canvas, brush.gold.darker(.25)), 1.5);
}

void shade(Canvas& canvas, const Brush& brush)
{
    const Tint dense = brush.tint.alpha(.85);
    // The equal stops in the middle keep the shade flat there and confine the fade to the two
    // ends.
    canvas.plate().fill(canvas.across({dense.alpha(0), dense, dense, dense, dense, dense, dense.alpha(0)}));
    subject(canvas, brush, .8);
}

/// The curve by which a pressed button brightens: black to white, rising early.
void ramp(Canvas& canvas, const Brush&)
{
    std::vector<Tint> levels;
    for (const double level : {0., .38, .66, .87, 1.})
        levels.push_back({level, level, level});
    canvas.plate().fill(canvas.across(levels));
}

void divider(Canvas& canvas, const Brush& brush)
{
    canvas.line({canvas.at(0, .5), canvas.at(1, .5)})
        .stroke(canvas.across({brush.tint.alpha(0), brush.tint, brush.tint.alpha(0)}), 2);
    // One unit is left for the outer half of the gem's stroke.
    gem(canvas, brush, canvas.centre(), canvas.side() / 2 - 1);
}

void glow(Canvas& canvas, const Brush& brush)
{
    // Stretches a round glow into an oval that fills the canvas: at 200 by 100 with side 100, the
    // radius of 50 becomes 100 across and 50 down.
    canvas.turned(0, {canvas.width() / canvas.side(), canvas.height() / canvas.side()},
                  [&] { canvas.glow(canvas.centre(), canvas.side() / 2, brush.tint); });
}

/// Lights up the current line; the light reaches `spread` to either side.
void radiate(Canvas& canvas, Tint tint, double spread)
{
    constexpr int kCoats = 8;
    // The coats overlap most near the line, so the light falls off in steps: the outermost band
    // gets one coat at .14, the centre all eight, together about .7 (1 - .86^8).
    for (int coat = kCoats; coat > 0; --coat)
        canvas.stroke(tint.alpha(.14), 2 * spread * coat / kCoats);
    canvas.stroke(tint.lighter(.6), 2);
}

void halo(Canvas& canvas, const Brush& brush)
{
    // The plate is inset by the same spread, so the light ends right at the canvas edge.
    const double spread = std::min(canvas.side() * .1, 12.);
    radiate(canvas.plate(spread, spread * 1.2), brush.tint, spread);
}

void ring(Canvas& canvas, const Brush& brush)
{
    // The light ends at .41 + .08 = .49 of the side, just inside the canvas.
    radiate(canvas.circle(canvas.centre(), canvas.side() * .41), brush.tint, canvas.side() * .08);
}

void clouds(Canvas& canvas, const Brush& brush)
{
    Dice dice(unsigned(brush.step.number("seed", 1)));
    canvas.turned(0, {canvas.width() / canvas.side(), canvas.height() / canvas.side()}, [&] {
        // The farthest puff sits at .27 and the largest is .23, so together they stay within half
        // the side, and the stretched cloud is not cut off.
        for (int puff = 0; puff < 22; ++puff)
            canvas.glow(canvas.centre().toward(dice(), canvas.side() * dice(0, .27)), canvas.side() * dice(.12, .23),
                        brush.tint.alpha(.45));
    });
}

void noise(Canvas& canvas, const Brush& brush)
{
    Dice dice(unsigned(brush.step.number("seed", 1)));
    canvas.plate().fill(brush.tint.darker(.5));
    // Even spots keep the plain tint and odd ones get darker(1), which mottles the middle tone
    // beneath.
    for (int spot = 0; spot < 500; ++spot)
        canvas.glow(canvas.at(dice(), dice()), canvas.side() * dice(.03, .14), brush.tint.darker(spot % 2).alpha(.7));
}

void cracks(Canvas& canvas, const Brush& brush)
{
    constexpr int kCracks = 9;
    Dice dice(unsigned(brush.step.number("seed", 1)));
    const Point hit = canvas.at(.56, .42);
    for (double crack = 0; crack < kCracks; ++crack) {
        std::vector<Point> points{hit};
        // Each bend is measured from the hit, not from the bend before. Cracks are 1/9 = .111 of a
        // turn apart and stray by .035 at most, so neighbours keep at least .041 between them.
        for (const double reach : {.13, .27, .44})
            points.push_back(hit.toward(crack / kCracks + dice(-.035, .035), canvas.side() * reach));
        canvas.line(points).stroke(brush.ink.alpha(.6), 3).stroke(brush.tint, 1.2);
    }
}

void arrow(Canvas& canvas, const Brush& brush)
{
    emboss(canvas.polygon({canvas.at(.12, .36), canvas.at(.48, .36), canvas.at(.48, .14), canvas.at(.9, .5),
                           canvas.at(.48, .86), canvas.at(.48, .64), canvas.at(.12, .64)}),
           brush);
}

void cross(Canvas& canvas, const Brush& brush)
{
    // One line draws both bars by going back through the centre. Engraving them separately would
    // lay the second bar's dark edge across the first one's metal.
    engrave(canvas.line(
                {canvas.at(.22, .22), canvas.at(.78, .78), canvas.centre(), canvas.at(.78, .22), canvas.at(.22, .78)}),
            brush);
}

void plus(Canvas& canvas, const Brush& brush)
{
    engrave(
        canvas.line({canvas.at(.18, .5), canvas.at(.82, .5), canvas.centre(), canvas.at(.5, .18), canvas.at(.5, .82)}),
        brush);
}

} // namespace

Styles shapeStyles()
{
    using C = Canvas&;
    using B = const Brush&;
    // The second entry names the colour used when a step has no "color" option. It is looked up in
    // the palette only when the style is painted, so a name missing there throws at that point,
    // not here.
    return {
        {"blank", {[](C, B) {}, "ink"}},
        {"fill", {[](C c, B b) { c.plate().fill(b.tint); }, "ink"}},
        {"fade",
         {[](C c, B b) {
              c.plate().fill(c.downward({b.tint.alpha(0), b.tint}));
          },
          "ink"}},
        {"disc", {[](C c, B b) { c.circle(c.centre(), c.side() / 2 - 1).fill(b.tint); }, "white"}},
        {"emoji", {[](C c, B b) { c.emoji(b.subject, c.centre(), c.side() * .94); }, "white"}},
        {"star", {[](C c, B b) { emboss(c.star(c.at(.5, .54), 5, c.side() * .46, c.side() * .22), b); }, "yellow"}},
        {"chevron",
         {[](C c, B b) {
              engrave(c.line({c.at(.38, .2), c.at(.68, .5), c.at(.38, .8)}), b);
          },
          "gold"}},
        {"check",
         {[](C c, B b) {
              engrave(c.line({c.at(.2, .52), c.at(.42, .76), c.at(.82, .24)}), b);
          },
          "green"}},
        {"minus",
         {[](C c, B b) {
              engrave(c.line({c.at(.18, .5), c.at(.82, .5)}), b);
          },
          "gold"}},
        {"plus", {plus, "gold"}},
        {"cross", {cross, "cream"}},
        {"arrow", {arrow, "gold"}},
        {"text", {text, "gold"}},
        {"portrait", {portrait, "purple"}},
        {"icon", {icon, "dusk"}},
        {"medal", {medal, "dusk"}},
        {"flag", {flag, "crimson"}},
        {"frame", {frame, "gold"}},
        {"window", {window, "night"}},
        {"panel", {panel, "night"}},
        {"inset", {inset, "ink"}},
        {"strip", {strip, "slate"}},
        {"button", {button, "amber"}},
        {"tab", {tab, "slate"}},
        {"banner", {banner, "crimson"}},
        {"beam", {beam, "slate"}},
        {"bubble", {bubble, "slate"}},
        {"bar", {bar, "green"}},
        {"trough", {trough, "ink"}},
        {"shade", {shade, "ink"}},
        {"divider", {divider, "gold"}},
        {"glow", {glow, "gold"}},
        {"halo", {halo, "yellow"}},
        {"ring", {ring, "yellow"}},
        {"rays", {rays, "gold"}},
        {"clouds", {clouds, "cream"}},
        {"noise", {noise, "white"}},
        {"ramp", {ramp, "white"}},
        {"cracks", {cracks, "white"}},
    };
}

} // namespace content
