#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <variant>

namespace shell {

struct WindowSize {
    int width = 768;
    int height = 1024;

    /// Reads "720x1280". Nothing if that is malformed or no size for a window.
    static std::optional<WindowSize> parse(std::string_view text);
};

/// The command line. An empty path was not given.
struct Options {
    bool headless = false;
    bool verbose = false;
    bool profile = false;
    std::optional<WindowSize> size;
    float keyboard = 0; ///< The soft keyboard's height in points of the scene; none.
    std::filesystem::path data;
    std::filesystem::path content;
    std::filesystem::path settings;
    std::filesystem::path client;
    std::filesystem::path script;
    std::filesystem::path out = "shots";
    std::optional<std::uint32_t> monkeySeed;

    bool isScripted() const { return !script.empty() || monkeySeed; }

    /// The options, or the status to exit with once the help or an error has been printed.
    static std::variant<Options, int> parse(int argc, char** argv);
};

/// The folder above the one that holds this program: the libraries and the sample package lie below it.
std::filesystem::path buildDirectory();
/// Where a player's game is saved unless --data says otherwise.
std::filesystem::path defaultDataDirectory();

} // namespace shell
