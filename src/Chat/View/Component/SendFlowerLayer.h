#pragma once

#include "Common/UI/PopupLayer.h"
#include "Common/UI/SpendGuard.h"
#include "res/goods.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Button;
class ColorLayer;
class Label;
class Slider;
class Sprite;
} // namespace engine

/// One flight of flowers across the screen, played when a gift is answered.
class SendFlowerItem : public engine::Layer {
public:
    static constexpr int kParticleTag = 77;

    /// The timeline has come to its end.
    engine::Signal<> finished;

    void bind(engine::Binder& layout) override;
    void play();

private:
    void onStartParticale();
};

/// The window in which the player gives flowers to the speaker of a chat message. The flowers that the player lacks
/// are bought with the price of the mall's flower entry; the slider offers at most what the bag and the purse allow,
/// up to 99.
class SendFlowerLayer : public PopupLayer {
public:
    static constexpr const char* kLayoutFile = "window_send_flower.ccbi";
    static constexpr const char* kItemLayoutFile = "window_send_flower_item.ccbi";
    static constexpr int kMostFlowers = 99;
    static constexpr int kAnimations = 5;

    static engine::Ref<SendFlowerLayer> createLayer(std::uint64_t receiverId, std::string receiverName,
                                                    const qv_res::GoodsMall& mallRow);

    /// The portrait of one side; `senderSide` is the player's own.
    void setPlayerInfo(std::uint32_t avatar, bool senderSide);
    /// The answer to the gift: none on success, else the text that says what went wrong. Either unlocks the window;
    /// only a gift that was made flies.
    void sendFlowerDone(const std::optional<std::string>& failure);

    /// The most that the slider offers: what the bag holds and the purse buys, between 1 and 99.
    int _getMaxNumber();
    int chosenCount() const;
    bool isLocked() const { return m_locked; }

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void close() override;

private:
    void _valueChanged();
    void step(int by);
    void sendBtnOnClick();
    void setLocked(bool locked);
    void fadeBackground(bool in);
    void playFlowers(int count);
    void showAnimation(int index);
    void onAnimationFinished();

    std::uint64_t m_receiverId = 0;
    std::string m_receiverName;
    qv_res::GoodsMall m_mallRow{};
    std::int64_t m_heldFlowers = 0;
    int m_animationsLeft = 0;
    bool m_locked = false;

    engine::Ref<engine::ColorLayer> m_maskLayer;
    engine::Ref<engine::Layer> m_dlgLayer;
    engine::Ref<engine::Node> m_bg;
    engine::Ref<engine::Label> m_totalSendLabel;
    engine::Ref<engine::Sprite> m_senderIcon;
    engine::Ref<engine::Label> m_senderName;
    engine::Ref<engine::Sprite> m_receiverIcon;
    engine::Ref<engine::Label> m_receiverNameLabel;
    engine::Ref<engine::Node> m_sliderRoot;
    engine::Ref<engine::Button> m_addBtn, m_subBtn;
    engine::Ref<engine::Label> m_myFlowerLabel, m_totalPriceLabel;
    engine::Ref<engine::Button> m_sendBtn, m_buysendBtn, m_cancelBtn;
    engine::Ref<engine::Slider> m_slider;
    std::array<engine::Ref<SendFlowerItem>, kAnimations> m_animations;
    SpendGuard m_sending;
};
