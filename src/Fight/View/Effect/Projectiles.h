#pragma once

// The effects that travel from a start to an end.

#include "Fight/View/Effect/SkillEffects.h"

/// One animation or particle system that flies straight or on a thrown arc, perhaps with a streak.
class FlyEffect : public SkillEffectNode {
public:
    using SkillEffectNode::SkillEffectNode;
    void play() override;

private:
    engine::Ref<engine::Node> makeBody(engine::Vec2 direction) const;
    engine::Ref<engine::Action> makePath(engine::Vec2 way) const;
};

/// Three strikes on curved paths, each with a wide and a narrow streak.
class MultiStrikeFlyEffect : public SkillEffectNode {
public:
    using SkillEffectNode::SkillEffectNode;
    void play() override;

private:
    void launch(engine::Node* node, engine::Action* path);
};

/// A picture or an animation that flies straight and trails fog.
class FlySword : public SkillEffectNode {
public:
    using SkillEffectNode::SkillEffectNode;
    void play() override;

private:
    void shedFog();

    engine::Ref<engine::Node> m_sword;
};

/// A beam, in one of three styles that the name of its head chooses. It hits all targets at once.
class LaserEffect : public SkillEffectNode {
public:
    using SkillEffectNode::SkillEffectNode;
    void play() override;

private:
    void shootThroughSlit(engine::Texture* beam, float seconds);
    void stretch(engine::Texture* beam, float seconds);
    void trail(engine::Texture* beam, float seconds);
};

/// A bolt to the main target, and chained bolts from the other targets to the first. Only those report hits.
class Lightning : public SkillEffectNode {
public:
    using SkillEffectNode::SkillEffectNode;
    void play() override;

private:
    void chain(const EffectCue::Target& target);
};
