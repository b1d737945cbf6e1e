/*
 * Checks the friend model in two halves: FriendProxy's lists, counts and conversations by calling
 * it directly, then the chat store that ChatRecordManager keeps in an SQLite file. That file lies
 * in the FileSystem's writable directory, so whoever sets the directory chooses the store. Two
 * tests use this to run a second process on the same file: the test body runs in both, and
 * ChildProcess::role tells the child from the parent. One child is killed while it writes, the
 * other ends normally and leaves a store for the parent to damage.
 */
#include "Friend/Model/ChatRecordManager.h"
#include "Friend/Model/FriendProxy.h"
#include "engine/io/FileSystem.h"
#include "support/ChildProcess.h"
#include "support/GameTest.h"

#include <sqlite3.h>

using namespace qv_proto;
using testing::ElementsAre;

namespace {

using FriendModel = GameTest;

// The last argument ends up in gear_score, the second thing the list is sorted by.
ActorFriendInfoEx friendNamed(std::uint64_t id, std::string_view name, int vip = 0, std::uint64_t force = 0)
{
    ActorFriendInfoEx entry;
    entry.actor_id = id;
    ombrel_kbr::setText(entry.name, name);
    entry.vip_level = static_cast<std::uint16_t>(vip);
    entry.gear_score = force;
    return entry;
}

TEST_F(FriendModel, AFriendAddedTwiceIsListedAndCountedOnce)
{
    auto& friends = proxy<FriendProxy>();
    friends.addFriendInfo(friendNamed(5, "Ada"));
    friends.addFriendInfo(friendNamed(6, "Bea"));
    // A known id replaces its entry where it stands: the name changes, Ada stays at 0 and Bea at
    // 1, and the total does not move.
    friends.addFriendInfo(friendNamed(5, "Ada Lee"));

    ASSERT_EQ(friends.m_friends.size(), 2u);
    EXPECT_EQ(friends.m_totalFriendCount, 2);
    EXPECT_EQ(ombrel_kbr::textOf(friends.m_friends[0].name), "Ada Lee");
    EXPECT_EQ(friends.indexOfFriend(6), 1);
}

TEST_F(FriendModel, TheListSortsByVipLevelThenByForce)
{
    std::vector list{friendNamed(1, "a", 2, 10), friendNamed(2, "b", 5, 1), friendNamed(3, "c", 2, 90)};
    // The VIP level decides first, so friend 2 leads with a force of only 1; friends 3 and 1 share
    // level 2 and follow with 90 before 10.
    std::ranges::sort(list, sortFriendListFun);
    std::vector<std::uint64_t> ids;
    for (const auto& each : list)
        ids.push_back(each.actor_id);
    EXPECT_THAT(ids, ElementsAre(2, 3, 1));
}

TEST_F(FriendModel, DeletingAStrangerOrTheLastFriendNeverGoesBelowZero)
{
    auto& friends = proxy<FriendProxy>();
    // Nothing is held yet, so lowering the total for an unknown id would take it below zero.
    friends.deleteFriendInfo(9);
    EXPECT_EQ(friends.m_totalFriendCount, 0);
    friends.m_friends.push_back(friendNamed(9, "Ida"));
    // The friend was put into the vector directly, so the total is set to match before the
    // deletion lowers it.
    friends.m_totalFriendCount = 1;
    friends.deleteFriendInfo(9);
    EXPECT_EQ(friends.m_totalFriendCount, 0);
    EXPECT_EQ(friends.getNextStartIdx(), 0);
    EXPECT_TRUE(friends.isAllVisited());
}

TEST_F(FriendModel, TwoMessagesOfOneSecondAreBothKeptButARepeatIsNot)
{
    auto& friends = proxy<FriendProxy>();
    const ChatVO first{.text = "hello", .senderId = 5, .time = 100};
    EXPECT_TRUE(friends.addNewChatVO(5, first));
    // Same sender and second but another text: a new message.
    EXPECT_TRUE(friends.addNewChatVO(5, {.text = "are you there?", .senderId = 5, .time = 100}));
    // Same text and second again, but from the player, so the sender has to be part of the
    // comparison.
    EXPECT_TRUE(friends.addNewChatVO(5, {.isOwn = true, .text = "hello", .senderId = kActorId, .time = 100}));
    // Text, sender and time all match the first message, and only then is it refused.
    EXPECT_FALSE(friends.addNewChatVO(5, first));
    EXPECT_EQ(friends.getChatInfosByActorID(5).size(), 3u);
}

TEST_F(FriendModel, AConversationShowsItsLatestLineThoughTwoCameInOneSecondButNoOlderOne)
{
    auto& friends = proxy<FriendProxy>();
    friends.addFriendInfo(friendNamed(5, "Ada"));
    friends.addChatRecord(5, "hello", 100);
    friends.addChatRecord(5, "meet me at the bridge", 100);
    // A line of an equal time replaces the one shown, so the second of the two at 100 wins; this
    // one, at 99, is older and changes nothing.
    friends.addChatRecord(5, "are you there?", 99);
    const ChatRecordListData* conversation = friends.inChatRecord(5);
    ASSERT_NE(conversation, nullptr);
    EXPECT_EQ(conversation->lastMessage, "meet me at the bridge");
    EXPECT_EQ(conversation->time, 100);
}

TEST_F(FriendModel, ALogOutForgetsWhatThePlayerWasDoing)
{
    auto& friends = proxy<FriendProxy>();
    friends.addFriendInfo(friendNamed(5, "Ada"));
    friends.m_searchRankPos = {3, 4};
    friends.m_pendingInviterIds = {8};
    friends.m_visitFriendId = 5;
    friends.m_chatPartner = friendNamed(5, "Ada");
    // Nine cards are offered and the team keeps seven.
    const std::array<CardMiniInfo, 9> team{};
    friends.setArmTeam(team);
    EXPECT_EQ(friends.m_armTeamCards.size(), 7u);
    friends.addNewMsgCount(5, 2);

    // One call has to reset every field filled above; a new field that belongs to the player needs
    // the same, or the next account would inherit it.
    friends.clear();
    EXPECT_TRUE(friends.m_friends.empty());
    EXPECT_TRUE(friends.m_searchRankPos.empty());
    EXPECT_TRUE(friends.m_pendingInviterIds.empty());
    EXPECT_EQ(friends.m_visitFriendId, 0u);
    EXPECT_EQ(friends.m_chatPartner.actor_id, 0u);
    EXPECT_TRUE(friends.m_armTeamCards.empty());
    EXPECT_EQ(friends.getTotalNewMsgCount(), 0);
}

TEST_F(FriendModel, RankPositionsAreFoundAmongAllThatCameAndUnknownOnesAreZero)
{
    auto& friends = proxy<FriendProxy>();
    // Ids 1000 to 1119 with places 1 to 120. The first hundred are kept, so 1099 is the last one
    // found.
    std::vector<FriendRankPos> positions(120);
    for (std::uint64_t i = 0; i < positions.size(); ++i)
        positions[i] = {.actor_id = 1000 + i, .rank_pos = static_cast<std::uint32_t>(i + 1)};
    // Zero stands for an unknown place, before any have come as well as for an id that is not
    // among them.
    EXPECT_EQ(friends.getRankPos(1000), 0);
    friends.setFriendRankPos(positions);
    EXPECT_EQ(friends.getRankPos(1000), 1);
    EXPECT_EQ(friends.getRankPos(1099), 100);
    EXPECT_EQ(friends.getRankPos(1100), 0); // beyond the hundred that are kept
    friends.clearFriendRankPos();
    EXPECT_EQ(friends.getRankPos(1000), 0);
}

using ChatStore = GameTest;
// The largest unsigned 64-bit number. SQLite's integers are signed, so this id shows whether ids
// pass through the store and back unchanged.
constexpr std::uint64_t kFriend = 18'446'744'073'709'551'615u;

TEST_F(ChatStore, TheOldestOfAFriendsRowsGoesAndOthersStay)
{
    for (int time = 1; time <= 31; ++time)
        ChatRecordManager::insertRecord({kFriend, kActorId, time, fmt::format("line {}", time)});
    // Two rows from the player to 12 with the same time, so that deleting by time alone would take
    // both.
    ChatRecordManager::insertRecord({kActorId, 12, 0, "to someone else"});
    ChatRecordManager::insertRecord({kActorId, 12, 0, "in the same second"});

    ASSERT_EQ(ChatRecordManager::getRecordCount(kFriend), 31);
    ChatRecordManager::deleteRecord(kFriend, true);
    const auto rows = ChatRecordManager::getRecord(kFriend);
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows.front().msg, "line 2");
    EXPECT_EQ(rows.back().senderId, kFriend);

    // One of the two rows of the same second remains.
    ChatRecordManager::deleteRecord(12, true);
    EXPECT_EQ(ChatRecordManager::getRecordCount(12), 1);
    // Here true asks for the newest row alone, the other end from the one that the deletion takes.
    EXPECT_EQ(ChatRecordManager::getRecord(kFriend, true).at(0).msg, "line 31");
    // Nothing is stored for 404, and having nothing to delete still counts as success.
    EXPECT_TRUE(ChatRecordManager::deleteRecord(404, false));
}

TEST_F(ChatStore, QuotesAndStatementsInAMessageReadBackAsTheyWereWritten)
{
    // Quotes, a text that would end the statement if it were pasted into it, and the signs that
    // LIKE patterns and format strings give a meaning to.
    const std::vector<std::string> texts{"it's \"quoted\"", "'); DROP TABLE ChatRecord; --", "100% _under_ %s"};
    // Each text gets a later time than the one before, so they are read back in the order of the
    // list.
    for (int time = 0; const std::string& text : texts)
        ChatRecordManager::insertRecord({kFriend, kActorId, time++, text});
    std::vector<std::string> read;
    for (const ChatRecord& row : ChatRecordManager::getRecord(kFriend))
        read.push_back(row.msg);
    EXPECT_EQ(read, texts);
    EXPECT_EQ(ChatRecordManager::getRecordCount(kFriend), 3);
}

TEST_F(ChatStore, AWriterKilledInMidWriteLeavesEveryRowItHadWritten)
{
    constexpr int kRowsBeforeTheKill = 40;
    const std::string padding(180, 'x');
    // Holds the arguments in the child and nothing in the parent, so only the child enters the
    // branch.
    if (const auto store = ChildProcess::role("writer")) {
        engine::FileSystem::instance().setWritableDirectory(store->at(0));
        // Has no end of its own: the child writes until it is killed or an insert fails.
        for (int time = 0;; ++time)
            ASSERT_TRUE(
                ChatRecordManager::insertRecord({kFriend, kActorId, time, fmt::format("{} {}", time, padding)}));
    }
    ChildProcess writer("writer", {dataDirectory.path().string()});
    // The parent reads the same file while the child writes to it. Asking whether the child has
    // ended keeps a failed writer from leaving this loop running for ever.
    while (ChatRecordManager::getRecordCount(kFriend) < kRowsBeforeTheKill)
        ASSERT_FALSE(writer.hasEnded()) << "the writer ended with status " << writer.wait();
    writer.kill();

    const auto rows = ChatRecordManager::getRecord(kFriend);
    // At least forty, since the child may have written more between the last count and the kill.
    ASSERT_GE(rows.size(), std::size_t{kRowsBeforeTheKill});
    // The times must run 0, 1, 2 without a gap. The counter moves on in the second check, so the
    // first has to come before it.
    for (int time = 0; const ChatRecord& row : rows) {
        EXPECT_EQ(row.time, time);
        EXPECT_EQ(row.msg, fmt::format("{} {}", time++, padding));
    }

    // A connection of the test's own, so that SQLite itself judges the file and not the manager's
    // reading of it.
    sqlite3* database = nullptr;
    const std::string path = engine::FileSystem::instance().writablePath() + "chatRecord.db";
    ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
    std::string verdict;
    // A sound file gives the single row "ok". Otherwise each row names a problem, and the last one
    // is kept as the verdict.
    sqlite3_exec(
        database, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0];
            // Any other value would make sqlite3_exec stop.
            return 0;
        },
        &verdict, nullptr);
    sqlite3_close(database);
    EXPECT_EQ(verdict, "ok");
}

std::string chatStorePath()
{
    return engine::FileSystem::instance().writablePath() + "chatRecord.db";
}

struct Damage {
    // Also the name of the test case, so it may hold only letters, digits and underscores, and no
    // two may be the same.
    const char* what;
    // Takes the bytes of a sound store and returns those to write in their place.
    std::function<std::string(const std::string&)> of;
};

// GoogleTest finds this by the type's namespace; without it a failing case would be shown as raw
// bytes.
void PrintTo(const Damage& damage, std::ostream* out)
{
    *out << damage.what;
}

class DamagedChatStore : public ChatStore, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedChatStore, IsKeptAsideAndWhatComesAfterIsStored)
{
    // An earlier run of the game wrote the store.
    if (const auto store = ChildProcess::role("earlier run")) {
        engine::FileSystem::instance().setWritableDirectory(store->at(0));
        const std::string padding(200, 'x');
        // At 200 bytes of padding each, the rows fill over 40,000 bytes, at least ten pages of
        // 4096, so that there are pages to cut off and one in the middle to garble.
        for (int time = 0; time < 200; ++time)
            ASSERT_TRUE(
                ChatRecordManager::insertRecord({kFriend, kActorId, time, fmt::format("{} {}", time, padding)}));
        // Back to the child's own directory, so that what still runs before it ends stays away
        // from the parent's store.
        engine::FileSystem::instance().setWritableDirectory(dataDirectory.path().string());
        return;
    }
    // The child must have ended before its file is read, and a status of 0 tells that all its rows
    // were written.
    ASSERT_EQ(ChildProcess("earlier run", {dataDirectory.path().string()}).wait(), 0);
    const std::string damaged = GetParam().of(*engine::readFile(chatStorePath()));
    ASSERT_TRUE(engine::writeFile(chatStorePath(), damaged));

    EXPECT_TRUE(ChatRecordManager::insertRecord({kFriend, kActorId, 500, "after the damage"}));
    EXPECT_TRUE(ChatRecordManager::insertRecord({kActorId, kFriend, 501, "and a reply"}));
    const auto rows = ChatRecordManager::getRecord(kFriend);
    // Just the two new rows: nothing is carried over from the damaged store, not even what might
    // still be readable.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].msg, "after the damage");
    EXPECT_EQ(rows[1].msg, "and a reply");
    // The old file is kept beside the new one, byte for byte as it was when the damage was found.
    EXPECT_EQ(engine::readFile(chatStorePath() + ".damaged"), damaged);
}

INSTANTIATE_TEST_SUITE_P(
    ChatStore, DamagedChatStore,
    testing::Values(Damage{"Garbled", [](const std::string& bytes) { return std::string(bytes.size(), '?'); }},
                    // The first page, with the table's definition, is whole; the rows' pages are gone.
                    Damage{"Cut", [](const std::string& bytes) { return bytes.substr(0, bytes.size() * 3 / 7); }},
                    // Of a page in the middle, which a new row at the end does not touch.
                    Damage{"PageGarbled",
                           [](std::string bytes) {
                               constexpr std::size_t kPage = 4096;
                               // The division drops the remainder, so the result lies on the start
                               // of a page: with 15 pages it is 15 / 2 * 4096 = 28672, the start
                               // of the eighth.
                               const std::size_t middle = bytes.size() / kPage / 2 * kPage;
                               // As many bytes go in as come out, so the pages after it keep their
                               // places.
                               bytes.replace(middle, kPage, kPage, '?');
                               return bytes;
                           }}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
