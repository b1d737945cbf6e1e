/*
 * Turns the command line into an Options value, or into an exit status once CLI11 has printed help
 * or an error. `Options::parse` fills in the defaults that depend on where the program lies,
 * `describe` binds each option to its field, and CLI11 then writes the given values straight into
 * those fields. Two path helpers find the build's folder and the player's default data folder.
 */
#include "shell/Options.h"

#include <CLI/CLI.hpp>

#include <charconv>

namespace shell {
namespace {

constexpr int kSmallestSide = 120;
constexpr int kLargestSide = 4096;
constexpr int kUsageStatus = 2;

// Takes the whole text or nothing. `from_chars` stops at the first character that is no digit, so
// "720px" fails the comparison with the end; an empty text or a number too large for an int sets
// the error. Both limits are themselves allowed.
std::optional<int> parseSide(std::string_view text)
{
    int side = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), side);
    const bool valid = error == std::errc() && end == text.end() && side >= kSmallestSide && side <= kLargestSide;
    return valid ? std::optional(side) : std::nullopt;
}

/// The settings of a world that the stand-in serves apart are written by the stand-in once it listens; so the file
/// that is not there yet usually means a game started before its server.
CLI::Validator settingsFile()
{
    // CLI11 reads an empty string as approval and any other as the error to print.
    return CLI::Validator(
        [](const std::string& path) -> std::string {
            // With an error code these checks do not throw: a path that cannot be examined counts
            // as not there and gets the last message.
            std::error_code error;
            if (std::filesystem::is_regular_file(path, error))
                return {};
            if (std::filesystem::exists(path, error))
                return fmt::format("{} is not a file", path);
            return fmt::format("there is no file {}; start the stand-in first, with ./run --server --settings {}, and "
                               "then the game",
                               path, path);
        },
        "");
}

// The app keeps references to the fields of `options`, which must therefore stay in place until
// parsing is done.
void describe(CLI::App& app, Options& options)
{
    const auto setSize = [&options](const std::string& text) {
        options.size = WindowSize::parse(text);
        // The exception is a `CLI::ParseError`, so `Options::parse` catches it and reports it like
        // CLI11's own.
        if (!options.size)
            throw CLI::ValidationError(
                "--size", fmt::format("write it as 720x1280, each side from {} to {}", kSmallestSide, kLargestSide));
    };
    app.add_flag("--headless", options.headless, "Run without a window and without sound");
    app.add_option_function<std::string>("--size", setSize, "Size of the phone's screen; 768x1024")->option_text("WxH");
    app.add_option("--keyboard", options.keyboard, "A soft keyboard this tall covers the screen while one types; none")
        ->check(CLI::Range(0, 1024))
        ->option_text("POINTS");
    app.add_option("--data", options.data,
                   "The writable directory, a phone of its own with its own guest; under $XDG_DATA_HOME, or a fresh "
                   "one for a script")
        ->option_text("DIR");
    app.add_option("--content", options.content, "The package to read; the sample")
        ->check(CLI::ExistingDirectory)
        ->option_text("DIR");
    app.add_option("--settings", options.settings,
                   "Use the servers named there, and start no stand-in; the stand-in started apart with --settings "
                   "FILE writes one for a world that several windows share")
        ->check(settingsFile())
        ->option_text("FILE");
    app.add_option("--client", options.client, "The library to load; the game")
        ->check(CLI::ExistingFile)
        ->option_text("FILE");
    app.add_option("--script", options.script, "Follow a play script (docs/play-scripts.md)")
        ->check(CLI::ExistingFile)
        ->option_text("FILE");
    // The optional tells a seed of 0 from no seed at all, which `isScripted()` depends on.
    app.add_option("--monkey", options.monkeySeed, "Then play at random, and print a script that replays it")
        ->option_text("SEED");
    app.add_option("--out", options.out, "Where a script leaves its pictures; ./shots")->option_text("DIR");
    app.add_flag("--profile", options.profile, "Print what each screen of a script costs (docs/performance.md)");
    app.add_flag("--verbose", options.verbose, "Show the whole log, not only warnings and errors");
}

} // namespace

// Splits at the first 'x', so "720x1280" gives 720 and 1280. In "720x1280x2" the second part is
// "1280x2", which `parseSide` refuses, as it does the empty part of "720x".
std::optional<WindowSize> WindowSize::parse(std::string_view text)
{
    const auto cross = text.find('x');
    if (cross == std::string_view::npos)
        return std::nullopt;
    const auto width = parseSide(text.substr(0, cross));
    const auto height = parseSide(text.substr(cross + 1));
    return width && height ? std::optional(WindowSize{*width, *height}) : std::nullopt;
}

std::variant<Options, int> Options::parse(int argc, char** argv)
{
    // These defaults hold unless an option overwrites them. The checks for an existing file or
    // folder run on given values only, so a default path is not checked here.
    Options options{.content = buildDirectory() / "content", .client = buildDirectory() / "lib/libquorvel.so"};
    CLI::App app("Quorvel, a collectible-card role-playing game.\n"
                 "The mouse is a finger, Esc is back, F1 is menu, F2 shakes the phone.\n"
                 "With a friend on this machine: start the stand-in apart with ./run --server --settings FILE, then "
                 "two games, each with --settings FILE and a --data DIR of its own.",
                 "quorvel");
    describe(app, options);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // A request for help also arrives as an exception. `exit` prints the text and returns 0
        // for help; CLI11's various error codes all become the one usage status.
        return app.exit(error) == 0 ? 0 : kUsageStatus;
    }
    return options;
}

std::filesystem::path buildDirectory()
{
    // The link names the running program wherever it was started from. Of /b/bin/quorvel the first
    // step up leaves /b/bin and the second /b. If the link cannot be read, this throws.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

std::filesystem::path defaultDataDirectory()
{
    // A variable that is set but empty counts as unset. Without HOME as well, the path is relative
    // to the working directory.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "quorvel";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share/quorvel";
}

} // namespace shell
