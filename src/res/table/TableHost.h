#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

/// What tables need from the program that holds them: its files and its log.
struct TableHost {
    struct File {
        std::string path; ///< Where it was looked for, for the log.
        std::optional<std::string> bytes;
    };

    std::function<File(std::string_view name)> read;
    /// Hears of files that are missing or damaged.
    std::function<void(std::string_view line)> logError;
    /// Hears of keys without a row.
    std::function<void(std::string_view line)> logMiss;

    /// Reads from a package directory, and hands both kinds of line to `log`.
    static TableHost ofDirectory(const std::string& directory, const std::function<void(std::string_view)>& log);
};
