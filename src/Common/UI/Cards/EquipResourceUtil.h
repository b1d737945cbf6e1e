#pragma once

#include "Equipment/Model/EquipVO.h"
#include "engine/base/Geometry.h"

#include <string>

namespace engine {
class Texture;
}

/// The pictures and texts of equipment and scrolls. A picture that is missing is logged, and null.
namespace EquipResourceUtil {

/// Null for a template missing from the equipment table, whose row lookup logs it; no picture is asked for.
engine::Texture* getEquipIcon(int templateId);
std::string equipFullIconPath(int templateId);
/// Null for a template missing from the equipment table, as the icon.
engine::Texture* getEquipFullIcon(int templateId);
/// Null for a scroll missing from the scroll table, as the icon.
engine::Texture* getScrollIcon(int scrollId);
/// Null and empty for a type that does not exist.
engine::Texture* getEquipMainPropIcon(qv_res::EquipType type);
std::string getEquipTypeName(qv_res::EquipType type);
/// The icon of a bonus's statistic.
engine::Texture* getEquipPropIcon(EquipBuff::Stat stat);
/// The colour of the frame and the name of an item of so many stars.
engine::Color starColor(int star);

} // namespace EquipResourceUtil
