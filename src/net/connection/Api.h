#pragma once

#include "net/base/Socket.h"
#include "net/connection/PacketCipher.h"
#include "net/connection/Result.h"

#include <memory>

/// The client's side of the connection protocol: one session with the gateway, around one handle.
///
/// The library has no thread, timer or time-out of its own. The order of calls is: create and init, the key agreement,
/// the credentials (Auth.h), start; then update on every tick, with send and recv as its events allow; resume as often
/// as needed; stop. A handle belongs to one thread at a time. A call that needs an initialised handle gives
/// NotInitialised without, and one that needs an established session HandshakeUnfinished.
namespace net {

struct tagNOLVARApiHandle;

/// Closes the socket without a word: `nolvarapi_stop` first says goodbye.
void nolvarapi_destroy(tagNOLVARApiHandle* handle);

struct HandleDeleter {
    void operator()(tagNOLVARApiHandle* handle) const { nolvarapi_destroy(handle); }
};
using ConnectionHandle = std::unique_ptr<tagNOLVARApiHandle, HandleDeleter>;

enum class tagPlatformID : int { Android = 101 };

/// Which credential the auth request carries. Values that are not listed carry the unified one.
enum class tagAuthType : int { Guest, JyCode, JyRefreshToken, ZaphToken, InSyn, Unified = 0x7fff };

enum class tagKeyMaking : int { None, InAuth, FromServer, DiffieHellman };

struct SessionOptions {
    std::uint32_t serviceId = 0;
    tagPlatformID platform = tagPlatformID::Android;
    tagAuthType authType = tagAuthType::Guest;
    tagEncryptMethod encryptMethod = tagEncryptMethod::None;
    tagKeyMaking keyMaking = tagKeyMaking::None;
    int payloadSize = 0; ///< the largest payload, either way
};

// --- Life cycle

ConnectionHandle nolvarapi_create();
/// For the auth types up to InSyn; the others are set up by `nolvarapi_create_and_init`.
nolvar::Result nolvarapi_init(tagNOLVARApiHandle& handle, const SessionOptions& options);
/// Does nothing to an initialised handle. The cipher's constants come from the settings.
nolvar::Result nolvarapi_init_ex(tagNOLVARApiHandle& handle, const SessionOptions& options, bool normalise);
/// Checks that the methods go together. Without key making there is no encryption.
nolvar::Result nolvarapi_normalize(SessionOptions& options);
/// Releases buffers and keys, and leaves the socket as it is.
void nolvarapi_fini(tagNOLVARApiHandle& handle);

/// Makes the key pair that every connection of this handle offers. Does nothing unless the key making needs one.
nolvar::Result nolvarapi_set_dh_info(tagNOLVARApiHandle& handle, std::string_view modulusHex);
/// The generator of all key pairs made from now on.
nolvar::Result nolvarapi_set_dh_g(int generator);

// --- The session

struct tagPnxEvent {
    enum Flag : unsigned {
        Stopped = 0x01,        ///< by the server; stays until a resume
        Waiting = 0x02,        ///< in the server's queue
        DataReady = 0x04,      ///< a whole frame can be read
        Writable = 0x08,       ///< the send buffer has room
        TokenRefreshed = 0x10, ///< stays until the token is read
        ServerFull = 0x20,     ///< stays until a resume
    };

    unsigned flags = 0;

    bool has(Flag flag) const { return flags & flag; }
    int count() const;
};

struct QUEUENOTIFY {
    std::uint32_t position = 0;
    std::uint32_t total = 0;
    std::uint32_t roughTime = 0;
};

/// Starts connecting to "tcp://host:port"; `nolvarapi_update` does the rest.
nolvar::Result nolvarapi_start(tagNOLVARApiHandle& handle, std::string_view url);
/// As `nolvarapi_start`, but asks to take up the last session. Bytes still unsent or unread are dropped.
nolvar::Result nolvarapi_resume(tagNOLVARApiHandle& handle, std::string_view url);
/// One step of the session, without blocking. A failure comes without events.
nolvar::Result nolvarapi_update(tagNOLVARApiHandle& handle, tagPnxEvent& event);

/// The whole handshake in one blocking call. Each answer must arrive in one piece. Queued leaves the connection open,
/// for `nolvarapi_query_wait_notify`.
nolvar::Result nolvarapi_start_connection(tagNOLVARApiHandle& handle, std::string_view url, Milliseconds timeout);
nolvar::Result nolvarapi_relay_connection(tagNOLVARApiHandle& handle, std::string_view url, Milliseconds timeout);
/// Reads the server's next word on the queue. `done` says whether the session is established.
nolvar::Result nolvarapi_query_wait_notify(tagNOLVARApiHandle& handle, bool& done, QUEUENOTIFY& queue,
                                           Milliseconds timeout);

/// Tells the server that the session ends.
nolvar::Result nolvarapi_stop_session(tagNOLVARApiHandle& handle, Milliseconds timeout);
/// Tries that, and closes the socket.
nolvar::Result nolvarapi_close_connection(tagNOLVARApiHandle& handle);
/// The same, and the handle counts as stopped even if the server could not be told.
nolvar::Result nolvarapi_stop(tagNOLVARApiHandle& handle);

// --- Data

/// Sends one payload. PartlySent, and sometimes SendBufferFull, mean that the frame is queued and will follow by
/// itself: it is queued exactly if `nolvarapi_get_seq` has advanced.
nolvar::Result nolvarapi_send(tagNOLVARApiHandle& handle, ByteView payload, Milliseconds timeout);
/// Writes what is queued; FlushIncomplete while some remains.
nolvar::Result nolvarapi_flush(tagNOLVARApiHandle& handle);
/// Consumes the next frame. The payload is valid until the next read.
nolvar::Result nolvarapi_peek(tagNOLVARApiHandle& handle, ByteView& payload, Milliseconds timeout);
/// The same into a buffer, which shrinks to the payload. A payload that does not fit is lost.
nolvar::Result nolvarapi_recv(tagNOLVARApiHandle& handle, std::span<std::uint8_t>& buffer, Milliseconds timeout);

// --- Queries

/// The descriptor of an established session.
std::optional<int> nolvarapi_get_socket(const tagNOLVARApiHandle& handle);
QUEUENOTIFY nolvarapi_get_queue(const tagNOLVARApiHandle& handle);
/// The reason, if the server has stopped the session since it was started or resumed.
std::optional<std::uint32_t> nolvarapi_query_stopped(const tagNOLVARApiHandle& handle);
/// The reason of the last stop, however long ago.
std::uint32_t nolvarapi_get_sstop_reason(const tagNOLVARApiHandle& handle);
/// As of the last update: the length of the frame that is ready, and the room in the send buffer.
std::size_t nolvarapi_recved_pkglen(const tagNOLVARApiHandle& handle);
std::size_t nolvarapi_sendable_buflen(const tagNOLVARApiHandle& handle);
std::string_view nolvarapi_get_kbr_last_error_string(const tagNOLVARApiHandle& handle);
int nolvarapi_get_last_unexpected_cmd(const tagNOLVARApiHandle& handle);
/// The number that the next frame will carry.
std::uint32_t nolvarapi_get_seq(const tagNOLVARApiHandle& handle);
void nolvarapi_set_seq(tagNOLVARApiHandle& handle, std::uint32_t sequence);

} // namespace net
