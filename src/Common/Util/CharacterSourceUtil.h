#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Sprite;
class Texture;
} // namespace engine

/// The pictures of a row of the CharacterImage table. A missing row is logged.
namespace PlayerResourceUtil {

inline constexpr std::string_view kHead = "character/Head/%s.png";
inline constexpr std::string_view kHalf = "character/Harf/%s_big.png";
inline constexpr std::string_view kFull = "character/Full/%s.png";

/// Null without the row or the file.
engine::Texture* _getPlayerTexture(std::string_view format, std::uint32_t characterImageId);

} // namespace PlayerResourceUtil

/// The pictures of a player's avatar. Ids from before there were avatars stand for the first one.
namespace CharacterSourceUtil {

/// `format` is one of PlayerResourceUtil's. Empty without the row.
std::string picturePath(std::string_view format, std::uint32_t avatar);

/// Without the row these leave the sprite as it is. A head whose file is missing gives way to a stock one.
void showHead(engine::Sprite* sprite, std::uint32_t avatar);
void showFull(engine::Sprite* sprite, std::uint32_t avatar);

} // namespace CharacterSourceUtil
