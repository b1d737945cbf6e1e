/*
 * Opens the card gallery and the feedback form for one player and reads the replies. `page` asks
 * for a stretch of the collection, and with 0 and 0 for its total alone. `feedback` fills the form
 * in and signs it with the player's own id unless told otherwise; `ownActorId` gets that id by a
 * gallery request, so calling either of them opens the gallery.
 */
#include "proto/card.h"
#include "proto/player.h"
#include "standin/Server.h"
#include "standin/game/Game.h"
#include "support/StandinFixture.h"
#include "support/StandinReply.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

using namespace qv_proto;
using namespace standin;

namespace {

/// A player of the world in the settings: the gallery's collection and the feedback form.
class StandinSettings : public StandinPlayerFixture {
protected:
    StandinSettings()
    {
        // Puts local time on UTC, so that the noon set below is noon whatever the machine's zone;
        // `tzset` makes the C library take the change up. The setting is the whole process's and
        // stays after the test.
        setenv("TZ", "UTC", 1);
        tzset();
        game.setTime(std::chrono::sys_days{std::chrono::June / 5 / 2024} + std::chrono::hours(12));
        game.signIn(kPlayer);
    }

    ReceivedRequest page(int start, int count)
    {
        return ask(GetCardCollectInfoReq{.start_index = static_cast<std::uint16_t>(start),
                                         .get_count = static_cast<std::uint16_t>(count)});
    }
    /// As the server's replies name it.
    std::uint64_t ownActorId()
    {
        // Sends an empty gallery request, since the head of any reply to the player carries the
        // id. Gives 0 if no reply comes.
        const PacketPtr packet = qvpkg::create();
        packet->emplace<GetCardCollectInfoReq>();
        const std::vector<Outgoing> replies = game.answer(kPlayer, *packet);
        return replies.empty() ? 0 : decodePacket(replies.front().packet)->head.actor_id;
    }
    // An `actor` of 0 means the player. The text must be shorter than the form's `content` array,
    // since it is copied without a check of its length.
    ReceivedRequest feedback(std::uint16_t kind, std::string_view text, std::uint64_t actor = 0)
    {
        FeedbackReq request{.actor_rid = actor ? actor : ownActorId(), .feedback_type = kind};
        std::copy(text.begin(), text.end(), request.content);
        // The length counts the closing zero, which is there because the rest of the request is
        // zero-initialised: "Hi" gives 3 and an empty text 1.
        request.content_len = static_cast<std::uint16_t>(text.size() + 1);
        return ask(request);
    }
    static constexpr int kNewcomersCard = 1030; ///< the first card that makeNewcomer chooses, which fights
};

TEST_F(StandinSettings, TheCollectionIsToldAsATotalAndThenInPagesOfAtMostThreeHundred)
{
    game.arrange("collected_many", kPlayer);
    const auto total = page(0, 0);
    EXPECT_EQ(total.name, "GetCardCollectInfoAck");
    EXPECT_EQ(total.field("ptt_count"), "0");
    const int all = std::stoi(total.field("total_ptt_count"));
    // More than one page is needed for the checks below.
    ASSERT_GT(all, 320);

    const auto first = page(0, all);
    EXPECT_EQ(first.field("ptt_count"), "300");
    // Starts where the first page ended. With 450 kinds the pages hold 300 and 150; past 600 kinds
    // this second page would be cut to 300 too, and the test would need a third.
    const auto rest = page(300, all - 300);
    EXPECT_EQ(rest.field("ptt_count"), std::to_string(all - 300));
    // A start just past the last card gives an empty page.
    EXPECT_EQ(page(all, 10).field("ptt_count"), "0");
}

TEST_F(StandinSettings, ACardGivenUpBeforeTheGalleryIsOpenedStaysInTheCollection)
{
    makeNewcomer(game, kPlayer);
    const auto cards = ask(GetAllCardsReq{.get_count = 200});
    const int count = std::stoi(cards.field("cards_count"));
    // Groups the cards by kind, as the collection counts kinds and not cards.
    std::map<std::string, std::vector<std::uint64_t>> byTemplate;
    for (int i = 0; i < count; ++i) {
        const std::string card = fmt::format("cards[{}].", i);
        byTemplate[cards.field(card + "ptt_id")].push_back(std::stoull(cards.field(card + "id")));
    }
    // Takes a kind with a single card, so that the sale leaves none of it. The newcomer's fighting
    // card is passed over.
    const auto alone = std::ranges::find_if(byTemplate, [](const auto& kind) {
        return kind.first != std::to_string(kNewcomersCard) && kind.second.size() == 1;
    });
    ASSERT_NE(alone, byTemplate.end()) << "a spare card of a kind of its own";

    CardSellReq sale{.type = 0, .cards_count = 1};
    sale.cards[0] = alone->second.front();
    ASSERT_EQ(ask(sale).field("result"), "0");
    // The first look at the gallery in this test, after the sale. The map was filled before it, so
    // its size still counts the kind that was sold.
    EXPECT_EQ(page(0, 0).field("total_ptt_count"), std::to_string(byTemplate.size()));
}

TEST_F(StandinSettings, FeedbackOfAKindAndATextIsThankedForAndOtherIsRefused)
{
    EXPECT_EQ(feedback(3, "More dragons").field("result"), "0");
    // Two have a kind outside the accepted ones, one has no text, and the last is signed with an
    // id that is not the player's.
    for (const auto& refused : {feedback(0, "Hi"), feedback(5, "Hi"), feedback(1, ""), feedback(1, "Hi", 99)})
        EXPECT_EQ(refused.field("result"), "1");
}

} // namespace
