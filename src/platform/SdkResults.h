#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// The two services with whose accounts the platform SDK signs in.
enum _ePlatform : int {
    kPlatformNone = 0,
    kPlatformVesko = 1, ///< The chat service.
    kPlatformZaph = 2,  ///< The instant-messaging service.
};

/// A number from the SDK's catalogue of functions.
enum _ApiName : int {};

struct TokenRet {
    int type = 0;
    std::string value;
    std::int64_t expiration = 0;

    bool operator==(const TokenRet&) const = default;
};

/// The body of "checkOrbkitLogin". Its tokens and `pf_key` are credentials: never log them.
struct loginRet_ {
    int flag = 0; ///< 0 is success.
    std::string desc;
    int platform = kPlatformNone;
    std::string open_id;
    std::vector<TokenRet> token;
    std::string user_id;
    std::string pf;
    std::string pf_key;

    bool operator==(const loginRet_&) const = default;
};

/// The game was opened from within one of the services.
struct WakeupRet {
    int flag = 0;
    int platform = kPlatformNone;
    std::string media_tag_name;
    std::string open_id;
    std::string desc;
};

/// The body of "onShareResult".
struct ShareRet {
    int platform = kPlatformNone;
    int flag = 0; ///< 0 is success.
    std::string desc;
};

struct SchedulingInfo {
    std::string ip;
    int port = 0;
};
