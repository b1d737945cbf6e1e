#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tables {

/// A mistake in the rows of a table. Its text begins with the file and the line.
struct SourceError : std::runtime_error {
    SourceError(std::string_view file, int line, std::string_view what);
};

/// The text form of a table, as docs/tables.md describes it. Series are already spelled out, and every row has a cell
/// for each column.
struct Csv {
    struct Row {
        int line = 0;
        std::vector<std::string> cells;
    };

    /// Empty if there is no such column.
    std::string_view cell(const Row& row, std::string_view column) const;

    std::string file;
    std::vector<std::string> columns;
    std::vector<Row> rows;
};

/// Both throw SourceError. `file` is only what an error is reported under.
Csv parseCsv(std::string_view text, std::string file);
Csv readCsv(const std::filesystem::path& path);

} // namespace tables
