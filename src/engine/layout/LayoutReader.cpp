/*
 * Builds nodes depth-first from a parsed layout. Each read makes its own LayoutBuilder, which
 * creates and dresses a node, binds it to the objects around it, builds its children and then adds
 * its look, handlers and timelines. Scopes, objects and timelines to start are shared with
 * included files, while named nodes belong to one file. Timelines start and objects hear
 * onLoaded() after the whole tree is built, and not at all if a required member is missing.
 */
#include "engine/layout/LayoutReader.h"

#include "engine/base/Log.h"
#include "engine/base/TypeName.h"
#include "engine/layout/Arrangement.h"
#include "engine/layout/BindingScopes.h"
#include "engine/layout/LayoutFiles.h"
#include "engine/layout/NodeKinds.h"
#include "engine/layout/Timelines.h"
#include "engine/widget/ScrollView.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {
namespace {

// Stands in for the parent's size at the root of a file, included ones too. A share of 0.5 within
// it is 384 by 512 points.
constexpr Size kDesignSize{768, 1024};
// The outermost file has depth 0, so sixteen nested includes are read and the seventeenth gives
// null.
constexpr int kMaxIncludeDepth = 16;

LayoutReader::TextSource& textSource()
{
    static LayoutReader::TextSource source;
    return source;
}

/// "@table.key" is looked up; any other text stands for itself.
std::string textOf(const std::string& written)
{
    // The first dot divides table from key: "@menu.play.now" asks for key "play.now" in table
    // "menu". A text with '@' but no dot stands for itself.
    const size_t dot = written.find('.');
    if (!written.starts_with('@') || dot == std::string::npos)
        return written;
    if (textSource())
        return textSource()(written.substr(dot + 1), written.substr(1, dot - 1));
    logMissing("text", written);
    return {};
}

bool linesUp(NodeKind kind)
{
    return kind == NodeKind::Row || kind == NodeKind::Column || kind == NodeKind::Grid;
}

/// A container that nothing can refer to or see leaves no node: its children go to its parent.
bool dissolves(const NodeSpec& spec)
{
    return (linesUp(spec.kind) || spec.kind == NodeKind::Group) && spec.name.empty() && spec.className.empty() &&
           !spec.tag && spec.rare->z == 0 && !spec.rare->scale && spec.rare->rotation == 0 && !spec.rare->opacity &&
           !spec.hidden && spec.rare->timelines.empty();
}

// The piece must already be placed, because the corner of a dissolving container is added to its
// children: with the corner at (100, 40), a child at (10, 5) ends at (110, 45). The loop walks a
// copy of the list, since the children change parents meanwhile.
void attach(const Piece& piece, Node& parent)
{
    if (!dissolves(*piece.spec)) {
        parent.addChild(piece.node);
        return;
    }
    const Vec2 corner = piece.node->boundingBox().origin;
    for (const Ref<Node>& child : std::vector(piece.node->children())) {
        child->setPosition(child->position() + corner);
        parent.addChild(child);
    }
}

/// Makes the container as large as the window or the largest piece, and gives that size.
Size fitContainer(ScrollView& view, std::span<const Piece> pieces)
{
    // Each axis grows by itself: a view of 300 by 200 with pieces of 400 by 50 and 100 by 500 gets
    // a container of 400 by 500.
    Size size = view.viewSize();
    for (const Piece& piece : pieces) {
        const Size extent = piece.node->contentSize();
        size = {std::max(size.width, extent.width), std::max(size.height, extent.height)};
    }
    view.setContainerSize(size);
    view.setContentOffset({0, view.minContainerOffset().y});
    return size;
}

} // namespace

/// One reading of a file and of those that it includes.
class LayoutBuilder {
public:
    LayoutBuilder(const LayoutReader& reader, Node* owner) : m_reader(reader)
    {
        // The owner's scope lies outermost and is not closed here, so members that it lacks are
        // not reported.
        if (owner)
            m_scopes.open(owner);
    }

    Ref<Node> read(std::string_view name)
    {
        const Ref<Node> root = buildFile(name, {}, 0);
        // An object whose members stayed empty would meet a null node where its code counts on one.
        if (m_lacksMembers) {
            logError("layout {} is not shown: it lacks nodes that its classes bind", name);
            return nullptr;
        }
        for (const auto& [timelines, timeline] : m_selfStarters)
            timelines->play(timeline);
        // build() adds an object after its children, which gives the order of these calls. The
        // list also holds references, so an object lives through the loop even if another one
        // drops it.
        for (Node* object : m_objects)
            object->onLoaded();
        return root;
    }

private:
    struct File {
        std::string_view name;
        // Keeps alive the specs that pieces and timelines point into.
        std::shared_ptr<const NodeSpec> root;
        int depth;
        // In the order built, children before their parent, so the named nodes below any node form
        // one run at the end when its timelines are added.
        std::vector<Ref<Node>> namedNodes;
    };

    /// `size` replaces that of the file's root.
    Ref<Node> buildFile(std::string_view name, std::optional<Size> size, int depth)
    {
        if (depth > kMaxIncludeDepth) {
            logDefect("layout {} includes itself", name);
            return nullptr;
        }
        File file{name, loadLayoutSpec(name), depth};
        if (!file.root)
            return nullptr;
        // The loaded spec is shared and const, so the new size goes into a copy. It has no share
        // left, only points.
        if (size) {
            auto resized = std::make_shared<NodeSpec>(*file.root);
            resized->size = Measure{{}, {size->width, size->height}};
            file.root = resized;
        }
        const Piece root{file.root.get(), build(*file.root, kDesignSize, file)};
        if (root.node && root.spec->at)
            place(root, kDesignSize);
        return root.node;
    }

    Ref<Node> build(const NodeSpec& spec, Size parent, File& file)
    {
        const Ref<Node> node = create(spec, parent, file);
        if (!node)
            return nullptr;
        // Must come before the node's own scope opens, so that an object's id goes to an object
        // around it and not to itself.
        bindMember(spec, node, file);
        const bool isObject = !spec.className.empty();
        if (isObject)
            m_scopes.open(node);

        const size_t firstNamed = file.namedNodes.size();
        buildChildren(*node, spec, parent, file);
        // Needs the children in place, as an opacity may have to cascade to them, and must precede
        // the entry in namedNodes, which is searched by the name set here. For an include the node
        // is the included root, so this look goes over the root's own.
        applyLook(*node, spec);
        if (!spec.name.empty())
            file.namedNodes.push_back(node);
        if (const SharedString& onTouchDown = spec.rare->onTouchDown; !onTouchDown.empty())
            connectTouchDown(*node, onTouchDown, selector(onTouchDown, node, spec, file));
        if (!spec.onUse.empty())
            connectUse(*node, spec.onUse, selector(spec.onUse, node, spec, file));
        for (const TimelineSpec& timeline : spec.rare->timelines)
            addTimeline(timeline, *node, spec, file, firstNamed);

        // The scope stays open until here so that an object can bind its own selectors. A selector
        // left unbound is only logged; a missing member makes the whole read give null.
        if (isObject) {
            for (const auto& [wish, isMember] : m_scopes.close()) {
                disagree(spec, file, fmt::format("{}, which {} binds", wish, spec.className));
                m_lacksMembers = m_lacksMembers || (isMember && !m_reader.m_withoutClasses);
            }
            m_objects.push_back(node);
        }
        return node;
    }

    Ref<Node> create(const NodeSpec& spec, Size parent, const File& file)
    {
        if (spec.kind == NodeKind::Include)
            return buildFile(spec.file, wantedSize(spec, parent), file.depth + 1);
        Ref<Node> node;
        // A class without a loader is logged and replaced by the plain node of its kind, so that
        // reading goes on and finds further disagreements.
        if (const auto loader = m_reader.m_loaders.find(spec.className.str()); loader != m_reader.m_loaders.end())
            node = loader->second();
        if (!node && !spec.className.empty())
            disagree(spec, file, fmt::format("loader for class '{}'", spec.className));
        if (!node)
            node = makePlainNode(spec.kind);
        if (!dressNode(*node, spec, textOf(spec.text), parent))
            disagree(spec, file, fmt::format("base class for this element in '{}'", spec.className));
        return node;
    }

    void buildChildren(Node& node, const NodeSpec& spec, Size parent, File& file)
    {
        if (spec.children.empty())
            return;
        // A row, column or grid without a size gets one only from its children, so they measure
        // themselves against its parent instead.
        Size frame = linesUp(spec.kind) && !spec.size ? parent : node.contentSize();
        std::vector<Piece> pieces;
        for (const NodeSpec& child : spec.children)
            if (Ref<Node> built = build(child, frame, file))
                pieces.push_back({&child, std::move(built)});

        auto* view = dynamic_cast<ScrollView*>(&node);
        if (view)
            frame = fitContainer(*view, pieces);
        if (linesUp(spec.kind))
            node.setContentSize(arrange(spec, pieces, frame));
        // Placing comes before attaching, because attach() reads the corner of a container that
        // dissolves.
        for (const Piece& piece : pieces) {
            if (!linesUp(spec.kind))
                place(piece, frame);
            attach(piece, view ? *view->container() : node);
        }
    }

    void bindMember(const NodeSpec& spec, Node* node, const File& file)
    {
        if (spec.id.empty())
            return;
        const BindingScopes::Outcome outcome = m_scopes.assign(spec.id, node);
        // An id that nobody asks for is only logged, but a node of the wrong class leaves a wanted
        // member empty and fails the read.
        if (outcome == BindingScopes::Outcome::Unwanted)
            disagree(spec, file, fmt::format("class that binds member '{}'", spec.id));
        else if (outcome == BindingScopes::Outcome::WrongClass) {
            disagree(spec, file,
                     fmt::format("member '{}' of the class that is bound; it is {}", spec.id, typeName(typeid(*node))));
            m_lacksMembers = m_lacksMembers || !m_reader.m_withoutClasses;
        }
    }

    std::function<void()> selector(const std::string& name, Node* sender, const NodeSpec& spec, const File& file)
    {
        if (auto call = m_scopes.resolve(name, sender))
            return call;
        disagree(spec, file, fmt::format("class that binds selector '{}'", name));
        // Does nothing when called, so callers can connect the result without a test.
        return [] {};
    }

    /// The nodes below the host are the file's named nodes from `firstNamed` on.
    void addTimeline(const TimelineSpec& timeline, Node& host, const NodeSpec& spec, const File& file,
                     size_t firstNamed)
    {
        // Limits the search to the host and the nodes below it, so the same name elsewhere in the
        // file is not taken. Of two equal names within, the one built first wins.
        const auto named = std::span(file.namedNodes).subspan(firstNamed);
        std::vector<Weak<Node>> targets;
        for (const TrackSpec& track : timeline.tracks) {
            const auto found =
                std::ranges::find(named, track.node.str(), [](const Node* node) { return node->name(); });
            Node* target = track.node.empty() ? &host : found == named.end() ? nullptr : found->get();
            if (target && track.property == TrackProperty::Opacity)
                cascadeOpacity(*target);
            // Added even when null, so that targets and tracks keep the same indices.
            targets.emplace_back(target);
        }
        std::vector<std::function<void()>> calls;
        for (const TimelineSpec::Call& call : timeline.calls)
            calls.push_back(selector(call.selector, &host, spec, file));

        if (!host.timelines())
            host.setTimelines(make<Timelines>(&host));
        // The root goes along with the pointer because the timeline lies inside its spec.
        host.timelines()->add({file.root, &timeline}, std::move(targets), std::move(calls));
        if (timeline.startsItself)
            m_selfStarters.emplace_back(host.timelines(), timeline.name);
    }

    // `lack` completes a line such as "card_row.ccbi:12: no class that binds member 'title'".
    // Reading without classes expects such gaps and logs none.
    void disagree(const NodeSpec& spec, const File& file, std::string_view lack) const
    {
        if (!m_reader.m_withoutClasses)
            logMissing("binding", fmt::format("{}:{}: no {}", file.name, spec.line, lack));
    }

    const LayoutReader& m_reader;
    BindingScopes m_scopes;
    std::vector<Ref<Node>> m_objects;
    std::vector<std::pair<Ref<Timelines>, std::string>> m_selfStarters;
    bool m_lacksMembers = false;
};

void LayoutReader::setTextSource(TextSource source)
{
    textSource() = std::move(source);
}

LayoutReader& LayoutReader::withoutClasses()
{
    m_withoutClasses = true;
    return *this;
}

Ref<Node> LayoutReader::read(std::string_view file, Node* owner) const
{
    return LayoutBuilder(*this, owner).read(file);
}

// "engine::CardRow" gives "CardRow". Without a colon rfind() gives npos, which wraps to 0 when 1
// is added, so the whole name stays.
std::string LayoutReader::classNameOf(const std::type_info& type)
{
    const std::string name = typeName(type);
    return name.substr(name.rfind(':') + 1);
}

void LayoutReader::reportWrongRoot(std::string_view file, const std::type_info& wanted)
{
    logMissing("binding", fmt::format("{}: no root of class '{}'", file, classNameOf(wanted)));
}

} // namespace engine
