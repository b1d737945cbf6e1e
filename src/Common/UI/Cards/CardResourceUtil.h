#pragma once

#include "Common/Data/CardKinds.h"
#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

#include <string>
#include <string_view>

class CardVO;
namespace engine {
class Sprite;
class Texture;
} // namespace engine

/// The pictures, colours and short texts by which every screen shows a card.
namespace CardResourceUtil {

/// The small picture, or that of an unknown card.
engine::Texture* getCardHeadTexture(int templateId);
/// The file of that picture.
std::string cardHeadPath(int templateId);
/// The large picture; null, and logged, if there is none.
engine::Texture* getCardTexture(int templateId);
std::string cardArtPath(int templateId);

/// "bai", "lv"...: the part of a picture's name that stands for the colour of so many stars.
std::string_view starColorKey(int star);
/// The stars whose colour a card has: its own, but 0 for one that is only fed or sold.
int colorStar(const CardVO& card);
engine::Color nameColor(int star);
engine::Color nameColor(const CardVO& card);
/// The colour of the name, darker where white figures would not show on it.
engine::Color badgeColor(int star);

/// "gold", "wood"... and "Xian", "Mo"...; empty for a value without an icon, and logged if that is out of range.
std::string_view elementKey(quorvel::Element element);
std::string_view professionKey(quorvel::Profession profession);

/// The sheet of stars, elements and jobs.
constexpr const char* kIconSheet = "plist/card_icons.plist";
/// Shows a frame of the sheet of icons.
void showIcon(engine::Sprite* sprite, std::string_view frame);
/// The frame around a head, in the colour of so many stars.
void showHeadFrame(engine::Sprite* sprite, int star);
/// A card's head, and the frame that goes with it.
void showHead(engine::Sprite* head, engine::Sprite* frame, const CardVO& card);
engine::Ref<engine::Sprite> makeStar();
/// These hide the sprite if the value has no icon.
void showElement(engine::Sprite* sprite, quorvel::Element element);
void showProfession(engine::Sprite* sprite, quorvel::Profession profession);

/// "+2", "+2.4" with soul chips towards the next step, "MAX", or nothing for a card that has not grown.
std::string growthText(const CardVO& card);
/// The same for whole steps only.
std::string growthText(int growth);

} // namespace CardResourceUtil
