#pragma once

#include "standin/Feature.h"

namespace standin {

/// A time-limited taste of VIP, which the game grants now and then. Its end goes out with every VIP change.
struct VipTrial {
    static constexpr auto kName = "vipTrial";

    std::int64_t endsAt = 0; ///< seconds of the server's clock; 0 for none

    void fields(Archive& archive) { archive("endsAt", endsAt); }
};

/// Tells the player of a VIP change from `oldLevel` to the account's level, with the trial's end.
void announceVipChange(Call& call, int oldLevel);

} // namespace standin
