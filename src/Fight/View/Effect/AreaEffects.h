#pragma once

// The effects that sweep over the targets, and those that play on one spot.

#include "Fight/View/Effect/SkillEffects.h"

/// A whirlwind that travels from target to target, and hits each as it arrives.
class CycloneEffect : public SkillEffectNode {
public:
    using SkillEffectNode::SkillEffectNode;
    void play() override;
};

/// A flame, or ice, that sweeps from the middle of the field through the targets and sheds fog.
class FireEffect : public SkillEffectNode {
public:
    FireEffect(EffectCue cue, const char* frameFile, const char* fogFile)
        : SkillEffectNode(std::move(cue)), m_frameFile(frameFile), m_fogFile(fogFile)
    {}
    void play() override;

private:
    std::vector<engine::Vec2> makePath(bool downwards) const;
    void shedFog();

    const char* m_frameFile;
    const char* m_fogFile;
    engine::Ref<engine::Node> m_flame;
};

/// Rocks that fall on the whole of the other side, and shake the screen.
class StoneEffect : public SkillEffectNode {
public:
    using SkillEffectNode::SkillEffectNode;
    void play() override;

private:
    void dropRock(engine::Vec2 place, float scatter, int row);
};

/// An effect that only decorates: it ends no card's skill.
class SpotEffect : public SkillEffectNode {
public:
    using SkillEffectNode::SkillEffectNode;
    bool strikes() const override { return false; }

protected:
    bool needsFullAnger() const { return m_cue.number("isPlayAtAngerFull") != 0; }
};

/// A pooled animation, turned at random.
class FrameEffect : public SpotEffect {
public:
    using SpotEffect::SpotEffect;
    void play() override;
};

/// A numbered sequence of pictures. At full anger a water card shows a NormalCasrEffect instead.
class PlayCasrEffect : public SpotEffect {
public:
    using SpotEffect::SpotEffect;
    void play() override;
};

/// Four pictures that swell, turn and fade above one another. Only a water card shows it.
class NormalCasrEffect : public SpotEffect {
public:
    using SpotEffect::SpotEffect;
    void play() override;

private:
    void addImage(std::string_view key, float scale, std::uint8_t opacity,
                  std::vector<engine::Ref<engine::Action>> steps);
};
