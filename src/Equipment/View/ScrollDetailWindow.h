#pragma once

#include "Common/UI/PopupLayer.h"
#include "proto/common.h"

namespace engine {
class Button;
class Label;
class Sprite;
} // namespace engine

/// A popup that tells of one scroll or fragment: its picture, name and stars, how many are held and what it is for.
/// In its robbery form, which the synthesis screen asks for after opening it on a fragment, a button opens the
/// robbery of that fragment. Any other tap closes it.
class ScrollDetailWindow : public PopupLayer {
public:
    static constexpr const char* kLayout = "equip_scroll_detail_window.ccbi";
    static constexpr float kStarSpacing = 48;

    static engine::Ref<ScrollDetailWindow> Create();

    void setScrollData(const qv_proto::Scroll& scroll);
    void setIsRobMode(bool robMode);

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;

private:
    void _refreshUI();
    void _updateStar(int star);
    void onRobClick();

    qv_proto::Scroll m_scroll{};
    bool m_robMode = false;
    engine::Ref<engine::Node> m_stars;
    engine::Ref<engine::Node> m_scrollFragTitle, m_scrollTitle, m_starBox, m_scrollFargDescNode, m_scrollDescNode,
        m_commonTxt, m_star3Text, m_star4Text, m_star5Text, m_star6Text;
    engine::Ref<engine::Sprite> m_outLine, m_iconSprite;
    engine::Ref<engine::Label> m_nameLabel, m_countLabel, m_desc1, m_synScrollName;
    engine::Ref<engine::Button> m_robButton;
};
