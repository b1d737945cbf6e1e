/*
 * Picks the materials for a fete and takes in the replies about fetes, formulas and card
 * fragments. For a fete or a formula, success first consumes the pending cards, then stores the
 * outcome in ConsolidataProxy and credits the player, and only then notifies the views through
 * tell(), so that they read finished results. Failure keeps the cards and shows the server's
 * error. Fragment replies replace counts in PlayerProxy and ask for the list to be refreshed.
 */
#include "Consolidate/Controller/MixCommands.h"

#include "Common/KbrResLoader/ErrorText.h"
#include "Common/Util/Saturate.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Consolidate/Model/ConsolidataProxy.h"
#include "Consolidate/Model/SortCardUtil.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Home/Model/GoodsProxy.h"
#include "Main/Model/Gains.h"
#include "Main/Model/PlayerProxy.h"

using namespace engine;
using Notify = MixNotifications;

namespace {

// A grade below this is a lost fete, which pays soul chips instead of cards: 1 loses, 2 wins.
constexpr int kLowestWinningGrade = 2;
constexpr int kSoulChipsGainedRow = 35101;

void tell(const char* notification)
{
    mvc::send(ModuleNames::CONSOLIDATA, notification);
}

/// Null if its template is unknown.
Ref<CardVO> takeCard(qv_proto::Card record)
{
    const auto card = CardVO::fromServer(record);
    // Checked before pushCard(), so a card without a template does not enter the player's list.
    // The caller skips the null and goes on with the next card.
    if (!card->m_cardInfo) {
        logError("Error, not found card in config {}, at {}:{}", card->m_pttId, __FILE__, __LINE__);
        return nullptr;
    }
    proxy<PlayerProxy>().pushCard(card);
    return card;
}

void takeProduct(const qv_proto::SynthetizeProductCards& product, ConsolidataProxy& model)
{
    // Every card goes to the player, but the result fields hold one, so the last card is the one
    // left there.
    for (int i = 0; i < product.count; ++i) {
        model.m_formulaResultCard = CardVO::fromServer(product.cards[i]);
        model.m_formulaResultKind = qv_proto::GOODS_KIND_CARD;
        proxy<PlayerProxy>().pushCard(model.m_formulaResultCard);
    }
}

void takeProduct(const qv_proto::SynthetizeProductEquips& product, ConsolidataProxy& model)
{
    for (const qv_proto::Equipment& record : product.each_equips()) {
        model.m_formulaResultEquip = Gains::takeEquipment(record);
        model.m_formulaResultKind = qv_proto::GOODS_KIND_EQUIP;
    }
}

void takeProduct(const qv_proto::SynthetizeProductGoods& product, ConsolidataProxy& model)
{
    const int templateId = saturate(product.ptt_id);
    if (product.type == qv_proto::GOODS_KIND_CARD_FRAGMENT) {
        // The fragments are credited before the template is looked up, so they count even if no
        // card can be made to show them. In that case the kind stays 0.
        proxy<PlayerProxy>().pushCardDebris({.cardId = templateId, .count = product.count});
        model.m_formulaResultCard = PlayerProxy::createCardVo(templateId);
        if (!model.m_formulaResultCard)
            return;
    } else if (product.type == qv_proto::GOODS_KIND_EQUIP_FRAGMENT) {
        proxy<EquipmentProxy>().addEquipFragment(static_cast<std::uint16_t>(product.ptt_id), product.count);
        model.m_formulaResultEquip = {.pttId = templateId};
    } else {
        // Goods of another kind credit nothing here and leave the result kind at 0.
        return;
    }
    model.m_formulaResultKind = product.type;
    model.m_formulaResultCount = product.count;
}

} // namespace

// Fetes

void AutoMixFeteCMD::execute(const mvc::Notification&)
{
    auto& model = proxy<ConsolidataProxy>();
    auto& candidates = model.m_candidateCards = CardRules::feteCandidates();
    // feteCandidates() also lets higher stars through; the automatic choice spends only cards with
    // exactly the fewest stars.
    std::erase_if(candidates, [](const CardVO* card) { return card->m_star != CardRules::kFewestFeteStars; });
    SortCardUtil::sortCardList(candidates, SORT_DETAILED_COMPOSE_ASC);

    model.clearSelectedItems();
    // This check also keeps the range below within the list: two cards stop here, three go on.
    if (std::ssize(candidates) < CardRules::kFeteMaterials)
        return sendNotification(Notify::AUTO_MIX_FETE_WITHOUT_SUFFICIENT_MATERIAL);
    model.m_materialCards.assign(candidates.begin(), candidates.begin() + CardRules::kFeteMaterials);
    sendNotification(Notify::SHOW_MIX_FETE, true);
}

void MixFeteResponseCMD::onSuccess(const qv_proto::CardRandomSynthetizeAck& ack)
{
    auto& model = proxy<ConsolidataProxy>();
    model.m_feteCards.consume();
    model.m_feteResult = saturate(ack.synth_result);
    // The outcome of the last fete is cleared for both branches, so a win does not show old chips
    // and a loss does not show old cards.
    model.m_feteResults.clear();
    model.m_feteSoulChips = 0;
    proxy<PlayerProxy>().player().m_silver = ack.silver;

    if (model.m_feteResult < kLowestWinningGrade) {
        // get_soul_chip is what this fete paid and is kept for display; soul_chip is the new
        // total.
        model.m_feteSoulChips = ack.get_soul_chip;
        proxy<GoodsProxy>().updateGoodsInfo(GoodsId::kSoulChip, ack.soul_chip);
        return tell(Notify::MIX_FETE_FAILDED);
    }
    for (int i = 0; i < ack.new_cards_count; ++i)
        if (const auto card = takeCard(ack.new_cards[i]))
            model.m_feteResults.push_back(card);
    tell(Notify::MIX_FETE_SUCCESS);
}

void MixFeteResponseCMD::onFailure(const qv_proto::CardRandomSynthetizeAck& ack)
{
    proxy<ConsolidataProxy>().m_feteCards.keep();
    tell(Notify::MIX_FETE_STOP);
    showServerError(ack.result);
}

void MixFeteTimeoutCMD::execute(const mvc::Notification&)
{
    // The pending fete cards are left alone, since no reply has told whether they were spent.
    tell(Notify::MIX_FETE_STOP);
}

// Formulas

void MixEvolutionResponseCMD::onReply(const qv_proto::GenericFormulaSynthetizeAck&)
{
    proxy<ConsolidataProxy>().m_awaitsFormula = false;
}

void MixEvolutionResponseCMD::onSuccess(const qv_proto::GenericFormulaSynthetizeAck& ack)
{
    auto& model = proxy<ConsolidataProxy>();
    // The formula is moved out and an empty one left in its place before charge() runs, so the
    // same formula cannot be charged twice.
    std::exchange(model.m_formula, {}).charge();
    model.m_formulaCards.consume();

    // Stands for no result until a takeProduct() sets it; otherwise the kind of an earlier product
    // would pass for the new one.
    model.m_formulaResultKind = 0;
    if (ack.type == qv_proto::PRODUCT_CARDS)
        takeProduct(ack.product.cards, model);
    else if (ack.type == qv_proto::PRODUCT_EQUIPS)
        takeProduct(ack.product.equips, model);
    else if (ack.type == qv_proto::PRODUCT_GOODS)
        takeProduct(ack.product.goods, model);
    tell(Notify::MIX_EVOLUTION_SUCCESS);
}

void MixEvolutionResponseCMD::onFailure(const qv_proto::GenericFormulaSynthetizeAck& ack)
{
    logInfo("evolutionMix Failed! errorCode:{}", +ack.result);
    proxy<ConsolidataProxy>().m_formulaCards.keep();
    showServerError(ack.result);
}

void MixEvolutionTimeoutCMD::execute(const mvc::Notification&)
{
    proxy<ConsolidataProxy>().m_awaitsFormula = false;
}

// Fragments

void GetFragmentListAck::onSuccess(const qv_proto::GetCardFragmentListAck& ack)
{
    auto& player = proxy<PlayerProxy>();
    // The reply is the whole list, so the old one is dropped first; fragments that the server no
    // longer names would otherwise remain.
    player.removeAllDebris();
    for (int i = 0; i < ack.card_fragment_count; ++i)
        player.pushCardDebris({.cardId = ack.card_fragments[i].ptt_id, .count = ack.card_fragments[i].count});
    player.sortDebrs();
    tell(Notify::DEBRIS_LIST_REFRESH);
}

void CardFragmentSynthetizeAck::onSuccess(const qv_proto::CardFragmentSynthetizeAck& ack)
{
    auto& player = proxy<PlayerProxy>();
    // fragment_count is what remains after the card was made. The old entry is replaced by one
    // with that count, or by none if it is 0.
    player.removeDebris(ack.card.ptt_id);
    if (ack.fragment_count > 0)
        player.pushCardDebris({.cardId = ack.card.ptt_id, .count = ack.fragment_count});

    if (CardVO* card = player.pushCard(ack.card)) {
        proxy<ConsolidataProxy>().m_debrisCard = card;
        tell(Notify::MIX_DEBRIS_SUCCESS);
    }
    // Sent even if no card came of it, because the fragment count has changed by now.
    tell(Notify::DEBRIS_LIST_REFRESH);
}

void CardFragmentToSoulChipAckCMD::onSuccess(const qv_proto::CardFragmentToSoulChipAck& ack)
{
    proxy<PlayerProxy>().removeDebris(ack.ptt_id);
    proxy<PlayerProxy>().player().m_silver = ack.silver;
    proxy<GoodsProxy>().updateGoodsInfo(GoodsId::kSoulChip, ack.soul_chip);
    tell(Notify::DEBRIS_LIST_REFRESH);
    // An empty format means no message; the chips have been credited above either way.
    if (const std::string format = errorText(kSoulChipsGainedRow); !format.empty())
        floatMessage(formatText(format, +ack.get_soul_chip));
}
