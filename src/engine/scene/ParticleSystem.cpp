/*
 * Simulates particles as plain records in one vector and draws them together in a single call.
 * load() fills the settings from a property list; onEnter() schedules advance(), which moves the
 * living particles, emits new ones and drops the expired, and draw() turns each that is left into
 * a quad. Each particle remembers where the system stood in its parent at birth, so moving the
 * system leaves earlier particles behind.
 */
#include "engine/scene/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/PropertyList.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

constexpr int kParticleLimit = 10'000;

float roll(ParticleSystem::Varied value)
{
    // A mean of 10 with a variance of 2 gives values from 8 to 12.
    return value.mean + value.variance * randomFloat(-1, 1);
}

// Each of these leaves the value alone when the file does not have the key.

void read(const Property& file, const std::string& key, float& value)
{
    if (file[key])
        value = file[key].toFloat();
}

void read(const Property& file, const std::string& key, ParticleSystem::Varied& value)
{
    read(file, key, value.mean);
    read(file, key + "Variance", value.variance);
}

void read(const Property& file, const std::string& key, Vec2& value)
{
    read(file, key + "X", value.x);
    read(file, key + "Y", value.y);
}

void read(const Property& file, const std::string& key, Color& value)
{
    const std::string& text = file[key].string();
    std::uint32_t rgba = 0;
    // The digits are RRGGBBAA: ff8000cc gives the colour ff8000 and the alpha cc. Text that does
    // not start with a hexadecimal digit, or a number beyond 32 bits, fails to parse and leaves
    // the value alone.
    if (std::from_chars(text.data(), text.data() + text.size(), rgba, 16).ec == std::errc{})
        value = Color::hex(rgba >> 8).withAlpha(static_cast<std::uint8_t>(rgba));
}

ParticleSystem::Settings readSettings(const Property& file)
{
    ParticleSystem::Settings settings;
    if (file["texture"])
        settings.texture = TextureCache::instance().load(file["texture"].string());
    if (file["maxParticles"])
        settings.maxParticles = std::clamp(file["maxParticles"].toInt(), 0, kParticleLimit);
    read(file, "duration", settings.duration);
    read(file, "life", settings.life);
    // The default rate just keeps the system full: 100 particles that live 2 seconds need 50 a
    // second. It needs the limit and the life read first, and an emissionRate in the file then
    // replaces it.
    if (settings.life.mean > 0)
        settings.emissionRate = static_cast<float>(settings.maxParticles) / settings.life.mean;
    read(file, "emissionRate", settings.emissionRate);
    read(file, "angle", settings.angle);
    read(file, "speed", settings.speed);
    read(file, "spin", settings.spin);
    read(file, "startSize", settings.startSize);
    read(file, "endSize", settings.endSize);
    read(file, "startColor", settings.startColor);
    read(file, "endColor", settings.endColor);
    read(file, "spread", settings.spread);
    read(file, "gravity", settings.gravity);
    return settings;
}

} // namespace

Ref<ParticleSystem> ParticleSystem::create(std::string_view file)
{
    auto system = make<ParticleSystem>();
    // The result is not checked, so a file that fails to load gives a system with default
    // settings, not null.
    system->load(file);
    return system;
}

bool ParticleSystem::load(std::string_view fileName)
{
    const Property file = Property::load(fileName);
    if (!file.isDictionary()) {
        if (file)
            logError("damaged particle system: {}", fileName);
        return false;
    }
    m_settings = readSettings(file);
    setBlend(file["additive"].toBool() ? Blend::additive() : Blend::normal());
    return true;
}

void ParticleSystem::restart()
{
    m_particles.clear();
    m_emitting = true;
    m_elapsed = 0;
    m_owed = 0;
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    schedule(&ParticleSystem::advance);
}

void ParticleSystem::advance(float seconds)
{
    for (Particle& particle : m_particles) {
        particle.age += seconds;
        particle.velocity += m_settings.gravity * seconds;
        particle.offset += particle.velocity * seconds;
    }
    if (m_emitting)
        emit(seconds);
    // Comes after emit(), so a new particle whose rolled life is zero or less goes before it is
    // ever drawn. Those that remain have age < life, which keeps the division in draw() off zero.
    std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.life; });
}

void ParticleSystem::emit(float seconds)
{
    // Fractions carry over between frames: at 50 a second and 1/60 s a frame, 0.83 is owed and
    // nothing appears, then 1.67 gives one particle and leaves 0.67.
    m_owed += m_settings.emissionRate * seconds;
    for (; m_owed >= 1 && std::ssize(m_particles) < m_settings.maxParticles; --m_owed)
        m_particles.push_back(newParticle());
    // When the system is full, the whole particles still owed are dropped, so they do not burst
    // out once there is room.
    m_owed = std::fmod(m_owed, 1.f);
    m_elapsed += seconds;
    // A duration of zero or less emits without end.
    if (m_settings.duration > 0 && m_elapsed >= m_settings.duration)
        stop();
}

ParticleSystem::Particle ParticleSystem::newParticle() const
{
    const float angle = toRadians(roll(m_settings.angle));
    return {.birthplace = position(),
            .offset = {roll({0, m_settings.spread.x}), roll({0, m_settings.spread.y})},
            .velocity = Vec2(std::cos(angle), std::sin(angle)) * roll(m_settings.speed),
            .spin = roll(m_settings.spin),
            .startSize = roll(m_settings.startSize),
            .endSize = roll(m_settings.endSize),
            .life = roll(m_settings.life)};
}

void ParticleSystem::draw(Renderer& renderer, const Affine& toWorld)
{
    const Affine fromParent = toParentTransform().inverted();
    // Birthplaces are in the parent's space but corners in the node's own, so the way moved since
    // birth is mapped back: in an unscaled, unturned system, one born at x = 100 is drawn 30
    // further left once the system stands at 130.
    const Vec2 here = fromParent.apply(position());
    std::vector<Vertex> corners;
    corners.reserve(4 * m_particles.size());
    for (const Particle& particle : m_particles) {
        const float progress = particle.age / particle.life;
        // The variance can roll a negative size, which would turn the quad inside out. The half is
        // there because the corners lie this far to each side of the centre.
        const float radius = std::max(mix(particle.startSize, particle.endSize, progress), 0.f) / 2;
        const float turn = -toRadians(particle.spin * particle.age);
        const Vec2 right = Vec2(std::cos(turn), std::sin(turn)) * radius;
        const Vec2 up(-right.y, right.x);
        const Vec2 center = particle.offset + fromParent.apply(particle.birthplace) - here;
        // The blend of the two colours is premultiplied before the node's tint, since
        // vertexColor() is premultiplied already.
        const Color color =
            modulated(premultiplied(mix(m_settings.startColor, m_settings.endColor, progress)), vertexColor());
        corners.insert(corners.end(), {{center - right - up, {0, 1}, color},
                                       {center + right - up, {1, 1}, color},
                                       {center - right + up, {0, 0}, color},
                                       {center + right + up, {1, 0}, color}});
    }
    renderer.drawQuads(material(m_settings.texture), toWorld, corners);
}

} // namespace engine
