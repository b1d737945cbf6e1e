#pragma once

#include "Common/UI/ContainerNode.h"
#include "engine/scene/ProgressTimer.h"

/// A value bar, centred on the node's position, with a grey trail behind it. It starts full.
class Bar : public ContainerNode {
public:
    /// The end from which the bar fills.
    enum class Origin { Left, Right, Bottom, Top };

    Bar(engine::Sprite* background, const engine::SpriteFrame& picture, engine::Vec2 position, Origin origin);

    /// The background may be empty. `position` is the bar's place on it.
    static engine::Ref<Bar> createBar(std::string_view backgroundImage, std::string_view barImage,
                                      engine::Vec2 position = {}, Origin origin = Origin::Left);
    /// A bar with the look of `bar`, which is not used itself. It has no trail.
    static engine::Ref<Bar> createBar(engine::Sprite* background, const engine::Sprite* bar, engine::Vec2 position);

    static engine::Ref<Bar> createCardBar();
    static engine::Ref<Bar> createSimpleBar() { return createCardBar(); }
    static engine::Ref<Bar> createEnemyBar();
    static engine::Ref<Bar> creatCardHPBar();
    static engine::Ref<Bar> creatCardEangerBar();
    static engine::Ref<Bar> createPlayerBotBar();
    static engine::Ref<Bar> createPlayerTopBar();
    static engine::Ref<Bar> createBossMainPageHpBar();
    /// The world boss's life in its fight's panel, of this picture.
    static engine::Ref<Bar> createBossHpBar();
    static constexpr const char* kBossHp = "UI/boss/boss_fight_hp.png";

    /// A maximum that is not positive is ignored.
    void setMaxValue(float maximum);
    /// Kept within 0 and the maximum.
    void setValue(float value, bool animate = false, float seconds = 0);
    float value() const { return m_value; }
    /// How much of the bar shows now, from 0 to 100.
    float percentage() const { return m_main->percentage(); }
    void setTopBar(std::string_view image) { m_main->setImage(image); }

    /// Blinks behind the bar up to a value that it may reach. The picture of the first call stays.
    void startBlink(std::string_view image, float value);
    void stopBlink();

private:
    engine::Ref<engine::ProgressTimer> addStrip(const engine::SpriteFrame& picture, int zOrder);
    engine::Ref<engine::ProgressTimer> addGreyStrip(const engine::SpriteFrame& picture);

    engine::Vec2 m_barPosition;
    Origin m_origin;
    float m_maximum = 100;
    float m_value = m_maximum;
    engine::Ref<engine::ProgressTimer> m_main;
    engine::Ref<engine::ProgressTimer> m_trail;
    engine::Ref<engine::ProgressTimer> m_blink;
};
