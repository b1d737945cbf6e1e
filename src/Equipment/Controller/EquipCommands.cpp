/*
 * Applies the server's equipment replies to the shared EquipmentProxy, takes over the balances
 * that some of them carry, and in many cases notifies the EQUIP module once the model is up to
 * date. Several replies do not name what was asked for, so their handlers read what the request
 * left in the model: the pending card and ids, the ids sold, the recipe or the scroll spent. Those
 * fields must still hold the request's values when its reply comes. An item can exist twice, in
 * the owned list and as a worn copy in m_armedInfos, and a change has to reach both.
 */
#include "Equipment/Controller/EquipCommands.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/Util/Find.h"
#include "Equipment/EquipNotifications.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/base/Clock.h"
#include "net/service/NetRequest.h"

using Notify = EquipNotifications;

namespace {

EquipmentProxy& equipment()
{
    return proxy<EquipmentProxy>();
}

void tell(std::string_view name, mvc::Body body = {})
{
    mvc::send(ModuleNames::EQUIP, name, body);
}

EquipVO fromRecord(const qv_proto::Equipment& record)
{
    EquipVO equip;
    equip.initWithEquipment(record);
    return equip;
}

/// The owned item and each card's copy of it become the server's record.
void refill(const qv_proto::Equipment& record)
{
    auto& model = equipment();
    if (EquipVO* equip = model.getEquipVoById(record.id))
        equip->initWithEquipment(record);
    // Every part of the worn copy counts in the card's bonuses, not its growth alone.
    for (qv_proto::CardArmInfo& armed : model.m_armedInfos) {
        const auto isIt = [&](const qv_proto::Equipment& worn) { return worn.id == record.id; };
        // The record replaces the first match in place, so the card's slots and count stay as they
        // were. A card that does not wear the item is passed over.
        if (const auto index = indexIf(armed.each_equipments(), isIt))
            armed.equipments[*index] = record;
    }
}

// Packs an owned item into the record form that CardArmInfo holds. The casts narrow: level, grow,
// scroll and maxLevel have to lie within 0 to 255, since 256 would become 0.
qv_proto::Equipment recordOf(const EquipVO& equip)
{
    return {.id = equip.id,
            .ptt_id = static_cast<std::uint16_t>(equip.pttId),
            .level = static_cast<std::uint8_t>(equip.level),
            .grow = static_cast<std::uint8_t>(equip.grow),
            .scroll = static_cast<std::uint8_t>(equip.scroll),
            .level_max = static_cast<std::uint8_t>(equip.maxLevel),
            .exp = equip.exp};
}

} // namespace

void GetAllEquipAckCMD::onSuccess(const qv_proto::GetAllEquipAck& ack)
{
    auto& model = equipment();
    // Nothing received yet means this is the first page, so the old list goes now; later pages add
    // to what is there.
    if (model.m_equipReceived == 0)
        model.m_equips.clear();
    model.m_equipTotal = ack.total_count;
    for (const qv_proto::Equipment& record : ack.each_equipments()) {
        EquipVO equip = fromRecord(record);
        // The protection flag is looked up by id, apart from the record, and is set before the
        // item joins the list.
        equip.isProtected = EquipmentProxy::getEquipProtected(equip.id);
        // A second paging that overlaps the first, as a change of day's brings, sends the same items again.
        model.addEquipVo(equip);
    }
    // Counts what was sent, not what was added, so repeated items still move the paging on. With a
    // total of 120 and pages of 50, further requests go out at 50 and 100 received, and at 120 it
    // stops.
    model.m_equipReceived += ack.count;
    // An empty page ends the paging, or a total that never comes would ask for ever.
    if (ack.count > 0 && model.m_equipReceived < model.m_equipTotal)
        NetRequest::senGetAllEquipReq(static_cast<std::uint16_t>(model.m_equipReceived), EquipmentProxy::kListPage);
}

void GetTeamEquipAckCMD::onSuccess(const qv_proto::GetTeamCardEquipsAck& ack)
{
    const auto armed = ack.each_arm_info();
    // Replaces the whole list, including any entry that ChangeArmedEquipAckCMD has built locally.
    equipment().m_armedInfos.assign(armed.begin(), armed.end());
}

// Nothing is read from the reply itself; the card's new set is built from the pending card id and
// item ids.
void ChangeArmedEquipAckCMD::onSuccess(const qv_proto::ChangeArmedEquipAck&)
{
    auto& model = equipment();
    const std::uint64_t cardId = model.m_pendingArmCardId;
    if (!proxy<PlayerProxy>().getCardVO(cardId)) {
        engine::logError("error, ChangeArmedEquipAckCMD not found cardVo {}", cardId);
        return;
    }
    std::vector<qv_proto::Equipment> worn;
    for (const std::uint64_t id : model.m_pendingArmIds) {
        // Id 0 is an empty place, and an id that is not owned is dropped too. The rest close up:
        // ids 7, 0, 9 give a count of 2 with 7 and 9 in the first two slots. The size check keeps
        // the copy below inside the fixed array.
        const EquipVO* equip = id != 0 ? model.getEquipVoById(id) : nullptr;
        if (equip && worn.size() < std::size(qv_proto::CardArmInfo{}.equipments))
            worn.push_back(recordOf(*equip));
    }
    qv_proto::CardArmInfo* armed = model.getArmedInfo(cardId);
    if (!armed)
        armed = &model.m_armedInfos.emplace_back(qv_proto::CardArmInfo{.card_rid = cardId});
    // Slots past the count keep whatever they held before, so readers must stop at the count.
    armed->count = static_cast<std::uint8_t>(worn.size());
    std::ranges::copy(worn, armed->equipments);

    // The entry built above serves until the server's own list arrives and replaces it.
    NetRequest::sendGetTeamEquipReq();
    NetRequest::sendGetActorGSReq();
    tell(Notify::SHOW_EQUIP_SET_PAGE);
}

void EquipUpgradeAckCMD::onSuccess(const qv_proto::UpgradeEquipAck& ack)
{
    // Taken over before the item is looked up, so the balance is right even when the id is
    // unknown.
    proxy<PlayerProxy>().player().m_stone = static_cast<std::int64_t>(ack.stone);
    const qv_proto::Equipment record = ack.equipment;
    auto& model = equipment();
    EquipVO* equip = model.getEquipVoById(record.id);
    if (!equip) {
        engine::logError("error not found equip id {}", record.id);
        return;
    }
    equip->level = record.level;
    equip->exp = record.exp;
    equip->maxLevel = record.level_max;
    equip->scroll = record.scroll;
    equip->grow = record.grow;
    // The worn copy is a separate record; without this the card would go on showing and counting
    // the old level.
    if (qv_proto::Equipment* worn = model.getArmEquipment(record.id))
        *worn = record;
    tell(Notify::EQUIP_COMPOSE_COMPLETED);
}

void SellEquipmentAckCMD::onReply(const qv_proto::SellEquipAck&)
{
    // Cleared here and not in onSuccess, so that a refused sale also ends.
    equipment().m_selling = false;
}

void SellEquipmentAckCMD::onSuccess(const qv_proto::SellEquipAck& ack)
{
    proxy<PlayerProxy>().player().m_stone = static_cast<std::int64_t>(ack.stone);
    auto& model = equipment();
    for (const std::uint64_t id : model.m_sellIds)
        if (id != 0)
            model.removeEquipVo(id);
    tell(Notify::EXCHANGE_EQUIP_SUCCESS);
}

void SellEquipmentTimeOutCMD::execute(const mvc::Notification&)
{
    // Covers the sale that gets no reply, for which onReply does not run and the flag would stay
    // set.
    equipment().m_selling = false;
}

void SynthesisScrollAckCMD::onSuccess(const qv_proto::ScrollSynthesisAck& ack)
{
    // Like the enhancement's, the reply's stone is the balance after the price.
    proxy<PlayerProxy>().player().m_stone = static_cast<std::int64_t>(ack.stone);
    auto& model = equipment();
    // The recipe id comes from the request. It has to be right, because gathering and robbery
    // later remove the synthesis by recipe id.
    model.pushScrollSynthesisInfo({.synth_id = ack.synth_id,
                                   .recipe_id = static_cast<std::uint32_t>(model.m_synthesisRecipeId),
                                   .end_time = ack.end_time});
    tell(Notify::SYNTHESIS_SCROLL_REFRESH);
}

void GetScrollListAckCMD::onSuccess(const qv_proto::ListScrollsAck& ack)
{
    auto& model = equipment();
    const auto scrolls = ack.each_scrolls();
    model.m_scrolls.assign(scrolls.begin(), scrolls.end());
    // Capped at 2147483647 seconds, about 68 years, before the cast and the sum, so a huge value
    // cannot turn into a time in the past.
    const auto left =
        std::min<std::uint64_t>(ack.robbery_protection_time_left, std::numeric_limits<std::int32_t>::max());
    model.m_protectEndTime = engine::Clock::instance().now() + static_cast<std::time_t>(left);
}

void EquipEvolutionAckCMD::onSuccess(const qv_proto::EquipEvolutionAck& ack)
{
    auto& model = equipment();
    // The reply does not say which scroll was used; one of the scroll noted with the request is
    // spent.
    model.removeScroll(static_cast<std::uint32_t>(model.m_evolutionScrollId), 1);
    refill(ack.equipment);
    tell(Notify::EQUIP_EVOLUTION_SUCCESS);
}

void EquipAdvanceAckCMD::onSuccess(const qv_proto::EquipAdvanceAck& ack)
{
    proxy<PlayerProxy>().player().m_silver = static_cast<std::int64_t>(ack.silver);
    const qv_proto::Equipment record = ack.equipment;
    refill(record);
    tell(Notify::EQUIP_ADVANCE_COMPLETED, record);
}

void GetSynthesisScrollsListAckCMD::onSuccess(const qv_proto::ListSynthesizingScrollsAck& ack)
{
    for (const qv_proto::ScrollSynthesisInfo& synthesis : ack.each_synth_info())
        equipment().pushScrollSynthesisInfo(synthesis);
    tell(Notify::SYNTHESIS_LIST_UPDATED);
}

void GatherSynthesisScrollAckCMD::onSuccess(const qv_proto::GatherSynthesizedScrollAck& ack)
{
    auto& model = equipment();
    model.addScroll(static_cast<int>(ack.prod_id), 1);
    const auto recipeId = static_cast<std::uint32_t>(model.m_gatherRecipeId);
    model.removeScrollSynthesisInfo(recipeId);
    if (const auto* recipe = configRow<qv_res::EquipSynthesis>(recipeId)) {
        // Materials leave the model on gathering, not when the synthesis starts. A recipe listing
        // 2 of scroll 301, 1 of scroll 302 and an entry with id 0 takes two and one, and skips the
        // last.
        for (const auto& material : recipe->synthesisMat)
            if (material.material1_id != 0)
                model.removeScroll(static_cast<int>(material.material1_id), static_cast<int>(material.material1_count));
    }
    tell(Notify::GATHER_SYNTHESIS_SUCCESS);
}

void GetEquipFragmentListAckCMD::onSuccess(const qv_proto::GetEquipFragmentListAck& ack)
{
    auto& model = equipment();
    // Rebuilt from nothing, so a fragment that the server no longer lists disappears.
    model.m_fragments.clear();
    for (const qv_proto::EquipFragment& fragment : ack.each_fragments())
        model.addEquipFragment(fragment);
    tell(Notify::EQUIP_FRAGMENT_DATA_UPDATED);
}

void EquipFragmentSynthesisAckCMD::onSuccess(const qv_proto::EquipFragmentSynthesisAck& ack)
{
    auto& model = equipment();
    const qv_proto::Equipment record = ack.equipment;
    // A reply that comes twice makes one item.
    if (model.addEquipVo(fromRecord(record)))
        ++model.m_equipTotal;
    // The reply gives the number left, not the number used, so setting it twice does no harm. The
    // new item's ptt_id is also the key of its fragment.
    model.setFragmentCount(record.ptt_id, ack.fragment_left);
    tell(Notify::SWITCH_EQUIP_FRAGMENT_LIST_TYPE);
}
