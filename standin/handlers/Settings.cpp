// The settings area's two requests: feedback, which is thanked for and kept, and the card gallery's collection, the
// templates of every card that the account has owned, which the client reads as a total and then in pages.

#include "proto/card.h"
#include "proto/player.h"
#include "standin/handlers/Collection.h"

#include <algorithm>
#include <set>

using namespace qv_proto;

namespace standin {
namespace {

constexpr std::uint16_t kFirstKind = 1, kLastKind = 4;
constexpr int kMostKept = 20;
/// Templates that no table has, which only a play script's arrangement collects, for a collection of many pages.
constexpr std::uint32_t kArrangedTemplates = 60001;

struct Feedback {
    static constexpr auto kName = "feedback";
    std::vector<std::string> texts; ///< the latest, oldest first
    void fields(Archive& archive) { archive("texts", texts); }
};

void takeFeedback(Call& call, const FeedbackReq& request, FeedbackAck&)
{
    require(request.actor_rid == call.account.actor.id);
    require(request.feedback_type >= kFirstKind && request.feedback_type <= kLastKind);
    require(request.content_len > 0 && request.content_len <= std::size(request.content));
    const auto* bytes = reinterpret_cast<const char*>(request.content);
    std::string text(bytes, request.content_len);
    text.erase(std::find(text.begin(), text.end(), '\0'), text.end());
    require(!text.empty());
    auto& kept = call.state<Feedback>().texts;
    kept.push_back(std::move(text));
    if (kept.size() > kMostKept)
        kept.erase(kept.begin());
}

/// What the account owns now joins what it has owned.
std::set<std::uint32_t>& collectedBy(Call& call)
{
    auto& templates = call.state<Collection>().templates;
    for (const Card& card : call.account.cards)
        templates.insert(card.ptt_id);
    return templates;
}

void listCollection(Call& call, const GetCardCollectInfoReq& request, GetCardCollectInfoAck& ack)
{
    const auto& templates = collectedBy(call);
    ack.total_ptt_count = static_cast<std::uint16_t>(std::min<std::size_t>(templates.size(), UINT16_MAX));
    // A count of 0 asks for the total alone; a page holds at most as many as the reply has room for.
    auto next = templates.begin();
    std::advance(next, std::min<std::size_t>(request.start_index, templates.size()));
    std::uint16_t count = 0;
    for (; next != templates.end() && count < request.get_count && count < std::size(ack.ptt_info); ++next, ++count) {
        const auto owned = std::ranges::count(call.account.cards, *next, [](const Card& card) { return +card.ptt_id; });
        ack.ptt_info[count] = {.ptt_id = *next, .count = static_cast<std::uint16_t>(owned)};
    }
    ack.ptt_count = count;
}

const Feature kSettings("settings", [](Routes& on) {
    on.request(takeFeedback);
    on.request(listCollection);
    // More templates than a page holds.
    on.arrangement("collected_many", [](Call& call) {
        auto& templates = call.state<Collection>().templates;
        for (std::uint32_t id = kArrangedTemplates; id < kArrangedTemplates + 320; ++id)
            templates.insert(id);
    });
});

} // namespace
} // namespace standin
