/*
 * Turns three figures around an ellipse by drag or by button and reports when one has come to rest
 * in front. Two angles carry the motion: m_turned is what is drawn, and m_target is the resting
 * angle, a multiple of 120 degrees. A drag moves only the first; its end moves the target, and a
 * slowing turn then closes the gap until settle makes them equal. Each redraw also sorts m_avatars
 * from front to back, and the choice and the lighting rely on that order.
 */
#include "Login/View/RoleCarousel.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "engine/base/Log.h"
#include "res/table/Managers.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr int kTouchPriority = 3;
constexpr float kDegreesPerFigure = 120;
constexpr float kFrontDegrees = -90;
constexpr float kLeastSpeed = 9;
constexpr float kFriction = 0.98f;
constexpr float kStandstill = 0.1f;
/// A drag over the radius turns one figure while it lasts, and counts for this many when it ends.
constexpr float kFiguresPerRadius = 1.5f;
constexpr float kShareThatRoundsUp = 0.2f;

} // namespace

// The marker nodes are only measured here, while the touch area is kept. The radius is computed
// from m_centre, which therefore has to stay declared before it.
RoleCarousel::RoleCarousel(const Places& places, Node* touchArea)
    : m_touchArea(touchArea),
      m_centre(places.centre.position()),
      m_radius(std::abs(m_centre.x - places.side.position().x), std::abs(m_centre.y - places.front.position().y)),
      m_frontY(places.front.position().y),
      m_backY(places.back.position().y),
      m_frontScale(places.front.scale()),
      m_backScale(places.back.scale())
{
    // Places 0, 1 and 2 start at -90, 30 and 150 degrees: in front, behind to the right and behind
    // to the left.
    float degrees = kFrontDegrees;
    for (int place = 0; Ref<RoleAvatar> & avatar : m_avatars) {
        avatar = make<RoleAvatar>();
        avatar->m_place = place++;
        avatar->m_degrees = std::exchange(degrees, degrees + kDegreesPerFigure);
        avatar->setAnchor({0.5f, 0});
        addChild(avatar);
    }
    enableTouches(kTouchPriority, false);
}

void RoleCarousel::showPortraits(int firstId)
{
    for (RoleAvatar* avatar : m_avatars) {
        const int id = firstId + avatar->m_place;
        // Without its row a portrait does not exist, which is logged; those after it keep what they were.
        if (!configTable<qv_res::CharacterImage>().find(id)) {
            logError("ERROR: can't find config data at {}:{}", __FILE__, __LINE__);
            break;
        }
        // A picture that cannot be read leaves its role as it is, and shows nothing rather than another's figure.
        avatar->m_avatarId = id;
        Texture* figure = PlayerResourceUtil::_getPlayerTexture(PlayerResourceUtil::kFull, id);
        if (!figure)
            logError("The role screen shows portrait {} without its figure", id);
        avatar->setTexture(figure);
    }
    // Positions come before the light, because placing the figures also decides which one is first
    // in m_avatars.
    _updataPostion();
    lightFrontFigure();
}

std::string RoleCarousel::describeFigures() const
{
    std::vector<std::string> figures;
    for (const RoleAvatar* avatar : m_avatars)
        figures.push_back(fmt::format("{}{}", avatar->m_avatarId, avatar->texture() ? "" : " (no picture)"));
    return fmt::format("{}", fmt::join(figures, " "));
}

void RoleCarousel::_scroll(int direction)
{
    if (m_state == State::Idle)
        _decelbrateScroll(direction, direction * kLeastSpeed);
}

bool RoleCarousel::onTouchBegan(Touch& touch)
{
    // Refusing everything but Idle keeps a second finger, or a touch during the slowing turn, from
    // disturbing the angles.
    if (m_state != State::Idle || !m_touchArea->containsWorldPoint(touch.location()))
        return false;
    m_state = State::Dragging;
    return true;
}

void RoleCarousel::onTouchMoved(Touch& touch)
{
    m_turned += touch.delta().x / m_radius.x * kDegreesPerFigure;
    _updataPostion();
    dragged.emit();
}

void RoleCarousel::onTouchEnded(Touch& touch)
{
    const float way = touch.travel().x;
    // A touch that ends where it began turns nothing, yet settled is still emitted.
    if (way == 0)
        return onTouchCancelled(touch);
    // With a radius of 300, a drag of 250 gives 1.25 figures. The remainder 0.25 is above 0.2, so
    // the carousel turns by 2, at the starting speed for 1 whole figure. A drag of 30 gives 0.15
    // and still turns by 1.
    const float figures = std::abs(way) / m_radius.x * kFiguresPerRadius;
    const int whole = static_cast<int>(figures);
    const int turn = std::max(figures - whole > kShareThatRoundsUp ? whole + 1 : whole, 1);
    const int direction = way > 0 ? 1 : -1;
    _decelbrateScroll(direction * turn, direction * kLeastSpeed * std::max(whole, 1));
}

void RoleCarousel::onTouchCancelled(Touch&)
{
    settle();
}

void RoleCarousel::_decelbrateScroll(int figures, float speed)
{
    m_state = State::Decelerating;
    m_target += figures * kDegreesPerFigure;
    m_speed = speed;
    schedule(&RoleCarousel::_scrollUpdata);
}

void RoleCarousel::_scrollUpdata()
{
    m_speed *= kFriction;
    m_turned += m_speed;
    // Distance left and speed have the same sign until the target is reached or passed, so the
    // product works for both directions.
    const bool hasArrived = (m_target - m_turned) * m_speed <= 0;
    if (hasArrived || std::abs(m_speed) < kStandstill)
        settle();
    else
        _updataPostion();
}

// Snapping to the target removes overshoot or a remaining gap, so errors do not add up over many
// turns. The state is Idle before settled is emitted, so a listener may start the next turn.
void RoleCarousel::settle()
{
    unschedule(&RoleCarousel::_scrollUpdata);
    m_state = State::Idle;
    m_turned = m_target;
    _updataPostion();
    lightFrontFigure();
    settled.emit();
}

void RoleCarousel::_updataPostion()
{
    for (RoleAvatar* avatar : m_avatars) {
        const float angle = toRadians(avatar->m_degrees + m_turned);
        const Vec2 place = m_centre + Vec2{std::cos(angle) * m_radius.x, std::sin(angle) * m_radius.y};
        avatar->setPosition(place);
        // The scale follows height: the front scale at the front marker's y, the back scale at the
        // back marker's y. The two markers must therefore differ in height.
        avatar->setScale(mix(m_frontScale, m_backScale, std::abs(place.y - m_frontY) / (m_backY - m_frontY)));
    }
    _sortZorder();
}

void RoleCarousel::_sortZorder()
{
    // Two figures that stand level count from the left.
    const auto rank = [](const RoleAvatar* avatar) {
        // Rounding keeps tiny float differences from deciding the order of figures at the same
        // height.
        return std::pair(std::round(avatar->position().y), avatar->position().x);
    };
    std::ranges::sort(m_avatars, {}, rank);
    for (int z = static_cast<int>(m_avatars.size()); RoleAvatar * avatar : m_avatars)
        avatar->setZOrder(z--);
}

void RoleCarousel::lightFrontFigure()
{
    for (RoleAvatar* avatar : m_avatars)
        avatar->setColor(avatar == m_avatars.front() ? colors::White : colors::Black);
}
