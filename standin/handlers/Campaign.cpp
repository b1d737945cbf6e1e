// What the player has conquered in both campaigns, and the treasures of the story's chapters.

#include "proto/dungeon.h"
#include "res/table/TableSet.h"
#include "standin/Feature.h"
#include "standin/handlers/Conquests.h"
#include "standin/handlers/Rules.h"
#include "standin/handlers/Session.h"

#include <algorithm>

using namespace qv_proto;

namespace standin {
namespace {

// Reads the stars of the story's levels and the elite wins from Conquests, keeps the opened
// treasures in a state of its own, and answers the requests about both. A level's key is its drama
// times 100 plus its number from 1, and starsOf turns a drama into ten stars for the listing, the
// treasure check and the progress summary alike. Two arrangements fill the same states directly,
// so they must keep to these keys and bits.
constexpr int kLevelsPerDrama = 10;
constexpr int kFirstEliteLevel = 1010101;
constexpr int kPassGold = 50, kFullStarGold = 200;
enum Treasure { kPass, kFullStar };
// Bit 0 for the pass treasure and bit 1 for the full-star one, together 3. The same bits go out as
// has_got_reward.
constexpr int kBothTreasures = 1 << kPass | 1 << kFullStar;

struct Treasures {
    static constexpr auto kName = "treasures";

    std::map<int, int> taken; ///< By drama, a bit for each treasure.

    void fields(Archive& archive) { archive("taken", taken); }
};

// Looks the key up without inserting it, so asking about a level never played leaves the map as it
// was.
std::uint8_t valueOf(const std::map<int, int>& values, int key)
{
    return static_cast<std::uint8_t>(values.contains(key) ? values.at(key) : 0);
}

std::array<std::uint8_t, kLevelsPerDrama> starsOf(Call& call, int drama)
{
    // Refuses a drama the table lacks, which also keeps openTreasure from recording anything under
    // an invented id.
    require(call.tables.table<qv_res::Drama>().find(drama) != nullptr);
    std::array<std::uint8_t, kLevelsPerDrama> stars{};
    // Index 0 is level 1: drama 103 at index 8 reads key 10309.
    for (int index = 0; index < kLevelsPerDrama; ++index)
        stars[index] = valueOf(call.state<Conquests>().stars, drama * 100 + index + 1);
    return stars;
}

void describeDrama(Call& call, const GetDungeonInfoReq& request, GetDungeonInfoAck& ack)
{
    for (const std::uint8_t stars : starsOf(call, request.dungeon_id))
        ack.star[ack.stage_count++] = stars;
    ack.has_got_reward = valueOf(call.state<Treasures>().taken, request.dungeon_id);
}

void openTreasure(Call& call, const RealDungeonRewardReq& request, RealDungeonRewardAck& ack)
{
    // Bounds the type before it serves as a shift count below.
    require(request.type <= kFullStar);
    const bool isPass = request.type == kPass;
    // The weakest of the ten levels decides, so one unplayed level, at 0 stars, closes both
    // treasures.
    require(std::ranges::min(starsOf(call, request.dungeon_id)) >= (isPass ? 1 : kFullStars));
    int& taken = call.state<Treasures>().taken[request.dungeon_id];
    // Each treasure opens once. With taken at 1, type 1 tests 1 >> 1 = 0 and passes, after which
    // taken is 3 and both types are refused.
    require(!(taken >> request.type & 1));
    taken |= 1 << request.type;
    const int gold = isPass ? kPassGold : kFullStarGold;
    call.account.grant(GOODS_KIND_MONEY, MONEY_GOLD, gold);
    ack.rewards.goods_type = REWARD_NORMAL;
    ack.rewards.goods_union.normal = {.item_type = GOODS_KIND_MONEY, .item_ptt_id = MONEY_GOLD, .item_count = gold};
    pushPlayerData(call);
}

void countEliteFights(Call& call, const GetEliteDungeonFightCountReq&, GetEliteDungeonFightCountAck& ack)
{
    auto& conquests = call.state<Conquests>();
    // Has to come first, so that the counts read below belong to today.
    conquests.beginEliteDay(today(call));
    // The counts are the day's, which the levels' daily limits are taken against.
    for (int level = kFirstEliteLevel; conquests.eliteWins.contains(level); ++level)
        ack.conquer_count[ack.progress++] = valueOf(conquests.eliteWinsToday, level);
    ack.total_conquer_count = static_cast<std::uint8_t>(conquests.eliteFightsToday);
    ack.use_free_gold_large = conquests.usedFreeLargeChest;
    ack.agate_key_count = static_cast<std::int32_t>(call.account.items(kAgateKey));
    ack.gold_key_count = static_cast<std::int32_t>(call.account.items(kGoldKey));
}

void clearLevels(Call& call, int drama, int count, int stars)
{
    for (int number = 1; number <= count; ++number)
        call.state<Conquests>().stars[drama * 100 + number] = stars;
}

/// Half-way through 104, with the treasures of 102 and 103 unopened and five elite levels won.
void makeCampaigner(Call& call)
{
    for (const int drama : {101, 102, 103})
        clearLevels(call, drama, kLevelsPerDrama, kFullStars);
    clearLevels(call, 104, 4, kFullStars);
    auto& conquests = call.state<Conquests>();
    // Must follow clearLevels, which would overwrite it. It lowers level 9 of 103 and level 3 of
    // 104 to two stars.
    conquests.stars[10309] = conquests.stars[10403] = 2;
    call.state<Treasures>().taken[101] = kBothTreasures;
    for (int serial = 0; serial < 5; ++serial)
        conquests.eliteWins[kFirstEliteLevel + serial] = 1;
}

/// Before the last level of the story, with every treasure so far taken.
void makeConqueror(Call& call)
{
    for (const int drama : {101, 102, 103, 104, 201, 202, 203}) {
        clearLevels(call, drama, kLevelsPerDrama, kFullStars);
        call.state<Treasures>().taken[drama] = kBothTreasures;
    }
    // Level 20410 stays without stars, so neither treasure of 204 can be opened yet.
    clearLevels(call, 204, kLevelsPerDrama - 1, kFullStars);
}

const Feature kCampaign("campaign", [](Routes& on) {
    on.arrangement("campaigner", makeCampaigner);
    on.arrangement("conqueror", makeConqueror);

    on.request(describeDrama);
    on.request(openTreasure);
    on.request(countEliteFights);
});

} // namespace

// Fills one entry for each story drama, in table order; elite dramas are passed over without using
// up an entry.
void describeProgress(Call& call, dungeon_progress_list& list)
{
    int entry = 0;
    for (const qv_res::Drama& drama : call.tables.table<qv_res::Drama>()) {
        if (drama.isElite)
            continue;
        const auto stars = starsOf(call, drama.id);
        for (int index = 0; index < kLevelsPerDrama; ++index) {
            list.stage_highest_star[entry].highest_star[index] = stars[index];
            // One bit for each level won, whatever its stars: levels 1 to 4 won give binary 1111,
            // or 15.
            list.progress[entry] |= (stars[index] > 0) << index;
        }
        list.has_got_reward[entry] = valueOf(call.state<Treasures>().taken, drama.id);
        // The count reaches to the last drama with a win, including empty ones before it: wins in
        // the first and third give 3. The entry moves on in this test whether or not there was a
        // win.
        if (list.progress[entry++] != 0)
            list.count = static_cast<std::int16_t>(entry);
    }
}

} // namespace standin
