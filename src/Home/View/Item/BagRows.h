#pragma once

#include "Common/UI/RichDescription.h"
#include "Common/UI/RowList.h"
#include "engine/scene/Sprite.h"
#include "engine/widget/Button.h"

namespace qv_res {
struct Goods;
}

/// One item of the bag. Its button uses it, or opens the screen where it takes effect.
class GoodsLayer : public engine::TableViewCell {
public:
    void setData(const qv_res::Goods& row);

    void bind(engine::Binder& layout) override;

private:
    void _showLimitUse(int funcId);
    void _onUseClick();

    int m_goodsId = 0;
    engine::Ref<engine::Sprite> m_icon;
    engine::Ref<engine::Label> m_nameLabel, m_numLabel, m_useLimitNum;
    engine::Ref<engine::Node> m_limitLine;
    engine::Ref<engine::Button> m_useBtn;
    RichDescription m_desc;
};

/// Lists every item that there is, with how many the player has.
class GoodsListTab : public RowList<GoodsLayer> {
public:
    explicit GoodsListTab(engine::Size rowSize);

    void refreshUI();

private:
    std::vector<const qv_res::Goods*> m_goods;
};
