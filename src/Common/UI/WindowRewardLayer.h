#pragma once

#include "Common/UI/PopupLayer.h"
#include "engine/text/Label.h"

#include <span>

/// A window that shows up to three cards which the player has won. Any tap closes it.
class WindowRewardLayer : public PopupLayer {
public:
    static constexpr std::size_t kMostCards = 3;

    static engine::Ref<WindowRewardLayer> create();

    /// Unknown templates are left out.
    void setCards(std::span<const int> templateIds);
    void setTips(std::string_view tips) { m_tips->setText(tips); }

    void bind(engine::Binder& layout) override;
    void onLoaded() override;

    /// How `count` cards stand side by side in a box `width` wide: a gap apart, centred, and shrunk if need be.
    struct Row {
        float scale = 0;
        float firstX = 0; ///< The middle of the first card.
        float step = 0;
    };
    static Row rowOf(std::size_t count, float width);

private:
    engine::Ref<engine::Node> m_cardBox;
    engine::Ref<engine::Label> m_tips;
    std::array<engine::Ref<engine::Label>, kMostCards> m_names, m_stars;
};
