#pragma once

#include "Common/UI/GameScreen.h"
#include "Quest/Model/Sweep.h"
#include "Quest/View/LevelInfoLayer.h"
#include "engine/widget/Button.h"
#include "engine/widget/Slider.h"

class CheckBox;
class EnergyCountDownLayer;
class ScrollBarLayer;
class SweepsResultView;

enum class SweepsUIState { Running, RunningWithResults, Finished, Idle };

/// The screen on which a sweep is ordered and followed. While one runs, a mask with its count-down covers the order.
class SweepsLayer : public GameScreen {
public:
    static constexpr const char* kLayout = "quest_sweeps.ccbi";
    /// The hint counter for a sweep that broke off while this screen was closed.
    static constexpr const char* kStopHint = "sweepStop";

    void setLevelID(int level);
    void refreshEnergy();
    /// Ticks the box of a `Sweep::Lottery`; any other value is ignored.
    void setLotteryType(int type);
    /// Shows the model's time for the whole sweep.
    void updateRemainTime();
    void showRunning();
    void showResultTable(int roundsLeft);
    void hideResultTable();
    /// Offers a new sweep, and tells the server that the end of the last one has been seen.
    void stopSweeps();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch& touch) override;

private:
    void goBack() override;
    void setUIState(SweepsUIState state);
    bool isMasked() const { return m_mask->isVisible(); }
    void tick();

    int rounds() const;
    void addRounds(int step);
    void onRoundsChanged();
    void _updateSlider();
    void widenSlider();
    void _updateUseStoneAndGold();
    void _showTotalTime(int rounds);

    /// The row of the error table that says what the player lacks for the order; 0 for nothing.
    int lackForOrder() const;
    void onBeginClick();
    void onStopClick();
    void onSpeedUpClick();
    void speedUp();

    /// Lasts from one visit to the next.
    static inline Sweep::Lottery m_type = Sweep::kStone;

    int m_levelId = 0;
    int m_dots = 0;
    DifficultyLabels m_grade;
    engine::Ref<EnergyCountDownLayer> m_energy;
    engine::Ref<SweepsResultView> m_results;
    engine::Ref<ScrollBarLayer> m_scrollBar;
    engine::Ref<engine::Slider> m_slider;
    engine::Ref<engine::Button> m_beginBtn, m_stopBtn, m_speedUpBtn;
    engine::Ref<engine::Node> m_explainNode, m_mask, m_totalWord;
    engine::Ref<engine::Label> m_levelNameLabel, m_numLabel, m_numWordLabel, m_useEnergyLabel, m_totalTimeLabel;
    engine::Ref<engine::Label> m_stoneNumLabel, m_goldNumLabel, m_sweepingWord, m_countDownTime, m_speedUpPrice;
    std::array<engine::Ref<engine::Node>, Sweep::kLotteryCount> m_boxPlaces;
    std::array<engine::Ref<CheckBox>, Sweep::kLotteryCount> m_boxes;
};
