// Frames to and from the socket, and the payloads in them.

#include "net/base/Records.h"
#include "net/connection/Handle.h"
#include "net/connection/SocketLayer.h"

namespace net {

using enum P_LOG_PRIORITY;
using ombrel_kbr::KbrError;

namespace {

// The floor for both socket buffers, which wins for payload sizes up to 518480 bytes;
// nolvarapi_connect_url does the sum.
constexpr int kSmallestSocketBuffer = 1024 * 1024;
constexpr int kSocketBufferOverhead = 5808;
/// What a body may hold besides the payload: a sequence number and the cipher's padding.
constexpr std::size_t kPlainOverhead = 64;

// Makes a single receive and turns its outcome into handle state. Only a closed or failed link
// sets networkError, and that error then stays until nolvarapi_connect_url or nolvarapi_close_url
// resets it. WouldBlock changes nothing, so the caller simply finds the frame still incomplete.
void receiveOnce(tagNOLVARApiHandle& handle, Milliseconds timeout)
{
    const Transfer transfer = nolvarapi_net_recv(handle.socket, handle.incoming.room(), timeout);
    switch (transfer.outcome) {
    case Transfer::Moved: handle.incoming.received(transfer.bytes); break;
    case Transfer::WouldBlock: break;
    case Transfer::PeerClosed: handle.networkError = nolvar::ClosedByPeer; break;
    case Transfer::Failed: handle.networkError = nolvar::NetworkError; break;
    }
}

// When the key agreement yields no key from the server's value, the cipher is left untouched and
// the handshake step fails with KeyComputationFailed.
nolvar::Result nolvarapi_compute_k(tagNOLVARApiHandle& handle, const pnx::OMBRELRawDHRsp& server)
{
    const auto key = handle.keyAgreement.sessionKey({server.szDH_B, server.wB_size});
    return key ? handle.cipher.setKey(*key) : nolvar::KeyComputationFailed;
}

// Runs before the ACK's own body is decrypted, since that body is already read with the key set
// here. The key method comes from the frame's head passed in; handle.head still belongs to the
// frame before it.
nolvar::Result takeSessionKey(tagNOLVARApiHandle& handle, const pnx::NOLVARAckHead& ack)
{
    switch (ack.bKeyMethod) {
    case pnx::KEY_NONE:
        // An encrypting method then fails at its first body.
        handle.cipher.setKey({});
        return nolvar::Ok;
    case pnx::KEY_FROM_SERVER:
        // The server's choice replaces whatever key making the options held before.
        handle.options.keyMaking = tagKeyMaking::FromServer;
        return handle.cipher.setKey({ack.stKeyInfo.stKey.szValue, ack.stKeyInfo.stKey.bLength});
    case pnx::KEY_RAW_DH: return nolvarapi_compute_k(handle, ack.stKeyInfo.stRspByRawDH);
    default: return nolvar::UnsupportedKeyMaking;
    }
}

// Leaves the body in handle.plain whether or not it was encrypted, so later steps need not know
// which it was. An empty body skips the cipher even when its head has the encrypted flag.
nolvar::Result decryptBody(tagNOLVARApiHandle& handle, const pnx::NOLVARFrame& frame)
{
    const bool encrypted = frame.stHead.stBase.bEncrypted && !frame.szBody.empty();
    // Checked before any decrypting or copying. With a payloadSize of 1000, a body of 1064 bytes
    // passes and one of 1065 is refused.
    if (frame.szBody.size() > handle.options.payloadSize + kPlainOverhead)
        return encrypted ? nolvar::DecryptFailed : nolvar::BufferTooSmall;
    if (encrypted)
        return handle.cipher.decrypt(frame.szBody, handle.plain);
    handle.plain.assign(frame.szBody.begin(), frame.szBody.end());
    return nolvar::Ok;
}

// Expects handle.head and handle.plain to hold the stop frame already. A stop that was read well
// still returns the non-zero StoppedByPeer, so callers that return on error leave their receive
// path too.
nolvar::Result nolvarapi_on_sstop_session(tagNOLVARApiHandle& handle)
{
    if (const auto error = unpackBody(handle))
        return error;
    handle.events.stopped = true;
    handle.lastStop = handle.body.stSStop;
    Plog(Error, "nolvarapi_on_sstop_session ,iReason:0x{:X}, iExErrorCode:0x{:X}", +handle.lastStop.dwCode,
         +handle.lastStop.dwExErrCode);
    return nolvar::StoppedByPeer;
}

// Makes one attempt to send what is queued and drops the bytes that left. With 1000 bytes queued
// and 600 moved, 400 stay at the front and the result is PartlySent; if the socket takes none, it
// is SendBufferFull. An earlier network error blocks the attempt. A failed send is reported but
// does not itself set networkError.
nolvar::Result nolvarapi_send_buffer(tagNOLVARApiHandle& handle, Milliseconds timeout)
{
    if (handle.networkError || handle.sendBuffer.empty())
        return handle.networkError;
    const Transfer transfer = nolvarapi_net_send(handle.socket, handle.sendBuffer, timeout);
    handle.lastSendError = transfer.systemError;
    if (transfer.outcome != Transfer::Moved)
        return transfer.outcome == Transfer::WouldBlock ? nolvar::SendBufferFull : nolvar::SendFailed;
    handle.sendBuffer.erase(handle.sendBuffer.begin(), handle.sendBuffer.begin() + std::ptrdiff_t(transfer.bytes));
    return handle.sendBuffer.empty() ? nolvar::Ok : nolvar::PartlySent;
}

// The payload is a view into handle.plain, so it holds only until the next body is decrypted.
// Expansion is limited to payloadSize, which keeps a small compressed body from growing without
// bound.
nolvar::Result takePayload(tagNOLVARApiHandle& handle, ByteView& payload)
{
    if (!handle.head.stExtend.stData.bCompressFlag) {
        payload = handle.plain;
        return nolvar::Ok;
    }
    if (const auto error = handle.compression.expand(handle.plain, handle.options.payloadSize, handle.scratch))
        return error;
    // The expanded bytes move into plain because nolvarapi_send compresses into scratch; a view of
    // scratch would be overwritten by the next send.
    std::swap(handle.plain, handle.scratch);
    payload = handle.plain;
    return nolvar::Ok;
}

} // namespace

// Tests initialisation first, so a handle that was never set up reports NotInitialised and not an
// unfinished handshake.
nolvar::Result requireEstablished(const tagNOLVARApiHandle& handle)
{
    if (!handle.initialised)
        return nolvar::NotInitialised;
    return handle.state == SessionState::Done ? nolvar::Ok : nolvar::HandshakeUnfinished;
}

// With a timeout, Ok means that the connection stands; without one, the connect may still be under
// way. The state is TcpSyning afterwards in both cases, and also when the connect fails.
nolvar::Result nolvarapi_connect_url(tagNOLVARApiHandle& handle, std::string_view url,
                                     std::optional<Milliseconds> timeout)
{
    if (url.empty())
        return nolvar::InvalidArgument;
    if (!handle.initialised)
        return nolvar::NotInitialised;
    // Bytes left from an earlier connection must go first: half a frame in either buffer would
    // shift the frame boundaries of the new stream. A recorded network error would likewise block
    // every send.
    handle.state = SessionState::TcpSyning;
    handle.incoming.clear();
    handle.sendBuffer.clear();
    handle.networkError = nolvar::Ok;
    handle.socket = timeout ? nolvarapi_net_connect(url, *timeout) : nolvarapi_net_connect_nonblock(url);
    if (!handle.socket)
        return nolvar::ConnectFailed;

    // Room for two payloads with their overhead, but at least 1 MiB. A payloadSize of 600000 gives
    // 2 * (600000 + 5808) = 1211616 bytes; one of 100000 gives 211616, so the floor applies.
    const int bufferSize = std::max(2 * (handle.options.payloadSize + kSocketBufferOverhead), kSmallestSocketBuffer);
    nolvarapi_net_set_nodelay(handle.socket);
    nolvarapi_net_set_sendbuff(handle.socket, bufferSize);
    nolvarapi_net_set_recvbuff(handle.socket, bufferSize);
    return nolvar::Ok;
}

// Resets only the socket and the network error. Both buffers keep their contents until
// nolvarapi_connect_url clears them.
void nolvarapi_close_url(tagNOLVARApiHandle& handle)
{
    handle.socket = {};
    handle.networkError = nolvar::Ok;
}

// Ok means that a whole frame waits at the front of incoming. The socket is read only when none
// does, and then just once, so several frames that arrive together are handed out without further
// receives.
nolvar::Result nolvarapi_gather_and_split_entire_pkg(tagNOLVARApiHandle& handle, Milliseconds timeout)
{
    if (!handle.networkError && handle.incoming.peek() == nolvar::Incomplete)
        receiveOnce(handle, timeout);
    const nolvar::Result result = handle.incoming.peek();
    if (result == nolvar::UnpackFailed)
        handle.lastKbrError = KbrError::getErrorString(handle.incoming.unpackError());
    // Frames that arrived whole before the link broke are still delivered; the network error shows
    // only once the buffer has no complete frame left.
    return result == nolvar::Incomplete && handle.networkError ? handle.networkError : result;
}

// Takes one frame off the stream: key first if it is an ACK, then the body, then the head.
// Afterwards handle.head and handle.plain describe the same frame, which unpackBody relies on.
nolvar::Result nolvarapi_recv_and_decrypt_pkg(tagNOLVARApiHandle& handle, Milliseconds timeout)
{
    if (const auto error = nolvarapi_gather_and_split_entire_pkg(handle, timeout))
        return error;
    const pnx::NOLVARFrame& frame = handle.incoming.front();
    if (frame.command() == pnx::ACK) {
        if (const auto error = takeSessionKey(handle, frame.stHead.stExtend.stAck))
            return error;
    }
    if (const auto error = decryptBody(handle, frame)) {
        // Left where it is, the frame would be announced for ever, and the link would pass for healthy.
        handle.incoming.clear();
        // Kept as the network error, the failure also stops later sends and receives until the
        // handle is connected anew or closed.
        return handle.networkError = error;
    }
    // The frame is a reference into incoming, so its head has to be copied before pop discards it.
    handle.head = frame.stHead;
    handle.incoming.pop();
    return handle.command() == pnx::SSTOP ? nolvarapi_on_sstop_session(handle) : nolvar::Ok;
}

// The command selects which body is read and the head's version how it is read, so both must come
// from the frame whose bytes are in handle.plain.
nolvar::Result unpackBody(tagNOLVARApiHandle& handle)
{
    auto reader = readerOf(handle.plain);
    const int error = handle.body.unpack(handle.command(), reader, handle.head.stBase.wBodyVersion);
    if (error == 0)
        return nolvar::Ok;
    handle.lastKbrError = KbrError::getErrorString(error);
    return nolvar::UnpackFailed;
}

nolvar::Result nolvarapi_encrypt_and_send_pkg(tagNOLVARApiHandle& handle, pnx::NOLVARHead& head, ByteView body,
                                              Milliseconds timeout)
{
    // Frames share one byte stream and must leave in order, so older bytes get their chance first,
    // without waiting. If some remain, the new frame is queued behind them.
    if (const auto older = nolvarapi_send_buffer(handle, kNoWait); older != nolvar::Ok && older != nolvar::PartlySent)
        return older;

    // Marks where the new frame begins, so that a failure can cut off exactly that frame and keep
    // the older bytes.
    const std::size_t pending = handle.sendBuffer.size();
    head.stBase.dwSequence = handle.sequence;
    if (const auto error = appendFrame(handle.sendBuffer, head, body, handle.cipher))
        return error;
    // A frame that left only in part, or not yet, stays queued and still uses up its sequence
    // number. The two failures below move no bytes, so the mark taken above is still right when
    // the buffer is cut back.
    const nolvar::Result result = handle.sendBuffer.size() <= handle.bufferCapacity()
                                      ? nolvarapi_send_buffer(handle, timeout)
                                      : nolvar::BufferTooSmall;
    // A frame that is reported as failed must not leave later, or a caller who tries again would send it twice.
    if (result == nolvar::BufferTooSmall || result == nolvar::SendFailed)
        handle.sendBuffer.resize(pending);
    else
        ++handle.sequence;
    return result;
}

// Unlike nolvarapi_send, this checks no session state and puts no sequence number in front of the
// body.
nolvar::Result sendControlFrame(tagNOLVARApiHandle& handle, pnx::Command command, const pnx::NOLVARBody& body,
                                Milliseconds timeout)
{
    if (const int error = packBody(command, body, handle.outgoingPlain)) {
        handle.lastKbrError = KbrError::getErrorString(error);
        return nolvar::PackFailed;
    }
    auto head = pnx::NOLVARHead::make(command);
    return nolvarapi_encrypt_and_send_pkg(handle, head, handle.outgoingPlain, timeout);
}

// A data body is the sequence number in big-endian order followed by the payload, compressed or
// not. The size limit applies to the payload before compression, and a payload of exactly
// payloadSize is accepted.
nolvar::Result nolvarapi_send(tagNOLVARApiHandle& handle, ByteView payload, Milliseconds timeout)
{
    if (payload.empty() || timeout < kNoWait)
        return nolvar::InvalidArgument;
    // The length is judged only on an initialised handle; any other falls through to
    // requireEstablished and gets NotInitialised.
    if (handle.initialised && std::ssize(payload) > handle.options.payloadSize) {
        Plog(Error, "nolvarapi_send data len error.. a_iSize:{}, businesSize:{}", payload.size(),
             handle.options.payloadSize);
        return nolvar::PayloadTooLong;
    }
    if (const auto error = requireEstablished(handle))
        return error;

    const bool compressed = handle.compression.shrink(payload, handle.scratch);
    handle.outgoingPlain.clear();
    // The same number goes into the frame's head, because handle.sequence advances only after the
    // frame has been taken.
    appendBigEndian(handle.outgoingPlain, handle.sequence);
    append(handle.outgoingPlain, compressed ? handle.scratch : payload);

    auto head = pnx::NOLVARHead::make(pnx::DATA);
    head.stExtend.stData.bCompressFlag = compressed;
    return nolvarapi_encrypt_and_send_pkg(handle, head, handle.outgoingPlain, timeout);
}

// Merges both results that leave bytes queued into FlushIncomplete, which tells the caller to try
// again later. With nothing queued it returns Ok without touching the socket.
nolvar::Result nolvarapi_flush(tagNOLVARApiHandle& handle)
{
    if (const auto error = requireEstablished(handle))
        return error;
    if (handle.sendBuffer.empty())
        return nolvar::Ok;
    const nolvar::Result result = nolvarapi_send_buffer(handle, kNoWait);
    return result == nolvar::PartlySent || result == nolvar::SendBufferFull ? nolvar::FlushIncomplete : result;
}

// Despite the name, the frame is consumed: a second call goes on to the next one. The payload is
// emptied first, so it stays empty for every result other than Ok.
nolvar::Result nolvarapi_peek(tagNOLVARApiHandle& handle, ByteView& payload, Milliseconds timeout)
{
    payload = {};
    if (timeout < kNoWait)
        return nolvar::InvalidArgument;
    if (!handle.initialised) {
        Plog(Error, "nolvarapi_peek not inited");
        return nolvar::NotInitialised;
    }
    if (handle.state != SessionState::Done) {
        Plog(Error, "nolvarapi_peek not finished:{}", fmt::underlying(handle.state));
        return nolvar::HandshakeUnfinished;
    }
    if (const auto error = nolvarapi_recv_and_decrypt_pkg(handle, timeout))
        return logged("nolvarapi_peek nolvarapi_recv_and_decrypt_pkg", error);

    if (handle.command() == pnx::DATA)
        return takePayload(handle, payload);
    // A refreshed authorisation is dealt with here and carries no data for the caller. Incomplete
    // makes it look like a call that received nothing yet, so the caller just polls again.
    if (handle.command() == pnx::AUTH_REFRESH_NOTIFY) {
        const nolvar::Result error = nolvarapi_on_auth_refreshed(handle);
        return error ? error : nolvar::Incomplete;
    }
    handle.lastUnexpectedCommand = handle.command();
    Plog(Error, "nolvarapi_peek nolvarapi_unexpected command:{}", handle.lastUnexpectedCommand);
    return nolvar::UnexpectedCommand;
}

// The buffer is both input and output: one of 100 bytes that receives 40 comes back as a span of
// 40. A caller who reuses it must restore the full span before the next call.
nolvar::Result nolvarapi_recv(tagNOLVARApiHandle& handle, std::span<std::uint8_t>& buffer, Milliseconds timeout)
{
    if (buffer.empty())
        return nolvar::InvalidArgument;
    ByteView payload;
    if (const auto error = nolvarapi_peek(handle, payload, timeout))
        return logged("nolvarapi_recv nolvarapi_peek", error);
    if (payload.size() > buffer.size()) {
        Plog(Error, "nolvarapi_recv iLen:{}, *a_piSize:{}", payload.size(), buffer.size());
        return nolvar::BufferTooSmall;
    }
    buffer = buffer.first(payload.size());
    std::ranges::copy(payload, buffer.begin());
    return nolvar::Ok;
}

} // namespace net
