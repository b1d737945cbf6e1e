#pragma once

#include "net/connection/Frame.h"
#include "standin/Journal.h"
#include "standin/wire/Network.h"

#include <map>

namespace standin {

class GatewayPeer;

/// The gateway's side of the connection protocol: key agreement, authorisation, the waiting queue, resuming and
/// stopping. It hands the payloads of admitted clients on, and knows nothing of what they say.
class Gateway {
public:
    struct Delegate {
        std::function<void(const std::string& openId)> signedIn;
        std::function<void(const std::string& openId, net::ByteView payload)> received;
        /// What an account's connection hears when a later sign-in of the account takes its place.
        std::function<net::Bytes()> takenOver;
    };

    Gateway(const net::Settings& settings, Journal& journal, Delegate delegate)
        : m_settings(settings), m_journal(journal), m_delegate(std::move(delegate))
    {}

    std::unique_ptr<Peer> accept(Link& link);

    /// Of the client that was admitted last and is still connected.
    std::optional<std::string> currentOpenId() const;
    /// To that account's newest connection; lost if it has none.
    void send(const std::string& openId, net::ByteView payload);

    void cut();
    void stop(std::uint32_t reason, std::uint32_t extendedCode);
    void forgetSessions() { m_sessions.clear(); }
    void setQueuePosition(std::uint32_t position);

    /// Of every admitted client that is still connected, once each, oldest connection first.
    std::vector<std::string> connectedOpenIds() const;
    bool isConnected(const std::string& openId) const;

private:
    friend class GatewayPeer;

    /// As a game server does, one session to an account: the newcomer's older ones are told so, and then ignored.
    void takeOverFrom(const GatewayPeer& newcomer);

    /// What a resume takes up again.
    struct Session {
        std::string openId;
        std::uint16_t authType = pnx::AUTH_NONE;
        net::Bytes key, identity;
    };

    const net::Settings& m_settings;
    Journal& m_journal;
    Delegate m_delegate;
    std::vector<GatewayPeer*> m_peers;           ///< oldest first
    std::map<std::uint32_t, Session> m_sessions; ///< by the position in the relay info
    std::uint32_t m_lastSession = 0;
    std::uint32_t m_queuePosition = 0;
};

} // namespace standin
