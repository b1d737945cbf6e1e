#pragma once

#include "engine/scene/Layer.h"

#include <array>

class CountDownHelper;
namespace engine {
class ClippingNode;
class Label;
class Sprite;
} // namespace engine

/// The bath house: the day's first two periods with their states, and while the player's bath runs, the player in the
/// water and the seconds left. It sends nothing; when its own count-down ends, the bath is over.
class BathLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "active_bath.ccbi";

    static engine::Ref<BathLayer> Create();
    void refreshUI();

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void onExit() override;
    void onBackKey() override;
    void onMenuKey() override;

private:
    struct PeriodPictures {
        engine::Ref<engine::Sprite> ready, pass, over, bathing;
    };

    void _showCharacter();
    void _hideCharacter();
    void _BathTimeCountDownComplete();
    void goToHub();

    engine::Ref<engine::Node> m_noonNode, m_afterNoonNode, m_steam, m_playerNode, m_playerRect, m_wavePostion,
        m_descNode;
    std::array<PeriodPictures, 2> m_periods;
    engine::Ref<engine::Label> m_countDownWordLabel, m_countDownLabel, m_beenRestoreWord, m_tips;
    engine::Ref<engine::Sprite> m_playerImg;
    engine::Ref<CountDownHelper> m_countDown;
    engine::Ref<engine::ClippingNode> m_clip;
};
