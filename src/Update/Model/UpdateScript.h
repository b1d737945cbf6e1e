#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class UpdateKind { Application, Assets, HdAssets };

/// One file to fetch and install.
struct UpdateAction {
    UpdateKind kind = UpdateKind::Application;
    std::string version; ///< What the client is at once the file is installed.
    std::string md5;     ///< In lower case. Empty means no check, which only an archive may go without.
    std::string url;     ///< Its name, both below the base address of its kind and in the download directory.
    std::int64_t size = 0;
};

/// One entry of the update script: what clients of certain versions and channels are to download.
struct UpdateScript {
    UpdateKind kind = UpdateKind::Application; ///< Which of the client's versions it tests.
    /// The result of comparing that with `version` which selects the entry; none if it is never selected.
    std::optional<int> conType;
    std::string version;
    std::string newVer;
    std::string descUrl;       ///< Of its notes, below the resource base address; may be empty.
    std::string channel = "*"; ///< Or ids, separated by commas.
    std::vector<UpdateAction> actions;
    bool isContinue = false; ///< Later entries may apply as well.
    bool canSkip = false;
};

/// All that an update script says.
struct UpdateConfig {
    std::vector<UpdateScript> entries;
    UpdateScript hd{.kind = UpdateKind::HdAssets};

    /// Nothing for a text that is no XML. An entry that is incomplete or unsafe is logged and left out.
    static std::optional<UpdateConfig> parse(std::string_view xml);
};

/// The pieces between separators, the empty ones too.
std::vector<std::string_view> splitAt(std::string_view text, char separator);
