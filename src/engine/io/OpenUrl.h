#pragma once

#include <functional>
#include <string>

namespace engine {

/// Shows a page outside the game, by whatever means the host has. False when the host could not, or has no means.
bool openUrl(const std::string& url);

/// The host says how pages are opened, and whether it managed. Until it does, they are only logged.
void setUrlOpener(std::function<bool(const std::string&)> opener);

} // namespace engine
