/*
 * Builds the requests for goods, equipment, scrolls and their robbery, and for the various
 * rewards, the bazar and the bath house. Each function maps its arguments onto one record and
 * posts it, keeping nothing for the next call. Only the robbery cooldown reset, the login reward
 * and the three bazar requests name an answer to wait for; the rest return as soon as the record
 * was offered to the connection.
 */
#include "net/service/requests/Post.h"
#include "proto/equipment.h"
#include "proto/event.h"
#include "proto/goods.h"
#include "proto/reward.h"
#include "proto/scroll.h"

namespace NetRequest {

using namespace qv_proto;

bool sendGoodsBuyReq(std::uint32_t mallId, int count)
{
    return post(GoodsBuyReq{.mall_id = mallId, .count = count});
}

// The ptt id is 16 bits wide here and means something only together with type, while fragments and
// scrolls carry 32-bit ptt ids of their own.
bool sendGoodsUseReq(std::uint16_t type, std::uint16_t pttId, int useCount)
{
    return post(GoodsUseReq{.type = type, .ptt_id = pttId, .use_count = useCount});
}

bool sendActorLimitDataReq()
{
    return post(ActorLimitDataReq{});
}

// A general request whose func_id says what is asked for. The third parameter is the only signed
// 64-bit slot, so a negative or large value has to go there; the others hold 0 to 65535.
bool sendActorFuncReq(std::uint16_t funcId, std::uint16_t funcParam1, std::uint16_t funcParam2, std::int64_t funcParam3,
                      std::uint16_t funcParam4)
{
    // Designated initializers must follow the order in which the record declares its fields, so
    // these lines cannot be rearranged freely.
    return post(ActorFuncReq{.func_id = funcId,
                             .func_param1 = funcParam1,
                             .func_param2 = funcParam2,
                             .func_param3 = funcParam3,
                             .func_param4 = funcParam4});
}

bool senGetAllEquipReq(std::uint16_t startIndex, std::uint16_t count)
{
    return post(GetAllEquipReq{.start_index = startIndex, .count = count});
}

bool sendGetTeamEquipReq()
{
    return post(GetTeamCardEquipsReq{});
}

// The equipment list travels with the card it belongs to. With no equipment the request is still
// sent, with a count of 0.
bool sendChangeArmedEquipReq(std::uint64_t cardId, Ids equipments)
{
    ChangeArmedEquipReq request{.card_rid = cardId};
    // The count's type and the array's capacity are deduced from the two member pointers, so they
    // must name a matching pair of the same record.
    setList(request, &ChangeArmedEquipReq::count, &ChangeArmedEquipReq::equipments, equipments);
    return post(request);
}

bool sendGetActorArmInfoReq(std::uint64_t actorRid)
{
    return post(GetActorArmInfoReq{.actor_rid = actorRid});
}

bool sendEquipUpgradeReq(std::uint64_t equipRid, std::uint64_t stone)
{
    return post(UpgradeEquipReq{.equip_rid = equipRid, .stone = stone});
}

// The record calls its field scroll_id, but what goes into it is the scroll's ptt id.
bool sendEquipEvolutionReq(std::uint64_t equipId, std::uint32_t scrollPttId)
{
    return post(EquipEvolutionReq{.equip_rid = equipId, .scroll_id = scrollPttId});
}

bool sendEquipAdvanceReq(std::uint64_t equipRid)
{
    return post(EquipAdvanceReq{.equip_rid = equipRid});
}

// Exchanging posts SellEquipReq. A list longer than the record holds makes the request impossible
// to encode, so the server never sells just a part of it.
bool sendExchangeEquipReq(Ids equipments)
{
    SellEquipReq request{};
    setList(request, &SellEquipReq::count, &SellEquipReq::equipments, equipments);
    return post(request);
}

bool sendGetEquipFragmentListReq()
{
    return post(GetEquipFragmentListReq{});
}

bool sendEquipFragmentSynthesisReq(std::uint32_t pttId)
{
    return post(EquipFragmentSynthesisReq{.ptt_id = pttId});
}

bool sendGetScrollListReq()
{
    return post(ListScrollsReq{});
}

// Names a recipe by its 32-bit id. Gathering the result later takes a different, 64-bit synth_id,
// not this recipe id.
bool sendSynthesisScrollReq(std::uint32_t recipeId)
{
    return post(ScrollSynthesisReq{.recipe_id = recipeId});
}

bool sendGetSynthesisScrollsListReq()
{
    return post(ListSynthesizingScrollsReq{});
}

bool sendGatherSynthesisScrollReq(std::uint64_t synthId)
{
    return post(GatherSynthesizedScrollReq{.synth_id = synthId});
}

bool sendScrollRobberyQueryReq(std::uint32_t scrollPttId)
{
    return post(ScrollRobberyQueryReq{.scroll_ptt_id = scrollPttId});
}

// Needs both the actor to rob and the scroll wanted, whereas the query above takes the scroll
// alone.
bool sendScrollRobberyReq(std::uint64_t actorRid, std::uint32_t scrollPttId)
{
    return post(ScrollRobberyReq{.actor_rid = actorRid, .scroll_ptt_id = scrollPttId});
}

bool sendRobberyTokenQueryReq()
{
    return post(RobberyTokenQueryReq{});
}

bool sendRobberyTokenPurchaseReq(std::uint8_t count)
{
    return post(RobberyTokenPurchaseReq{.count = count});
}

bool sendRobResetCDReq()
{
    return post(ResetRobberyCDReq{}, awaiting<ResetRobberyCDAck>());
}

bool sendRobberyRevengeQueryReq()
{
    return post(RobberyRevengeQueryReq{});
}

// Identifies the revenge by the rid of a mail; no actor is named in the request.
bool sendRobberyRevengeByMailReq(std::uint64_t mailRid)
{
    return post(RobberyRevengeByMailReq{.mail_rid = mailRid});
}

bool sendGetGrowthRewardListReq()
{
    return post(GetGrowthRewardListReq{});
}

bool sendGetGrowthRewardReq(std::uint32_t rewardId)
{
    return post(GetGrowthRewardReq{.reward_id = rewardId});
}

bool sendGetSignInRewardListReq()
{
    return post(GetSignInRewardListReq{});
}

// Takes no argument, so the client does not say which day it claims. The login reward below
// differs: it names the day and waits for the answer.
bool sendGetSignInRewardReq()
{
    return post(GetSignInRewardReq{});
}

bool sendGetSignInStateReq()
{
    return post(GetSignInStatReq{});
}

bool sendPlayDiceReq()
{
    return post(PlayDiceReq{});
}

bool sendGetEverydayActivityRewardListReq()
{
    return post(GetEverydayActivityRewardListReq{});
}

bool sendGetEverydayActivityRewardReq(std::uint8_t rewardId)
{
    return post(GetEverydayActivityRewardReq{.reward_id = rewardId});
}

bool sendGetLoginRewardStateReq()
{
    return post(GetLoginRewardStatReq{});
}

bool sendGetLoginRewardReq(std::uint8_t day)
{
    return post(GetLoginRewardReq{.day = day}, awaiting<GetLoginRewardAck>());
}

// The query, the roll and the reward claim of the bazar are all keyed by the same group id, and
// each waits for its own answer.
bool sendQueryBazarInfoReq(int groupId)
{
    return post(QueryBazarInfoReq{.group_id = groupId}, awaiting<QueryBazarInfoAck>());
}

bool sendBazarRollReq(int groupId)
{
    return post(BazarRollReq{.group_id = groupId}, awaiting<BazarRollAck>());
}

bool sendBazarGetRewardReq(int groupId)
{
    return post(BazarGetRewardReq{.group_id = groupId}, awaiting<BazarGetRewardAck>());
}

bool sendGetBathHouseInfoReq()
{
    return post(GetBathHouseInfoReq{});
}

bool sendEnterBathHouseReq()
{
    return post(EnterBathHouseReq{});
}

} // namespace NetRequest
