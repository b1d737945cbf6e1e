#pragma once

#include <string_view>

namespace net {
namespace nolvar {

/// What the connection library's calls return. Zero is success, so `if (const auto error = call())` reads naturally.
enum Result : int {
    Ok = 0,
    InvalidHandle = -1,
    InvalidArgument = -2,
    OutOfMemory = -3,
    NotInitialised = -4,
    TextTooLong = -5,
    ConnectFailed = -6,
    AuthFailed = -7,
    HandshakeUnfinished = -8,
    NetworkError = -9,
    ClosedByPeer = -10,
    StoppedByPeer = -11,
    Incomplete = -12, ///< no whole frame yet; not a failure
    BadMagic = -13,
    UnexpectedCommand = -14,
    IllegalFrame = -15,
    PayloadTooLong = -16,
    PackFailed = -17,
    UnpackFailed = -18,
    Unexpected = -19,
    IllegalAuthType = -20,
    BufferTooSmall = -21,
    NoAccount = -22,
    SendFailed = -23,
    SendBufferFull = -24,
    PartlySent = -25,
    NoToken = -26,
    NoQueueInfo = -27,
    Queued = -28,
    UnsupportedEncryption = -29,
    UnsupportedKeyMaking = -30,
    InvalidKey = -31,
    EncryptFailed = -32,
    DecryptFailed = -33,
    NoOpenId = -34,
    NoAppId = -35,
    UnsupportedAccountType = -36,
    RefreshFailed = -37,
    ServerFull = -38,
    KeyGenerationFailed = -39,
    KeyComputationFailed = -40,
    KeyTooLong = -41,
    RsaKeyFailed = -42,
    EncryptKeyRequestFailed = -43,
    FlushIncomplete = -44,
    NotConnected = -45,
    NoKeyAgreement = -46,
    TokenInvalid = -47,
    TokenServerUnreachable = -48,
    CompressFailed = -49,
    DecompressFailed = -50,
    WrongMode = -51,
    KeyMustBeInAuth = -52,
    SignatureFailed = -53,
};

} // namespace nolvar

std::string_view nolvarapi_error_string(int code);

} // namespace net
