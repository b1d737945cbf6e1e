#pragma once

#include "Common/UI/SpendGuard.h"
#include "proto/common.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class ClickDelegate;
class HomeCardLayer;

namespace engine {
class Node;
class Object;
} // namespace engine

/// The team of a player's row in a list of players (rank lists, opponents, fragment holders, friends and other
/// players): five card thumbnails in the part of the row that unfolds. A tap on one asks for the player's equipment,
/// which opens with that team.
///
/// The row holds this as a member, calls `watch` once its layout is read, and forwards its `clickHandler` to `view`.
/// The row itself hears the taps, since a tap's listener must be an engine object.
class RowTeam {
public:
    static constexpr int kThumbnails = 5;
    /// The tag of the first thumbnail in the rows of rankings; the friends' rows count theirs from 1.
    static constexpr int kRankRowFirstTag = 100;

    /// Finds the thumbnails (five tags from `firstTag` under `team`) and has `row`, which is also `listener`, hear taps
    /// on each, ahead of the row's own fold.
    void watch(engine::Node& team, engine::Node& row, ClickDelegate& listener, int firstTag = kRankRowFirstTag);
    /// Shows `cards` in the thumbnails, empty slots left out; more than five are logged and the rest left out.
    void show(std::span<const qv_proto::CardMiniInfo> cards);
    /// As show(), for a team out of sight until its row unfolds: showPending() shows it then. Meanwhile the texture
    /// cache's worker decodes the cards' pictures, kept while `owner` lives, so that neither the frame that fills the
    /// row nor the one that unfolds it reads them.
    void showWhenUnfolded(std::span<const qv_proto::CardMiniInfo> cards, engine::Object* owner);
    /// Shows the team that showWhenUnfolded() was last given, unless it shows already.
    void showPending();
    /// The player that `view` asks about, and the team that the equipment window shows. Both are copied, since the
    /// list's entries change with each page and go when it closes.
    void setPlayer(std::uint64_t actorId, std::span<const qv_proto::CardMiniInfo> lineup);
    /// Asks for the player's equipment, once until its reply.
    void view();
    int shownThumbnails() const;

    /// Shows and hides the unfolding part of a row, fading it in and out if `animated`.
    static void unfold(engine::Node& part, bool animated);
    static void fold(engine::Node& part, bool animated);

    /// The team that an entry says it has: no more than its count, and no more than its slots.
    template <class Entry>
    static std::span<const qv_proto::CardMiniInfo> lineupOf(const Entry& entry)
    {
        return std::span(entry.team_cards)
            .first(std::min<std::size_t>(entry.team_card_count, std::size(entry.team_cards)));
    }

private:
    std::array<engine::Ref<HomeCardLayer>, kThumbnails> m_cards;
    std::uint64_t m_actorId = 0;
    std::vector<qv_proto::CardMiniInfo> m_lineup;
    std::optional<std::vector<qv_proto::CardMiniInfo>> m_pending; ///< The team to show as the row unfolds.
    SpendGuard m_viewing;
};
