#pragma once

#include "net/connection/Api.h"
#include "net/connection/Frame.h"
#include "net/connection/KeyAgreement.h"
#include "net/connection/Plog.h"

/// The inside of the connection library. Its users include Api.h and Auth.h.
namespace net {

enum class SessionState { Idle, TcpSyning, KeySyning, Authing, Ready, Done, Stopped };

struct Credentials {
    /// Absent while its text is empty.
    struct Token {
        std::string text;
        std::uint32_t lifetime = 0;
    };

    struct {
        std::string appId, code, accessToken, refreshToken;
    } jy;
    struct {
        std::string appId;
        Token accessToken{"", 0x0fffffff};
    } zaph;
    struct {
        std::string appId;
        Token accessToken, refreshToken, code;
    } unified;
    std::string guestAppId, otherToken; ///< accepted, but no request carries them
};

struct tagNOLVARApiHandle {
    SessionOptions options;
    bool initialised = false;
    bool unifiedMode = false; ///< made by `nolvarapi_create_and_init`

    pnx::OMBRELAccount account{};
    Credentials credentials;
    KeyAgreement keyAgreement;

    // These outlast a resume.
    PacketCipher cipher;
    Compression compression;
    pnx::NOLVARRelay relayInfo{};
    std::uint32_t sequence = 1;
    pnx::NOLVARSStopBody lastStop{};
    QUEUENOTIFY queue;

    SessionState state = SessionState::Idle;
    bool resuming = false;
    Socket socket;
    nolvar::Result networkError = nolvar::Ok; ///< stays until the socket is closed
    int lastSendError = 0;                    ///< the system's

    FrameReader incoming;
    pnx::NOLVARHead head{}; ///< of the frame last read
    Bytes plain;            ///< its decrypted body
    pnx::NOLVARBody body{}; ///< unpacked, for a control frame

    Bytes sendBuffer; ///< whole frames, or their ends, that the socket has not taken yet
    Bytes outgoingPlain;
    Bytes scratch; ///< the other form of a compressed payload

    struct Events {
        bool stopped = false, serverFull = false, queued = false, tokenRefreshed = false;
        std::size_t readyFrameLength = 0, freeSendBytes = 0;
    } events;

    std::string_view lastKbrError;
    int lastUnexpectedCommand = 0;

    /// Of the receive buffer and of the send buffer: two of the largest frames.
    std::size_t bufferCapacity() const;
    pnx::Command command() const { return pnx::Command{head.stBase.wCommand}; }
};

inline constexpr Milliseconds kNoWait(0);

/// Whether the type is none of those that `nolvarapi_init` takes.
bool IsV1AuthType(tagAuthType type);

/// Logs a failure as "<step> iRet:<code>", and passes any result on.
nolvar::Result logged(std::string_view step, nolvar::Result result);

// Transport.cpp
nolvar::Result requireEstablished(const tagNOLVARApiHandle& handle);
/// Without a time-out the connect is only started.
nolvar::Result nolvarapi_connect_url(tagNOLVARApiHandle& handle, std::string_view url,
                                     std::optional<Milliseconds> timeout);
void nolvarapi_close_url(tagNOLVARApiHandle& handle);
/// Receives at most once, and only if no whole frame is buffered.
nolvar::Result nolvarapi_gather_and_split_entire_pkg(tagNOLVARApiHandle& handle, Milliseconds timeout);
/// Consumes a frame into `head` and `plain`. It takes an ACK's key and a stop's reason on the way.
nolvar::Result nolvarapi_recv_and_decrypt_pkg(tagNOLVARApiHandle& handle, Milliseconds timeout);
/// From `plain` into `body`.
nolvar::Result unpackBody(tagNOLVARApiHandle& handle);
nolvar::Result nolvarapi_encrypt_and_send_pkg(tagNOLVARApiHandle& handle, pnx::NOLVARHead& head, ByteView body,
                                              Milliseconds timeout);
nolvar::Result sendControlFrame(tagNOLVARApiHandle& handle, pnx::Command command, const pnx::NOLVARBody& body,
                                Milliseconds timeout);

// Auth.cpp
nolvar::Result nolvarapi_buildup_auth_msg(tagNOLVARApiHandle& handle, pnx::NOLVARAuthReqBody& request);
void storeAuthResponse(tagNOLVARApiHandle& handle, const pnx::NOLVARAuthRspBody& response);
/// Takes the token from the notice that was just read.
nolvar::Result nolvarapi_on_auth_refreshed(tagNOLVARApiHandle& handle);

} // namespace net
