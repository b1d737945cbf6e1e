#include "shell/JavaVm.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// As a build makes the jar again, its archive stays older for a moment, and in a copy of the build it was made for the
// jar of another folder: the VM would map either and give it up.
TEST(ClassArchive, IsTakenOnlyIfItWasMadeAfterTheJarAndForItWhereItLies)
{
    const fs::path folder = fs::temp_directory_path() / ("class_archive_" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path jar = folder / "shell.jar", archive = folder / "shell.jsa";
    std::ofstream(jar) << "classes";
    EXPECT_EQ(shell::JavaVm::archiveOf(jar, jar), fs::path()) << "there is none";

    std::ofstream(archive) << "archived classes";
    const auto jarMade = fs::last_write_time(jar);
    fs::last_write_time(archive, jarMade + std::chrono::seconds(1));
    EXPECT_EQ(shell::JavaVm::archiveOf(jar, jar), archive);
    fs::last_write_time(archive, jarMade);
    EXPECT_EQ(shell::JavaVm::archiveOf(jar, jar), archive) << "made in the same instant";

    EXPECT_EQ(shell::JavaVm::archiveOf(jar, folder / "build" / "lib" / "shell.jar"), fs::path())
        << "made for the jar of the build that this folder copies";

    fs::last_write_time(jar, jarMade + std::chrono::seconds(2));
    EXPECT_EQ(shell::JavaVm::archiveOf(jar, jar), fs::path()) << "the jar was made again";
    fs::remove_all(folder);
}

} // namespace
