#include "net/service/GatewayLogin.h"

#include "engine/base/Log.h"
#include "net/connection/Auth.h"
#include "net/connection/Frame.h"

using namespace net;
using Kind = GatewayLogin::Kind;

namespace {

constexpr std::uint32_t kServiceId = 0x40001;
constexpr std::uint16_t kGuestAccount = 0, kXiaomiAccount = 0x8005;
constexpr auto kEncryption = tagEncryptMethod::MarkerPadded;
constexpr auto kKeyMaking = tagKeyMaking::DiffieHellman;

nolvar::Result logged(std::string_view failure, nolvar::Result result)
{
    if (result != nolvar::Ok)
        engine::logError("{}, return {}({})", failure, +result, nolvarapi_error_string(result));
    return result;
}

tagNOLVARAccount accountOf(std::uint16_t type, const GatewayLogin& login)
{
    return {.uType = type, .format = tagNOLVARAccount::Format::Text, .text = login.openId};
}

nolvar::Result create(ConnectionHandle& handle, tagAuthType authType, const tagNOLVARAccount& account)
{
    handle = nolvarapi_create();
    const SessionOptions options{kServiceId, tagPlatformID::Android, authType, kEncryption,
                                 kKeyMaking, kGamePayloadSize};
    if (const auto error = nolvarapi_init(*handle, options))
        return logged("init error", error);
    if (const auto error = nolvarapi_set_dh_info(*handle, settings().prime))
        return logged("set dh info  error", error);
    return logged("set account error", nolvarapi_set_account(*handle, account));
}

nolvar::Result connectGuest(ConnectionHandle& handle, const GatewayLogin& login)
{
    engine::logDebug("start connectZaph");
    return create(handle, tagAuthType::Guest, accountOf(kGuestAccount, login));
}

nolvar::Result connectRuravoDu(ConnectionHandle& handle, const GatewayLogin& login, tagAuthType authType,
                               tagNOLVARAccount::Type accountType)
{
    engine::logDebug("start connectRuravoDu");
    if (const auto error = create(handle, authType, accountOf(accountType, login)))
        return error;
    if (const auto error = nolvarapi_set_appid(*handle, login.appId))
        return logged("set appid error", error);
    return logged("set token error", nolvarapi_set_token(*handle, login.token));
}

nolvar::Result connectThirdParty(ConnectionHandle& handle, const GatewayLogin& login)
{
    engine::logDebug("start connectThirdParty");
    if (const auto error = nolvarapi_create_and_init(handle, kServiceId, login.appId, kGamePayloadSize,
                                                     accountOf(kXiaomiAccount, login), login.token))
        return logged("nolvarapi_create_and_init fail", error);
    return logged("nolvarapi_set_security_info fail",
                  nolvarapi_set_security_info(*handle, kEncryption, kKeyMaking, settings().prime));
}

} // namespace

nolvar::Result setUpConnection(ConnectionHandle& handle, const GatewayLogin& login)
{
    if (login.openId.empty()) {
        engine::logError("error openid");
        return nolvar::InvalidHandle;
    }
    nolvarapi_set_dh_g(settings().generator);
    switch (login.kind) {
    case Kind::Guest: return connectGuest(handle, login);
    case Kind::JyAccessToken: return connectRuravoDu(handle, login, tagAuthType::JyCode, tagNOLVARAccount::JyOpenId);
    case Kind::JyRefreshToken:
        return connectRuravoDu(handle, login, tagAuthType::JyRefreshToken, tagNOLVARAccount::JyOpenId);
    case Kind::Zaph: return connectRuravoDu(handle, login, tagAuthType::ZaphToken, tagNOLVARAccount::ZaphOpenId);
    case Kind::Xiaomi: return connectThirdParty(handle, login);
    case Kind::Unsupported: break;
    }
    return nolvar::InvalidHandle;
}
