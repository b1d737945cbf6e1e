#include "proto/friend.h"
#include "proto/login.h"
#include "standin/Server.h"
#include "standin/game/AccountStore.h"
#include "standin/game/Messages.h"
#include "standin/game/Population.h"
#include "support/StandinFixture.h"

#include <gmock/gmock.h>

using namespace qv_proto;
using namespace standin;

namespace {

/// A phone's guest whose hero an account of the platform takes over. The guest here is a seeded player, whose open id
/// stands in for the device's id.
class StandinGuest : public StandinFixture {
protected:
    StandinGuest()
    {
        for (const std::string& each : {kGuest, kOwner, kFriend})
            game.signIn(each);
    }

    static ReceivedRequest ask(Game& world, const std::string& openId, const qvpkg& request)
    {
        const auto answers = world.answer(openId, request);
        if (answers.empty()) {
            ADD_FAILURE() << "no reply";
            return {};
        }
        return {std::string(messageName(decodePacket(answers[0].packet)->head.msg_id)), answers[0].packet};
    }
    template <class Request>
    static PacketPtr packetOf(const Request& request)
    {
        PacketPtr packet = qvpkg::create();
        packet->emplace<Request>() = request;
        return packet;
    }
    static std::string nameOf(Game& world, const std::string& openId)
    {
        return ask(world, openId, *packetOf(ActorLoginReq{})).field("name");
    }
    /// The actor ids of the players of that very name that a search by name finds.
    std::vector<std::uint64_t> namedAs(const std::string& name)
    {
        ActorSearchReq search{.search_type = SEARCH_BY_NAME};
        ombrel_kbr::setText(search.ctx.name_ctx.name, name);
        const ReceivedRequest found = ask(game, kFriend, *packetOf(search));
        std::vector<std::uint64_t> ids;
        for (int i = 0; i < std::stoi(found.field("count")); ++i)
            if (found.field(fmt::format("actors[{}].name", i)) == name)
                ids.push_back(std::stoull(found.field(fmt::format("actors[{}].actor_id", i))));
        return ids;
    }

    const std::string kGuest = seededOpenId(31), kOwner = "zaph-phone", kFriend = seededOpenId(30);
    static constexpr std::uint64_t kHeroId = kFirstActorId + 31;
};

// The account had taken a copy under an actor id of its own: a friend's list kept the first, always away, a guild its
// master, and a search found two heroes of one name.
TEST_F(StandinGuest, AnAccountThatTakesTheGuestsHeroOverIsThatHeroToOthersAndLeavesNoTwin)
{
    const std::string hero = nameOf(game, kGuest);
    ASSERT_FALSE(hero.empty());
    BindGuestAccountReq bind{};
    ombrel_kbr::setText(bind.iMEI, kGuest);
    EXPECT_EQ(ask(game, kOwner, *packetOf(bind)).field("result"), "0");

    EXPECT_EQ(nameOf(game, kOwner), hero);
    EXPECT_EQ(nameOf(game, kGuest), "") << "the guest begins anew";
    EXPECT_THAT(namedAs(hero), testing::ElementsAre(kHeroId));
    EXPECT_NE(ask(game, kOwner, *packetOf(bind)).field("result"), "0") << "no hero is left to take twice";

    Game again({.dataDirectory = data.path(), .contentDirectory = PACKAGE_DIRECTORY}, Feature::routesOfAll(), journal);
    EXPECT_EQ(nameOf(again, kOwner), hero) << "as saved";
    EXPECT_EQ(nameOf(again, kGuest), "");
    EXPECT_THAT(journal.takeFaults(), testing::IsEmpty());
}

} // namespace
