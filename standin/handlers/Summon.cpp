// The three summons, their prices and their free draws.

#include "proto/lottery.h"
#include "res/table/TableSet.h"
#include "standin/Feature.h"
#include "standin/handlers/Rules.h"

using namespace qv_proto;

namespace standin {
namespace {

// The value also feeds the star rating in `drawPrize`, which adds a roll between 2 and 3 to it, so
// renumbering the pools would change what they yield.
enum Pool { kSpirit = 1, kLand, kSky };
constexpr std::int64_t kSkyCost = 10, kLandCost = 5, kSpiritCost = 2;
constexpr int kNoSpiritPearls = 32, kNoSkyPearls = 34;
constexpr int kSpiritCoolDown = 300, kFreeSpiritsADay = 3;

struct FreeDraws {
    static constexpr auto kName = "freeDraws";
    std::int64_t day = 0;
    int spiritsTaken = 0;
    std::int64_t spiritDue = 1; ///< 0 would tell the client "never"
    std::int64_t landDue = 0;

    void fields(Archive& archive)
    {
        archive("day", day);
        archive("spiritsTaken", spiritsTaken);
        archive("spiritDue", spiritDue);
        archive("landDue", landDue);
    }
};

// Both handlers that need the free draws come through here, so the daily count is brought up to
// date before it is read or raised. Only the count starts afresh with the day; the two due times
// carry over.
FreeDraws& freeDrawsToday(Call& call)
{
    auto& draws = call.state<FreeDraws>();
    // `std::exchange` stores today and hands back the day of the last look, so one line both
    // compares and updates.
    if (std::exchange(draws.day, today(call)) != today(call))
        draws.spiritsTaken = 0;
    return draws;
}

void tellPrices(Call& call, const LotteryConfigReq&, LotteryConfigAck& ack)
{
    const FreeDraws& draws = freeDrawsToday(call);
    ack.sky_pearl_cost = kSkyCost;
    ack.land_pearl_cost = kLandCost;
    ack.spirit_pearl_cost = kSpiritCost;
    ack.spirit_remain = kFreeSpiritsADay - draws.spiritsTaken;
    ack.spirit_ts = draws.spiritDue;
    ack.land_ts = draws.landDue;
}

void takeFreeDraw(Call& call, const ActorLotteryReq& request)
{
    FreeDraws& draws = freeDrawsToday(call);
    const bool isSpirit = request.type == kSpirit;
    // A reference, so the time tested below and the time written at the end are the same field.
    std::int64_t& due = isSpirit ? draws.spiritDue : draws.landDue;
    // A free draw is a single one, and a request at exactly the due second passes.
    require(request.count == 1 && request.type != kSky && call.now >= due);
    // The count is raised inside the test, and short-circuiting keeps land draws from touching it.
    require(!isSpirit || ++draws.spiritsTaken <= kFreeSpiritsADay);
    // A spirit draw at second 1000 makes the next one due at 1300; a land draw waits a whole day.
    due = call.now + (isSpirit ? kSpiritCoolDown : kSecondsPerDay);
}

void payForDraws(Account& account, const ActorLotteryReq& request)
{
    if (request.type == kSpirit)
        return account.spend(GOODS_KIND_ITEM, kSpiritPearl, kSpiritCost * request.count, kNoSpiritPearls);
    if (request.type == kSky)
        return account.spend(GOODS_KIND_ITEM, kSkyPearl, kSkyCost * request.count, kNoSkyPearls);
    // Ten land draws cost as much as nine: 5 * 9 = 45, while one costs 5.
    const std::int64_t price = kLandCost * std::min<int>(request.count, 9);
    // Pearls go first and gold covers the rest one for one: a price of 45 with 12 pearls in hand
    // takes 12 pearls and 33 gold.
    const std::int64_t pearls = std::min(price, account.items(kLandPearl));
    account.spend(GOODS_KIND_ITEM, kLandPearl, pearls);
    account.pay(MONEY_GOLD, price - pearls);
}

/// The first draw is always a hero. The last four of ten are one of each other kind of prize.
void drawPrize(Call& call, int pool, int index, ActorLotteryAck& ack)
{
    constexpr std::uint16_t kFragments = 3;
    Account& account = call.account;
    const int star = pool + call.random.between(2, 3);
    const std::uint16_t hero = call.pickHero(star);
    // With 4 stars and a first roll of 2 the item is 2 * 1000 + 4 * 100 + 1 = 2401 and the scroll
    // 401.
    const std::uint16_t item = call.random.between(1, 4) * 1000 + star * 100 + 1, scroll = star * 100 + 1;
    switch (index) {
    case 6:
        account.grant(GOODS_KIND_CARD_FRAGMENT, hero, kFragments);
        // Written before the next line raises the count, so both arrays use the same index.
        ack.card_fragments_inc[ack.card_fragment_count] = kFragments;
        ack.card_fragments[ack.card_fragment_count++] = {.ptt_id = hero, .count = kFragments};
        break;
    case 7: ack.equipments[ack.equip_count++] = account.addEquipment(item); break;
    case 8:
        account.grant(GOODS_KIND_EQUIP_FRAGMENT, item, kFragments);
        ack.equip_fragments_inc[ack.equip_fragment_count] = kFragments;
        ack.equip_fragments[ack.equip_fragment_count++] = {.ptt_id = item, .count = kFragments};
        break;
    case 9:
        account.grant(GOODS_KIND_SCROLL, scroll, 1);
        ack.scrolls[ack.scroll_count++] = {.ptt_id = scroll, .count = 1};
        break;
    default: ack.cards[ack.cards_count++] = account.addCard(hero);
    }
}

void summon(Call& call, const ActorLotteryReq& request, ActorLotteryAck& ack)
{
    // Checked before anything is paid or drawn, because the type goes into the star rating and the
    // count sets how far the prize index runs.
    require(request.type >= kSpirit && request.type <= kSky && (request.count == 1 || request.count == 10));
    if (request.is_free)
        takeFreeDraw(call, request);
    else
        payForDraws(call.account, request);
    for (int i = 0; i < request.count; ++i)
        drawPrize(call, request.type, i, ack);
    // One sky pearl for each land draw, free or paid, granted before the balances below are read
    // so that the reply includes it.
    if (request.type == kLand)
        call.account.grant(GOODS_KIND_ITEM, kSkyPearl, request.count);

    ack.sky_pearl = call.account.items(kSkyPearl);
    ack.land_pearl = call.account.items(kLandPearl);
    ack.spirit_pearl = call.account.items(kSpiritPearl);
    ack.gold = call.account.gold();
    ack.silver = call.account.silver();
}

const Feature kSummon("summon", [](Routes& on) {
    on.request(tellPrices);
    on.request(summon);
});

} // namespace
} // namespace standin
