// A picture being painted, with the few strokes that the theme is made of. Here y points down.
#pragma once

#include <cairo.h>

#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace content {

inline constexpr double kTurn = 2 * std::numbers::pi;

struct Point {
    double x = 0;
    double y = 0;

    /// The point `distance` away, at an angle in turns, clockwise from straight up.
    Point toward(double turns, double distance) const;
};

struct Tint {
    double r = 0, g = 0, b = 0, a = 1;

    static constexpr Tint hex(unsigned rgb)
    {
        return {(rgb >> 16) / 255., (rgb >> 8 & 0xff) / 255., (rgb & 0xff) / 255.};
    }

    Tint toward(Tint other, double share) const;
    Tint lighter(double share) const { return toward({1, .98, .92, a}, share); }
    /// Shadows lean to violet, like the theme's ink.
    Tint darker(double share) const { return toward({.03, .02, .07, a}, share); }
    Tint alpha(double share) const { return {r, g, b, a * share}; }
};

/// A colour, or a gradient through evenly spaced colours.
class Paint {
public:
    Paint(Tint tint);
    static Paint linear(Point from, Point to, const std::vector<Tint>& tints);
    static Paint radial(Point centre, double radius, const std::vector<Tint>& tints);

    cairo_pattern_t* pattern() const { return m_pattern.get(); }

private:
    Paint(cairo_pattern_t* gradient, const std::vector<Tint>& tints);

    std::shared_ptr<cairo_pattern_t> m_pattern;
};

/// Shape calls add to the current path; fill() and stroke() use it and leave it for each other until the next shape.
class Canvas {
public:
    Canvas(int width, int height);

    double width() const { return m_width; }
    double height() const { return m_height; }
    double side() const { return std::min(m_width, m_height); }
    Point centre() const { return at(.5, .5); }
    /// A point given in shares of the size.
    Point at(double x, double y) const { return {x * m_width, y * m_height}; }

    Paint downward(const std::vector<Tint>& tints) const { return Paint::linear(at(0, 0), at(0, 1), tints); }
    Paint across(const std::vector<Tint>& tints) const { return Paint::linear(at(0, 0), at(1, 0), tints); }

    /// The whole area less a margin, with round corners.
    Canvas& plate(double margin = 0, double radius = 0);
    Canvas& box(Point corner, double width, double height, double radius = 0);
    Canvas& circle(Point centre, double radius);
    Canvas& arc(Point centre, double radius, double fromTurns, double toTurns);
    Canvas& polygon(const std::vector<Point>& corners);
    Canvas& line(const std::vector<Point>& points);
    Canvas& star(Point centre, int tips, double outer, double inner);
    /// The outline of a text in the display face, centred, as large as fits the area less a margin.
    Canvas& lettering(const std::string& text, double margin);

    Canvas& fill(const Paint& paint);
    Canvas& stroke(const Paint& paint, double width);
    /// A soft spot of light.
    void glow(Point centre, double radius, Tint tint);
    void emoji(const std::string& emoji, Point centre, double size, double opacity = 1);

    /// Paints inside the current shape only.
    void clipped(const std::function<void()>& paint);
    /// Paints with a part of the area as the whole.
    void within(Point corner, double width, double height, const std::function<void()>& paint);
    /// Paints turned and stretched about the centre.
    void turned(double turns, Point stretch, const std::function<void()>& paint);
    void faded(double opacity, const std::function<void()>& paint);
    void paste(const Canvas& picture, Point corner);
    /// Takes the colour out of all that is painted so far.
    void desaturate();

    std::string png() const;

    /// The width of a text in the display face, as a share of the height of its line.
    static double aspectOf(const std::string& text);

private:
    cairo_t* startShape();

    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> m_surface;
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> m_context;
    double m_width;
    double m_height;
};

/// Chance that falls alike in every build.
class Dice {
public:
    explicit Dice(unsigned seed) : m_engine(seed) {}
    double operator()(double low = 0, double high = 1)
    {
        return low + (high - low) * double(m_engine()) / m_engine.max();
    }

private:
    std::mt19937 m_engine;
};

} // namespace content
