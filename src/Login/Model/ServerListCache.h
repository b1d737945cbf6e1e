#pragma once

#include "net/directory/CldMsg.h"

/// The last list that the directory service gave, for the times when it cannot be reached. The entries' memory images
/// lie in "GameServer.DAT", and the index to them in the stored settings.
namespace ServerListCache {

bool isLocalGameServerValid();
void saveGameServerLstFromHLOX(const hlox_cs::DirTree& entries);
/// Gives the entries before the first damaged one.
hlox_cs::DirTree getGameServerLstFromLocal();

} // namespace ServerListCache
