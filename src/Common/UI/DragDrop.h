#pragma once

#include "engine/base/Singleton.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

/// Something that can be picked up. The implementing class is an engine object, and registers this handler with the
/// touch dispatcher itself.
class DraggableNode : public engine::TouchHandler {
public:
    virtual engine::Object* getDragData() = 0;
    /// The picture that follows the finger. It is taken from its parent for that.
    virtual engine::Node* getDrageItem() = 0;
    virtual void dragStart() = 0;
    /// After a swap, `item` and `data` are the target's; after a move or a miss they are null.
    virtual void dragComplete(bool success, engine::Node* item, engine::Object* data) = 0;
    virtual bool containsTouchLocation(const engine::Touch& touch) = 0;

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onTouchCancelled(engine::Touch& touch) override { DraggableNode::onTouchEnded(touch); }

protected:
    ~DraggableNode() = default;

private:
    bool m_dragPending = false;
};

/// Something that accepts drops. The implementing class must also be an engine object.
class DroppableNode {
public:
    /// Whether a drop exchanges the two items, if this is a DraggableNode too.
    bool m_canSwap = true;

    virtual bool canDropable(engine::Object* data) = 0;
    /// Comes at every move of an acceptable item over the node.
    virtual void onDragEnter(engine::Object* /*data*/) {}
    virtual void onDragDrop(engine::Object* data, engine::Node* item) = 0;
    virtual bool containsTouchLocation(const engine::Touch& touch) = 0;

protected:
    ~DroppableNode() = default;
};

/// A place that holds one item, centred on its position, which can be dragged to another place.
class BaseDragDropNode : public engine::Node, public DraggableNode, public DroppableNode {
public:
    BaseDragDropNode() { m_canSwap = false; }

    void initWithCCNode(engine::Node* item, engine::Object* data);

    engine::Object* getDragData() override { return m_dragData; }
    engine::Node* getDrageItem() override { return m_dragItem; }
    void dragStart() override;
    void dragComplete(bool success, engine::Node* item, engine::Object* data) override;
    bool canDropable(engine::Object* data) override { return data != m_dragData; }
    void onDragDrop(engine::Object* data, engine::Node* item) override;
    bool containsTouchLocation(const engine::Touch& touch) override;

    bool onTouchBegan(engine::Touch& touch) override;
    void onExit() override;

private:
    /// Makes the item a child where it is now, and lets it glide into place.
    void switchToNewNode(engine::Ref<engine::Node> item);

    engine::Ref<engine::Object> m_dragData;
    engine::Ref<engine::Node> m_dragItem;
};

/// Carries one item at a time across the running scene, and hands it to the first target that accepts it.
class DragManager : public engine::Singleton<DragManager> {
public:
    /// A target is known until it goes, or until clearDropList().
    void addDrop(DroppableNode* target) { m_drops.emplace_back(target); }
    /// Also forgets a drag that is under way.
    void clearDropList();

    bool isDragging() const { return m_draggable != nullptr; }

private:
    friend class DraggableNode;

    void startDrag(DraggableNode* draggable);
    void updataDragPos(const DraggableNode* draggable, const engine::Touch& touch);
    void endDrag(const DraggableNode* draggable, const engine::Touch& touch);
    std::vector<engine::Ref<DroppableNode>> targetsUnder(const engine::Touch& touch, engine::Object* data) const;

    engine::Weak<DraggableNode> m_draggable;
    engine::Weak<engine::Node> m_dragImage;
    std::vector<engine::Weak<DroppableNode>> m_drops;
};
