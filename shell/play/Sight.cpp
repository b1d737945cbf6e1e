/*
 * Flattens the engine's node tree into a preorder list of what can be seen, and writes nodes out
 * as text. lookAround() sends each of the Director's roots through collect(), which narrows a clip
 * rectangle on the way down and leaves out branches with nothing in sight. The list holds bare
 * node pointers and is built afresh at each call. describeStage() prints that list, while
 * describeNamedOutOfSight() walks the whole tree again and uses the list only to know what to
 * skip.
 */
#include "shell/play/Sight.h"

#include "engine/base/TypeName.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/widget/Control.h"
#include "engine/widget/Menu.h"
#include "engine/widget/ScrollView.h"

#include <set>

namespace play {
namespace {

using namespace engine;

// The clip is passed by value, so a scroll view narrows it for its own descendants and not for its
// siblings. A hidden node ends the walk there, whatever its children's own visibility.
void collect(Node& node, const Affine& parentToWorld, Rect clip, std::vector<Sighting>& sightings)
{
    if (!node.isVisible())
        return;
    const Affine toWorld = parentToWorld * node.toParentTransform();
    const Rect box = toWorld.apply(Rect({}, node.contentSize()));
    const bool hasSize = !node.contentSize().empty();
    const Rect shown = hasSize ? box.intersection(clip) : box;
    // A node without a size has no area to intersect, so its origin has to lie within a clip that
    // is not itself empty.
    const bool inSight = hasSize ? !shown.size.empty() : !clip.size.empty() && clip.contains(box.origin);

    // An index rather than a reference, because the children's entries may make the vector
    // reallocate.
    const std::size_t index = sightings.size();
    sightings.push_back({&node, shown, 0, inSight});
    if (const auto* view = dynamic_cast<ScrollView*>(&node); view && view->clips())
        clip = shown;
    for (const auto& child : node.children())
        collect(*child, toWorld, clip, sightings);

    // A node out of sight stays only if a descendant was added behind it. With index 2 and two
    // leaves added, the size is 5 and so is the end; with none added it is 3, and the entry goes
    // again.
    if (inSight || sightings.size() > index + 1)
        sightings[index].end = sightings.size();
    else
        sightings.pop_back();
}

std::string describe(const Sighting& sighting)
{
    const Node& node = *sighting.node;
    std::string line = classOf(node);
    if (!node.name().empty())
        line += " " + node.name();
    if (const auto selector = selectorOf(node); !selector.empty())
        line += fmt::format(" {}()", selector);
    if (const auto* text = textOf(node))
        line += fmt::format(" {:?}", *text);
    if (isDisabled(&node))
        line += " disabled";
    // A node kept only for its descendants, or one without a size, gets no place.
    if (sighting.inSight && !sighting.box.size.empty()) {
        const Vec2 place = sighting.box.center() - Director::instance().sceneOffset();
        const Size size = sighting.box.size;
        line += fmt::format("  at {:.0f} {:.0f}, {:.0f}x{:.0f}", place.x, place.y, size.width, size.height);
    }
    return line;
}

} // namespace

std::vector<Sighting> lookAround()
{
    const auto& director = Director::instance();
    std::vector<Sighting> sightings;
    for (Node* root : director.roots())
        collect(*root, {}, {{}, director.winSize()}, sightings);
    return sightings;
}

const std::string& classOf(const Node& node)
{
    // Each type's name is worked out once. References to an unordered_map's values survive later
    // insertions, so the returned one stays valid.
    static std::unordered_map<const std::type_info*, std::string> names;
    auto& name = names[&typeid(node)];
    if (name.empty()) {
        name = typeName(typeid(node));
        // The search runs backwards from the first angle bracket, so scopes within template
        // arguments don't count: a::B<c::D> becomes B<c::D>. Without a bracket it starts at the
        // end of the name.
        if (const auto scope = name.rfind("::", name.find('<')); scope != std::string::npos)
            name.erase(0, scope + 2);
    }
    return name;
}

std::string_view selectorOf(const Node& node)
{
    if (const auto* control = dynamic_cast<const Control*>(&node))
        return control->selectorName();
    if (const auto* item = dynamic_cast<const MenuItem*>(&node))
        return item->selectorName();
    return {};
}

const std::string* textOf(const Node& node)
{
    const auto* label = dynamic_cast<const Label*>(&node);
    return label ? &label->text() : nullptr;
}

Node* buttonOf(Node* node)
{
    for (; node; node = node->parent()) {
        // A menu item counts only directly under a Menu; elsewhere the climb goes on to its
        // parents. Past the root the result is null.
        const bool isMenuItem = dynamic_cast<MenuItem*>(node) && dynamic_cast<Menu*>(node->parent());
        if (isMenuItem || dynamic_cast<Control*>(node))
            break;
    }
    return node;
}

bool isDisabled(const Node* button)
{
    // Casting null gives null, so no button at all counts as not disabled, and buttonOf()'s result
    // can be passed straight in.
    if (const auto* control = dynamic_cast<const Control*>(button))
        return !control->isEnabled();
    const auto* item = dynamic_cast<const MenuItem*>(button);
    return item && !item->isEnabled();
}

std::string describeNamedOutOfSight()
{
    std::set<const Node*> seen;
    // Nodes listed merely as ancestors are not in sight themselves, so they stay out of this set
    // and get described.
    for (const Sighting& sighting : lookAround())
        if (sighting.inSight)
            seen.insert(sighting.node);
    const Vec2 offset = Director::instance().sceneOffset();
    std::string lines;
    // Unlike collect(), this goes on below hidden nodes and clips nothing. The lambda takes itself
    // as a parameter in order to recurse.
    const auto visit = [&](const auto& self, const Node& node, const Affine& parentToWorld, bool isInHidden) -> void {
        const Affine toWorld = parentToWorld * node.toParentTransform();
        if (!node.name().empty() && !seen.contains(&node)) {
            const Rect box = toWorld.apply(Rect({}, node.contentSize()));
            const std::string* text = textOf(node);
            lines +=
                fmt::format("{} {}{}{}: opacity {}, size {:.0f}x{:.0f}, scale {:.2f}, box from {:.0f} {:.0f}, "
                            "{:.0f}x{:.0f}\n",
                            classOf(node), node.name(), text ? fmt::format(" {:?}", *text) : "",
                            !node.isVisible() ? " hidden"
                            : isInHidden      ? " in a hidden node"
                                              : "",
                            node.displayedOpacity(), node.contentSize().width, node.contentSize().height, node.scale(),
                            box.origin.x - offset.x, box.origin.y - offset.y, box.size.width, box.size.height);
        }
        for (const auto& child : node.children())
            self(self, *child, toWorld, isInHidden || !node.isVisible());
    };
    for (const Node* root : Director::instance().roots())
        visit(visit, *root, {}, false);
    return lines.empty() ? " none\n" : lines;
}

std::string describeStage()
{
    const auto sightings = lookAround();
    std::vector<std::size_t> endsOfAncestors;
    std::string lines;
    for (std::size_t index = 0; index < sightings.size(); ++index) {
        // Drops every ancestor whose range ends here, which may be several at once. With ends 4,
        // 3, 3, 4 the indents are 0, 2, 4 and 2 spaces: at index 3 both ends of 3 go and only the
        // root's 4 is left.
        std::erase(endsOfAncestors, index);
        lines += std::string(endsOfAncestors.size() * 2, ' ') + describe(sightings[index]) + '\n';
        endsOfAncestors.push_back(sightings[index].end);
    }
    return lines;
}

} // namespace play
