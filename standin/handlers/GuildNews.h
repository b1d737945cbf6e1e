#pragma once

#include "standin/game/Call.h"

#include <initializer_list>
#include <string_view>

namespace standin {

/// Who among the guild's members online hears a piece of news as it happens.
enum class Told {
    Everyone,
    /// All but the caller, whose own reply has told them already.
    Others,
};

/// Keeps a piece of the guild's news, of a `GuildNewsType` or an event of its dungeon, for the members who ask, and
/// tells those who are online now.
void tellNews(Call& call, std::uint64_t guildId, int type, std::initializer_list<std::string_view> params,
              Told told = Told::Everyone);

} // namespace standin
