/*
 * Stores the directory's server list and reads it back. Saving writes all entries as one block to
 * a file, then records a valid flag, a count and each entry's offset and size in the settings.
 * Loading follows that index and checks each record against the file before copying it.
 */
#include "Login/Model/ServerListCache.h"

#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/UserDefaults.h"

#include <cstring>

using namespace engine;

namespace {

// The file holds raw memory images, so this size is part of its format. If the structure changes
// size, the stored sizes no longer match and loading stops at the first entry.
constexpr int kEntrySize = sizeof(hlox_cs::TreeNodeEntry);
constexpr std::string_view kValidKey = "GameServer_VALID";
constexpr std::string_view kCountKey = "GameServer_COUNT";

std::string cachePath()
{
    return FileSystem::instance().writablePath() + "GameServer.DAT";
}

std::string offsetKey(int index)
{
    return fmt::format("GameServer_{}_OFFSET", index);
}

std::string sizeKey(int index)
{
    return fmt::format("GameServer_{}_SIZE", index);
}

std::string describe(const hlox_cs::TreeNodeEntry& entry)
{
    const hlox_cs::LeafEntry& leaf = entry.nodeData.leaf;
    return fmt::format("Id = {},Name = {}", +leaf.leafID, ombrel_kbr::textOf(leaf.staticInfo.name));
}

} // namespace

bool ServerListCache::isLocalGameServerValid()
{
    return UserDefaults::instance().getBool(kValidKey);
}

void ServerListCache::saveGameServerLstFromHLOX(const hlox_cs::DirTree& entries)
{
    // The file is written before the index. If that fails, the flag, count and offsets stay as
    // they were.
    if (!writeFile(cachePath(), {reinterpret_cast<const char*>(entries.data()), entries.size() * kEntrySize}))
        return;
    UserDefaults& stored = UserDefaults::instance();
    stored.setBool(kValidKey, true);
    stored.setInt(kCountKey, static_cast<int>(entries.size()));
    for (int index = 0; index < std::ssize(entries); ++index) {
        logDebug("Save GameServer,{}", describe(entries[index]));
        stored.setInt(offsetKey(index), index * kEntrySize);
        stored.setInt(sizeKey(index), kEntrySize);
    }
    stored.flush();
}

hlox_cs::DirTree ServerListCache::getGameServerLstFromLocal()
{
    const UserDefaults& stored = UserDefaults::instance();
    // An unreadable file counts as empty, so the first bounds check fails and the result is an
    // empty list.
    const std::string file = readFile(cachePath()).value_or("");
    hlox_cs::DirTree entries;
    for (int index = 0; index < stored.getInt(kCountKey); ++index) {
        const int offset = stored.getInt(offsetKey(index));
        // The subtraction is signed, so a file shorter than one entry gives a negative limit that
        // refuses even offset 0. A file of three entries allows offsets up to 2 * kEntrySize.
        if (stored.getInt(sizeKey(index)) != kEntrySize || offset < 0 || offset > std::ssize(file) - kEntrySize)
            break;
        std::memcpy(static_cast<void*>(&entries.emplace_back()), file.data() + offset, kEntrySize);
        logDebug("Get GameServer,{}", describe(entries.back()));
    }
    return entries;
}
