// A layout file after parsing: styles applied, repetitions written out, every value checked.
// It refers to no node class, so the content build checks layouts with the very code that the game reads them with.
#pragma once

#include "engine/base/Geometry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A text of a layout: a name, a path, a selector. Each text is kept once for all layouts, and for good, so a node's
/// spec, which has a dozen of them and mostly leaves them empty, takes a pointer for each, and a spec or a node made
/// from one may hold on to a text after its layout is gone. Safe to make on any thread.
class SharedString {
public:
    SharedString() = default;
    SharedString(std::string_view text);
    SharedString(const std::string& text) : SharedString(std::string_view(text)) {}
    SharedString(const char* text) : SharedString(std::string_view(text)) {}

    bool empty() const { return m_text == nullptr; }
    const std::string& str() const { return m_text ? *m_text : none(); }
    operator const std::string&() const { return str(); }
    operator std::string_view() const { return str(); }

    friend bool operator==(const SharedString& a, std::string_view b) { return a.str() == b; }

private:
    static const std::string& none();

    const std::string* m_text = nullptr;
};

enum class NodeKind : std::uint8_t {
    Node,
    Layer,
    Fill,
    Gradient,
    Sprite,
    Nine,
    Label,
    Button,
    Menu,
    Item,
    Slider,
    Edit,
    Scroll,
    Clip,
    Particles,
    Include,
    Group,
    Row,
    Column,
    Grid,
};

/// A share of the parent's size plus a number of points, on each axis.
struct Measure {
    Vec2 share;
    Vec2 points;

    Vec2 within(Size whole) const { return {share.x * whole.width + points.x, share.y * whole.height + points.y}; }
};

enum class TrackProperty : std::uint8_t { Move, Scale, Rotate, Opacity, Color, Visible, Image };
enum class KeyEase : std::uint8_t { Linear, In, Out, InOut, Back, Bounce };

struct Keyframe {
    float time = 0;
    std::array<float, 3> value{};
    SharedString image;
    KeyEase ease = KeyEase::Linear; ///< Of the way from the previous keyframe to this one.
};

struct TrackSpec {
    SharedString node; ///< Empty for the node that has the timeline.
    TrackProperty property;
    std::vector<Keyframe> keys;
};

struct TimelineSpec {
    struct Call {
        float time;
        SharedString selector;
    };

    SharedString name;
    SharedString next;
    float length = 0;
    bool loops = false;
    bool startsItself = false;
    std::vector<TrackSpec> tracks;
    std::vector<Call> calls;
};

/// A part that few specs have: nothing until it is written, so that the others give it only a pointer's room.
template <class Part>
class OutOfLine {
public:
    OutOfLine() = default;
    OutOfLine(const OutOfLine& other) : m_part(other.m_part ? std::make_unique<Part>(*other.m_part) : nullptr) {}
    OutOfLine(OutOfLine&&) noexcept = default;
    OutOfLine& operator=(OutOfLine other) noexcept
    {
        m_part = std::move(other.m_part);
        return *this;
    }

    /// The defaults where nothing was written.
    const Part& operator*() const
    {
        static const Part defaults;
        return m_part ? *m_part : defaults;
    }
    const Part* operator->() const { return &**this; }
    Part& edit()
    {
        if (!m_part)
            m_part = std::make_unique<Part>();
        return *m_part;
    }

private:
    std::unique_ptr<Part> m_part;
};

/// What one element in ten or fewer says.
struct RareSpec {
    int z = 0;
    std::optional<Vec2> scale;
    float rotation = 0;
    std::optional<int> opacity;

    Color startColor = colors::Black; ///< Of a gradient, which shades towards its end colour in its direction.
    Color endColor = colors::Clear;
    Vec2 direction{0, -1};

    std::optional<float> gap; ///< Of a row, a column or a grid.
    int columns = 1;

    SharedString disabledImage;
    SharedString fillImage;
    SharedString thumbImage;
    SharedString onTouchDown;

    std::vector<TimelineSpec> timelines;
};

/// What a layout says of one element. The layouts of every screen opened are kept, thousands of these, so the flags
/// lie together, the texts are shared, what few elements say lies apart and the lists hold no spare room.
struct NodeSpec {
    NodeKind kind = NodeKind::Node;
    bool hidden = false;
    bool additive = false;
    bool flipped = false;
    bool shadow = false;
    bool whole = false; ///< A fixed text, drawn as a few pictures rather than a quad for each character.
    bool horizontal = false;
    int line = 0;

    SharedString id;
    SharedString name;
    SharedString className;
    std::optional<int> tag;

    std::optional<Measure> at;
    std::optional<Measure> size;
    std::optional<Vec2> anchor;
    std::optional<Color> color;

    SharedString file;
    SharedString image;
    SharedString pressedImage;

    SharedString text;
    SharedString font;
    float fontSize = 24;
    std::optional<Measure> maxWidth;
    std::optional<float> align; ///< 0 is left, 1 is right.

    SharedString onUse;

    std::vector<NodeSpec> children;
    OutOfLine<RareSpec> rare;
};

} // namespace engine
