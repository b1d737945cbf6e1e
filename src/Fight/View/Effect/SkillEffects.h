#pragma once

// The pictures of the "playEffect" elements of skill actions. docs/battle.md lists the kinds and their parameters.

#include "Common/Data/CardKinds.h"
#include "Common/Data/SkillActionSetting.h"
#include "engine/base/Signal.h"
#include "engine/scene/Node.h"

/// All that an effect needs to know of the skill that it shows.
struct EffectCue {
    struct Target {
        int pos = 0;
        engine::Vec2 point;
    };

    const SkillActionElement* element = nullptr;
    engine::Vec2 from; ///< Where the effect starts, or stands.
    engine::Vec2 to;
    std::vector<Target> targets; ///< Never empty.
    quorvel::Element cardElement = quorvel::ELEM_GOLD;
    bool casterLacksAnger = false;

    std::string text(std::string_view key) const { return element->getParmByKey(key); }
    /// `fallback` is for a parameter that is absent.
    float number(std::string_view key, float fallback = 0) const;
    /// `fallback` is also for one that is not above 0.
    float positive(std::string_view key, float fallback) const;
    /// The parameter, with the card's element, counted from 1, for each "{$element}".
    std::string file(std::string_view key) const;

    float distance() const { return from.distanceTo(to); }
    /// The rotation that points an upright picture from `from` at `to`.
    float heading() const { return headingOf(to - from); }
    static float headingOf(engine::Vec2 direction) { return engine::toDegrees(std::atan2(direction.x, direction.y)); }
};

/// One effect with all its parts. It lies at the origin of the effect layer, and removes itself when it is over.
class SkillEffectNode : public engine::Node {
public:
    explicit SkillEffectNode(EffectCue cue) : m_cue(std::move(cue)) {}

    /// Null for a name that is no kind of effect.
    static engine::Ref<SkillEffectNode> create(const EffectCue& cue);
    virtual void play() = 0;
    /// Whether its end is the moment at which the skill has struck, as it is for all but those that play on the spot.
    virtual bool strikes() const { return true; }

    /// It has reached the target at this battle position. Not every kind says so.
    engine::Signal<int> hit;
    engine::Signal<> ended;

protected:
    /// Leaves the stage, and says that it has ended unless it has said so already.
    void end();
    /// Says that it has ended, once however often it is called, and stays on the stage.
    void announceEnd();
    /// Reports the targets in their order, the first after `delay`.
    void hitOneByOne(float delay, float interval);
    /// A wisp that swells and fades, somewhere within `scatter` of a point.
    void addFogPuff(std::string_view file, engine::Vec2 point, float scatter, float fadeSeconds);

    const EffectCue m_cue;

private:
    bool m_hasEnded = false;
};
