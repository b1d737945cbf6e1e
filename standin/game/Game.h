#pragma once

#include "res/table/TableSet.h"
#include "standin/Feature.h"
#include "standin/game/AccountStore.h"
#include "standin/game/Messages.h"

namespace standin {

/// The game server behind the gateway: it runs the features' handlers on the accounts, and knows nothing of sockets.
class Game {
public:
    using Time = std::chrono::system_clock::time_point;

    Game(const Options& options, Routes routes, Journal& journal);

    Time now() const { return m_time.value_or(std::chrono::system_clock::now()); }
    void setTime(Time now) { m_time = now; }
    bool followsMachineClock() const { return !m_time; }

    /// Makes the account if it is new, and applies the arrangements that wait for one.
    void signIn(const std::string& openId);
    /// Without an open id the arrangement waits for the next sign-in. Throws `UsageError` for an unknown name.
    void arrange(std::string_view name, const std::optional<std::string>& openId);

    /// The packets to send back: the reply, if the request has one, and then the pushes.
    std::vector<net::Bytes> answer(const std::string& openId, const qv_proto::qvpkg& request);
    /// Runs the first of the account's `Call::later` steps that is due, and gives what it pushes.
    std::vector<net::Bytes> wake(const std::string& openId);
    /// What a handler that refused with this code would have sent.
    net::Bytes refusalOf(std::uint16_t requestId, int code) const;

private:
    Call begin(const std::string& openId);
    /// Gives the call's messages, encoded.
    std::vector<net::Bytes> commit(Call& call);
    void apply(const std::string& openId, const std::vector<Routes::Step>& steps);
    std::vector<net::Bytes> run(const Routes::Route& route, const std::string& openId, const qv_proto::qvpkg& request);

    Journal& m_journal;
    const Routes m_routes;
    TableSet m_tables;
    std::map<int, CardTemplate> m_cardTemplates;
    AccountStore m_accounts;
    Random m_random;
    std::optional<Time> m_time;
    std::vector<Routes::Step> m_waitingArrangements;
    std::map<std::string, Alarms> m_alarms; ///< By open id.
};

} // namespace standin
