#include "Consolidate/Model/MaterialVO.h"
#include "net/service/requests/Post.h"
#include "proto/card.h"
#include "proto/character.h"
#include "proto/formation.h"
#include "proto/lottery.h"

namespace NetRequest {

using namespace qv_proto;

bool sendGetAllCardsReq(std::uint16_t startIndex, std::uint16_t getCount)
{
    return post(GetAllCardsReq{.start_index = startIndex, .get_count = getCount});
}

bool sendGetCardCollectionInfoReq(std::uint16_t startIndex, std::uint16_t getCount)
{
    return post(GetCardCollectInfoReq{.start_index = startIndex, .get_count = getCount});
}

bool sendSellCardRequset(CardSellType type, Ids cards)
{
    CardSellReq request{.type = code(type)};
    setList(request, &CardSellReq::cards_count, &CardSellReq::cards, cards);
    return post(request);
}

bool sendConsolidataRequset(std::uint64_t mainCard, Ids materials)
{
    CardComposeReq request{.main_card = mainCard};
    setList(request, &CardComposeReq::material_cards_count, &CardComposeReq::material_cards, materials);
    return post(request, awaiting<CardComposeAck>());
}

bool sendCardEvolutionRequset(std::uint64_t mainCard, QvEvolutionType type, Ids materials, std::uint32_t soulChips)
{
    CardEvolutionReq request{.type = code(type), .main_card = mainCard, .soul_chip_count = soulChips};
    if (type == EVOLUTION_BY_CARDS)
        setList(request, &CardEvolutionReq::material_cards_count, &CardEvolutionReq::material_cards, materials);
    return post(request);
}

bool sendMixFeteReq(Ids cards)
{
    CardRandomSynthetizeReq request{};
    setList(request, &CardRandomSynthetizeReq::material_cards_count, &CardRandomSynthetizeReq::material_cards, cards);
    return post(request, awaiting<CardRandomSynthetizeAck>());
}

bool sendFormulaEvolutioinReq(std::uint32_t formulaId, const std::vector<MaterialVO>& materials)
{
    GenericFormulaSynthetizeReq request{.formula_id = formulaId};
    std::vector<FormulaSynthetizeMaterial> entries;
    for (const MaterialVO& material : materials)
        entries.push_back({.rid = material.id, .type = code(material.kind)});
    setList(request, &GenericFormulaSynthetizeReq::material_count, &GenericFormulaSynthetizeReq::materials, entries);
    return post(request, awaiting<GenericFormulaSynthetizeAck>());
}

bool sendGetCardFragmentListReq()
{
    return post(GetCardFragmentListReq{}, awaiting<GetCardFragmentListAck>());
}

bool sendCardFragmentSynthetizeReq(std::uint16_t pttId)
{
    return post(CardFragmentSynthetizeReq{.ptt_id = pttId});
}

bool sendCardFragementToSoulChipReq(std::uint16_t pttId)
{
    return post(CardFragmentToSoulChipReq{.ptt_id = pttId});
}

bool sendLotteryConfigReq()
{
    return post(LotteryConfigReq{});
}

bool sendActorLotteryReq(std::uint8_t pool, std::uint8_t count, bool isFree)
{
    return post(ActorLotteryReq{.type = pool, .is_free = isFree, .count = count}, awaiting<ActorLotteryAck>());
}

bool sendDungeonTeamsetRequset(Ids team)
{
    DungeonTeamsetReq request{};
    setList(request, &DungeonTeamsetReq::team_cards_count, &DungeonTeamsetReq::team_cards, team);
    return post(request, awaiting<DungeonTeamsetAck>());
}

bool sendFullFormationRequset(Ids team, Ids cheerSquad, std::uint64_t leaderCard)
{
    SetFullFormationReq request{.card_leader_rid = leaderCard};
    while (!cheerSquad.empty() && cheerSquad.back() == 0)
        cheerSquad = cheerSquad.first(cheerSquad.size() - 1);
    setList(request, &SetFullFormationReq::team_cards_count, &SetFullFormationReq::team_cards, team);
    setList(request, &SetFullFormationReq::cheer_squad_count, &SetFullFormationReq::cheer_squad, cheerSquad);
    return post(request, awaiting<SetFullFormationAck>());
}

bool sendQuaryOpenedFormationReq()
{
    return post(QueryOpenedFormationReq{});
}

bool sendSetCardLeaderReq(std::uint64_t cardRid)
{
    return post(SetCardLeaderReq{.card_rid = cardRid});
}

bool sendGetActorGSReq()
{
    return post(GetActorGSReq{});
}

bool sendGetDominanceListReq()
{
    return post(GetLeaderSkillListReq{});
}

bool sendGetLeaderSkillListReq()
{
    return post(GetLeaderSkillListReq{});
}

bool sendSetDominanceSkillReq(std::uint32_t leaderSkill)
{
    return post(SetActiveLeaderSkillReq{.leader_skill = leaderSkill}, awaiting<SetActiveLeaderSkillAck>());
}

bool sendBuyLeaderSkillReq(int skillId)
{
    return post(BuyLeaderSkillReq{.skill_id = skillId}, awaiting<BuyLeaderSkillAck>());
}

bool sendGetFurnaceListReq()
{
    return post(GetCheerSquadListReq{});
}

bool sendSetCheerCardReq(std::uint8_t cheerCardPos, std::uint64_t cheerCardId)
{
    return post(SetCheerCardReq{.cheer_card_pos = cheerCardPos, .cheer_card_id = cheerCardId});
}

bool sendQueryAllLeaderReq()
{
    return post(QueryAllCardLeadersReq{});
}

bool sendSetReinforcementReq(std::uint64_t cardOwnerRid, std::uint64_t replaceCardRid)
{
    return post(SetReinforcementReq{.card_owner_rid = cardOwnerRid, .replace_card_rid = replaceCardRid});
}

bool sendClearReinforceCDReq(std::uint64_t friendRid)
{
    return post(ReinforcementResetCDReq{.friend_rid = friendRid});
}

bool sendQueryActorInfoReq()
{
    return post(NewQueryActorInfoReq{});
}

bool sendActorResetCdReq(ACTOR_AURA upgrade)
{
    return post(ActorResetCDReq{.aura_type = code(upgrade)});
}

bool sendTrainingReq(int newTrainingId)
{
    return post(NewTrainingReq{.new_training_id = newTrainingId}, awaiting<NewTrainingAck>());
}

bool sendQueryTrainingInfoReq()
{
    return post(QueryNewTrainingInfoReq{});
}

bool sendCrossKalpaReq(int kalpaId)
{
    return post(CrossKalpaReq{.kalpa_id = kalpaId}, awaiting<CrossKalpaAck>());
}

bool sendQueryCrossKalpaInfoReq()
{
    return post(QueryCrossKalpaInfoReq{});
}

bool sendGetKalpaInfoReq()
{
    return post(QueryElementKalpaInfoReq{});
}

bool upKalpaReq(bool useGold, std::span<const std::uint8_t, 3> locks)
{
    return post(UpElementKalpaReq{.use_gold = useGold, .lock = {locks[0], locks[1], locks[2]}});
}

bool confirmUpKalpaReq(bool accept)
{
    return post(ConfirmUpElementKalpaReq{.confirm_op = accept});
}

} // namespace NetRequest
