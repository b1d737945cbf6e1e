#pragma once

#include <cstdint>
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

/// The private chats of every account on this device, in "chatRecord.db". Each call opens and closes the database;
/// a failure is logged and gives false, 0 or nothing.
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

} // namespace ChatRecordManager
