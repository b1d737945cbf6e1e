#pragma once

#include "proto/qvpkg.h"
#include "standin/game/Account.h"

#include <any>
#include <random>

class TableSet;

namespace standin {

class AccountStore;
class SharedStates;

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
        return *std::next(std::begin(range), between(0, static_cast<int>(std::size(range)) - 1));
    }

private:
    std::mt19937 m_generator;
};

/// What all calls share.
struct World {
    TableSet& tables; ///< include "res/table/TableSet.h" to use them
    const std::map<int, CardTemplate>& cardTemplates;
    const AccountStore& accounts;
    const SharedStates& sharedStates;
    Random& random;
    std::int64_t now; ///< the server's clock, in seconds since 1970
    const std::function<bool(const std::string& openId)>& isConnected;
};

class Call;
/// Steps that wait, by the second in which they are due.
using Alarms = std::multimap<std::int64_t, std::function<void(Call&)>>;

/// One request being handled. Its changes to the account, to the other accounts that it opens, to their states and
/// to the shared states are saved together when the handler returns, and not at all when it refuses, so a handler may
/// spend and grant in any order, here or there.
///
/// Other accounts are reached by actor id or by name (`other`, `otherNamed`) and listed by `everyone`. A seeded
/// account of the world is one like any other. A message for another player goes to their session with `pushTo`; it
/// is lost if they are not connected, so what they must learn later belongs in their state, which they read at login
/// or when they ask.
class Call : public World {
public:
    Call(const World& world, Account subject) : World(world), account(std::move(subject)) {}

    Account account;

    /// A feature's own saved state for this account: any default-constructible struct with a `kName` and a
    /// `fields(Archive&)`. If another feature needs it too, declare it in a header beside the handlers.
    template <class State>
    State& state()
    {
        return stateOf<State>(account);
    }
    /// The same for `account` or for one that `other` has opened; another is a fault of the handler.
    template <class State>
    State& stateOf(const Account& whose)
    {
        Account& owner = opened(whose);
        return open<State>(m_states[{owner.openId, State::kName}], [&] { return owner.states[State::kName]; });
    }
    /// A copy of a feature's state of any account, as it stands in this call: for lists, such as a ranking, that read
    /// the states of many. Change one through `stateOf`.
    template <class State>
    State readState(const Account& whose) const
    {
        if (const auto open = m_states.find({whose.openId, State::kName}); open != m_states.end())
            return std::any_cast<const State&>(open->second.value);
        State state;
        if (const auto saved = whose.states.find(State::kName); saved != whose.states.end())
            Archive::load(saved->second, state);
        return state;
    }
    /// A state that belongs to the world rather than to one account, such as a room or a boss. Its `kName` must not
    /// be that of another.
    template <class State>
    State& shared()
    {
        return open<State>(m_shared[State::kName], [&] { return sharedState(State::kName); });
    }

    /// Another account to read or change, or else null. For the caller's own actor id or name it is `account`.
    Account* other(std::uint64_t actorId);
    Account* otherNamed(std::string_view name);
    /// Every account with a role, by actor id: this one and those opened as they stand in this call, the rest as
    /// saved. Open one with `other` to change it.
    std::vector<const Account*> everyone() const;
    /// Whether that account has a session at the gateway now.
    bool isOnline(const Account& whom) const;
    /// Those of `everyone` who have a session now, for a message to all of them, such as a chat line or a boss's hit
    /// points.
    std::vector<const Account*> online() const;

    /// A further message, to be filled in. It is sent after the reply.
    template <qv_proto::Message Message>
    Message& push()
    {
        return pushTo<Message>(account);
    }
    /// A message for another account's session, sent after this call's own messages, in order.
    template <qv_proto::Message Message>
    Message& pushTo(const Account& whom)
    {
        return m_pushes.emplace_back(whom.openId, qv_proto::qvpkg::create()).packet->template emplace<Message>();
    }

    /// Runs `step` as a call of its own once the clock shows `time` and the player is connected, and sends what it
    /// pushes. This is not saved: ask again at the next login.
    void later(std::int64_t time, std::function<void(Call&)> step) { m_alarms.emplace(time, std::move(step)); }

    /// Adds experience by the table of levels, and gives the number of levels gained.
    int gainExp(int exp);
    /// The template of some card of so many stars that can fight.
    int pickHero(int star);
    /// An account as it is saved, or null.
    const Account* findAccount(const std::string& openId) const;

private:
    friend class Game;

    /// Adds the energy and PK points that have fallen due, and starts the wait for any that are missing.
    void recoverPoints();

    struct OpenState {
        std::any value;
        Saved (*save)(std::any& value) = nullptr;
    };

    struct Push {
        std::string openId;
        std::unique_ptr<qv_proto::qvpkg> packet;
    };

    template <class State>
    static State& open(OpenState& open, const auto& saved)
    {
        if (!open.save) {
            Archive::load(saved(), open.value.emplace<State>());
            open.save = [](std::any& value) { return Archive::save(std::any_cast<State&>(value)); };
        }
        return std::any_cast<State&>(open.value);
    }

    Account& opened(const Account& whose);
    Saved sharedState(const std::string& name) const;
    /// `account` or the one opened under that open id, else null.
    Account* inCall(const std::string& openId);

    std::map<std::pair<std::string, std::string>, OpenState> m_states; ///< by open id and name
    std::map<std::string, OpenState> m_shared;
    std::map<std::string, Account> m_others; ///< opened, by open id
    Alarms m_alarms;
    std::vector<Push> m_pushes;
};

} // namespace standin
