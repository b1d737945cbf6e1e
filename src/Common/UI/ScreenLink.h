#pragma once

#include "mvc/Notification.h"

#include <string_view>

/// The way from a button to the screen of another feature. A feature that is not open yet has no screen, so nothing
/// hears the notification that would open it: its buttons then say so, rather than do nothing.
namespace ScreenLink {

/// Whether a screen would open.
bool isOpen(std::string_view module, std::string_view notification);
/// The same, and where not, floats "Not open yet".
bool checkOpen(std::string_view module, std::string_view notification);
/// Opens the screen, or floats "Not open yet". The result is whether it opened.
bool open(std::string_view module, std::string_view notification, mvc::Body body = {});

} // namespace ScreenLink
