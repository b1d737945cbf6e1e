#pragma once

#include "mvc/Roles.h"

#include <cstdint>
#include <string>
#include <vector>

/// What the server told of one player met on the nation war's map, in answer to a question about him.
struct PlayerNameNationInfo {
    std::string name;
    std::int32_t avatar = 0;
    std::int16_t level = 0;
    std::uint8_t nation = 0;
    std::int32_t gearScore = 0;
};

/// The nation war as the client knows it.
class NationFightProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "NationFightProxy";

    /// Every player asked about, in the order asked; never shrinks.
    std::vector<std::uint64_t> m_extraInfoIds;
    /// The answers, in the order they came. The reply names no player, so the two lists agree only by their order.
    std::vector<PlayerNameNationInfo> m_extraInfos;
};
