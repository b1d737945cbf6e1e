/*
 * Sets up, checks and resets the state of a connection handle, and answers questions about it.
 * nolvarapi_init passes through nolvarapi_init_ex to nolvarapi_normalize, which adjusts the
 * handle's own copy of the options and not the caller's. nolvarapi_set_dh_info reads those
 * options, so it belongs after initialisation. The getters at the end report what the handle has
 * stored.
 */
#include "net/connection/Handle.h"

#include <bit>

namespace net {

using enum P_LOG_PRIORITY;

namespace {

constexpr std::size_t kFrameOverhead = 5872;

// Shared by all handles and read when a key pair is generated, so a change does not affect
// existing pairs.
int g_DH_g = 2;

} // namespace

bool IsV1AuthType(tagAuthType type)
{
    return type < tagAuthType::Guest || type > tagAuthType::InSyn;
}

std::size_t tagNOLVARApiHandle::bufferCapacity() const
{
    // For a payload size of 20480 this gives 2 * (20480 + 5872) = 52704 bytes. The payload size
    // must be positive, which nolvarapi_init_ex checks first.
    return 2 * (options.payloadSize + kFrameOverhead);
}

nolvar::Result logged(std::string_view step, nolvar::Result result)
{
    if (result != nolvar::Ok)
        Plog(Error, "{} iRet:{}", step, result);
    return result;
}

ConnectionHandle nolvarapi_create()
{
    return ConnectionHandle(new tagNOLVARApiHandle());
}

void nolvarapi_destroy(tagNOLVARApiHandle* handle)
{
    delete handle;
}

nolvar::Result nolvarapi_init(tagNOLVARApiHandle& handle, const SessionOptions& options)
{
    if (IsV1AuthType(options.authType) || handle.unifiedMode) {
        Plog(Error, "nolvarapi_init unsupport V1 AuthType:{}, iVersion:{:d}", fmt::underlying(options.authType),
             handle.unifiedMode);
        return nolvar::InvalidArgument;
    }
    return nolvarapi_init_ex(handle, options, true);
}

nolvar::Result nolvarapi_init_ex(tagNOLVARApiHandle& handle, const SessionOptions& options, bool normalise)
{
    // A second call succeeds but ignores its options; nolvarapi_fini has to come first for new
    // ones to count.
    if (handle.initialised) {
        Plog(Event, "nolvarapi_init_ex iInited");
        return nolvar::Ok;
    }
    if (options.payloadSize <= 0) {
        Plog(Error, "nolvarapi_init_ex a_iBuffLen({})<=0", options.payloadSize);
        return nolvar::InvalidArgument;
    }
    // Everything but the options and the mode returns to its default, the socket included. If
    // normalising then fails, initialised is still false and the call can be repeated.
    handle = {.options = options, .unifiedMode = handle.unifiedMode};
    if (normalise) {
        if (const auto error = logged("nolvarapi_init_ex nolvarapi_normalize", nolvarapi_normalize(handle.options)))
            return error;
    }
    // Built after normalising, which may have switched the encryption off.
    handle.cipher = PacketCipher(handle.options.encryptMethod, settings().cipher);
    handle.incoming = FrameReader(handle.bufferCapacity());
    handle.sendBuffer.reserve(handle.bufferCapacity());
    handle.initialised = true;
    return nolvar::Ok;
}

nolvar::Result nolvarapi_normalize(SessionOptions& options)
{
    if (options.keyMaking < tagKeyMaking::None || options.keyMaking > tagKeyMaking::DiffieHellman) {
        Plog(Error, "nolvarapi_normalize a_pHandle->iKeyMode invalid:{}, ", fmt::underlying(options.keyMaking));
        return nolvar::UnsupportedKeyMaking;
    }
    // Refuses only the values between None and MarkerPadded. An unknown higher one passes here and
    // gets UnsupportedEncryption from PacketCipher::setKey.
    if (options.encryptMethod > tagEncryptMethod::None && options.encryptMethod < tagEncryptMethod::MarkerPadded) {
        Plog(Error, "nolvarapi_normalize a_pHandle->iEncMethod invalid:{}, ", fmt::underlying(options.encryptMethod));
        return nolvar::UnsupportedEncryption;
    }
    // Without a key nothing can be encrypted, so RandomPrefix, for example, becomes None here.
    if (options.keyMaking == tagKeyMaking::None)
        options.encryptMethod = tagEncryptMethod::None;
    if (options.authType == tagAuthType::InSyn && options.keyMaking != tagKeyMaking::InAuth)
        return nolvar::KeyMustBeInAuth;
    return nolvar::Ok;
}

void nolvarapi_fini(tagNOLVARApiHandle& handle)
{
    // Keys, credentials, buffers and the initialised mark all go. The socket is moved into the new
    // value first, so it stays with the handle instead of being replaced by a default one.
    handle = {.unifiedMode = handle.unifiedMode, .socket = std::move(handle.socket)};
}

nolvar::Result nolvarapi_set_dh_info(tagNOLVARApiHandle& handle, std::string_view modulusHex)
{
    if (modulusHex.empty())
        return nolvar::InvalidArgument;
    // Ok here does not mean that a key pair exists: for other ways of making keys the modulus is
    // not even parsed.
    if (handle.options.keyMaking != tagKeyMaking::DiffieHellman)
        return nolvar::Ok;
    return handle.keyAgreement.generate(modulusHex, g_DH_g);
}

nolvar::Result nolvarapi_set_dh_g(int generator)
{
    if (generator < 1)
        return nolvar::InvalidArgument;
    g_DH_g = generator;
    return nolvar::Ok;
}

int tagPnxEvent::count() const
{
    return std::popcount(flags);
}

std::optional<int> nolvarapi_get_socket(const tagNOLVARApiHandle& handle)
{
    return requireEstablished(handle) == nolvar::Ok ? std::optional(handle.socket.descriptor()) : std::nullopt;
}

QUEUENOTIFY nolvarapi_get_queue(const tagNOLVARApiHandle& handle)
{
    return handle.queue;
}

std::optional<std::uint32_t> nolvarapi_query_stopped(const tagNOLVARApiHandle& handle)
{
    // The flag separates "not stopped" from a stop whose code is 0, which
    // nolvarapi_get_sstop_reason alone cannot do.
    return handle.events.stopped ? std::optional(nolvarapi_get_sstop_reason(handle)) : std::nullopt;
}

std::uint32_t nolvarapi_get_sstop_reason(const tagNOLVARApiHandle& handle)
{
    return handle.lastStop.dwCode;
}

std::size_t nolvarapi_recved_pkglen(const tagNOLVARApiHandle& handle)
{
    return handle.events.readyFrameLength;
}

std::size_t nolvarapi_sendable_buflen(const tagNOLVARApiHandle& handle)
{
    return handle.events.freeSendBytes;
}

std::string_view nolvarapi_get_kbr_last_error_string(const tagNOLVARApiHandle& handle)
{
    return handle.lastKbrError;
}

int nolvarapi_get_last_unexpected_cmd(const tagNOLVARApiHandle& handle)
{
    return handle.initialised ? handle.lastUnexpectedCommand : -1;
}

std::uint32_t nolvarapi_get_seq(const tagNOLVARApiHandle& handle)
{
    return handle.sequence;
}

void nolvarapi_set_seq(tagNOLVARApiHandle& handle, std::uint32_t sequence)
{
    handle.sequence = sequence;
}

} // namespace net
