/*
 * Fills the small card and equipment pictures and answers taps on them. EvolutionCardComponent
 * chooses between a card node and an equipment node by the kind of goods, and leaves head, frame
 * and taps of the card node to a DebrisCardComponent. Both classes remember the template id last
 * shown, because a tap has nothing else to tell it what to open.
 */
#include "Consolidate/View/MixSlots.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Amounts.h"
#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/UI/Cards/EquipResourceUtil.h"
#include "Equipment/EquipNotifications.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/text/Label.h"

using namespace engine;
using namespace qv_proto;

namespace {

constexpr int kPictureTag = 1, kFrameTag = 2, kFragmentTag = 3, kCountTag = 4;

} // namespace

DebrisCardComponent::DebrisCardComponent(Sprite* head, Sprite* frame) : m_head(head), m_frame(frame)
{
    // The handle goes in beside the head, so the head must already have a parent when this is
    // constructed.
    head->parent()->addChild(ClickHandle::create(head, this));
}

void DebrisCardComponent::setCardData(int templateId)
{
    // An id of 0 gives no card, and neither sprite is shown; an id for which no card can be made
    // ends the same way.
    const auto card = templateId != 0 ? PlayerProxy::createCardVo(templateId) : nullptr;
    m_templateId = templateId;
    m_head->setVisible(card);
    m_frame->setVisible(card);
    if (card)
        CardResourceUtil::showHead(m_head, m_frame, *card);
}

void DebrisCardComponent::clickHandler(Node*, const Touch&)
{
    showCardSummary(PlayerProxy::createCardVo(m_templateId));
}

EvolutionCardComponent::EvolutionCardComponent(Node* cardNode, Node* equipNode)
    : m_cardNode(cardNode),
      m_equipNode(equipNode),
      m_card(
          make<DebrisCardComponent>(cardNode->childByTag<Sprite>(kPictureTag), cardNode->childByTag<Sprite>(kFrameTag)))
{
    // Only taps on equipment come to this object; those on the card picture go to m_card, which
    // made its own handle.
    equipNode->addChild(ClickHandle::create(equipNode->childByTag(kPictureTag), this));
}

void EvolutionCardComponent::showMaterial(const FormulaOrder::Material& material)
{
    // With 3 held of 5 needed it reads "3/5" and counts as not enough; 5 held of 5 is enough.
    setCardData(material, fmt::format("{}/{}", material.held, material.count), material.held >= material.count);
}

void EvolutionCardComponent::showProduct(const FormulaSlot& product)
{
    // A single product has no number, while three show "3". A product is no cost, so it is always
    // marked as enough.
    setCardData(product, product.count > 1 ? std::to_string(product.count) : "", true);
}

void EvolutionCardComponent::setCardData(const FormulaSlot& slot, std::string_view count, bool isEnough)
{
    // Set first, as showEquipment and later taps read it.
    m_templateId = slot.templateId;
    const bool isCard = slot.kind == GOODS_KIND_CARD || slot.kind == GOODS_KIND_CARD_FRAGMENT;
    const bool isEquipment = slot.kind == GOODS_KIND_EQUIP || slot.kind == GOODS_KIND_EQUIP_FRAGMENT;
    // With template 0, which clear relies on, both nodes are hidden whatever the kind.
    m_cardNode->setVisible(isCard && m_templateId != 0);
    m_equipNode->setVisible(isEquipment && m_templateId != 0);
    if (m_cardNode->isVisible())
        m_card->setCardData(m_templateId);
    else if (m_equipNode->isVisible())
        showEquipment();

    // A kind that is neither card nor equipment falls to the equipment node. That one is hidden by
    // then, so what is set on its children is not seen.
    Node& shown = isCard ? *m_cardNode : *m_equipNode;
    shown.childByTag(kFragmentTag)
        ->setVisible(slot.kind == GOODS_KIND_CARD_FRAGMENT || slot.kind == GOODS_KIND_EQUIP_FRAGMENT);
    showCost(shown.childByTag<Label>(kCountTag), count, isEnough, colors::White);
}

void EvolutionCardComponent::showEquipment()
{
    const auto* item = configRow<qv_res::EquipData>(m_templateId);
    if (!item)
        return;
    if (Texture* icon = EquipResourceUtil::getEquipIcon(m_templateId))
        m_equipNode->childByTag<Sprite>(kPictureTag)->setTexture(icon);
    // One frame picture serves all star grades, told apart by its tint.
    m_equipNode->childByTag(kFrameTag)->setColor(EquipResourceUtil::starColor(item->itemStar));
}

void EvolutionCardComponent::clickHandler(Node*, const Touch&)
{
    mvc::send(ModuleNames::EQUIP, EquipNotifications::SHOW_EQUIP_WITH_PTT_ID, m_templateId);
}
