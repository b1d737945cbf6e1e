#pragma once

#include "engine/base/Object.h"
#include "net/service/GatewayLogin.h"

#include <optional>

class RequestQueue;

namespace proto {
struct Message;
}

namespace qv_proto {
struct qvpkg;
}

/// The game connection as the rest of the client sees it, pumped by the scheduler thirty times a second.
///
/// Each packet that arrives is posted on the core facade as "serverAck_<id>", and each overdue reply as
/// "serverAckTimeout_<request id>". A frame that cannot be read, such as one that unpacks to more than a payload may
/// hold, is taken for the answer to the oldest request that awaits one: that request times out at once, and
/// "serverAckLost" follows with its id. A listener may send, close or connect anew.
///
/// A broken link is repaired unasked: first by resuming the session, then by up to three new connections. After that,
/// or after five seconds without a network, the service stops and says so; `startUpdate` makes it try again. A repair
/// ends with a new login, and until that is answered only login messages are written.
class SocketService : public engine::Object {
public:
    /// What the service needs to know of the game.
    class Owner {
    public:
        virtual GatewayLogin gatewayLogin() const = 0;
        virtual bool hasNetwork() const = 0;
        virtual bool isLoggedIn() const = 0;
        /// Sends the login that suits a repaired connection.
        virtual void logInAgain() = 0;

    protected:
        ~Owner() = default;
    };

    explicit SocketService(Owner& owner);
    ~SocketService() override;

    /// True when the connection is under way; whether it is accepted shows later.
    bool connect(const std::string& host, std::uint16_t port);
    /// Delivers a reply that has just arrived, and ends the connection. Queued requests stay.
    void close();
    /// Makes a closed service ready for a new connection, without the requests of the old one.
    void reset();

    /// Queues a copy of a request. A refused one is logged, and will have neither a reply nor a time-out.
    bool send(const proto::Message& request);
    /// Asks the gateway for a new access token, if the login has a refresh token.
    void refreshToken();

    void startUpdate();
    /// Also stops a reconnect's timers. Time-outs are noticed only while the service is updated.
    void stopUpdate() { unscheduleAll(); }

    /// While the flag is set, only login messages are written. A login that is not answered in time is tried again on
    /// a new connection, and after the third try the player is asked, as after three failed connects.
    void setQuickLoginFlag(bool held);
    bool getLoginFlag() const { return m_quickLoginFlag; }

private:
    void updateLoop();
    void timeoutNotify();
    net::nolvar::Result stepConnection(net::tagPnxEvent& event);
    void recv();
    void loseFrame(std::size_t frameSize);
    void deliver(const qv_proto::qvpkg& packet);

    /// A token that the gateway has refused ends the session for the player; any other failure is repaired.
    void onFailingTick(net::nolvar::Result status, bool hasNetwork, bool tokenRefused);
    void awaitNetwork();
    /// False while the connection is not fit for use.
    bool checkRepair();
    bool onUnflushed();
    void beginQuickLogin();
    void writeFront();
    /// True when the tick is over.
    bool reLoginOverdue();
    void giveUp();

    void autoFixNetwork();
    void judgeReconnect();
    void reConnect();
    void cdnParseChecker();
    void reconnectTimer() { m_repair.reconnectWaitOver = true; }

    /// From the first failing tick to the next healthy one.
    struct Repair {
        bool netFailFound = false;
        bool resumeTried = false;
        bool loginAsked = false;
        bool reconnecting = false;
        bool reconnectWaitOver = false;
        int connectFailCount = 0;
        std::optional<std::int64_t> noNetworkSince;
        std::int64_t lookupSince = 0; ///< when a reconnect asked for the gateway's address
    };

    Owner& m_owner;
    std::unique_ptr<RequestQueue> m_requests;
    net::ConnectionHandle m_handle;
    std::string m_host;
    std::uint16_t m_port = 0;
    std::string m_url;
    bool m_connected = false;
    bool m_quickLoginFlag = false;
    Repair m_repair;
    int m_synNotCount = 0; ///< ticks of this connection on which a repair's handshake was unfinished
    struct {
        std::optional<std::int64_t> writtenAt;
        int unanswered = 0;
    } m_reLogin; ///< since the flag was set
};
