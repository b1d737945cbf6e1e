#pragma once

#include "Common/UI/PopupLayer.h"
#include "Common/UI/RowList.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

namespace qv_res {
struct IosPayConfig;
}

/// One offer of gold.
class IosGoodLayer : public engine::TableViewCell {
public:
    static engine::Ref<IosGoodLayer> createIosGoodLayer();

    /// `offer` must outlive the row, as a row of its table does.
    void setData(const qv_res::IosPayConfig& offer);

    void bind(engine::Binder& layout) override;

private:
    void showPrice(int price);
    void _onClick_btnPay();

    const qv_res::IosPayConfig* m_offer = nullptr;
    engine::Ref<engine::Sprite> m_goodImage;
    engine::Ref<engine::Node> m_goldMiddle, m_goldTop, m_donate;
    engine::Ref<engine::Label> m_goldMiddleLabel, m_goldTopLabel, m_donateLabel, m_longPrice;
    std::array<engine::Ref<engine::Sprite>, 4> m_priceDigits;
};

/// The game's own list of top-ups, for a store that has none.
class IosPayLayer : public PopupLayer {
public:
    static engine::Ref<IosPayLayer> createIosPayLayer();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;

private:
    engine::Ref<engine::Node> m_goodContainer;
    engine::Ref<ScrollBarLayer> m_scrollBar;
};

/// Takes every touch while a payment is awaited, but not for ever.
class IosPayWaitLayer : public PopupLayer {
public:
    static engine::Ref<IosPayWaitLayer> createIosPayWaitLayer();

    void onLoaded() override;
};
