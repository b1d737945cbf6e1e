#pragma once

#include <cstdint>
#include <deque>
#include <vector>

/// The cards that the requests of one kind have offered up. A reply does not name them, and by the time that it comes
/// the player may have chosen others. Replies come in the order of their requests.
class SentCards {
public:
    using Ids = std::vector<std::uint64_t>;

    void remember(Ids cards);
    /// For a refusal: forgets the oldest request.
    void keep() { takeOldest(); }
    /// For a success: takes the cards of the oldest request from the player, and from the lists on show.
    void consume();

private:
    struct Request {
        Ids cards;
        std::int64_t sentMs;
    };

    Ids takeOldest();

    std::deque<Request> m_requests;
};
