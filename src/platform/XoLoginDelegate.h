#pragma once

#include "engine/base/Singleton.h"

#include <cstdint>
#include <string>
#include <string_view>

/// The native side of the shell's helper for signing in with a password and, when the account server asks for it, the
/// code in a picture. Until initialize() has reached the helper, every call does nothing and gives its default.
/// Passwords, keys and signatures pass through here: never log them.
class XoLoginDelegate : public engine::Singleton<XoLoginDelegate> {
public:
    struct BasicUserInfo {
        std::int64_t uin = 0;
        std::string nickName; ///< At most 128 bytes.
        std::uint8_t gender = 0;
    };

    struct Signature {
        std::string sKey;
        std::string stSig; ///< At most 96 bytes.
    };

    void initialize();

    void login(std::string_view account, std::string_view password);
    /// True by default.
    bool isNeedLoginWithPasswd() const;
    /// At most 63 bytes; empty if nobody has signed in.
    std::string lastLoginUser() const;
    bool checkLocalSigValid() const;
    bool resetLoginProcess();
    bool clearUserLoginData();
    BasicUserInfo getBasicUserInfo(std::string_view account) const;
    Signature getSTSig() const;

    /// The picture check, for the last login user.
    std::string getPicture() const;
    void refreshPictureData();
    void checkPictureAndLogin(std::string_view code);

    void onLoginSuccessSig();
    void onLoginFailed(int code, std::string_view message);
    void onNeedPicture();

private:
    bool m_initialized = false;
};
