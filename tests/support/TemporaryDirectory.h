/*
 * Makes a uniquely named directory below the system's temporary path and owns it until
 * destruction.
 */
#pragma once

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

/// An empty directory that is removed, with all in it, when this object goes.
class TemporaryDirectory {
public:
    TemporaryDirectory()
    {
        // mkdtemp writes the name it chose over the X's, so the string must be mutable.
        auto name = (std::filesystem::temp_directory_path() / "quorvel-test-XXXXXX").string();
        if (!mkdtemp(name.data()))
            throw std::system_error(errno, std::generic_category(), name);
        m_path = name;
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    ~TemporaryDirectory()
    {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
