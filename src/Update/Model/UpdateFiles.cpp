#include "Update/Model/UpdateFiles.h"

#include "Common/Util/AssetManagerHelper.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <openssl/evp.h>

namespace fs = std::filesystem;

bool UpdateFiles::staysInside(std::string_view name)
{
    const fs::path path(name);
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
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!file || !context || !EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr))
        return {};

    std::array<char, 16 * 1024> block;
    while (file.read(block.data(), block.size()).gcount() > 0)
        EVP_DigestUpdate(context.get(), block.data(), file.gcount());
    std::array<unsigned char, 16> digest;
    if (file.bad() || !EVP_DigestFinal_ex(context.get(), digest.data(), nullptr))
        return {};
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

void UpdateFiles::deleteTempFile(const std::string& path)
{
    engine::logDebug("[UpdateModule] start clear zip and apk files");
    std::error_code error;
    fs::remove(path, error);
    if (error)
        engine::logError("[UpdateModule] can not remove downloaded file {}", path);
}
