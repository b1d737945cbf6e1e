#include "net/connection/Auth.h"

#include "net/base/Records.h"
#include "net/brimlo/auth.h"
#include "net/connection/Handle.h"
#include "net/zaph/auth.h"

namespace net {

using enum P_LOG_PRIORITY;
using Token = Credentials::Token;

namespace {

constexpr std::size_t kLongestPlatformAppId = 32, kLongestAppId = 64;
constexpr std::size_t kLongestPlatformToken = 1024, kLongestUnifiedToken = 256;
constexpr std::size_t kAccountTextSize = 256;

/// The values of an account's `wType` that differ from its `uType`.
constexpr std::uint16_t kWireJyOpenId = 0x1002, kWireZaphOpenId = 0x1003;

/// With these extended codes a failed authorisation is the gateway's own trouble, not the token's.
constexpr std::array<std::uint32_t, 2> kNotTheTokensFault{0x10000001, 0x10000002};

bool isJy(tagAuthType type)
{
    return type == tagAuthType::JyCode || type == tagAuthType::JyRefreshToken;
}

bool isJyOnTheWire(std::uint16_t type)
{
    return type == pnx::AUTH_JY_CODE || type == pnx::AUTH_JY_REFRESH_TOKEN;
}

nolvar::Result store(std::string& slot, std::string_view text, std::size_t longest)
{
    if (text.size() > longest)
        return nolvar::TextTooLong;
    slot = text;
    return nolvar::Ok;
}

/// An empty or overlong token leaves the slot as it is.
bool storeUnified(Token& slot, std::string_view text)
{
    return !text.empty() && store(slot.text, text, kLongestUnifiedToken) == nolvar::Ok;
}

nolvar::Result readUnified(const Token& slot, std::string& token)
{
    token = slot.text;
    return token.empty() ? nolvar::NoToken : nolvar::Ok;
}

nolvar::Result loggedSetUp(std::string_view step, nolvar::Result result)
{
    if (result != nolvar::Ok)
        Plog(Error, "{}  error, return {}({})\n", step, result, nolvarapi_error_string(result));
    return result;
}

pnx::IdFormat wireFormat(const tagNOLVARAccount& account)
{
    using enum tagNOLVARAccount::Format;
    if (account.uType == tagNOLVARAccount::ZaphOpenId || account.uType == tagNOLVARAccount::JyOpenId)
        return pnx::ID_TEXT;
    if (account.format == Id32)
        return pnx::ID_32_BIT;
    return account.format == Id64 || account.uType == tagNOLVARAccount::Numeric ? pnx::ID_64_BIT : pnx::ID_TEXT;
}

bool isOpenId(const pnx::OMBRELAccount& account)
{
    return (account.wType == kWireJyOpenId || account.wType == kWireZaphOpenId) && account.bFormat == pnx::ID_TEXT;
}

// --- The credential records

auto codeAuth(const Credentials& credentials)
{
    auto auth = constructed<brimlo::OMBRELJyO2CodeAuth>();
    auth.stCode.wSize = storeBytes(auth.stCode.szCode, asBytes(credentials.jy.code));
    return auth;
}

auto refreshTokenAuth(const Credentials& credentials)
{
    auto auth = constructed<brimlo::OMBRELJyO2RTKAuth>();
    auth.stRTK.wSize = storeBytes(auth.stRTK.szRTK, asBytes(credentials.jy.refreshToken));
    return auth;
}

auto accessTokenAuth(const Credentials& credentials)
{
    auto auth = constructed<zaph::OMBRELZaphO2ATKAuth>();
    auth.stATK.wSize = storeBytes(auth.stATK.szATK, asBytes(credentials.zaph.accessToken.text));
    auth.dwExpire = credentials.zaph.accessToken.lifetime;
    return auth;
}

auto unifiedAuth(const Credentials& credentials)
{
    const auto put = [](const Token& token, pnx::OMBRELO2Token& record) {
        record.wSize = storeBytes(record.szData, asBytes(token.text));
        record.dwExpire = token.lifetime;
        return !token.text.empty();
    };
    auto auth = constructed<pnx::OMBRELO2UnifiedAuth>();
    auth.bHasATK = put(credentials.unified.accessToken, auth.stATK[0]);
    auth.bHasRTK = put(credentials.unified.refreshToken, auth.stRTK[0]);
    auth.bHasCode = put(credentials.unified.code, auth.stCode[0]);
    return auth;
}

std::uint16_t unifiedWireType(tagAuthType type, const pnx::OMBRELO2UnifiedAuth& auth)
{
    if (!auth.bHasATK && !auth.bHasRTK && !auth.bHasCode)
        return pnx::AUTH_NONE;
    switch (type) {
    case tagAuthType::InSyn: return pnx::AUTH_IN_SYN;
    case tagAuthType::Unified: return pnx::AUTH_UNIFIED;
    default: return static_cast<std::uint16_t>(type);
    }
}

} // namespace

nolvar::Result nolvarapi_buildup_auth_msg(tagNOLVARApiHandle& handle, pnx::NOLVARAuthReqBody& request)
{
    const auto carry = [&](std::uint16_t type, std::string_view appId, const auto& credential) {
        request.wAuthType = type;
        request.stAuthAppID.wSize = storeBytes(request.stAuthAppID.szAppID, asBytes(appId));
        pnx::OMBRELAuthData& data = request.stAuthReqData;
        ombrel_kbr::KbrWriteBuf buffer(data.szAuthInfo, sizeof data.szAuthInfo);
        if (const int error = credential.pack(buffer)) {
            handle.lastKbrError = ombrel_kbr::KbrError::getErrorString(error);
            return nolvar::PackFailed;
        }
        data.wAuthLen = static_cast<std::uint16_t>(buffer.position());
        return nolvar::Ok;
    };

    request.construct();
    const Credentials& held = handle.credentials;
    switch (handle.options.authType) {
    case tagAuthType::Guest: return nolvar::Ok;
    case tagAuthType::JyCode: return carry(pnx::AUTH_JY_CODE, held.jy.appId, codeAuth(held));
    case tagAuthType::JyRefreshToken: return carry(pnx::AUTH_JY_REFRESH_TOKEN, held.jy.appId, refreshTokenAuth(held));
    case tagAuthType::ZaphToken: return carry(pnx::AUTH_ZAPH_TOKEN, held.zaph.appId, accessTokenAuth(held));
    default:
        const auto auth = unifiedAuth(held);
        return carry(unifiedWireType(handle.options.authType, auth), held.unified.appId, auth);
    }
}

void storeAuthResponse(tagNOLVARApiHandle& handle, const pnx::NOLVARAuthRspBody& response)
{
    handle.account = response.stAccount;
    const std::string_view accessToken = asText({response.szAtk, response.wAtkLen});
    const std::string_view refreshToken = asText({response.szRtk, response.wRtkLen});
    if (isJyOnTheWire(response.wAuthType)) {
        handle.credentials.jy.accessToken = accessToken;
        handle.credentials.jy.refreshToken = refreshToken;
    } else if (response.wAuthType != pnx::AUTH_ZAPH_TOKEN) {
        storeUnified(handle.credentials.unified.accessToken, accessToken);
        storeUnified(handle.credentials.unified.refreshToken, refreshToken);
    }
}

nolvar::Result nolvarapi_on_auth_refreshed(tagNOLVARApiHandle& handle)
{
    if (const auto error = unpackBody(handle))
        return error;
    const pnx::NOLVARAuthRefreshNotifyBody& notice = handle.body.stAuthRefreshNotify;
    const std::string_view token = asText({notice.szAtk, notice.wAtkLen});
    if (isJyOnTheWire(notice.wAuthType)) {
        handle.credentials.jy.accessToken = token;
        handle.events.tokenRefreshed = true;
    } else if (notice.wAuthType != pnx::AUTH_NONE && notice.wAuthType != pnx::AUTH_ZAPH_TOKEN) {
        if (token.size() > kLongestUnifiedToken)
            return nolvar::BufferTooSmall;
        handle.events.tokenRefreshed |= storeUnified(handle.credentials.unified.accessToken, token);
    }
    return nolvar::Ok;
}

nolvar::Result nolvarapi_set_appid(tagNOLVARApiHandle& handle, std::string_view appId)
{
    Credentials& held = handle.credentials;
    switch (handle.options.authType) {
    case tagAuthType::Guest: return store(held.guestAppId, appId, kLongestAppId);
    case tagAuthType::JyCode:
    case tagAuthType::JyRefreshToken: return store(held.jy.appId, appId, kLongestPlatformAppId);
    case tagAuthType::ZaphToken: return store(held.zaph.appId, appId, kLongestPlatformAppId);
    default:
        Plog(Info, "nolvarapi_set_appid iAuthType:{}", fmt::underlying(handle.options.authType));
        return store(held.unified.appId, appId, kLongestAppId);
    }
}

nolvar::Result nolvarapi_set_token(tagNOLVARApiHandle& handle, std::string_view token)
{
    if (handle.unifiedMode)
        return nolvar::WrongMode;
    if (token.empty())
        return nolvar::InvalidArgument;
    Credentials& held = handle.credentials;
    switch (handle.options.authType) {
    case tagAuthType::JyCode: return store(held.jy.code, token, kLongestPlatformToken);
    case tagAuthType::JyRefreshToken: return store(held.jy.refreshToken, token, kLongestPlatformToken);
    case tagAuthType::ZaphToken: return store(held.zaph.accessToken.text, token, kLongestPlatformToken);
    case tagAuthType::InSyn: return store(held.unified.accessToken.text, token, kLongestUnifiedToken);
    default: return store(held.otherToken, token, kLongestPlatformToken);
    }
}

void nolvarapi_set_acesstoken_expire(tagNOLVARApiHandle& handle, std::uint16_t lifetime)
{
    Credentials& held = handle.credentials;
    if (!IsV1AuthType(handle.options.authType))
        held.zaph.accessToken.lifetime = lifetime;
    else if (!held.unified.accessToken.text.empty())
        held.unified.accessToken.lifetime = lifetime;
}

nolvar::Result nolvarapi_set_account(tagNOLVARApiHandle& handle, const tagNOLVARAccount& account)
{
    auto wire = constructed<pnx::OMBRELAccount>();
    wire.wType = account.uType == tagNOLVARAccount::ZaphOpenId ? kWireZaphOpenId
                 : account.uType == tagNOLVARAccount::JyOpenId ? kWireJyOpenId
                                                               : account.uType;
    wire.bFormat = wireFormat(account);
    wire.ullUid = account.uid;
    if (wire.bFormat == pnx::ID_32_BIT) {
        wire.stValue.dwUINT32 = static_cast<std::uint32_t>(account.id);
    } else if (wire.bFormat == pnx::ID_64_BIT) {
        wire.stValue.ullUINT64 = account.id;
    } else if (!ombrel_kbr::setText(wire.stValue.szSTRING, account.text)) {
        Plog(Error, "nolvarapi_set_account buffer size error: srcSize:{}, iSize:{}", account.text.size(),
             kAccountTextSize);
        return nolvar::BufferTooSmall;
    }
    handle.account = wire;
    return nolvar::Ok;
}

nolvar::Result nolvarapi_get_account(const tagNOLVARApiHandle& handle, tagNOLVARAccount& account)
{
    const pnx::OMBRELAccount& wire = handle.account;
    if (isOpenId(wire)) {
        account = {.uType = wire.wType == kWireJyOpenId ? tagNOLVARAccount::JyOpenId : tagNOLVARAccount::ZaphOpenId,
                   .format = tagNOLVARAccount::Format::Text,
                   .text = std::string(ombrel_kbr::textOf(wire.stValue.szSTRING)),
                   .uid = wire.ullUid};
    } else if (wire.wType == tagNOLVARAccount::Numeric) {
        account = {.uType = tagNOLVARAccount::Numeric,
                   .format = tagNOLVARAccount::Format::Id64,
                   .id = wire.bFormat == pnx::ID_32_BIT ? wire.stValue.dwUINT32 : wire.stValue.ullUINT64,
                   .uid = wire.ullUid};
    } else {
        Plog(Error, "nolvarapi_get_account unsupported account type:{}", +wire.wType);
        return nolvar::UnsupportedAccountType;
    }
    return nolvar::Ok;
}

nolvar::Result nolvarapi_get_openid(const tagNOLVARApiHandle& handle, std::string& openId)
{
    if (!isOpenId(handle.account)) {
        Plog(Error, "nolvarapi_get_openid unsupported account type:{}", +handle.account.wType);
        return nolvar::NoOpenId;
    }
    openId = ombrel_kbr::textOf(handle.account.stValue.szSTRING);
    return nolvar::Ok;
}

nolvar::Result nolvarapi_get_acesstoken(tagNOLVARApiHandle& handle, std::string& token)
{
    handle.events.tokenRefreshed = false;
    const tagAuthType type = handle.options.authType;
    if (!isJy(type) && type != tagAuthType::ZaphToken) {
        Plog(Info, "nolvarapi_get_acesstoken authType:{}", fmt::underlying(type));
        return readUnified(handle.credentials.unified.accessToken, token);
    }
    token = isJy(type) ? handle.credentials.jy.accessToken : handle.credentials.zaph.accessToken.text;
    return nolvar::Ok;
}

nolvar::Result nolvarapi_get_refreshtoken(const tagNOLVARApiHandle& handle, std::string& token)
{
    if (!isJy(handle.options.authType)) {
        Plog(Info, "nolvarapi_get_refreshtoken authType:{}", fmt::underlying(handle.options.authType));
        return readUnified(handle.credentials.unified.refreshToken, token);
    }
    token = handle.credentials.jy.refreshToken;
    return nolvar::Ok;
}

nolvar::Result nolvarapi_refresh_acesstoken(tagNOLVARApiHandle& handle, Milliseconds timeout)
{
    if (const auto error = requireEstablished(handle))
        return error;
    pnx::NOLVARBody body;
    body.construct(pnx::AUTH_REFRESH_REQ);
    return sendControlFrame(handle, pnx::AUTH_REFRESH_REQ, body, timeout);
}

bool nolvarapi_need_user_reauth(const tagNOLVARApiHandle& handle)
{
    return handle.lastStop.dwCode == pnx::STOP_AUTH_FAILED &&
           std::ranges::count(kNotTheTokensFault, +handle.lastStop.dwExErrCode) == 0;
}

nolvar::Result nolvarapi_create_and_init(ConnectionHandle& handle, std::uint32_t serviceId, std::string_view appId,
                                         int payloadSize, const tagNOLVARAccount& account, std::string_view accessToken)
{
    if (appId.empty()) {
        Plog(Error, "nolvarapi_create_and_init NULL == pszAppId");
        return nolvar::InvalidHandle;
    }
    handle = nolvarapi_create();
    handle->unifiedMode = true;
    const SessionOptions options{.serviceId = serviceId, .authType = tagAuthType::Unified, .payloadSize = payloadSize};
    if (const auto error = nolvarapi_init_ex(*handle, options, false))
        return loggedSetUp("nolvarapi_create_and_init | nolvarapi_init_ex", error);
    if (const auto error = nolvarapi_set_account_ex(*handle, account, accessToken))
        return loggedSetUp("nolvarapi_create_and_init | nolvarapi_set_account", error);
    return loggedSetUp("nolvarapi_create_and_init | nolvarapi_set_appid", nolvarapi_set_appid(*handle, appId));
}

nolvar::Result nolvarapi_set_security_info(tagNOLVARApiHandle& handle, tagEncryptMethod encryptMethod,
                                           tagKeyMaking keyMaking, std::string_view modulusHex)
{
    if (!handle.unifiedMode)
        return nolvar::WrongMode;
    handle.options.encryptMethod = encryptMethod;
    handle.options.keyMaking = keyMaking;
    const nolvar::Result result = nolvarapi_normalize(handle.options);
    handle.cipher = PacketCipher(handle.options.encryptMethod, settings().cipher);
    if (result != nolvar::Ok || keyMaking != tagKeyMaking::DiffieHellman)
        return result;
    return loggedSetUp("nolvarapi_set_security_info | nolvarapi_set_dh_info",
                       nolvarapi_set_dh_info(handle, modulusHex));
}

nolvar::Result nolvarapi_set_authtype(tagNOLVARApiHandle& handle, tagAuthType authType)
{
    if (authType != tagAuthType::Guest && !IsV1AuthType(authType)) {
        Plog(Error, "nolvarapi_set_authtype authType({}) has been discard in V2 Mode", fmt::underlying(authType));
        return nolvar::InvalidArgument;
    }
    if (!handle.unifiedMode)
        return nolvar::WrongMode;
    handle.options.authType = authType;
    return nolvar::Ok;
}

nolvar::Result nolvarapi_set_account_ex(tagNOLVARApiHandle& handle, const tagNOLVARAccount& account,
                                        std::string_view accessToken)
{
    if (!handle.unifiedMode)
        return nolvar::WrongMode;
    if (accessToken.size() > kLongestUnifiedToken) {
        Plog(Error, "nolvarapi_set_account iAccessTokenLen({}) > OMBREL_MAX_TOKEN_SIZE({})", accessToken.size(),
             kLongestUnifiedToken);
        return nolvar::InvalidHandle;
    }
    if (const auto error = nolvarapi_set_account(handle, account))
        return loggedSetUp("nolvarapi_set_account", error);
    handle.credentials.unified.accessToken.text = accessToken;
    return nolvar::Ok;
}

nolvar::Result nolvarapi_set_refresh_token(tagNOLVARApiHandle& handle, std::string_view token, int lifetime)
{
    if (!handle.unifiedMode)
        return nolvar::WrongMode;
    if (token.empty()) {
        Plog(Error, "nolvarapi_set_refresh_token NULL == pszRefreshToken, iRefreshTokenLen:0");
    } else if (lifetime < 0) {
        Plog(Error, "nolvarapi_set_refresh_token iExpire({}) < 0", lifetime);
    } else if (token.size() > kLongestUnifiedToken) {
        Plog(Error, "nolvarapi_set_refresh_token iRefreshTokenLen({}) > OMBREL_MAX_TOKEN_SIZE({})", token.size(),
             kLongestUnifiedToken);
    } else {
        handle.credentials.unified.refreshToken = {std::string(token), static_cast<std::uint32_t>(lifetime)};
        return nolvar::Ok;
    }
    return nolvar::InvalidHandle;
}

nolvar::Result nolvarapi_set_refresh_token_expire(tagNOLVARApiHandle& handle, int lifetime)
{
    if (!handle.unifiedMode)
        return nolvar::WrongMode;
    if (lifetime < 0) {
        Plog(Error, "nolvarapi_set_refresh_token_expire iExpire({}) < 0", lifetime);
        return nolvar::InvalidHandle;
    }
    handle.credentials.unified.refreshToken.lifetime = static_cast<std::uint32_t>(lifetime);
    return nolvar::Ok;
}

nolvar::Result nolvarapi_set_auth_code(tagNOLVARApiHandle& handle, std::string_view code)
{
    if (!handle.unifiedMode)
        return nolvar::WrongMode;
    if (storeUnified(handle.credentials.unified.code, code))
        return nolvar::Ok;
    if (code.empty())
        Plog(Error, "nolvarapi_set_auth_code NULL == pszAuthCode, iCodeLen:0");
    else
        Plog(Error, "nolvarapi_set_auth_code iCodeLen({}) > OMBREL_MAX_TOKEN_SIZE({})", code.size(),
             kLongestUnifiedToken);
    return nolvar::InvalidHandle;
}

} // namespace net
