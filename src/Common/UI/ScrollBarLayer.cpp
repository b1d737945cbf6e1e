/*
 * Turns a scroll view's offset into a place on the track, and sizes and positions the thumb by it.
 */
#include "Common/UI/ScrollBarLayer.h"

#include "engine/layout/Binder.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr float kLeastThumbScale = 0.1f;

} // namespace

void ScrollBarLayer::bind(Binder& layout)
{
    layout.member("track", m_track);
    layout.member("bar", m_bar);
}

void ScrollBarLayer::scrollViewDidScroll(ScrollView* view)
{
    // With content 1000 high in a view of 400 the range is 600: an offset of -600 gives place 1,
    // and -150 gives 0.25.
    const float range = view->containerSize().height - view->viewSize().height;
    m_track->setVisible(range > 0);
    m_bar->setVisible(range > 0);
    if (range > 0)
        placeThumb(-view->contentOffset().y / range);
}

void ScrollBarLayer::placeThumb(float place)
{
    const float onTrack = std::clamp(place, 0.f, 1.f);
    // A place of 1.2 is held at 1 and shortens the thumb to 0.8.
    const float stretch = 1 - std::abs(place - onTrack);
    m_bar->setScaleY(std::max(stretch * m_track->scaleY(), kLeastThumbScale));

    const Rect track = m_track->boundingBox();
    const float height = m_bar->boundingBox().size.height;
    m_bar->setPositionY(track.minY() + onTrack * (track.size.height - height) + height / 2);
}
