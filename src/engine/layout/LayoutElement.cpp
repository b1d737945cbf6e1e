/*
 * Reads layout XML into a tree of plain elements and rewrites that tree until no styles or
 * repetitions are left in it. LayoutElement::parse() copies the parser's nodes,
 * StyleSheet::adopt() moves palettes and styles out of a holder, and expand() then applies styles
 * and repeats children from the top down. Styles must be adopted before the elements that use them
 * are expanded. Mistakes in the layout are thrown as LayoutError with a line.
 */
#include "engine/layout/LayoutElement.h"

#include <fmt/format.h>
#include <rapidxml/rapidxml.hpp>

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace engine {
namespace {

constexpr int kMaxNesting = 40;
// Bounds ranges only: "1..1000" is accepted and "0..1000" is not. A list gives as many items as it
// names.
constexpr int kMaxRepetitions = 1000;

/// Knows the line of every place in a text, even after the parser has written into it.
class LineIndex {
public:
    explicit LineIndex(const std::string& text)
    {
        for (const char& letter : text)
            if (letter == '\n')
                m_breaks.push_back(&letter);
    }
    int lineOf(const char* place) const
    {
        return 1 + int(std::ranges::lower_bound(m_breaks, place) - m_breaks.begin());
    }

private:
    std::vector<const char*> m_breaks;
};

// Copies everything, since the nodes and the text they point into end with parse(). rapidxml
// accepts a repeated attribute, so the failed emplace is what detects it.
LayoutElement copyOf(const rapidxml::xml_node<>& node, const LineIndex& lines)
{
    LayoutElement element{node.name(), lines.lineOf(node.name())};
    for (auto* attribute = node.first_attribute(); attribute; attribute = attribute->next_attribute())
        if (!element.attributes.emplace(attribute->name(), attribute->value()).second)
            throw LayoutError(element.line, fmt::format("'{}' is given twice", attribute->name()));
    for (auto* child = node.first_node(); child; child = child->next_sibling()) {
        if (child->type() != rapidxml::node_element)
            throw LayoutError(element.line, fmt::format("stray text inside <{}>", element.name));
        element.children.push_back(copyOf(*child, lines));
    }
    return element;
}

// Replaces the first "$name", the name being the letters that follow the sign. With b="x" on the
// user, "a$b-c" becomes "ax-c"; if the user has no b, it becomes "a-c".
std::string withParameter(std::string value, const LayoutElement& user)
{
    const size_t sign = value.find('$');
    if (sign == std::string::npos)
        return value;
    const auto name = value.begin() + std::ptrdiff_t(sign) + 1;
    const auto end = std::find_if_not(name, value.end(), [](unsigned char letter) { return std::isalpha(letter); });
    return value.replace(name - 1, end, user.attribute(std::string(name, end)));
}

/// Fills the "$name" values in a part of a style from the element that uses the style.
void fillParameters(LayoutElement& part, const LayoutElement& user)
{
    // Errors found later in this part then point to where the style is used.
    part.line = user.line;
    for (auto& [key, value] : part.attributes)
        value = withParameter(value, user);
    // A parameter that was not given leaves its attribute empty. Dropping it makes it count as
    // absent, so the part's own styles can still supply a value.
    std::erase_if(part.attributes, [](const auto& attribute) { return attribute.second.empty(); });
    std::erase_if(part.children, [&](LayoutElement& child) {
        // `if` holds the bare name of one of the user's attributes, without "$", and is read
        // before the child's parameters are filled. Taking it also keeps it out of the finished
        // element.
        const std::string condition = child.take("if");
        return !condition.empty() && user.attribute(condition).empty();
    });
    for (LayoutElement& child : part.children)
        fillParameters(child, user);
}

void fillHoles(LayoutElement& element, const std::string& item)
{
    // The search goes on after the inserted item, so an item that itself contains "{}" is not
    // filled again without end.
    for (auto& [key, value] : element.attributes)
        for (size_t hole = value.find("{}"); hole != std::string::npos; hole = value.find("{}", hole + item.size()))
            value.replace(hole, 2, item);
    // A child with its own `each` is left alone with all below it: its holes belong to its own
    // repetition, which comes when its parent is expanded.
    for (LayoutElement& child : element.children)
        if (!child.attributes.contains("each"))
            fillHoles(child, item);
}

/// The items of "1..5" or of "a b c".
std::vector<std::string> itemsOf(const std::string& each, int line)
{
    int first = 0;
    int last = 0;
    // Six characters per number keep both the numbers and their difference within an int. Text
    // that does not match is taken as a list.
    if (std::sscanf(each.c_str(), "%6d..%6d", &first, &last) != 2)
        return splitList(each, ' ');
    if (last < first || last - first >= kMaxRepetitions)
        throw LayoutError(line, fmt::format("'{}' is not a usable range", each));
    std::vector<std::string> items;
    for (int number = first; number <= last; ++number)
        items.push_back(std::to_string(number));
    return items;
}

std::vector<LayoutElement> withRepetitions(std::vector<LayoutElement> elements)
{
    std::vector<LayoutElement> result;
    for (LayoutElement& element : elements) {
        // Taken out before copying, so that the copies do not repeat in turn.
        const std::string each = element.take("each");
        if (each.empty()) {
            result.push_back(std::move(element));
            continue;
        }
        for (const std::string& item : itemsOf(each, element.line))
            fillHoles(result.emplace_back(element), item);
    }
    return result;
}

} // namespace

// Empty parts are dropped: "a  b" split at spaces gives "a" and "b".
std::vector<std::string> splitList(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    while (!text.empty()) {
        const size_t end = std::min(text.find(separator), text.size());
        if (end > 0)
            parts.emplace_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return parts;
}

LayoutElement LayoutElement::parse(std::string xml)
{
    const LineIndex lines(xml);
    // On the heap because the document carries its first memory pool, tens of kilobytes, inside
    // itself.
    const auto document = std::make_unique<rapidxml::xml_document<>>();
    try {
        document->parse<rapidxml::parse_validate_closing_tags>(xml.data());
    } catch (const rapidxml::parse_error& error) {
        throw LayoutError(lines.lineOf(error.where<char>()), error.what());
    }
    const auto* root = document->first_node();
    if (!root || root->next_sibling())
        throw LayoutError(1, "expected exactly one root element");
    return copyOf(*root, lines);
}

// An absent attribute reads as an empty one; callers that must tell them apart have to look in
// `attributes`.
const std::string& LayoutElement::attribute(std::string_view key) const
{
    static const std::string none;
    const auto found = attributes.find(key);
    return found == attributes.end() ? none : found->second;
}

std::string LayoutElement::take(const std::string& key)
{
    auto entry = attributes.extract(key);
    return entry ? std::move(entry.mapped()) : std::string();
}

void StyleSheet::adopt(LayoutElement& holder)
{
    for (LayoutElement& child : holder.children) {
        if (child.name == "palette") {
            for (const auto& [name, value] : child.attributes)
                m_palette[name] = value;
        } else if (child.name == "style") {
            // Taken rather than read, or each element that uses the style would inherit a `name`.
            const std::string name = child.take("name");
            if (name.empty())
                throw LayoutError(child.line, "a style needs a name");
            // A later style of the same name replaces the earlier one, as a later palette entry
            // does.
            m_styles[name] = child;
        }
    }
    std::erase_if(holder.children, [](const auto& child) { return child.name == "palette" || child.name == "style"; });
}

std::optional<Color> StyleSheet::color(std::string_view text) const
{
    // Looked up once only, so a palette entry must hold a "#" value and not another entry's name.
    if (const auto named = m_palette.find(text); named != m_palette.end())
        text = named->second;
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9))
        return std::nullopt;
    uint32_t bits = 0;
    // Parsing must reach the end, which refuses "#12345g". Eight hex digits just fill the 32 bits.
    if (std::from_chars(text.data() + 1, text.data() + text.size(), bits, 16).ptr != text.data() + text.size())
        return std::nullopt;
    // Six digits mean a last byte of ff: "#336699" becomes 336699ff.
    if (text.size() == 7)
        bits = bits << 8 | 0xff;
    return Color{uint8_t(bits >> 24), uint8_t(bits >> 16), uint8_t(bits >> 8), uint8_t(bits)};
}

void StyleSheet::expand(LayoutElement& element, int depth) const
{
    if (depth > kMaxNesting)
        throw LayoutError(element.line, "elements are nested too deeply; does a style contain itself?");
    // Styles come first, as they may add children that repeat. The children's own styles wait for
    // the recursive call, after their holes are filled, so `each="1..2" style="s{}"` picks s1 and
    // then s2.
    applyStyles(element);
    element.children = withRepetitions(std::move(element.children));
    for (LayoutElement& child : element.children)
        expand(child, depth + 1);
}

// The element's own attributes win, then those of its `style` list, then those of the style that it is named after.
void StyleSheet::applyStyles(LayoutElement& element) const
{
    std::vector<const LayoutElement*> styles;
    for (const std::string& name : splitList(element.take("style"), ' ')) {
        const auto style = m_styles.find(name);
        if (style == m_styles.end())
            throw LayoutError(element.line, fmt::format("there is no style '{}'", name));
        styles.push_back(&style->second);
    }
    // Follows a chain: if the style's `is` names another style, that one is applied too. An empty
    // `is` ends it, since adopt() refuses styles without a name. The check for repeats stops two
    // styles that name each other.
    for (auto style = m_styles.find(element.name); style != m_styles.end(); style = m_styles.find(element.name)) {
        if (std::ranges::count(styles, &style->second) > 0)
            throw LayoutError(element.line, fmt::format("style '{}' is applied twice", element.name));
        styles.push_back(&style->second);
        element.name = style->second.attribute("is");
    }

    // insert() keeps keys that are already there, so the earlier style wins. This must precede the
    // filling of parts, so that a style's own attributes can serve as defaults for its parameters.
    for (const LayoutElement* style : styles)
        element.attributes.insert(style->attributes.begin(), style->attributes.end());
    for (const LayoutElement* style : styles) {
        LayoutElement parts{.children = style->children};
        fillParameters(parts, element);
        // Each style's parts go in front of what is there: with styles A and B the order is B's
        // parts, A's parts, then the element's own children.
        element.children.insert(element.children.begin(), parts.children.begin(), parts.children.end());
    }
    // Removed only after every style has filled its parts, because several may use the same
    // parameter.
    for (const LayoutElement* style : styles)
        for (const std::string& parameter : splitList(style->attribute("params"), ' '))
            element.attributes.erase(parameter);
    if (!styles.empty()) {
        element.attributes.erase("is");
        element.attributes.erase("params");
    }
}

} // namespace engine
