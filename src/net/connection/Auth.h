#pragma once

#include "net/connection/Api.h"

/// Who a handle says it is. A setter that fails leaves things as they were, and no token ever reaches the log.
namespace net {

struct tagNOLVARAccount {
    /// Other values of `uType` travel as they are.
    enum Type : std::uint16_t { Numeric = 1, ZaphOpenId = 2, JyOpenId = 3 };
    enum class Format { Id32, Id64, Text };

    std::uint16_t uType = 0;
    Format format = Format::Id32; ///< open ids are texts, and Numeric ids numbers, whatever this says
    std::uint64_t id = 0;
    std::string text; ///< at most 255 bytes
    std::uint64_t uid = 0;
};

/// Both go into the slot of the handle's auth type.
nolvar::Result nolvarapi_set_appid(tagNOLVARApiHandle& handle, std::string_view appId);
nolvar::Result nolvarapi_set_token(tagNOLVARApiHandle& handle, std::string_view token);
void nolvarapi_set_acesstoken_expire(tagNOLVARApiHandle& handle, std::uint16_t lifetime);
nolvar::Result nolvarapi_set_account(tagNOLVARApiHandle& handle, const tagNOLVARAccount& account);

// After the auth response these give what the server said.
nolvar::Result nolvarapi_get_account(const tagNOLVARApiHandle& handle, tagNOLVARAccount& account);
nolvar::Result nolvarapi_get_openid(const tagNOLVARApiHandle& handle, std::string& openId);
/// Also ends the TokenRefreshed event.
nolvar::Result nolvarapi_get_acesstoken(tagNOLVARApiHandle& handle, std::string& token);
nolvar::Result nolvarapi_get_refreshtoken(const tagNOLVARApiHandle& handle, std::string& token);

/// Asks for a new access token, which arrives as the TokenRefreshed event.
nolvar::Result nolvarapi_refresh_acesstoken(tagNOLVARApiHandle& handle, Milliseconds timeout);
/// Whether the server's last stop says that the player must sign in again.
bool nolvarapi_need_user_reauth(const tagNOLVARApiHandle& handle);

// --- Handles with the unified credential. `nolvarapi_set_token` refuses them, and the setters below refuse all
// --- others, with WrongMode.

/// There is a handle afterwards even if a later step fails. It starts without encryption.
nolvar::Result nolvarapi_create_and_init(ConnectionHandle& handle, std::uint32_t serviceId, std::string_view appId,
                                         int payloadSize, const tagNOLVARAccount& account,
                                         std::string_view accessToken);
nolvar::Result nolvarapi_set_security_info(tagNOLVARApiHandle& handle, tagEncryptMethod encryptMethod,
                                           tagKeyMaking keyMaking, std::string_view modulusHex);
nolvar::Result nolvarapi_set_authtype(tagNOLVARApiHandle& handle, tagAuthType authType);
/// An empty token removes the present one.
nolvar::Result nolvarapi_set_account_ex(tagNOLVARApiHandle& handle, const tagNOLVARAccount& account,
                                        std::string_view accessToken);
nolvar::Result nolvarapi_set_refresh_token(tagNOLVARApiHandle& handle, std::string_view token, int lifetime);
nolvar::Result nolvarapi_set_refresh_token_expire(tagNOLVARApiHandle& handle, int lifetime);
nolvar::Result nolvarapi_set_auth_code(tagNOLVARApiHandle& handle, std::string_view code);

} // namespace net
