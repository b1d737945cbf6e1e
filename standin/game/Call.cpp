/*
 * Implements what a handler can do within one call: find and open accounts, gain levels and
 * recover points. Accounts other than the caller's are copied into m_others when first opened, and
 * lookups prefer those copies to the saved ones, so a handler sees its own changes. Nothing here
 * saves; the copies wait in the call to be committed.
 */
#include "standin/game/Call.h"

#include "res/table/TableSet.h"
#include "standin/game/AccountStore.h"

#include <fmt/format.h>

#include <charconv>

namespace standin {
namespace {

// Adds a point for each interval that has passed; a nextAt of 0 means that no wait is running.
// Moving nextAt by whole intervals keeps the part already waited. With 3 of 10 points, nextAt 100,
// an interval of 60 and now 230, points fall due at 100, 160 and 220, which leaves 6 points and
// nextAt 280.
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
    // Text that does not start with a number, or one too large for an int, leaves the 0.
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
    // The xp of the present level is the price of leaving it. If levels 1 and 2 cost 100 and 150,
    // a gain of 260 from nothing leads to level 3 with 10 left over. At the last level experience
    // just adds up.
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
    // The map is ordered by id, so the same draw picks the same card. A card with the right star
    // but no prof makes `at` throw.
    for (const auto& [id, card] : cardTemplates)
        if (card.number("star") == star && card.values.at("prof") != "JING")
            heroes.push_back(id);
    return random.pick(heroes);
}

const Account* Call::findAccount(const std::string& openId) const
{
    return accounts.find(openId);
}

Account* Call::inCall(const std::string& openId)
{
    if (openId == account.openId)
        return &account;
    const auto found = m_others.find(openId);
    return found == m_others.end() ? nullptr : &found->second;
}

/// A copy, so that a refusal leaves the saved one as it was.
Account* Call::other(std::uint64_t actorId)
{
    if (actorId == account.actor.id)
        return &account;
    for (auto& [_, opened] : m_others) {
        if (opened.actor.id == actorId)
            return &opened;
    }
    const Account* saved = accounts.findByActor(actorId);
    // Map nodes stay where they are, so the pointer remains good while further accounts are
    // opened.
    return saved ? &m_others.try_emplace(saved->openId, *saved).first->second : nullptr;
}

Account* Call::otherNamed(std::string_view name)
{
    if (name.empty())
        return nullptr;
    // The entries may point at saved accounts, which must not be changed, so the match goes
    // through `other` to be opened.
    for (const Account* each : everyone()) {
        if (each->actor.name == name)
            return other(each->actor.id);
    }
    return nullptr;
}

std::vector<const Account*> Call::everyone() const
{
    std::vector<const Account*> all;
    const auto addNamed = [&](const Account& each) {
        if (!each.actor.name.empty())
            all.push_back(&each);
    };
    addNamed(account);
    for (const auto& [_, opened] : m_others)
        addNamed(opened);
    for (const Account* saved : accounts.all()) {
        // Skips saved versions of accounts that this call holds, which would otherwise be listed
        // twice, once with old values.
        if (saved->openId != account.openId && !m_others.contains(saved->openId))
            addNamed(*saved);
    }
    std::ranges::sort(all, {}, [](const Account* each) { return each->actor.id; });
    return all;
}

bool Call::isOnline(const Account& whom) const
{
    return isConnected && isConnected(whom.openId);
}

std::vector<const Account*> Call::online() const
{
    std::vector<const Account*> connected = everyone();
    std::erase_if(connected, [this](const Account* each) { return !isOnline(*each); });
    return connected;
}

Account& Call::opened(const Account& whose)
{
    Account* owner = inCall(whose.openId);
    // The address is compared as well as the id: a saved account taken from `everyone` has the
    // right id but is not the copy that will be committed.
    if (!owner || owner != &whose)
        throw std::logic_error(fmt::format("the state of {} is asked for before `other` opens it", whose.openId));
    return *owner;
}

Saved Call::sharedState(const std::string& name) const
{
    return sharedStates.find(name);
}

} // namespace standin
