// The four daily rankings, of every account of the world by its day's score in each, and the likes and despises that
// players give the ranked for gold. What a player does enters the rankings of that day; the seeded players' scores
// are drawn once, as their standing on any day.

#include "standin/handlers/DailyRank.h"

#include "proto/daily_rank.h"
#include "standin/Feature.h"
#include "standin/handlers/Players.h"
#include "standin/handlers/Rules.h"

#include <algorithm>
#include <array>
#include <limits>

using namespace qv_proto;

namespace standin {
namespace {

constexpr int kTypes = 4, kPageSize = 10, kMostStagesADay = 3;
constexpr int kLike = 0, kDespise = 1, kGoldPerLike = 1, kGoldPerDespise = 10;

/// A player's part in the daily rankings.
struct DailyScores {
    static constexpr auto kName = "dailyRank";
    std::array<int, kTypes> score{};
    std::array<std::uint32_t, kTypes> likes{}, despises{};
    std::int64_t day = 0; ///< of the scores, in days since 1970; 0 for drawn ones, which count on every day
    void fields(Archive& archive) { archive("score", score)("likes", likes)("despises", despises)("day", day); }

    int scoreOn(std::int64_t today, int type) const { return day == 0 || day == today ? score[type] : 0; }
};

/// Those with a role and a score of the day, best first, for one ranking: one who has done nothing of its kind today
/// has no place in it.
std::vector<const Account*> ranking(const Call& call, int type)
{
    std::vector<std::pair<int, const Account*>> ranked;
    for (const Account* player : call.everyone())
        if (const int score = call.readState<DailyScores>(*player).scoreOn(today(call), type);
            !player->actor.name.empty() && score > 0)
            ranked.emplace_back(score, player);
    std::ranges::stable_sort(ranked, [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second->actor.id < b.second->actor.id;
    });
    std::vector<const Account*> players;
    for (const auto& [score, player] : ranked)
        players.push_back(player);
    return players;
}

void describeElement(const Call& call, const Account& player, int type, DailyRankElement& element)
{
    const DailyScores scores = call.readState<DailyScores>(player);
    describePlayer(call, player, element);
    element.gs = gearScoreOf(call, player);
    element.score = scores.scoreOn(today(call), type);
    element.up = scores.likes[type];
    element.down = scores.despises[type];
}

void listPage(Call& call, const DailyRankListReq& request, DailyRankListAck& ack)
{
    require(request.rank_type >= 0 && request.rank_type < kTypes && request.start_pos >= 0);
    const auto players = ranking(call, request.rank_type);
    const auto own = std::ranges::find(players, &call.account);
    ack.rank_type = request.rank_type;
    ack.total_count = static_cast<std::int32_t>(players.size());
    ack.self_pos = own != players.end() ? static_cast<std::int32_t>(own - players.begin()) : -1;
    ack.start_pos = static_cast<std::uint8_t>(std::min(request.start_pos, 255));
    for (std::size_t place = request.start_pos; place < players.size() && ack.count < kPageSize; ++place)
        describeElement(call, *players[place], request.rank_type, ack.rank[ack.count++]);
}

void giveOpinion(Call& call, const DailyRankViewerOpReq& request, DailyRankViewerOpAck& ack)
{
    require(request.rank_type >= 0 && request.rank_type < kTypes);
    require(request.op_type == kLike || request.op_type == kDespise);
    Account* target = call.other(request.target_rid);
    require(target != nullptr);
    const int price = request.op_type == kLike ? kGoldPerLike : kGoldPerDespise;
    call.account.spend(GOODS_KIND_MONEY, MONEY_GOLD, price, refusal::kNoGold);
    DailyScores& scores = call.stateOf<DailyScores>(*target);
    ++(request.op_type == kLike ? scores.likes : scores.despises)[request.rank_type];
    ack.rank_type = request.rank_type;
    ack.op_type = request.op_type;
    ack.target_rid = request.target_rid;
    ack.gold_cost = price;
    ack.gold = call.account.gold();
}

} // namespace

void addToDailyScore(Call& call, const Account& player, DailyRanking ranking, std::int64_t amount)
{
    DailyScores& scores = call.stateOf<DailyScores>(player);
    const bool drawn = scores.day == 0 && std::ranges::any_of(scores.score, [](int score) { return score > 0; });
    if (!drawn && scores.day != today(call)) {
        scores.score.fill(0);
        scores.day = today(call);
    }
    int& score = scores.score[static_cast<std::size_t>(ranking)];
    score = static_cast<int>(std::clamp<std::int64_t>(score + amount, 0, std::numeric_limits<int>::max()));
}

namespace {

const Feature kDailyRank("dailyRank", [](Routes& on) {
    on.seededAccount([](Call& call) {
        DailyScores& scores = call.state<DailyScores>();
        for (int type = 0; type < kTypes; ++type) {
            // A guild's dungeon has twelve stages, which no one passes by the dozen in a day.
            scores.score[type] = type == static_cast<int>(DailyRanking::DungeonStages)
                                     ? call.random.between(0, kMostStagesADay)
                                     : call.random.between(0, 50) * call.account.actor.level;
            scores.likes[type] = static_cast<std::uint32_t>(call.random.between(0, 9));
            scores.despises[type] = static_cast<std::uint32_t>(call.random.between(0, 3));
        }
    });
    on.request(listPage);
    on.request(giveOpinion);
});

} // namespace
} // namespace standin
