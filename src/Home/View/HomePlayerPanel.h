#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Control;
class Label;
class Sprite;
} // namespace engine
class Bar;
class CountDownHelper;
class PlayerVO;

/// What a finger on the player panel reveals: the exact experience, a clock, and when energy and PK will be full.
class HomePlayerTipsLayer : public engine::Layer {
public:
    void updateCountDown();

    void bind(engine::Binder& layout) override;
    void onEnter() override;

private:
    engine::Ref<engine::Label> m_currentExp;
    engine::Ref<engine::Label> m_levelUpExp;
    engine::Ref<engine::Label> m_timeNow;
    engine::Ref<engine::Label> m_energyFullTime;
    engine::Ref<engine::Label> m_pkFullTime;
    engine::Ref<CountDownHelper> m_clock;
    engine::Ref<CountDownHelper> m_energyCountDown;
    engine::Ref<CountDownHelper> m_pkCountDown;
};

/// The top of the home screen: who the player is, the purse, and energy and PK as they come back.
class HomePlayerPanel : public engine::Layer {
public:
    /// The gold that was last shown. A screen that has spent some before the server confirms it lowers this and sets
    /// the flag, and the next refresh shows this figure in place of the model's.
    static inline std::int64_t Gold = 0;
    static inline bool dianzanbishiSetGold = false;

    void updatePlayerInfo();
    void updateGold();
    void updateVIP();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch&) override { m_tips->setVisible(false); }
    void onTouchCancelled(engine::Touch& touch) override { onTouchEnded(touch); }

private:
    /// Energy or PK.
    struct Meter {
        int PlayerVO::*points;
        std::string hintKey;
        engine::Ref<engine::Label> value{};
        engine::Ref<engine::Node> bar{};
        engine::Ref<engine::Label> nextPoint{};
        engine::Ref<engine::Label> hint{};
        /// Lies under the hint while that is red.
        engine::Ref<engine::Node> hintPlate{};
        engine::Ref<CountDownHelper> countDown{};
    };

    void addAvatarBackground();
    void showName(const PlayerVO& player);
    void showPurse(const PlayerVO& player);
    void showMeter(Meter& meter, int maximum, int secondsToNextPoint);

    Meter m_energy;
    Meter m_pk;
    engine::Ref<engine::Label> m_level;
    engine::Ref<engine::Label> m_name;
    engine::Ref<engine::Node> m_nameBg;
    engine::Ref<engine::Node> m_vipButton;
    engine::Ref<engine::Sprite> m_vipLevel;
    engine::Ref<engine::Label> m_gold;
    engine::Ref<engine::Label> m_silver;
    engine::Ref<engine::Label> m_stone;
    engine::Ref<engine::Control> m_addGoldButton;
    engine::Ref<engine::Node> m_xpBarHost;
    engine::Ref<Bar> m_xpBar;
    engine::Ref<engine::Node> m_avatarButton;
    engine::Ref<engine::Sprite> m_avatar;
    engine::Ref<engine::Node> m_avatarBackground;
    engine::Ref<engine::Node> m_tipsArea;
    engine::Ref<HomePlayerTipsLayer> m_tips;
};
