/*
 * Both commands send the server the whole set of ids a card is to wear, not a change to it. Each
 * finds its card through TacticProxy, copies the ids of the worn set, adds to or removes from that
 * copy, and passes it to askToWear. The armed lists in EquipmentProxy stay untouched here.
 */
#include "Equipment/Controller/WearCommands.h"

#include "Equipment/Model/EquipmentProxy.h"
#include "Main/Game.h"
#include "Tactic/Model/TacticProxy.h"
#include "net/service/NetRequest.h"

namespace {

std::vector<std::uint64_t> idsOf(std::span<const qv_proto::Equipment> items)
{
    std::vector<std::uint64_t> ids;
    for (const qv_proto::Equipment& item : items)
        ids.push_back(item.id);
    return ids;
}

void askToWear(const CardVO& card, std::vector<std::uint64_t> equipIds)
{
    auto& equipment = proxy<EquipmentProxy>();
    // Filled before sending, so the set and its card are in place when the answer comes.
    equipment.m_pendingArmIds = equipIds;
    equipment.m_pendingArmCardId = card.m_cardId;
    NetRequest::sendChangeArmedEquipReq(card.m_cardId, equipIds);
}

} // namespace

void AutoSetEquipmentsCMD::execute(const mvc::Notification& notification)
{
    const CardVO* card = proxy<TacticProxy>().getTeamCardVO(notification.number());
    if (!card)
        return;
    const auto& equipment = proxy<EquipmentProxy>();
    const auto worn = equipment.wornBy(card->m_cardId);
    auto ids = idsOf(worn);

    constexpr std::array kTypes{qv_res::EQUIP_ATTACK, qv_res::EQUIP_DEFENCE, qv_res::EQUIP_SPEED, qv_res::EQUIP_HP};
    for (const auto type : kTypes) {
        const auto isOfType = [&](const auto& item) { return EquipVO::getEquipType(item.ptt_id) == type; };
        // The comparator puts the better item first, so std::ranges::min below picks the best one.
        const auto free = equipment.getEquiplistByType(std::array{type}, true);
        if (ids.size() < kTypes.size() && !free.empty() && std::ranges::none_of(worn, isOfType))
            ids.push_back(std::ranges::min(free, sortEquipDesc).id);
    }
    // The list can only grow above, so an equal size means nothing was added and no request is
    // needed.
    if (ids.size() != worn.size())
        askToWear(*card, std::move(ids));
}

void TakeOffEquipmentCMD::execute(const mvc::Notification& notification)
{
    const auto& tactic = proxy<TacticProxy>();
    const CardVO* card = tactic.getTeamCardVO(tactic.m_selectedSlot);
    if (!card || !proxy<EquipmentProxy>().getArmedInfo(card->m_cardId))
        return;
    auto ids = idsOf(proxy<EquipmentProxy>().wornBy(card->m_cardId));
    std::erase(ids, notification.number<std::uint32_t>());
    askToWear(*card, std::move(ids));
}
