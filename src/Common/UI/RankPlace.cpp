/*
 * Shows a place by switching and moving nodes that the row already has, creating none. Each call
 * sets the medals and the digit group anew, so a reused row can take another place.
 */
#include "Common/UI/RankPlace.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

#include <string>

using namespace engine;

namespace {

constexpr int kMedals = 3, kMostDigits = 5;
constexpr const char* kDigitPicture = "allinternal/rank/paiming_{}.png";

} // namespace

void showRankPlace(const std::array<Node*, 3>& medals, Node& digits, int place)
{
    for (int i = 0; i < kMedals; ++i)
        medals[i]->setVisible(place == i + 1);
    digits.setVisible(place > kMedals);
    if (place <= kMedals)
        return;
    std::string text = std::to_string(place);
    if (text.size() > kMostDigits)
        text = std::string(kMostDigits, '9');
    const Node* first = digits.childByTag(1);
    const float width = first ? first->contentSize().width : 0;
    // All digits take the width of the first. In a group 400 wide with digits of 30, place 123
    // starts at (400 - 90) / 2 = 155, and its digits go to x = 170, 200 and 230.
    const float start = (digits.contentSize().width - static_cast<float>(text.size()) * width) / 2;
    for (int tag = 1; tag <= kMostDigits; ++tag) {
        auto* digit = dynamic_cast<Sprite*>(digits.childByTag(tag));
        if (!digit)
            continue;
        // Hides the sprites that a longer number used before.
        const bool shown = tag <= std::ssize(text);
        digit->setVisible(shown);
        if (!shown)
            continue;
        digit->setPositionX(start + static_cast<float>(tag - 1) * width + width / 2);
        const std::string file = fmt::format(kDigitPicture, text[tag - 1]);
        if (Texture* picture = TextureCache::instance().load(file))
            digit->setTexture(picture);
        else
            logError("error, define getCacheTexture getTextureFailed! {}", file);
    }
}
