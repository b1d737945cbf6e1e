/*
 * Tests a game with a few sample handlers, a single account, and a server whose files are fetched
 * over HTTP. The game tests share a fixture whose start() builds a new Game over one temporary
 * directory, so what a second start() finds has come from the disk. Requests go in as packages and
 * the answers come back as one line of text, which checks the order, names and fields of the
 * messages in one comparison. The file and port tests instead start servers and read the addresses
 * and ports from them.
 */
#include "proto/card.h"
#include "proto/login.h"
#include "proto/maintenance.h"
#include "proto/player.h"
#include "standin/game/Game.h"
#include "support/TemporaryDirectory.h"

#include <fstream>
#include <httplib.h>

using namespace qv_proto;
using namespace standin;

namespace {

// Reached through call.state and written by fields(), so both members come back when the game is
// built again. A member left out of fields() would be empty after a restart.
struct Diary {
    static constexpr auto kName = "diary";

    std::map<int, std::set<std::string>> namesByDay;
    std::vector<Card> seen;

    void fields(Archive& archive) { archive("namesByDay", namesByDay)("seen", seen); }
};

/// A rename costs 60 of the 100 gold, and is noted in the diary before it is paid for.
Routes sampleRoutes()
{
    Routes on;
    on.newAccount([](Call& call) { call.account.grant(GOODS_KIND_MONEY, MONEY_GOLD, 100); });
    on.arrangement("rich", [](Call& call) { call.account.grant(GOODS_KIND_MONEY, MONEY_GOLD, 1000); });
    on.request([](Call& call, const ChangeNameReq& request, ChangeNameAck&) {
        call.state<Diary>().namesByDay[3].emplace(request.new_name);
        call.state<Diary>().seen.push_back(call.account.addCard(1030));
        call.push<DefaultErrorMsg>().result = 7;
        // Being last, this refuses a second rename (40 gold left, 60 due) only after the name, the
        // card and the error message were made, so the test can see that all three are undone.
        call.account.pay(MONEY_GOLD, 60);
    });
    on.request([](Call& call, const SyncDataReq&, SyncDataAck& ack) { ack.gold = call.account.gold(); });
    on.fill([](Call& call, SyncDataAck& ack) {
        Diary& diary = call.state<Diary>();
        ack.level = diary.namesByDay[3].size();
        // The card is looked up in the account by the id that the diary saved, so after a restart
        // the two must still agree. An empty diary gives 0.
        ack.exp = diary.seen.empty() ? 0 : call.account.card(diary.seen.back().id).ptt_id;
    });
    return on;
}

class StandinGame : public testing::Test {
protected:
    void start()
    {
        // emplace destroys the old game before it makes the new one, which then reads the same
        // directory; the journal stays, so a test checks the faults of both at its end.
        game.emplace(Options{.dataDirectory = data.path()}, sampleRoutes(), journal);
        game->signIn("ada");
    }

    /// The names of the messages that come back, each with the values of those fields.
    std::string answer(const qvpkg& request, std::initializer_list<const char*> fields = {"result"})
    {
        std::string text;
        for (const auto& [_, packet] : game->answer("ada", request)) {
            const ReceivedRequest message{std::string(messageName(decodePacket(packet)->head.msg_id)), packet};
            text += (text.empty() ? "" : ", ") + message.name;
            for (const char* field : fields)
                text += " " + message.field(field);
        }
        return text;
    }

    std::string rename(std::string_view name)
    {
        const PacketPtr request = qvpkg::create();
        ombrel_kbr::setText(request->emplace<ChangeNameReq>().new_name, name);
        return answer(*request);
    }
    std::string goldNamesAndCard() { return answer(*emptyMessage(SyncDataReq::kMsgId), {"gold", "level", "exp"}); }

    TemporaryDirectory data;
    Journal journal;
    std::optional<Game> game;
};

TEST_F(StandinGame, SavesWhatAHandlerChangesAndNothingOfOneThatRefuses)
{
    start();
    EXPECT_EQ(rename("Ada"), "ChangeNameAck 0, DefaultErrorMsg 7");
    EXPECT_EQ(rename("Bea"), "ChangeNameAck 10");
    EXPECT_EQ(goldNamesAndCard(), "SyncDataAck 40 1 1030");
    start();
    EXPECT_EQ(goldNamesAndCard(), "SyncDataAck 40 1 1030");
    EXPECT_THAT(journal.takeFaults(), testing::IsEmpty());
}

TEST_F(StandinGame, LeavesADamagedAccountFileAlone)
{
    const auto damaged = data.path() / "accounts/10001.json";
    std::filesystem::create_directory(damaged.parent_path());
    std::ofstream(damaged) << R"({"openId": "ada", "cards": ["zz"]})";
    const auto size = std::filesystem::file_size(damaged);
    start();
    // ada gets a new account with the starting gold, but it must not be written over the file that
    // could not be read.
    EXPECT_EQ(goldNamesAndCard(), "SyncDataAck 100 0 0");
    EXPECT_EQ(std::filesystem::file_size(damaged), size);
}

TEST_F(StandinGame, AnArrangementWaitsForTheNextSignInAndAppliesOnce)
{
    start();
    // Already signed in, ada keeps 100 gold until the next sign-in; the second one after that adds
    // nothing, so the sum is 100 + 1000 and not 2100.
    game->arrange("rich", std::nullopt);
    EXPECT_EQ(goldNamesAndCard(), "SyncDataAck 100 0 0");
    game->signIn("ada");
    game->signIn("ada");
    EXPECT_EQ(goldNamesAndCard(), "SyncDataAck 1100 0 0");
    EXPECT_THROW(game->arrange("poor", "ada"), UsageError);
}

TEST_F(StandinGame, ARequestWithoutAHandlerGetsItsNamesakeEmpty)
{
    start();
    EXPECT_EQ(answer(*emptyMessage(GmCommandReq::kMsgId)), "GmCommandAck 0");
    // ActorPingAck is itself an answer, so there is no namesake to send and the text is empty.
    EXPECT_EQ(answer(*emptyMessage(ActorPingAck::kMsgId)), "");
}

TEST(StandinAccount, ReportsEachGainInItsOwnList)
{
    Account account;
    auto report = std::make_unique<GoodsAdd>();
    // Granted without a report, so these 5 count in item_cur (5 + 2 = 7) but not in item_inc.
    account.grant(GOODS_KIND_ITEM, 4, 5);
    account.grant(GOODS_KIND_ITEM, 4, 2, report.get());
    account.grant(GOODS_KIND_CARD, 1030, 2, report.get());
    EXPECT_EQ(+report->items[0].item_inc, 2);
    EXPECT_EQ(+report->items[0].item_cur, 7);
    ASSERT_EQ(report->card_add_count, 2);
    EXPECT_NE(+report->cards[0].id, +report->cards[1].id);

    // A negative amount is refused, since taking -1 away would add one.
    EXPECT_THROW(account.spend(GOODS_KIND_ITEM, 4, -1), Refusal);
    // Spends the whole 7; an entry that reaches zero leaves the list.
    account.spend(GOODS_KIND_ITEM, 4, 7);
    EXPECT_TRUE(account.goodsOf(GOODS_KIND_ITEM).empty());
}

TEST(StandinFiles, ServesRangesAndNothingOutsideItsFolder)
{
    const TemporaryDirectory package;
    std::filesystem::create_directories(package.path() / "web/res");
    std::ofstream(package.path() / "web/res/a.bin") << "0123456789";
    std::ofstream(package.path() / "secret") << "no";
    Server server({.contentDirectory = package.path()});
    server.serveFile("/res/b.bin", "abc");

    const std::string& base = server.settings().web.resourceBase;
    httplib::Client web(base.substr(0, base.rfind("/res/")));
    web.set_read_timeout(std::chrono::minutes(2));
    const auto get = [&](const char* path, const char* range = nullptr) {
        const auto response = web.Get(path, range ? httplib::Headers{{"Range", range}} : httplib::Headers());
        return response ? fmt::format("{} {}", response->status, response->body) : "no response";
    };
    EXPECT_EQ(get("/res/a.bin"), "200 0123456789");
    // The file has the offsets 0 to 9, so 7- gives its last three bytes and 10- begins past the
    // end.
    EXPECT_EQ(get("/res/a.bin", "bytes=7-"), "206 789");
    EXPECT_EQ(get("/res/a.bin", "bytes=10-"), "416 ");
    EXPECT_EQ(get("/res/b.bin"), "200 abc");
    // From web/res this path leads up to the file named secret, which exists, so the 404 comes
    // from the folder's limit and not from a missing file.
    EXPECT_EQ(get("/res/../../secret"), "404 ");
}

// A game that the sample's stand-in serves finds a notice published: its index names a list whose pictures are there.
TEST(StandinFiles, PublishesTheSampleNoticeUntilItIsWithheld)
{
    Server server({.contentDirectory = PACKAGE_DIRECTORY});
    const net::Settings::Web& web = server.settings().web;
    const std::string origin = web.noticeBase.substr(0, web.noticeBase.rfind("/active/"));
    const std::string base = web.noticeBase.substr(origin.size());
    httplib::Client files(origin);
    const auto get = [&](const std::string& path) { return files.Get(path); };

    const auto index = get(base + web.noticeIndex);
    ASSERT_TRUE(index);
    ASSERT_EQ(index->status, 200);
    const std::string listName = index->body.substr(0, index->body.find_first_of(" \r\n"));
    ASSERT_FALSE(listName.empty());
    const auto list = get(base + listName);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->status, 200);
    int pictures = 0;
    for (std::size_t at = 0; (at = list->body.find("name=\"", at)) != std::string::npos; ++pictures) {
        // Steps over the six characters of the search text, so the next search starts inside the
        // value and cannot find the same place again.
        at += 6;
        const std::string name = list->body.substr(at, list->body.find('"', at) - at);
        const auto picture = get(base + name);
        ASSERT_TRUE(picture) << name;
        EXPECT_EQ(picture->status, 200) << name;
    }
    EXPECT_GT(pictures, 0);

    server.withholdFile(base + web.noticeIndex);
    EXPECT_EQ(get(base + web.noticeIndex)->status, 404);
    server.serveFile(base + web.noticeIndex, listName);
    EXPECT_EQ(get(base + web.noticeIndex)->body, listName);
}

// Games that a stand-in served find it again when it is started again on the ports that it had, even on those of a
// connection that it closed a moment ago; a port that another server holds gives way to a free one.
TEST(StandinServer, ListensWhereTheLastRunDidWhileThosePortsAreFree)
{
    Ports last;
    std::vector<std::string> directory;
    {
        const Server first({.contentDirectory = PACKAGE_DIRECTORY});
        last = first.ports();
        directory = first.settings().directoryEntries;
        const net::Settings::Web& web = first.settings().web;
        // The fetch leaves a connection just closed on the files port, which the next server must
        // be able to listen on all the same.
        const auto index = httplib::Client(web.noticeBase.substr(0, web.noticeBase.rfind("/active/")))
                               .Get(web.noticeBase.substr(web.noticeBase.rfind("/active/")) + web.noticeIndex);
        ASSERT_TRUE(index);
    }
    const Server again({.contentDirectory = PACKAGE_DIRECTORY, .ports = last});
    EXPECT_EQ(again.ports(), last);
    EXPECT_EQ(again.settings().directoryEntries, directory);

    // The server named again still holds the last ports here, so this one must take others, and
    // its directory entry must name the port it got.
    const Server beside({.contentDirectory = PACKAGE_DIRECTORY, .ports = last});
    const Ports other = beside.ports();
    EXPECT_NE(other.directory, last.directory);
    EXPECT_NE(other.gateway, last.gateway);
    EXPECT_NE(other.files, last.files);
    // A port of 0 would pass the three comparisons above.
    for (const std::uint16_t port : {other.directory, other.gateway, other.files})
        EXPECT_NE(port, 0);
    EXPECT_EQ(beside.settings().directoryEntries, std::vector{fmt::format("localhost:{}", other.directory)});
}

} // namespace
