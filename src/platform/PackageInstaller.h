#pragma once

#include <string_view>

/// Hands a downloaded application package to the system's installer. The caller has checked its digest.
void updateForAndroid(std::string_view path);
