#include "proto/boss.h"
#include "Common/Data/CardKinds.h"
#include "standin/Server.h"
#include "standin/game/AccountStore.h"
#include "standin/game/AutoBattle.h"
#include "standin/game/Game.h"
#include "support/StandinFixture.h"
#include "support/StandinReply.h"

#include <gtest/gtest.h>
#include <json/json.h>
#include <rapidxml/rapidxml.hpp>
#include <rapidxml/rapidxml_utils.hpp>

#include <algorithm>
#include <string>

using namespace qv_proto;
using namespace standin;

namespace {

constexpr const char* kUnranked = "65535";
/// A world in which the boss, which moves first, fells the newcomer's card before it strikes. In most worlds it does;
/// in some the card lands a blow, or the boss's own blow rebounds off its block.
constexpr std::uint32_t kWorldWhereTheCardFallsFirst = 2;

/// The world boss, attacked by ada, a newcomer with her first card alone, and by bea, a veteran with a team of five.
class StandinBoss : public StandinFixture {
protected:
    StandinBoss() : StandinFixture({}, kWorldWhereTheCardFallsFirst)
    {
        makeNewcomer(game, kAda);
        game.signIn(kBea);
        game.arrange("veteran", kBea);
        game.arrange("boss_rival", kBea);
    }

    /// The reply to an account's request, or the push that follows it.
    template <class Request>
    ReceivedRequest ask(const char* openId, const Request& request, std::size_t index = 0)
    {
        return askOf(game, openId, request, index);
    }

    template <class Request>
    static ReceivedRequest askOf(Game& world, const char* openId, const Request& request, std::size_t index = 0)
    {
        const PacketPtr packet = qvpkg::create();
        packet->emplace<Request>() = request;
        const std::vector<Outgoing> sent = world.answer(openId, *packet);
        if (sent.size() <= index) {
            ADD_FAILURE() << "no message " << index;
            return {};
        }
        return {std::string(messageName(decodePacket(sent[index].packet)->head.msg_id)), sent[index].packet};
    }

    static constexpr const char* kAda = "ada";
    static constexpr const char* kBea = "bea";
};

// The newcomer's card falls to the boss before it strikes: the attack counts as hers, but a ranking by damage does not
// place her, not even first while nobody else has attacked, and the feed tells of no blow of 0.
TEST_F(StandinBoss, AnAttackThatDealsNothingEarnsNoPlaceAndIsNotToldAsABlow)
{
    const auto attack = ask(kAda, GlobalBossAttackReq{});
    ASSERT_EQ(attack.field("result"), "0");
    ASSERT_EQ(attack.field("damage"), "0") << "the boss does not fell the card first in this world";
    EXPECT_EQ(ask(kAda, GlobalBossStatusReq{}).field("atk_count"), "1");
    EXPECT_EQ(ask(kAda, GlobalBossSelfRankReq{}).field("rank_idx"), "-1");
    const auto page = ask(kAda, GlobalBossPageRankReq{.start_pos = 1, .count = 10});
    EXPECT_EQ(page.field("total_count"), "0");
    EXPECT_EQ(page.field("item_num"), "0");
    const auto feed = ask(kAda, GlobalBossLatestAttackReq{});
    EXPECT_EQ(feed.field("attack_num"), "0");
    EXPECT_EQ(feed.field("attack_actor_num"), "1");
    EXPECT_EQ(feed.field("self_rank_idx"), kUnranked);

    // The veteran's blows rank her first, and alone.
    const auto blow = ask(kBea, GlobalBossAttackReq{});
    ASSERT_NE(blow.field("damage"), "0");
    const auto beaStanding = ask(kBea, GlobalBossStatusReq{});
    EXPECT_EQ(ask(kBea, GlobalBossSelfRankReq{}).field("rank_idx"), "0");
    const auto ranked = ask(kBea, GlobalBossPageRankReq{.start_pos = 1, .count = 10});
    EXPECT_EQ(ranked.field("total_count"), "1");
    EXPECT_EQ(ranked.field("items[0].name"), "Bea");
    EXPECT_EQ(ranked.field("items[0].damage"), blow.field("damage"));
    EXPECT_EQ(beaStanding.field("damage"), blow.field("damage"));
    const auto news = ask(kAda, GlobalBossLatestAttackReq{});
    EXPECT_EQ(news.field("attack_num"), "1");
    EXPECT_EQ(news.field("attacker"), "Bea");
    EXPECT_EQ(news.field("attack_actor_num"), "2");
    EXPECT_EQ(news.field("self_rank_idx"), kUnranked);
}

// An older stand-in told a blow of 0 as the latest and saved it so: the world opened again tells no blow until the
// next one that deals damage.
TEST_F(StandinBoss, ABlowOfNothingSavedAsTheLatestIsNotToldWhenTheWorldOpensAgain)
{
    ASSERT_EQ(ask(kAda, GlobalBossAttackReq{}).field("damage"), "0");
    {
        SharedStates saved(data.path() / "world.json", journal);
        Json::Value boss = *saved.find("worldBoss");
        boss["attackNum"] = 1;
        boss["lastAttacker"] = "Ada";
        boss["lastDamage"] = 0;
        saved.commit({{"worldBoss", std::make_shared<const Json::Value>(boss)}});
    }
    Game reopened(
        {.dataDirectory = data.path(), .contentDirectory = PACKAGE_DIRECTORY, .seed = kWorldWhereTheCardFallsFirst},
        Feature::routesOfAll(), journal);
    reopened.signIn(kAda);
    reopened.signIn(kBea);
    EXPECT_EQ(askOf(reopened, kAda, GlobalBossLatestAttackReq{}).field("attack_num"), "0");

    const auto blow = askOf(reopened, kBea, GlobalBossAttackReq{});
    ASSERT_NE(blow.field("damage"), "0");
    const auto news = askOf(reopened, kAda, GlobalBossLatestAttackReq{});
    EXPECT_EQ(news.field("attack_num"), "2");
    EXPECT_EQ(news.field("attacker"), "Bea");
    EXPECT_EQ(news.field("attack_damage"), blow.field("damage"));
}

// What a player's fight leaves of the standing is pushed with the attack's reply: the place it earned, or none.
TEST_F(StandinBoss, TheStandingPushedWithAnAttackGivesThePlaceOrNone)
{
    EXPECT_EQ(ask(kAda, GlobalBossAttackReq{}, 1).field("self_rank_idx"), kUnranked);
    const auto veteran = ask(kBea, GlobalBossAttackReq{}, 1);
    EXPECT_EQ(veteran.name, "GlobalBossInstantRankAck");
    EXPECT_EQ(veteran.field("self_rank_idx"), "0");
    EXPECT_NE(veteran.field("damage"), "0");
}

// The boss's page and a fight's head show the element that the status names, and the boss's card on the field shows
// the element of its card: the two agree.
TEST_F(StandinBoss, TheStatusNamesTheElementOfTheBosssCard)
{
    const auto attack = ask(kBea, GlobalBossAttackReq{});
    ASSERT_EQ(attack.field("result"), "0");
    // The attacker's places come first; the boss is the one card of the other side.
    std::string bossCard;
    for (int slot = 0; slot < Army::kSize && bossCard.empty(); ++slot) {
        const std::string card = attack.field("cards[" + std::to_string(Army::kSize + slot) + "].ptt_id");
        if (card != "0")
            bossCard = card;
    }
    ASSERT_FALSE(bossCard.empty());

    rapidxml::file<> text((std::string(PACKAGE_DIRECTORY) + "/config/Card.xml").c_str());
    rapidxml::xml_document<> document;
    document.parse<rapidxml::parse_default>(text.data());
    std::string element;
    for (const auto* card = document.first_node()->first_node(); card; card = card->next_sibling())
        if (card->first_node("id")->value() == bossCard)
            element = card->first_node("element")->value();
    const auto& names = enum_convert::kNames<quorvel::Element>;
    const auto found = std::ranges::find(names, element);
    ASSERT_NE(found, names.end()) << element;
    const auto fromZero = found - names.begin();

    EXPECT_EQ(ask(kBea, GlobalBossStatusReq{}).field("boss_element"), std::to_string(fromZero + 1));
}

} // namespace
