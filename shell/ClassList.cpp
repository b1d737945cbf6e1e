// Lists the classes that the VM loads as the shell starts it, which the build then archives for the VM to map.
//
//     quorvel-class-list CLASSES LIST

#include "shell/JavaVm.h"

#include <fmt/format.h>

#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 3) {
        fmt::print(stderr, "usage: {} CLASSES LIST\n", argv[0]);
        return EXIT_FAILURE;
    }
    std::string device = std::filesystem::temp_directory_path() / "quorvel-classes-XXXXXX";
    int status = EXIT_SUCCESS;
    try {
        // A device's first launch, which loads all that a later one does.
        if (!mkdtemp(device.data()))
            throw std::runtime_error("cannot create " + device);
        const shell::JavaVm java(argv[1], device, false, argv[2]);
    } catch (const std::exception& error) {
        fmt::print(stderr, "quorvel-class-list: {}\n", error.what());
        status = EXIT_FAILURE;
    }
    std::error_code ignored;
    std::filesystem::remove_all(device, ignored);
    // The VM cannot be ended, and writes the list as it goes.
    std::fflush(nullptr);
    _exit(status);
}
