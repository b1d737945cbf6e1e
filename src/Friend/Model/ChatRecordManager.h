#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// One private message as it is stored.
struct ChatRecord {
    std::uint64_t senderId = 0;
    std::uint64_t recieveId = 0;
    int time = 0; ///< Seconds of the server's clock.
    std::string msg;
};

/// The private chats of every account on this device, in "chatRecord.db". Each call opens and closes the database,
/// one connection at a time; a failure is logged and gives false, 0 or nothing.
///
/// A friend's rows are those between that friend and the player who is logged in. Each write is a statement of its
/// own, and so a transaction of its own: a process killed in the middle of one leaves every row written before. A store
/// that SQLite finds damaged is kept as "chatRecord.db.damaged" and a new one begun, so that later messages are kept.
namespace ChatRecordManager {

bool insertRecord(const ChatRecord& record);
int getRecordCount(std::uint64_t friendId);
bool deleteRecord(std::uint64_t friendId, bool oldestOnly);
/// Oldest first. Friend 0 gives all of the player's chats.
std::vector<ChatRecord> getRecord(std::uint64_t friendId, bool latestOnly = false);
/// All the chats of `player`, oldest first, read on a thread of the store's own: opening the store, let alone making
/// it or looking it over, takes longer than a frame has. `done` has them on the engine's thread in a later frame.
void readAll(std::uint64_t player, std::function<void(std::vector<ChatRecord>)> done);
/// Blocks until every readAll() is read; the next frame hands them over.
void waitUntilRead();

} // namespace ChatRecordManager
