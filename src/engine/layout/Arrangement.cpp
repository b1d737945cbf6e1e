#include "engine/layout/Arrangement.h"

#include <algorithm>
#include <numeric>

namespace engine {
namespace {

constexpr Vec2 kMiddle{.5f, .5f};
constexpr float kDefaultGap = 12;

Vec2 shareOf(Size size, Vec2 share)
{
    return {size.width * share.x, size.height * share.y};
}

/// The point of the node that `at` refers to.
Vec2 handleOf(const NodeSpec& spec)
{
    const bool isLine = spec.kind == NodeKind::Label && !spec.size;
    return spec.anchor.value_or(isLine ? Vec2{spec.align.value_or(.5f), .5f} : kMiddle);
}

Vec2 pointOf(const NodeSpec& spec, Size parent)
{
    return spec.at ? spec.at->within(parent) : shareOf(parent, spec.anchor.value_or(kMiddle));
}

Size scaledSize(const Node& node)
{
    return {node.contentSize().width * std::abs(node.scaleX()), node.contentSize().height * std::abs(node.scaleY())};
}

/// Layers and included layouts keep their own anchor unless they are given one, for the code that moves them.
void putHandleAt(const Piece& piece, Vec2 point)
{
    Node& node = *piece.node;
    const Vec2 handle = handleOf(*piece.spec);
    if (piece.spec->anchor)
        node.setAnchorIgnored(false);
    if (piece.spec->anchor || (piece.spec->kind != NodeKind::Include && !node.isAnchorIgnored()))
        node.setAnchor(handle);
    const Vec2 pivot = point + shareOf(scaledSize(node), node.anchor() - handle);
    node.setPosition(node.isAnchorIgnored() ? pivot - node.anchorInPoints() : pivot);
}

/// The room that a piece takes in a row: a label with a width takes all of it, whatever its text is now.
Size slotOf(const Piece& piece, Size frame)
{
    Size slot = scaledSize(*piece.node);
    if (piece.spec->kind == NodeKind::Label && piece.spec->maxWidth)
        slot.width = std::max(slot.width, piece.spec->maxWidth->within(frame).x);
    return slot;
}

/// The columns or the lines of a container, along one axis.
class Lanes {
public:
    explicit Lanes(size_t count) : m_widths(count), m_starts(count) {}

    void widen(size_t lane, float width) { m_widths[lane] = std::max(m_widths[lane], width); }
    float start(size_t lane) const { return m_starts[lane]; }
    float width(size_t lane) const { return m_widths[lane]; }

    /// With a length and no gap the lanes spread evenly; else they keep together. Gives the length of the whole.
    float layOut(float length, std::optional<float> gap, float alignment)
    {
        const float count = float(m_widths.size());
        const float filled = std::accumulate(m_widths.begin(), m_widths.end(), 0.f);
        const bool spreads = length > 0 && !gap && count > 1;
        const float space = spreads ? (length - filled) / count : gap.value_or(kDefaultGap);
        const float used = filled + space * (count - 1);
        float position = length > 0 ? (length - used) * (spreads ? .5f : alignment) : 0;
        for (size_t lane = 0; lane < m_widths.size(); ++lane) {
            m_starts[lane] = position;
            position += m_widths[lane] + space;
        }
        return length > 0 ? length : used;
    }

private:
    std::vector<float> m_widths;
    std::vector<float> m_starts;
};

size_t columnCount(const NodeSpec& container, size_t pieces)
{
    if (container.kind == NodeKind::Row)
        return pieces;
    return container.kind == NodeKind::Grid ? std::min(size_t(container.rare->columns), pieces) : 1;
}

} // namespace

std::optional<Size> wantedSize(const NodeSpec& spec, Size parent)
{
    if (spec.size) {
        const Vec2 size = spec.size->within(parent);
        return Size{std::max(size.x, 0.f), std::max(size.y, 0.f)};
    }
    switch (spec.kind) {
    case NodeKind::Node: return spec.at ? Size{} : parent;
    case NodeKind::Layer:
    case NodeKind::Fill:
    case NodeKind::Gradient:
    case NodeKind::Menu:
    case NodeKind::Scroll:
    case NodeKind::Clip:
    case NodeKind::Group: return parent;
    default: return std::nullopt;
    }
}

float roomForLabel(const NodeSpec& spec, Size parent)
{
    constexpr float kTallPhoneWidth = 640;
    constexpr float kMargin = 6;
    constexpr float kLeastRoom = 60;
    const float edge = kMargin + std::max(0.f, (parent.width - kTallPhoneWidth) / 2);
    const float x = pointOf(spec, parent).x;
    const float handle = handleOf(spec).x;
    const float leftward = handle > 0 ? (x - edge) / handle : parent.width;
    const float rightward = handle < 1 ? (parent.width - edge - x) / (1 - handle) : parent.width;
    const float room = std::min(leftward, rightward);
    // So little room means that the label is meant to stand out of its parent.
    return room < kLeastRoom ? 0 : room;
}

void place(const Piece& piece, Size parent)
{
    const NodeSpec& spec = *piece.spec;
    // A node that only wraps others lies at its parent's origin, and turns about the middle.
    if (spec.kind == NodeKind::Node && !spec.at && !spec.size && !spec.anchor) {
        piece.node->setAnchor(kMiddle);
        piece.node->setAnchorIgnored(true);
    }
    putHandleAt(piece, pointOf(spec, parent));
}

Size arrange(const NodeSpec& container, std::span<const Piece> pieces, Size frame)
{
    const Size given = container.size ? frame : Size{};
    if (pieces.empty())
        return given;
    const size_t perLine = columnCount(container, pieces.size());
    Lanes columns(perLine);
    Lanes lines((pieces.size() + perLine - 1) / perLine);
    for (size_t index = 0; index < pieces.size(); ++index) {
        const Size slot = slotOf(pieces[index], frame);
        columns.widen(index % perLine, slot.width);
        lines.widen(index / perLine, slot.height);
    }
    const float alignment = container.align.value_or(.5f);
    const std::optional<float> gap = container.rare->gap;
    const Size size{columns.layOut(given.width, gap, alignment), lines.layOut(given.height, gap, .5f)};

    for (size_t index = 0; index < pieces.size(); ++index) {
        const size_t column = index % perLine;
        const size_t line = index / perLine;
        const Size slot = slotOf(pieces[index], frame);
        const Vec2 corner{columns.start(column) + (columns.width(column) - slot.width) * alignment,
                          size.height - lines.start(line) - (lines.width(line) + slot.height) / 2};
        putHandleAt(pieces[index], corner + shareOf(slot, handleOf(*pieces[index].spec)));
    }
    return size;
}

} // namespace engine
