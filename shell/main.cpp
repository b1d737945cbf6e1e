#include "engine/base/Log.h"
#include "shell/BlockPool.h"
#include "shell/Desktop.h"
#include "shell/Servers.h"
#include "shell/play/Performance.h"

#include <cerrno>
#include <malloc.h>
#include <unistd.h>

namespace {

/// As much free memory as the top of the heap may keep for the next frame.
constexpr int kKeptHeapTopBytes = 16 * 1024 * 1024;
/// The heaps that threads allocate from. Each heap keeps its own free room between blocks in use, and the worker, the
/// VM's and the stand-in's threads would each take one of their own: one heap for all keeps that room in one place.
constexpr int kHeaps = 1;

/// The saved game, the device's own state and the stand-in's world all go below the data folder, and each would fail
/// in a way of its own, later, if it could not be written.
void prepareDataDirectory(const std::filesystem::path& data)
{
    std::error_code error;
    std::filesystem::create_directories(data, error);
    if (!error && access(data.c_str(), W_OK | X_OK) != 0)
        error = std::error_code(errno, std::generic_category());
    if (error)
        throw std::runtime_error(fmt::format("cannot keep the saved game in {} ({}); name a folder that can be "
                                             "written with --data DIR",
                                             data.string(), error.message()));
}

int playByHand(shell::Options options)
{
    if (options.data.empty())
        options.data = shell::defaultDataDirectory();
    prepareDataDirectory(options.data);
    auto starting = shell::Servers::start(options);
    shell::Phone phone(options);
    const shell::Servers servers = starting.get();
    shell::Desktop desktop(phone);
    phone.launch(servers.settings());
    desktop.run(!options.headless);
    phone.close();
    return EXIT_SUCCESS;
}

int run(const shell::Options& options)
{
    engine::setLogThreshold(options.verbose ? engine::LogLevel::Debug : engine::LogLevel::Warning);
    try {
        return options.isScripted() ? play::perform(options) : playByHand(options);
    } catch (const std::exception& error) {
        fmt::print(stderr, "quorvel: {}\n", error.what());
        return EXIT_FAILURE;
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Pictures come and go by the megabyte. Once the first block that large is freed, glibc would otherwise keep every
    // later one in its heap, which a block still in use above them keeps from shrinking.
    mallopt(M_MMAP_THRESHOLD, shell::BlockPools::kOwnMappingBytes);
    // Fixing that threshold fixes the heap's trimming at 128 KB as well, and then the few megabytes that the software
    // driver takes and frees in each frame would go back to the system each time, to fault in afresh in the next.
    mallopt(M_TRIM_THRESHOLD, kKeptHeapTopBytes);
    mallopt(M_ARENA_MAX, kHeaps);
    const auto parsed = shell::Options::parse(argc, argv);
    const auto* options = std::get_if<shell::Options>(&parsed);
    const int status = options ? run(*options) : *std::get_if<int>(&parsed);

    // As on a phone, the process ends without waiting for the client's threads or running its static destructors.
    // Through _exit, which ThreadSanitizer hears, so that a race that it reported fails the run.
    std::fflush(nullptr);
    _exit(status);
}
