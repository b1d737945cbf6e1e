/*
 * Turns the pages of a list by swipes and arrow taps. Either way ends in `turnPage`, which calls
 * `show`; that settles the page number and counter, then emits `pageChanged` so that the list can
 * be refilled before its rows slide in. A touch belongs to an arrow or to the swipe, and
 * `endGesture` gives the list back its touches.
 */
#include "Common/UI/SwipePager.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {

constexpr float kSnapBackSeconds = 0.2f;
/// An arrow is small; a finger that lands this near it still means it.
constexpr float kArrowReach = 18;

} // namespace

SwipePager::SwipePager(ListView* list, Node* counter, Label* counterText, Feel feel)
    : m_list(list), m_counter(counter), m_counterText(counterText), m_threshold(feel.threshold)
{
    enableTouches(feel.touchPriority, false);
}

void SwipePager::show(int rowCount, int page)
{
    m_rowCount = rowCount;
    const int pages = pageCount();
    // Without rows the page stays 1, while the counter's text becomes 0/0.
    m_page = std::clamp(page, 1, std::max(pages, 1));
    m_counterText->setText(fmt::format("{}/{}", std::min(m_page, pages), pages));
    m_counter->setVisible(pages > 0);
    pageChanged.emit();
}

void SwipePager::turnPage(int step)
{
    const int pages = std::max(pageCount(), 1);
    // Adding `pages` keeps the remainder from going negative: from page 1 of 3, a step of -1 gives
    // (0 - 1 + 3) % 3 + 1 = 3.
    show(m_rowCount, (m_page - 1 + step + pages) % pages + 1);
    slideRowsIn(*m_list);
}

void SwipePager::onEnter()
{
    Layer::onEnter();
    // A swipe left open when the layer went off stage would keep the list's touches off and block
    // `begin`.
    endGesture();
}

int SwipePager::arrowStepAt(Vec2 world) const
{
    if (!m_counter->isVisibleInTree() || pageCount() < 2)
        return 0;
    for (const auto& [tag, step] : {std::pair{kPreviousArrowTag, -1}, std::pair{kNextArrowTag, 1}}) {
        const Node* arrow = m_counter->childByTag(tag);
        if (!arrow || !arrow->isVisible())
            continue;
        const Rect box = arrow->worldBox();
        const Rect reach{box.origin - Vec2{kArrowReach, kArrowReach},
                         Size{box.size.width + 2 * kArrowReach, box.size.height + 2 * kArrowReach}};
        if (reach.contains(world))
            return step;
    }
    return 0;
}

bool SwipePager::onTouchBegan(Touch& touch)
{
    m_lastTouch = touch;
    m_arrowStep = arrowStepAt(touch.location());
    if (m_arrowStep != 0)
        return true;
    if (!m_list->parent()->containsWorldPoint(touch.location()))
        return false;
    // While the list glides back, its action and the finger would both set its position.
    const bool snappingBack = m_list->runningActionCount() > 0;
    if (snappingBack || !m_swipe.begin(m_threshold, Swipe::Upright::Scrolls)) {
        logDebug("SwipePager ccTouchBegan FAILED");
        return false;
    }
    return true;
}

void SwipePager::onTouchMoved(Touch& touch)
{
    if (m_arrowStep != 0)
        return;
    if (!m_swipe.move(touch))
        return;
    m_list->setTouchEnabled(false);
    m_list->setPositionX(touch.travel().x);
}

void SwipePager::onTouchEnded(Touch& touch)
{
    if (const int arrow = std::exchange(m_arrowStep, 0); arrow != 0) {
        // The finger must lift on the arrow where it came down; elsewhere the tap is dropped.
        if (arrowStepAt(touch.location()) == arrow)
            turnPage(arrow);
        return;
    }
    const int step = Swipe::pageStep(touch, m_list->parent()->contentSize().width / 3);
    if (m_swipe.isSideways() && step != 0) {
        // Back at the origin first, so that `endGesture` finds nothing to snap back.
        m_list->setPosition(0, 0);
        turnPage(step);
    }
    endGesture();
}

void SwipePager::endGesture()
{
    if (!m_swipe.end())
        return;
    m_list->setTouchEnabled(true);
    if (m_list->position() != Vec2{})
        m_list->runAction(act::moveTo(kSnapBackSeconds, {}));
}
