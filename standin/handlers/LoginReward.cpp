// The daily login reward: a period of seven days logged in, after which another begins.

#include "proto/reward.h"
#include "res/table/TableSet.h"
#include "standin/Feature.h"
#include "standin/handlers/Rules.h"

using namespace qv_proto;

namespace standin {
namespace {

// Works from a Calendar in the caller's state: the status request moves it on at most once a day,
// and the claim pays out a day already reached. A claim never advances the count itself, so on a
// new day the status request has to come first. Both replies are filled by the same helper and
// show the count and claims as they stand afterwards.
constexpr int kType = 1, kDaysPerPeriod = 7;

struct Calendar {
    static constexpr auto kName = "loginReward";
    std::int64_t lastDay = 0; ///< since 1970
    int dayCount = 0;
    int claimed = 0; ///< a bit for each day
    void fields(Archive& archive) { archive("lastDay", lastDay)("dayCount", dayCount)("claimed", claimed); }
};

void setCalendar(Call& call, int dayCount, int claimed)
{
    call.state<Calendar>() = {today(call), dayCount, claimed};
}

void describe(const Calendar& calendar, auto& ack)
{
    ack.type = kType;
    ack.login_day_count = calendar.dayCount;
    ack.get_reward_stat = calendar.claimed;
}

void countToday(Call& call, const GetLoginRewardStatReq&, GetLoginRewardStatAck& ack)
{
    const auto& calendar = call.state<Calendar>();
    // Days away cost nothing: a count of 3 becomes 4 however long the gap was. After day 7 the
    // count restarts at 1 with the claims cleared; before that the claims are kept, so an earlier
    // day can still be claimed.
    if (calendar.lastDay != today(call)) {
        const bool isOver = calendar.dayCount == kDaysPerPeriod;
        setCalendar(call, isOver ? 1 : calendar.dayCount + 1, isOver ? 0 : calendar.claimed);
    }
    describe(calendar, ack);
}

void give(Account& account, int kind, int id, int count, GetLoginRewardAck& ack)
{
    if (id <= 0)
        return;
    grantAsReward(account, kind, id, count, *ack.add_reward());
}

void claim(Call& call, const GetLoginRewardReq& request, GetLoginRewardAck& ack)
{
    auto& calendar = call.state<Calendar>();
    const auto* row = call.tables.row<qv_res::LoginRewardConfig>(request.day);
    require(row && request.day <= calendar.dayCount);
    // Day 1 is bit 0, so day 3 gives 1 << 2 = 4.
    const int bit = 1 << (request.day - 1);
    require(!(calendar.claimed & bit));
    calendar.claimed |= bit;

    give(call.account, row->itemType1, row->itemID1, row->itemQuantity1, ack);
    give(call.account, row->itemType2, row->itemID2, row->itemQuantity2, ack);
    give(call.account, row->itemType3, row->itemID3, row->itemQuantity3, ack);
    describe(calendar, ack);
}

const Feature kLoginReward("loginReward", [](Routes& on) {
    on.arrangement("veteran", [](Call& call) { setCalendar(call, 1, 0b1); });
    on.arrangement("two_login_rewards_due", [](Call& call) { setCalendar(call, 3, 0b1); });
    on.request(countToday);
    on.request(claim);
});

} // namespace
} // namespace standin
