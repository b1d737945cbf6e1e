#pragma once

#include "engine/widget/ScrollView.h"

/// A vertical scroll bar; in a layout, `<scrollbar id="scrollBar" size="10,600"/>`. The screen passes its list's
/// scroll events on, or makes the bar the list's scroll delegate. While all of the list is in sight, it shows nothing.
class ScrollBarLayer : public engine::Layer, public engine::ScrollViewDelegate {
public:
    void scrollViewDidScroll(engine::ScrollView* view) override;

    void bind(engine::Binder& layout) override;
    void onLoaded() override { placeThumb(1); }

private:
    /// 1 is the top and 0 the bottom. Beyond them the thumb shrinks.
    void placeThumb(float place);

    engine::Ref<engine::Node> m_track;
    engine::Ref<engine::Node> m_bar;
};
