/*
 * Stores an event's or a step's parameters as text and converts them when they are read. Arrived
 * events are kept as a set beside them, and `isComplete` compares the two. The report functions
 * wrap a fresh event and send it to the tutorial commands.
 */
#include "Cinematic/Model/CinematicVO.h"

#include "Cinematic/CinematicNotifications.h"
#include "Main/Game.h"
#include "engine/io/Numbers.h"

void CinematicVO::addUISceneParam(SceneId scene)
{
    // Home is stored as "4", which `getIntParam` turns back into the number.
    addParam(ParamNames::UI_SCENE_ID, std::to_string(static_cast<int>(scene)));
}

const std::string* CinematicVO::getParam(std::string_view name) const
{
    const auto found = m_params.find(name);
    return found != m_params.end() ? &found->second : nullptr;
}

std::string CinematicVO::text(std::string_view name) const
{
    const std::string* value = getParam(name);
    return value ? *value : std::string();
}

int CinematicVO::getIntParam(std::string_view name) const
{
    const std::string* value = getParam(name);
    // An absent parameter and a stored "0" look alike here; `getParam` tells them apart.
    return value ? engine::toInt(*value) : 0;
}

float CinematicVO::getFloatParam(std::string_view name) const
{
    const std::string* value = getParam(name);
    return value ? engine::toFloat(*value) : 0;
}

bool CinematicVO::checkParam(std::string_view name, std::string_view text) const
{
    const std::string* value = getParam(name);
    return value && text.starts_with(*value);
}

bool CinematicVO::isComplete() const
{
    const auto awaits = [this](std::string_view attribute, CinematicEvent type) {
        // Presence alone counts, so waitTouch="false" waits as well. A step with both "waitTouch"
        // and "waitEnter" needs both events, in either order.
        return getParam(attribute) && !m_arrived.contains(type);
    };
    return !awaits("waitTouch", CinematicEvent::Touch) && !awaits("waitEnter", CinematicEvent::Enter) &&
           !awaits("doubleTouch", CinematicEvent::DoubleTouch);
}

void reportScreenOpened(SceneId scene)
{
    mvc::send(ModuleNames::CINEMATIC, CinematicNotifications::CHECK_TRIGGER,
              CinematicVO(CinematicEvent::ScreenOpened, scene));
}

void reportGuidedTouch()
{
    // Sent as CHECK_ACTION, so a touch cannot start a script and has no effect while none runs.
    mvc::send(ModuleNames::CINEMATIC, CinematicNotifications::CHECK_ACTION, CinematicVO(CinematicEvent::Touch));
}
