#pragma once

#include <cstdint>
#include <string>

/// How long ago a player was last online, as friend rows, guild members and applicants, and the team fight's friends
/// to invite say it: in the largest whole unit, from the texts of the "friend" table, or that the player is online now
/// (the server counts 0 seconds away for a player with a session). A missing text gives the empty text. The server's
/// count is read as unsigned, so that a negative one reads as a very large one.
std::string lastOnlineText(std::uint32_t secondsAway);
