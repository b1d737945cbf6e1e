#pragma once

#include <functional>
#include <string>

namespace engine {

/// Shows a page outside the game, by whatever means the host has.
void openUrl(const std::string& url);

/// The host says how pages are opened. Until it does, they are only logged.
void setUrlOpener(std::function<void(const std::string&)> opener);

} // namespace engine
