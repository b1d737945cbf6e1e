// The ten nations: their officials and notices, the daily welfare, choosing a nation, defecting and the prestige
// ranking. A nation's first three seeded players are its king, prime minister and general, until a play script makes a
// player its king.

#include "proto/nation.h"
#include "proto/login.h"
#include "res/reward.h"
#include "standin/Feature.h"
#include "standin/game/Population.h"
#include "standin/handlers/NationWar.h"
#include "standin/handlers/Rules.h"

#include <numeric>

using namespace qv_proto;
using ombrel_kbr::setText;
using ombrel_kbr::textOf;

namespace standin {
namespace {

// Serves the nations from two places: a record of each nation shared by the whole world, and a
// Citizen in each player's own state. The shared record is made with its starting values when
// first asked for, so code here goes through recordOf and never looks in the map itself. The court
// is worked out by officialsOf, which the nation's page, the right to post a notice, the ban on
// defecting and the war all rely on. Handlers check the nation's number before they ask for its
// record.
constexpr int kNationsNotOpen = 98, kTooLoyalToDefect = 9568, kWelfareTaken = 9570, kTooPoorToDefect = 9571,
              kNotAnOfficial = 9572;
// A player of level 12 pays 12 * 10000 = 120000 silver to defect.
constexpr std::int64_t kPenaltyPerLevel = 10000;
// The values index the court's array, so kOffices must stay last to be their count.
enum Office { kKing, kPrimeMinister, kGeneral, kOffices };
// Matched against fareParam in the welfare table; the amethyst kind is paid out as MONEY_GOLD.
enum WelfareKind { kSilver = 1, kStone = 2, kAmethyst = 3 };

/// What the world keeps of one nation beyond its members.
struct NationRecord {
    std::string notice;
    // When filled, the list replaces the seeded court as a whole and not office by office.
    std::vector<std::uint64_t> officials; ///< by Office; empty for the seeded court
    int kingTerms = 0;
    std::int64_t prestige = 0;
    int lastPos = 0; ///< 0 for no place before

    void fields(Archive& archive)
    {
        archive("notice", notice)("officials", officials)("kingTerms", kingTerms)("prestige", prestige)("lastPos",
                                                                                                        lastPos);
    }
};

struct Nations {
    static constexpr auto kName = "nations";
    std::map<int, NationRecord> byNation;
    void fields(Archive& archive) { archive("byNation", byNation); }
};

/// A player's own part.
struct Citizen {
    static constexpr auto kName = "nationCitizen";
    std::int64_t welfareAt = 0; ///< when the welfare was last taken; 0 for never
    bool closed = false;        ///< the nations are not open to this player yet
    void fields(Archive& archive) { archive("welfareAt", welfareAt)("closed", closed); }
};

bool isNation(int nation)
{
    return nation >= 1 && nation <= kNations;
}

/// Each nation begins with another prestige and last place, and its king with another number of reigns.
NationRecord& recordOf(Call& call, int nation)
{
    // The nation must be from 1 to kNations, since it indexes the table of last places below.
    // Nation 3 starts with 52000 - 11100 = 40900 prestige, last place 3 and 2 reigns. The
    // reference stays valid while other nations are added, as a std::map does not move its
    // entries.
    auto& nations = call.shared<Nations>().byNation;
    if (const auto found = nations.find(nation); found != nations.end())
        return found->second;
    constexpr int kLastPlaces[kNations] = {2, 1, 3, 5, 4, 6, 7, 8, 10, 9};
    NationRecord& record = nations[nation];
    record.prestige = 52000 - 3700 * static_cast<std::int64_t>(nation);
    record.lastPos = kLastPlaces[nation - 1];
    record.kingTerms = nation - 1;
    return record;
}

std::array<std::uint64_t, kOffices> officialsOf(Call& call, int nation)
{
    // Starts as zeros, and an office that nobody fills keeps its 0, which describeOfficial skips.
    std::array<std::uint64_t, kOffices> ids{};
    const NationRecord& record = recordOf(call, nation);
    if (!record.officials.empty()) {
        std::copy_n(record.officials.begin(), std::min<std::size_t>(kOffices, record.officials.size()), ids.begin());
        return ids;
    }
    std::size_t office = 0;
    // Takes the nation's seeded players in the order of everyone() and stops filling after three.
    // Others who joined the nation lack the "world-" prefix and gain no office this way.
    for (const Account* each : call.everyone())
        if (office < ids.size() && each->actor.nation == nation && each->openId.starts_with("world-"))
            ids[office++] = each->actor.id;
    return ids;
}

bool isOfficial(Call& call)
{
    const int own = call.account.actor.nation;
    // The nation is tested first because a player who has not chosen has nation 0, which recordOf
    // must not be given.
    return isNation(own) && std::ranges::count(officialsOf(call, own), call.account.actor.id) > 0;
}

void describeOfficial(Call& call, std::uint64_t id, NationActorMiniInfo& info)
{
    // With an id of 0, or one that finds no player, the reply's entry is left untouched.
    const Account* official = id != 0 ? call.other(id) : nullptr;
    if (!official)
        return;
    info.actor_id = official->actor.id;
    info.nation = static_cast<std::uint8_t>(official->actor.nation);
    info.avatar = static_cast<std::uint16_t>(official->actor.avatar);
    setText(info.name, official->actor.name);
    info.level = official->actor.level;
    info.vip_level = static_cast<std::uint32_t>(official->actor.vipLevel);
}

/// The nations by prestige, the highest first.
std::vector<int> ranking(Call& call)
{
    std::vector<int> order(kNations);
    std::iota(order.begin(), order.end(), 1);
    // Sorting may create records on the way, but each keeps the prestige it was made with, so the
    // comparisons agree. Equal prestige leaves the lower nation number first.
    std::ranges::stable_sort(order, std::greater<>(), [&](int nation) { return recordOf(call, nation).prestige; });
    return order;
}

void describe(Call& call, const NationInfoReq& request, NationInfoAck& ack)
{
    require(isNation(request.nation));
    NationInfo& info = *ack.add_nation_info();
    const auto officials = officialsOf(call, request.nation);
    describeOfficial(call, officials[kKing], info.king);
    describeOfficial(call, officials[kPrimeMinister], info.prime_minister);
    describeOfficial(call, officials[kGeneral], info.general);
    const NationRecord& record = recordOf(call, request.nation);
    setText(info.notice, record.notice);
    info.king_cont_count = static_cast<std::uint16_t>(record.kingTerms);
}

void postNotice(Call& call, const NationNoticeSetReq& request, NationNoticeSetAck&)
{
    require(request.nation == call.account.actor.nation && isOfficial(call), kNotAnOfficial);
    recordOf(call, request.nation).notice = textOf(request.notice);
}

void takeWelfare(Call& call, const NationWelfareReq&, NationWelfareAck& ack)
{
    const int own = call.account.actor.nation;
    require(isNation(own));
    Citizen& citizen = call.state<Citizen>();
    // Compares day numbers, not the time passed, so a welfare taken late on one day can be taken
    // again early on the next. A time of 0 means never taken and is let through separately.
    require(citizen.welfareAt == 0 || citizen.welfareAt / kSecondsPerDay != today(call), kWelfareTaken);
    // A nation without a last place gets the row of the lowest one.
    const auto& row =
        rowOf<qv_res::NationWelfare>(call, recordOf(call, own).lastPos == 0 ? kNations : recordOf(call, own).lastPos);
    for (const qv_res::Welfare& welfare : row.welfare) {
        switch (welfare.fareParam) {
        case kSilver:
            call.account.grant(GOODS_KIND_MONEY, MONEY_SILVER, welfare.fareCount);
            // Adds up instead of assigning, so a row that lists silver twice shows the sum in the
            // reply.
            ack.reward_silver += welfare.fareCount;
            break;
        case kStone:
            call.account.grant(GOODS_KIND_MONEY, MONEY_STONE, welfare.fareCount);
            ack.reward_stone += welfare.fareCount;
            break;
        case kAmethyst:
            call.account.grant(GOODS_KIND_MONEY, MONEY_GOLD, welfare.fareCount);
            ack.reward_gold += welfare.fareCount;
            break;
        default: break;
        }
    }
    // Recorded after the grants; the same time goes out with the login reply.
    citizen.welfareAt = call.now;
    ack.curr_silver = call.account.silver();
    ack.curr_stone = call.account.count(GOODS_KIND_MONEY, MONEY_STONE);
    ack.curr_gold = call.account.count(GOODS_KIND_MONEY, MONEY_GOLD);
}

void choose(Call& call, const NationSelectReq& request, NationSelectAck& ack)
{
    // Only a player without a nation may choose; changing later goes through defect, with its
    // price.
    require(call.account.actor.nation == 0 && isNation(request.select_nation));
    call.account.actor.nation = ack.nation = request.select_nation;
}

void defect(Call& call, const NationQuisleReq& request, NationQuisleAck& ack)
{
    // Kept in a local because the reply still needs the old nation after the account has changed.
    const int own = call.account.actor.nation;
    require(isNation(own) && isNation(request.new_nation) && request.new_nation != own);
    // The officials hold the nation together: they may not leave it.
    require(!isOfficial(call), kTooLoyalToDefect);
    const std::int64_t penalty = kPenaltyPerLevel * call.account.actor.level;
    // Checked ahead of the payment so that a shortage is refused with this code of its own.
    require(call.account.silver() >= penalty, kTooPoorToDefect);
    call.account.pay(MONEY_SILVER, penalty);
    call.account.actor.nation = request.new_nation;
    // By this call the account already belongs to the new nation, so moving it changes which
    // nation leaveTheField sees.
    leaveTheField(call);
    ack.old_nation = static_cast<std::uint8_t>(own);
    ack.new_nation = request.new_nation;
    ack.dec_silver = penalty;
    ack.cur_silver = call.account.silver();
}

void rank(Call& call, const NationPrestigeRankReq&, NationPrestigeRankAck& ack)
{
    require(!call.state<Citizen>().closed, kNationsNotOpen);
    for (const int nation : ranking(call)) {
        const NationRecord& record = recordOf(call, nation);
        *ack.add_prestige_list() = {.nation = static_cast<std::uint8_t>(nation),
                                    .last_pos = static_cast<std::uint8_t>(record.lastPos),
                                    .prestige = static_cast<std::int32_t>(record.prestige)};
    }
}

const Feature kNation("nation", [](Routes& on) {
    on.request(describe);
    on.request(postNotice);
    on.request(takeWelfare);
    on.request(choose);
    on.request(defect);
    on.request(rank);
    on.fill([](Call& call, ActorLoginAck& ack) {
        ack.nation_welfare_ts = static_cast<std::uint32_t>(call.state<Citizen>().welfareAt);
    });
    // The player becomes the king of the nation, which is the second if there is none yet.
    on.arrangement("nation_king", [](Call& call) {
        if (!isNation(call.account.actor.nation))
            call.account.actor.nation = 2;
        NationRecord& record = recordOf(call, call.account.actor.nation);
        // Read before the new king is entered, so the prime minister and the general carry over.
        // Once stored, this court is what officialsOf returns for the nation.
        auto court = officialsOf(call, call.account.actor.nation);
        court[kKing] = call.account.actor.id;
        record.officials.assign(court.begin(), court.end());
        record.kingTerms = 1;
    });
    on.arrangement("nation_member", [](Call& call) {
        if (!isNation(call.account.actor.nation))
            call.account.actor.nation = 4;
    });
    on.arrangement("nation_welfare_taken", [](Call& call) { call.state<Citizen>().welfareAt = call.now; });
    on.arrangement("nations_closed", [](Call& call) { call.state<Citizen>().closed = true; });
    // Leaves 0 silver, less than the penalty for any level above 0.
    on.arrangement("penniless", [](Call& call) { call.account.pay(MONEY_SILVER, call.account.silver()); });
});

} // namespace

// The war's officers are the nation's own.
Court courtOf(Call& call, int nation)
{
    // Stops the build if the war's court and the offices here come to differ in number.
    static_assert(std::tuple_size_v<Court> == kOffices);
    return officialsOf(call, nation);
}

} // namespace standin
