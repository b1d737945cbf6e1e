#pragma once

#include <cstdint>
#include <vector>

/// The cards that the requests of one kind have offered up. A reply names neither them nor its request, and by the time
/// that it comes the player may have chosen others.
///
/// With one request unanswered, the reply is that one's. With several, an earlier reply may be late or lost, and
/// nothing tells which: then all their cards are let go, and the server's list brings back those that the player still
/// has.
class SentCards {
public:
    using Ids = std::vector<std::uint64_t>;

    /// Call this with each request.
    void remember(const Ids& cards);
    /// For a refusal.
    void keep();
    /// For a success: takes the cards from the player, and from the lists on show.
    void consume();

private:
    void askServer();

    int m_unanswered = 0;
    Ids m_latest;
    Ids m_earlier; ///< Of the requests that were unanswered when the latest left.
};
