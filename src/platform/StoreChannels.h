#pragma once

#include "engine/base/Singleton.h"

#include <string>
#include <string_view>

/// What a store reports of a sign-in. The session id is a credential: never log it.
struct StoreLogin {
    int code = 0;
    std::string sessionId;
    std::string uin;
    std::string nickName;
};

/// The Xiaomi store's SDK. Its answers come to the `on...` operations, on the engine's thread.
class MiAPI : public engine::Singleton<MiAPI> {
public:
    void checkLogin();
    void login();
    void loginOut();
    /// Opens the store's account window.
    void miWindow();
    /// Buys for the player on the selected server.
    void pay(int amount);

    void onLoginCallBack(const StoreLogin& result);
    void onPayCallBack(std::string_view result);
};

/// The 91 store's SDK. Its answers come to the `on...` operations, on the engine's thread.
class P91API : public engine::Singleton<P91API> {
public:
    void initSDK();
    void ndSetDebugMode();
    void checkLogin();
    void login();
    void loginOut();
    /// Opens one of the store's windows.
    void ndEnter(int window);
    /// Opens the store's own payment window.
    void pay();
    void shareToThirdPlatform(std::string_view desc, std::string_view imagePath);
    /// Shows the store's quit dialog, which ends the game if the player agrees.
    void exit();

    void onLoginCallBack(const StoreLogin& result);
    void onPayCallBack(std::string_view result);
    void onSwitchAccountCallBack(int code);
};
