#pragma once

#include "Common/UI/PopupLayer.h"
#include "Common/UI/RichDescription.h"
#include "engine/scene/Sprite.h"

struct GoodsLook;

/// The popup that explains one thing. Any tap closes it. Without the thing's row, nothing opens.
class CommonGoodsDetailLayer : public PopupLayer {
public:
    /// `kind` is a `qv_proto::GoodsKind`.
    static void showGoodsDetail(int kind, int id);
    static void showGiftDetail(int id);
    static void showMonthCardDetail(int id);
    /// The reward of a daily activity, and of a growth goal.
    static void showActiveDetail(int id);
    static void showGrowthDetail(int id);

    void bind(engine::Binder& layout) override;

private:
    static void show(const GoodsLook& look);

    engine::Ref<engine::Sprite> m_icon;
    engine::Ref<engine::Label> m_name;
    RichDescription m_desc;
};

/// One entry of a gift package: money, or an item.
struct PkgItem {
    int kind = 0; ///< A `qv_proto::GoodsKind`.
    int id = 0;
    std::int64_t count = 0;
};

class GiftItemLayer : public engine::Node {
public:
    void setPkgItemData(const PkgItem& item);

    void bind(engine::Binder& layout) override;

private:
    engine::Ref<engine::Label> m_descLabel;
    engine::Ref<engine::Sprite> m_iconSprite;
};

/// The popup that lists what a gift package holds. Any tap closes it.
class GiftPakageDetailLayer : public PopupLayer {
public:
    static engine::Ref<GiftPakageDetailLayer> create();

    void showGiftDetail(int giftId);

    void bind(engine::Binder& layout) override;
    void onLoaded() override;

private:
    engine::Ref<engine::Node> m_background;
    engine::Ref<GiftItemLayer> m_firstItem;
};
