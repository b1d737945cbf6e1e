// A layout file after parsing: styles applied, repetitions written out, every value checked.
// It refers to no node class, so the content build checks layouts with the very code that the game reads them with.
#pragma once

#include "engine/base/Geometry.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class NodeKind {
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

enum class TrackProperty { Move, Scale, Rotate, Opacity, Color, Visible, Image };
enum class KeyEase { Linear, In, Out, InOut, Back, Bounce };

struct Keyframe {
    float time = 0;
    std::array<float, 3> value{};
    std::string image;
    KeyEase ease = KeyEase::Linear; ///< Of the way from the previous keyframe to this one.
};

struct TrackSpec {
    std::string node; ///< Empty for the node that has the timeline.
    TrackProperty property;
    std::vector<Keyframe> keys;
};

struct TimelineSpec {
    struct Call {
        float time;
        std::string selector;
    };

    std::string name;
    std::string next;
    float length = 0;
    bool loops = false;
    bool startsItself = false;
    std::vector<TrackSpec> tracks;
    std::vector<Call> calls;
};

struct NodeSpec {
    NodeKind kind = NodeKind::Node;
    int line = 0;

    std::string id;
    std::string name;
    std::string className;
    std::optional<int> tag;
    int z = 0;

    std::optional<Measure> at;
    std::optional<Measure> size;
    std::optional<Vec2> anchor;
    std::optional<Vec2> scale;
    float rotation = 0;
    std::optional<int> opacity;
    std::optional<Color> color;
    bool hidden = false;

    Color startColor = colors::Black; ///< Of a gradient, which shades towards its end colour in its direction.
    Color endColor = colors::Clear;
    Vec2 direction{0, -1};

    std::string file;
    std::string image;
    std::string pressedImage;
    std::string disabledImage;
    std::string fillImage;
    std::string thumbImage;
    bool additive = false;
    bool flipped = false;

    std::string text;
    std::string font;
    float fontSize = 24;
    std::optional<Measure> maxWidth;
    std::optional<float> align; ///< 0 is left, 1 is right.
    bool shadow = false;

    std::string onUse;
    std::string onTouchDown;
    bool horizontal = false;

    std::optional<float> gap;
    int columns = 1;

    std::vector<NodeSpec> children;
    std::vector<TimelineSpec> timelines;
};

} // namespace engine
