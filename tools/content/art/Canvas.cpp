/*
 * Draws shapes, lettering and emoji on a cairo image in memory and gives it as PNG bytes. Shape
 * methods such as `box`, `arc` and `line` replace the current path; `fill` and `stroke` paint that
 * path and keep it, so one shape can be filled and then outlined. `clipped`, `within` and `turned`
 * run a callback in a changed drawing state and then restore it. Directions are in turns, with
 * zero at the top, growing clockwise.
 */
#include "art/Canvas.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <span>

/// The font libraries keep their caches until the process ends.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libglib\nleak:libpango\nleak:libcairo\nleak:libexpat\n";
}

// Keeps LeakSanitizer from printing the suppressions that matched when the process ends.
extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

namespace content {
namespace {

// Pango takes characters that the first family lacks from the next; Bold and the size hold for the
// whole list.
constexpr const char* kDisplayFace = "Linux Libertine O, WenQuanYi Micro Hei Bold 100px";
constexpr const char* kEmojiFace = "Noto Color Emoji, WenQuanYi Micro Hei 109px";
/// The share of a line's height that the letters of the display face take.
constexpr double kLetterShare = .86;

/// A text shaped at a fixed size, to be scaled into place.
class ShapedText {
public:
    ShapedText(const std::string& text, const char* face)
    {
        PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
        m_layout = pango_layout_new(context);
        // The layout holds its own reference to the context and its own copy of the font, so only
        // the layout is left for the destructor.
        g_object_unref(context);
        PangoFontDescription* font = pango_font_description_from_string(face);
        pango_layout_set_font_description(m_layout, font);
        pango_font_description_free(font);
        pango_layout_set_alignment(m_layout, PANGO_ALIGN_CENTER);
        pango_layout_set_text(m_layout, text.c_str(), -1);
        pango_layout_get_pixel_size(m_layout, &m_width, &m_height);
    }
    ShapedText(const ShapedText&) = delete;
    ~ShapedText() { g_object_unref(m_layout); }

    // At least 1, because callers divide by it and an empty text has no width.
    double width() const { return std::max(m_width, 1); }
    double height() const { return std::max(m_height, 1); }

    void draw(cairo_t* context, Point centre, double scale, void (*how)(cairo_t*, PangoLayout*)) const
    {
        cairo_save(context);
        cairo_translate(context, centre.x, centre.y);
        cairo_scale(context, scale, scale);
        cairo_move_to(context, -width() / 2, -height() / 2);
        how(context, m_layout);
        // The path is not part of the saved state, so an outline added by `how` stays in place for
        // a later fill or stroke.
        cairo_restore(context);
    }

private:
    PangoLayout* m_layout;
    int m_width = 0;
    int m_height = 0;
};

} // namespace

// Since y grows downward, 0 turns points up and .25 to the right: from {0, 0}, a distance of 10 at
// .25 turns ends at {10, 0}.
Point Point::toward(double turns, double distance) const
{
    return {x + std::sin(turns * kTurn) * distance, y - std::cos(turns * kTurn) * distance};
}

Tint Tint::toward(Tint other, double share) const
{
    return {std::lerp(r, other.r, share), std::lerp(g, other.g, share), std::lerp(b, other.b, share),
            std::lerp(a, other.a, share)};
}

Paint::Paint(Tint tint) : m_pattern(cairo_pattern_create_rgba(tint.r, tint.g, tint.b, tint.a), cairo_pattern_destroy) {}

// Takes over the gradient and spaces the tints evenly: three lie at 0, .5 and 1. It needs at least
// two, or the spacing divides by zero.
Paint::Paint(cairo_pattern_t* gradient, const std::vector<Tint>& tints) : m_pattern(gradient, cairo_pattern_destroy)
{
    double stop = 0;
    for (const Tint& tint : tints)
        cairo_pattern_add_color_stop_rgba(gradient, stop++ / double(tints.size() - 1), tint.r, tint.g, tint.b, tint.a);
}

Paint Paint::linear(Point from, Point to, const std::vector<Tint>& tints)
{
    return {cairo_pattern_create_linear(from.x, from.y, to.x, to.y), tints};
}

Paint Paint::radial(Point centre, double radius, const std::vector<Tint>& tints)
{
    return {cairo_pattern_create_radial(centre.x, centre.y, 0, centre.x, centre.y, radius), tints};
}

// The context is created from the surface, so the surface must be the member initialised first.
Canvas::Canvas(int width, int height)
    : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy),
      m_context(cairo_create(m_surface.get()), cairo_destroy),
      m_width(width),
      m_height(height)
{
    cairo_set_line_cap(m_context.get(), CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(m_context.get(), CAIRO_LINE_JOIN_ROUND);
}

cairo_t* Canvas::startShape()
{
    cairo_new_path(m_context.get());
    return m_context.get();
}

Canvas& Canvas::plate(double margin, double radius)
{
    return box({margin, margin}, m_width - 2 * margin, m_height - 2 * margin, radius);
}

Canvas& Canvas::box(Point corner, double width, double height, double radius)
{
    // Half the shorter side is the limit, or the corner arcs would overlap: a 100 by 40 box asked
    // for 30 gets 20.
    radius = std::max(0., std::min({radius, width / 2, height / 2}));
    const double left = corner.x + radius;
    const double right = corner.x + width - radius;
    const double top = corner.y + radius;
    const double bottom = corner.y + height - radius;
    cairo_t* context = startShape();
    double angle = 0;
    // cairo's angles start at the right and run toward the bottom, hence the first corner.
    // cairo_arc joins each arc to the one before with a straight line, which makes the sides.
    for (const Point pivot : {Point{right, bottom}, {left, bottom}, {left, top}, {right, top}}) {
        cairo_arc(context, pivot.x, pivot.y, radius, angle, angle + kTurn / 4);
        angle += kTurn / 4;
    }
    cairo_close_path(context);
    return *this;
}

Canvas& Canvas::circle(Point centre, double radius)
{
    return arc(centre, radius, 0, 1);
}

Canvas& Canvas::arc(Point centre, double radius, double fromTurns, double toTurns)
{
    // cairo counts from the right, so a quarter turn is taken off to start at the top. An end
    // below the start is raised by full turns: .75 to .25 runs from the left over the top to the
    // right.
    cairo_arc(startShape(), centre.x, centre.y, radius, (fromTurns - .25) * kTurn, (toTurns - .25) * kTurn);
    return *this;
}

Canvas& Canvas::polygon(const std::vector<Point>& corners)
{
    line(corners);
    cairo_close_path(m_context.get());
    return *this;
}

Canvas& Canvas::line(const std::vector<Point>& points)
{
    cairo_t* context = startShape();
    // With no current point, the first cairo_line_to only moves there.
    for (const Point point : points)
        cairo_line_to(context, point.x, point.y);
    return *this;
}

// Corners alternate between the two radii, beginning with a tip at the top: five tips give ten
// corners, .1 turns apart.
Canvas& Canvas::star(Point centre, int tips, double outer, double inner)
{
    std::vector<Point> corners;
    for (int corner = 0; corner < 2 * tips; ++corner)
        corners.push_back(centre.toward(corner * .5 / tips, corner % 2 == 0 ? outer : inner));
    return polygon(corners);
}

Canvas& Canvas::lettering(const std::string& text, double margin)
{
    const ShapedText shaped(text, kDisplayFace);
    // The tighter side decides. On a 200 by 100 canvas with margin 10, a text of 300 by 100 gets
    // min(180 / 300, 80 / 86) = .6.
    const double scale =
        std::min((m_width - 2 * margin) / shaped.width(), (m_height - 2 * margin) / (shaped.height() * kLetterShare));
    // A margin that uses up the canvas would give a scale of zero, which cairo treats as an error.
    shaped.draw(startShape(), centre(), std::max(scale, .01), pango_cairo_layout_path);
    return *this;
}

// A canvas of this width to height is filled both ways by `lettering` without a margin.
double Canvas::aspectOf(const std::string& text)
{
    const ShapedText shaped(text, kDisplayFace);
    return shaped.width() / (shaped.height() * kLetterShare);
}

Canvas& Canvas::fill(const Paint& paint)
{
    cairo_set_source(m_context.get(), paint.pattern());
    cairo_fill_preserve(m_context.get());
    return *this;
}

Canvas& Canvas::stroke(const Paint& paint, double width)
{
    cairo_set_source(m_context.get(), paint.pattern());
    cairo_set_line_width(m_context.get(), width);
    cairo_stroke_preserve(m_context.get());
    return *this;
}

void Canvas::glow(Point centre, double radius, Tint tint)
{
    circle(centre, radius)
        .fill(Paint::radial(centre, radius, {tint, tint.alpha(.6), tint.alpha(.25), tint.alpha(.07), tint.alpha(0)}));
}

void Canvas::emoji(const std::string& emoji, Point centre, double size, double opacity)
{
    if (emoji.empty() || size < 1)
        return;
    const ShapedText shaped(emoji, kEmojiFace);
    faded(opacity, [&] {
        // White is for plain glyphs from the fallback face; colour glyphs bring their own colours,
        // which is why they are shown and not traced as a path.
        cairo_set_source_rgb(m_context.get(), 1, 1, 1);
        shaped.draw(startShape(), centre, size / std::max(shaped.height(), shaped.width() * .94),
                    pango_cairo_show_layout);
    });
}

void Canvas::clipped(const std::function<void()>& paint)
{
    cairo_save(m_context.get());
    // Clipping uses up the path, so `paint` starts without one and the shape cannot be stroked
    // afterwards.
    cairo_clip(m_context.get());
    paint();
    cairo_restore(m_context.get());
}

void Canvas::within(Point corner, double width, double height, const std::function<void()>& paint)
{
    cairo_save(m_context.get());
    cairo_translate(m_context.get(), corner.x, corner.y);
    // The parameters now keep the outer size until it is put back below. Meanwhile `plate`,
    // `lettering` and `turned` measure by the inner box.
    std::swap(m_width, width);
    std::swap(m_height, height);
    box({}, m_width, m_height).clipped(paint);
    m_width = width;
    m_height = height;
    cairo_restore(m_context.get());
}

// Points go through these steps from last to first: the middle moves to the origin, then comes the
// stretch, then the turn. On a 100 by 100 canvas, a quarter turn without stretch takes {100, 50}
// to {50, 100}.
void Canvas::turned(double turns, Point stretch, const std::function<void()>& paint)
{
    cairo_t* context = m_context.get();
    cairo_save(context);
    cairo_translate(context, m_width / 2, m_height / 2);
    cairo_rotate(context, turns * kTurn);
    cairo_scale(context, stretch.x, stretch.y);
    cairo_translate(context, -m_width / 2, -m_height / 2);
    paint();
    cairo_restore(context);
}

void Canvas::faded(double opacity, const std::function<void()>& paint)
{
    if (opacity >= 1) {
        paint();
        return;
    }
    // The group fades as one picture; shapes faded singly would show through each other where they
    // overlap.
    cairo_push_group(m_context.get());
    paint();
    cairo_pop_group_to_source(m_context.get());
    cairo_paint_with_alpha(m_context.get(), opacity);
}

void Canvas::paste(const Canvas& picture, Point corner)
{
    cairo_set_source_surface(m_context.get(), picture.m_surface.get(), corner.x, corner.y);
    cairo_paint(m_context.get());
}

void Canvas::desaturate()
{
    cairo_surface_t* surface = m_surface.get();
    // cairo needs the flush before its pixels are touched directly, and the dirty mark after.
    cairo_surface_flush(surface);
    const size_t count = size_t(cairo_image_surface_get_width(surface)) * cairo_image_surface_get_height(surface);
    for (uint32_t& pixel : std::span(reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface)), count)) {
        // The weights add up to 10 but the divisor is 12, so the picture also darkens: white, 255,
        // becomes 212. Colours are premultiplied by alpha, and the smaller gray never exceeds it.
        const uint32_t gray = ((pixel >> 16 & 0xff) * 3 + (pixel >> 8 & 0xff) * 6 + (pixel & 0xff)) / 12;
        pixel = (pixel & 0xff000000) | gray * 0x010101;
    }
    cairo_surface_mark_dirty(surface);
}

std::string Canvas::png() const
{
    std::string bytes;
    const auto append = [](void* target, const unsigned char* data, unsigned length) {
        static_cast<std::string*>(target)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    // A context keeps its first error and draws nothing more, so this one check covers all the
    // drawing before it.
    cairo_status_t status = cairo_status(m_context.get());
    if (status == CAIRO_STATUS_SUCCESS)
        status = cairo_surface_write_to_png_stream(m_surface.get(), append, &bytes);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("cannot paint this: ") + cairo_status_to_string(status));
    return bytes;
}

} // namespace content
