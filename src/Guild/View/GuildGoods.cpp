/*
 * Turns a goods kind and id into pictures on a set of sprites, or into a detail shown over a
 * parent node. Both ways switch on the kind, and a gift is looked up in the gift table to see
 * whether its first content is a card or a piece of equipment. Card and equipment details become
 * children of the parent under one shared tag, so hiding needs no pointer to them, only the
 * parent. Other details go to CommonGoodsDetailLayer, and hideGuildGoodsDetail does not look for
 * those.
 */
#include "Guild/View/GuildGoods.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/UI/Cards/EquipCardLayer.h"
#include "Common/UI/GoodsDetailLayers.h"
#include "Common/Util/GoodsLook.h"
#include "Common/Util/Layouts.h"
#include "Main/Game.h"
#include "Main/Model/CardVO.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "proto/Codes.h"
#include "proto/common.h"
#include "res/goods.h"

using namespace engine;
using namespace qv_proto;

namespace {

constexpr float kGrowSeconds = 0.2f;
constexpr float kStartScale = 0.2f;
constexpr std::uint8_t kStartOpacity = 64;

bool isCard(int kind)
{
    return kind == GOODS_KIND_CARD || kind == GOODS_KIND_CARD_FRAGMENT;
}

bool isEquipment(int kind)
{
    return kind == GOODS_KIND_EQUIP || kind == GOODS_KIND_EQUIP_FRAGMENT;
}

// Takes null, because the sprites of GuildGoodsSprites default to null and a caller may set only
// some of them.
void setVisible(Node* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

/// A gift stands for its first content where that is a card or a piece of equipment.
const qv_res::Gifts* giftOf(int id)
{
    return configTable<qv_res::Gifts>().find(id);
}

void growInMiddle(Node* detail, Node* parent)
{
    const Size screen = Director::instance().winSize();
    detail->setAnchor({0.5f, 0.5f});
    // The detail becomes a child of `parent`, so the middle of the screen has to be converted into
    // the parent's coordinates; the raw screen point would be off wherever the parent is moved or
    // scaled.
    detail->setPosition(parent->toLocal({screen.width / 2, screen.height / 2}));
    detail->setTag(kGuildDetailTag);
    detail->setVisible(true);
    parent->addChild(detail);
    // It starts at a fifth of its size and a quarter of its opacity (64 of 255); the spawn then
    // runs fade and growth side by side, so both end after 0.2 seconds.
    detail->setScale(kStartScale);
    detail->setOpacity(kStartOpacity);
    detail->runAction(act::spawn({act::fadeIn(kGrowSeconds), act::scaleTo(kGrowSeconds, 1)}));
}

void showCardDetail(int templateId, bool fragment, Node* parent)
{
    const auto card = PlayerProxy::createCardVo(templateId);
    const auto layer = readLayout<CardLayer>(CardLayer::kLayout);
    // If the card or the layout cannot be had, nothing is shown; the detail before it has been
    // removed by then.
    if (!card || !layer)
        return;
    layer->setData(card, true);
    layer->showCardNameNode();
    if (fragment)
        layer->showDebrisMask();
    growInMiddle(layer, parent);
}

void showEquipmentDetail(int templateId, bool fragment, Node* parent)
{
    const auto layer = EquipCardLayer::create();
    if (!layer)
        return;
    if (fragment) {
        // A zeroed record with only the template id set is enough here, as the detail describes
        // the kind of equipment and not a piece someone owns. The id must fit in 16 bits.
        EquipFragment record{};
        record.ptt_id = static_cast<std::uint16_t>(templateId);
        layer->setEquipFragmentData(record);
    } else {
        Equipment record{};
        record.ptt_id = static_cast<std::uint16_t>(templateId);
        layer->setEquipData(record);
    }
    growInMiddle(layer, parent);
}

} // namespace

void GuildGoodsSprites::showIcon(std::string_view path) const
{
    // The same sprites may have shown a card before, so its parts are hidden first. Equipment
    // fragments come this way too and therefore show no mask.
    setVisible(head, false);
    setVisible(outline, false);
    setVisible(mask, false);
    GoodsLook::showIcon(icon, std::string(path));
}

void GuildGoodsSprites::showCard(int templateId, bool masked) const
{
    setVisible(icon, false);
    setVisible(mask, masked);
    // The frame depends on the card's stars, which only the card object knows, so the template id
    // alone would not do.
    const auto card = PlayerProxy::createCardVo(templateId);
    if (!card)
        return;
    setVisible(head, true);
    setVisible(outline, true);
    if (head)
        head->setTexture(CardResourceUtil::getCardHeadTexture(templateId));
    if (outline)
        CardResourceUtil::showHeadFrame(outline, card->m_star);
}

void GuildGoodsSprites::show(int kind, int id) const
{
    std::optional<GoodsLook> look;
    switch (kind) {
    case GOODS_KIND_ITEM:
    case GOODS_KIND_EQUIP:
    case GOODS_KIND_EQUIP_FRAGMENT:
        look = GoodsLook::of(kind, id);
        if (look)
            showIcon(look->icon);
        break;
    case GOODS_KIND_CARD:
    case GOODS_KIND_CARD_FRAGMENT:
        look = GoodsLook::of(kind, id);
        showCard(id, kind == GOODS_KIND_CARD_FRAGMENT);
        break;
    case GOODS_KIND_GIFT: {
        look = GoodsLook::of(kind, id);
        const auto* gift = giftOf(id);
        if (!gift || !look)
            break;
        // Equipment has its icon path built from the content's id: 205 gives icon/equip/205.png.
        // Whichever picture is chosen, the name set at the end is the gift's own.
        if (isCard(gift->goods1_type))
            showCard(gift->goods1_ptt_id, true);
        else if (isEquipment(gift->goods1_type))
            showIcon(fmt::format("icon/equip/{}.png", +gift->goods1_ptt_id));
        else
            showIcon(look->icon);
        break;
    }
    default: return;
    }
    if (look && name)
        name->setText(look->name);
}

void showGuildGoodsDetail(int kind, int id, Node* parent)
{
    // Removing first keeps at most one tagged detail under the parent, which matters because
    // hiding removes a single child per call.
    hideGuildGoodsDetail(parent);
    if (!parent)
        return;
    switch (kind) {
    case GOODS_KIND_ITEM: CommonGoodsDetailLayer::showGoodsDetail(kind, id); return;
    case GOODS_KIND_CARD:
    case GOODS_KIND_CARD_FRAGMENT: showCardDetail(id, kind == GOODS_KIND_CARD_FRAGMENT, parent); return;
    case GOODS_KIND_EQUIP:
    case GOODS_KIND_EQUIP_FRAGMENT: showEquipmentDetail(id, kind == GOODS_KIND_EQUIP_FRAGMENT, parent); return;
    case GOODS_KIND_GIFT: {
        const auto* gift = giftOf(id);
        // A gift missing from the table also ends in the common gift window, since each branch
        // tests the pointer before reading it.
        if (gift && isCard(gift->goods1_type))
            showCardDetail(gift->goods1_ptt_id, gift->goods1_type == GOODS_KIND_CARD_FRAGMENT, parent);
        else if (gift && isEquipment(gift->goods1_type))
            showEquipmentDetail(gift->goods1_ptt_id, gift->goods1_type == GOODS_KIND_EQUIP_FRAGMENT, parent);
        else
            CommonGoodsDetailLayer::showGiftDetail(id);
        return;
    }
    default: return;
    }
}

void hideGuildGoodsDetail(Node* parent)
{
    if (!parent)
        return;
    if (const auto detail = parent->childByTag(kGuildDetailTag))
        detail->removeFromParent();
}
