#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/render/Blend.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Action;
class Binder;
class Renderer;
class Shader;
class Texture;
class Timelines;
class Uniforms;
struct Material;

/// Something done to the finished picture of a node and its children.
class NodeEffect : public Object {
public:
    /// `content` draws the subtree as it is without the effect.
    virtual void draw(Renderer& renderer, const std::function<void()>& content) = 0;
};

/// An element of the scene graph: a place, a size, a look, and the children that it owns.
///
/// Children are placed relative to their parent's bottom left corner, not to its anchor. Those with a negative
/// z-order are drawn behind the parent; among equals the one added or reordered last is on top. Timers and actions
/// advance only while the node is running, that is between onEnter() and onExit().
///
/// The parent's reference is often the only one: after removeFromParent() the node may be gone, unless the call
/// comes from a timer, action, touch or signal of that node, whose dispatcher holds it until the callback returns.
class Node : public Object {
public:
    static constexpr int kNoTag = -1;
    static constexpr std::uint8_t kOpaque = 255;

    Node();
    ~Node() override;

    // Place and size

    Vec2 position() const { return m_position; }
    virtual void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    void setPositionX(float x) { setPosition(x, m_position.y); }
    void setPositionY(float y) { setPosition(m_position.x, y); }

    float scale() const { return m_scale.x; }
    float scaleX() const { return m_scale.x; }
    float scaleY() const { return m_scale.y; }
    virtual void setScale(float scale);
    void setScale(float x, float y);
    void setScaleX(float x) { setScale(x, m_scale.y); }
    void setScaleY(float y) { setScale(m_scale.x, y); }

    /// In degrees, clockwise.
    float rotation() const { return m_rotation; }
    virtual void setRotation(float degrees);
    /// In degrees, along x and along y.
    Vec2 skew() const { return m_skew; }
    void setSkew(Vec2 degrees);

    /// The point that sits at position() and about which the node turns and scales, as a share of its size.
    Vec2 anchor() const { return m_anchor; }
    virtual void setAnchor(Vec2 anchor);
    Vec2 anchorInPoints() const;
    /// When ignored, position() places the bottom left corner; the anchor remains the pivot. Layers start so.
    bool isAnchorIgnored() const { return m_anchorIgnored; }
    void setAnchorIgnored(bool ignored);

    Size contentSize() const { return m_contentSize; }
    virtual void setContentSize(Size size);
    /// The box around the content, in the parent's space.
    Rect boundingBox() const;
    /// The box around the content, in world space.
    Rect worldBox() const;

    // Spaces. World space is the design resolution, in which touches arrive.

    const Affine& toParentTransform() const;
    Affine toWorldTransform() const;
    Vec2 toWorld(Vec2 local) const;
    Vec2 toLocal(Vec2 world) const;
    /// Whether a world point lies on the content rectangle, however the node is turned or scaled.
    bool containsWorldPoint(Vec2 world) const;

    // Look

    bool isVisible() const { return m_visible; }
    virtual void setVisible(bool visible);
    /// Whether this node and all its ancestors are visible.
    bool isVisibleInTree() const;

    std::uint8_t opacity() const { return m_opacity; }
    virtual void setOpacity(std::uint8_t opacity);
    /// The node's own opacity, thinned by that of a parent which cascades.
    std::uint8_t displayedOpacity() const { return m_displayedOpacity; }
    /// Shows the node as if its parent cascaded this opacity; opacity() stays as it is.
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    bool cascadesOpacity() const { return m_cascadeOpacity; }
    void setCascadeOpacity(bool cascade);
    /// False for a mere container, on which setOpacity() shows nothing. Nodes that draw override it.
    virtual bool supportsOpacity() const { return m_cascadeOpacity; }

    /// The tint. Its alpha is not used: that is what opacity is for.
    Color color() const { return m_color; }
    virtual void setColor(Color color);
    Color displayedColor() const { return m_displayedColor; }
    bool cascadesColor() const { return m_cascadeColor; }
    void setCascadeColor(bool cascade);

    Blend blend() const { return m_blend; }
    virtual void setBlend(Blend blend) { m_blend = blend; }

    /// The program that draws this node, but not its children. Null is the standard one.
    Shader* shader() const { return m_shader.get(); }
    virtual void setShader(Shader* shader);
    /// A value for the node's program, kept with the node. A program that has no such uniform ignores it.
    void setUniform(std::string_view name, float value);
    void setUniform(std::string_view name, Texture* sampler);
    void setEffect(NodeEffect* effect) { m_effect = effect; }

    // Tree

    Node* parent() const { return m_parent; }
    /// In drawing order. Loop over a copy if the loop may add, remove or reorder children.
    const std::vector<Ref<Node>>& children() const { return m_children; }
    /// The child keeps its z-order and tag unless they are given. It enters at once if this node is running.
    /// A child of another parent moves here with its actions and timers; null is ignored.
    virtual void addChild(Node* child, std::optional<int> zOrder = {}, std::optional<int> tag = {});
    /// With clean-up, the actions and timers of the child's subtree end; without, they wait for it to enter again.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);

    /// The first direct child with the tag; null if there is none or it is not a T.
    template <class T = Node>
    T* childByTag(int tag) const
    {
        return dynamic_cast<T*>(findChild(tag));
    }

    int zOrder() const { return m_zOrder; }
    /// Puts the node on top of the siblings that have this z-order.
    void setZOrder(int zOrder);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    /// The member name under which a layout bound the node, for play scripts and dumps.
    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    /// Any one value that the game wants to keep with the node.
    std::any& userData() { return m_userData; }

    // Life cycle

    bool isRunning() const { return m_running; }
    /// Starts a root: onEnter() for the whole tree, then onTransitionFinished(). Children enter by themselves.
    void enterStage();
    /// Stops a root.
    void exitStage();
    /// An override calls its base, which makes the node run and lets the children enter.
    virtual void onEnter();
    /// Follows once the whole subtree that is entering has entered.
    virtual void onTransitionFinished() {}
    /// An override calls its base, which stops the node and lets the children exit.
    virtual void onExit();
    /// Ends the actions and timers of this node and all below it.
    virtual void cleanup();

    /// Holds this node's own actions and timers until resume() or the next onEnter().
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPaused() const override { return m_paused || !m_running; }

    // Actions

    /// Gives the action that runs, for stopAction(): a copy, if this one is running already.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* actionByTag(int tag) const;
    std::size_t runningActionCount() const;

    // Layouts

    /// Names the members and selectors that a layout may bind to this node.
    virtual void bind(Binder&) {}
    /// Called by the layout reader when the node's children exist and its members are bound.
    virtual void onLoaded() {}
    /// The timelines of the layout of which this node is the root, else null.
    Timelines* timelines() const { return m_timelines.get(); }
    void setTimelines(Ref<Timelines> timelines) { m_timelines = std::move(timelines); }

    // Drawing. Frames can pass undrawn, so the game's progress must not depend on these calls.

    /// Draws the subtree if it is visible. `parentToWorld` maps the parent's space to the target's.
    virtual void visit(Renderer& renderer, const Affine& parentToWorld);
    /// Draws the node's own content. `toWorld` maps the node's space to the target's.
    virtual void draw(Renderer&, const Affine& /*toWorld*/) {}

protected:
    /// The part of visit() that draws the node between its children, for overrides that wrap it in a clip.
    void drawWithChildren(Renderer& renderer, const Affine& toWorld);
    /// The texture with this node's blend, program and uniforms.
    Material material(Texture* texture) const;
    /// Displayed colour and opacity, premultiplied, as vertices carry them.
    Color vertexColor() const;
    /// Called when displayedColor() or displayedOpacity() may have changed.
    virtual void onColorChanged() {}

private:
    Node* findChild(int tag) const;
    Ref<Node> takeChild(Node* child);
    void enterChild(Node* child);
    void finishTransition();
    void insertByZOrder(Ref<Node> child);
    void updateDisplayedColor();
    std::uint8_t inheritedOpacity() const;
    Uniforms& uniforms();

    Vec2 m_position;
    Vec2 m_scale{1, 1};
    Vec2 m_skew;
    Vec2 m_anchor;
    Size m_contentSize;
    float m_rotation = 0;
    mutable Affine m_transform;
    mutable bool m_transformStale = true;
    bool m_anchorIgnored = false;

    bool m_visible = true;
    bool m_running = false;
    bool m_transitionFinished = false;
    bool m_exiting = false;
    bool m_paused = false;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;
    std::uint8_t m_opacity = kOpaque;
    std::uint8_t m_displayedOpacity = kOpaque;
    Color m_color;
    Color m_displayedColor;
    Blend m_blend;
    Ref<Shader> m_shader;
    std::unique_ptr<Uniforms> m_uniforms;
    Ref<NodeEffect> m_effect;

    Node* m_parent = nullptr;
    std::vector<Ref<Node>> m_children;
    int m_zOrder = 0;
    int m_tag = kNoTag;
    std::string m_name;
    std::any m_userData;
    Ref<Timelines> m_timelines;
};

} // namespace engine
