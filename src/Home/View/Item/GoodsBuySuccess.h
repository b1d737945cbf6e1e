#pragma once

#include "Common/UI/PopupLayer.h"
#include "System/Model/GoodsAddInfo.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

/// One thing that a purchase brought.
class GoodsBuySuccessItem : public engine::Node {
public:
    static engine::Ref<GoodsBuySuccessItem> Create();

    /// False, with the line as it was, if the thing has no row.
    bool setData(const GoodsAddInfo::Gain& gain);

    void bind(engine::Binder& layout) override;

private:
    engine::Ref<engine::Label> m_name, m_nums;
    engine::Ref<engine::Sprite> m_icon;
};

/// Shows what a purchase brought. Any tap closes it.
class GoodsBuySuccess : public PopupLayer {
public:
    static engine::Ref<GoodsBuySuccess> Create();

    void setData(const qv_proto::GoodsBuyAck& ack);
    /// For a gift package: a line for each thing that it held.
    void showGoodsAdd(const GoodsAddInfo& info);

    void bind(engine::Binder& layout) override;
    void onLoaded() override;

private:
    engine::Ref<engine::Node> m_back;
    engine::Ref<GoodsBuySuccessItem> m_item;
};
