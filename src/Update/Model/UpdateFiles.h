#pragma once

#include <string>
#include <string_view>

/// The files in the download directory. Any thread may call these.
namespace UpdateFiles {

/// Whether a name from outside is relative and has no ".." in it.
bool staysInside(std::string_view name);
std::string pathOf(std::string_view name);
/// In lower-case hexadecimal; empty if the file cannot be read.
std::string md5Of(const std::string& path);
/// A failure is logged.
void deleteTempFile(const std::string& path);

} // namespace UpdateFiles
