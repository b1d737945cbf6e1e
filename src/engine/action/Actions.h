#pragma once

#include "engine/action/Action.h"
#include "engine/action/Ease.h"
#include "engine/base/Geometry.h"

#include <initializer_list>
#include <vector>

/// The usual actions. Durations are seconds and come first:
///
///     card->runAction(act::sequence({act::eased(act::moveTo(0.3f, slot), ease::backOut), act::delay(1),
///                                    act::call(this, &Hand::onCardPlaced)}));
///
/// Even an action of no duration waits for the next frame. A "to" action reads where the node is when it starts.
namespace engine::act {

/// One after another. No step is missed, however long a frame is; none runs after the action has been stopped.
/// Null entries are left out, and an action may be listed more than once. A step that is held elsewhere too is
/// copied, since it may be running there when its turn comes; one that only the list holds is taken as it is.
Ref<Action> sequence(std::vector<Ref<Action>> actions);
Ref<Action> sequence(std::initializer_list<Ref<Action>> actions);
/// All at once, for as long as the longest takes.
Ref<Action> spawn(std::vector<Ref<Action>> actions);
Ref<Action> spawn(std::initializer_list<Ref<Action>> actions);
Ref<Action> repeat(Ref<Action> action, int times);
/// Never ends, so it cannot be a step of another action.
Ref<Action> forever(Ref<Action> action);
Ref<Action> eased(Ref<Action> action, Ease curve);
/// The same action with a tag.
Ref<Action> tagged(int tag, Ref<Action> action);
Ref<Action> delay(float seconds);

/// A lambda that captures `this` is safe when the action runs on that object or on a node that it owns.
Ref<Action> call(std::function<void()> work);
/// Calls a method or a lambda, unless `owner` has gone by then.
template <class T, class Function>
Ref<Action> call(T* owner, Function function)
{
    return call(callback(owner, function));
}
/// Hands over the node that the action runs on.
Ref<Action> callWithNode(std::function<void(Node*)> work);
Ref<Action> show();
Ref<Action> hide();
Ref<Action> place(Vec2 position);
/// Removes the node from its parent, with clean-up.
Ref<Action> removeSelf();

/// Moves add up: what else moves the node meanwhile shifts the whole path.
Ref<Action> moveTo(float seconds, Vec2 position);
Ref<Action> moveBy(float seconds, Vec2 offset);
Ref<Action> bezierTo(float seconds, Vec2 control1, Vec2 control2, Vec2 end);
/// All three points are offsets from the start.
Ref<Action> bezierBy(float seconds, Vec2 control1, Vec2 control2, Vec2 end);
Ref<Action> jumpTo(float seconds, Vec2 position, float height, int jumps);
Ref<Action> jumpBy(float seconds, Vec2 offset, float height, int jumps);

Ref<Action> scaleTo(float seconds, float scale);
Ref<Action> scaleTo(float seconds, float scaleX, float scaleY);
/// Multiplies the scale.
Ref<Action> scaleBy(float seconds, float factor);
Ref<Action> scaleBy(float seconds, float factorX, float factorY);
/// Takes the shorter way round.
Ref<Action> rotateTo(float seconds, float degrees);
Ref<Action> rotateBy(float seconds, float degrees);
Ref<Action> skewTo(float seconds, float degreesX, float degreesY);
Ref<Action> skewBy(float seconds, float degreesX, float degreesY);

/// From 0 to 255, and from 255 to 0, whatever the opacity was.
Ref<Action> fadeIn(float seconds);
Ref<Action> fadeOut(float seconds);
Ref<Action> fadeTo(float seconds, int opacity);
Ref<Action> tintTo(float seconds, Color color);
/// Hides and shows the node so many times, and leaves it as it was.
Ref<Action> blink(float seconds, int times);

/// Feeds `apply` a number that runs from `from` to `to`.
Ref<Action> tween(float seconds, float from, float to, std::function<void(float)> apply);

} // namespace engine::act
