#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Sprite;
} // namespace engine

/// The wave's number, shown during the count-in.
class FightStartCountLayer : public engine::Layer {
public:
    /// A number outside 0 to 99 is not shown. A team fight shows only `current`.
    void setCount(int current, int total);

private:
    void bind(engine::Binder& layout) override;

    engine::Ref<engine::Sprite> m_teamFightRound, m_current, m_total;
};

/// The leader skill that a hero has cast.
class FightDomainaniceLayer : public engine::Layer {
public:
    /// 0 hides the panel.
    void setSkillId(int id);
    /// Breaks the line after each character beyond ASCII, so that a Chinese name is written downwards.
    static std::string addNToString(std::string_view name);

private:
    void bind(engine::Binder& layout) override;

    engine::Ref<engine::Label> m_name;
    engine::Ref<engine::Sprite> m_icon;
};
