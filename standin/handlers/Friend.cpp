// Friends: the list, the search by name, at random and by shaking, invitations, visits, slots bought for gold, and the
// private messages, kept for a receiver until they confirm them. A seeded player accepts every invitation at once.

#include "proto/friend.h"
#include "proto/arena.h"
#include "res/table/TableSet.h"
#include "standin/Feature.h"
#include "standin/handlers/Arena.h"
#include "standin/handlers/Friends.h"
#include "standin/handlers/Players.h"
#include "standin/handlers/Rules.h"

#include <charconv>
#include <map>
#include <set>

using namespace qv_proto;

namespace standin {
namespace {

namespace code {
// These go to require as the reason for a refusal, one for each condition that the handlers below
// tell apart. A player who answers an invitation that is not there gets 41, for instance.
constexpr int kGoneInvitation = 41;
constexpr int kAlreadyFriends = 12016;
constexpr int kListFull = 12017;
constexpr int kTheirListFull = 12018;
constexpr int kSelf = 12019;
constexpr int kVisitedToday = 12020;
constexpr int kNoSlotsForSale = 12021;
constexpr int kNotAFriend = 12022;
} // namespace code

// One price for each purchase in turn, so the length of the list is also the limit: four
// purchases, or twenty extra slots.
constexpr std::array kSlotPrices{500, 1000, 2000, 5000};
// buySlots also divides by this to find how many purchases were made, so extraSlots has to stay a
// multiple of it.
constexpr int kSlotsPerPurchase = 5;
// The visitor gets this for each friend on the list, and each friend who is online gets it once as
// well.
constexpr int kPearlsPerVisit = 10;
// Limits on how many entries go into one reply, whatever the state holds.
constexpr std::size_t kMostFound = 10, kMostInvitations = 50, kMostOfflineAtOnce = 60;
constexpr std::size_t kRankedPlayers = 100;

int friendMax(const Call& call, const Account& whose)
{
    const auto* level = call.tables.table<qv_res::Character>().find(whose.actor.level);
    // A level without a row in the table allows no friends of its own and leaves just the bought
    // slots.
    return (level ? level->friends_max : 0) + call.readState<Friends>(whose).extraSlots;
}

ActorFriendInfo infoOf(const Call& call, const Account& player)
{
    ActorFriendInfo info{};
    describePlayer(call, player, info);
    // The invite code is the actor id plus 100000, so player 42 has the code 100042. ownerOfCode
    // subtracts the same number, and the two must change together.
    info.invcode = player.actor.id + 100000;
    return info;
}

void befriend(Call& call, Account& one, Account& other)
{
    // Friendship is kept on both sides, so the body runs once each way. It applies no limit on the
    // number of friends; that is left to the callers.
    for (auto [who, whom] : {std::pair{&one, &other}, std::pair{&other, &one}}) {
        Friends& state = call.stateOf<Friends>(*who);
        // Invitations in either direction end here, so neither player is left with one from
        // somebody who is now a friend.
        std::erase(state.inviters, whom->actor.id);
        // New friends go to the front, so the list runs from the latest to the oldest; the test
        // keeps a repeated call from entering a friend twice.
        if (!state.has(whom->actor.id))
            state.friends.insert(state.friends.begin(), whom->actor.id);
    }
}

/// The confirmation that `receiver`, one of the two, gets: it tells how long the other, the new friend, has been away.
void fillConfirmation(const Call& call, FriendAddConfirmAck& ack, const Account& inviter, const Account& invitee,
                      std::uint8_t confirm, const Account& receiver)
{
    ack.confirm_op = confirm;
    ack.inviter = infoOf(call, inviter);
    ack.invitee = infoOf(call, invitee);
    // The comparison is by address, so the receiver must be the very object passed as inviter or
    // invitee; a copy would be taken for the invitee.
    const Account& newFriend = &receiver == &inviter ? invitee : inviter;
    ack.online_seconds = static_cast<std::uint32_t>(secondsOffline(call, newFriend));
}

Account& requireOther(Call& call, std::uint64_t id)
{
    Account* other = call.other(id);
    // An unknown id and the caller's own are refused for different reasons. Callers can use the
    // reference without a test of their own.
    require(other != nullptr && other != &call.account, other ? code::kSelf : refusal::kInvalid);
    return *other;
}

/// Players who are neither the caller nor friends, for a search.
std::vector<const Account*> strangers(const Call& call)
{
    const Friends& mine = call.readState<Friends>(call.account);
    std::vector<const Account*> found;
    // Accounts that have no name yet are left out as well. The result keeps the order of
    // everyone().
    for (const Account* each : call.everyone())
        if (each->actor.id != call.account.actor.id && !mine.has(each->actor.id) && !each->actor.name.empty())
            found.push_back(each);
    return found;
}

/// The player whose invite code the text is, other than the caller; null for none.
const Account* ownerOfCode(const Call& call, std::string_view text)
{
    constexpr std::uint64_t kCodeOffset = 100000;
    std::uint64_t code = 0;
    // The whole text must be a number: from_chars takes no sign or space for an unsigned value,
    // and it reports one that is too large. Thus "100042" leads to player 42, while "100042x"
    // leads to nobody.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
    // The lower bound also keeps the unsigned subtraction below from wrapping round to a huge id.
    if (error != std::errc() || end != text.data() + text.size() || code <= kCodeOffset)
        return nullptr;
    for (const Account* each : call.everyone())
        if (each->actor.id == code - kCodeOffset && each->actor.id != call.account.actor.id)
            return each;
    return nullptr;
}

/// Who shook lately, by actor id, with the second of their last shake; forgotten once the window has passed.
struct Shakes {
    static constexpr auto kName = "shakes";
    // The map is shared by all players and not kept per account, because one player's shake has to
    // be seen by the next. It holds one time per player, so a new shake replaces the last.
    std::map<std::uint64_t, std::int64_t> at;
    void fields(Archive& archive) { archive("at", at); }
};

void fillFound(const Call& call, ActorSearchAck& ack, std::span<const Account* const> players)
{
    ack.count = 0;
    // A longer list is cut to its first ten, so the callers put the best matches in front.
    for (const Account* player : players.first(std::min(players.size(), kMostFound)))
        ack.actors[ack.count++] = infoOf(call, *player);
}

/// So many of the pool, drawn at random, after those already picked.
std::vector<const Account*> drawn(Call& call, std::vector<const Account*> pool, std::vector<const Account*> picked,
                                  std::size_t wanted)
{
    // It ends early when the pool runs out, so fewer than wanted may come back. Those already
    // picked count towards the number.
    while (!pool.empty() && picked.size() < wanted) {
        const auto at = pool.begin() + call.random.between(0, static_cast<int>(pool.size()) - 1);
        picked.push_back(*at);
        // A drawn player leaves the pool, so nobody is picked twice.
        pool.erase(at);
    }
    return picked;
}

/// Those of the strangers who shook within the last seconds, the latest first, and others at random after them: two
/// phones shaken together find each other. The shake is kept for those who shake next.
std::vector<const Account*> shakenWith(Call& call, std::vector<const Account*> strangers)
{
    constexpr std::int64_t kShakeWindowSeconds = 10;
    constexpr std::size_t kShakeFinds = 3;
    auto& shakes = call.shared<Shakes>().at;
    // Old shakes go first, so that being in the map means having shaken within the window. One of
    // exactly ten seconds ago still counts.
    std::erase_if(shakes, [&](const auto& shake) { return call.now - shake.second > kShakeWindowSeconds; });
    std::vector<const Account*> shook;
    for (const Account* each : strangers)
        if (shakes.contains(each->actor.id))
            shook.push_back(each);
    // The sort looks up the time of each player with at(), which works because only those found in
    // the map were collected.
    std::ranges::stable_sort(shook, std::greater{}, [&](const Account* each) { return shakes.at(each->actor.id); });
    // Those who shook leave the pool, so the random draw cannot name them a second time.
    std::erase_if(strangers, [&](const Account* each) { return shakes.contains(each->actor.id); });
    // The shake is entered after the lookup. Of two who shake together the first may thus find
    // strangers at random, while the second finds the first.
    shakes[call.account.actor.id] = call.now;
    if (shook.size() > kShakeFinds)
        shook.resize(kShakeFinds);
    // Random players fill up to three: if one other player shook, two more are drawn.
    return drawn(call, std::move(strangers), std::move(shook), kShakeFinds);
}

void search(Call& call, const ActorSearchReq& request, ActorSearchAck& ack)
{
    ack.search_type = request.search_type;
    std::vector<const Account*> found = strangers(call);
    switch (request.search_type) {
    case SEARCH_BY_NAME: {
        const std::string name(ombrel_kbr::textOf(request.ctx.name_ctx.name));
        require(!name.empty());
        // A name of digits may be an invite code, which finds its player even among friends.
        if (const Account* coded = ownerOfCode(call, name)) {
            // The code comes before the name, and its owner is then the sole result. A number that
            // is nobody's code, such as 2024, goes on to the search by name.
            found = {coded};
            break;
        }
        // The text may stand anywhere in the name, and upper and lower case count as different.
        std::erase_if(found, [&name](const Account* each) { return each->actor.name.find(name) == std::string::npos; });
        break;
    }
    case SEARCH_RANDOM: found = drawn(call, std::move(found), {}, kMostFound); break;
    case SEARCH_BY_SHAKE: found = shakenWith(call, std::move(found)); break;
    // An unknown kind of search is refused; it does not come back as an empty result.
    default: require(false);
    }
    fillFound(call, ack, found);
}

void invite(Call& call, const FriendAddReq& request, FriendAddAck& ack)
{
    Account& invitee = requireOther(call, request.invitee_id);
    Friends& mine = call.state<Friends>();
    // The checks run before anything is written. Both lists need room, since a friendship takes a
    // place in each.
    require(!mine.has(invitee.actor.id), code::kAlreadyFriends);
    require(std::ssize(mine.friends) < friendMax(call, call.account), code::kListFull);
    require(std::ssize(call.readState<Friends>(invitee).friends) < friendMax(call, invitee), code::kTheirListFull);
    ack.actor_id = call.account.actor.id;
    if (isSeeded(invitee)) {
        befriend(call, call.account, invitee);
        FriendAddConfirmAck& accepted = call.push<FriendAddConfirmAck>();
        // The caller is the inviter as well as the receiver here, so the time away that it tells
        // is the seeded player's.
        fillConfirmation(call, accepted, call.account, invitee, 1, call.account);
        return;
    }
    // Two who invite each other are friends at once.
    if (std::ranges::count(mine.inviters, invitee.actor.id) > 0) {
        // The other player asked first, so they go into the confirmation as the inviter and the
        // caller as the invitee.
        befriend(call, call.account, invitee);
        // Pointers are used so that each side is the same object that fillConfirmation compares by
        // address; both players get a confirmation of their own.
        for (const Account* side : std::array<const Account*, 2>{&call.account, &invitee})
            fillConfirmation(call, call.pushTo<FriendAddConfirmAck>(*side), invitee, call.account, 1, *side);
        return;
    }
    Friends& theirs = call.stateOf<Friends>(invitee);
    // Inviting again adds no second entry, though the other player is still told each time.
    if (std::ranges::count(theirs.inviters, call.account.actor.id) == 0)
        theirs.inviters.push_back(call.account.actor.id);
    call.pushTo<FriendAddAck>(invitee).actor_id = call.account.actor.id;
}

void listInvitations(Call& call, const FriendAddListReq&, FriendAddListAck& ack)
{
    ack.count = 0;
    for (const std::uint64_t id : call.state<Friends>().inviters) {
        const Account* inviter = call.other(id);
        // Inviters whose account is not found are passed over, and the rest are listed in the
        // order they came, up to fifty.
        if (inviter && ack.count < kMostInvitations)
            ack.invitees[ack.count++] = infoOf(call, *inviter);
    }
}

void answer(Call& call, const FriendAddConfirmReq& request, FriendAddConfirmAck& ack)
{
    Account& inviter = requireOther(call, request.inviter_id);
    Friends& mine = call.state<Friends>();
    // Without this test a player could become anyone's friend by confirming an invitation that was
    // not made. An answered one is gone, so a second answer fails here as well.
    require(std::ranges::count(mine.inviters, inviter.actor.id) > 0, code::kGoneInvitation);
    require(request.confirm_op <= 1);
    const bool accepts = request.confirm_op == 1;
    if (accepts) {
        // Just an acceptance needs room; a full list does not keep the player from declining.
        require(std::ssize(mine.friends) < friendMax(call, call.account), code::kListFull);
        befriend(call, inviter, call.account);
    } else {
        // Declining removes the invitation from the caller's list; on acceptance befriend does
        // that.
        std::erase(mine.inviters, inviter.actor.id);
    }
    fillConfirmation(call, ack, inviter, call.account, request.confirm_op, call.account);
    FriendAddConfirmAck& told = call.pushTo<FriendAddConfirmAck>(inviter);
    // Both players get the same confirmation except for the time away, which for each of them is
    // the other's.
    fillConfirmation(call, told, inviter, call.account, request.confirm_op, inviter);
}

void removeFriend(Call& call, const FriendDelReq& request, FriendDelAck& ack)
{
    // The request names who removes whom, and the caller can do it in no name but their own.
    require(request.deleter_id == call.account.actor.id);
    Account& other = requireOther(call, request.deletee_id);
    require(call.state<Friends>().has(other.actor.id));
    std::erase(call.state<Friends>().friends, other.actor.id);
    // Both sides must go together, or the other player would keep a friend who no longer lists
    // them.
    std::erase(call.stateOf<Friends>(other).friends, call.account.actor.id);
    ack.deleter_id = request.deleter_id;
    ack.deletee_id = request.deletee_id;
    call.pushTo<FriendDelAck>(other) = ack;
}

void list(Call& call, const FriendListReq& request, FriendListAck& ack)
{
    const auto& friends = call.state<Friends>().friends;
    // The field holds one byte, so the total is capped at 255 instead of wrapping round.
    ack.total_friend_count = static_cast<std::uint8_t>(std::min<std::size_t>(friends.size(), 255));
    ack.count = 0;
    // start_index counts places in the stored list. A start past its end gives an empty page, and
    // an account not found takes no room on the page.
    for (std::size_t i = request.start_index; i < friends.size() && ack.count < request.count; ++i) {
        const Account* each = call.other(friends[i]);
        if (!each)
            continue;
        ack.friends[ack.count] = infoOf(call, *each);
        // A visit goes to all friends at once and the day is kept once, so this is the same for
        // each friend on the page.
        ack.visited[ack.count] = call.state<Friends>().visitDay == today(call);
        ack.online_seconds[ack.count] = static_cast<std::uint32_t>(secondsOffline(call, *each));
        ++ack.count;
    }
}

void ranks(Call& call, const FriendRankPosReq&, FriendRankPosAck& ack)
{
    ack.count = 0;
    // Friends whose account is not found are left out, so entries are told apart by actor_id and
    // not by their place in the list.
    for (const std::uint64_t id : call.state<Friends>().friends)
        if (const Account* each = call.other(id); each && ack.count < kRankedPlayers)
            ack.frp[ack.count++] = {.actor_id = id, .rank_pos = arenaPlaceOf(call, *each)};
}

void searchRanks(Call& call, const ArenaPosQueryReq& request, ArenaPosQueryAck& ack)
{
    ack.count = request.count;
    for (std::size_t i = 0; i < request.each_actor_ids().size(); ++i) {
        ack.actor_ids[i] = request.actor_ids[i];
        const Account* each = call.other(request.actor_ids[i]);
        // Entries keep the order of the request, so an unknown player still gets one, with the
        // place 0.
        ack.pos[i] = each ? arenaPlaceOf(call, *each) : 0;
    }
}

void visitAll(Call& call, const FriendVisitReq& request, FriendVisitAck& ack)
{
    require(request.type == VISIT_ALL_FRIENDS);
    Friends& mine = call.state<Friends>();
    // One visit a day covers the whole list. A friend who is added later the same day has to wait
    // for the next.
    require(mine.visitDay != today(call), code::kVisitedToday);
    mine.visitDay = today(call);
    ack.visit_count = static_cast<std::uint8_t>(std::min<std::size_t>(mine.friends.size(), 255));
    // The count in the reply stops at 255 but the reward does not, and friends who are offline
    // count too: seven friends bring 70 pearls.
    ack.reward_spirit_pearl = static_cast<std::int32_t>(mine.friends.size()) * kPearlsPerVisit;
    call.account.grant(GOODS_KIND_ITEM, kSpiritPearl, ack.reward_spirit_pearl);
    ack.curr_spirit_pearl = static_cast<std::int32_t>(call.account.items(kSpiritPearl));
    for (const std::uint64_t id : mine.friends) {
        Account* visited = call.other(id);
        // Friends who are offline get neither pearls nor a message.
        if (!visited || !call.isOnline(*visited))
            continue;
        visited->grant(GOODS_KIND_ITEM, kSpiritPearl, kPearlsPerVisit);
        FriendBeVisitedAck& told = call.pushTo<FriendBeVisitedAck>(*visited);
        told.visit_rid = call.account.actor.id;
        ombrel_kbr::setText(told.visit_name, call.account.actor.name);
        told.visitee_rid = id;
        told.reward_goods_type = GOODS_KIND_ITEM;
        told.reward_goods_id = kSpiritPearl;
        told.reward_goods_count = kPearlsPerVisit;
        // Read after the grant, so the friend sees the new total, just as the caller's own total
        // above is read after theirs.
        told.reward_goods_total_count = static_cast<std::int32_t>(visited->items(kSpiritPearl));
    }
}

void buySlots(Call& call, const FriendSlotBuyReq&, FriendSlotBuyAck& ack)
{
    Friends& mine = call.state<Friends>();
    // The slots bought so far give the number of the purchase: 0 slots lead to the price 500, 10
    // slots to 2000, and with 20 the index is 4 and the sale is refused.
    const std::size_t purchase = static_cast<std::size_t>(mine.extraSlots / kSlotsPerPurchase);
    require(purchase < kSlotPrices.size(), code::kNoSlotsForSale);
    call.account.pay(MONEY_GOLD, kSlotPrices[purchase]);
    mine.extraSlots += kSlotsPerPurchase;
    // buy_count is what this purchase added, while friend_slot_inc is the sum of all of them.
    // After the second purchase they are 5 and 10.
    ack.buy_count = kSlotsPerPurchase;
    ack.friend_slot_inc = static_cast<std::uint8_t>(mine.extraSlots);
    ack.gold_cost = kSlotPrices[purchase];
    ack.gold = call.account.gold();
}

/// Keeps a message for its receiver, and hands it over at once if they are connected.
void deliver(Call& call, Account& receiver, std::uint64_t sender, std::string_view text, std::int64_t time)
{
    Friends& theirs = call.stateOf<Friends>(receiver);
    // Ids rise by one for each receiver and are not used again after messages are confirmed, so a
    // range of ids keeps naming the same messages.
    FriendMessage& kept = theirs.waiting.emplace_back(
        FriendMessage{.id = ++theirs.lastMessageId, .sender = sender, .text = std::string(text), .time = time});
    // The message stays in the waiting list even when it is pushed; confirmMessages is what
    // removes it.
    if (!call.isOnline(receiver))
        return;
    FChatStruct& pushed = call.pushTo<PushFChatAck>(receiver).fchat_struct;
    pushed = {.fchat_rid = kept.id, .sender_id = sender, .send_time = static_cast<std::int32_t>(time)};
    // The text is set after the assignment above, which replaces the whole struct and would wipe
    // it.
    ombrel_kbr::setText(pushed.content, text);
}

void sendMessage(Call& call, const SendFChatReq& request, SendFChatAck& ack)
{
    Account& receiver = requireOther(call, request.target_person_id);
    // The caller's own list is enough for this test, as befriend and removeFriend change both
    // sides together.
    require(call.state<Friends>().has(receiver.actor.id), code::kNotAFriend);
    const std::string_view text = ombrel_kbr::textOf(request.content);
    require(!text.empty());
    ombrel_kbr::setText(ack.content_echo, text);
    deliver(call, receiver, call.account.actor.id, text, call.now);
}

void countWaiting(Call& call, const GetOfflineFChatCountReq&, GetOfflineFChatCountAck& ack)
{
    ack.send_time = static_cast<std::int32_t>(call.now);
    ack.count = static_cast<std::int32_t>(call.state<Friends>().waiting.size());
}

void fetchWaiting(Call& call, const GetOfflineFChatReq& request, GetOfflineFChatAck& ack)
{
    const auto& waiting = call.state<Friends>().waiting;
    // The batch is the smallest of what waits, what was asked for and sixty. With 75 waiting and
    // 100 asked for, 60 are sent and rest_num is 15.
    const std::size_t batch = std::min({waiting.size(), std::size_t{request.once_num}, kMostOfflineAtOnce});
    ack.count = static_cast<std::uint8_t>(batch);
    for (std::size_t i = 0; i < batch; ++i) {
        // Messages are read from the front, the oldest first, and stay in place, so asking again
        // without confirming returns the same ones.
        const FriendMessage& each = waiting[i];
        ack.fchat_list[i] = {
            .fchat_rid = each.id, .sender_id = each.sender, .send_time = static_cast<std::int32_t>(each.time)};
        ombrel_kbr::setText(ack.fchat_list[i].content, each.text);
    }
    ack.rest_num = static_cast<std::uint8_t>(std::min<std::size_t>(waiting.size() - batch, 255));
}

void confirmMessages(Call& call, const DeleteFChatReq& request, DeleteFChatAck& ack)
{
    require(request.min_fchat_rid <= request.max_fchat_rid);
    // Both ends of the range count. Messages outside it stay, including those that arrived since
    // with higher ids.
    std::erase_if(call.state<Friends>().waiting, [&request](const FriendMessage& each) {
        return each.id >= request.min_fchat_rid && each.id <= request.max_fchat_rid;
    });
    ack.token = request.token;
}

/// Five seeded friends, two invitations from seeded players and a dozen messages that came while the player was away.
void makeSociable(Call& call)
{
    constexpr int kFriends = 5, kInviters = 2, kMessages = 12;
    std::vector<Account*> seeded;
    // everyone() gives read-only accounts, so each one is looked up again through call.other() to
    // get one that can be changed.
    for (const Account* each : call.everyone())
        if (isSeeded(*each) && seeded.size() < kFriends + kInviters)
            seeded.push_back(call.other(each->actor.id));
    // The indices below rely on exactly seven: 0 to 4 become friends, 5 and 6 become inviters.
    require(seeded.size() == kFriends + kInviters);
    for (int i = 0; i < kFriends; ++i)
        befriend(call, call.account, *seeded[i]);
    // Arranged again, as on each round through the screens, it adds no second invitation from the same player.
    for (int i = kFriends; i < kFriends + kInviters; ++i)
        if (std::ranges::count(call.state<Friends>().inviters, seeded[i]->actor.id) == 0)
            call.state<Friends>().inviters.push_back(seeded[i]->actor.id);
    // The messages come in turn from the first two friends, one a minute: the first is dated 720
    // seconds ago and the last 60. They go in from the oldest on, so ids and times rise together.
    for (int i = 0; i < kMessages; ++i)
        deliver(call, call.account, seeded[i % 2]->actor.id, fmt::format("Are you there? ({})", i + 1),
                call.now - (kMessages - i) * 60);
}

const Feature kFriends("friends", [](Routes& on) {
    on.request(list);
    on.request(ranks);
    on.request(searchRanks);
    on.request(search);
    // Accepted without any effect, because the shake itself is entered when the search by shaking
    // arrives.
    on.request([](Call&, const ActorShakeRegisterReq&) {});
    on.request(invite);
    on.request(listInvitations);
    on.request(answer);
    on.request(removeFriend);
    on.request(visitAll);
    on.request(buySlots);
    on.request(sendMessage);
    on.request(countWaiting);
    on.request(fetchWaiting);
    on.request(confirmMessages);
    on.arrangement("sociable", makeSociable);
    // Undoes "sociable" for a tour that goes on to screens which a friend would change, such as the team fights'.
    on.arrangement("friendless", [](Call& call) {
        Friends& mine = call.state<Friends>();
        // The friends' own lists are cleaned while the caller's still tells who they are; emptying
        // it first would leave the friendship on their side.
        for (const std::uint64_t id : mine.friends)
            if (Account* other = call.other(id))
                std::erase(call.stateOf<Friends>(*other).friends, call.account.actor.id);
        // Bought slots and the day of the last visit are kept.
        mine.friends.clear();
        mine.inviters.clear();
        mine.waiting.clear();
    });
    on.arrangement("friends_of_all", [](Call& call) {
        // It stops at forty friends, counting those already there, and does not ask friendMax, so
        // the list may grow beyond what the level allows.
        for (const Account* each : call.everyone())
            if (isSeeded(*each) && std::ssize(call.state<Friends>().friends) < 40)
                befriend(call, call.account, *call.other(each->actor.id));
    });
});

} // namespace
} // namespace standin
