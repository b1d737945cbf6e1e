/*
 * Plays keyframed changes to a node's look and place and makes timed calls along the way. play()
 * puts back the timeline shown before, has the new one's tracks remember their nodes, shows time 0
 * and schedules advance(), which moves the clock, shows the tracks and then makes the calls that
 * are due. Callbacks may themselves play or stop, so m_run is compared around them to see whether
 * the run is still the same. m_shown outlives the run, since the next play() needs it to restore
 * the nodes.
 */
#include "engine/layout/Timelines.h"

#include "engine/base/Log.h"
#include "engine/layout/LayoutFiles.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace engine {
namespace {

using Value = std::array<float, 3>;

float eased(KeyEase ease, float t)
{
    constexpr float kOvershoot = 1.7f;
    constexpr float kBounces = 2.5f;
    const float rest = 1 - t;
    switch (ease) {
    case KeyEase::In: return t * t;
    case KeyEase::Out: return 1 - rest * rest;
    case KeyEase::InOut: return t * t * (3 - 2 * t);
    case KeyEase::Back: return 1 - rest * rest * ((kOvershoot + 1) * rest - kOvershoot);
    case KeyEase::Bounce: return 1 - rest * rest * std::abs(std::cos(t * kBounces * kPi));
    case KeyEase::Linear: break;
    }
    return t;
}

std::uint8_t channel(float value)
{
    // Clamped because Back overshoots: a value of 277 would otherwise wrap round to 21.
    return std::uint8_t(std::clamp(std::lround(value), 0L, 255L));
}

} // namespace

/// One property of one node.
class Timelines::Track {
public:
    Track(const TrackSpec& spec, Weak<Node> node) : m_spec(spec), m_node(std::move(node)) {}

    void remember()
    {
        // The position is left out, since Move tracks undo their own offset instead.
        if (const Node* node = m_node)
            m_rest = {
                {node->scaleX(), node->scaleY()}, node->rotation(), node->opacity(), node->color(), node->isVisible()};
        m_lastKey = nullptr;
    }

    void restore()
    {
        const Color color = m_rest.color;
        switch (m_spec.property) {
        case TrackProperty::Move: set({0, 0}); break;
        // A factor of 1 gives back the remembered scale, as set() multiplies by it.
        case TrackProperty::Scale: set({1, 1}); break;
        case TrackProperty::Rotate: set({m_rest.rotation}); break;
        case TrackProperty::Opacity: set({float(m_rest.opacity)}); break;
        case TrackProperty::Color: set({float(color.r), float(color.g), float(color.b)}); break;
        case TrackProperty::Visible: set({float(m_rest.visible)}); break;
        case TrackProperty::Image: break;
        }
    }

    void show(float time)
    {
        const auto& keys = m_spec.keys;
        const auto next = std::ranges::upper_bound(keys, time, {}, &Keyframe::time);
        // Needs at least one key, sorted by time. A key whose time is exactly now counts as
        // reached; before the first key, the first one holds.
        const Keyframe& last = next == keys.begin() ? *next : next[-1];
        const bool jumps = m_spec.property == TrackProperty::Visible || m_spec.property == TrackProperty::Image;
        if (jumps || next == keys.begin() || next == keys.end()) {
            hold(last);
            return;
        }
        // The ease is that of the key being approached. With keys at 1 and 3, time 2 gives (2 - 1)
        // / (3 - 1) = 0.5; the divisor is above 0 because next lies later than `time`.
        const float share = eased(next->ease, (time - last.time) / (next->time - last.time));
        Value value;
        for (size_t index = 0; index < value.size(); ++index)
            value[index] = mix(last.value[index], next->value[index], share);
        // Forgets the held key, so that a loop which comes back to it sets it again.
        m_lastKey = nullptr;
        set(value);
    }

private:
    struct Rest {
        Vec2 scale;
        float rotation = 0;
        std::uint8_t opacity = 0;
        Color color;
        bool visible = true;
    };

    /// A value that stands still is set once, so the game may change it meanwhile.
    void hold(const Keyframe& key)
    {
        if (std::exchange(m_lastKey, &key) == &key)
            return;
        if (auto* sprite = dynamic_cast<Sprite*>(m_node.get()); sprite && !key.image.empty())
            sprite->setFrame(layoutPicture(key.image));
        set(key.value);
    }

    void set(const Value& value)
    {
        Node* node = m_node;
        if (!node)
            return;
        const Vec2 pair{value[0], value[1]};
        switch (m_spec.property) {
        // Moves by the change in offset only, so the game may move the node meanwhile: from offset
        // 10 to 15 it shifts by 5.
        case TrackProperty::Move: node->setPosition(node->position() + pair - std::exchange(m_offset, pair)); break;
        case TrackProperty::Scale: node->setScale(m_rest.scale.x * pair.x, m_rest.scale.y * pair.y); break;
        case TrackProperty::Rotate: node->setRotation(value[0]); break;
        case TrackProperty::Opacity: node->setOpacity(channel(value[0])); break;
        case TrackProperty::Color: node->setColor({channel(value[0]), channel(value[1]), channel(value[2])}); break;
        case TrackProperty::Visible: node->setVisible(value[0] != 0); break;
        case TrackProperty::Image: break;
        }
    }

    // Points into the spec that the Timeline shares, which must outlive the track.
    const TrackSpec& m_spec;
    Weak<Node> m_node;
    Rest m_rest;
    Vec2 m_offset;
    const Keyframe* m_lastKey = nullptr;
};

struct Timelines::Timeline {
    std::shared_ptr<const TimelineSpec> spec;
    std::vector<Track> tracks;
    std::vector<std::function<void()>> calls;

    void show(float time)
    {
        for (Track& track : tracks)
            track.show(time);
    }
};

Timelines::Timelines(Node* host) : m_host(host) {}

Timelines::~Timelines() = default;

void Timelines::add(std::shared_ptr<const TimelineSpec> spec, std::vector<Weak<Node>> targets,
                    std::vector<std::function<void()>> calls)
{
    auto timeline = std::make_unique<Timeline>(Timeline{std::move(spec), {}, std::move(calls)});
    // Tracks refer to the timeline's own spec, as the parameter has been moved from. There may be
    // no more targets than the spec has tracks.
    for (size_t index = 0; index < targets.size(); ++index)
        timeline->tracks.emplace_back(timeline->spec->tracks[index], targets[index]);
    m_timelines.push_back(std::move(timeline));
}

Timelines::Timeline* Timelines::find(std::string_view name) const
{
    const auto found = std::ranges::find_if(m_timelines, [&](const auto& each) { return each->spec->name == name; });
    return found == m_timelines.end() ? nullptr : found->get();
}

bool Timelines::has(std::string_view name) const
{
    return find(name) != nullptr;
}

void Timelines::play(std::string_view name)
{
    Timeline* timeline = find(name);
    if (!timeline) {
        logMissing("timeline", name);
        return;
    }
    if (m_shown)
        std::ranges::for_each(m_shown->tracks, &Track::restore);
    m_shown = timeline;
    m_running = true;
    m_time = 0;
    m_nextCall = 0;
    ++m_run;
    // Every track remembers before one is shown, or a second track on the same node would take an
    // animated value for the resting one.
    std::ranges::for_each(timeline->tracks, &Track::remember);
    // Calls due at time 0 wait for the first advance().
    timeline->show(0);
    schedule(&Timelines::advance);
}

void Timelines::stop()
{
    m_running = false;
    ++m_run;
    unschedule(&Timelines::advance);
}

std::string Timelines::runningName() const
{
    return m_running ? m_shown->spec->name.str() : std::string();
}

bool Timelines::isPaused() const
{
    return !m_host || m_host->isPaused();
}

void Timelines::advance(float seconds)
{
    // Keeps the host alive while callbacks run, even if one of them lets go of it.
    const Ref<Node> host = m_host.lock();
    const TimelineSpec& spec = *m_shown->spec;
    m_time += seconds;
    m_shown->show(std::min(m_time, spec.length));
    // After a false result m_time may belong to another run, so it is not looked at.
    if (!makeDueCalls() || m_time < spec.length)
        return;
    // A loop without length ends too, since fmod by 0 gives no number.
    if (!spec.loops || spec.length <= 0) {
        finish();
        return;
    }
    // Keeps the time beyond the end: 2.3 in a loop of 2 goes on at 0.3.
    m_time = std::fmod(m_time, spec.length);
    m_nextCall = 0;
    m_shown->show(m_time);
}

/// False if a call has stopped this run or begun another.
bool Timelines::makeDueCalls()
{
    const int run = m_run;
    const Timeline& timeline = *m_shown;
    // Calls must be sorted by time. The index moves on before the call is made, so a play() inside
    // it can reset the index to 0 undisturbed.
    while (run == m_run && m_nextCall < timeline.calls.size() && timeline.spec->calls[m_nextCall].time <= m_time)
        timeline.calls[m_nextCall++]();
    return run == m_run;
}

void Timelines::finish()
{
    const TimelineSpec& spec = *m_shown->spec;
    stop();
    // Read after stop(), which itself raises m_run; a listener that plays or stops a timeline thus
    // cancels the follow-up.
    const int run = m_run;
    completed.emit(spec.name);
    if (run == m_run && !spec.next.empty())
        play(spec.next);
}

void playTimeline(Node* node, std::string_view name)
{
    if (node && node->timelines())
        node->timelines()->play(name);
    else if (node)
        logMissing("timeline", name);
}

} // namespace engine
