/*
 * Compiles the CSV tables under a content folder into the files the game reads: XML for cards, an
 * image of fixed-size rows for other tables. compileAll groups the sources by table name; addTable
 * reads all sources of one table and hands them to compileCards or compileTable, so several
 * folders can add rows to the same table. Both refuse a key that comes twice among those sources.
 * A SourceError ends only the table it arises in and is collected as text, while other exceptions
 * pass to the caller.
 */
#include "TableCompiler.h"

#include "proto/kbr/RecordInfo.h"
#include "res/table/TableImage.h"
#include "res/table/TableSet.h"

#include <fmt/core.h>

#include <algorithm>
#include <set>

namespace tables {
namespace {

namespace fs = std::filesystem;
using ombrel_kbr::FieldInfo;
using ombrel_kbr::RecordInfo;

constexpr std::string_view kCardTable = "Card";
constexpr const char* kCardFile = "config/Card.xml";

/// Calls `visit(column, text)` for the cells of a row that are neither empty nor meant for other tools.
void forEachField(const Csv& source, const Csv::Row& row, auto visit)
{
    for (std::size_t index = 0; index < source.columns.size(); ++index) {
        // Skipping empty cells leaves a record field as `construct` set it, and leaves the element
        // out of a card.
        if (!source.columns[index].starts_with('_') && !row.cells[index].empty()) {
            visit(source.columns[index], row.cells[index]);
        }
    }
}

/// Refuses a key that comes twice. A reader would silently lose one of the rows, perhaps another feature's.
class UniqueKeys {
public:
    void claim(const std::string& key, std::string_view field, const Csv& source, const Csv::Row& row)
    {
        // try_emplace leaves an earlier entry alone, so `first` then tells where the key was first
        // used, and the message can name both places.
        const auto [first, isNew] = m_places.try_emplace(key, &source, row.line);
        if (!isNew) {
            const auto [firstSource, firstLine] = first->second;
            throw SourceError(source.file, row.line,
                              fmt::format("{}: {} is taken by {}:{}", field, key, firstSource->file, firstLine));
        }
    }

private:
    // Holds pointers to the sources, which must stay in place while keys are claimed. Both compile
    // functions use one UniqueKeys for all sources of a table.
    std::map<std::string, std::pair<const Csv*, int>> m_places;
};

std::string compileRow(const RecordInfo& record, const Csv& source, const Csv::Row& row)
{
    // The record is built in place in the string's own bytes, so the string must be exactly
    // `record.size` long before `construct` runs.
    std::string image(record.size, '\0');
    record.construct(image.data());
    forEachField(source, row, [&](const std::string& column, const std::string& text) {
        if (const auto mistake = record.assign(image.data(), column, text)) {
            throw SourceError(source.file, row.line, fmt::format("{}: {}", column, *mistake));
        }
    });
    return image;
}

std::string escapeXml(std::string_view text)
{
    std::string escaped;
    for (const char character : text) {
        // Each character is looked at once, so nothing is escaped twice: `a<b & c` becomes `a&lt;b
        // &amp; c`. Quotes pass unchanged, so the result must not go into an attribute value.
        escaped += character == '&' ? "&amp;" : character == '<' ? "&lt;" : std::string(1, character);
    }
    return escaped;
}

const TableFile* findTableFile(std::string_view table)
{
    // Tables are matched by file name without folder and extension, as findSourcesByTable names
    // them.
    const auto isNamed = [table](const TableFile& file) { return fs::path(file.name).stem() == table; };
    if (isNamed(kLoadingTipsFile)) {
        return &kLoadingTipsFile;
    }
    const auto files = tableFiles();
    const auto found = std::ranges::find_if(files, isNamed);
    // The pointer outlives `files`, so tableFiles() must give a view of storage that lasts. Null
    // means that no file has this name.
    return found != files.end() ? &*found : nullptr;
}

std::map<std::string, std::set<fs::path>> findSourcesByTable(const fs::path& contentDirectory)
{
    std::map<std::string, std::set<fs::path>> sources;
    for (const fs::path& path : fs::recursive_directory_iterator(contentDirectory)) {
        // Only a CSV directly in a folder named `tables` counts. shop/tables/Item.csv and
        // quest/tables/Item.csv are both sources of `Item`. The set sorts them, since a directory
        // is walked in no specified order and rows follow the order of their sources.
        if (path.extension() == ".csv" && path.parent_path().filename() == "tables") {
            sources[path.stem().string()].insert(path);
        }
    }
    return sources;
}

void addTable(Compiled& compiled, const std::string& table, const std::set<fs::path>& paths)
{
    // The sources are stored in `compiled` before they are compiled, so those already read stay
    // there even if the table fails.
    std::vector<Csv>& sources = compiled.sources[table];
    std::ranges::transform(paths, std::back_inserter(sources), readCsv);
    if (table == kCardTable) {
        compiled.files.emplace(kCardFile, compileCards(sources));
    } else if (const TableFile* file = findTableFile(table)) {
        compiled.files.emplace(file->name, compileTable(file->record, sources));
    } else {
        // front() exists, because a table enters the map only together with its first path.
        throw SourceError(sources.front().file, 1, fmt::format("the game reads no table named {}", table));
    }
}

} // namespace

std::string compileTable(const RecordInfo& record, std::span<const Csv> sources)
{
    // Without a key field, rows are not checked for duplicates.
    const auto key = std::ranges::find_if(record.fields, &FieldInfo::key);
    UniqueKeys keys;
    std::string rows;
    for (const Csv& source : sources) {
        for (const Csv::Row& row : source.rows) {
            const std::string image = compileRow(record, source, row);
            if (key != record.fields.end()) {
                // The key is read back from the finished row, not from the cell, so two spellings
                // that compile to one number clash, and a row with an empty key cell claims the
                // value that `construct` gave it.
                keys.claim(std::to_string(key->integer(image.data())), key->name(), source, row);
            }
            rows += image;
        }
    }
    return qv_res::imageOfRows(rows, record.size);
}

std::string compileCards(std::span<const Csv> sources)
{
    UniqueKeys keys;
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Cards>\n";
    for (const Csv& source : sources) {
        for (const Csv::Row& row : source.rows) {
            // Here the key is the text itself, so 7 and 07 are two ids. A missing id is claimed as
            // the empty text, so a second card without one is refused.
            keys.claim(std::string(source.cell(row, "id")), "id", source, row);
            xml += "  <Card>\n";
            forEachField(source, row, [&](const std::string& column, const std::string& text) {
                // The column becomes the element's name as it stands; only the cell's text is
                // escaped.
                xml += fmt::format("    <{0}>{1}</{0}>\n", column, escapeXml(text));
            });
            xml += "  </Card>\n";
        }
    }
    return xml + "</Cards>\n";
}

Compiled compileAll(const fs::path& contentDirectory)
{
    Compiled compiled;
    for (const auto& [table, paths] : findSourcesByTable(contentDirectory)) {
        // The try is inside the loop, so that the remaining tables are still compiled. Each table
        // reports its first fault at most, as that ends its compilation.
        try {
            addTable(compiled, table, paths);
        } catch (const SourceError& error) {
            compiled.errors.emplace_back(error.what());
        }
    }
    return compiled;
}

} // namespace tables
