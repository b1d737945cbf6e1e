#pragma once

#include <cstdint>

/// The player's money, by `qv_proto::MoneyType`. Only silver, stone and gold are in it.
namespace Purse {

/// Null for any other type.
std::int64_t* of(int moneyType);
/// Money of another type is the server's to check, and passes.
bool canAfford(int moneyType, std::int64_t price);
/// The same, and a message says what is lacking.
bool checkAffordable(int moneyType, std::int64_t price);
/// For a reply that names a difference instead of the new balance. A payment is negative.
void add(int moneyType, std::int64_t amount);

} // namespace Purse
