/*
 * Gathers 'key = text' lines from many files into named tables, and turns these into two property
 * lists. The files share one set of tables, so a table can be continued in another file, and the
 * first text of a key wins. The lists are put together after the last file has been read.
 */
#include "kinds/Kinds.h"

#include <fmt/format.h>

namespace content {
namespace {

struct Text {
    Origin origin;
    std::string value;
};

using Table = std::map<std::string, Text>;

std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

/// Quotes keep the blanks at the ends. "\n" is a line break, and "\\n" the two characters.
std::string valueOf(std::string text)
{
    if (text.size() >= 2 && text.starts_with('"') && text.ends_with('"'))
        text = text.substr(1, text.size() - 2);
    std::string value;
    for (size_t at = 0; at < text.size(); ++at) {
        // At the last character, text[at + 1] is the terminating null, so a lone backslash at the
        // end stays as it is. So does one before any other letter.
        const bool escapes = text[at] == '\\' && (text[at + 1] == 'n' || text[at + 1] == '\\');
        at += escapes;
        value += escapes && text[at] == 'n' ? '\n' : text[at];
    }
    return value;
}

void readTexts(Package& package, const std::filesystem::path& file, std::map<std::string, Table>& tables)
{
    // Null until the first '[table]' line of this file. The pointer stays good while tables are
    // added, since a map does not move its entries.
    Table* table = nullptr;
    for (const auto& [origin, line] : readLines(file)) {
        if (line.starts_with('[') && line.ends_with(']')) {
            table = &tables[line.substr(1, line.size() - 2)];
            continue;
        }
        // The first '=' ends the key: "a = b = c" gives "a" the text "b = c".
        const size_t equals = line.find('=');
        if (!table || equals == std::string::npos)
            throw SourceError(origin, "expected '[table]', or 'key = text' below one");
        const Text text{origin, valueOf(trimmed(line.substr(equals + 1)))};
        // emplace leaves an existing entry alone, so this is either the earlier text or the one
        // just added. The same text twice passes without a warning.
        const auto& [key, first] = *table->emplace(trimmed(line.substr(0, equals)), text).first;
        if (first.value != text.value)
            package.warn(origin, fmt::format("'{}' already has another text at {}", key, first.origin.text()));
    }
}

} // namespace

void addTexts(Package& package, const std::vector<std::filesystem::path>& files)
{
    std::map<std::string, Table> tables;
    for (const auto& file : files)
        package.attempt({file}, [&] { readTexts(package, file, tables); });

    std::string preload;
    std::string main;
    for (const auto& [name, table] : tables) {
        std::string& entries = name == "preload" || name == "HLOX" ? preload : main;
        entries += fmt::format("<key>{}</key>\n<dict>\n", escapeXml(name));
        for (const auto& [key, text] : table)
            entries += fmt::format("  <key>{}</key><string>{}</string>\n", escapeXml(key), escapeXml(text.value));
        entries += "</dict>\n";
    }
    package.addFile({}, "preloadConf/PreloadConfig.xml", propertyList(preload));
    package.addFile({}, "config/StringConfig.xml", propertyList(main));
}

} // namespace content
