/*
 * Collects products, which are paths with the ingredients and the function that makes them, and
 * brings a folder up to date with them. Adding a product makes nothing yet; write compares the
 * hash of its ingredients with the manifest of the last build, makes what is due on a few threads,
 * and removes files that no product asks for any more. Faults and warnings gather in one report,
 * so a single bad source does not stop the rest.
 */
#include "package/Package.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include <unistd.h>

namespace content {
namespace {

namespace fs = std::filesystem;

constexpr unsigned kMaxWorkers = 4;
constexpr const char* kManifestName = ".manifest";

/// For each file in the package, the hash of the ingredients that it was made from.
using Manifest = std::map<std::string, size_t>;

// A line is a hash, a blank and the path, which may itself hold blanks. A missing manifest reads
// as an empty one, so everything is due.
Manifest readManifest(const fs::path& folder)
{
    Manifest manifest;
    std::ifstream in(folder / kManifestName);
    size_t hash = 0;
    for (std::string path; in >> hash && std::getline(in >> std::ws, path);)
        manifest[path] = hash;
    return manifest;
}

/// A game may be playing from the package while it is built: it reads the file before or after, never a part of each.
void writeFile(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    // Another build of the same folder may be writing the same file at once.
    fs::path draft = file;
    // The draft lies beside its target, so the rename stays within one file system and replaces
    // the old file in one step.
    draft += fmt::format(".{}.new", getpid());
    // The stream is closed at the end of this block, before the rename. The flush brings a full
    // disk to light while the result can still be checked.
    const bool isWritten = [&] {
        std::ofstream out(draft, std::ios::binary);
        return bool(out.write(bytes.data(), std::streamsize(bytes.size())).flush());
    }();
    std::error_code error;
    if (isWritten)
        fs::rename(draft, file, error);
    if (!isWritten || error) {
        // Takes the error code so that a failed removal does not throw in place of the message
        // below.
        fs::remove(draft, error);
        throw std::runtime_error("cannot write " + file.string());
    }
}

void writeManifest(const fs::path& folder, const Manifest& manifest)
{
    std::string text;
    for (const auto& [path, hash] : manifest)
        text += fmt::format("{} {}\n", hash, path);
    writeFile(folder / kManifestName, text);
}

size_t hashOf(const Product& product)
{
    return std::hash<std::string>()(product.ingredients);
}

// A product is made as a whole: one missing file or one differing hash makes all its paths due.
// The contents of the files are not compared.
bool isCurrent(const Product& product, const Manifest& manifest, const fs::path& folder)
{
    return std::ranges::all_of(product.paths, [&](const std::string& path) {
        const auto entry = manifest.find(path);
        return entry != manifest.end() && entry->second == hashOf(product) && fs::exists(folder / path);
    });
}

/// The message of the fault in `work`; empty if there was none.
std::string faultOf(const Origin& origin, const std::function<void()>& work)
{
    // A SourceError already names its place. Any other exception gets the origin of the product or
    // source at hand.
    try {
        work();
        return {};
    } catch (const SourceError& error) {
        return error.what();
    } catch (const std::exception& error) {
        return SourceError(origin, error.what()).what();
    }
}

/// Gives the fault of each product.
std::vector<std::string> makeInParallel(const std::vector<const Product*>& products, const fs::path& folder)
{
    std::vector<std::string> faults(products.size());
    std::atomic<size_t> next = 0;
    const auto work = [&] {
        // The shared counter hands each index to one worker. That worker alone writes the fault at
        // this index, so the vector needs no lock.
        for (size_t index = next++; index < products.size(); index = next++) {
            const Product& product = *products[index];
            faults[index] = faultOf(product.origin, [&] {
                const std::vector<std::string> files = product.make();
                for (size_t file = 0; file < files.size(); ++file)
                    writeFile(folder / product.paths[file], files[file]);
            });
        }
    };
    // hardware_concurrency may give 0 when the number is unknown, hence the lower bound.
    std::vector<std::thread> workers(std::clamp(std::thread::hardware_concurrency(), 1u, kMaxWorkers));
    for (std::thread& worker : workers)
        worker = std::thread(work);
    for (std::thread& worker : workers)
        worker.join();
    return faults;
}

// Dropping empty messages lets callers pass on the result of faultOf without looking at it.
void addOnce(std::vector<std::string>& messages, const std::string& message)
{
    if (!message.empty() && std::ranges::find(messages, message) == messages.end())
        messages.push_back(message);
}

} // namespace

std::string Origin::text() const
{
    return fmt::format("{}:{}", file.string(), line);
}

SourceError::SourceError(const Origin& origin, const std::string& reason)
    : std::runtime_error(fmt::format("{}: error: {}", origin.text(), reason))
{}

std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

std::vector<std::pair<Origin, std::string>> readLines(const fs::path& file)
{
    std::vector<std::pair<Origin, std::string>> lines;
    std::istringstream in(readFile(file));
    Origin origin{file};
    for (std::string line; std::getline(in, line); ++origin.line) {
        // For a line of blanks the search gives npos, and npos + 1 is 0, so the whole line is
        // erased. The test below then never indexes with npos.
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (!line.empty() && line[line.find_first_not_of(" \t\r")] != '#')
            lines.emplace_back(origin, line);
    }
    return lines;
}

void Package::add(Product product)
{
    for (const std::string& path : product.paths) {
        // Two dots are refused anywhere in a path, so even "a..b" is an error.
        if (path.empty() || path.starts_with('/') || path.find("..") != std::string::npos)
            throw SourceError(product.origin, fmt::format("'{}' is not a path inside the package", path));
        // The first product to claim a path keeps it. A later one is dropped whole, before any of
        // its paths is registered; it causes a warning only if its ingredients differ.
        if (const auto known = m_productByPath.find(path); known != m_productByPath.end()) {
            const Product& first = m_products[known->second];
            if (first.ingredients != product.ingredients)
                warn(product.origin, fmt::format("{} is already made by {}", path, first.origin.text()));
            return;
        }
    }
    // The size is the index that the product is about to get, so this must come before push_back.
    for (const std::string& path : product.paths)
        m_productByPath[path] = m_products.size();
    m_products.push_back(std::move(product));
}

void Package::addFile(const Origin& origin, const std::string& path, std::string bytes)
{
    // The bytes are their own ingredients, so the file is due as soon as its content changes.
    add({origin, {path}, bytes, [bytes] { return std::vector{bytes}; }});
}

void Package::warn(const Origin& origin, const std::string& reason)
{
    addOnce(m_report.warnings, fmt::format("{}: warning: {}", origin.text(), reason));
}

void Package::fail(const std::string& message)
{
    addOnce(m_report.errors, message);
}

void Package::attempt(const Origin& origin, const std::function<void()>& work)
{
    fail(faultOf(origin, work));
}

BuildReport Package::write(const fs::path& folder)
{
    Manifest manifest = readManifest(folder);
    // These point into m_products, so no product may be added until the work is done.
    std::vector<const Product*> due;
    for (const Product& product : m_products)
        if (!isCurrent(product, manifest, folder))
            due.push_back(&product);

    // A source with a fault has not said all that it asks for.
    if (m_report.errors.empty())
        m_report.removed = int(std::erase_if(manifest, [&](const auto& entry) {
            // Only files listed in the manifest are ever removed; anything else in the folder
            // stays.
            if (m_productByPath.contains(entry.first))
                return false;
            fs::remove(folder / entry.first);
            return true;
        }));

    const std::vector<std::string> faults = makeInParallel(due, folder);
    for (size_t index = 0; index < due.size(); ++index) {
        fail(faults[index]);
        // A product that failed keeps its old manifest entry or has none, so the next build with
        // the same ingredients tries it again.
        if (!faults[index].empty())
            continue;
        for (const std::string& path : due[index]->paths)
            manifest[path] = hashOf(*due[index]);
        m_report.written += int(due[index]->paths.size());
    }
    // Written last, so a build that is cut short leaves the old manifest, and the next one makes
    // the changed files again.
    writeManifest(folder, manifest);
    return m_report;
}

// Quotes are left as they are, so the result suits the text of an element but not the value of an
// attribute.
std::string escapeXml(std::string_view text)
{
    std::string escaped;
    for (const char letter : text) {
        switch (letter) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        default: escaped += letter;
        }
    }
    return escaped;
}

// The entries go in unescaped as the content of the outer dictionary. They must be complete pairs
// of key and value whose texts have already been through escapeXml where needed.
std::string propertyList(std::string_view entries)
{
    return fmt::format(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n{}</dict>\n</plist>\n", entries);
}

} // namespace content
