#pragma once

#include "proto/qvpkg.h"
#include "standin/game/Account.h"

#include <any>
#include <random>

class TableSet;

namespace standin {

class AccountStore;

/// A card's definition in config/Card.xml, by the names of its fields, such as "star" and "skill".
struct CardTemplate {
    std::map<std::string, std::string, std::less<>> values;

    /// 0 for a field that is missing.
    int number(std::string_view name) const;
};

/// Draws that are the same on every machine for the same seed.
class Random {
public:
    explicit Random(std::uint32_t seed) : m_generator(seed) {}

    /// Both ends are included.
    int between(int low, int high) { return low + static_cast<int>(m_generator() % (high - low + 1u)); }
    bool chance(int percent) { return between(1, 100) <= percent; }
    /// One element of a range, such as a table. An empty range is refused.
    const auto& pick(const auto& range)
    {
        require(!std::empty(range));
        return *std::next(range.begin(), between(0, static_cast<int>(std::size(range)) - 1));
    }

private:
    std::mt19937 m_generator;
};

/// What all calls share.
struct World {
    TableSet& tables; ///< include "res/table/TableSet.h" to use them
    const std::map<int, CardTemplate>& cardTemplates;
    const AccountStore& accounts;
    Random& random;
    std::int64_t now; ///< the server's clock, in seconds since 1970
};

class Call;
/// Steps that wait, by the second in which they are due.
using Alarms = std::multimap<std::int64_t, std::function<void(Call&)>>;

/// One request being handled. Its changes to the account and to the states are saved together when the handler
/// returns, and not at all when it refuses, so a handler may spend and grant in any order.
class Call : public World {
public:
    Call(const World& world, Account subject) : World(world), account(std::move(subject)) {}

    Account account;

    /// A feature's own saved state for this account: any default-constructible struct with a `kName` and a
    /// `fields(Archive&)`. If another feature needs it too, declare it in a header beside the handlers.
    template <class State>
    State& state()
    {
        OpenState& open = m_states[State::kName];
        if (!open.save) {
            Archive::load(account.states[State::kName], open.value.emplace<State>());
            open.save = [](std::any& value) { return Archive::save(std::any_cast<State&>(value)); };
        }
        return std::any_cast<State&>(open.value);
    }

    /// A further message, to be filled in. It is sent after the reply.
    template <qv_proto::Message Message>
    Message& push()
    {
        return m_pushes.emplace_back(qv_proto::qvpkg::create())->emplace<Message>();
    }

    /// Runs `step` as a call of its own once the clock shows `time` and the player is connected, and sends what it
    /// pushes. This is not saved: ask again at the next login.
    void later(std::int64_t time, std::function<void(Call&)> step) { m_alarms.emplace(time, std::move(step)); }

    /// Adds experience by the table of levels, and gives the number of levels gained.
    int gainExp(int exp);
    /// The template of some card of so many stars that can fight.
    int pickHero(int star);
    /// Another player's account, or null.
    const Account* findAccount(const std::string& openId) const;

private:
    friend class Game;

    /// Adds the energy and PK points that have fallen due, and starts the wait for any that are missing.
    void recoverPoints();

    struct OpenState {
        std::any value;
        Saved (*save)(std::any& value) = nullptr;
    };

    std::map<std::string, OpenState> m_states;
    Alarms m_alarms;
    std::vector<std::unique_ptr<qv_proto::qvpkg>> m_pushes;
};

} // namespace standin
