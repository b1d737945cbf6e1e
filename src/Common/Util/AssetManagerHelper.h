#pragma once

#include "engine/base/Singleton.h"

#include <string>

/// Names and makes the directories into which the updater downloads.
class AssetManagerHelper : public engine::Singleton<AssetManagerHelper> {
public:
    /// Without a '/' at its end.
    std::string downloadDirectory() const;
    std::string layoutDirectory() const { return downloadDirectory() + "/ccb/768x1024/"; }
    /// The address of the resource server, with a '/' at its end.
    std::string resourceBase() const;

    /// True if the directory was not there and now is. The one above it must exist.
    static bool createDirectory(const std::string& path);
    void createDownloadedDir() const;
    /// Deletes all that was downloaded.
    void reset() const;
    /// Puts the download directories in front of the other search paths.
    void setSearchPath() const;
};
