#pragma once

// The rows that show one scroll: a row of the scroll list and of the evolution page, and a cell of the synthesis
// screen's list of scrolls that can be made.

#include "engine/scene/Layer.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "engine/widget/ListView.h"
#include "proto/common.h"

namespace qv_res {
struct ScrollData;
}

/// A scroll with its held count and fragments, and the one action that its state allows: to feed it to the item being
/// evolved (in use mode, while one is held), to gather a finished synthesis, to start one, or to look at it.
class ScrollListItemLayer : public engine::TableViewCell {
public:
    static constexpr const char* kLayout = "equip_scroll_list_item.ccbi";

    static engine::Ref<ScrollListItemLayer> Create();

    void setScroll(const qv_proto::Scroll& scroll);
    void setIsUseMode(bool useMode);
    std::uint32_t scrollId() const { return m_scrollId; }

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;

private:
    void openSynthesis();

    std::uint32_t m_scrollId = 0;
    int m_count = 0;
    bool m_useMode = false;
    engine::Ref<engine::Node> m_bgNormal, m_lvSprite, m_lvLabel;
    engine::Ref<engine::Sprite> m_outLine, m_iconSprite;
    engine::Ref<engine::Label> m_nameLabel, m_countLabel, m_scrollFlagCountLabel;
    engine::Ref<engine::Button> m_armButton, m_synButton, m_viewButton, m_gatherButton;
};

/// A scroll that can be made: its icon, how many are held, in a bubble, and how many of its fragments, and a frame
/// while it is the one chosen.
class ScrollListItem : public engine::TableViewCell {
public:
    static constexpr const char* kLayout = "equip_scroll_item.ccbi";
    static constexpr const char* kSelectLayout = "equip_scroll_item_select.ccbi";

    static engine::Ref<ScrollListItem> Create();

    void setScrollData(const qv_res::ScrollData& row);
    void setSelect(bool selected);
    std::uint32_t scrollId() const { return m_scrollId; }

    void bind(engine::Binder& layout) override;

private:
    std::uint32_t m_scrollId = 0;
    engine::Ref<engine::Node> m_selectFrame;
    engine::Ref<engine::Node> m_outLine, m_countBubble;
    engine::Ref<engine::Sprite> m_scrollIcon;
    engine::Ref<engine::NineSlice> m_bubbleBg;
    engine::Ref<engine::Label> m_countLabel, m_forCount;
};

/// Widens a count's bubble to its label, with a margin on each side, but never below a round one.
void fitBubble(engine::NineSlice& bubble, const engine::Label& count);
