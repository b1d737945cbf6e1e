#pragma once

#include <filesystem>
#include <vector>

namespace play {

/// Writes the shots at half size, eight to a picture and in reading order, as sheet1.png, sheet2.png and so on.
void writeContactSheets(const std::vector<std::filesystem::path>& shots, const std::filesystem::path& folder);

} // namespace play
