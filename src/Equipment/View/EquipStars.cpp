/*
 * Draws a row of star sprites under a node that the caller keeps between calls, so that a redraw
 * only has to empty and refill that node.
 */
#include "Equipment/View/EquipStars.h"

#include "Main/Global.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Sprite.h"

using namespace engine;

void showEquipStars(Ref<Node>& stars, Node& base, const Node& box, int count, float spacing)
{
    constexpr float kStarScale = .8f;
    if (!stars) {
        SpriteFrameCache::instance().addSheet("plist/card_icons.plist");
        stars = make<Node>();
        base.addChild(stars);
    }
    stars->removeAllChildren();
    for (int i = 0; i < count; ++i) {
        const auto star = Sprite::createWithFrame("kapian_BK_Xing.png");
        star->setScale(kStarScale);
        // With a spacing of 57 the third star (i = 2) stands 114 * g_scale to the right of `box`.
        // The position of `box` is used as it is, so `box` and `base` have to share one coordinate
        // space.
        star->setPosition(box.position().x + static_cast<float>(i) * spacing * Global::g_scale, box.position().y);
        stars->addChild(star);
    }
}
