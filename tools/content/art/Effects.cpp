// Effects work with or without an emoji. Those that are played once swell and fade; the others join up as a loop.
#include "art/Theme.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

/// Rises from a little above 0 to 1 and falls again.
double swell(double time)
{
    // The angle runs from .08 to .96 of half a turn, so this gives about .25 at time 0, 1 near .48
    // and .13 at time 1. It never reaches 0 in between.
    return std::sin((.08 + .88 * time) * kTurn / 2);
}

double easeOut(double time)
{
    // Quick at first, then slowing: at time .5 it has already covered .75 of the way.
    return 1 - (1 - time) * (1 - time);
}

void spark(Canvas& canvas, Point place, double size, Tint tint)
{
    canvas.glow(place, size * 1.6, tint.alpha(.7));
    canvas.star(place, 4, size, size * .25).fill(tint.lighter(.75));
}

/// The emoji, or else a spark.
void body(Canvas& canvas, const Brush& brush, Point place, double size, double opacity)
{
    // A spark takes its opacity through the tint, while an emoji has no tint and takes it as an
    // argument.
    if (brush.subject.empty())
        spark(canvas, place, size * .4, brush.tint.alpha(opacity));
    else
        canvas.emoji(brush.subject, place, size, opacity);
}

void wave(Canvas& canvas, const Brush& brush)
{
    const Tint tint = brush.tint.alpha(1 - brush.time);
    // The radius grows from .1 to .45 of the side. Half of the wide stroke adds .04, so the ring
    // ends at .49, just inside the picture.
    canvas.circle(canvas.centre(), canvas.side() * (.1 + .35 * easeOut(brush.time)))
        .stroke(tint.alpha(.3), canvas.side() * .08)
        .stroke(tint.lighter(.5), canvas.side() * .02);
}

void burst(Canvas& canvas, const Brush& brush)
{
    constexpr int kSparks = 12;
    const double reach = canvas.side() * easeOut(brush.time);
    canvas.glow(canvas.centre(), canvas.side() * .5, brush.tint.alpha(swell(brush.time)));
    wave(canvas, brush);
    // Made anew with a fixed seed for each frame, so a spark keeps its direction and reach while
    // time moves it outwards.
    Dice dice(1);
    for (int index = 0; index < kSparks; ++index)
        spark(canvas, canvas.centre().toward((index + dice()) / kSparks, reach * dice(.25, .43)), canvas.side() * .045,
              brush.tint.alpha(swell(brush.time)));
    // Stays opaque until time .55 or so, then fades to 0 at time 1.
    body(canvas, brush, canvas.centre(), canvas.side() * .25 + reach * .35, std::min(1., 2.2 * (1 - brush.time)));
}

void slash(Canvas& canvas, const Brush& brush)
{
    constexpr int kStrokes = 24;
    const Point pivot = canvas.at(.2, .8);
    const double radius = canvas.side() * .56;
    // The tip starts at .038 turns and stops at .27 at about time .42, before the fading below
    // begins at time .5.
    const double tip = -.02 + .29 * std::min(1., easeOut(brush.time) * 1.2 + .2);
    const Tint tint = brush.tint.alpha(std::min(1., 2 * (1 - brush.time)));
    // A stroke has one width along its whole path, so the blade is made of 24 short arcs, whose
    // widths follow swell() to make a crescent. The wide faint pass goes under the narrow bright
    // one.
    for (const auto& [paint, width] : {std::pair{tint.alpha(.2), .13}, {tint.lighter(.75), .045}})
        for (double stroke = 0; stroke < kStrokes; ++stroke)
            canvas
                .arc(pivot, radius, std::lerp(-.02, tip, stroke / kStrokes),
                     std::lerp(-.02, tip, (stroke + 1) / kStrokes))
                .stroke(paint, canvas.side() * width * swell(stroke / kStrokes));
    body(canvas, brush, pivot.toward(tip, radius), canvas.side() * .3, tint.a);
}

void strike(Canvas& canvas, const Brush& brush)
{
    constexpr double kImpact = .4;
    // After the impact the rest of the time is stretched to a whole burst: .7 becomes (.7 - .4) /
    // .6 = .5.
    if (brush.time >= kImpact) {
        Brush blast = brush;
        blast.time = (brush.time - kImpact) / (1 - kImpact);
        burst(canvas, blast);
        return;
    }
    // Falls from .15 to .5 of the height, so it arrives at the centre, where burst() takes over.
    const Point place = canvas.at(.5, .15 + .35 * brush.time / kImpact);
    canvas.line({canvas.at(.5, 0), place})
        .stroke(Paint::linear(canvas.at(0, 0), place, {brush.tint.alpha(0), brush.tint}), canvas.side() * .1);
    body(canvas, brush, place, canvas.side() * .3, 1);
}

void rise(Canvas& canvas, const Brush& brush)
{
    constexpr int kMotes = 9;
    canvas.glow(canvas.centre(), canvas.side() * .5, brush.tint.alpha(.45));
    Dice dice(2);
    for (double mote = 0; mote < kMotes; ++mote) {
        // The motes are a ninth of a cycle apart. Time 1 gives the same ages as time 0, which
        // closes the loop.
        const double age = std::fmod(brush.time + mote / kMotes, 1.);
        body(canvas, brush, canvas.at(dice(.2, .8), .85 - .7 * age), canvas.side() * dice(.12, .22), swell(age));
    }
}

void pulse(Canvas& canvas, const Brush& brush)
{
    // Goes from 0 to 1 at half time and back to 0, so the ends of the loop meet.
    const double beat = .5 - .5 * std::cos(brush.time * kTurn);
    canvas.glow(canvas.centre(), canvas.side() * (.4 + .1 * beat), brush.tint.alpha(.5 + .4 * beat));
    body(canvas, brush, canvas.centre(), canvas.side() * (.45 + .12 * beat), 1);
}

void swirl(Canvas& canvas, const Brush& brush)
{
    constexpr int kArms = 3;
    const double radius = canvas.side() * .36;
    for (int arm = 0; arm < kArms; ++arm) {
        // In one loop an arm moves a third of a turn, to where the next arm began, so the frames
        // join.
        const double angle = (arm + brush.time) / kArms;
        // All three arcs end at the head, so their faint strokes add up there, and the shorter
        // ones are wider.
        for (const double tail : {.24, .16, .08})
            canvas.arc(canvas.centre(), radius, angle - tail, angle)
                .stroke(brush.tint.alpha(.3), canvas.side() * (.075 - tail * .24));
        body(canvas, brush, canvas.centre().toward(angle, radius), canvas.side() * .2, 1);
    }
}

/// A missile that points up.
void fly(Canvas& canvas, const Brush& brush)
{
    constexpr int kPuffs = 9;
    for (int puff = 0; puff < kPuffs; ++puff) {
        // At time 1 each puff has the age with which the next one started. The last reaches age 1,
        // where its opacity is 0.
        const double age = (puff + brush.time) / kPuffs;
        canvas.glow(canvas.at(.5 + .04 * std::sin((age * 2 + brush.time) * kTurn), .35 + .58 * age),
                    canvas.side() * .28 * (1 - age * .8), brush.tint.alpha(1 - age));
    }
    body(canvas, brush, canvas.at(.5, .33), canvas.side() * .45, 1);
}

/// A shaft of light from bottom to top.
void laser(Canvas& canvas, const Brush& brush)
{
    const Tint tint = brush.tint;
    // The width sways between .6 and 1, twice in a loop.
    canvas.turned(0, {.8 + .2 * std::sin(brush.time * 2 * kTurn), 1}, [&] {
        canvas.plate(0, canvas.side() / 2)
            .fill(canvas.across({tint.alpha(0), tint.alpha(.15), tint.alpha(.8), tint.lighter(.9), tint.alpha(.8),
                                 tint.alpha(.15), tint.alpha(0)}));
    });
    // The jump from top back to bottom falls where swell() is dimmest.
    body(canvas, brush, canvas.at(.5, .85 - .7 * brush.time), canvas.side() * .5, swell(brush.time));
}

void twinkle(Canvas& canvas, const Brush& brush)
{
    Dice dice(3);
    for (int index = 0; index < 12; ++index) {
        // The thrown offset gives each twinkle its own phase, the same in every frame.
        const double shine = swell(std::fmod(brush.time + dice(), 1.));
        body(canvas, brush, canvas.at(dice(.12, .88), dice(.12, .88)), canvas.side() * .16 * shine, shine);
    }
}

} // namespace

Styles effectStyles()
{
    return {{"burst", {burst, "orange"}},    {"wave", {wave, "blue"}},  {"slash", {slash, "cream"}},
            {"strike", {strike, "yellow"}},  {"rise", {rise, "green"}}, {"pulse", {pulse, "gold"}},
            {"swirl", {swirl, "teal"}},      {"fly", {fly, "orange"}},  {"laser", {laser, "blue"}},
            {"twinkle", {twinkle, "yellow"}}};
}

} // namespace content
