#include "standin/game/Call.h"

#include "res/table/TableSet.h"
#include "standin/game/AccountStore.h"

#include <charconv>

namespace standin {
namespace {

void recover(int& points, int maximum, std::int64_t& nextAt, std::int64_t interval, std::int64_t now)
{
    if (nextAt == 0)
        nextAt = now + interval;
    for (; points < maximum && nextAt <= now; nextAt += interval)
        ++points;
    if (points >= maximum)
        nextAt = 0;
}

} // namespace

int CardTemplate::number(std::string_view name) const
{
    int value = 0;
    if (const auto found = values.find(name); found != values.end())
        std::from_chars(found->second.data(), found->second.data() + found->second.size(), value);
    return value;
}

int Call::gainExp(int exp)
{
    const auto& levels = tables.table<qv_res::Character>();
    Actor& actor = account.actor;
    const int before = actor.level;
    actor.exp += exp;
    while (const qv_res::Character* next = levels.find(actor.level + 1)) {
        const qv_res::Character* present = levels.find(actor.level);
        if (!present || actor.exp < present->xp)
            break;
        actor.exp -= present->xp;
        ++actor.level;
        actor.energyMax = next->tp_max;
        actor.pkMax = next->sp_max;
    }
    return actor.level - before;
}

void Call::recoverPoints()
{
    Actor& actor = account.actor;
    if (const qv_res::Character* level = tables.table<qv_res::Character>().find(actor.level)) {
        recover(actor.energy, actor.energyMax, actor.nextEnergyAt, level->tp_recover, now);
        recover(actor.pk, actor.pkMax, actor.nextPkAt, level->sp_recover, now);
    }
}

int Call::pickHero(int star)
{
    std::vector<int> heroes;
    for (const auto& [id, card] : cardTemplates)
        if (card.number("star") == star && card.values.at("prof") != "JING")
            heroes.push_back(id);
    return random.pick(heroes);
}

const Account* Call::findAccount(const std::string& openId) const
{
    return accounts.find(openId);
}

} // namespace standin
