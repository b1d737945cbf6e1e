#pragma once

#include "support/TemporaryDirectory.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <vector>

extern "C" char** environ;

/// A part of the running case that another process plays, such as a writer killed in mid-write: this test program
/// started afresh on that case alone, in which role() names the part and gives what the parent handed it.
///
/// Not a fork. A forked child of a process with other threads (the texture cache's worker, a store's reader) starts
/// with whatever locks those threads held at that moment, the allocator's among them, and may wait on one forever.
/// A new program starts with none.
///
/// The child runs the case's fixture as the parent does, so it finds the parent's files only through the arguments.
/// Its temporary files lie in a directory that goes with this object, since a child that is killed removes none. It
/// dies with its parent; one still running when this object goes is killed.
class ChildProcess {
public:
    /// In a child started for `name`, the arguments that its parent gave; otherwise nothing.
    static std::optional<std::vector<std::string>> role(std::string_view name)
    {
        const char* asked = std::getenv(kRole);
        if (!asked || std::string_view(asked) != name)
            return std::nullopt;
        // Had the parent ended before this, no signal would come.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (const char* parent = std::getenv(kParent); !parent || std::to_string(getppid()) != parent)
            std::_Exit(EXIT_FAILURE);
        std::vector<std::string> arguments;
        for (int index = 0;; ++index) {
            const char* argument = std::getenv(argumentName(index).c_str());
            if (!argument)
                return arguments;
            arguments.emplace_back(argument);
        }
    }

    /// Throws if the program cannot be started. Descriptors without FD_CLOEXEC are handed down as they are.
    explicit ChildProcess(std::string_view role, const std::vector<std::string>& arguments = {})
    {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        if (!test)
            throw std::logic_error("a child process plays a part of a case, and no case is running");
        // Else a part that its case does not take up would start the case again, and again.
        if (const char* played = std::getenv(kRole))
            throw std::logic_error(fmt::format("this process plays the part \"{}\" and starts no other", played));
        const std::string program = std::filesystem::read_symlink("/proc/self/exe");
        std::vector<std::string> words{
            program, fmt::format("--gtest_filter={}.{}", test->test_suite_name(), test->name()), "--gtest_brief=1"};

        // Without the parent's gtest settings: a shard of the whole run may not hold the case, and a report file
        // named there is the parent's.
        std::vector<std::string> environment;
        for (char** each = environ; *each; ++each) {
            const std::string_view setting(*each);
            if (!setting.starts_with("GTEST_") && !setting.starts_with("QUORVEL_TEST_") &&
                !setting.starts_with("TMPDIR="))
                environment.emplace_back(setting);
        }
        environment.push_back(fmt::format("TMPDIR={}", m_temporary.path().string()));
        environment.push_back(fmt::format("{}={}", kRole, role));
        environment.push_back(fmt::format("{}={}", kParent, getpid()));
        for (std::size_t index = 0; index < arguments.size(); ++index)
            environment.push_back(fmt::format("{}={}", argumentName(static_cast<int>(index)), arguments[index]));

        const auto argv = pointersTo(words);
        const auto envp = pointersTo(environment);
        if (const int error = posix_spawn(&m_id, program.c_str(), nullptr, nullptr, argv.data(), envp.data()))
            throw std::system_error(error, std::generic_category(), "cannot start " + program);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess()
    {
        if (m_status)
            return;
        ::kill(m_id, SIGKILL);
        while (waitpid(m_id, nullptr, 0) < 0 && errno == EINTR) {
        }
    }

    /// Whether it has ended, without waiting.
    bool hasEnded()
    {
        if (m_status)
            return true;
        int status = 0;
        if (waitpid(m_id, &status, WNOHANG) != m_id)
            return false;
        m_status = status;
        return true;
    }
    /// Waits for it to end, and gives its status as waitpid() does.
    int wait()
    {
        int status = 0;
        while (!m_status) {
            if (waitpid(m_id, &status, 0) == m_id)
                m_status = status;
            else if (errno != EINTR)
                throw std::system_error(errno, std::generic_category(), "waitpid");
        }
        return *m_status;
    }
    /// Kills it at once, wherever it stands, and waits for it.
    int kill()
    {
        if (!m_status)
            ::kill(m_id, SIGKILL);
        return wait();
    }

private:
    static constexpr const char* kRole = "QUORVEL_TEST_ROLE";
    static constexpr const char* kParent = "QUORVEL_TEST_PARENT";

    static std::string argumentName(int index) { return fmt::format("QUORVEL_TEST_ARGUMENT_{}", index); }

    static std::vector<char*> pointersTo(std::vector<std::string>& words)
    {
        std::vector<char*> pointers;
        for (std::string& word : words)
            pointers.push_back(word.data());
        pointers.push_back(nullptr);
        return pointers;
    }

    TemporaryDirectory m_temporary;
    pid_t m_id = -1;
    std::optional<int> m_status;
};
