// Runs the stand-in server by itself, for games started with --settings: one world that several windows share.

#include "standin/Server.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <fstream>

namespace {

/// Says where the server listens and how a game finds it, on standard error, which the settings do not go to.
void introduce(const standin::Server& server, const standin::Options& options, const std::filesystem::path& settings)
{
    const std::string saved =
        options.dataDirectory.empty() ? "nowhere" : std::filesystem::absolute(options.dataDirectory).string();
    const std::string found = settings.empty() ? "the settings printed on standard output, saved to a file"
                                               : std::filesystem::absolute(settings).string();
    fmt::print(stderr,
               "quorvel-standin: serving one world on 127.0.0.1, its directory service at {}; accounts are saved "
               "{}{}.\nA game plays in it with --settings {}. Ctrl-C ends it.\n",
               fmt::join(server.settings().directoryEntries, " and "), saved == "nowhere" ? "" : "in ", saved, found);
}

/// The ports of the last run on the same data, so that games that it served find a server started again where they
/// left it. They are only asked for: one that another program holds now gives way to a free one.
std::filesystem::path portsFile(const standin::Options& options)
{
    return options.dataDirectory.empty() ? std::filesystem::path() : options.dataDirectory / "ports.txt";
}

standin::Ports lastPorts(const std::filesystem::path& file)
{
    standin::Ports ports;
    std::ifstream in(file);
    if (!(in >> ports.directory >> ports.gateway >> ports.files))
        return {};
    return ports;
}

void keepPorts(const std::filesystem::path& file, const standin::Ports& ports)
{
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream out(file);
    out << ports.directory << ' ' << ports.gateway << ' ' << ports.files << '\n';
    if (!out)
        fmt::print(stderr, "quorvel-standin: cannot keep its ports in {}\n", file.string());
}

} // namespace

int main(int argc, char** argv)
try {
    standin::Options options{.contentDirectory = QUORVEL_CONTENT_DIR,
                             .log = [](std::string_view line) { fmt::print(stderr, "{}\n", line); }};
    std::filesystem::path settings;
    CLI::App app("The stand-in for Quorvel's servers, on 127.0.0.1: one world for every game that connects. It prints "
                 "the settings file that leads a game to it, also to --settings FILE, says on standard error where it "
                 "listens, and serves until it is interrupted. Two players on one machine: start it, then give each "
                 "game --settings FILE and a --data DIR of its own.");
    app.add_option("--data", options.dataDirectory, "Where accounts are saved; without it they are not")
        ->option_text("DIR");
    app.add_option("--settings", settings, "Where to write the settings file as well")->option_text("FILE");
    app.add_option("--content", options.contentDirectory, "The content package")
        ->check(CLI::ExistingDirectory)
        ->option_text("DIR");
    app.add_option("--seed", options.seed, "Seeds every draw and fight")->option_text("NUMBER");
    CLI11_PARSE(app, argc, argv);

    // Blocked before any thread starts, so that they all leave these signals to this one.
    sigset_t endings;
    sigemptyset(&endings);
    sigaddset(&endings, SIGINT);
    sigaddset(&endings, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &endings, nullptr);

    // Before the world is made, since a world whose accounts could not be kept would be lost at the next start.
    if (!options.dataDirectory.empty())
        std::filesystem::create_directories(options.dataDirectory);
    const std::filesystem::path ports = portsFile(options);
    if (!ports.empty())
        options.ports = lastPorts(ports);
    const standin::Server server(options);
    if (!ports.empty())
        keepPorts(ports, server.ports());
    const std::string json = server.settings().toJson();
    if (!settings.empty()) {
        // Written whole under another name first, so that a game started meanwhile never reads half of it.
        const std::filesystem::path partial = settings.string() + ".partial";
        std::ofstream out(partial);
        out << json;
        out.close();
        if (!out)
            throw std::runtime_error(fmt::format("cannot write the settings to {}", partial.string()));
        std::filesystem::rename(partial, settings);
    }
    fmt::print("{}", json);
    std::fflush(stdout);
    introduce(server, options, settings);
    int received = 0;
    sigwait(&endings, &received);
} catch (const std::exception& error) {
    std::fprintf(stderr, "quorvel-standin: %s\n", error.what());
    return 1;
}
