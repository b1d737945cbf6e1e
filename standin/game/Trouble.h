#pragma once

#include "net/base/Bytes.h"
#include "standin/game/RecordFiller.h"

#include <chrono>

namespace standin {

/// What is to go wrong with one request.
struct Order {
    bool drop = false;
    bool cut = false; ///< The link breaks before the reply.
    bool garble = false;
    bool oversize = false; ///< The reply unpacks to more than a payload may hold.
    std::optional<int> failure;
    std::chrono::milliseconds delay{0};
};

/// A seeded source of mishaps.
class Trouble {
public:
    enum class Kind {
        Unreliable, ///< Refuses, delays, drops and cuts.
        Garbling,   ///< Changes some values of each reply.
    };

    Trouble(Kind kind, std::uint32_t seed, unsigned percent) : m_kind(kind), m_percent(percent), m_chance(seed) {}

    Order nextOrder();
    /// The packet with other values, but the same `result`. It stays as it is if it would grow too long.
    net::Bytes garbled(net::Bytes packet);

private:
    Kind m_kind;
    unsigned m_percent;
    RecordFiller m_chance;
};

} // namespace standin
