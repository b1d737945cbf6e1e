#include "net/connection/Result.h"

namespace net {

std::string_view nolvarapi_error_string(int code)
{
    using namespace nolvar;
    switch (code) {
    case Ok: return "no error";
    case InvalidHandle: return "invalid handle";
    case InvalidArgument: return "invalid argument";
    case OutOfMemory: return "allocate memory failed";
    case NotInitialised: return "handle not initialized";
    case TextTooLong: return "char array is beyond limit";
    case ConnectFailed: return "failed to connect peer";
    case AuthFailed: return "failed to authentication";
    case HandshakeUnfinished: return "syn and auth has not finished";
    case NetworkError: return "network exception";
    case ClosedByPeer: return "connection has been closed by peer side";
    case StoppedByPeer: return "session has been stopped by peer";
    case Incomplete: return "bussiness pkg is not complete";
    case BadMagic: return "unexpected frame magic";
    case UnexpectedCommand: return "unexpected frame command";
    case IllegalFrame: return "bussiness pkg is illegal";
    case PayloadTooLong: return "data length sent is beyond the limit initialized";
    case PackFailed: return "kbr pack failed";
    case UnpackFailed: return "kbr unpack failed";
    case Unexpected: return "unexpected error, assert fail";
    case IllegalAuthType: return "auth type illegal";
    case BufferTooSmall: return "buffer is not enough for write";
    case NoAccount: return "get account information fail";
    case SendFailed: return "send failture";
    case SendBufferFull: return "send buffer is full";
    case PartlySent: return "data is not completedly sent";
    case NoToken: return "there is no token for current auth method";
    case NoQueueInfo: return "no queue information available";
    case Queued: return "server is busy, still waiting in queue";
    case UnsupportedEncryption: return "unsupported encrypt method";
    case UnsupportedKeyMaking: return "unsupported key exchange mode";
    case InvalidKey: return "invalid secret key, setkey failed";
    case EncryptFailed: return "encrypt fail";
    case DecryptFailed: return "decrypt fail";
    case NoOpenId: return "there is no openid for current auth method";
    case NoAppId: return "there is no appid for current auth method";
    case UnsupportedAccountType: return "unsupported account type";
    case RefreshFailed: return "refresh acesstoken failed";
    case ServerFull: return "vornd svr is full";
    case KeyGenerationFailed: return "dh generate key failed";
    case KeyComputationFailed: return "dh compute key failed";
    case KeyTooLong: return "dh key length is beyond the limit of key array";
    case RsaKeyFailed: return "generate RSA pun-key failed";
    case EncryptKeyRequestFailed: return "encrypt dh req failed";
    case FlushIncomplete: return "flush send-buffer uncompleted";
    case NotConnected: return "no tcp connection inited";
    case NoKeyAgreement: return "not init DH info, but use DH";
    case TokenInvalid: return "Token is invalid or expired";
    case TokenServerUnreachable: return "failed to connect to the Token server";
    case CompressFailed: return "error occured during compress datas to send";
    case DecompressFailed: return "error occured during decompress datas to send";
    case WrongMode: return "the method is unsupported in current mode";
    case KeyMustBeInAuth: return "the key mode with auth ctlogin must use NOLVAR_KEY_MAKING_INAUTH";
    case SignatureFailed: return "create test game signature fail";
    default: return "unknown error";
    }
}

} // namespace net
