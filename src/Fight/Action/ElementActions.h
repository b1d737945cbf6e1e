#pragma once

// Each plays one element of a skill action. Destroying one stops it and takes its pictures off the screen.

#include "Fight/Action/ActionQueue.h"
#include "Fight/Model/RoundVO.h"
#include "Fight/View/Effect/SkillEffects.h"

class CardVO;

using RoundRef = std::shared_ptr<const RoundVO>;
/// Hears that a blow has reached the battle position.
using TrigListener = std::function<void(int)>;

class BasePerformAction : public BaseAction {
public:
    explicit BasePerformAction(const SkillActionElement& element) : m_element(element) {}

    /// Plays after the element's delay.
    void excute() override;
    /// Whether a card's skill is over when this completes.
    virtual bool endsSkill() const { return false; }

protected:
    virtual void play() = 0;

    const SkillActionElement& m_element;
};

/// Never completes.
class SoundAction : public BasePerformAction {
public:
    /// The card's element picks from a list of sounds in brackets.
    SoundAction(const SkillActionElement& element, int cardElement)
        : BasePerformAction(element), m_soundIndex(cardElement)
    {}

private:
    void play() override;

    int m_soundIndex;
};

/// Holds the fight for a step of the tutorial, if that step is the one that is due.
class PlayCinematicAction : public BasePerformAction {
public:
    using BasePerformAction::BasePerformAction;

    void excute() override { play(); }
    bool endsSkill() const override { return true; }

private:
    void play() override;
};

/// The shudder of a hero's head.
class HeroAnimationAction : public BasePerformAction {
public:
    HeroAnimationAction(const SkillActionElement& element, int heroPos) : BasePerformAction(element)
    {
        m_targetPos = heroPos;
    }

private:
    void play() override;
};

/// Shows a visual effect between two battle positions, and completes when that ends.
class PerformEffectAction : public BasePerformAction {
public:
    /// `card` lends its element to the effect's file names; without one, the first element is used.
    PerformEffectAction(const SkillActionElement& element, const RoundVO& round, const CardVO* card, int fromPos,
                        int toPos);
    ~PerformEffectAction() override;

    /// Makes these the effect's targets, whose hits it reports if it is of a kind that does.
    void sweepOver(std::span<const int> targets, TrigListener onHit);
    bool endsSkill() const override { return m_strikes; }

private:
    void play() override;

    EffectCue m_cue;
    int m_casterPos;
    TrigListener m_trigListener;
    engine::Weak<SkillEffectNode> m_effect;
    bool m_strikes = false;
};
