/*
 * Turns ids into picture paths by way of the CharacterImage table, and loads them or sets them on
 * sprites. An empty path means that the row is missing, and each caller checks for it before
 * touching a texture or sprite.
 */
#include "Common/Util/CharacterSourceUtil.h"

#include "Common/KbrResLoader/Config.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "res/table/Managers.h"

using namespace engine;

namespace {

constexpr std::uint32_t kLastIdWithoutAvatar = 10999;
constexpr std::uint32_t kFirstAvatar = 11001;
constexpr std::string_view kStockHead = "UI/common/touxiang.png";

std::string pathOfRow(std::string_view format, std::uint32_t id)
{
    const auto* row = configRow<qv_res::CharacterImage>(id);
    if (!row) {
        logError("ERROR: can't find config data at {}:{}", __FILE__, __LINE__);
        return {};
    }
    // The row's image text takes the place of %s, so "abc" with the head format gives
    // character/Head/abc.png.
    return formatText(format, ombrel_kbr::textOf(row->image));
}

} // namespace

Texture* PlayerResourceUtil::_getPlayerTexture(std::string_view format, std::uint32_t characterImageId)
{
    const std::string path = pathOfRow(format, characterImageId);
    return path.empty() ? nullptr : TextureCache::instance().load(path);
}

std::string CharacterSourceUtil::picturePath(std::string_view format, std::uint32_t avatar)
{
    // Ids up to 10999, 0 included, become 11001; 11000 and above are looked up as they are.
    return pathOfRow(format, avatar > kLastIdWithoutAvatar ? avatar : kFirstAvatar);
}

void CharacterSourceUtil::showHead(Sprite* sprite, std::uint32_t avatar)
{
    if (const std::string path = picturePath(PlayerResourceUtil::kHead, avatar); !path.empty())
        sprite->setImage(TextureCache::instance().loadIfPresent(path) ? path : kStockHead);
}

void CharacterSourceUtil::showFull(Sprite* sprite, std::uint32_t avatar)
{
    if (const std::string path = picturePath(PlayerResourceUtil::kFull, avatar); !path.empty())
        sprite->setImage(path);
}
