// Makes the package that the client reads from the sources in content/<Feature>/.
#pragma once

#include "package/Package.h"

namespace content {

/// Writes only what has changed since the last build into `folder`. All pictures and sounds are made again when
/// `toolVersion` changes.
BuildReport buildContent(const std::filesystem::path& sources, const std::filesystem::path& folder,
                         const std::string& toolVersion);

} // namespace content
