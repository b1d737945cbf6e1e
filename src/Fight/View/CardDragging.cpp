/*
 * Lets the player rearrange the own cards by dragging. CardDragMode puts the view of each unlocked
 * slot into a DragDropCard and registers that as a drop target. A drop asks TacticProxy to
 * exchange the two positions and swaps them in the views, and end() uses these positions to stand
 * the views in their new places on the screen.
 */
#include "Fight/View/CardDragging.h"

#include "Fight/View/CardComponent.h"
#include "Fight/View/FightLayer.h"
#include "Fight/View/FightPictures.h"
#include "Main/Game.h"
#include "Tactic/Model/TacticProxy.h"
#include "engine/action/Actions.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr int kTouchPriority = 2;
constexpr float kBlinkSeconds = 0.4f;

} // namespace

DragDropCard::DragDropCard(CardComponent* view)
{
    m_canSwap = true;
    // The place and order are taken over before rest() resets them on the view, which then sits at
    // the holder's origin.
    setPosition(view->position());
    setZOrder(view->zOrder());
    view->removeFromParent(false);
    initWithCCNode(view, view->card());
    view->rest({0, 0});
}

void DragDropCard::onEnter()
{
    TouchDispatcher::instance().add(this, kTouchPriority, true);
    BaseDragDropNode::onEnter();
}

bool DragDropCard::onTouchBegan(Touch& touch)
{
    // The team that the next swap starts from is known only when the server has answered the last.
    return !proxy<TacticProxy>().isAwaitingTeam() && BaseDragDropNode::onTouchBegan(touch);
}

void DragDropCard::onDragDrop(Object* data, Node* item)
{
    auto* dropped = dynamic_cast<CardComponent*>(item);
    auto* held = dynamic_cast<CardComponent*>(getDrageItem());
    if (dropped && held) {
        // The request needs the positions from before the swap. Dropping the view of slot 5 on
        // that of slot 2 sends 5 and 2, and afterwards the views carry 2 and 5.
        proxy<TacticProxy>().exchangeTacticFull(dropped->m_displayPos, held->m_displayPos);
        std::swap(dropped->m_displayPos, held->m_displayPos);
    }
    BaseDragDropNode::onDragDrop(data, item);
}

void ChangeTacticAm::addOutline(Vec2 place)
{
    const auto outline = Sprite::create(FightPictures::kTacticOutline);
    outline->setPosition(place);
    outline->runAction(act::forever(act::sequence({act::fadeIn(kBlinkSeconds), act::fadeOut(kBlinkSeconds)})));
    addChild(outline);
}

CardDragMode::CardDragMode(FightLayer& screen) : m_screen(screen), m_outlines(make<ChangeTacticAm>())
{
    for (CardComponent* view : screen.botCards()) {
        if (proxy<TacticProxy>().m_lockStates.at(view->m_displayPos).state == TacticLockState::Locked)
            continue;
        // The place must be read before the DragDropCard is made, because that moves the view to
        // 0, 0.
        m_outlines->addOutline(view->position());
        const auto& holder = m_holders.emplace_back(make<DragDropCard>(view));
        screen.addChild(holder);
        view->setState(CardStat::Draggable);
        DragManager::instance().addDrop(holder.get());
    }
    screen.addChild(m_outlines);
}

void CardDragMode::end()
{
    DragManager::instance().clearDropList();
    for (CardComponent* view : m_screen.botCards()) {
        // Views of locked slots never left the screen, so they are not added again.
        if (view->parent() != &m_screen)
            m_screen.addChild(view);
        // The display position already includes the swaps made, so this is the new slot's place.
        view->rest(m_screen.placeOf(view->m_displayPos));
    }
    for (Node* holder : m_holders)
        holder->removeFromParent();
    m_outlines->removeFromParent();
}

bool CardDragMode::isDragging()
{
    return DragManager::instance().isDragging();
}
