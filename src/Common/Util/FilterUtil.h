#pragma once

#include <string_view>

namespace engine {
class Node;
class Sprite;
} // namespace engine

/// Changes the program that a node is drawn with. That of a sprite batch reaches its sprites; no other reaches a child.
namespace FilterUtil {

inline constexpr std::string_view kBlurKey = "ShaderPositionTextureBlur";
/// The name under which a fallen hero's masked grey head is drawn ahead (see engine::WarmUp).
inline constexpr std::string_view kGreyHeroMix = "greyHero";

/// The masked kind ignores tint and opacity, and takes its outline from the sampler "Mask_Texture".
void setGray(engine::Node* node, bool withMask = false);
void resetToNormalShader(engine::Node* node);
/// One or the other.
void showGray(engine::Node* node, bool gray);

/// For a DissolveSprite: burns it away as its progress rises, darkest noise first, with a glowing rim.
void setDissolve(engine::Sprite* sprite, bool withMask = false);
/// For a DissolveSprite: shows it only where its mask is opaque.
void setMask(engine::Sprite* sprite);
void setBlur(engine::Sprite* sprite);

/// Has the driver compile the programs of these filters now, and again whenever GL starts anew, rather than in the
/// first frame that draws with each: some 3 ms apiece for a software driver. It also draws the grey hero's mix once.
void preparePrograms();
/// Prepares the blur program. False for any other key, or if it is there already.
bool preCompileShader(std::string_view key);

/// Gives a shadow to every label below the node that has no bitmap font.
void setAllChildrenShadow(engine::Node* node, int size);

} // namespace FilterUtil
