// Runs the stand-in server by itself, for a game started with --settings.

#include "standin/Server.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <fmt/format.h>

int main(int argc, char** argv)
try {
    standin::Options options{.contentDirectory = QUORVEL_CONTENT_DIR,
                             .log = [](std::string_view line) { fmt::print(stderr, "{}\n", line); }};
    CLI::App app("The stand-in for Quorvel's servers, on 127.0.0.1. It prints the settings file that leads a client "
                 "to it, and serves until it is interrupted.");
    app.add_option("--data", options.dataDirectory, "Where accounts are saved; without it they are not");
    app.add_option("--content", options.contentDirectory, "The content package")->check(CLI::ExistingDirectory);
    app.add_option("--seed", options.seed, "Seeds every draw and fight");
    CLI11_PARSE(app, argc, argv);

    // Blocked before any thread starts, so that they all leave these signals to this one.
    sigset_t endings;
    sigemptyset(&endings);
    sigaddset(&endings, SIGINT);
    sigaddset(&endings, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &endings, nullptr);

    const standin::Server server(options);
    fmt::print("{}", server.settings().toJson());
    std::fflush(stdout);
    int received = 0;
    sigwait(&endings, &received);
} catch (const std::exception& error) {
    std::fprintf(stderr, "quorvel-standin: %s\n", error.what());
    return 1;
}
