/*
 * Maps names to paths in the download directory, and checks, hashes and deletes files without
 * throwing file-system errors at the caller.
 */
#include "Update/Model/UpdateFiles.h"

#include "Common/Util/AssetManagerHelper.h"
#include "Common/Util/MD5.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>

namespace fs = std::filesystem;

bool UpdateFiles::staysInside(std::string_view name)
{
    const fs::path path(name);
    // Compares whole path components: "a/../b" is refused, while "a..b" passes. A leading slash,
    // an empty name and an embedded null character are refused too.
    return !name.empty() && name.find('\0') == name.npos && path.is_relative() &&
           std::find(path.begin(), path.end(), "..") == path.end();
}

std::string UpdateFiles::pathOf(std::string_view name)
{
    return fmt::format("{}/{}", AssetManagerHelper::instance().downloadDirectory(), name);
}

std::string UpdateFiles::md5Of(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return file ? quorvel::MD5(file).toString() : std::string();
}

void UpdateFiles::deleteTempFile(const std::string& path)
{
    engine::logDebug("[UpdateModule] start clear zip and apk files");
    std::error_code error;
    // A file that does not exist is no error here, so callers need not check first.
    fs::remove(path, error);
    if (error)
        engine::logError("[UpdateModule] can not remove downloaded file {}", path);
}
