#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv_proto {
struct RevolvingLampMessage;
}

/// Puts the server's announcements into words.
namespace SystemMsgParser {

struct Announcement {
    std::string text;
    /// Whether world chat shows it too: rare events always, the others one time in twenty.
    bool showInWorld = true;
};

/// Nothing for an event that is unknown, lacks its parameters or has no wording.
std::optional<Announcement> parserMsg(const qv_proto::RevolvingLampMessage& lamp);

/// The text as the system channel shows it: after the channel's title, without heading marks and empty colour tags.
/// Nothing if there is no such title.
std::optional<std::string> replaceSysMsgToChannelShow(std::string_view text);

} // namespace SystemMsgParser
