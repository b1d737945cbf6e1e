#include "Friend/Model/ChatRecordManager.h"

#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/WorkerThread.h"

#include <charconv>
#include <filesystem>
#include <mutex>
#include <sqlite3.h>

namespace {

/// ?1 is the player and ?2 the friend.
const std::string kOfFriend = "(senderId = ?1 AND recieveId = ?2 OR senderId = ?2 AND recieveId = ?1)";

std::string textAt(sqlite3_stmt* row, int column)
{
    if (sqlite3_column_type(row, column) != SQLITE_TEXT)
        return {};
    return reinterpret_cast<const char*>(sqlite3_column_text(row, column));
}

std::string storePath()
{
    return engine::FileSystem::instance().writablePath() + "chatRecord.db";
}

/// Reads the store away from the engine's thread.
engine::WorkerThread& reader()
{
    static engine::WorkerThread worker;
    return worker;
}

/// One connection at a time, on whichever thread: a store set aside as damaged is renamed under no other connection.
std::mutex& storeTurn()
{
    static std::mutex turn;
    return turn;
}

class Database {
public:
    using Row = std::function<void(sqlite3_stmt*)>;

    explicit Database(std::string path = storePath()) : m_path(std::move(path))
    {
        open();
        if (m_isReady)
            checkOnce();
        if (m_isDamaged)
            beginAnew();
    }
    Database(const Database&) = delete;
    ~Database() { sqlite3_close(m_handle); }

    /// Every parameter is bound as text; a column's type turns it into what the column holds. A store found damaged
    /// on the way is set aside and the statement runs again on a new one, so that what comes now is kept.
    bool run(std::string_view purpose, const std::string& sql, const std::vector<std::string>& parameters,
             const Row& onRow = {})
    {
        if (runOnce(purpose, sql, parameters, onRow))
            return true;
        if (!m_isDamaged)
            return false;
        beginAnew();
        return runOnce(purpose, sql, parameters, onRow);
    }

private:
    void open()
    {
        // Another process of the game may hold the file for a moment, as one that is being closed does.
        constexpr int kBusyWaitMs = 2000;
        m_isDamaged = false;
        m_isReady =
            succeeded(sqlite3_open(m_path.c_str(), &m_handle), "open database") &&
            succeeded(sqlite3_busy_timeout(m_handle, kBusyWaitMs), "open database") &&
            succeeded(sqlite3_exec(m_handle,
                                   "CREATE TABLE IF NOT EXISTS ChatRecord(ID integer primary key autoincrement, "
                                   "senderId char(64), recieveId char(64), msg char(250), time integer)",
                                   nullptr, nullptr, nullptr),
                      "create table");
    }

    /// Damage in a page that a statement does not read would show only later, when rows written since would go with
    /// the store, so each process looks over the whole store once. A store that is busy is looked over next time.
    void checkOnce()
    {
        static std::string checked;
        if (checked == m_path)
            return;
        std::string verdict;
        const auto firstLine = [&verdict](sqlite3_stmt* row) {
            if (verdict.empty())
                verdict = textAt(row, 0);
        };
        if (!runOnce("check", "PRAGMA quick_check", {}, firstLine))
            return;
        checked = m_path;
        m_isDamaged = verdict != "ok";
    }

    /// The damaged file, with the journal that belongs to it, stays beside the new one under another name.
    void beginAnew()
    {
        sqlite3_close(m_handle);
        m_handle = nullptr;
        const auto refuge = engine::setAside(m_path);
        if (!refuge) {
            engine::logWarning("the chat store {} is damaged and cannot be moved aside", m_path);
            m_isReady = false;
            return;
        }
        std::error_code error;
        std::filesystem::rename(m_path + "-journal", *refuge + "-journal", error);
        engine::logWarning("the chat store {} is damaged: kept as {}, starting a new one", m_path, *refuge);
        open();
    }

    bool runOnce(std::string_view purpose, const std::string& sql, const std::vector<std::string>& parameters,
                 const Row& onRow)
    {
        sqlite3_stmt* statement = nullptr;
        if (!m_isReady || !succeeded(sqlite3_prepare_v2(m_handle, sql.c_str(), -1, &statement, nullptr), purpose))
            return false;
        for (int index = 0; const std::string& parameter : parameters)
            sqlite3_bind_text(statement, ++index, parameter.data(), static_cast<int>(parameter.size()), SQLITE_STATIC);
        while (sqlite3_step(statement) == SQLITE_ROW)
            onRow(statement);
        return succeeded(sqlite3_finalize(statement), purpose);
    }

    bool succeeded(int code, std::string_view purpose)
    {
        if (code == SQLITE_OK)
            return true;
        engine::logError("failed to {} errorCode:{} ，errormsg:{}", purpose, code, sqlite3_errmsg(m_handle));
        m_isDamaged = m_isDamaged || code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
        return false;
    }

    const std::lock_guard<std::mutex> m_turn{storeTurn()};
    std::string m_path;
    sqlite3* m_handle = nullptr;
    bool m_isReady = false;
    bool m_isDamaged = false;
};

std::vector<std::string> playerAnd(std::uint64_t player, std::uint64_t friendId)
{
    return {std::to_string(player), std::to_string(friendId)};
}

std::uint64_t idAt(sqlite3_stmt* row, int column)
{
    const std::string text = textAt(row, column);
    std::uint64_t id = 0;
    std::from_chars(text.data(), text.data() + text.size(), id);
    return id;
}

/// Oldest first; friend 0 gives all of the player's chats.
std::vector<ChatRecord> read(Database& store, std::uint64_t player, std::uint64_t friendId, bool latestOnly)
{
    const std::string rows = friendId == 0 ? "senderId = ?1 OR recieveId = ?1" : kOfFriend;
    const std::string order = friendId != 0 && latestOnly ? " ORDER BY time DESC LIMIT 1" : " ORDER BY time";
    std::vector<ChatRecord> records;
    store.run("read", "SELECT senderId, recieveId, time, msg FROM ChatRecord WHERE " + rows + order,
              playerAnd(player, friendId), [&records](sqlite3_stmt* row) {
                  if (const std::uint64_t sender = idAt(row, 0))
                      records.push_back({sender, idAt(row, 1), sqlite3_column_int(row, 2), textAt(row, 3)});
              });
    return records;
}

} // namespace

bool ChatRecordManager::insertRecord(const ChatRecord& record)
{
    return Database().run(
        "insert value", "INSERT INTO ChatRecord(senderId, recieveId, msg, time) VALUES(?1, ?2, ?3, ?4)",
        {std::to_string(record.senderId), std::to_string(record.recieveId), record.msg, std::to_string(record.time)});
}

int ChatRecordManager::getRecordCount(std::uint64_t friendId)
{
    int count = 0;
    Database().run("count", "SELECT COUNT(*) FROM ChatRecord WHERE " + kOfFriend,
                   playerAnd(PlayerProxy::ACTOR_ID, friendId),
                   [&count](sqlite3_stmt* row) { count = sqlite3_column_int(row, 0); });
    return count;
}

bool ChatRecordManager::deleteRecord(std::uint64_t friendId, bool oldestOnly)
{
    const std::string rows =
        "SELECT ID FROM ChatRecord WHERE " + kOfFriend + (oldestOnly ? " ORDER BY time LIMIT 1" : "");
    return Database().run("delete value", "DELETE FROM ChatRecord WHERE ID IN (" + rows + ")",
                          playerAnd(PlayerProxy::ACTOR_ID, friendId));
}

std::vector<ChatRecord> ChatRecordManager::getRecord(std::uint64_t friendId, bool latestOnly)
{
    engine::logInfo("getRecord start {}",
                    engine::Clock::instance().now() + mvc::proxy<PlayerProxy>().m_serverTimeOffset);
    Database store;
    auto records = read(store, PlayerProxy::ACTOR_ID, friendId, latestOnly);
    engine::logInfo("getRecord end {}", engine::Clock::instance().now() + mvc::proxy<PlayerProxy>().m_serverTimeOffset);
    return records;
}

void ChatRecordManager::readAll(std::uint64_t player, std::function<void(std::vector<ChatRecord>)> done)
{
    reader().run(
        [path = storePath(), player] {
            Database store(path);
            return read(store, player, 0, false);
        },
        std::move(done));
}

void ChatRecordManager::waitUntilRead()
{
    reader().waitUntilIdle();
}
