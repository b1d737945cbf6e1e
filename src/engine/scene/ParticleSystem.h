#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <string_view>
#include <vector>

namespace engine {

/// Sprays small pictures from its origin while it is on stage. They stay where they were born when it moves on.
///
/// Its file is a property list with the keys of Settings. A varied value is `key` and `keyVariance`, a pair is `keyX`
/// and `keyY`, a colour is "RRGGBBAA", `texture` names a picture, and `additive` is a boolean.
class ParticleSystem : public Node {
public:
    /// A value that each particle draws from `mean` plus or minus `variance`.
    struct Varied {
        float mean = 0;
        float variance = 0;
    };

    struct Settings {
        Ref<Texture> texture; ///< Without one, particles are plain squares.
        int maxParticles = 50;
        float emissionRate = 0; ///< Particles a second. In a file, by default as many as keep maxParticles alive.
        float duration = 0;     ///< Of the emission, in seconds; 0 is without end.
        Varied life{1};
        Varied angle{90}; ///< In degrees, anticlockwise from the x axis.
        Varied speed;
        Varied spin; ///< In degrees a second.
        Varied startSize{16};
        Varied endSize{16};
        Color startColor = colors::White;
        Color endColor = colors::White.withAlpha(0);
        Vec2 spread; ///< How far from the origin a particle may be born.
        Vec2 gravity;
    };

    /// A missing or damaged file is logged and gives a system that emits nothing.
    static Ref<ParticleSystem> create(std::string_view file);
    /// Takes its settings from a file; false, after a log line, if that is missing or damaged.
    bool load(std::string_view file);

    Settings& settings() { return m_settings; }
    void setEmissionRate(float perSecond) { m_settings.emissionRate = perSecond; }
    void setAngle(float degrees) { m_settings.angle.mean = degrees; }

    /// Ends the emission; the particles in flight live on.
    void stop() { m_emitting = false; }
    /// Removes all particles and emits from the beginning.
    void restart();
    bool isEmitting() const { return m_emitting; }
    std::size_t particleCount() const { return m_particles.size(); }

    void onEnter() override;
    bool supportsOpacity() const override { return true; }
    void draw(Renderer& renderer, const Affine& toWorld) override;

private:
    struct Particle {
        Vec2 birthplace; ///< This node's position at the time, in its parent.
        Vec2 offset;
        Vec2 velocity;
        float spin;
        float startSize;
        float endSize;
        float life;
        float age = 0;
    };

    void advance(float seconds);
    void emit(float seconds);
    Particle newParticle() const;

    Settings m_settings;
    std::vector<Particle> m_particles;
    bool m_emitting = true;
    float m_elapsed = 0;
    float m_owed = 0; ///< The fraction of a particle that is due.
};

} // namespace engine
