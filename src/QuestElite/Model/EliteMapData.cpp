/*
 * Turns a map's XML file into plain structs: the root element gives the map's origin and size, its
 * sprite nodes the scenery and its level nodes the buttons, kept in file order.
 */
#include "QuestElite/Model/EliteMapData.h"

#include "Common/Util/XMLParser.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {

EliteMapItemData itemOf(XmlElement element)
{
    return {.position = {element.floatAttribute("posX"), element.floatAttribute("posY")},
            .size = {element.floatAttribute("width"), element.floatAttribute("height")},
            .layer = element.intAttribute("layer"),
            .imgPath = element.stringAttribute("imgPath"),
            .tag = element.intAttribute("tag")};
}

} // namespace

std::optional<EliteMapData> EliteMapData::read(int number)
{
    // The number goes in twice: 101 gives allinternal/map/elite_101/quest_elite_map_101.xml.
    const std::string path = fmt::format("allinternal/map/elite_{0}/quest_elite_map_{0}.xml", number);
    const XMLParser file(path);
    if (!file.root()) {
        logError("error, not found elite map config, {}", path);
        return std::nullopt;
    }
    // The root is read like an item, but just its position and size are kept.
    const EliteMapItemData whole = itemOf(file.root());
    EliteMapData map{number, whole.position, whole.size, {}, {}};
    for (const XmlElement sprite : file.root().children("spriteNode"))
        map.sprites.push_back(itemOf(sprite));
    for (const XmlElement level : file.root().children("levelNode"))
        map.levels.push_back({itemOf(level), level.intAttribute("levelId")});
    return map;
}
