#pragma once

#include <string_view>

/// The client's own switches.
struct SystemSetting {
    explicit SystemSetting(std::string_view path);

    bool showFPS = false;
};
