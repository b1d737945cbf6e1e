/*
 * Manages the download directory under the writable path: its names, its creation, its emptying
 * and its place in the file search.
 */
#include "Common/Util/AssetManagerHelper.h"

#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "net/base/Settings.h"

#include <filesystem>

using namespace engine;

std::string AssetManagerHelper::downloadDirectory() const
{
    return FileSystem::instance().writablePath() + "res";
}

std::string AssetManagerHelper::resourceBase() const
{
    return net::settings().web.resourceBase;
}

bool AssetManagerHelper::createDirectory(const std::string& path)
{
    std::error_code error;
    // A directory that already exists gives false without an error, so it is not logged; a missing
    // parent does set the error.
    const bool isNew = std::filesystem::create_directory(path, error);
    if (error)
        logError("cannot create {}: {}", path, error.message());
    return isNew;
}

void AssetManagerHelper::createDownloadedDir() const
{
    logDebug("createDownloadedDir : {}", downloadDirectory());
    createDirectory(downloadDirectory());
}

void AssetManagerHelper::reset() const
{
    std::error_code error;
    std::filesystem::remove_all(downloadDirectory(), error);
    if (error)
        logError("cannot empty {}: {}", downloadDirectory(), error.message());
    // remove_all() deletes the directory itself as well, so it has to be made again.
    createDownloadedDir();
    // Makes the file system forget where it found the files that are gone.
    FileSystem::instance().setSearchPaths(FileSystem::instance().searchPaths());
}

void AssetManagerHelper::setSearchPath() const
{
    std::vector<std::string> paths = FileSystem::instance().searchPaths();
    // Earlier paths win: the 1536x2048 layouts come before the 768x1024 ones, then the download
    // root, then what was there before.
    paths.insert(paths.begin(), {downloadDirectory() + "/ccb/1536x2048/", layoutDirectory(), downloadDirectory()});
    FileSystem::instance().setSearchPaths(paths);
}
