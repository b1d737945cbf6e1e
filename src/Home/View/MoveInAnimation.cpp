/*
 * Starts the animations with which nodes of the home screen slide, fade or are dealt into place.
 * moveIn finds the children of a panel by tag, and takeTurn gives each a side and a delay for
 * moveButton, while moveCard handles one team slot. All read their goal from restingPlace, which
 * notes a node's position when first asked, so a node must stand in its final place before its
 * first animation.
 */
#include "Home/View/MoveInAnimation.h"

#include "engine/action/Actions.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr int kMoveInTag = 0x4D49;
constexpr int kButtonTouchPriority = -10;
constexpr int kFirstCompanionTag = 11;
constexpr int kCompanionCount = 7;

/// Leaves a node out of the drawing while nothing in it shows. A button that waits for its turn to move in is wholly
/// transparent, beside the panel, yet each of its pictures and lines would still cost a draw call.
class LeftOutWhileClear : public NodeEffect {
public:
    explicit LeftOutWhileClear(Node* node) : m_node(node) {}

    void draw(Renderer&, const std::function<void()>& content) override
    {
        if (const Ref<Node> node = m_node.lock(); !node || shows(*node))
            content();
    }

private:
    static bool shows(const Node& node)
    {
        if (!node.isVisible())
            return false;
        if (node.displayedOpacity() > 0)
            return true;
        const auto* label = dynamic_cast<const Label*>(&node);
        // A clear node may still have children that show. A label's shadow is passed over, or it
        // alone could keep a clear label in the drawing.
        return std::ranges::any_of(node.children(), [label](const Ref<Node>& child) {
            return (!label || child.get() != label->shadow()) && shows(*child);
        });
    }

    Weak<Node> m_node;
};

// The user data must be empty or a Vec2; with anything else the cast throws.
Vec2 restingPlace(Node* node)
{
    if (!node->userData().has_value())
        node->userData() = node->position();
    return std::any_cast<Vec2>(node->userData());
}

/// `turn` counts from 1.
void takeTurn(Node* node, int turn)
{
    constexpr float kDistance = 600;
    constexpr float kPairDelay = 0.025f;
    // Odd turns come from the left and even ones from the right. Turn 1 starts at once, turns 2
    // and 3 after 0.025 seconds, turn 4 after 0.05.
    const int pair = turn / 2;
    MoveInAnimation::moveButton(node, turn % 2 ? -kDistance : kDistance, static_cast<float>(pair) * kPairDelay);
}

} // namespace

void MoveInAnimation::moveButton(Node* node, float offsetX, float delay)
{
    constexpr float kSeconds = 0.15f;
    const Vec2 rest = restingPlace(node);
    // Stops only an earlier move-in, which would pull at the node together with the new one; its
    // other actions go on.
    node->stopActionByTag(kMoveInTag);
    node->setScale(1);
    node->setPosition(rest + Vec2{offsetX, 0});
    if (auto* button = dynamic_cast<Button*>(node)) {
        button->setOpacity(0);
        button->setTouchPriority(kButtonTouchPriority);
        button->setEffect(make<LeftOutWhileClear>(button));
    }
    const auto arrive = act::spawn({act::fadeIn(kSeconds), act::eased(act::moveTo(kSeconds, rest), ease::out(5))});
    node->runAction(act::tagged(kMoveInTag, act::sequence({act::delay(delay), arrive})));
}

void MoveInAnimation::moveIn(Node* panel)
{
    // Ends at the first missing tag: with buttons 1, 2 and 4, the last stays where it is. The
    // companions below may have gaps.
    for (int tag = 1; auto* button = panel->childByTag<Button>(tag); ++tag)
        takeTurn(button, tag);
    for (int index = 0; index < kCompanionCount; ++index)
        if (Node* companion = panel->childByTag(kFirstCompanionTag + index))
            takeTurn(companion, index + 1);
}

void MoveInAnimation::moveCard(std::initializer_list<Node*> slotNodes, Node* previous, int slot)
{
    constexpr float kSlotDelay = 0.05f;
    const float startX = restingPlace(previous).x;
    for (Node* node : slotNodes) {
        const Vec2 rest = restingPlace(node);
        // Hidden nodes are skipped, or the show action would reveal them. A node that still waits
        // from an earlier deal is hidden too and is left to that one.
        if (!node->isVisible())
            continue;
        node->stopAllActions();
        node->setPositionX(startX);
        node->setVisible(false);
        node->runAction(act::sequence({act::delay(static_cast<float>(slot) * kSlotDelay), act::show(),
                                       act::eased(act::moveTo(0.2f, rest), ease::backOut)}));
    }
}
