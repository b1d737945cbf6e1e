/*
 * Draws a share of a sprite, by turning the percentage into a rectangle for the sprite's
 * drawPart().
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>

namespace engine {

Ref<ProgressTimer> ProgressTimer::create(std::string_view file)
{
    auto bar = make<ProgressTimer>();
    bar->setImage(file);
    return bar;
}

void ProgressTimer::setPercentage(float percentage)
{
    m_percentage = percentage > 0 ? std::min(percentage, 100.f) : 0; // Also catches the NaN of 0 / 0.
}

void ProgressTimer::draw(Renderer& renderer, const Affine& toWorld)
{
    const float lacking = 1 - m_percentage / 100;
    const Vec2 hidden = m_changeRate * lacking;
    // With the first settings, 25 percent hides (0.75, 0) and gives Rect(0, 0, 0.25, 1), the left
    // quarter.
    drawPart(renderer, toWorld, Rect(m_midpoint.x * hidden.x, m_midpoint.y * hidden.y, 1 - hidden.x, 1 - hidden.y));
}

} // namespace engine
