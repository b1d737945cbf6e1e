/*
 * Carries out the player's choices for feeding, growing, filtering and selling cards, and takes in
 * the server's replies. The commands that calculate read the selected card in ConsolidataProxy and
 * write previews to copies there, so the owned card changes only when a reply arrives. Each reply
 * handler settles its set of pending cards with consume() on success or keep() on failure. Totals
 * in a reply replace the player's figures rather than being added to them.
 */
#include "Consolidate/Controller/CardCommands.h"

#include "Common/KbrResLoader/ErrorText.h"
#include "Common/Util/Saturate.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Consolidate/Model/ConsolidataProxy.h"
#include "Home/Model/GoodsProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "Tactic/TacticNotifications.h"
#include "net/service/NetRequest.h"

using Notify = ConsolidataNotifications;

namespace {

constexpr int kNoSpareCardsRow = 14003;

/// Null if the player has no such card.
CardVO* refill(qv_proto::Card record)
{
    CardVO* card = proxy<PlayerProxy>().getCardVO(record.id);
    if (card) {
        // The record is a by-value parameter, so this address is good only until refill() returns.
        card->initWithServerCard(&record);
        card->m_curHp = card->m_hp;
        card->initWithCardInfo(card->m_cardInfo);
        mvc::send(ModuleNames::TACTIC, TacticNotifications::CALC_CARD_ADDTION);
        // The team's power is the server's figure, which the arena and the fight results show as the formation last
        // heard it: a card that has grown may have raised it.
        NetRequest::sendGetActorGSReq();
    }
    // UpgradeResponseCMD compares the result with the selected card; ConsolidataResponseCMD has no
    // use for it.
    return card;
}

} // namespace

void PreConsolidataCalcCMD::execute(const mvc::Notification&)
{
    auto& model = proxy<ConsolidataProxy>();
    if (!model.m_selectedCard)
        return;
    // Materials that were chosen on an earlier visit may since have joined the team, or be the card to feed.
    const auto spare = CardRules::spareCards(model.m_selectedCard);
    std::erase_if(model.m_materialCards, [&](const auto& card) {
        // Membership is tested by object and not by id, so a material must be the very object that
        // spareCards() returns.
        return std::ranges::count(spare, card.get(), &engine::Ref<CardVO>::get) == 0;
    });

    *model.m_feedBefore = *model.m_feedAfter = *model.m_selectedCard;
    // Both previews start as copies of the selected card. Without materials they stay equal, and
    // gainExp() raises only the second copy.
    if (!model.m_materialCards.empty())
        CardRules::gainExp(*model.m_feedAfter, CardRules::offeredExp(model.m_materialCards));
}

void AutoConsolidataCMD::execute(const mvc::Notification&)
{
    auto& model = proxy<ConsolidataProxy>();
    if (!model.m_selectedCard)
        return;
    auto [candidates, materials] = model.autoChoice();
    model.m_candidateCards = std::move(candidates);
    model.m_materialCards = std::move(materials);
    // An empty choice is reported, but both notifications still go out, so a preview made from
    // earlier materials does not linger.
    if (model.m_materialCards.empty())
        floatErrorText(kNoSpareCardsRow);
    sendNotification(Notify::CONSOLIDATA_PRE_CALC);
    sendNotification(Notify::AUTO_CONSOLIDATA_COMPLETED);
}

void AutoSelectLastComposeCard::execute(const mvc::Notification&)
{
    CardVO* card = proxy<PlayerProxy>().getCardVO(ConsolidataProxy::getLastComposeCardId());
    // A card that has since left the player's list or has reached its maximum level cannot be fed,
    // so the player is asked to choose.
    if (!card || card->m_level >= card->m_maxLevel)
        return sendNotification(Notify::SHOW_SELECT_MAIN_CARD_TO_COMPOSE);
    proxy<ConsolidataProxy>().m_selectedCard = card;
    sendNotification(Notify::CONSOLIDATA_PRE_CALC);
    sendNotification(Notify::SELECT_LAST_COMPOSE_CARD_COMPLETED);
}

void PreUpgradeCalcCMD::execute(const mvc::Notification&)
{
    auto& model = proxy<ConsolidataProxy>();
    if (!model.m_selectedCard)
        return;
    *model.m_feedBefore = *model.m_upgradeAfter = *model.m_selectedCard;
    CardRules::grow(*model.m_upgradeAfter);
    // At most growth + 1 spare cards of the same template: a card at growth 2 gets up to three.
    const auto materials = ConsolidataProxy::getMaterialCardsByCardVO(model.m_selectedCard);
    model.m_candidateCards.assign(materials.begin(), materials.end());
}

void FilterCardListCMD::execute(const mvc::Notification& notification)
{
    const auto profession = notification.number(quorvel::ALL);
    auto& cards = proxy<ConsolidataProxy>().m_browseCards;
    // Starts from the full list each time, so a second filter does not narrow the result of the
    // first.
    cards = proxy<PlayerProxy>().cards();
    if (profession != quorvel::ALL)
        std::erase_if(cards, [&](const CardVO* card) { return card->m_profession != profession; });
    sendNotification(Notify::CARD_LIST_SHOW_DATA);
}

void ConsolidataResponseCMD::onSuccess(const qv_proto::CardComposeAck& ack)
{
    proxy<ConsolidataProxy>().m_fedCards.consume();
    refill(ack.new_card);
    // Sent last, when the fed cards are settled and the card holds its new figures.
    mvc::send(ModuleNames::CONSOLIDATA, Notify::SHOW_CONSOLIDATA_SCENE);
}

void ConsolidataResponseCMD::onFailure(const qv_proto::CardComposeAck& ack)
{
    proxy<ConsolidataProxy>().m_fedCards.keep();
    mvc::send(ModuleNames::CONSOLIDATA, Notify::CONSOLIDATA_FAILED);
    showServerError(ack.result);
}

void UpgradeResponseCMD::onSuccess(const qv_proto::CardEvolutionAck& ack)
{
    auto& model = proxy<ConsolidataProxy>();
    model.m_evolutionCards.consume();
    proxy<PlayerProxy>().player().m_silver = ack.silver;

    auto& goods = proxy<GoodsProxy>();
    // The reply gives the new total, so the chips returned are its difference from the count held,
    // which must be read before updateGoodsInfo() replaces it. From 120 to 150 the message tells
    // of 30; from 120 to 90 the difference is negative and nothing is shown. The subtraction is
    // done in 64 bits so that it cannot overflow.
    if (const int returned = saturate(std::int64_t{ack.soul_chip} - goods.getSoulChipCount()); returned > 0)
        floatMessage(tr("returnSoulChip", "consolidata", returned));
    goods.updateGoodsInfo(GoodsId::kSoulChip, ack.soul_chip);

    // By now the player may be looking at another card.
    if (CardVO* card = refill(ack.new_card); card && card == model.m_selectedCard)
        mvc::send(ModuleNames::CONSOLIDATA, Notify::SHOW_UPGRADE_SCENE);
}

void UpgradeResponseCMD::onFailure(const qv_proto::CardEvolutionAck& ack)
{
    proxy<ConsolidataProxy>().m_evolutionCards.keep();
    showServerError(ack.result);
}

void SellCardResponseCMD::onSuccess(const qv_proto::CardSellAck& ack)
{
    PlayerVO& player = proxy<PlayerProxy>().player();
    player.m_silver = ack.silver;
    player.m_stone = ack.stone;
    player.m_gold = ack.gold;
    proxy<ConsolidataProxy>().m_soldCards.consume();
    mvc::send(ModuleNames::CONSOLIDATA, Notify::SELL_CARD_SUCCESS);
}

void SellCardResponseCMD::onFailure(const qv_proto::CardSellAck& ack)
{
    proxy<ConsolidataProxy>().m_soldCards.keep();
    showServerError(ack.result);
}
