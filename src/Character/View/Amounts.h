#pragma once

#include "engine/text/Label.h"

/// Writes a number in green if all is well with it, else in red.
inline void showAmount(engine::Label* label, std::int64_t amount, bool isGood)
{
    label->setText(std::to_string(amount));
    label->setColor(isGood ? engine::Color{0, 255, 0} : engine::Color{255, 0, 0});
}
