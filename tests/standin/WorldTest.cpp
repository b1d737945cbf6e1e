// Several accounts in one stand-in: what a call does to another, the seeded world, and the store that holds them.

#include "net/base/Records.h"
#include "net/connection/Auth.h"
#include "proto/arena.h"
#include "proto/card.h"
#include "proto/common.h"
#include "proto/formation.h"
#include "proto/friend.h"
#include "proto/guild.h"
#include "proto/login.h"
#include "proto/player.h"
#include "standin/game/Game.h"
#include "standin/game/Population.h"
#include "standin/handlers/Players.h"
#include "support/StandinGateway.h"
#include "support/TemporaryDirectory.h"

#include <fstream>
#include <regex>
#include <sstream>

using namespace qv_proto;
using namespace standin;
namespace fs = std::filesystem;

namespace {

// Kept for each account. The handler of the inviter writes it in the account of the invitee, with
// one entry for each invitation, so an inviter may appear more than once.
struct Invitations {
    static constexpr auto kName = "invitations";
    std::vector<std::uint64_t> from;
    void fields(Archive& archive) { archive("from", from); }
};

struct Tally {
    static constexpr auto kName = "tally";
    int invitations = 0;
    void fields(Archive& archive) { archive("invitations", invitations); }
};

/// An invitation gives the invitee 5 gold and costs the inviter 60 of their 100, paid last.
Routes invitingRoutes()
{
    Routes on;
    on.newAccount([](Call& call) {
        call.account.grant(GOODS_KIND_MONEY, MONEY_GOLD, 100);
        // A guest stays nameless, which the tests take as an account without a role: everyone()
        // and online() pass it over.
        if (!call.account.openId.starts_with("guest"))
            call.account.actor.name = call.account.openId;
    });
    on.arrangement("rich", [](Call& call) { call.account.grant(GOODS_KIND_MONEY, MONEY_GOLD, 1000); });
    on.request([](Call& call, const FriendAddReq& request, FriendAddAck&) {
        Account* invitee = call.other(request.invitee_id);
        // An id without an account gives null, and the caller's own id gives call.account itself;
        // both are refused with result 1 before anything has changed.
        require(invitee && invitee != &call.account);
        invitee->grant(GOODS_KIND_MONEY, MONEY_GOLD, 5);
        call.stateOf<Invitations>(*invitee).from.push_back(call.account.actor.id);
        ++call.shared<Tally>().invitations;
        FriendAddAck& notice = call.pushTo<FriendAddAck>(*invitee);
        notice.actor_id = call.account.actor.id;
        notice.result = call.isOnline(*invitee) ? 0 : 1;
        // Until here the invitee's gold and state, the shared tally and a message to another
        // client have all changed. A refusal at this point, with 40 gold left of 100, has to undo
        // every one of them, which a payment made first would not show.
        call.account.pay(MONEY_GOLD, 60);
    });
    on.request([](Call& call, const GenerateNameReq& request, GenerateNameAck& ack) {
        // player_sex serves only as a switch here: 0 lists all accounts with a role, another value
        // those that are online.
        for (const Account* each : request.player_sex == 0 ? call.everyone() : call.online())
            ack.add_name_list(each->actor.name);
    });
    // Used as a search by name: the actor id found comes back as the result of the error message,
    // 0 if none is found.
    on.request([](Call& call, const ChangeNameReq& request, ChangeNameAck&) {
        const Account* named = call.otherNamed(ombrel_kbr::textOf(request.new_name));
        call.push<DefaultErrorMsg>().result = named ? static_cast<int>(named->actor.id) : 0;
    });
    on.request([](Call& call, const FriendListReq&, FriendListAck& ack) {
        for (const Account* each : call.everyone()) {
            if (each != &call.account) {
                // Must come before the next line, whose count++ moves on to the next slot; both
                // lines fill the same index.
                ack.online_seconds[ack.count] = static_cast<std::uint32_t>(secondsOffline(call, *each));
                describePlayer(call, *each, ack.friends[ack.count++]);
            }
        }
    });
    on.request([](Call& call, const SyncDataReq&, SyncDataAck& ack) {
        ack.gold = call.account.gold();
        ack.level = call.state<Invitations>().from.size();
        ack.exp = call.shared<Tally>().invitations;
    });
    return on;
}

class StandinWorld : public testing::Test {
protected:
    // Signs nobody in, so each test fixes the actor ids by the order of its own sign-ins. The
    // callback reads the set of online accounts at the time of each question, so a test changes
    // who is online without a restart.
    void start()
    {
        game.emplace(Options{.dataDirectory = data.path()}, invitingRoutes(), journal,
                     [this](const std::string& openId) { return online.contains(openId); });
    }

    /// Each message that comes back as its recipient, its name, the actor id of its head and those fields.
    std::string answer(const std::string& sender, const qvpkg& request, std::initializer_list<const char*> fields)
    {
        std::string text;
        for (const auto& [recipient, packet] : game->answer(sender, request)) {
            const PacketPtr decoded = decodePacket(packet);
            const ReceivedRequest message{std::string(messageName(decoded->head.msg_id)), packet};
            text +=
                fmt::format("{}{} {} {}", text.empty() ? "" : ", ", recipient, message.name, +decoded->head.actor_id);
            for (const char* field : fields) {
                // An error message is asked for its result alone, since the other names are meant
                // for other messages; string_view makes the comparison go by text rather than by
                // pointer.
                if (message.name != "DefaultErrorMsg" || field == std::string_view("result"))
                    text += " " + message.field(field);
            }
        }
        return text;
    }

    std::string invite(const std::string& sender, std::uint64_t invitee)
    {
        const PacketPtr request = qvpkg::create();
        request->emplace<FriendAddReq>().invitee_id = invitee;
        return answer(sender, *request, {"result", "actor_id"});
    }
    std::string goldInvitationsAndTally(const std::string& openId)
    {
        return answer(openId, *emptyMessage(SyncDataReq::kMsgId), {"gold", "level", "exp"});
    }
    std::string findNamed(std::string_view name)
    {
        const PacketPtr request = qvpkg::create();
        ombrel_kbr::setText(request->emplace<ChangeNameReq>().new_name, name);
        return answer("ada", *request, {"result"});
    }

    TemporaryDirectory data;
    Journal journal;
    std::set<std::string> online;
    // Declared last and so destroyed first, while the directory, the journal and the set that its
    // callback reads still exist.
    std::optional<Game> game;
};

// Without content there are no seeded accounts, so the first account is 10001 and the next 10002.
TEST_F(StandinWorld, ChangesAnotherAccountWithTheCallThatDoesSoOrNotAtAll)
{
    start();
    game->signIn("ada");
    game->signIn("bea");
    // In each message the first number is the actor id of the head. ada's own answer has result 0
    // and no actor_id; bea's notice has 1 for offline and then ada's id.
    EXPECT_EQ(invite("ada", 10002), "ada FriendAddAck 10001 0 0, bea FriendAddAck 10002 1 10001");
    online.insert("bea");
    // ada has 100 - 60 = 40 gold, so pay refuses with 10, and a refused call has 0 as the actor id
    // of its head.
    EXPECT_EQ(invite("ada", 10002), "ada FriendAddAck 0 10 0") << "too poor for a second: nothing reaches bea";
    EXPECT_EQ(invite("ada", 10001), "ada FriendAddAck 0 1 0") << "nobody invites themselves";
    EXPECT_EQ(invite("ada", 10003), "ada FriendAddAck 0 1 0");

    // The new game reads the saved accounts: bea has 100 + 5 gold and one invitation, ada 40 and
    // none, and the tally is 1, so the refused calls left no trace on the disk.
    start();
    EXPECT_EQ(goldInvitationsAndTally("bea"), "bea SyncDataAck 10002 105 1 1");
    EXPECT_EQ(goldInvitationsAndTally("ada"), "ada SyncDataAck 10001 40 0 1");
    // With 40 gold ada could not pay again, so the next answer also shows that the arranged 1000
    // arrived, here without a call to signIn.
    game->arrange("rich", "ada");
    EXPECT_EQ(invite("ada", 10002), "ada FriendAddAck 10001 0 0, bea FriendAddAck 10002 0 10001")
        << "now that bea is online";
    EXPECT_THAT(journal.takeFaults(), testing::IsEmpty());
}

TEST_F(StandinWorld, FindsAccountsByNameAndListsThoseWithARole)
{
    start();
    // The order fixes the ids: ada 10001, guest-1 10002, bea 10003.
    for (const char* openId : {"ada", "guest-1", "bea"})
        game->signIn(openId);
    EXPECT_EQ(answer("bea", *emptyMessage(GenerateNameReq::kMsgId), {"name_count", "name_list[0]", "name_list[1]"}),
              "bea GenerateNameAck 10003 2 ada bea");
    // carl is online but has no account, guest-1 has no name and ada is not in the set, which
    // leaves bea alone.
    online = {"bea", "guest-1", "carl"};
    const PacketPtr onlineOnly = qvpkg::create();
    onlineOnly->emplace<GenerateNameReq>().player_sex = 1;
    EXPECT_EQ(answer("ada", *onlineOnly, {"name_count", "name_list[0]"}), "ada GenerateNameAck 10001 1 bea");
    EXPECT_EQ(findNamed("bea"), "ada ChangeNameAck 10001 0, ada DefaultErrorMsg 10001 10003");
    EXPECT_EQ(findNamed("ada"), "ada ChangeNameAck 10001 0, ada DefaultErrorMsg 10001 10001");
    // The empty text must not find guest-1, whose name is empty.
    for (const char* nobody : {"", "carl", "guest-1"})
        EXPECT_EQ(findNamed(nobody), "ada ChangeNameAck 10001 0, ada DefaultErrorMsg 10001 0") << nobody;
}

TEST_F(StandinWorld, TellsHowLongAgoEachPlayerWasLastSeen)
{
    start();
    const auto noon = std::chrono::sys_days(std::chrono::June / 5 / 2024) + std::chrono::hours(12);
    game->setTime(noon);
    for (const char* openId : {"ada", "bea", "cyd", "dot"})
        game->signIn(openId);
    // Called for the effect alone: a request marks bea and cyd as seen at noon, whereas signing in
    // does not count for dot.
    goldInvitationsAndTally("bea");
    goldInvitationsAndTally("cyd");
    online = {"ada", "cyd"};
    game->setTime(noon + std::chrono::seconds(100));
    // bea, offline, was last seen 100 seconds ago. cyd asked at the same moment but is online,
    // which counts as 0.
    EXPECT_EQ(answer("ada", *emptyMessage(FriendListReq::kMsgId),
                     {"count", "friends[0].name", "online_seconds[0]", "friends[1].name", "online_seconds[1]"}),
              "ada FriendListAck 10001 3 bea 100 cyd 0");
    const PacketPtr list = decodePacket(game->answer("ada", *emptyMessage(FriendListReq::kMsgId)).at(0).packet);
    EXPECT_GE(list->as<FriendListAck>()->online_seconds[2], 3600u) << "dot has never asked anything";
}

TEST_F(StandinWorld, AnArrangementForAnOpenIdWaitsForThatAccount)
{
    start();
    game->signIn("ada");
    // bea has no account yet, so the arrangement is kept under the open id; the sign-in of ada
    // that follows must not use it up.
    game->arrange("rich", "bea");
    game->signIn("ada");
    game->signIn("bea");
    EXPECT_EQ(goldInvitationsAndTally("ada"), "ada SyncDataAck 10001 100 0 0");
    EXPECT_EQ(goldInvitationsAndTally("bea"), "bea SyncDataAck 10002 1100 0 0");
    game->signIn("bea");
    EXPECT_EQ(goldInvitationsAndTally("bea"), "bea SyncDataAck 10002 1100 0 0") << "once only";
}

/// The saved files of a directory, by name. The times that a seeded world takes from the clock, such as when a Baal
/// goes or fell, read as 0: two worlds of one seed made in different seconds are alike.
std::map<std::string, std::string> filesIn(const fs::path& directory)
{
    // Group 1 holds the key with its colon, so only the number after it is replaced: "goneAt" :
    // 1234 becomes "goneAt" : 0. The replacement writes $01 with two digits because $10 would mean
    // group 10. The delimiter re is needed since the pattern itself contains a parenthesis
    // followed by a quote.
    static const std::regex clockTimes(R"re(("(goneAt|fellAt)" : )-?[0-9]+)re");
    std::map<std::string, std::string> files;
    for (const fs::path& file : fs::recursive_directory_iterator(directory)) {
        if (fs::is_regular_file(file)) {
            std::ostringstream text;
            text << std::ifstream(file).rdbuf();
            files[fs::relative(file, directory).string()] = std::regex_replace(text.str(), clockTimes, "$010");
        }
    }
    return files;
}

class SeededWorld : public testing::Test {
protected:
    /// A world of the real features and content, with one more feature that marks each seeded account.
    void start(const TemporaryDirectory& directory, std::uint32_t seed)
    {
        Routes routes = Feature::routesOfAll();
        // The amount is drawn from call.random, so it depends on the seed; it is at least 1, so an
        // account without the mark was passed over.
        routes.seededAccount([](Call& call) { call.account.grant(GOODS_KIND_ITEM, kMark, call.random.between(1, 9)); });
        const Options options{.dataDirectory = directory.path(), .contentDirectory = PACKAGE_DIRECTORY, .seed = seed};
        // The constructor makes and saves the world, and the object is gone at the end of the
        // statement, so the tests look only at files.
        Game(options, std::move(routes), journal);
        EXPECT_THAT(journal.takeFaults(), testing::IsEmpty());
    }

    std::vector<Account> accountsIn(const TemporaryDirectory& directory)
    {
        const AccountStore store(directory.path() / "accounts", journal);
        std::vector<Account> accounts;
        for (const Account* each : store.all())
            accounts.push_back(*each);
        return accounts;
    }

    static constexpr int kMark = 77;
    Journal journal;
    TemporaryDirectory first, second, other;
};

TEST_F(SeededWorld, IsTheSameForASeedAndIsMadeOnce)
{
    start(first, 7);
    start(second, 7);
    start(other, 8);
    const auto made = filesIn(first.path());
    EXPECT_EQ(made.size(), kSeededAccounts + 1u) << "an account each, and the shared states";
    EXPECT_EQ(filesIn(second.path()), made);
    EXPECT_NE(filesIn(other.path()), made);

    start(first, 9);
    EXPECT_EQ(filesIn(first.path()), made) << "a saved world stays as it is";
    // The seed must be 7 again: the lost account is drawn from it once more, while the other files
    // stay, and the result has to match the first run file for file.
    fs::remove(first.path() / "accounts/10003.json");
    start(first, 7);
    EXPECT_EQ(filesIn(first.path()), made) << "a lost account is made again alike";
}

TEST_F(SeededWorld, HasRolesTeamsNationsAndGuildsForTheFeatures)
{
    start(first, 1);
    const std::vector<Account> accounts = accountsIn(first);
    ASSERT_EQ(accounts.size(), std::size_t{kSeededAccounts});

    std::set<std::string> names;
    std::map<int, int> byNation;
    std::map<std::uint64_t, std::vector<int>> titlesByGuild;
    for (const Account& account : accounts) {
        SCOPED_TRACE(account.actor.name);
        names.insert(account.actor.name);
        ++byNation[account.actor.nation];
        if (account.actor.guild != 0)
            titlesByGuild[account.actor.guild].push_back(account.actor.guildTitle);
        EXPECT_GT(account.items(kMark), 0) << "each feature seeds its own";
        EXPECT_GT(account.gold(), 0) << "what every new account gets";

        // A copy, so that the empty slots, which hold 0, can be erased for the count while
        // account.team keeps its order for the leader check.
        std::vector<std::uint32_t> team = account.team;
        std::erase(team, 0u);
        const auto size = team.size();
        EXPECT_TRUE(size >= 3 && size <= 5) << size;
        EXPECT_EQ(account.leaderCard, account.team.front());
        std::set<int> kinds;
        for (const std::uint32_t id : team) {
            // Each id of the team must belong to a card that the account owns; the plus hands the
            // search a copy of the field.
            const auto card = std::ranges::find(account.cards, id, [](const Card& each) { return +each.id; });
            ASSERT_NE(card, account.cards.end());
            EXPECT_TRUE(card->level >= 1 && card->level <= card->level_max);
            EXPECT_TRUE(kinds.insert(card->ptt_id).second) << "no two cards of a kind";
            EXPECT_LT(card->ptt_id, 5000) << "spirits do not fight";
        }
    }
    EXPECT_EQ(names.size(), accounts.size()) << "names of their own";
    EXPECT_FALSE(names.contains(""));
    EXPECT_EQ(byNation.size(), std::size_t{kNations});
    // 0 is checked apart because it would count as one of the nations in the size above.
    EXPECT_FALSE(byNation.contains(0));

    ASSERT_EQ(titlesByGuild.size(), std::size_t{kSeededGuilds});
    for (auto& [guild, titles] : titlesByGuild)
        EXPECT_EQ(std::ranges::count(titles, kGuildHead), 1) << "guild " << guild;

    Guilds guilds;
    // Read back from the saved file under the name of the state, so this checks what the world
    // keeps and not what a running game holds.
    Archive::load(SharedStates(first.path() / "world.json", journal).find(Guilds::kName), guilds);
    ASSERT_EQ(guilds.byId.size(), std::size_t{kSeededGuilds});
    std::size_t applicants = 0;
    for (const auto& [id, guild] : guilds.byId) {
        // Both maps have kSeededGuilds entries, so once each id here is found there, the two name
        // the same guilds: none is empty and no account points to an unknown one.
        EXPECT_TRUE(titlesByGuild.contains(id));
        EXPECT_FALSE(guild.name.empty());
        for (const std::uint64_t applicant : guild.applicants) {
            const auto account =
                std::ranges::find(accounts, applicant, [](const Account& each) { return each.actor.id; });
            ASSERT_NE(account, accounts.end());
            EXPECT_EQ(account->actor.guild, 0u) << "an applicant belongs to no guild";
            ++applicants;
        }
    }
    EXPECT_GT(applicants, 0u);
}

/// The fields of a message that describe a player, read at a path such as "member_list[0]." that ends in a dot; the
/// team's cards are those with an id.
std::string playerIn(const ReceivedRequest& message, const std::string& at, std::map<std::string, std::string> names)
{
    // The map leads from the common name of a field to the one that this message uses. With id as
    // card_rid, at "oppos[0]." the first card's id is read as oppos[0].team_cards[0].card_rid. The
    // map is passed by value because its operator[] is not const.
    const auto field = [&](const std::string& name) {
        return message.field(at + (names.contains(name) ? names[name] : name));
    };
    std::string text = fmt::format("{} {} {} {}", field("name"), field("avatar"), field("level"), field("nation"));
    for (int slot = 0; slot < 7; ++slot) {
        // Messages may have teams of different lengths, so the loop does not know the end: reading
        // past it throws UsageError, which ends the team.
        try {
            const std::string card =
                fmt::format("{}[{}].", names.contains("team") ? names["team"] : "team_cards", slot);
            if (field(card + (names.contains("id") ? names["id"] : "id")) != "0")
                text += fmt::format(" {}:{}", field(card + "ptt_id"), field(card + "level"));
        } catch (const UsageError&) {
            break;
        }
    }
    return text;
}

TEST_F(SeededWorld, OthersSeeAPlayerAsThePlayerSeesThemselves)
{
    Routes routes = Feature::routesOfAll();
    // A message that only a server sends, taken here as the request to describe the player of that actor id.
    routes.request([](Call& call, const GuildJoinNotifyAck& request) {
        // applicant_count carries the actor id, and must name an account, as the pointer is used
        // at once.
        const Account& player = *call.other(request.applicant_count);
        GuildGetMemberListAck& members = call.push<GuildGetMemberListAck>();
        describePlayer(call, player, members.member_list[members.count++]);
        ArenaOpponentListAck& opponents = call.push<ArenaOpponentListAck>();
        describePlayer(call, player, opponents.oppos[opponents.count++]);
        FriendListAck& friends = call.push<FriendListAck>();
        describePlayer(call, player, friends.friends[friends.count++]);
        GuildGetApplicantListAck& applicants = call.push<GuildGetApplicantListAck>();
        describePlayer(call, player, applicants.applicant_list[applicants.count++]);
    });
    Game game({.dataDirectory = first.path(), .contentDirectory = PACKAGE_DIRECTORY}, std::move(routes), journal);
    const auto messages = [&](const std::string& openId, const qvpkg& request) {
        std::vector<ReceivedRequest> received;
        for (auto& [_, packet] : game.answer(openId, request))
            received.push_back({std::string(messageName(decodePacket(packet)->head.msg_id)), packet});
        return received;
    };

    const std::string player = seededOpenId(3);
    const auto login = messages(player, *emptyMessage(ActorLoginReq::kMsgId));
    const auto gearScore = messages(player, *emptyMessage(GetActorGSReq::kMsgId));
    const PacketPtr ask = qvpkg::create();
    // seededOpenId(3) and kFirstActorId + 3 are the same account, so the player's own view and the
    // view of others are of one player.
    ask->emplace<GuildJoinNotifyAck>().applicant_count = kFirstActorId + 3;
    const auto seen = messages("world-01", *ask);
    ASSERT_EQ(seen.size(), 4u);

    const std::string self = playerIn(login.at(0), "", {{"id", "id"}});
    // Checks the shape first: two names, avatar, level, nation and at least one card with its
    // level. Otherwise two empty descriptions would pass as equal.
    EXPECT_THAT(self, testing::ContainsRegex("^[A-Z][a-z]+ [A-Z][a-z]+ 1[12]00[1-5] [0-9]+ [0-9]+ [0-9]+:[0-9]+"));
    EXPECT_EQ(playerIn(seen[0], "member_list[0].", {{"name", "actor_name"}, {"id", "card_rid"}}), self);
    EXPECT_EQ(playerIn(seen[1], "oppos[0].", {{"id", "card_rid"}}), self);
    EXPECT_EQ(playerIn(seen[2], "friends[0].", {{"id", "card_rid"}}), self);
    EXPECT_EQ(seen[2].field("friends[0].gear_score"), gearScore.at(0).field("gear_score"));
    EXPECT_EQ(seen[3].field("applicant_list[0].actor_name") + " " + seen[3].field("applicant_list[0].level"),
              login[0].field("name") + " " + login[0].field("level"));
    EXPECT_EQ(seen[0].field("member_list[0].vip_level"), login[0].field("vip_level"));
    EXPECT_EQ(seen[0].field("member_list[0].gear_score"), gearScore.at(0).field("gear_score"));
    EXPECT_EQ(seen[1].field("oppos[0].max_gs"), gearScore.at(0).field("gear_score"));
    // Guards the equalities above, which a score of 0 on all sides would meet.
    EXPECT_NE(gearScore[0].field("gear_score"), "0");
    EXPECT_EQ(seen[0].field("member_list[0].actor_rid"), std::to_string(kFirstActorId + 3));
    EXPECT_THAT(journal.takeFaults(), testing::IsEmpty());
}

TEST_F(SeededWorld, EachSeededTeamCanFightAnother)
{
    Routes routes = Feature::routesOfAll();
    // A message that only a server sends, taken here as the request to match each player against the next.
    routes.request([](Call& call, const GuildKickNotifyAck&) {
        const std::vector<const Account*> players = call.everyone();
        int fought = 0;
        // Neighbours are matched, so n players give n - 1 fights, the number expected below.
        for (std::size_t index = 0; index + 1 < players.size(); ++index) {
            // Both armies are made anew for each fight, because the losses of the last one are
            // counted in them.
            Army attacker = armyOf(call, *players[index]), defender = armyOf(call, *players[index + 1]);
            const BattleReport report = fightOut(call.tables, attacker, defender, static_cast<std::uint32_t>(index));
            fought += !report.actions.empty() && (attacker.fallenCount() > 0 || defender.fallenCount() > 0);
        }
        call.push<DefaultErrorMsg>().result = fought;
    });
    Game game({.dataDirectory = first.path(), .contentDirectory = PACKAGE_DIRECTORY}, std::move(routes), journal);
    const auto answers = game.answer(seededOpenId(0), *emptyMessage(GuildKickNotifyAck::kMsgId));
    ASSERT_EQ(answers.size(), 1u);
    const ReceivedRequest fights{"DefaultErrorMsg", answers[0].packet};
    EXPECT_EQ(fights.field("result"), std::to_string(kSeededAccounts - 1));
    EXPECT_THAT(journal.takeFaults(), testing::IsEmpty());
}

TEST(StandinAccounts, KeepOneAccountToAnOpenIdAndToAnActorId)
{
    const TemporaryDirectory data;
    const Journal journal;
    const fs::path folder = data.path() / "accounts";
    fs::create_directory(folder);
    // Writes the files by hand, so that a file's number, its open id and its actor id can
    // disagree. The doubled braces are how fmt writes a single one.
    const auto save = [&](const char* file, const char* openId, int actorId, const char* name) {
        std::ofstream(folder / file) << fmt::format(R"({{"openId": "{}", "actor": {{"id": {}, "name": "{}"}}}})",
                                                    openId, actorId, name);
    };
    // 10006 repeats the open id of 10005 and 10007 its actor id, so both are passed over and the
    // file whose name comes first is kept. 10008 has an actor id that differs from its number,
    // which is allowed.
    save("10005.json", "ada", 10005, "Ada");
    save("10006.json", "ada", 10006, "Ada the Second");
    save("10007.json", "bea", 10005, "Bea");
    save("10008.json", "cyd", 10002, "Cyd");

    AccountStore store(folder, journal);
    ASSERT_EQ(store.all().size(), 2u);
    EXPECT_EQ(store.all()[0]->openId, "cyd") << "by actor id";
    EXPECT_EQ(store.find("ada")->actor.name, "Ada");
    EXPECT_EQ(store.findByActor(10005)->openId, "ada");
    EXPECT_EQ(store.findByActor(10006), nullptr);
    EXPECT_EQ(store.findByName("Cyd")->openId, "cyd");
    EXPECT_EQ(store.findByName(""), nullptr);

    // The highest actor id in use is 10005, but files up to 10008 exist; an account given 10006
    // would share its number with a file that was passed over.
    const Account fresh = store.blank("dot");
    EXPECT_EQ(fresh.actor.id, 10009u) << "above every known id, and past the files of those passed over";
    store.commit(fresh);
    Account taker = *store.find("cyd");
    taker.actor.id = 10005;
    EXPECT_THROW(store.commit(taker), std::logic_error);
    Account renamed = *store.find("ada");
    renamed.actor.name = "Ada Lee";
    store.commit(renamed);
    EXPECT_EQ(store.findByName("Ada Lee")->openId, "ada");
    EXPECT_EQ(store.findByName("Ada"), nullptr);
}

TEST(StandinAccounts, WriteAChangeOnceAndTryAgainAfterAFailedWrite)
{
    const TemporaryDirectory data;
    std::vector<std::string> logged;
    const Journal journal([&](std::string_view line) { logged.emplace_back(line); });
    const fs::path folder = data.path() / "accounts";
    const fs::path file = folder / "10001.json";
    AccountStore store(folder, journal);
    Account ada = store.blank("ada");
    ada.actor.name = "Ada";
    store.commit(ada);
    const auto readBack = [&] {
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        return text.str();
    };
    ASSERT_THAT(readBack(), testing::HasSubstr("\"Ada\""));

    // A file edited while the server runs is written over at the next change only.
    std::ofstream(file) << "edited";
    // Nothing in ada has changed since the last commit, so no write takes place and the edit
    // stays.
    store.commit(ada);
    EXPECT_EQ(readBack(), "edited");

    // The draft's place is taken, so the write fails; the same account, committed again, is written then.
    fs::create_directories(folder / "10001.new/blocked");
    ada.actor.name = "Ada Lee";
    store.commit(ada);
    EXPECT_EQ(readBack(), "edited");
    EXPECT_THAT(logged, testing::Contains(testing::HasSubstr("cannot be written")));
    fs::remove_all(folder / "10001.new");
    // The store already holds the new name from the commit that failed, so equality with what it
    // holds is not enough to skip the write: the failure has to be remembered.
    store.commit(*store.find("ada"));
    EXPECT_THAT(readBack(), testing::HasSubstr("\"Ada Lee\""));
    EXPECT_EQ(AccountStore(folder, journal).find("ada")->actor.name, "Ada Lee");
}

/// A message that only a server sends, so that no feature takes it as a request: it asks the stand-in to tell the
/// account of that actor id who asked, and, if its text says so, to tell the sender again a second later.
const Feature kEcho("zz-echo", [](Routes& on) {
    on.request([](Call& call, const GuildDisbandNotifyAck& request) {
        // guild_id carries the actor id of the target and guild_name the text, as neither means a
        // guild here.
        const Account* target = call.other(request.guild_id);
        require(target != nullptr);
        ombrel_kbr::setText(call.pushTo<GuildDisbandNotifyAck>(*target).guild_name, call.account.openId);
        if (ombrel_kbr::textOf(request.guild_name) == "again") {
            // Captures nothing, since the call that asked is over when the step comes due; the
            // step gets a call of its own, whose push goes to the account that asked.
            call.later(call.now + 1,
                       [](Call& due) { ombrel_kbr::setText(due.push<GuildDisbandNotifyAck>().guild_name, "later"); });
        }
    });
});

/// Two clients at the gateway at once, without content: ada is 10001 and bea 10002.
class StandinSessions : public testing::Test {
protected:
    void TearDown() override { EXPECT_THAT(server.takeFaults(), testing::IsEmpty()); }

    net::ConnectionHandle connect(const char* openId)
    {
        using namespace net;
        ConnectionHandle client = nolvarapi_create();
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void,
        // as echo does.
        EXPECT_EQ(nolvarapi_init(*client, {1, tagPlatformID::Android, tagAuthType::Guest, tagEncryptMethod::None,
                                           tagKeyMaking::None, 20480}),
                  0);
        nolvarapi_set_account(*client, {.uType = tagNOLVARAccount::JyOpenId, .text = openId});
        EXPECT_EQ(nolvarapi_start_connection(*client, url, loopback::kPatience), nolvar::Ok);
        return client;
    }

    void echo(net::ConnectionHandle& client, std::uint64_t to, std::string_view again = "")
    {
        const PacketPtr packet = qvpkg::create();
        auto& asked = packet->emplace<GuildDisbandNotifyAck>();
        asked.guild_id = to;
        ombrel_kbr::setText(asked.guild_name, again);
        net::Bytes request;
        net::appendPacked(request, *packet);
        ASSERT_EQ(nolvarapi_send(*client, request, loopback::kPatience), net::nolvar::Ok);
    }

    /// Who sent the next echo that the client receives, and to which actor id; or the code of an error message.
    std::string nextEcho(net::ConnectionHandle& client)
    {
        net::tagPnxEvent event;
        // Stops waiting on a failed update too, not only on data, so that a broken connection does
        // not use up the whole wait.
        if (!loopback::eventually(
                [&] { return nolvarapi_update(*client, event) != 0 || event.has(net::tagPnxEvent::DataReady); }))
            return "nothing";
        net::Bytes buffer(20480);
        std::span<std::uint8_t> payload = buffer;
        if (nolvarapi_recv(*client, payload, loopback::kPatience) != net::nolvar::Ok)
            return "no payload";
        const PacketPtr packet = decodePacket(payload);
        if (const auto* error = packet ? packet->as<DefaultErrorMsg>() : nullptr)
            return fmt::format("error {}", error->result);
        if (!packet || packet->head.msg_id != GuildDisbandNotifyAck::kMsgId)
            return "another message";
        return fmt::format("from {} to {}", ombrel_kbr::textOf(packet->as<GuildDisbandNotifyAck>()->guild_name),
                           +packet->head.actor_id);
    }

    // Declared before url, which is worked out from it: members are initialized in this order.
    Server server{{}};
    const std::string url = "tcp://" + adoptAndFindGateway(server);
};

TEST_F(StandinSessions, AHandlerReachesTheSessionOfAnotherAccount)
{
    net::ConnectionHandle ada = connect("ada"), bea = connect("bea");
    echo(ada, 10002);
    EXPECT_EQ(nextEcho(bea), "from ada to 10002");
    echo(ada, 10001);
    EXPECT_EQ(nextEcho(ada), "from ada to 10001") << "the first went to bea alone";
    echo(bea, 10001);
    EXPECT_EQ(nextEcho(ada), "from bea to 10001");
}

TEST_F(StandinSessions, ASecondSignInOfAnAccountTakesThePlaceOfTheFirstWhichIsToldSo)
{
    net::ConnectionHandle first = connect("ada"), second = connect("ada");
    EXPECT_EQ(nextEcho(first), "error 2");
    (void)server.takeRequests();
    // Were this one handled, the second client would get an additional echo and the server would
    // count two requests.
    echo(first, 10001, "again");
    echo(second, 10001);
    EXPECT_EQ(nextEcho(second), "from ada to 10001");
    EXPECT_EQ(server.takeRequests().size(), 1u) << "what the first sent after it was taken over is dropped";
}

TEST_F(StandinSessions, AStepThatWaitsComesDueForEachConnectedAccount)
{
    net::ConnectionHandle ada = connect("ada"), bea = connect("bea");
    echo(ada, 10001, "again");
    EXPECT_EQ(nextEcho(ada), "from ada to 10001");
    // Moves the clock past the one second that the step waits, so the test need not wait for it.
    server.setTime(std::chrono::system_clock::now() + std::chrono::seconds(5));
    EXPECT_EQ(nextEcho(ada), "from later to 10001") << "although bea was admitted after ada";
}

} // namespace
