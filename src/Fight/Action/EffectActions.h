#pragma once

#include "Fight/Action/ActionQueue.h"
#include "Fight/Model/RoundVO.h"

namespace EffectFactory {

/// The action that applies one effect of a skill to the model and shows it; null for an effect without a type.
/// One whose card is missing logs that and completes: nothing stops the fight.
engine::Ref<BaseAction> getEffectAction(const EffectVO& effect);

} // namespace EffectFactory
