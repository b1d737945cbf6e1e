/*
 * Command line of the schema compiler: it loads all schemas of a folder, prints the mistakes found
 * in them and, unless only checking, writes the C++ files. Nothing is generated while there is any
 * mistake. The exit code is 0 for success, 1 for mistakes or an exception and 2 for wrong
 * arguments.
 */
#include "Generator.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using namespace kbrc;

namespace {

constexpr std::string_view kUsage = R"(usage: kbrc --check FOLDER
       kbrc FOLDER NAMESPACE OUTPUT PREFIX

Checks the .kbr schemas in FOLDER, or also writes their C++ to OUTPUT/PREFIX/.
)";

// Returns nullopt if the file can't be opened, which callers can tell from an empty file, whose
// result is an empty string.
std::optional<std::string> readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Leaves a file that is up to date alone, so that the build does not compile its users again.
void updateFile(const fs::path& path, const std::string& text)
{
    // A file that does not exist yet gives nullopt, which never equals the text, so it is written.
    if (readFile(path) == text)
        return;
    // The flush forces the data out before the stream is tested, so a full disk is noticed here.
    if (!(std::ofstream(path, std::ios::binary) << text << std::flush))
        throw std::runtime_error("cannot write " + path.string());
}

Schema load(const fs::path& folder, Mistakes& mistakes)
{
    // Directory iteration has no specified order; the sorted set keeps messages and generated
    // catalogs the same from run to run.
    std::set<fs::path> paths;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".kbr")
            paths.insert(entry.path());
    }

    Schema schema;
    for (const auto& path : paths) {
        const auto text = readFile(path);
        if (!text)
            throw std::runtime_error("cannot read " + path.string());
        parse(*text, schema.emplace_back(File{.path = path, .stem = path.stem()}), mistakes);
    }
    // The check spans the whole schema, so it waits until every file has been parsed without
    // mistakes.
    if (!mistakes.any())
        check(schema, mistakes);
    return schema;
}

void generate(const Schema& schema, const Destination& destination, const fs::path& output)
{
    const auto folder = output / destination.includePrefix;
    fs::create_directories(folder);
    for (const auto& file : schema) {
        updateFile(folder / (file.stem + ".h"), generateHeader(file, destination));
        updateFile(folder / (file.stem + ".cpp"), generateSource(file, destination));
    }
    updateFile(folder / "Forward.h", generateForwardHeader(schema, destination));
    updateFile(folder / "Catalog.h", generateCatalogHeader(destination));
    updateFile(folder / "Catalog.cpp", generateCatalogSource(schema, destination));
}

} // namespace

int main(int argc, char** argv)
try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bool onlyCheck = args.size() == 2 && args[0] == "--check";
    if (!onlyCheck && args.size() != 4) {
        fmt::print(stderr, "{}", kUsage);
        return 2;
    }

    Mistakes mistakes;
    const auto schema = load(args[onlyCheck ? 1 : 0], mistakes);
    for (const auto& line : mistakes.lines())
        fmt::print(stderr, "{}\n", line);
    if (mistakes.any())
        return 1;
    if (!onlyCheck)
        generate(schema, {.cppNamespace = args[1], .includePrefix = args[3]}, args[2]);
    return 0;
} catch (const std::exception& error) {
    fmt::print(stderr, "kbrc: {}\n", error.what());
    return 1;
}
