// Sharing a picture, and invitations. Every player's invite code is their actor id and 100000. A new player names
// the code of the one who invited him, which leaves his inviter energy to pull, and each of the invitee's later logins
// land pearls; the inviter leaves him sky pearls once. The inviter's rewards by milestone count his invitees.

#include "proto/Codes.h"
#include "proto/invite.h"
#include "proto/login.h"
#include "proto/player.h"
#include "res/reward.h"
#include "res/table/TableSet.h"
#include "standin/Feature.h"
#include "standin/handlers/Players.h"
#include "standin/handlers/Rules.h"

#include <map>

using namespace qv_proto;

namespace standin {
namespace {

// Links two accounts as inviter and invitee, and lets rewards wait in numbered slots until their
// owner pulls them. Naming an inviter writes to the Invitations of both accounts, a login of the
// invitee adds to the inviter's slots, and a pull empties one slot and credits the caller.
// Resetting undoes the link on both sides, so the two states have to change together. The client
// names a slot by its position, which is why an emptied slot stays in its list. Picture shares
// stand apart in Shares, which is reached through sharesOf so that the day's count is current.
constexpr std::uint64_t kCodeOffset = 100000;
constexpr int kHasInviter = 11801, kNoSuchCode = 11802, kOwnCode = 11803, kNoInviter = 11804, kNothingToPull = 11805,
              kNotClaimable = 11806;
constexpr std::uint32_t kFirstResetFee = 100;
// kMostSlots bounds both what leave stores and what fillActor copies. The other two only bound
// replies: a player may have more than 20 invitees, and all of them count towards milestones.
constexpr std::size_t kMostSlots = 10, kMostInvitees = 20, kMostMilestones = 10;
// The id by which credit knows a special reward as energy.
constexpr int kEnergy = 1;
// The energy is left once, when sendInviter makes the link; the 2 land pearls are left at each
// login after it.
constexpr int kEnergyOfALogin = 10, kPearlsOfALogin = 2, kPearlsOfAnInviter = 5;
constexpr int kFirstShareGold = 300, kSilverPerLevel = 1000;
// Values of prizeType in the reward table; claimMilestone takes no others.
constexpr int kPrizeMoney = 1, kPrizeGoods = 2, kPrizeCard = 4;

// Holds both roles of one player. As an invitee he uses inviter, resets and fromInviter; as an
// inviter he uses invitees, claimed and fromInvitees. An id in one account's invitees should match
// the inviter of the other.
struct Invitations {
    static constexpr auto kName = "invitations";

    std::uint64_t inviter = 0; ///< an actor id; 0 for none
    int resets = 0;
    std::vector<std::uint64_t> invitees; ///< in the order in which they came
    std::map<int, int> claimed;          ///< milestone rewards taken, by the server's id of the reward
    /// What each invitee has left this player, by the invitee's actor id. An empty slot has goods type 0.
    std::map<std::uint64_t, std::vector<GoodsMiniInfo>> fromInvitees;
    std::vector<GoodsMiniInfo> fromInviter;

    void fields(Archive& archive)
    {
        archive("inviter", inviter)("resets", resets)("invitees", invitees)("claimed", claimed)(
            "fromInvitees", fromInvitees)("fromInviter", fromInviter);
    }
    // Grows by 100 with each reset made: 100 at first, 300 after two resets.
    std::uint32_t resetFee() const { return kFirstResetFee * static_cast<std::uint32_t>(resets + 1); }
};

// total runs over all days and tells whether a share is the first ever; today counts only for the
// day number in day.
struct Shares {
    static constexpr auto kName = "shares";
    std::uint32_t total = 0;
    std::int64_t day = 0;
    int today = 0;
    void fields(Archive& archive) { archive("total", total)("day", day)("today", today); }
};

// Actor 10001 has the code 110001; sendInviter subtracts the same offset to get back to the actor.
std::uint64_t codeOf(const Account& player)
{
    return player.actor.id + kCodeOffset;
}

// real_get_count starts as the full amount and is only a promise until credit replaces it with
// what the player had room for.
GoodsMiniInfo energyReward(int amount)
{
    GoodsMiniInfo reward{.goods_type = REWARD_SPECIAL};
    reward.goods_union.special = {.item_ptt_id = kEnergy, .item_count = amount, .real_get_count = amount};
    return reward;
}

GoodsMiniInfo pearlReward(int pearl, int count)
{
    GoodsMiniInfo reward{.goods_type = REWARD_NORMAL};
    reward.goods_union.normal = {.item_type = GOODS_KIND_ITEM, .item_ptt_id = pearl, .item_count = count};
    return reward;
}

// Pulling puts a fresh GoodsMiniInfo{} in the slot, whose goods type of 0 is what this looks for.
bool isEmpty(const GoodsMiniInfo& reward)
{
    return reward.goods_type == 0;
}

/// Puts a reward into the first empty slot, or a new one; a full list takes no more.
bool leave(std::vector<GoodsMiniInfo>& slots, const GoodsMiniInfo& reward)
{
    // Filling a gap first keeps the positions of the other rewards, and lets a list that has
    // reached its limit be used again after a pull.
    if (auto empty = std::ranges::find_if(slots, isEmpty); empty != slots.end()) {
        *empty = reward;
        return true;
    }
    // With ten rewards waiting the new one is dropped, and false lets the caller skip its notice.
    if (slots.size() >= kMostSlots)
        return false;
    slots.push_back(reward);
    return true;
}

// Empty slots are copied as well, so that a reward's place in the reply is the index to pull it
// by.
void fillActor(const Call& call, const Account& player, const std::vector<GoodsMiniInfo>& slots, InviteActor& actor)
{
    describePlayer(call, player, actor.info);
    for (const GoodsMiniInfo& reward : slots | std::views::take(kMostSlots))
        *actor.add_rewards() = reward;
}

std::size_t waiting(const std::vector<GoodsMiniInfo>& slots)
{
    return static_cast<std::size_t>(std::ranges::count_if(slots, std::not_fn(isEmpty)));
}

/// Gives the pulled reward to the caller, and says what was credited.
GoodsMiniInfo credit(Call& call, GoodsMiniInfo reward)
{
    Actor& actor = call.account.actor;
    if (reward.goods_type == REWARD_SPECIAL && reward.goods_union.special.item_ptt_id == kEnergy) {
        // Energy stops at its maximum: at 95 of 100, a reward of 10 gives 5 and the other 5 are
        // lost, since the slot is already empty. Energy above the maximum makes the room 0 and is
        // not cut down.
        const int room = std::max(actor.energyMax - actor.energy, 0);
        const int gained = std::min(reward.goods_union.special.item_count, room);
        actor.energy += gained;
        reward.goods_union.special.real_get_count = gained;
        // Read after the gain, so the client gets the new total.
        reward.goods_union.special.curr_count = actor.energy;
    } else if (reward.goods_type == REWARD_NORMAL) {
        const normal_goods& goods = reward.goods_union.normal;
        call.account.grant(goods.item_type, goods.item_ptt_id, goods.item_count);
    }
    return reward;
}

/// Each login of an invitee leaves his inviter land pearls.
void rewardInviterOfLogin(Call& call)
{
    // An inviter of 0 means none, and other may find no account for an id; either way the login
    // goes on without a reward.
    const std::uint64_t inviterId = call.readState<Invitations>(call.account).inviter;
    Account* inviter = inviterId ? call.other(inviterId) : nullptr;
    if (!inviter)
        return;
    // The index creates this invitee's list if he has none yet.
    auto& slots = call.stateOf<Invitations>(*inviter).fromInvitees[call.account.actor.id];
    if (leave(slots, pearlReward(kLandPearl, kPearlsOfALogin)))
        call.pushTo<InviteeRewardNotifyAck>(*inviter);
}

// The first row with the code wins, as in listMilestones, and null means that the table has none.
const qv_res::RecommendRewardConfig* milestoneOf(const Call& call, int code)
{
    for (const qv_res::RecommendRewardConfig& row : call.tables.table<qv_res::RecommendRewardConfig>())
        if (row.codeID == code)
            return &row;
    return nullptr;
}

// How many times the reward can be taken now. With 7 invitees, a row for 3 people and 1 claim
// made, 7 / 3 - 1 leaves 1; a getRewardMaxNum of 1 would make it 0.
int claimable(const qv_res::RecommendRewardConfig& row, int invitees, int claimed)
{
    // Guards the division below.
    if (row.humanNum <= 0)
        return 0;
    int open = invitees / row.humanNum - claimed;
    // A maximum of -1 stands for no limit.
    if (row.getRewardMaxNum != -1)
        open = std::min(open, row.getRewardMaxNum - claimed);
    // Invitees who reset their inviter lower the count while the claims stay, so the difference
    // can fall below 0.
    return std::max(open, 0);
}

// All checks come before the first write, so a refused code leaves both accounts unlinked.
void sendInviter(Call& call, const SendInviterReq& request, SendInviterAck&)
{
    auto& mine = call.state<Invitations>();
    require(mine.inviter == 0, kHasInviter);
    require(request.invcode != codeOf(call.account), kOwnCode);
    // The comparison must come first: these are unsigned numbers, and a code below the offset
    // would wrap round to a huge id. A code of exactly 100000 would give id 0, which means no
    // inviter.
    Account* inviter = request.invcode > kCodeOffset ? call.other(request.invcode - kCodeOffset) : nullptr;
    require(inviter != nullptr && inviter != &call.account, kNoSuchCode);
    mine.inviter = inviter->actor.id;
    leave(mine.fromInviter, pearlReward(kSkyPearl, kPearlsOfAnInviter));
    call.push<InviterRewardNotifyAck>();

    auto& theirs = call.stateOf<Invitations>(*inviter);
    // An invitee is counted once, because the length of this list is what milestones are measured
    // by.
    if (std::ranges::count(theirs.invitees, call.account.actor.id) == 0)
        theirs.invitees.push_back(call.account.actor.id);
    leave(theirs.fromInvitees[call.account.actor.id], energyReward(kEnergyOfALogin));
    call.pushTo<NotifyInviteFriendRewardAck>(*inviter).rewardable_count = 1;
    call.pushTo<InviteeRewardNotifyAck>(*inviter);
}

// Rewards not yet pulled are lost on both sides, but the inviter's claimed milestones stay as they
// are.
void resetInviter(Call& call, const ResetInviterReq&, ResetInviterAck& ack)
{
    auto& mine = call.state<Invitations>();
    require(mine.inviter != 0, kNoInviter);
    call.account.pay(MONEY_GOLD, mine.resetFee());
    // If the inviter's account is not found, the caller's own side is still cleared below.
    if (Account* inviter = call.other(mine.inviter)) {
        auto& theirs = call.stateOf<Invitations>(*inviter);
        std::erase(theirs.invitees, call.account.actor.id);
        theirs.fromInvitees.erase(call.account.actor.id);
    }
    mine.inviter = 0;
    mine.fromInviter.clear();
    // Raised after the payment and before next_reset_fee is read: the first reset costs 100 and
    // reports 200.
    ++mine.resets;
    ack.gold_num = call.account.gold();
    ack.next_reset_fee = mine.resetFee();
}

void listMilestones(Call& call, const GetMyInviteListReq&, GetMyInviteListAck& ack)
{
    const auto& mine = call.state<Invitations>();
    const int invitees = static_cast<int>(mine.invitees.size());
    ack.invitee_count = invitees;
    // Several rows may share a codeID; the set lets only the first of them into the reply.
    std::set<int> listed;
    for (const qv_res::RecommendRewardConfig& row : call.tables.table<qv_res::RecommendRewardConfig>()) {
        if (ack.invite_reward_count >= kMostMilestones || !listed.insert(row.codeID).second)
            continue;
        // A lookup that adds nothing; a reward never claimed is reported as taken 0 times.
        const auto taken = mine.claimed.find(row.codeID);
        *ack.add_invite_reward_list() = {.id = static_cast<std::uint16_t>(row.codeID),
                                         .curr_count = invitees,
                                         .get_reward_count = taken == mine.claimed.end() ? 0 : taken->second};
    }
    ack.invcode = static_cast<std::uint32_t>(codeOf(call.account));
    if (const Account* inviter = mine.inviter ? call.other(mine.inviter) : nullptr) {
        ack.inviter_code = static_cast<std::uint32_t>(codeOf(*inviter));
        ombrel_kbr::setText(ack.inviter_name, inviter->actor.name);
    }
    ack.reset_fee = mine.resetFee();
}

void claimMilestone(Call& call, const GetMyInviteRewardReq& request, GetMyInviteRewardAck& ack)
{
    auto& mine = call.state<Invitations>();
    const auto* row = milestoneOf(call, request.id);
    require(row != nullptr);
    // A reference into the map, created as 0 on the first claim, so the increment below is what
    // gets kept.
    int& claimed = mine.claimed[row->codeID];
    require(claimable(*row, static_cast<int>(mine.invitees.size()), claimed) > 0, kNotClaimable);
    ++claimed;
    if (row->prizeType == kPrizeCard) {
        // The type tells which member of reward_item is filled: 2 for the card, 1 for the normal
        // item.
        ack.reward_item_type = 2;
        ack.reward_item.card.item_ptt_id = row->prizeItem;
        // Each card is an instance of its own, so the reply carries one id per card and not a
        // count.
        for (int i = 0; i < row->prizeNum; ++i)
            ack.reward_item.card.add_item_id(static_cast<std::int32_t>(call.account.addCard(row->prizeItem).id));
        return;
    }
    require(row->prizeType == kPrizeMoney || row->prizeType == kPrizeGoods);
    // For money prizeItem is a kind of money, for goods the id of an item; only the goods kind
    // tells them apart.
    const int kind = row->prizeType == kPrizeMoney ? GOODS_KIND_MONEY : GOODS_KIND_ITEM;
    call.account.grant(kind, row->prizeItem, row->prizeNum);
    ack.reward_item_type = 1;
    ack.reward_item.normal_item = {.item_type = kind, .item_ptt_id = row->prizeItem, .item_count = row->prizeNum};
}

void listInvitees(Call& call, const GetInviteesInfoListReq&, GetInviteesInfoListAck& ack)
{
    const auto& mine = call.state<Invitations>();
    // The earliest 20 are shown, and an id without an account is skipped but still uses up one of
    // the 20.
    for (const std::uint64_t id : mine.invitees | std::views::take(kMostInvitees)) {
        const Account* invitee = call.other(id);
        if (!invitee)
            continue;
        const auto slots = mine.fromInvitees.find(id);
        fillActor(call, *invitee, slots == mine.fromInvitees.end() ? std::vector<GoodsMiniInfo>{} : slots->second,
                  *ack.add_invitees());
    }
}

void pullFromInvitee(Call& call, const GetInviteeRewardReq& request, GetInviteeRewardAck& ack)
{
    auto& mine = call.state<Invitations>();
    const auto slots = mine.fromInvitees.find(request.invitee_rid);
    // The index is checked against the list before the slot is touched; an unknown invitee and an
    // index past the end get the same code as an empty slot.
    require(slots != mine.fromInvitees.end() && request.reward_index < slots->second.size(), kNothingToPull);
    GoodsMiniInfo& slot = slots->second[request.reward_index];
    require(!isEmpty(slot), kNothingToPull);
    ack.invitee_rid = request.invitee_rid;
    ack.reward_index = request.reward_index;
    // The exchange empties the slot in the same step that hands its reward on, so a second pull
    // finds nothing.
    ack.rewards = credit(call, std::exchange(slot, GoodsMiniInfo{}));
}

// Without an inviter the reply stays as it was handed in.
void describeInviter(Call& call, const GetInviterInfoReq&, GetInviterInfoAck& ack)
{
    const auto& mine = call.state<Invitations>();
    if (const Account* inviter = mine.inviter ? call.other(mine.inviter) : nullptr)
        fillActor(call, *inviter, mine.fromInviter, ack.inviter);
}

void pullFromInviter(Call& call, const GetInviterRewardReq& request, GetInviterRewardAck& ack)
{
    auto& mine = call.state<Invitations>();
    require(request.reward_index < mine.fromInviter.size(), kNothingToPull);
    GoodsMiniInfo& slot = mine.fromInviter[request.reward_index];
    require(!isEmpty(slot), kNothingToPull);
    ack.reward_index = request.reward_index;
    ack.rewards = credit(call, std::exchange(slot, GoodsMiniInfo{}));
}

// On a new day the right side is built from the old total before it is assigned, so total survives
// while today falls back to 0.
Shares& sharesOf(Call& call)
{
    auto& shares = call.state<Shares>();
    if (shares.day != today(call))
        shares = {.total = shares.total, .day = today(call)};
    return shares;
}

void shareStatus(Call& call, const GetShareStatusReq&, GetShareStatusAck& ack)
{
    const Shares& shares = sharesOf(call);
    ack.total_share_count = shares.total;
    // The field is one byte: 300 shares are reported as 255.
    ack.share_count_of_today = static_cast<std::uint8_t>(std::min(shares.today, 255));
    ack.today_time = static_cast<std::int32_t>(call.now);
}

/// The first share ever pays gold, the first of each later day silver by the level, and the others nothing.
void shared(Call& call, const ShareReq&, ShareAck& ack)
{
    Shares& shares = sharesOf(call);
    // Tested before the counters rise, so only the day's first share gets in here.
    if (shares.today == 0) {
        const bool first = shares.total == 0;
        const int money = first ? MONEY_GOLD : MONEY_SILVER;
        // At level 12 a later day's first share pays 12000 silver.
        const int amount = first ? kFirstShareGold : kSilverPerLevel * call.account.actor.level;
        call.account.grant(GOODS_KIND_MONEY, money, amount);
        ack.reward.goods_type = REWARD_NORMAL;
        ack.reward.goods_union.normal = {.item_type = GOODS_KIND_MONEY, .item_ptt_id = money, .item_count = amount};
    }
    ++shares.total;
    ++shares.today;
}

const Feature kShare("share", [](Routes& on) {
    on.request(sendInviter);
    on.request(resetInviter);
    on.request(listMilestones);
    on.request(claimMilestone);
    on.request(listInvitees);
    on.request([](Call& call, const GetInviteeRewardCountReq&, GetInviteeRewardCountAck& ack) {
        std::size_t count = 0;
        for (const auto& [id, slots] : call.state<Invitations>().fromInvitees)
            count += waiting(slots);
        // The sum over all invitees may pass what a signed byte holds: 13 full lists make 130,
        // sent as 127.
        ack.count = static_cast<std::int8_t>(std::min<std::size_t>(count, INT8_MAX));
    });
    on.request(pullFromInvitee);
    on.request(describeInviter);
    on.request([](Call& call, const GetInviterRewardCountReq&, GetInviterRewardCountAck& ack) {
        // Needs no such limit, as leave keeps this single list to 10 slots.
        ack.count = static_cast<std::int8_t>(waiting(call.state<Invitations>().fromInviter));
    });
    on.request(pullFromInviter);
    on.request(shareStatus);
    on.request(shared);
    // Runs while the login reply is being filled, and changes the inviter's state, not the reply.
    on.fill([](Call& call, ActorLoginAck&) { rewardInviterOfLogin(call); });
    // A player whose invitee waits with a reward of each kind, and who has an inviter with one for him.
    on.arrangement("invited", [](Call& call) {
        Account* inviter = call.other(10001);
        Account* invitee = call.other(10002);
        // The arrangement depends on both of these accounts being there.
        require(inviter && invitee);
        auto& mine = call.state<Invitations>();
        mine.inviter = inviter->actor.id;
        mine.fromInviter = {pearlReward(kSkyPearl, kPearlsOfAnInviter)};
        mine.invitees = {invitee->actor.id};
        mine.fromInvitees[invitee->actor.id] = {energyReward(kEnergyOfALogin), pearlReward(kLandPearl, 2)};
        // Both neighbours get their half of the link too, as sendInviter would have written it.
        call.stateOf<Invitations>(*invitee).inviter = call.account.actor.id;
        call.stateOf<Invitations>(*inviter).invitees.push_back(call.account.actor.id);
    });
});

} // namespace
} // namespace standin
