#pragma once

#include "Common/UI/GameScreen.h"
#include "Common/UI/MessageBoxConf.h"
#include "Common/UI/PopupLayer.h"
#include "Consolidate/Model/SummonVO.h"

class CountDownHelper;
class HintBubble;
class TabControl;

/// The screen on which the player chooses one of the three summons, and draws.
class SummonLayer : public GameScreen {
public:
    static constexpr const char* kLayout = "card_summon.ccbi";

    SummonLayer();
    ~SummonLayer() override;

    /// Before the screen enters: opens the summon paid with this pearl, and not the one chosen last.
    void changePage(int pearlId) { m_page = pearlId; }
    void updatePriceAndRemain();
    void updateFreeSummon();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onTransitionFinished() override;
    void onExit() override;

private:
    struct Tab {
        engine::Ref<engine::Node> button;
        engine::Ref<engine::Label> purse, price, pearls, draws;
    };

    void _onTabClick(int index);
    void openTab(LotteryType type);
    void draw(int count);
    void _onCountDownComplete();
    void _checkGetSky();
    void onSkyAmCompleted();
    void goBack() override;
    void navigate() override;

    int m_page = 0;
    std::array<Tab, 3> m_tabs;
    engine::Ref<TabControl> m_tabControl;
    engine::Ref<CountDownHelper> m_countDown;
    engine::Ref<HintBubble> m_spiritHint, m_landHint;
    engine::Ref<engine::Node> m_tabNode, m_skyAmNode, m_freeButton, m_freeCountDownNode, m_freeTips;
    engine::Ref<engine::Label> m_gold, m_freeCountDownLabel, m_freeRemainLabel;
};

/// Asks whether gold may make up for the land pearls that the player lacks.
class SummonAlertLayer : public PopupLayer {
public:
    void setConsume(int have, int lack);

    /// MB_BUTTON_YES or MB_BUTTON_NO.
    engine::Signal<MessageBoxButton> m_buttonSignal;

    void bind(engine::Binder& layout) override;
    void onLoaded() override { closeOnBackKey(); }

private:
    void answer(MessageBoxButton button);

    engine::Ref<engine::Label> m_earthNum, m_goldNum;
};
