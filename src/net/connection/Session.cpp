// The states of a session: the handshake, stepped or blocking, the waiting queue, resuming and stopping.

#include "net/base/Records.h"
#include "net/connection/Handle.h"
#include "net/connection/SocketLayer.h"

#include <cerrno>

namespace net {

using enum P_LOG_PRIORITY;

namespace {

constexpr std::int32_t kRelayByClient = 2;

// --- The steps of the handshake

nolvar::Result nolvarapi_generate_dh(const tagNOLVARApiHandle& handle, pnx::OMBRELRawDHReq& request)
{
    if (!handle.keyAgreement)
        return nolvar::NoKeyAgreement;
    request.wA_size = storeBytes(request.szDH_A, handle.keyAgreement.publicValue());
    return nolvar::Ok;
}

nolvar::Result fillSyn(tagNOLVARApiHandle& handle, pnx::NOLVARSynHead& syn)
{
    const SessionOptions& options = handle.options;
    syn.bKeyMethod = static_cast<std::uint8_t>(options.keyMaking);
    if (options.keyMaking == tagKeyMaking::DiffieHellman) {
        if (const auto error = nolvarapi_generate_dh(handle, syn.stKeyInfo.stReqByRawDH))
            return error;
    }
    syn.bEncMethod = handle.cipher.encryptedSize(1) ? fmt::underlying(handle.cipher.method()) : 0;
    syn.dwServiceID = options.serviceId;
    syn.iClientType = fmt::underlying(options.platform);
    syn.stAccount = handle.account;
    syn.bSupportCompressMethodList = 1;
    if (handle.resuming) {
        pnx::NOLVARRelayReqBody& relay = *syn.add_stRelayReqInfo();
        relay.iRelayType = kRelayByClient;
        relay.stRelayInfo = handle.relayInfo;
    }
    if (options.authType != tagAuthType::InSyn)
        return nolvar::Ok;
    if (syn.stAccount.bFormat == 0)
        syn.stAccount.bFormat = pnx::ID_32_BIT;
    return nolvarapi_buildup_auth_msg(handle, *syn.add_stAuthReqInfo());
}

nolvar::Result nolvarapi_send_syn_msg(tagNOLVARApiHandle& handle, Milliseconds timeout)
{
    auto head = pnx::NOLVARHead::make(pnx::SYN);
    if (const auto error = fillSyn(handle, head.stExtend.stSyn))
        return error;
    const bool authorises = handle.options.authType == tagAuthType::InSyn && !handle.resuming;
    handle.state = authorises ? SessionState::Authing : SessionState::KeySyning;

    // A full gateway may say so and hang up before it has read anything; the next read tells which it was.
    const nolvar::Result result = nolvarapi_encrypt_and_send_pkg(handle, head, {}, timeout);
    if (result != nolvar::SendFailed || handle.lastSendError != ECONNRESET)
        return result;
    logged("nolvarapi_start_connection nolvarapi_send_syn_msg", result);
    return nolvar::Ok;
}

nolvar::Result nolvarapi_send_authreq_msg(tagNOLVARApiHandle& handle, Milliseconds timeout)
{
    pnx::NOLVARBody body;
    if (const auto error = nolvarapi_buildup_auth_msg(handle, body.stAuthReq))
        return error;
    handle.state = SessionState::Authing;
    return sendControlFrame(handle, pnx::AUTH_REQ, body, timeout);
}

/// Reads a frame that must have one of two commands, and unpacks its body. Only an ACK may come without one.
nolvar::Result expect(tagNOLVARApiHandle& handle, pnx::Command one, pnx::Command other, Milliseconds timeout)
{
    if (const auto error = nolvarapi_recv_and_decrypt_pkg(handle, timeout))
        return error;
    if (handle.command() != one && handle.command() != other) {
        handle.lastUnexpectedCommand = handle.command();
        return nolvar::UnexpectedCommand;
    }
    return handle.command() == pnx::ACK && handle.plain.empty() ? nolvar::Ok : unpackBody(handle);
}

/// In answer to a SYN, one stop reason means that the gateway is full.
nolvar::Result noticeFullServer(tagNOLVARApiHandle& handle, nolvar::Result result)
{
    if (result != nolvar::StoppedByPeer || handle.lastStop.dwCode != pnx::STOP_SERVER_FULL)
        return result;
    handle.events.serverFull = true;
    return nolvar::ServerFull;
}

/// A gateway refuses a credential by hanging up.
nolvar::Result noticeRefusal(nolvar::Result result)
{
    return result == nolvar::ClosedByPeer ? nolvar::AuthFailed : result;
}

void takeCompression(tagNOLVARApiHandle& handle, const auto& announcement)
{
    handle.compression = {CompressMethod{announcement.bCompressMethod}, announcement.dwCompressLimit};
}

void takeAdmission(tagNOLVARApiHandle& handle)
{
    handle.relayInfo = handle.body.stBingo.stRelayInfo;
    handle.state = SessionState::Done;
}

void takeQueuePlace(tagNOLVARApiHandle& handle)
{
    const pnx::NOLVARWaitBody& wait = handle.body.stWait;
    handle.queue = {wait.dwPosition, wait.dwTotal, wait.dwRoughTime};
    handle.events.queued = true;
    handle.state = SessionState::Ready;
}

nolvar::Result nolvarapi_recv_ack_msg(tagNOLVARApiHandle& handle, Milliseconds timeout)
{
    if (const auto error = expect(handle, pnx::ACK, pnx::ACK, timeout))
        return noticeFullServer(handle, error);
    takeCompression(handle, handle.head.stExtend.stAck);
    return nolvar::Ok;
}

/// Leaves the state at Done when the session goes on, and at KeySyning when the client must authorise again.
nolvar::Result nolvarapi_recv_relay_msg(tagNOLVARApiHandle& handle, Milliseconds timeout)
{
    const pnx::Command startOver = handle.options.authType == tagAuthType::InSyn ? pnx::AUTH_RSP : pnx::ACK;
    if (const auto error = expect(handle, pnx::BINGO, startOver, timeout))
        return noticeFullServer(handle, noticeRefusal(error));
    if (handle.command() == pnx::BINGO)
        takeAdmission(handle);
    else if (handle.command() == pnx::AUTH_RSP)
        handle.state = SessionState::Ready;
    return nolvar::Ok;
}

nolvar::Result nolvarapi_recv_authrsp_msg(tagNOLVARApiHandle& handle, Milliseconds timeout)
{
    if (const auto error = expect(handle, pnx::AUTH_RSP, pnx::AUTH_RSP, timeout))
        return noticeRefusal(error);
    storeAuthResponse(handle, handle.body.stAuthRsp);
    handle.state = SessionState::Ready;
    return nolvar::Ok;
}

nolvar::Result nolvarapi_recv_bingo_msg(tagNOLVARApiHandle& handle, Milliseconds timeout)
{
    if (const auto error = expect(handle, pnx::BINGO, pnx::WAIT, timeout))
        return error;
    if (handle.command() == pnx::WAIT) {
        takeQueuePlace(handle);
        return nolvar::Queued;
    }
    takeAdmission(handle);
    takeCompression(handle, handle.body.stBingo);
    return nolvar::Ok;
}

// --- The states, as `nolvarapi_update` steps them

nolvar::Result OnStateTcpSyning(tagNOLVARApiHandle& handle)
{
    switch (nolvarapi_check_connect(handle.socket, kNoWait)) {
    case Connect::Done: return nolvarapi_send_syn_msg(handle, kNoWait);
    case Connect::Pending: return nolvar::Ok;
    case Connect::Failed: break;
    }
    return nolvar::ConnectFailed;
}

nolvar::Result OnStateKeySyning(tagNOLVARApiHandle& handle)
{
    if (const auto error = (handle.resuming ? nolvarapi_recv_relay_msg : nolvarapi_recv_ack_msg)(handle, kNoWait))
        return error;
    return handle.state == SessionState::KeySyning ? nolvarapi_send_authreq_msg(handle, kNoWait) : nolvar::Ok;
}

nolvar::Result OnStateReady(tagNOLVARApiHandle& handle)
{
    return nolvarapi_recv_bingo_msg(handle, kNoWait);
}

nolvar::Result OnStateAuthing(tagNOLVARApiHandle& handle)
{
    const nolvar::Result error = nolvarapi_recv_authrsp_msg(handle, kNoWait);
    return error ? error : OnStateReady(handle);
}

/// Token notices and stops are the library's own business; any other frame waits for the caller.
nolvar::Result OnStateDone(tagNOLVARApiHandle& handle)
{
    if (const auto result = nolvarapi_flush(handle); result != nolvar::FlushIncomplete)
        logged("OnStateDone nolvarapi_flush", result);
    const nolvar::Result gathered = nolvarapi_gather_and_split_entire_pkg(handle, kNoWait);
    if (!handle.networkError)
        handle.events.freeSendBytes = handle.bufferCapacity() - handle.sendBuffer.size();
    if (gathered != nolvar::Ok)
        return gathered;

    const pnx::NOLVARFrame& frame = handle.incoming.front();
    if (frame.command() != pnx::AUTH_REFRESH_NOTIFY && frame.command() != pnx::SSTOP) {
        handle.events.readyFrameLength = frame.size();
        return nolvar::Ok;
    }
    const nolvar::Result error = nolvarapi_recv_and_decrypt_pkg(handle, kNoWait);
    return error ? error : nolvarapi_on_auth_refreshed(handle);
}

nolvar::Result nolvarapi_run(tagNOLVARApiHandle& handle)
{
    if (!handle.initialised)
        return nolvar::NotInitialised;
    const auto step = [&](auto handler) { return handle.socket ? handler(handle) : nolvar::InvalidHandle; };
    switch (handle.state) {
    case SessionState::Idle: return nolvar::NotConnected;
    case SessionState::TcpSyning: return step(OnStateTcpSyning);
    case SessionState::KeySyning: return step(OnStateKeySyning);
    case SessionState::Authing: return step(OnStateAuthing);
    case SessionState::Ready: return step(OnStateReady);
    case SessionState::Done: return step(OnStateDone);
    case SessionState::Stopped: break;
    }
    return nolvar::Unexpected;
}

tagPnxEvent eventsOf(const tagNOLVARApiHandle& handle)
{
    const auto flagIf = [](bool condition, tagPnxEvent::Flag flag) { return condition ? flag : 0u; };
    const auto& events = handle.events;
    return {flagIf(events.serverFull, tagPnxEvent::ServerFull) | flagIf(events.stopped, tagPnxEvent::Stopped) |
            flagIf(events.queued && handle.state == SessionState::Ready, tagPnxEvent::Waiting) |
            flagIf(events.readyFrameLength > 0, tagPnxEvent::DataReady) |
            flagIf(events.freeSendBytes > 0, tagPnxEvent::Writable) |
            flagIf(events.tokenRefreshed, tagPnxEvent::TokenRefreshed)};
}

void nolvarapi_ready_for_relay(tagNOLVARApiHandle& handle)
{
    handle.state = SessionState::Idle;
    handle.resuming = true;
    // A code is good once. Until the gateway has traded it for a refresh token it is still unused.
    if (handle.options.authType == tagAuthType::JyCode && !handle.credentials.jy.refreshToken.empty())
        handle.options.authType = tagAuthType::JyRefreshToken;
    handle.events = {};
    nolvarapi_close_url(handle);
}

// --- The blocking handshake

struct HandshakeStep {
    std::string_view name;
    nolvar::Result (*run)(tagNOLVARApiHandle& handle, Milliseconds timeout);
};

/// The step that leads out of the present state. In KeySyning the answer to the SYN comes first, then the request.
HandshakeStep nextStep(const tagNOLVARApiHandle& handle, bool synAnswered)
{
    if (handle.state == SessionState::TcpSyning)
        return {"nolvarapi_send_syn_msg", nolvarapi_send_syn_msg};
    if (handle.state == SessionState::Authing)
        return {"nolvarapi_recv_authrsp_msg", nolvarapi_recv_authrsp_msg};
    if (handle.state == SessionState::Ready)
        return {"nolvarapi_recv_bingo_msg", nolvarapi_recv_bingo_msg};
    if (synAnswered)
        return {"nolvarapi_send_authreq_msg", nolvarapi_send_authreq_msg};
    if (handle.resuming)
        return {"nolvarapi_recv_relay_msg", nolvarapi_recv_relay_msg};
    return {"nolvarapi_recv_ack_msg", nolvarapi_recv_ack_msg};
}

nolvar::Result shakeHands(tagNOLVARApiHandle& handle, std::string_view caller, std::string_view url,
                          Milliseconds timeout)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + timeout;
    if (const auto error = nolvarapi_connect_url(handle, url, timeout))
        return logged(fmt::format("{} nolvarapi_connect_url", caller), error);

    for (bool synAnswered = false; handle.state != SessionState::Done;) {
        const HandshakeStep step = nextStep(handle, synAnswered);
        synAnswered = handle.state != SessionState::TcpSyning;
        const auto left = std::max(std::chrono::ceil<Milliseconds>(deadline - Clock::now()), kNoWait);
        if (const auto error = step.run(handle, left)) {
            if (error != nolvar::Queued)
                nolvarapi_close_url(handle);
            return logged(fmt::format("{} {}", caller, step.name), error);
        }
    }
    Plog(Event, "{} done!", caller);
    return nolvar::Ok;
}

} // namespace

nolvar::Result nolvarapi_start(tagNOLVARApiHandle& handle, std::string_view url)
{
    return nolvarapi_connect_url(handle, url, std::nullopt);
}

nolvar::Result nolvarapi_resume(tagNOLVARApiHandle& handle, std::string_view url)
{
    nolvarapi_ready_for_relay(handle);
    return nolvarapi_start(handle, url);
}

nolvar::Result nolvarapi_update(tagNOLVARApiHandle& handle, tagPnxEvent& event)
{
    event = {};
    handle.events.readyFrameLength = handle.events.freeSendBytes = 0;
    switch (const nolvar::Result result = nolvarapi_run(handle)) {
    case nolvar::Ok:
    case nolvar::Incomplete:
    case nolvar::StoppedByPeer:
    case nolvar::Queued:
    case nolvar::ServerFull: event = eventsOf(handle); return nolvar::Ok;
    default: return result;
    }
}

nolvar::Result nolvarapi_start_connection(tagNOLVARApiHandle& handle, std::string_view url, Milliseconds timeout)
{
    if (url.empty() || timeout < kNoWait)
        return nolvar::InvalidArgument;
    return shakeHands(handle, "nolvarapi_start_connection", url, timeout);
}

nolvar::Result nolvarapi_relay_connection(tagNOLVARApiHandle& handle, std::string_view url, Milliseconds timeout)
{
    if (url.empty() || timeout < kNoWait)
        return nolvar::InvalidArgument;
    nolvarapi_ready_for_relay(handle);
    return shakeHands(handle, "nolvarapi_relay_connection", url, timeout);
}

nolvar::Result nolvarapi_query_wait_notify(tagNOLVARApiHandle& handle, bool& done, QUEUENOTIFY& queue,
                                           Milliseconds timeout)
{
    if (timeout < kNoWait)
        return nolvar::InvalidArgument;
    if (!handle.initialised)
        return nolvar::NotInitialised;
    done = handle.state == SessionState::Done;
    if (handle.state != SessionState::Ready)
        return nolvar::Ok;

    const nolvar::Result result = expect(handle, pnx::BINGO, pnx::WAIT, timeout);
    if (result == nolvar::UnexpectedCommand)
        Plog(Error, "nolvarapi_query_wait_notify UnexpectedCmd:{}", handle.lastUnexpectedCommand);
    if (result != nolvar::Ok && result != nolvar::Incomplete)
        return result;
    if (result == nolvar::Ok)
        (handle.command() == pnx::BINGO ? takeAdmission : takeQueuePlace)(handle);

    done = handle.state == SessionState::Done;
    if (!done && !handle.events.queued) {
        Plog(Error, "nolvarapi_get_queue_info 0 == iTriggered");
        return nolvar::NoQueueInfo;
    }
    queue = handle.queue;
    return nolvar::Ok;
}

nolvar::Result nolvarapi_stop_session(tagNOLVARApiHandle& handle, Milliseconds timeout)
{
    if (timeout < kNoWait)
        return nolvar::InvalidArgument;
    if (handle.state == SessionState::Stopped)
        return nolvar::NotConnected;
    if (const auto error = requireEstablished(handle))
        return error;
    pnx::NOLVARBody body;
    body.construct(pnx::CSTOP);
    const nolvar::Result result = sendControlFrame(handle, pnx::CSTOP, body, timeout);
    if (result == nolvar::Ok)
        handle.state = SessionState::Stopped;
    return result;
}

nolvar::Result nolvarapi_close_connection(tagNOLVARApiHandle& handle)
{
    if (!handle.initialised) {
        Plog(Error, "nolvarapi_close_connection not inited");
        return nolvar::NotInitialised;
    }
    if (handle.state == SessionState::Idle) {
        Plog(Error, "nolvarapi_close_connection not tcp connection");
        return nolvar::NotConnected;
    }
    if (handle.state != SessionState::Stopped) {
        Plog(Event, "nolvarapi_close_connection nolvarapi_stop_session");
        nolvarapi_stop_session(handle, kNoWait);
    }
    if (handle.state == SessionState::Done) {
        Plog(Event, "nolvarapi_close_connection nolvarapi_flush");
        nolvarapi_flush(handle);
    }
    nolvarapi_close_url(handle);
    return nolvar::Ok;
}

nolvar::Result nolvarapi_stop(tagNOLVARApiHandle& handle)
{
    const nolvar::Result result = nolvarapi_close_connection(handle);
    if (result == nolvar::Ok)
        handle.state = SessionState::Stopped;
    return result;
}

} // namespace net
