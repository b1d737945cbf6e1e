/*
 * Moves an item between places by touch. DraggableNode turns touches into calls to DragManager,
 * which hangs the item's picture in the running scene, informs the targets under the finger and,
 * on release, settles the drop between target and source. BaseDragDropNode can be both: it gives
 * its item away, or takes it back after a miss.
 */
#include "Common/UI/DragDrop.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

constexpr float kDragThreshold = 18;
constexpr int kDragZOrder = 1000;
constexpr float kGlideSeconds = 0.2f;
constexpr int kGlideActionTag = 0xD209;

} // namespace

bool DraggableNode::onTouchBegan(Touch& touch)
{
    if (!containsTouchLocation(touch))
        return false;
    m_dragPending = true;
    return true;
}

void DraggableNode::onTouchMoved(Touch& touch)
{
    DragManager& manager = DragManager::instance();
    // The larger axis counts: a travel of (12, 17) is still a tap, (5, -18) starts the drag.
    const bool isFarEnough = std::max(std::abs(touch.travel().x), std::abs(touch.travel().y)) >= kDragThreshold;
    // The pending flag is used up before isDragging() is asked. A touch that gets this far during
    // another drag therefore starts none later; it takes a new touch.
    if (isFarEnough && std::exchange(m_dragPending, false) && !manager.isDragging()) {
        dragStart();
        manager.startDrag(this);
    }
    manager.updataDragPos(this, touch);
}

void DraggableNode::onTouchEnded(Touch& touch)
{
    m_dragPending = false;
    DragManager::instance().endDrag(this, touch);
}

void BaseDragDropNode::initWithCCNode(Node* item, Object* data)
{
    m_dragData = data;
    switchToNewNode(item);
}

void BaseDragDropNode::dragStart()
{
    logDebug("drag start");
}

void BaseDragDropNode::dragComplete(bool success, Node* item, Object* data)
{
    // Success with a null item leaves this place empty, since switchToNewNode() then returns at
    // once. After a miss the old item is fetched back from the scene.
    if (success) {
        m_dragData = data;
        m_dragItem = item;
    }
    switchToNewNode(m_dragItem);
}

void BaseDragDropNode::onDragDrop(Object* data, Node* item)
{
    logDebug("onDrop");
    initWithCCNode(item, data);
}

bool BaseDragDropNode::containsTouchLocation(const Touch& touch)
{
    // The rectangle is centred on the position, whatever the anchor: a size of 100 x 80 at (200,
    // 200) covers x 150 to 250 and y 160 to 240.
    return parent() &&
           Rect(parent()->toWorld(position()) - contentSize().center(), contentSize()).contains(touch.location());
}

bool BaseDragDropNode::onTouchBegan(Touch& touch)
{
    if (!m_dragData || !DraggableNode::onTouchBegan(touch))
        return false;
    dragStart();
    return true;
}

void BaseDragDropNode::onExit()
{
    TouchDispatcher::instance().remove(this);
    Node::onExit();
}

void BaseDragDropNode::switchToNewNode(Ref<Node> item)
{
    if (!item)
        return;
    m_dragItem = item;
    setContentSize(item->contentSize());
    // Converted before addChild(), while the old parent can still tell where the item is. An item
    // without a parent starts at the origin, where the glide ends.
    item->setPosition(item->parent() ? toLocal(item->parent()->toWorld(item->position())) : Vec2{});
    addChild(item, 0);
    item->stopActionByTag(kGlideActionTag);
    item->runAction(act::tagged(kGlideActionTag, act::moveTo(kGlideSeconds, {})));
}

void DragManager::clearDropList()
{
    m_drops.clear();
    m_draggable.reset();
    m_dragImage.reset();
}

void DragManager::startDrag(DraggableNode* draggable)
{
    const Ref<Node> image = draggable->getDrageItem();
    Scene* scene = Director::instance().runningScene();
    // Without a picture or a scene no drag is recorded, so the later moves and the release of this
    // touch are ignored.
    if (!image || !scene)
        return;
    m_draggable = draggable;
    m_dragImage = image;
    image->stopActionByTag(kGlideActionTag);
    scene->addChild(image, kDragZOrder);
}

void DragManager::updataDragPos(const DraggableNode* draggable, const Touch& touch)
{
    if (draggable != m_draggable.get())
        return;
    const Ref<Object> data = m_draggable->getDragData();
    for (const auto& target : targetsUnder(touch, data))
        target->onDragEnter(data);
    if (m_dragImage && m_dragImage->parent())
        m_dragImage->setPosition(m_dragImage->parent()->toLocal(touch.location()));
}

void DragManager::endDrag(const DraggableNode* draggable, const Touch& touch)
{
    if (draggable != m_draggable.get())
        return;
    // The drag is over before any callback runs, so isDragging() is already false there. The lock
    // keeps the source alive until the end.
    const auto source = std::exchange(m_draggable, nullptr).lock();
    const Ref<Object> data = source->getDragData();
    const auto targets = targetsUnder(touch, data);
    if (targets.empty()) {
        source->dragComplete(false, nullptr, nullptr);
        return;
    }
    DroppableNode* target = targets.front();
    auto* partner = target->m_canSwap ? dynamic_cast<DraggableNode*>(target) : nullptr;
    // Read before onDragDrop(), which may replace what the target holds. With A in the source and
    // B in the target, B is noted, the target gets A, and the source gets B.
    const Ref<Node> itemInReturn = partner ? partner->getDrageItem() : nullptr;
    const Ref<Object> dataInReturn = partner ? partner->getDragData() : nullptr;
    target->onDragDrop(data, Ref(source->getDrageItem()));
    source->dragComplete(true, itemInReturn, dataInReturn);
}

std::vector<Ref<DroppableNode>> DragManager::targetsUnder(const Touch& touch, Object* data) const
{
    std::vector<Ref<DroppableNode>> targets;
    // Targets come in the order of addDrop(), so the earliest wins where several overlap. Those
    // that are gone are passed over.
    for (const auto& drop : m_drops)
        if (drop && drop->containsTouchLocation(touch) && drop->canDropable(data))
            targets.push_back(drop.lock());
    return targets;
}
