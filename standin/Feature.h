#pragma once

#include "standin/game/Call.h"

/// The stand-in's rules for one feature are one file in handlers/, and there is no list to add it to:
///
///     struct Visits {
///         static constexpr auto kName = "bathHouse";
///         int today = 0;
///         void fields(Archive& archive) { archive("today", today); }
///     };
///
///     const Feature kBathHouse("bathHouse", [](Routes& on) {
///         on.request([](Call& call, const TakeBathReq&, TakeBathAck& ack) {
///             require(++call.state<Visits>().today <= 2, kBathedAlready);
///             call.account.pay(MONEY_GOLD, 10);
///             ack.energy = call.account.actor.energy += 50;
///         });
///         on.arrangement("bathed_twice", [](Call& call) { call.state<Visits>().today = 2; });
///     });
///
/// Handlers run one at a time. They keep nothing in variables of their own, only in the account and its states.
///
/// The server is one world for every client. A handler reaches the other accounts through its `Call`, and what it
/// changes there is saved with its own account, or not at all when it refuses:
///
///     on.request([](Call& call, const FriendAddReq& request, FriendAddAck&) {
///         Account* invitee = call.other(request.invitee_id);
///         require(invitee && invitee != &call.account, kNoSuchPlayer);
///         call.stateOf<Friends>(*invitee).invitations.push_back(call.account.actor.id); // read at their next login
///         call.pushTo<FriendAddAck>(*invitee).actor_id = call.account.actor.id;    // if they are connected
///     });
///
/// `everyone` lists the accounts for rank lists and suggestions, and `shared` holds what belongs to no one account,
/// such as a room or a boss. The world begins with seeded accounts (game/Population.h) that nothing tells from
/// players; a feature adds its part to each with `Routes::seededAccount`.
namespace standin {

class Routes {
public:
    using Step = std::function<void(Call&)>;

    /// Takes `(Call&, const Request&, Reply&)`, or `(Call&, const Request&)` for a request without a reply.
    /// The reply starts out zeroed, so its `result` says success. A request has one handler.
    void request(auto handler) { addRequest(std::function(handler)); }

    /// Takes `(Call&, Reply&)`, to add this feature's fields to a reply that another feature's handler has made,
    /// such as the login's.
    void fill(auto filler) { addFiller(std::function(filler)); }

    /// What this feature gives every new account. Features take their turns in the order of their names.
    void newAccount(Step step) { m_newAccount.push_back(std::move(step)); }

    /// What this feature gives each seeded account of the world (game/Population.h), after what it gives every new
    /// one and after the world has given it a name, a level, a team, a nation and perhaps a guild. Its draws from
    /// `call.random` are seeded for that account alone, so it comes out the same on every run.
    void seededAccount(Step step) { m_seededAccount.push_back(std::move(step)); }

    /// A named change to an account, which a play script or a test can ask for. Several features may each add their
    /// part to one name.
    void arrangement(const std::string& name, Step step) { m_arrangements[name].push_back(std::move(step)); }

    /// What this feature does to the world at the start of each day of the server's clock, once, whoever is
    /// connected: a call of its own, whose `account` is no one's and is not saved, and whose `now` is the day's first
    /// second, also when a world that was not running then begins the day later, as it starts or as the first
    /// player comes.
    void dayStart(Step step) { m_dayStart.push_back(std::move(step)); }

private:
    friend class Game;
    using Packet = qv_proto::qvpkg;

    struct Route {
        std::uint16_t replyId; ///< 0 for none
        std::function<void(Call&, const Packet& request, Packet& reply)> handler;
    };

    template <class Request, class Reply>
    void addRequest(std::function<void(Call&, const Request&, Reply&)> handler)
    {
        add(Request::kMsgId, {Reply::kMsgId, [handler](Call& call, const Packet& request, Packet& reply) {
                                  handler(call, *request.as<Request>(), *reply.as<Reply>());
                              }});
    }

    template <class Request>
    void addRequest(std::function<void(Call&, const Request&)> handler)
    {
        add(Request::kMsgId,
            {0, [handler](Call& call, const Packet& request, Packet&) { handler(call, *request.as<Request>()); }});
    }

    template <class Reply>
    void addFiller(std::function<void(Call&, Reply&)> filler)
    {
        m_fillers[Reply::kMsgId].push_back([filler](Call& call, Packet& reply) { filler(call, *reply.as<Reply>()); });
    }

    void add(std::uint16_t requestId, Route route);

    std::map<std::uint16_t, Route> m_routes;
    std::map<std::uint16_t, std::vector<std::function<void(Call&, Packet&)>>> m_fillers;
    std::vector<Step> m_newAccount;
    std::vector<Step> m_seededAccount;
    std::vector<Step> m_dayStart;
    std::map<std::string, std::vector<Step>, std::less<>> m_arrangements;
};

/// A constant of this type at namespace scope is all that it takes to add a feature.
class Feature {
public:
    Feature(const char* name, void (*declare)(Routes& on));

    /// Throws `std::logic_error` when two features claim one request.
    static Routes routesOfAll();
};

} // namespace standin
