#pragma once

#include "res/table/TableSet.h"
#include "standin/Feature.h"
#include "standin/game/AccountStore.h"
#include "standin/game/Messages.h"

namespace standin {

/// A message and the account whose session it goes to.
struct Outgoing {
    std::string openId;
    net::Bytes packet;
};

/// The game server behind the gateway: it runs the features' handlers on the accounts, and knows nothing of sockets.
/// It begins with the world's seeded accounts (see Population.h).
class Game {
public:
    using Time = std::chrono::system_clock::time_point;
    using Presence = std::function<bool(const std::string& openId)>;

    /// `isConnected` tells whether an account has a session; without it none has.
    Game(const Options& options, Routes routes, Journal& journal, Presence isConnected = {});

    Time now() const { return m_time.value_or(std::chrono::system_clock::now()); }
    void setTime(Time now) { m_time = now; }
    bool followsMachineClock() const { return !m_time; }

    /// Makes the account if it is new, and applies the arrangements that wait for it.
    void signIn(const std::string& openId);
    /// Applies to the account of that open id if it exists, or else at its first sign-in. Without an open id the
    /// arrangement waits for the next sign-in of anyone. Throws `UsageError` for an unknown name.
    void arrange(std::string_view name, const std::optional<std::string>& openId);

    /// The reply to the sender, if the request has one, then the pushes, each to its account.
    std::vector<Outgoing> answer(const std::string& openId, const qv_proto::qvpkg& request);
    /// Runs the first of the account's `Call::later` steps that is due, and gives what it pushes.
    std::vector<Outgoing> wake(const std::string& openId);
    /// Once the clock shows a day that the world has not begun, runs the features' `Routes::dayStart` steps, and gives
    /// what they push. `answer` begins the day first; the server begins it as its clock moves, whoever is connected.
    std::vector<Outgoing> beginDay();
    /// What a handler that refused with this code would have sent.
    net::Bytes refusalOf(std::uint16_t requestId, int code) const;

private:
    struct WaitingArrangement {
        std::optional<std::string> openId; ///< anyone's when empty
        std::vector<Routes::Step> steps;
    };

    /// Makes the seeded accounts that the store lacks.
    void populate(std::uint32_t seed);
    World world(Random& random);
    Call begin(const std::string& openId, Random& random);
    /// Saves the call's accounts and shared states, and gives its messages, encoded.
    std::vector<Outgoing> commit(Call& call);
    void apply(const std::string& openId, const std::vector<Routes::Step>& steps, Random& random);
    std::vector<Outgoing> run(const Routes::Route& route, const std::string& openId, const qv_proto::qvpkg& request);

    Journal& m_journal;
    const Routes m_routes;
    const Presence m_isConnected;
    TableSet m_tables;
    std::map<int, CardTemplate> m_cardTemplates;
    AccountStore m_accounts;
    SharedStates m_shared;
    Random m_random;
    std::optional<Time> m_time;
    std::vector<WaitingArrangement> m_waitingArrangements;
    std::map<std::string, Alarms> m_alarms; ///< By open id.
    std::optional<std::int64_t> m_dayBegun; ///< in days since 1970, once read from the world's state
};

} // namespace standin
