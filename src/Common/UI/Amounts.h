#pragma once

// How a screen shows a price, and points that have a maximum.

#include "engine/text/Label.h"

/// Writes a price, or anything else that is asked of the player: in red if it cannot be met.
inline void showCost(engine::Label* label, std::string_view cost, bool isMet,
                     engine::Color metColor = engine::colors::Green)
{
    label->setText(cost);
    label->setColor(isMet ? metColor : engine::colors::Red);
}

inline void showCost(engine::Label* label, std::int64_t cost, bool isMet,
                     engine::Color metColor = engine::colors::Green)
{
    showCost(label, std::to_string(cost), isMet, metColor);
}

/// How full a bar is, from 0 to 1. One without a maximum is empty.
inline float shareOf(int part, int whole)
{
    return whole > 0 ? std::clamp(static_cast<float>(part) / static_cast<float>(whole), 0.f, 1.f) : 0;
}

/// Writes "30/120", and stretches the bar, if there is one, to that share of its length.
inline void showPoints(engine::Label* label, engine::Node* bar, int points, int maximum)
{
    label->setText(fmt::format("{}/{}", points, maximum));
    if (bar)
        bar->setScaleX(shareOf(points, maximum));
}
