#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Label;
}
class MarqueeLabel;

/// The news strip at the top of a screen; in a layout, `<notice/>`. There is one ticker for all strips, and the strip
/// that entered last has it.
class SystemNoticeLayer : public engine::Layer {
public:
    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void onExit() override;

private:
    void moveIntoSpareHeight();
    void keepBelowWindowTop();
    void takeMarquee();

    engine::Ref<engine::Label> m_sysNoticeLabel; ///< Gives the ticker its place and font size.
    engine::Ref<MarqueeLabel> m_marqueeLabel;
    bool m_moved = false;
    bool m_betweenTitleButtons = false;
};
