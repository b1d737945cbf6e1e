#include "net/service/requests/Post.h"
#include "proto/equipment.h"
#include "proto/event.h"
#include "proto/goods.h"
#include "proto/reward.h"
#include "proto/scroll.h"

namespace NetRequest {

using namespace qv_proto;

void sendGoodsBuyReq(std::uint32_t mallId, int count)
{
    post(GoodsBuyReq{.mall_id = mallId, .count = count});
}

void sendGoodsUseReq(std::uint16_t type, std::uint16_t pttId, int useCount)
{
    post(GoodsUseReq{.type = type, .ptt_id = pttId, .use_count = useCount});
}

void sendActorLimitDataReq()
{
    post(ActorLimitDataReq{});
}

void sendActorFuncReq(std::uint16_t funcId, std::uint16_t funcParam1, std::uint16_t funcParam2, std::int64_t funcParam3,
                      std::uint16_t funcParam4)
{
    post(ActorFuncReq{.func_id = funcId,
                      .func_param1 = funcParam1,
                      .func_param2 = funcParam2,
                      .func_param3 = funcParam3,
                      .func_param4 = funcParam4});
}

void senGetAllEquipReq(std::uint16_t startIndex, std::uint16_t count)
{
    post(GetAllEquipReq{.start_index = startIndex, .count = count});
}

void sendGetTeamEquipReq()
{
    post(GetTeamCardEquipsReq{});
}

void sendChangeArmedEquipReq(std::uint64_t cardId, Ids equipments)
{
    ChangeArmedEquipReq request{.card_rid = cardId};
    setList(request, &ChangeArmedEquipReq::count, &ChangeArmedEquipReq::equipments, equipments);
    post(request);
}

void sendGetActorArmInfoReq(std::uint64_t actorRid)
{
    post(GetActorArmInfoReq{.actor_rid = actorRid});
}

void sendEquipUpgradeReq(std::uint64_t equipRid, std::uint64_t stone)
{
    post(UpgradeEquipReq{.equip_rid = equipRid, .stone = stone});
}

void sendEquipEvolutionReq(std::uint64_t equipId, std::uint32_t scrollPttId)
{
    post(EquipEvolutionReq{.equip_rid = equipId, .scroll_id = scrollPttId});
}

void sendEquipAdvanceReq(std::uint64_t equipRid)
{
    post(EquipAdvanceReq{.equip_rid = equipRid});
}

void sendExchangeEquipReq(Ids equipments)
{
    SellEquipReq request{};
    setList(request, &SellEquipReq::count, &SellEquipReq::equipments, equipments);
    post(request);
}

void sendGetEquipFragmentListReq()
{
    post(GetEquipFragmentListReq{});
}

void sendEquipFragmentSynthesisReq(std::uint32_t pttId)
{
    post(EquipFragmentSynthesisReq{.ptt_id = pttId});
}

void sendGetScrollListReq()
{
    post(ListScrollsReq{});
}

void sendSynthesisScrollReq(std::uint32_t recipeId)
{
    post(ScrollSynthesisReq{.recipe_id = recipeId});
}

void sendGetSynthesisScrollsListReq()
{
    post(ListSynthesizingScrollsReq{});
}

void sendGatherSynthesisScrollReq(std::uint64_t synthId)
{
    post(GatherSynthesizedScrollReq{.synth_id = synthId});
}

void sendScrollRobberyQueryReq(std::uint32_t scrollPttId)
{
    post(ScrollRobberyQueryReq{.scroll_ptt_id = scrollPttId});
}

void sendScrollRobberyReq(std::uint64_t actorRid, std::uint32_t scrollPttId)
{
    post(ScrollRobberyReq{.actor_rid = actorRid, .scroll_ptt_id = scrollPttId});
}

void sendRobberyTokenQueryReq()
{
    post(RobberyTokenQueryReq{});
}

void sendRobberyTokenPurchaseReq(std::uint8_t count)
{
    post(RobberyTokenPurchaseReq{.count = count});
}

void sendRobResetCDReq()
{
    post(ResetRobberyCDReq{}, awaiting<ResetRobberyCDAck>());
}

void sendRobberyRevengeQueryReq()
{
    post(RobberyRevengeQueryReq{});
}

void sendRobberyRevengeByMailReq(std::uint64_t mailRid)
{
    post(RobberyRevengeByMailReq{.mail_rid = mailRid});
}

void sendGetGrowthRewardListReq()
{
    post(GetGrowthRewardListReq{});
}

void sendGetGrowthRewardReq(std::uint32_t rewardId)
{
    post(GetGrowthRewardReq{.reward_id = rewardId});
}

void sendGetSignInRewardListReq()
{
    post(GetSignInRewardListReq{});
}

void sendGetSignInRewardReq()
{
    post(GetSignInRewardReq{});
}

void sendGetSignInStateReq()
{
    post(GetSignInStatReq{});
}

void sendPlayDiceReq()
{
    post(PlayDiceReq{});
}

void sendGetEverydayActivityRewardListReq()
{
    post(GetEverydayActivityRewardListReq{});
}

void sendGetEverydayActivityRewardReq(std::uint8_t rewardId)
{
    post(GetEverydayActivityRewardReq{.reward_id = rewardId});
}

void sendGetLoginRewardStateReq()
{
    post(GetLoginRewardStatReq{});
}

void sendGetLoginRewardReq(std::uint8_t day)
{
    post(GetLoginRewardReq{.day = day}, awaiting<GetLoginRewardAck>());
}

void sendQueryBazarInfoReq(int groupId)
{
    post(QueryBazarInfoReq{.group_id = groupId}, awaiting<QueryBazarInfoAck>());
}

void sendBazarRollReq(int groupId)
{
    post(BazarRollReq{.group_id = groupId}, awaiting<BazarRollAck>());
}

void sendBazarGetRewardReq(int groupId)
{
    post(BazarGetRewardReq{.group_id = groupId}, awaiting<BazarGetRewardAck>());
}

void sendGetBathHouseInfoReq()
{
    post(GetBathHouseInfoReq{});
}

void sendEnterBathHouseReq()
{
    post(EnterBathHouseReq{});
}

} // namespace NetRequest
