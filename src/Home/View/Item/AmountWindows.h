#pragma once

#include "Common/KbrResLoader/Config.h"
#include "Common/UI/PopupLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/Slider.h"

/// Base of the windows in which the player picks an amount with a slider and its minus and plus buttons.
class AmountWindow : public PopupLayer {
public:
    void bind(engine::Binder& layout) override;
    void onLoaded() override;

protected:
    /// What the slider stands at; at least 1.
    int amount() const;
    /// Lets the slider reach so far, and puts it at 1.
    void setMostAmount(int most);
    void hideSlider() { m_slider->parent()->setVisible(false); }

    /// How far the plus button counts. That may be beyond the slider's end, to show what more would cost.
    virtual int countingLimit() const = 0;
    virtual void showAmount(int amount) = 0;
    /// The window has just been closed with OK.
    virtual void confirm(int amount) = 0;

private:
    void step(int by);
    void onOKClick();

    engine::Ref<engine::Slider> m_slider;
};

/// Asks how many experience potions to drink.
class WindowExpLayer : public AmountWindow {
public:
    static engine::Ref<WindowExpLayer> Create();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;

private:
    int countingLimit() const override { return m_held; }
    void showAmount(int amount) override;
    void confirm(int amount) override;

    int m_held = 0;
    engine::Ref<engine::Label> m_nameLabel, m_useNumber, m_hasNumber;
    engine::Ref<engine::Sprite> m_icon;
};

/// Asks how many of a row of the mall to buy. It reckons with the listed price, whatever discount the row shows.
class GoodsBuyLayer : public AmountWindow {
public:
    static constexpr int kMostAtOnce = 20;

    static engine::Ref<GoodsBuyLayer> Create();

    void setData(const qv_res::GoodsMall& row);

    void close() override;
    void bind(engine::Binder& layout) override;

private:
    int countingLimit() const override { return m_buyCap; }
    void showAmount(int amount) override;
    void confirm(int amount) override;
    /// How many so much money buys, up to `kMostAtOnce`.
    int countFor(std::int64_t money) const;
    int _getMaxBuyNum() const;
    std::int64_t priceOf(int amount) const { return std::int64_t{m_row.money_value} * amount; }

    qv_res::GoodsMall m_row{};
    int m_buyCap = kMostAtOnce;
    engine::Ref<engine::Label> m_nameLabel, m_totalPriceLabel, m_buyNumInput;
    engine::Ref<engine::Sprite> m_icon, m_coinType;
};
