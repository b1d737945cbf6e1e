#include "net/service/SocketService.h"

#include "Main/Notifications.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "mvc/Facade.h"
#include "net/connection/Auth.h"
#include "net/connection/Frame.h"
#include "net/dns/CDNCache.h"
#include "net/service/RequestQueue.h"
#include "proto/login.h"

using namespace engine;
using namespace net;
using qv_proto::MsgId;

namespace {

constexpr float kTickInterval = 1.f / 30, kLookupPollInterval = 0.2f, kReconnectWait = 3;
constexpr std::int64_t kNoNetworkToleranceMs = 5000;
/// A lookup asks again after 11 s; one that has not ended by the second answer counts as a failed attempt.
constexpr std::int64_t kLookupPatienceMs = 12000;
/// As long as any request waits for its reply.
constexpr std::int64_t kReLoginPatienceMs = 8000;
constexpr int kMostConnects = 3;
constexpr int kMostHandshakeTicks = 200;
constexpr Milliseconds kNoWait(0);

void post(std::string_view name, mvc::Body body = {})
{
    mvc::core().sendNotification(name, body);
}

/// A repair before the first login ends with a full login, or with an account that has yet to create its role.
/// A later one goes on from the account reply to the quick login, unless the account is refused.
bool endsReLogin(const qv_proto::qvpkg& packet, bool isLoggedIn)
{
    if (const auto* account = packet.as<qv_proto::ZaphAccountLoginAck>())
        return !isLoggedIn || account->result != 0;
    const int id = packet.head.msg_id;
    return id == MsgId::ActorLoginAck || (!isLoggedIn && (id == MsgId::P91LoginAck || id == MsgId::iToolsLoginAck));
}

} // namespace

SocketService::SocketService(Owner& owner) : m_owner(owner), m_requests(std::make_unique<RequestQueue>()) {}

SocketService::~SocketService() = default;

bool SocketService::connect(const std::string& host, std::uint16_t port)
{
    m_host = host;
    m_port = port;
    m_url = fmt::format("tcp://{}:{}?reuse=1", host, port);
    logInfo("Start connect server:{}", m_url);

    nolvar::Result result = setUpConnection(m_handle, m_owner.gatewayLogin());
    if (result == nolvar::Ok)
        result = nolvarapi_start(*m_handle, m_url);
    if (result != nolvar::Ok) {
        logError("start failed return {}, for {}", +result, nolvarapi_error_string(result));
        m_handle.reset();
        return false;
    }
    logDebug("{} connected!", m_url);
    m_connected = true;
    startUpdate();
    return true;
}

void SocketService::close()
{
    if (tagPnxEvent event; stepConnection(event) == nolvar::Ok && event.has(tagPnxEvent::DataReady))
        recv();
    stopUpdate();
    if (m_handle)
        nolvarapi_stop(*m_handle);
    m_handle.reset();
    m_synNotCount = 0;
    m_connected = false;
}

void SocketService::reset()
{
    m_handle.reset();
    m_host.clear();
    m_url.clear();
    m_port = 0;
    m_connected = false;
    setQuickLoginFlag(false);
    m_repair = {};
    m_requests->purge();
}

bool SocketService::send(const proto::Message& request)
{
    return m_requests->push(request);
}

void SocketService::refreshToken()
{
    if (m_connected && m_owner.gatewayLogin().kind == GatewayLogin::Kind::JyRefreshToken)
        nolvarapi_refresh_acesstoken(*m_handle, kNoWait);
}

void SocketService::setQuickLoginFlag(bool held)
{
    m_quickLoginFlag = held;
    if (!held)
        m_reLogin = {};
}

void SocketService::startUpdate()
{
    schedule(&SocketService::updateLoop, kTickInterval);
}

// --- A tick

void SocketService::updateLoop()
{
    timeoutNotify();
    if (!isScheduled(&SocketService::updateLoop) || reLoginOverdue())
        return;

    const bool hasNetwork = m_owner.hasNetwork();
    tagPnxEvent event;
    const nolvar::Result status = stepConnection(event);
    // The library reports a stop by the server, a full gateway among them, in the flags of a step that succeeds.
    const bool stopped = event.has(tagPnxEvent::Stopped) || event.has(tagPnxEvent::ServerFull);
    if (status != nolvar::Ok || stopped || !hasNetwork)
        return onFailingTick(status, hasNetwork, stopped && nolvarapi_need_user_reauth(*m_handle));
    if (m_repair.netFailFound && !checkRepair())
        return;

    m_connected = true;
    m_repair = {.netFailFound = m_repair.netFailFound, .loginAsked = m_repair.netFailFound};
    if (event.has(tagPnxEvent::Writable))
        writeFront();
    if (event.has(tagPnxEvent::DataReady))
        recv();
}

void SocketService::writeFront()
{
    const bool loginQueued = m_requests->holdsLogin();
    m_requests->writeFront(*m_handle, m_quickLoginFlag);
    if (m_quickLoginFlag && loginQueued && !m_requests->holdsLogin())
        m_reLogin.writtenAt = Clock::instance().steadyMs();
}

void SocketService::timeoutNotify()
{
    for (const int requestId : m_requests->takeTimedOut())
        post(fmt::format("{}_{}", Notifications::SERVER_ACK_TIME_OUT, requestId));
}

nolvar::Result SocketService::stepConnection(tagPnxEvent& event)
{
    return m_handle ? nolvarapi_update(*m_handle, event) : nolvar::InvalidHandle;
}

void SocketService::recv()
{
    ByteView payload;
    const std::size_t frameSize = nolvarapi_recved_pkglen(*m_handle);
    const nolvar::Result read = nolvarapi_peek(*m_handle, payload, kNoWait);
    if (read == nolvar::DecompressFailed)
        return loseFrame(frameSize);
    if (read != nolvar::Ok)
        return;
    if (payload.empty())
        return logError("Zero Length Package Recviced");
    logDebug("Recv Message, length : {}", payload.size());
    m_requests->receive(payload, std::bind_front(&SocketService::deliver, this));
}

void SocketService::loseFrame(std::size_t frameSize)
{
    // The frame is gone and its message id with it. Replies come in the order of their requests, so it answered the
    // oldest that still awaits one, which would otherwise wait out its time-out in silence.
    const std::optional<int> answered = m_requests->takeOldestAwaited();
    logError("A frame of {} bytes is lost: it does not unpack into a payload of at most {} bytes; taken for the reply "
             "to {}",
             frameSize, net::kGamePayloadSize, answered ? fmt::format("request {}", *answered) : "no request");
    if (!answered)
        return;
    post(fmt::format("{}_{}", Notifications::SERVER_ACK_TIME_OUT, *answered));
    post(Notifications::SERVER_ACK_LOST, std::int64_t{*answered});
}

void SocketService::deliver(const qv_proto::qvpkg& packet)
{
    if (endsReLogin(packet, m_owner.isLoggedIn()))
        setQuickLoginFlag(false);
    post(fmt::format("{}_{}", Notifications::SERVER_ACK, +packet.head.msg_id), packet);
}

// --- Repair

void SocketService::onFailingTick(nolvar::Result status, bool hasNetwork, bool tokenRefused)
{
    if (!std::exchange(m_repair.netFailFound, true)) {
        logDebug("============================");
        logWarning("Network Fail Found,Status Connection {},Status Network {:d}", +status, hasNetwork);
    }
    if (tokenRefused) {
        logWarning("None Recoverable Network Fail,Promot User To Choose");
        m_connected = false;
        stopUpdate();
        post(Notifications::HIDE_RECONNECT_BOX);
        post(Notifications::NETWORK_ACCESS_TOKEN_FAIL);
    } else if (hasNetwork) {
        autoFixNetwork();
    } else {
        awaitNetwork();
    }
}

void SocketService::awaitNetwork()
{
    const std::int64_t now = Clock::instance().steadyMs();
    if (!m_repair.noNetworkSince) {
        logInfo("No Network Found,Wait For Tolerate Time End");
        m_repair.noNetworkSince = now;
    }
    const std::int64_t waited = now - *m_repair.noNetworkSince;
    if (waited < kNoNetworkToleranceMs)
        return;

    logDebug("Tolerate Time End,{:f}", static_cast<double>(waited));
    m_connected = false;
    m_repair.noNetworkSince.reset();
    if (m_repair.reconnecting)
        return judgeReconnect();
    logWarning("No Network Found,Promote User To Choose");
    stopUpdate();
    post(Notifications::HIDE_RECONNECT_BOX);
    post(Notifications::NO_NETWORK);
}

bool SocketService::checkRepair()
{
    const nolvar::Result flushed = nolvarapi_flush(*m_handle);
    if (flushed == nolvar::HandshakeUnfinished) {
        logDebug("SYN not Finish,Wait Network Ready, m_synNotCount:{}", ++m_synNotCount);
        if (m_synNotCount >= kMostHandshakeTicks) {
            stopUpdate();
            post(Notifications::HIDE_RECONNECT_BOX);
            post(Notifications::INIT_SERVER);
        }
        return false;
    }
    if (flushed == nolvar::Ok) {
        logInfo("Network Fail Fixed");
        m_repair.netFailFound = false;
        post(Notifications::HIDE_RECONNECT_BOX);
        beginQuickLogin();
    } else if (!onUnflushed()) {
        return false;
    }
    // What the login set off may have closed the connection.
    return m_handle != nullptr;
}

/// A connection that has not flushed is waited for if it has been logged in, and else given up for a new one.
bool SocketService::onUnflushed()
{
    if (!m_owner.isLoggedIn()) {
        logInfo("Server Rejected Our Connection,Try ReConnect");
        reConnect();
        return false;
    }
    if (!m_repair.loginAsked)
        logDebug("Wait For QuickLogin To Send Logic Package");
    beginQuickLogin();
    return true;
}

/// Once for each repair: the login of an earlier one may have been lost with its link, or may never have left.
void SocketService::beginQuickLogin()
{
    if (std::exchange(m_repair.loginAsked, true))
        return;
    m_quickLoginFlag = true;
    if (!m_requests->holdsLogin())
        m_owner.logInAgain();
}

void SocketService::autoFixNetwork()
{
    if (m_repair.reconnecting)
        return judgeReconnect();

    // A refusal shows only on a later tick, so a resume that was merely started is not tried a second time.
    if (m_handle && !std::exchange(m_repair.resumeTried, true)) {
        logInfo("Trying Fix By Resume");
        if (nolvarapi_resume(*m_handle, m_url) == nolvar::Ok) {
            onUnflushed();
            return;
        }
    }
    logInfo("Resume Fail,Trying Connect");
    reConnect();
}

void SocketService::judgeReconnect()
{
    if (!m_repair.reconnectWaitOver)
        return;
    m_repair.reconnecting = false;
    logWarning("Connect Fail,Count {}", m_repair.connectFailCount);
    post(Notifications::HIDE_RECONNECT_BOX);
    if (m_repair.connectFailCount < kMostConnects)
        return;

    m_repair.connectFailCount = 0;
    giveUp();
}

void SocketService::giveUp()
{
    logWarning("Connect Try Count Out,Promot User To Choose");
    m_connected = false;
    stopUpdate();
    post(Notifications::SOCKET_RECONNECT_FAILED);
}

/// A server that takes the link but ignores the login would otherwise hold every request for good.
bool SocketService::reLoginOverdue()
{
    const auto writtenAt = m_reLogin.writtenAt;
    if (!m_quickLoginFlag || !writtenAt || Clock::instance().steadyMs() - *writtenAt <= kReLoginPatienceMs)
        return false;
    logWarning("The login after a repair had no answer in {} ms", kReLoginPatienceMs);
    m_reLogin.writtenAt.reset();
    if (++m_reLogin.unanswered < kMostConnects) {
        // The new connection must end in a repair of its own, with a login of its own.
        m_repair.netFailFound = true;
        m_repair.loginAsked = false;
        reConnect();
        return true;
    }
    m_reLogin = {};
    close();
    post(Notifications::HIDE_RECONNECT_BOX);
    giveUp();
    return true;
}

void SocketService::reConnect()
{
    post(Notifications::SHOW_RECONNECT_BOX);
    m_repair.reconnecting = true;
    m_repair.reconnectWaitOver = false;
    ++m_repair.connectFailCount;
    close();

    if (const auto cache = CDNCacheVORND::getInstance()) {
        cache->start();
        m_repair.lookupSince = Clock::instance().steadyMs();
        schedule(&SocketService::cdnParseChecker, kLookupPollInterval);
    } else {
        scheduleOnce(&SocketService::reconnectTimer, kReconnectWait);
    }
    // The ticks go on without a connection, for the time-outs and to judge this attempt.
    startUpdate();
}

void SocketService::cdnParseChecker()
{
    const auto cache = CDNCacheVORND::getInstance();
    const bool finished = cache && cache->getQueryStatus(cache->host());
    // Resolvers that never answer would otherwise keep the reconnect box up for good.
    if (!finished && Clock::instance().steadyMs() - m_repair.lookupSince < kLookupPatienceMs)
        return;
    unschedule(&SocketService::cdnParseChecker);
    scheduleOnce(&SocketService::reconnectTimer, kReconnectWait);
    if (!finished)
        logWarning("The gateway's address was not found in {} ms", kLookupPatienceMs);
    else if (cache->getHostIP(cache->host()) != 0)
        connect(m_host, m_port);
}
