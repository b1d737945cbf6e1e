/*
 * Keeps a tree of owned children and derives each node's transform, displayed look, running state
 * and drawing from it. Setters of place and size only mark the cached transform stale, and the
 * next toParentTransform() rebuilds it; opacity and colour are instead pushed down the tree as
 * soon as they change. addChild() and removeChild() also drive the life cycle, so a child enters
 * or exits along with the change of parent. Callbacks may change the tree or drop references, so
 * the life cycle code holds references and walks copies of the list.
 */
#include "engine/scene/Node.h"

#include "engine/action/Action.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// Visits the children that `parent` has now and still has when their turn comes.
template <class Visitor>
void forEachChild(Node& parent, Visitor visitor)
{
    // The visitor can run callbacks that drop the last other reference to the parent, whose
    // address the check below still needs. The copied vector likewise keeps the children alive and
    // the iteration valid while m_children changes. A child added during the walk is not in the
    // copy and is not visited.
    const Ref<Node> keep(&parent);
    for (const Ref<Node>& child : std::vector(parent.children())) {
        if (child->parent() == &parent)
            visitor(*child);
    }
}

} // namespace

Node::Node() = default;

Node::~Node()
{
    // The runner is asked by this node's address, so nothing may stay filed under it once the
    // memory is freed.
    stopAllActions();
    // Every parent pointer is cleared before the first child exits: exitStage() runs onExit(),
    // whose code could otherwise reach this half-destroyed node through itself or a sibling. A
    // child that is referenced elsewhere lives on with a null parent.
    for (const Ref<Node>& child : m_children)
        child->m_parent = nullptr;
    for (const Ref<Node>& child : m_children)
        child->exitStage();
}

void Node::setPosition(Vec2 position)
{
    m_position = position;
    m_transformStale = true;
}

void Node::setScale(float scale)
{
    setScale(scale, scale);
}

void Node::setScale(float x, float y)
{
    m_scale = {x, y};
    m_transformStale = true;
}

void Node::setRotation(float degrees)
{
    m_rotation = degrees;
    m_transformStale = true;
}

void Node::setSkew(Vec2 degrees)
{
    m_skew = degrees;
    m_transformStale = true;
}

void Node::setAnchor(Vec2 anchor)
{
    m_anchor = anchor;
    m_transformStale = true;
}

Vec2 Node::anchorInPoints() const
{
    return {m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
}

void Node::setAnchorIgnored(bool ignored)
{
    m_anchorIgnored = ignored;
    m_transformStale = true;
}

void Node::setContentSize(Size size)
{
    // The pivot is a share of the size, so a new size moves it: with anchor 0.5, growing from 100
    // to 200 shifts the pivot from 50 to 100.
    m_contentSize = size;
    m_transformStale = true;
}

Rect Node::boundingBox() const
{
    return toParentTransform().apply(Rect({}, m_contentSize));
}

Rect Node::worldBox() const
{
    return toWorldTransform().apply(Rect({}, m_contentSize));
}

const Affine& Node::toParentTransform() const
{
    if (!m_transformStale)
        return m_transform;

    // The rightmost factor applies first, so a point is skewed, then scaled, then turned. The
    // minus sign sits so that a positive angle turns clockwise with y pointing up.
    Affine shape{m_scale.x, 0, 0, m_scale.y};
    if (m_rotation != 0) {
        const float cosine = std::cos(toRadians(m_rotation));
        const float sine = std::sin(toRadians(m_rotation));
        shape = Affine{cosine, -sine, sine, cosine} * shape;
    }
    if (m_skew != Vec2{})
        shape = shape * Affine{1, std::tan(toRadians(m_skew.y)), std::tan(toRadians(m_skew.x)), 1};

    // The translation puts the transformed pivot on m_position. For size 100 x 50, anchor (0.5,
    // 0.5), scale 2 and position (200, 100), the pivot (50, 25) becomes (100, 50), so the origin
    // is (100, 50). With the anchor ignored the pivot is added back, giving (150, 75): an
    // unscaled, unturned node then has its corner exactly at m_position.
    const Vec2 pivot = anchorInPoints();
    const Vec2 origin = (m_anchorIgnored ? pivot : Vec2{}) - shape.apply(pivot) + m_position;
    shape.tx = origin.x;
    shape.ty = origin.y;
    m_transform = shape;
    m_transformStale = false;
    return m_transform;
}

Affine Node::toWorldTransform() const
{
    // Only the step to the parent is cached. Each call multiplies its way up to the root, so the
    // cost grows with depth, but no ancestor has to tell its descendants when it moves.
    return m_parent ? m_parent->toWorldTransform() * toParentTransform() : toParentTransform();
}

Vec2 Node::toWorld(Vec2 local) const
{
    return toWorldTransform().apply(local);
}

Vec2 Node::toLocal(Vec2 world) const
{
    return toWorldTransform().inverted().apply(world);
}

bool Node::containsWorldPoint(Vec2 world) const
{
    return Rect({}, m_contentSize).contains(toLocal(world));
}

void Node::setVisible(bool visible)
{
    m_visible = visible;
}

bool Node::isVisibleInTree() const
{
    return m_visible && (!m_parent || m_parent->isVisibleInTree());
}

void Node::setOpacity(std::uint8_t opacity)
{
    m_opacity = opacity;
    updateDisplayedOpacity(inheritedOpacity());
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity)
{
    // The product is computed as int, so it cannot overflow, and the division rounds down: 128
    // under a parent of 128 gives 16384 / 255 = 64. An opaque parent leaves the value exactly as
    // it was.
    m_displayedOpacity = static_cast<std::uint8_t>(m_opacity * parentOpacity / kOpaque);
    onColorChanged();
    // Without cascading, the children's values do not depend on this node, so the walk can end
    // here.
    if (m_cascadeOpacity) {
        for (const Ref<Node>& child : m_children)
            child->updateDisplayedOpacity(m_displayedOpacity);
    }
}

std::uint8_t Node::inheritedOpacity() const
{
    return m_parent && m_parent->m_cascadeOpacity ? m_parent->m_displayedOpacity : kOpaque;
}

void Node::setCascadeOpacity(bool cascade)
{
    m_cascadeOpacity = cascade;
    // This serves both directions: switched on, the children take up this node's displayed
    // opacity; switched off, inheritedOpacity() gives kOpaque and they return to their own.
    for (const Ref<Node>& child : m_children)
        child->updateDisplayedOpacity(child->inheritedOpacity());
}

void Node::setColor(Color color)
{
    // The alpha is fixed here because vertexColor() puts the displayed opacity in its place.
    m_color = color.withAlpha(kOpaque);
    updateDisplayedColor();
}

void Node::updateDisplayedColor()
{
    // Unlike opacity, the tint is read from the parent and not passed in, so a parent has to store
    // its m_displayedColor before it calls its children.
    const Color tint = m_parent && m_parent->m_cascadeColor ? m_parent->m_displayedColor : colors::White;
    m_displayedColor = modulated(m_color, tint);
    onColorChanged();
    if (m_cascadeColor) {
        for (const Ref<Node>& child : m_children)
            child->updateDisplayedColor();
    }
}

void Node::setCascadeColor(bool cascade)
{
    m_cascadeColor = cascade;
    for (const Ref<Node>& child : m_children)
        child->updateDisplayedColor();
}

Color Node::vertexColor() const
{
    // The opacity goes in before premultiplying, since it is the alpha by which the colour
    // channels are scaled.
    return premultiplied(m_displayedColor.withAlpha(m_displayedOpacity));
}

void Node::setShader(Shader* shader)
{
    m_shader = shader;
}

Uniforms& Node::uniforms()
{
    if (!m_uniforms)
        m_uniforms = std::make_unique<Uniforms>();
    return *m_uniforms;
}

void Node::setUniform(std::string_view name, float value)
{
    uniforms().set(name, value);
}

void Node::setUniform(std::string_view name, Texture* sampler)
{
    uniforms().set(name, Ref<Texture>(sampler));
}

Material Node::material(Texture* texture) const
{
    Shader* const program = m_shader.get();
    // Values set without a shader are kept but not handed over. Null uniforms also tell
    // NineSlice::draw() to draw its slices one by one.
    return {texture, m_blend, program, program ? m_uniforms.get() : nullptr};
}

void Node::addChild(Node* child, std::optional<int> zOrder, std::optional<int> tag)
{
    if (!child)
        return;
    // The walk starts at this node itself, so adding a node to itself is refused too.
    for (const Node* ancestor = this; ancestor; ancestor = ancestor->m_parent) {
        if (ancestor == child)
            return logDefect("a node cannot become its own descendant");
    }

    // The old parent may hold the only reference, which the removal drops. Passing false keeps the
    // child's actions and timers through the move.
    const Ref<Node> keep(child);
    child->removeFromParent(false);
    child->m_zOrder = zOrder.value_or(child->m_zOrder);
    child->m_tag = tag.value_or(child->m_tag);
    child->m_parent = this;
    // The z-order has to be set by now, since the insertion sorts by it. Opacity and colour follow
    // before the child enters, so its onEnter() already sees the look it has under this parent.
    insertByZOrder(keep);
    child->updateDisplayedOpacity(child->inheritedOpacity());
    child->updateDisplayedColor();

    // Until this node's own transition finishes, that event is still on its way to all its children.
    const bool transitionFinished = m_transitionFinished;
    enterChild(child);
    if (transitionFinished)
        child->finishTransition();
}

void Node::insertByZOrder(Ref<Node> child)
{
    // Most children come after all of their order, and a search would read a child at each of its steps: a batch of
    // hundreds lies all over memory.
    if (m_children.empty() || m_children.back()->m_zOrder <= child->m_zOrder) {
        m_children.push_back(std::move(child));
        return;
    }
    // upper_bound finds the place behind all equals: a new 0 among 0, 0, 5 goes to index 2, on top
    // of the other zeros. The list thus stays sorted, on which this search and drawWithChildren()
    // rely.
    const auto place = std::upper_bound(m_children.begin(), m_children.end(), child->m_zOrder,
                                        [](int zOrder, const Ref<Node>& other) { return zOrder < other->m_zOrder; });
    m_children.insert(place, std::move(child));
}

// Takes the child off the list only; its m_parent and running state stay, for the caller to
// settle. Null or a node that is not in the list gives null.
Ref<Node> Node::takeChild(Node* child)
{
    const auto place = std::find(m_children.begin(), m_children.end(), child);
    if (place == m_children.end())
        return nullptr;
    Ref<Node> taken = std::move(*place);
    m_children.erase(place);
    return taken;
}

void Node::removeChild(Node* child, bool cleanup)
{
    const Ref<Node> keep(this);
    const Ref<Node> removed = takeChild(child);
    if (!removed)
        return;
    // The child is off the list already, but its parent() still answers while onExit() and
    // cleanup() run.
    removed->exitStage();
    if (cleanup)
        removed->cleanup();
    // Those callbacks may have added the child to another parent, whose pointer must not be
    // cleared.
    if (removed->m_parent == this)
        removed->m_parent = nullptr;
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    removeChild(findChild(tag), cleanup);
}

void Node::removeAllChildren(bool cleanup)
{
    // Going through the virtual removeChild() lets an override, such as ParallaxNode's, drop its
    // own records of each child.
    forEachChild(*this, [&](Node& child) { removeChild(&child, cleanup); });
}

void Node::removeFromParent(bool cleanup)
{
    if (m_parent)
        m_parent->removeChild(this, cleanup);
}

Node* Node::findChild(int tag) const
{
    const auto found = std::ranges::find_if(m_children, [&](const Ref<Node>& child) { return child->m_tag == tag; });
    return found == m_children.end() ? nullptr : found->get();
}

void Node::setZOrder(int zOrder)
{
    m_zOrder = zOrder;
    // Taking and reinserting leaves the parent and the running state alone, so no exit or enter
    // events fire. The local reference keeps the node alive while it is off the list.
    if (Ref<Node> self = m_parent ? m_parent->takeChild(this) : nullptr)
        m_parent->insertByZOrder(std::move(self));
}

void Node::enterStage()
{
    const Ref<Node> keep(this);
    if (!m_running)
        onEnter();
    finishTransition();
}

void Node::enterChild(Node* child)
{
    // A child added in an onEnter() override before the base call waits for the base's walk; one
    // added after it enters from addChild(). The second check keeps a child that is already
    // running from entering twice.
    if (!m_running || child->m_running)
        return;
    child->onEnter();
    // It may have been taken off the stage before its base class saw the event.
    if (!child->m_parent || !child->m_parent->m_running)
        child->exitStage();
}

void Node::finishTransition()
{
    if (!m_running || m_transitionFinished)
        return;
    // Set before the callback, so that a child added in it gets its own event from addChild(); the
    // walk below then finds that child finished and passes over it.
    m_transitionFinished = true;
    onTransitionFinished();
    forEachChild(*this, [](Node& child) { child.finishTransition(); });
}

void Node::exitStage()
{
    if (!m_running || m_exiting)
        return;
    const Ref<Node> keep(this);
    // m_running stays true until an override reaches Node::onExit(). If it removes the node before
    // that, the removal calls exitStage() again, and this flag stops the second round.
    m_exiting = true;
    onExit();
    m_exiting = false;
}

void Node::onEnter()
{
    // Has to come before the walk, since enterChild() lets nothing enter under a node that is not
    // running.
    m_running = true;
    m_paused = false;
    forEachChild(*this, [this](Node& child) { enterChild(&child); });
}

void Node::onExit()
{
    m_running = false;
    m_transitionFinished = false;
    forEachChild(*this, [](Node& child) { child.exitStage(); });
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAll();
    forEachChild(*this, [](Node& child) { child.cleanup(); });
}

Action* Node::runAction(Action* action)
{
    return ActionRunner::instance().run(this, action);
}

void Node::stopAction(Action* action)
{
    ActionRunner::instance().stop(action);
}

void Node::stopActionByTag(int tag)
{
    stopAction(actionByTag(tag));
}

void Node::stopAllActions()
{
    ActionRunner::instance().stopAll(this);
}

Action* Node::actionByTag(int tag) const
{
    return ActionRunner::instance().find(this, tag);
}

std::size_t Node::runningActionCount() const
{
    return ActionRunner::instance().count(this);
}

void Node::visit(Renderer& renderer, const Affine& parentToWorld)
{
    if (!m_visible)
        return;
    const Affine toWorld = parentToWorld * toParentTransform();
    // The closure refers to locals of this call, so an effect has to call it before its draw()
    // returns.
    if (m_effect)
        m_effect->draw(renderer, [&] { drawWithChildren(renderer, toWorld); });
    else
        drawWithChildren(renderer, toWorld);
}

void Node::drawWithChildren(Renderer& renderer, const Affine& toWorld)
{
    // By index and with a reference held, so that a child which changes the list while it draws does no harm. The
    // children lie apart in the heap, and the walk of a layer of many, as the war's map is, had waited for each: the
    // one a few places on is asked for as each is visited, whole, since drawing a sprite reads from each of the six
    // lines of memory that it takes. Asking for its two lines that the walk reads first had left the others to wait.
    constexpr std::size_t kChildrenAhead = 4;
    // Together 384 bytes from the start of the child. With 10 children, visits 0 to 5 ask for
    // children 4 to 9 and the last four ask for nothing. A prefetch is only a hint and does not
    // fault, even past the end of a smaller object.
    constexpr std::size_t kLine = 64, kLinesAsked = 6;
    std::size_t next = 0;
    const auto visitNext = [&] {
        if (next + kChildrenAhead < m_children.size()) {
            const auto* ahead = reinterpret_cast<const char*>(m_children[next + kChildrenAhead].get());
            for (std::size_t line = 0; line < kLinesAsked; ++line)
                __builtin_prefetch(ahead + line * kLine);
        }
        Ref<Node>(m_children[next++])->visit(renderer, toWorld);
    };
    // The sorted list puts the negative orders first, so the loop can stop at the first other one:
    // with -2, -1, 0, 3, two children are drawn behind this node's own content and two over it.
    while (next < m_children.size() && m_children[next]->m_zOrder < 0)
        visitNext();
    draw(renderer, toWorld);
    while (next < m_children.size())
        visitNext();
}

} // namespace engine
