#pragma once

#include "mvc/Roles.h"

#include <string>

/// The body of "payIOSComplete", which only the purchase code of the iOS build posts.
struct StorePurchaseResult {
    static constexpr int kFailed = 2;

    int state = 0;
    int errorCode = 0;
    std::string receipt;
    std::string key; ///< The stored setting that is true once the server has verified this purchase.
    int payState = 0;
};

/// A store purchase needs no preparation in this library.
class StartPayIOSCMD : public mvc::Command {
public:
    void execute(const mvc::Notification&) override {}
};

/// Has the server verify a store purchase, or tells the top-up window that it failed.
class PayIOSCompleteCMD : public mvc::Command {
public:
    void execute(const mvc::Notification& notification) override;
};

/// The setting that says that the server has settled an order. The prefix keeps an id from naming any other setting.
inline std::string settledOrderKey(std::string_view orderId)
{
    return std::string("settledOrder_").append(orderId);
}
