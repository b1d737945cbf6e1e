#include "Consolidate/Model/MaterialVO.h"
#include "net/service/requests/Post.h"
#include "proto/card.h"
#include "proto/character.h"
#include "proto/formation.h"
#include "proto/lottery.h"

namespace NetRequest {

using namespace qv_proto;

void sendGetAllCardsReq(std::uint16_t startIndex, std::uint16_t getCount)
{
    post(GetAllCardsReq{.start_index = startIndex, .get_count = getCount});
}

void sendGetCardCollectionInfoReq(std::uint16_t startIndex, std::uint16_t getCount)
{
    post(GetCardCollectInfoReq{.start_index = startIndex, .get_count = getCount});
}

void sendSellCardRequset(CardSellType type, Ids cards)
{
    CardSellReq request{.type = code(type)};
    setList(request, &CardSellReq::cards_count, &CardSellReq::cards, cards);
    post(request);
}

void sendConsolidataRequset(std::uint64_t mainCard, Ids materials)
{
    CardComposeReq request{.main_card = mainCard};
    setList(request, &CardComposeReq::material_cards_count, &CardComposeReq::material_cards, materials);
    post(request, awaiting<CardComposeAck>());
}

void sendCardEvolutionRequset(std::uint64_t mainCard, QvEvolutionType type, Ids materials, std::uint32_t soulChips)
{
    CardEvolutionReq request{.type = code(type), .main_card = mainCard, .soul_chip_count = soulChips};
    if (type == EVOLUTION_BY_CARDS)
        setList(request, &CardEvolutionReq::material_cards_count, &CardEvolutionReq::material_cards, materials);
    post(request);
}

void sendMixFeteReq(Ids cards)
{
    CardRandomSynthetizeReq request{};
    setList(request, &CardRandomSynthetizeReq::material_cards_count, &CardRandomSynthetizeReq::material_cards, cards);
    post(request, awaiting<CardRandomSynthetizeAck>());
}

void sendFormulaEvolutioinReq(std::uint32_t formulaId, const std::vector<MaterialVO>& materials)
{
    GenericFormulaSynthetizeReq request{.formula_id = formulaId};
    std::vector<FormulaSynthetizeMaterial> entries;
    for (const MaterialVO& material : materials)
        entries.push_back({.rid = material.id, .type = code(material.kind)});
    setList(request, &GenericFormulaSynthetizeReq::material_count, &GenericFormulaSynthetizeReq::materials, entries);
    post(request, awaiting<GenericFormulaSynthetizeAck>());
}

void sendGetCardFragmentListReq()
{
    post(GetCardFragmentListReq{}, awaiting<GetCardFragmentListAck>());
}

void sendCardFragmentSynthetizeReq(std::uint16_t pttId)
{
    post(CardFragmentSynthetizeReq{.ptt_id = pttId});
}

void sendCardFragementToSoulChipReq(std::uint16_t pttId)
{
    post(CardFragmentToSoulChipReq{.ptt_id = pttId});
}

void sendLotteryConfigReq()
{
    post(LotteryConfigReq{});
}

void sendActorLotteryReq(std::uint8_t pool, std::uint8_t count, bool isFree)
{
    post(ActorLotteryReq{.type = pool, .is_free = isFree, .count = count}, awaiting<ActorLotteryAck>());
}

void sendDungeonTeamsetRequset(Ids team)
{
    DungeonTeamsetReq request{};
    setList(request, &DungeonTeamsetReq::team_cards_count, &DungeonTeamsetReq::team_cards, team);
    post(request, awaiting<DungeonTeamsetAck>());
}

void sendFullFormationRequset(Ids team, Ids cheerSquad, std::uint64_t leaderCard)
{
    SetFullFormationReq request{.card_leader_rid = leaderCard};
    while (!cheerSquad.empty() && cheerSquad.back() == 0)
        cheerSquad = cheerSquad.first(cheerSquad.size() - 1);
    setList(request, &SetFullFormationReq::team_cards_count, &SetFullFormationReq::team_cards, team);
    setList(request, &SetFullFormationReq::cheer_squad_count, &SetFullFormationReq::cheer_squad, cheerSquad);
    post(request, awaiting<SetFullFormationAck>());
}

void sendQuaryOpenedFormationReq()
{
    post(QueryOpenedFormationReq{});
}

void sendSetCardLeaderReq(std::uint64_t cardRid)
{
    post(SetCardLeaderReq{.card_rid = cardRid});
}

void sendGetActorGSReq()
{
    post(GetActorGSReq{});
}

void sendGetDominanceListReq()
{
    post(GetLeaderSkillListReq{});
}

void sendGetLeaderSkillListReq()
{
    post(GetLeaderSkillListReq{});
}

void sendSetDominanceSkillReq(std::uint32_t leaderSkill)
{
    post(SetActiveLeaderSkillReq{.leader_skill = leaderSkill}, awaiting<SetActiveLeaderSkillAck>());
}

void sendBuyLeaderSkillReq(int skillId)
{
    post(BuyLeaderSkillReq{.skill_id = skillId}, awaiting<BuyLeaderSkillAck>());
}

void sendGetFurnaceListReq()
{
    post(GetCheerSquadListReq{});
}

void sendSetCheerCardReq(std::uint8_t cheerCardPos, std::uint64_t cheerCardId)
{
    post(SetCheerCardReq{.cheer_card_pos = cheerCardPos, .cheer_card_id = cheerCardId});
}

void sendQueryAllLeaderReq()
{
    post(QueryAllCardLeadersReq{});
}

void sendSetReinforcementReq(std::uint64_t cardOwnerRid, std::uint64_t replaceCardRid)
{
    post(SetReinforcementReq{.card_owner_rid = cardOwnerRid, .replace_card_rid = replaceCardRid});
}

void sendClearReinforceCDReq(std::uint64_t friendRid)
{
    post(ReinforcementResetCDReq{.friend_rid = friendRid});
}

void sendQueryActorInfoReq()
{
    post(NewQueryActorInfoReq{});
}

void sendActorResetCdReq(ACTOR_AURA upgrade)
{
    post(ActorResetCDReq{.aura_type = code(upgrade)});
}

void sendTrainingReq(int newTrainingId)
{
    post(NewTrainingReq{.new_training_id = newTrainingId}, awaiting<NewTrainingAck>());
}

void sendQueryTrainingInfoReq()
{
    post(QueryNewTrainingInfoReq{});
}

void sendCrossKalpaReq(int kalpaId)
{
    post(CrossKalpaReq{.kalpa_id = kalpaId}, awaiting<CrossKalpaAck>());
}

void sendQueryCrossKalpaInfoReq()
{
    post(QueryCrossKalpaInfoReq{});
}

void sendGetKalpaInfoReq()
{
    post(QueryElementKalpaInfoReq{});
}

void upKalpaReq(bool useGold, std::span<const std::uint8_t, 3> locks)
{
    post(UpElementKalpaReq{.use_gold = useGold, .lock = {locks[0], locks[1], locks[2]}});
}

void confirmUpKalpaReq(bool accept)
{
    post(ConfirmUpElementKalpaReq{.confirm_op = accept});
}

} // namespace NetRequest
