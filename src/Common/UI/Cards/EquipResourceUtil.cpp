/*
 * Maps template ids, types, statistics and star counts to textures, texts and colours. The lookups
 * by id test the configuration table before they load through the shared texture cache, while
 * those by type or statistic index a fixed list of words to build the file name. Nothing is kept
 * here between calls.
 */
#include "Common/UI/Cards/EquipResourceUtil.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Cards/CardResourceUtil.h"
#include "Main/Game.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

constexpr int kMostStars = 7;

bool exists(qv_res::EquipType type)
{
    return type >= qv_res::EQUIP_ATTACK && type <= qv_res::EQUIP_HP;
}

// Pictures are made for the rows of the equipment and scroll tables alone, so a template that a reply names and the
// table lacks has none: its lookup logs the missing row, and no picture is asked for.
bool hasPictures(int templateId)
{
    return configRow<qv_res::EquipData>(templateId) != nullptr;
}

bool hasScrollPicture(int scrollId)
{
    return configRow<qv_res::ScrollData>(scrollId) != nullptr;
}

} // namespace

Texture* EquipResourceUtil::getEquipIcon(int templateId)
{
    return hasPictures(templateId) ? TextureCache::instance().load(fmt::format("icon/equip/{}.png", templateId))
                                   : nullptr;
}

// Builds the path without a look at the table, so an unknown template gets a path too;
// getEquipFullIcon() adds that test.
std::string EquipResourceUtil::equipFullIconPath(int templateId)
{
    return fmt::format("icon/equip_full/{}_full.png", templateId);
}

Texture* EquipResourceUtil::getEquipFullIcon(int templateId)
{
    return hasPictures(templateId) ? TextureCache::instance().load(equipFullIconPath(templateId)) : nullptr;
}

Texture* EquipResourceUtil::getScrollIcon(int scrollId)
{
    return hasScrollPicture(scrollId) ? TextureCache::instance().load(fmt::format("icon/scroll/{}.png", scrollId))
                                      : nullptr;
}

Texture* EquipResourceUtil::getEquipMainPropIcon(qv_res::EquipType type)
{
    // The order must follow the enumerators from EQUIP_ATTACK on, whose offset is the index:
    // EQUIP_ATTACK gives 0 and so equip_prop_atk.png.
    constexpr std::array kWords{"atk", "def", "speed", "hp"};
    if (!exists(type))
        return nullptr;
    return TextureCache::instance().load(
        fmt::format("UI/common/equip_prop_{}.png", kWords[type - qv_res::EQUIP_ATTACK]));
}

Texture* EquipResourceUtil::getEquipPropIcon(EquipBuff::Stat stat)
{
    // Indexed by the statistic itself, in another order than the list for types: 0 is hp here but
    // atk there.
    constexpr std::array kWords{"hp", "atk", "speed", "def"};
    const std::string path = fmt::format("UI/common/equip_prop_{}.png", kWords[stat]);
    Texture* picture = TextureCache::instance().load(path);
    if (!picture)
        logError("error, define getCacheTexture getTextureFailed! {}", path);
    return picture;
}

std::string EquipResourceUtil::getEquipTypeName(qv_res::EquipType type)
{
    return exists(type) ? tr(fmt::format("EQUIP_TYPE_NAME_{}", static_cast<int>(type)), "Equip") : "";
}

Color EquipResourceUtil::starColor(int star)
{
    // Counts outside 1 to 7 take the colour of one star: 0 and 8 become 1, while 7 stays 7.
    return CardResourceUtil::nameColor(star >= 1 && star <= kMostStars ? star : 1);
}
