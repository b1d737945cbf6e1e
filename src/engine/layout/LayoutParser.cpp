/*
 * Turns the XML of a layout into a tree of node specs and a list of the emoji pictures that it
 * needs. Styles and repetitions are expanded first, in place, so the parser meets plain elements.
 * It then walks down the tree, converting and removing the attributes that it knows; one that
 * remains is an error, which is how misspelt or misplaced names are caught. Children are read
 * before timelines, because a timeline may address them by name. A fault is thrown as a
 * LayoutError with the line of its element, so a layout is read whole or not at all.
 */
#include "engine/layout/LayoutParser.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

template <class Value>
using Words = std::map<std::string, Value, std::less<>>;

// "timeline", "key" and "call" are absent because node() and timeline() pick them out by name;
// elsewhere they are refused as unknown.
const Words<NodeKind> kKinds{
    {"node", NodeKind::Node},         {"layer", NodeKind::Layer},   {"fill", NodeKind::Fill},
    {"gradient", NodeKind::Gradient}, {"sprite", NodeKind::Sprite}, {"nine", NodeKind::Nine},
    {"label", NodeKind::Label},       {"button", NodeKind::Button}, {"menu", NodeKind::Menu},
    {"item", NodeKind::Item},         {"slider", NodeKind::Slider}, {"edit", NodeKind::Edit},
    {"scroll", NodeKind::Scroll},     {"clip", NodeKind::Clip},     {"particles", NodeKind::Particles},
    {"include", NodeKind::Include},   {"group", NodeKind::Group},   {"row", NodeKind::Row},
    {"column", NodeKind::Column},     {"grid", NodeKind::Grid}};

// Fractions of width and height from the bottom left corner, with y growing upward: "top" is .5,1.
const Words<Vec2> kAnchors{{"center", {.5f, .5f}}, {"left", {0, .5f}},      {"right", {1, .5f}},
                           {"top", {.5f, 1}},      {"bottom", {.5f, 0}},    {"top-left", {0, 1}},
                           {"top-right", {1, 1}},  {"bottom-left", {0, 0}}, {"bottom-right", {1, 0}}};

const Words<Vec2> kDirections{{"down", {0, -1}}, {"up", {0, 1}}, {"left", {-1, 0}}, {"right", {1, 0}}};

const Words<float> kAlignments{{"left", 0}, {"center", .5f}, {"right", 1}};

const Words<KeyEase> kEases{{"in", KeyEase::In},
                            {"out", KeyEase::Out},
                            {"inout", KeyEase::InOut},
                            {"back", KeyEase::Back},
                            {"bounce", KeyEase::Bounce}};

const Words<TrackProperty> kProperties{{"move", TrackProperty::Move},     {"scale", TrackProperty::Scale},
                                       {"rotate", TrackProperty::Rotate}, {"opacity", TrackProperty::Opacity},
                                       {"color", TrackProperty::Color},   {"visible", TrackProperty::Visible},
                                       {"image", TrackProperty::Image}};

/// One axis of a Measure.
struct Length {
    // A fraction, not a percentage: 30 percent is stored as 0.3.
    float share = 0;
    float points = 0;
};

/// Takes typed values out of one element, so that whatever is left in the end is a mistake.
class Attributes {
public:
    // Keeps references: the element loses its attributes as they are taken, and both arguments
    // must outlive this object.
    Attributes(LayoutElement& element, const StyleSheet& styles) : m_element(element), m_styles(styles) {}

    [[noreturn]] void fail(const std::string& reason) const { throw LayoutError(m_element.line, reason); }

    std::string text(const std::string& key) { return m_element.take(key); }
    // Wants a number: "1" sets the flag, "0" or absence clears it, and "true" is refused.
    bool flag(const std::string& key) { return take(key, &Attributes::number).value_or(0) != 0; }

    // An empty value counts as absent: it gives nullopt and never reaches `convert`.
    template <class Value>
    std::optional<Value> take(const std::string& key, Value (Attributes::*convert)(std::string_view) const)
    {
        const std::string value = text(key);
        return value.empty() ? std::nullopt : std::optional((this->*convert)(value));
    }

    // Belongs after the last take(), since whatever has not been taken by then is reported. A
    // "gap" on a label ends here.
    void expectNoMore() const
    {
        if (!m_element.attributes.empty())
            fail(fmt::format("<{}> has no attribute '{}'", m_element.name, m_element.attributes.begin()->first));
    }

    template <class Value>
    Value word(const Words<Value>& words, std::string_view text, std::string_view meaning) const
    {
        const auto found = words.find(text);
        if (found == words.end())
            fail(fmt::format("'{}' is not {}", text, meaning));
        return found->second;
    }

    // from_chars accepts no leading plus, so one is cut off. The whole text must be consumed,
    // which refuses "12px". The comparison is negated so that NaN, for which it is false, fails
    // too.
    float number(std::string_view text) const
    {
        constexpr float kLargest = 1e7f;
        const std::string_view digits = text.substr(text.starts_with('+') ? 1 : 0);
        float value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (error != std::errc() || end != digits.data() + digits.size() || !(std::abs(value) <= kLargest))
            fail(fmt::format("'{}' is not a number", text));
        return value;
    }

    // Accepts "2" and "2.0" but not "2.5". The limit in number() lies below 2^24, so a float holds
    // such whole numbers exactly and the cast cannot overflow.
    int integer(std::string_view text) const
    {
        const float value = number(text);
        if (value != std::trunc(value))
            fail(fmt::format("'{}' is not a whole number", text));
        return int(value);
    }

    /// From 0 to 255, as a node's own opacity is; a fraction such as 0.5 would draw nothing.
    int opacity(std::string_view text) const
    {
        const int value = integer(text);
        if (value < 0 || value > 255)
            fail(fmt::format("'{}' is not an opacity from 0 to 255", text));
        return value;
    }
    float alignment(std::string_view text) const { return word(kAlignments, text, "left, center or right"); }

    // "2" gives 2,2 and "2,3" gives 2,3. In "1,2,3" the second half is "2,3", which number()
    // refuses.
    Vec2 pair(std::string_view text) const
    {
        const auto [x, y] = halves(text);
        return {number(x), number(y)};
    }

    // The comma decides: "0.5,1" is read as numbers, while a lone "0.5" is looked up as a word and
    // refused.
    Vec2 anchor(std::string_view text) const
    {
        return text.find(',') == text.npos ? word(kAnchors, text, "an anchor") : pair(text);
    }

    Vec2 direction(std::string_view text) const
    {
        const Vec2 way =
            text.find(',') == text.npos ? word(kDirections, text, "down, up, left, right or x,y") : pair(text);
        if (way.x == 0 && way.y == 0)
            fail("a gradient needs a direction other than 0,0");
        return way;
    }

    Color color(std::string_view text) const
    {
        const auto color = m_styles.color(text);
        if (!color)
            fail(fmt::format("'{}' is not a colour", text));
        return *color;
    }

    Measure place(std::string_view text) const { return measure(text, &Attributes::coordinate); }
    Measure size(std::string_view text) const { return measure(text, &Attributes::extent); }

private:
    /// "a,b", or "a" for both.
    static std::pair<std::string_view, std::string_view> halves(std::string_view text)
    {
        const size_t comma = text.find(',');
        return {text.substr(0, comma), comma == text.npos ? text : text.substr(comma + 1)};
    }

    // `axis` is what tells a position from a size. As a position, "100-40,+10" gives x a share of
    // 1 and -40 points, and y a share of 0.5 and 10 points.
    Measure measure(std::string_view text, Length (Attributes::*axis)(std::string_view) const) const
    {
        const auto [first, second] = halves(text);
        const Length x = (this->*axis)(first);
        const Length y = (this->*axis)(second);
        return {{x.share, y.share}, {x.points, y.points}};
    }

    /// "30" percent, "100-40" percent and points, "+40" points from the middle.
    Length coordinate(std::string_view text) const
    {
        // A sign in front means that no percentage is given: "-20" is 20 points before the middle,
        // not minus 20 percent. The sign stays with the second number, so "100-40" ends in -40.
        const size_t sign = text.find_first_of("+-");
        return {sign == 0 ? .5f : number(text.substr(0, sign)) / 100,
                sign == text.npos ? 0 : number(text.substr(sign))};
    }

    /// "200" points, "90%", "100%-40".
    Length extent(std::string_view text) const
    {
        // A bare number is points here but percent in coordinate(). "100%-40" gives a share of 1
        // and -40 points.
        const size_t percent = text.find('%');
        if (percent == text.npos)
            return {0, number(text)};
        return {number(text.substr(0, percent)) / 100, text.ends_with('%') ? 0 : number(text.substr(percent + 1))};
    }

    LayoutElement& m_element;
    const StyleSheet& m_styles;
};

// Looks at the node itself as well as its descendants, so a timeline can also name its own host.
bool hasNodeNamed(const NodeSpec& spec, const std::string& name)
{
    return spec.name == name ||
           std::ranges::any_of(spec.children, [&](const NodeSpec& child) { return hasNodeNamed(child, name); });
}

/// Writes a value that few elements give, only where one is given.
template <class Field, class Value>
void keepRare(NodeSpec& spec, Field RareSpec::*field, std::optional<Value> value)
{
    // edit() is called only when there is something to store, so a node without such values leaves
    // `rare` untouched.
    if (value)
        spec.rare.edit().*field = std::move(*value);
}

// Serves plain strings, from which the template above cannot deduce an optional. Empty counts as
// absent.
void keepRare(NodeSpec& spec, SharedString RareSpec::*field, const std::string& text)
{
    if (!text.empty())
        spec.rare.edit().*field = text;
}

class Parser {
public:
    explicit Parser(const StyleSheet& styles) : m_styles(styles) {}

    // Moves the collected emojis out, so one Parser serves one tree.
    ParsedLayout parse(LayoutElement& root)
    {
        NodeSpec spec = node(root);
        return {std::move(spec), std::move(m_emojis)};
    }

private:
    NodeSpec node(LayoutElement& element)
    {
        Attributes in(element, m_styles);
        NodeSpec spec{.kind = in.word(kKinds, element.name, "an element or a style"), .line = element.line};
        readCommon(in, spec);
        readParticular(in, spec);
        in.expectNoMore();
        // Kept for as long as the file is, so each list takes the room that it needs and no more.
        const auto isTimeline = [](const LayoutElement& child) { return child.name == "timeline"; };
        const auto timelines = size_t(std::ranges::count_if(element.children, isTimeline));
        spec.children.reserve(element.children.size() - timelines);
        for (LayoutElement& child : element.children)
            if (!isTimeline(child))
                spec.children.push_back(node(child));
        if (timelines > 0)
            spec.rare.edit().timelines.reserve(timelines);
        // A second pass, because readTracks() looks for its targets in `spec`: the children must
        // be there already, wherever the timeline stands among them.
        for (LayoutElement& child : element.children)
            if (isTimeline(child)) {
                TimelineSpec parsed = timeline(child, spec);
                spec.rare.edit().timelines.push_back(std::move(parsed));
            }
        return spec;
    }

    static void readCommon(Attributes& in, NodeSpec& spec)
    {
        spec.id = in.text("id");
        // `name` is taken only where there is no `id`. An element that gives both is refused by
        // expectNoMore(), because `name` is left over.
        spec.name = spec.id.empty() ? SharedString(in.text("name")) : spec.id;
        spec.className = in.text("class");
        spec.tag = in.take("tag", &Attributes::integer);
        keepRare(spec, &RareSpec::z, in.take("z", &Attributes::integer));
        spec.at = in.take("at", &Attributes::place);
        // Must be read before readParticular(), where picture() chooses the side of an emoji from
        // it.
        spec.size = in.take("size", &Attributes::size);
        spec.anchor = in.take("anchor", &Attributes::anchor);
        keepRare(spec, &RareSpec::scale, in.take("scale", &Attributes::pair));
        keepRare(spec, &RareSpec::rotation, in.take("rotate", &Attributes::number));
        keepRare(spec, &RareSpec::opacity, in.take("opacity", &Attributes::opacity));
        spec.color = in.take("color", &Attributes::color);
        spec.hidden = in.flag("hidden");
    }

    void readParticular(Attributes& in, NodeSpec& spec)
    {
        // Cases fall through to the kind whose attributes they share: a button reads its text and
        // then what an item reads, a grid its columns and then what a row reads. Kinds under
        // `default` take the common attributes alone, so another one on them is an error.
        switch (spec.kind) {
        case NodeKind::Sprite:
            spec.additive = in.flag("add");
            spec.flipped = in.flag("flip");
            [[fallthrough]];
        case NodeKind::Nine: spec.image = picture(in.text("image"), spec); break;
        case NodeKind::Label: readText(in, spec); break;
        case NodeKind::Button:
            keepRare(spec, &RareSpec::onTouchDown, in.text("down"));
            readText(in, spec);
            [[fallthrough]];
        case NodeKind::Item:
            spec.image = picture(in.text("image"), spec);
            spec.pressedImage = picture(in.text("pressed"), spec);
            keepRare(spec, &RareSpec::disabledImage, picture(in.text("disabled"), spec));
            spec.onUse = in.text("on");
            break;
        case NodeKind::Slider:
            // Not passed through picture(), here and for an edit: a name without a dot stays as
            // written and adds no emoji.
            spec.image = in.text("image");
            keepRare(spec, &RareSpec::fillImage, in.text("fill"));
            keepRare(spec, &RareSpec::thumbImage, in.text("thumb"));
            spec.onUse = in.text("on");
            break;
        case NodeKind::Edit:
            spec.image = in.text("image");
            readText(in, spec);
            break;
        case NodeKind::Scroll: spec.horizontal = in.flag("horizontal"); break;
        case NodeKind::Gradient:
            keepRare(spec, &RareSpec::startColor, in.take("from", &Attributes::color));
            keepRare(spec, &RareSpec::endColor, in.take("to", &Attributes::color));
            keepRare(spec, &RareSpec::direction, in.take("direction", &Attributes::direction));
            break;
        case NodeKind::Particles:
        case NodeKind::Include:
            spec.file = in.text("file");
            if (spec.file.empty())
                in.fail("'file' is needed here");
            break;
        case NodeKind::Grid:
            // A count of zero or less becomes 1.
            if (const auto columns = in.take("cols", &Attributes::integer))
                spec.rare.edit().columns = std::max(1, *columns);
            [[fallthrough]];
        case NodeKind::Row:
        case NodeKind::Column:
            keepRare(spec, &RareSpec::gap, in.take("gap", &Attributes::number));
            spec.align = in.take("align", &Attributes::alignment);
            break;
        default: break;
        }
    }

    static void readText(Attributes& in, NodeSpec& spec)
    {
        std::string text = in.text("text");
        // Turns a written backslash and n into one line break: erase() drops the backslash, and
        // the n that moves into its place is overwritten. Four characters such as a\nb become
        // three.
        for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at))
            text.erase(at, 1)[at] = '\n';
        spec.text = text;
        spec.font = in.text("font");
        spec.fontSize = in.take("pt", &Attributes::number).value_or(spec.fontSize);
        spec.maxWidth = in.take("w", &Attributes::size);
        spec.align = in.take("align", &Attributes::alignment);
        spec.shadow = in.flag("shadow");
        spec.whole = in.flag("whole");
    }

    /// The path of a picture. An emoji is drawn near the size that it is shown at, which keeps it crisp.
    std::string picture(std::string image, const NodeSpec& spec)
    {
        constexpr int kSmallest = 32;
        constexpr int kUsual = 128;
        constexpr int kLargest = 256;
        // A dot marks a file or a frame of a sheet, which is kept as it stands; other text is
        // taken for an emoji.
        if (image.empty() || image.find('.') != std::string::npos)
            return image;
        // Only a height given purely in points is known at this stage; a share of something else,
        // or no size, counts as 128.
        const float shown = spec.size && spec.size->share.y == 0 ? spec.size->points.y : kUsual;
        int side = kSmallest;
        // Doubles up to the first side that is not below the height: 50 gives 64, 100 gives 128,
        // and 300 stops at 256.
        while (float(side) < shown && side < kLargest)
            side *= 2;
        std::string path = "emoji/";
        // Unsigned, because bytes of UTF-8 above 127 could be negative as plain char and spoil the
        // hex digits. The bytes e2 98 80 shown at 50 points give "emoji/e29880_64.png".
        for (const unsigned char byte : image)
            path += fmt::format("{:02x}", byte);
        path += fmt::format("_{}.png", side);
        // Adds an entry for each use, so an emoji used twice at one size is listed twice. `image`
        // is moved last, after the path is built from it.
        m_emojis.push_back({std::move(image), side, path});
        return path;
    }

    TimelineSpec timeline(LayoutElement& element, const NodeSpec& host)
    {
        Attributes in(element, m_styles);
        // The length given is a minimum, which readTracks() and readCall() raise to the latest key
        // or call: a length of 1 with a key at 2 becomes 2.
        TimelineSpec timeline{in.text("name"), in.text("next"), in.take("length", &Attributes::number).value_or(0),
                              in.flag("loop"), in.flag("auto")};
        in.expectNoMore();
        for (LayoutElement& child : element.children) {
            if (child.name == "key")
                readTracks(child, host, timeline);
            else if (child.name == "call")
                readCall(child, timeline);
            else
                throw LayoutError(child.line, "a timeline holds only <key> and <call>");
        }
        // Calls may be written in any order; a stable sort keeps the written order of those with
        // equal times.
        std::ranges::stable_sort(timeline.calls, {}, &TimelineSpec::Call::time);
        timeline.tracks.shrink_to_fit();
        timeline.calls.shrink_to_fit();
        return timeline;
    }

    void readCall(LayoutElement& element, TimelineSpec& timeline) const
    {
        Attributes in(element, m_styles);
        // Without `at` the call falls at the length reached so far, so its place counts. In a
        // timeline that gives no length, it gets 0.5 after a <key> that ends at 0.5, but 0 before
        // it.
        const float time = in.take("at", &Attributes::number).value_or(timeline.length);
        timeline.calls.push_back({time, in.text("on")});
        timeline.length = std::max(timeline.length, time);
        in.expectNoMore();
    }

    void readTracks(LayoutElement& element, const NodeSpec& host, TimelineSpec& timeline)
    {
        const Attributes in(element, m_styles);
        // Taken first, because the attributes that remain are all read as tracks. word() refuses
        // an unknown property, so expectNoMore() is not needed here.
        const std::string target = element.take("node");
        if (!target.empty() && !hasNodeNamed(host, target))
            in.fail(fmt::format("no node here is called '{}'", target));
        for (const auto& [property, keys] : element.attributes) {
            TrackSpec track{target, in.word(kProperties, property, "a property that timelines change")};
            const std::vector<std::string> written = splitList(keys, ' ');
            track.keys.reserve(written.size());
            for (const std::string& key : written)
                track.keys.push_back(keyframe(in, key, track.property));
            // Equal times pass. Once the list is known to be sorted and not empty, its last key is
            // the latest, which the new length relies on.
            if (track.keys.empty() || !std::ranges::is_sorted(track.keys, {}, &Keyframe::time))
                in.fail(fmt::format("'{}' needs keyframes in the order of time", property));
            timeline.length = std::max(timeline.length, track.keys.back().time);
            timeline.tracks.push_back(std::move(track));
        }
    }

    /// "time:value" or "time:value~ease".
    Keyframe keyframe(const Attributes& in, std::string_view text, TrackProperty property)
    {
        // "0.5:10,20~out" is the time 0.5, the value 10,20 and the ease "out".
        const size_t colon = text.find(':');
        if (colon == text.npos)
            in.fail(fmt::format("'{}' is not time:value", text));
        Keyframe key{in.number(text.substr(0, colon))};
        std::string_view value = text.substr(colon + 1);
        // The ease is cut off before the value is read, since number() would refuse the text with
        // it.
        if (const size_t tilde = value.find('~'); tilde != value.npos) {
            key.ease = in.word(kEases, value.substr(tilde + 1), "an ease");
            value = value.substr(0, tilde);
        }
        if (property == TrackProperty::Image) {
            // The empty spec has no size, so an emoji in a track gets the usual side of 128.
            key.image = picture(std::string(value), {});
        } else if (property == TrackProperty::Color) {
            const Color color = in.color(value);
            // The alpha of the colour is not carried into the key.
            key.value = {float(color.r), float(color.g), float(color.b)};
        } else {
            // A single number fills both places: "90" is stored as 90,90.
            const Vec2 pair = in.pair(value);
            key.value = {pair.x, pair.y};
        }
        return key;
    }

    const StyleSheet& m_styles;
    std::vector<EmojiPicture> m_emojis;
};

ParsedLayout parseWith(LayoutElement& root, const StyleSheet& styles)
{
    // Has to come first: Parser knows only the built-in element names and would refuse that of a
    // style. The same sheet then resolves the colours.
    styles.expand(root);
    return Parser(styles).parse(root);
}

} // namespace

ParsedLayout parseLayout(std::string xml, const StyleSheet& sharedStyles)
{
    LayoutElement root = LayoutElement::parse(std::move(xml));
    // A layout without styles of its own reads the shared sheet directly, which saves a copy.
    // Otherwise adopt() works on a copy, so that the layout's definitions replace shared ones of
    // the same name for this layout alone.
    if (std::ranges::count(root.children, "style", &LayoutElement::name) == 0)
        return parseWith(root, sharedStyles);
    StyleSheet styles = sharedStyles;
    styles.adopt(root);
    return parseWith(root, styles);
}

} // namespace engine
