// The files that the sources ask for, and the writing of those that have changed.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace content {

/// A place in the sources.
struct Origin {
    std::filesystem::path file;
    int line = 1;

    std::string text() const;
};

/// A fault in the sources. Its message begins with file and line.
struct SourceError : std::runtime_error {
    SourceError(const Origin& origin, const std::string& reason);
};

std::string readFile(const std::filesystem::path& file);

/// The lines of a source file that are neither blank nor a comment, without trailing blanks.
std::vector<std::pair<Origin, std::string>> readLines(const std::filesystem::path& file);

/// Files that are made together, such as a sheet and its list of frames.
struct Product {
    Origin origin;
    std::vector<std::string> paths;
    /// All that the result depends on: it is made again when this changes.
    std::string ingredients;
    /// Gives the bytes of each path. Runs on any thread.
    std::function<std::vector<std::string>()> make;
};

struct BuildReport {
    int written = 0;
    int removed = 0;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

class Package {
public:
    /// Two features may ask for one file. The first is heard, and if they differ that is a warning.
    void add(Product product);
    void addFile(const Origin& origin, const std::string& path, std::string bytes);

    void warn(const Origin& origin, const std::string& reason);
    /// Reports a fault whose message names file and line already.
    void fail(const std::string& message);
    /// Runs `work`; a fault in it is reported, and does not hide the faults in other sources.
    void attempt(const Origin& origin, const std::function<void()>& work);

    /// Makes what is new, changed or lost, and removes what an earlier build made and no source asks for now.
    BuildReport write(const std::filesystem::path& folder);

private:
    std::vector<Product> m_products;
    std::map<std::string, size_t> m_productByPath;
    BuildReport m_report;
};

/// A text as XML content.
std::string escapeXml(std::string_view text);
/// An XML property list around the entries of its root dictionary.
std::string propertyList(std::string_view entries);

/// Appends a number in little-endian order.
template <class Integer>
void appendLittleEndian(std::string& bytes, Integer value)
{
    for (size_t index = 0; index < sizeof value; ++index)
        bytes += char(value >> (8 * index));
}

} // namespace content
