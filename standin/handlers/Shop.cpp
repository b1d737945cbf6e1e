// The mall and the bag, the paid functions, top-ups and the month card, a new name and a move to another server.

#include "proto/payment.h"
#include "proto/player.h"
#include "res/table/Managers.h"
#include "res/table/TableSet.h"
#include "standin/Feature.h"
#include "standin/handlers/Arena.h"
#include "standin/handlers/Rules.h"
#include "standin/handlers/Scrolls.h"
#include "standin/handlers/Vip.h"
#include "standin/wire/Directory.h"

#include <charconv>

using namespace qv_proto;

namespace standin {
namespace {

// Sells goods and services to the caller's account and keeps the counts that limit them. Ledger
// holds those counts and is reached through ledgerOf, which starts a new day before a handler
// reads it. Payments raise the day's top-up there, and that sum decides in turn whether caskets
// and a month card may be bought. Buying a gift and using an item both end in openGift, while the
// paid functions go from performOrRefuse through perform to charge, which turns items or gold into
// a number of items. The month card keeps a state of its own and works out its pool from the date.
constexpr int kLimitReached = 118;

// Ids of items in the bag; use looks up a gift under the same number.
enum Item {
    kEnergyBun = 5,
    kBattleTea = 6,
    kMoonCasket = 15,
    kWisdomPotion = 16,
    kScrollWard = 18,
    kLuckyPouch = 20,
    kHeroTrunk = 21
};
// The values of func_id that perform knows; it refuses others.
enum Function {
    kRestoreEnergy = 1,
    kBuyArenaChallenges = 6,
    kRestorePk = 11,
    kDrinkPotions = 20,
    kRobberyProtection = 22,
    kBuyArenaProtection = 23
};
constexpr int kGoldPerArenaChallenge = 100, kSecondsPerBanner = 2 * 60 * 60;
// The gold prices are also divisors: charge divides the gold offered by them to get the number of
// items.
constexpr int kEnergyPerBun = 20, kGoldPerBun = 10, kPkPerTea = 10, kGoldPerTea = 80, kExpPerPotion = 100;
constexpr int kSecondsPerWard = 4 * 3600, kGoldPerWard = 50;
constexpr int kUsedAsBoughtGift = 1;

/// What the stand-in payment services sell; a Xiaomi order names its own gold, as "mi-order-600".
constexpr int kGoldPerTopUp = 300, kMostGoldPerOrder = 100'000;
constexpr std::string_view kXiaomiOrder = "mi-order-";
// A card of grade 2 adds 40 gold a day, 1200 over its 30 days.
constexpr int kMonthCardDays = 30, kDailyGoldPerCardGrade = 20;
constexpr int kFirstRenameFee = 100;

/// A server is offered by its zone, and asked for by its id in the directory.
struct Destination {
    std::uint16_t zone, id;
};
// The client is sent 102 and answers with 0x0201, so the two numbers must not be mixed up.
constexpr Destination kDestinations[] = {{102, 0x0201}, {103, 0x0301}};

// Most of this belongs to the day in day and is cleared by ledgerOf. Renames are kept for good,
// and so are the counts of mall rows whose limit is not a daily one.
struct Ledger {
    static constexpr auto kName = "shop";
    std::int64_t day = 0;                ///< since 1970
    std::map<std::uint16_t, int> bought; ///< by mall row
    std::uint8_t energyRestores = 0;
    int arenaChallengesBought = 0;
    // Gold topped up today, and the part of it that caskets have used; the second may not pass the
    // first.
    int toppedUp = 0, topUpSpent = 0;
    int renames = 0;

    void fields(Archive& archive)
    {
        archive("day", day)("bought", bought)("energyRestores", energyRestores)("renames", renames);
        archive("toppedUp", toppedUp)("topUpSpent", topUpSpent)("arenaChallengesBought", arenaChallengesBought);
    }
};

// The pool is not stored: it follows from the grade, the first day and what was drawn, so nothing
// has to run daily. With grade 0 and nothing drawn it is 0.
struct MonthCard {
    static constexpr auto kName = "monthCard";
    int grade = 0; ///< 0 for none
    std::int64_t firstDay = 0;
    int drawn = 0;

    // 0 on the day of purchase and at most 30. An account without a card has firstDay 0, far in
    // the past, and so comes out at 30, which is a card that has run out.
    int daysRun(std::int64_t now) const
    {
        return std::min<std::int64_t>(now / kSecondsPerDay - firstDay, kMonthCardDays);
    }
    // The day of purchase counts, hence the 1. On the third day of a grade 2 card, 3 * 2 * 20
    // makes 120, less 40 drawn leaves 80. The sum stops at 30 days, but gold not drawn by then can
    // still be drawn.
    int pool(std::int64_t now) const
    {
        return std::min(daysRun(now) + 1, kMonthCardDays) * grade * kDailyGoldPerCardGrade - drawn;
    }
    void fields(Archive& archive) { archive("grade", grade)("firstDay", firstDay)("drawn", drawn); }
};

/// With the counts of past days forgotten.
Ledger& ledgerOf(Call& call)
{
    // The limitBuyType whose counts restart each day; other types keep theirs.
    constexpr int kDailyLimit = 1;
    auto& ledger = call.state<Ledger>();
    if (ledger.day != today(call)) {
        // Set at once, so later calls on the same day leave the counts alone.
        ledger.day = today(call);
        ledger.energyRestores = 0;
        ledger.arenaChallengesBought = 0;
        ledger.toppedUp = ledger.topUpSpent = 0;
        for (const auto& row : call.tables.table<qv_res::GoodsMall>())
            if (row.limitBuyType == kDailyLimit)
                ledger.bought.erase(+row.id);
    }
    return ledger;
}

// Starts from ledgerOf, so yesterday's daily counts are never reported. Of the paid functions only
// the energy restores are listed.
void describeLimits(Call& call, const ActorLimitDataReq&, ActorLimitDataAck& ack)
{
    const Ledger& ledger = ledgerOf(call);
    for (const auto& [id, count] : ledger.bought)
        *ack.limit_data.add_buy_elems() = {.id = id, .op_count = static_cast<std::uint8_t>(count)};
    *ack.limit_data.add_use_elems() = {.id = kRestoreEnergy, .op_count = ledger.energyRestores};
}

// Writes totals as they stand, not gains, so it has to run after the changes it should show.
void describePoints(const Actor& actor, PropertyChange& change)
{
    change.energy = actor.energy;
    change.pkvalue = actor.pk;
    change.exp = actor.exp;
    change.curr_level = actor.level;
}

void openGift(Call& call, int giftId, int count, GoodsUseAck& ack)
{
    const auto& gift = rowOf<qv_res::Gifts>(call, giftId);
    // Multiplies in 64 bits, and hands grant the reply's goods list along with the amount.
    const auto give = [&](int kind, int id, std::int64_t each) {
        call.account.grant(kind, id, each * count, &ack.goods);
    };
    // Takes the upper figure of each money range, so the same gift always gives the same amounts.
    give(GOODS_KIND_MONEY, MONEY_SILVER, gift.silver_max);
    give(GOODS_KIND_MONEY, MONEY_STONE, gift.stone_max);
    give(GOODS_KIND_MONEY, MONEY_GOLD, gift.gold_max);
    give(gift.goods1_type, gift.goods1_ptt_id, gift.goods1_count);
    give(gift.goods2_type, gift.goods2_ptt_id, gift.goods2_count);
    give(gift.goods3_type, gift.goods3_ptt_id, gift.goods3_count);
    // Comes last, to include what the grants may have changed.
    describePoints(call.account.actor, ack.property);
}

void buy(Call& call, const GoodsBuyReq& request, GoodsBuyAck& ack)
{
    const auto* row = call.tables.row<qv_res::GoodsMall>(request.mall_id);
    require(row && row->can_buy && request.count > 0);
    Ledger& ledger = ledgerOf(call);
    if (row->limitBuyType != 0) {
        // The total with this purchase in it: 3 bought before and 2 now make 5, which a limit of 5
        // still allows.
        const int bought = ledger.bought[+row->id] += request.count;
        // A limitBuyNum of 0 sets no limit here and leaves it to the VIP rule below.
        require(row->limitBuyNum == 0 || bought <= row->limitBuyNum, kLimitReached);
        // Without a count of its own, an article for VIPs is sold up to the count of the buyer's level.
        const int vipLevel = call.account.actor.vipLevel;
        if (row->limitBuyNum == 0 && row->limitVIPLevel > 0)
            require(vipLevel >= row->limitVIPLevel && bought <= mallVipLimitCount(*row, vipLevel), kLimitReached);
    }
    // Widened before it is multiplied, so that a large count cannot overflow an int.
    const std::int64_t price = std::int64_t{row->money_value} * request.count;
    call.account.pay(row->money_type, price);
    // Caskets are tied to the day's top-up. With 600 topped up and 300 already used, one for 300
    // brings the sum to 600 and passes; the next is refused.
    if (row->goods_type == GOODS_KIND_ITEM && row->ptt_id == kMoonCasket)
        require((ledger.topUpSpent += price) <= ledger.toppedUp);

    // A gift never reaches the bag: it is opened at once, and a pushed GoodsUseAck tells the
    // client what was in it, beside the reply to the purchase.
    if (row->goods_type == GOODS_KIND_GIFT) {
        auto& opened = call.push<GoodsUseAck>();
        opened.use_reason = kUsedAsBoughtGift;
        openGift(call, row->ptt_id, request.count, opened);
    } else {
        call.account.grant(row->goods_type, row->ptt_id, request.count);
    }
    ack.mall_id = row->id;
    ack.type = row->goods_type;
    ack.ptt_id = row->ptt_id;
    ack.inc_count = request.count;
    // Counted after the grant, so it includes what was just bought.
    ack.cur_count = call.account.count(row->goods_type, row->ptt_id);
}

// Takes the items and fills in the part of the reply that names them. The points written here are
// those before a gift is opened; openGift writes them again.
void useUp(Call& call, int item, int count, GoodsUseAck& ack)
{
    call.account.spend(GOODS_KIND_ITEM, item, count);
    ack.type = GOODS_KIND_ITEM;
    ack.ptt_id = item;
    ack.use_count = count;
    describePoints(call.account.actor, ack.property);
}

/// An item holds the gift that has its id. The casket lasts until the move is made.
void use(Call& call, const GoodsUseReq& request, GoodsUseAck& ack)
{
    require(request.type == GOODS_KIND_ITEM && request.use_count > 0);
    // The items are spent before the gift is given. For the casket the count is 0, so the use is
    // answered while the casket stays for changeServer to take.
    useUp(call, request.ptt_id, request.ptt_id == kMoonCasket ? 0 : request.use_count, ack);
    if (request.ptt_id != kMoonCasket)
        openGift(call, request.ptt_id, request.use_count, ack);
}

/// Takes the items, or the gold that they are worth, and gives the number of items that this comes to.
int charge(Account& account, const ActorFuncReq& request, int item, int goldPerItem, ActorFuncAck& ack)
{
    // A goldPerItem of 0 means that the function takes the item only, as with banners and potions.
    // It also keeps the division at the end from being reached with 0.
    const bool inGold = goldPerItem > 0 && request.func_param1 == GOODS_KIND_MONEY && request.func_param2 == MONEY_GOLD;
    require(inGold || (request.func_param1 == GOODS_KIND_ITEM && request.func_param2 == item));
    // func_param3 is an amount of whatever is paid with: a number of items, or a sum of gold.
    account.spend(request.func_param1, request.func_param2, request.func_param3,
                  inGold ? refusal::kNoGold : refusal::kNoItem);
    ack.result_param1 = request.func_param1;
    ack.result_param2 = request.func_param2;
    ack.result_param3 = 1;
    ack.result_param4 = account.count(request.func_param1, request.func_param2);
    // 30 gold at 10 a bun comes to 3 buns, and 3 buns come to 3.
    return request.func_param3 / (inGold ? goldPerItem : 1);
}

/// Challenges for gold, as many as the player's VIP level allows each day; the price of one is the client's to say,
/// and must be the price.
void buyArenaChallenges(Call& call, const ActorFuncReq& request, ActorFuncAck& ack)
{
    const auto* vip = call.tables.row<qv_res::VIPConfig>(call.account.actor.vipLevel);
    // In 64 bits, so neither the sum with bought nor the price can overflow.
    const std::int64_t count = request.func_param4;
    // A reference into the ledger, so the addition below is kept.
    auto& bought = ledgerOf(call).arenaChallengesBought;
    require(request.func_param1 == GOODS_KIND_MONEY && request.func_param2 == MONEY_GOLD);
    // Here func_param3 is the price of a single challenge and func_param4 the number wanted,
    // unlike in charge.
    require(request.func_param3 == kGoldPerArenaChallenge && count > 0);
    constexpr int kArenaChallengesPrivilege = 6;
    // With 3 bought today and a privilege of 5, a request for 2 passes and one for 3 is refused.
    require(vip && bought + count <= VIPConfigManager::privilege(*vip, kArenaChallengesPrivilege).param, kLimitReached);
    call.account.spend(GOODS_KIND_MONEY, MONEY_GOLD, count * kGoldPerArenaChallenge, refusal::kNoGold);
    bought += static_cast<int>(count);
    // The ledger counts what was bought today; the arena standing holds what is left to play, and
    // both must rise.
    ArenaStanding& standing = standingOf(call);
    standing.challengesLeft += static_cast<int>(count);
    ack.property.arena_remain_count = static_cast<std::int16_t>(standing.challengesLeft);
    ack.result_param1 = request.func_param1;
    ack.result_param2 = request.func_param2;
    ack.result_param4 = call.account.gold();
}

/// A ward of the bag, or its price in gold for one who has none.
int chargeWards(Account& account, const ActorFuncReq& request, ActorFuncAck& ack)
{
    const bool namesWard = request.func_param1 == GOODS_KIND_ITEM && request.func_param2 == kScrollWard;
    // A request in gold, or one that the bag can cover, is charged as it stands.
    if (!namesWard || account.items(kScrollWard) >= request.func_param3)
        return charge(account, request, kScrollWard, kGoldPerWard, ack);
    // There is no mixed payment: 2 wards asked for with 1 in the bag cost 100 gold, which charge
    // divides by 50 to get 2 again. The reply then names gold as what was spent.
    ActorFuncReq inGold = request;
    inGold.func_param1 = GOODS_KIND_MONEY;
    inGold.func_param2 = MONEY_GOLD;
    inGold.func_param3 = request.func_param3 * kGoldPerWard;
    return charge(account, inGold, kScrollWard, kGoldPerWard, ack);
}

void perform(Call& call, const ActorFuncReq& request, ActorFuncAck& ack)
{
    Account& account = call.account;
    PropertyChange& change = ack.property;
    // Taken before any experience is gained, so the client can compare it with curr_level.
    change.prev_level = account.actor.level;
    if (request.func_id == kRestoreEnergy) {
        const auto* vip = call.tables.row<qv_res::VIPConfig>(account.actor.vipLevel);
        // The VIP row's param1 is the number of restores a day. One request counts as one restore,
        // however many buns it uses.
        require(vip && ledgerOf(call).energyRestores < vip->param1, kLimitReached);
        change.energy_add = kEnergyPerBun * charge(account, request, kEnergyBun, kGoldPerBun, ack);
        // Counted only once charge has gone through, so a refused payment does not use up a
        // restore.
        ++ledgerOf(call).energyRestores;
    } else if (request.func_id == kRestorePk) {
        change.pkvalue_add = kPkPerTea * charge(account, request, kBattleTea, kGoldPerTea, ack);
    } else if (request.func_id == kBuyArenaChallenges) {
        buyArenaChallenges(call, request, ack);
    } else if (request.func_id == kBuyArenaProtection) {
        change.arena_protection_time_inc = kSecondsPerBanner * charge(account, request, kTruceBanner, 0, ack);
        ArenaStanding& standing = standingOf(call);
        // Adds to protection that is still running, or starts from now if it has ended; two
        // banners bring 14400 seconds.
        standing.protectedUntil = std::max(standing.protectedUntil, call.now) + change.arena_protection_time_inc;
    } else if (request.func_id == kRobberyProtection) {
        require(request.func_param3 > 0);
        // The reply carries what protectFromRobbers returns, not the seconds that were paid for.
        change.rob_protection_time_inc =
            static_cast<std::uint64_t>(protectFromRobbers(call, kSecondsPerWard * chargeWards(account, request, ack)));
    } else {
        // The last branch also catches unknown functions, which are refused here before anything
        // is charged.
        require(request.func_id == kDrinkPotions);
        change.exp_add = kExpPerPotion * charge(account, request, kWisdomPotion, 0, ack);
    }
    account.actor.energy += change.energy_add;
    account.actor.pk += change.pkvalue_add;
    // Goes before describePoints, so that level and experience are reported as they are after the
    // gain.
    call.gainExp(change.exp_add);
    describePoints(account.actor, change);
}

/// A refusal names its function too, so that the client can take back the use that it has counted.
void performOrRefuse(Call& call, const ActorFuncReq& request, ActorFuncAck& ack)
{
    // Set outside the try block, so it is there whichever way perform ends.
    ack.func_id = request.func_id;
    try {
        perform(call, request, ack);
    } catch (const Refusal& refusal) {
        // The refusal stops here and becomes an ordinary reply with its code; other exceptions
        // pass through.
        ack.result = refusal.code;
    }
}

/// The gold that a payment bought: what its order names, or else what every other payment buys.
int goldPaidFor(const ActorBalanceQueryReq& request)
{
    if (request.type != PAYMENT_XIAOMI)
        return kGoldPerTopUp;
    const std::string_view order = ombrel_kbr::textOf(request.balance_query_union.xiaomi_cos);
    require(order.starts_with(kXiaomiOrder));
    const std::string_view digits = order.substr(kXiaomiOrder.size());
    int gold = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), gold);
    // The whole rest of the order must be a number from 1 to 100000. For "mi-order-600" the parse
    // ends at the last digit and gives 600; "600x" stops early, an empty rest is an error, and a
    // negative number fails the test for gold.
    require(error == std::errc{} && end == digits.data() + digits.size() && gold > 0 && gold <= kMostGoldPerOrder);
    return gold;
}

/// No store tells this server what was paid; the stand-in services say it in their orders, or sell one thing.
void settlePayment(Call& call, const ActorBalanceQueryReq& request, ActorBalanceQueryAck& ack)
{
    Actor& actor = call.account.actor;
    const int gold = goldPaidFor(request);
    call.account.grant(GOODS_KIND_MONEY, MONEY_GOLD, gold);
    // The day's sum, for caskets and the month card; topupTotal below is never reset here and
    // decides the VIP level.
    ledgerOf(call).toppedUp += gold;
    actor.topupTotal += gold;

    // Kept from before the loop, so that a payment which passes several levels is announced once,
    // from the old level.
    const int oldLevel = actor.vipLevel;
    for (const auto& vip : call.tables.table<qv_res::VIPConfig>())
        if (vip.consume <= actor.topupTotal)
            actor.vipLevel = std::max(actor.vipLevel, +vip.level);
    if (actor.vipLevel != oldLevel)
        announceVipChange(call, oldLevel);
    ack.balance = call.account.gold();
    ack.topup_total = actor.topupTotal;
    ack.vip_level = actor.vipLevel;
}

void describeMonthCard(Call& call, const QueryMonthCardInfoReq&, QueryMonthCardInfoAck& ack)
{
    const auto& card = call.state<MonthCard>();
    // 30 on the day of purchase and 0 from the thirtieth day after it, or with no card.
    ack.days_left = kMonthCardDays - card.daysRun(call.now);
    ack.is_buy = ack.days_left > 0;
    ack.mc_type = card.grade;
    ack.gold_draw = card.drawn;
    ack.gold_pool = card.pool(call.now);
    // The sum since the ledger's day began, not over a moving 24 hours.
    ack.recharge_in_24_hours = ledgerOf(call).toppedUp;
}

void buyMonthCard(Call& call, const BuyMonthCardReq& request, BuyMonthCardAck& ack)
{
    const auto* terms = call.tables.row<qv_res::MonthCardDiscountConfig>(request.type);
    const auto* offer = call.tables.table<qv_res::GoodsMall>().findFirst(
        [&](const auto& row) { return row.goods_type == GOODS_KIND_MONTH_CARD && row.ptt_id == request.type; });
    // The card must be on sale in the mall and have terms, and today's top-ups must reach the
    // threshold of its grade.
    require(offer && terms && ledgerOf(call).toppedUp >= terms->goldThreshold);
    call.account.pay(offer->money_type, offer->money_value);
    // Replaces the whole state: a card that is still running ends here, along with any gold left
    // in its pool.
    call.state<MonthCard>() = {request.type, today(call), 0};
    ack.type = request.type;
    ack.curr_gold = call.account.gold();
}

void drawPool(Call& call, const DrawMonthCardPoolReq&, DrawMonthCardPoolAck& ack)
{
    auto& card = call.state<MonthCard>();
    const int pool = card.pool(call.now);
    require(pool > 0);
    // Adding the whole pool to drawn brings it to 0, so a second draw on the same day is refused.
    card.drawn += pool;
    call.account.grant(GOODS_KIND_MONEY, MONEY_GOLD, pool);
    ack.gold_draw = pool;
    ack.curr_gold = call.account.gold();
}

// 100 for the first rename, 200 for the second; the count does not restart with the day.
int renameFee(Call& call)
{
    return kFirstRenameFee * (ledgerOf(call).renames + 1);
}

void changeName(Call& call, const ChangeNameReq& request, ChangeNameAck&)
{
    setName(call.account.actor, ombrel_kbr::textOf(request.new_name));
    // The fee is worked out before the count rises, or this rename would be charged at the next
    // one's price.
    call.account.pay(MONEY_GOLD, renameFee(call));
    ++ledgerOf(call).renames;
}

void listDestinations(Call&, const GetTransferableServerListReq&, GetTransferableServerListAck& ack)
{
    for (const Destination& destination : kDestinations)
        ack.server_ids[ack.count++] = destination.zone;
}

/// All open servers of the directory are this one, so the move only costs the casket. A closed server is offered as
/// the directory lists it, and refused.
void changeServer(Call& call, const ChangeServerReq& request, ChangeServerAck&)
{
    // Compares directory ids, so a request that names zone 102 is refused.
    require(std::ranges::count(kDestinations, +request.server_id, &Destination::id) == 1);
    require(isOpenServer(request.server_id));
    // Comes after both checks, so a refused move keeps the casket. Here 1 is really spent, and the
    // pushed reply tells the client so.
    useUp(call, kMoonCasket, 1, call.push<GoodsUseAck>());
}

const Feature kShop("shop", [](Routes& on) {
    on.newAccount([](Call& call) {
        call.account.grant(GOODS_KIND_ITEM, kWisdomPotion, 7);
        call.account.grant(GOODS_KIND_ITEM, kLuckyPouch, 3);
        call.account.grant(GOODS_KIND_ITEM, kHeroTrunk, 1);
    });
    // Removes all items at once and leaves the other kinds in the bag.
    on.arrangement("empty_bag", [](Call& call) { call.account.bag.erase(GOODS_KIND_ITEM); });

    on.request(describeLimits);
    on.request(buy);
    on.request(use);
    // The wrapper is registered, not perform, so refusals of paid functions reach the client as
    // replies.
    on.request(performOrRefuse);

    on.request(settlePayment);
    on.request([](Call& call, const QueryTopupTodayInfoReq&, QueryTopupTodayInfoAck& ack) {
        ack.topup_today = ledgerOf(call).toppedUp;
        ack.topup_consume_today = ledgerOf(call).topUpSpent;
    });
    on.request(describeMonthCard);
    on.request(buyMonthCard);
    on.request(drawPool);

    on.request([](Call& call, const QueryChangeNameStatReq&, QueryChangeNameStatAck& ack) {
        ack.change_name_fee = renameFee(call);
    });
    on.request(changeName);
    on.request(listDestinations);
    on.request(changeServer);
});

} // namespace
} // namespace standin
