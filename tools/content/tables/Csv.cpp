/*
 * Reads comma-separated text into a Csv and writes number series out as rows. parseCsv and readCsv
 * both hand a stream to parseLines, which passes the lines that are neither blank nor a comment to
 * addLine; the first of these names the columns, and later ones become rows through addRows. Cells
 * are split within one line, so a quoted cell cannot run over a line end. The first fault ends the
 * reading with a SourceError.
 */
#include "Csv.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

namespace tables {
namespace {

// The limit itself is allowed: 1..100000 makes 100000 rows, while 0..100000 would make one more
// and is refused.
constexpr long long kMaxSeriesRows = 100'000;

std::string_view trim(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r";
    // For a text of blanks alone, min turns npos into the full length, and npos + 1 below wraps to
    // 0, so the result is empty. The '\r' among the blanks takes care of lines that end in CR LF.
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

/// Takes a cell off the front of `rest`, which begins with its opening quote. Nothing if the quote is not closed.
std::optional<std::string> takeQuotedCell(std::string_view& rest)
{
    std::string cell;
    while (true) {
        const auto quote = rest.find('"', 1);
        if (quote == std::string_view::npos) {
            return std::nullopt;
        }
        cell += rest.substr(1, quote - 1);
        rest.remove_prefix(quote + 1);
        if (!rest.starts_with('"')) {
            return cell;
        }
        // Two quotes in a row stand for one. The second now leads `rest` and serves as the opening
        // quote of the next round: "a""b" gives a, then a quote, then b.
        cell += '"';
    }
}

/// Nothing if the line's quotes are wrong.
std::optional<std::vector<std::string>> splitCells(std::string_view rest)
{
    std::vector<std::string> cells;
    while (true) {
        rest = trim(rest);
        // Noted before takeQuotedCell moves `rest` past the quoted part. The comma is then sought
        // behind it, so commas inside quotes do not split, and only blanks may stand between the
        // closing quote and the comma.
        const bool isQuoted = rest.starts_with('"');
        const auto quoted = isQuoted ? takeQuotedCell(rest) : std::nullopt;
        const auto comma = rest.find(',');
        const std::string_view plain = trim(rest.substr(0, comma));
        if (isQuoted && (!quoted || !plain.empty())) {
            return std::nullopt;
        }
        cells.push_back(quoted.value_or(std::string(plain)));
        // A comma at the end of the line leads to one more round, so `a,` gives two cells, the
        // second empty.
        if (comma == std::string_view::npos) {
            return cells;
        }
        rest.remove_prefix(comma + 1);
    }
}

/// "FIRST..LAST" or "FIRST..LAST/STEP".
struct Series {
    int first = 0;
    int last = 0;
    int step = 1;

    static std::optional<Series> parse(std::string_view text)
    {
        // Takes a prefix and a number off the front of `text`. A number too large for an int fails
        // too, and the cell then stays ordinary text.
        const auto takeNumberAfter = [&text](std::string_view prefix, int& number) {
            if (!text.starts_with(prefix)) {
                return false;
            }
            const auto [end, error] = std::from_chars(text.data() + prefix.size(), text.data() + text.size(), number);
            text.remove_prefix(end - text.data());
            return error == std::errc();
        };
        Series series;
        // The order of the calls is the grammar, as each goes on where the last one stopped.
        // `1..10/3` gives 1, 10 and 3; `1.5` fails at the second call; the last test refuses
        // anything left over.
        const bool isSeries = takeNumberAfter("", series.first) && takeNumberAfter("..", series.last) &&
                              (text.empty() || takeNumberAfter("/", series.step)) && text.empty();
        return isSeries ? std::optional(series) : std::nullopt;
    }

    // Widened before subtracting, since the distance between two ints may not fit an int.
    long long span() const { return static_cast<long long>(last) - first; }

    /// Value `index` of `count` that are spread evenly from the first to the last.
    long long at(long long index, long long count) const
    {
        // 10..20 over 4 rows gives 10, 13, 17 and 20. A single row takes the first value, which
        // also avoids dividing by zero.
        return first +
               (count > 1 ? std::llround(static_cast<double>(span() * index) / static_cast<double>(count - 1)) : 0);
    }
};

void addRows(Csv& csv, const Csv::Row& written)
{
    // The first cell alone decides how many rows there are. If it is no series, the row is kept as
    // written.
    const auto leading = Series::parse(written.cells.front());
    if (!leading) {
        csv.rows.push_back(written);
        return;
    }
    const long long span = leading->span();
    // The step is tested first, as the remainder by zero is undefined. The steps must land exactly
    // on the last value: 1..7/3 is accepted, 1..8/3 is not.
    if (leading->step < 1 || span < 0 || span % leading->step != 0 || span / leading->step >= kMaxSeriesRows) {
        throw SourceError(csv.file, written.line,
                          fmt::format("{}: '{}' is no usable series", csv.columns.front(), written.cells.front()));
    }
    const long long count = span / leading->step + 1;
    for (long long index = 0; index < count; ++index) {
        // With 1..7/3 in front there are 3 rows, 1, 4 and 7, and a cell of 10..20 beside it
        // becomes 10, 15 and 20. Each copy keeps the line of the written row for later errors.
        for (std::string& cell : csv.rows.emplace_back(written).cells) {
            if (const auto series = Series::parse(cell)) {
                cell = std::to_string(series->at(index, count));
            }
        }
    }
}

void addLine(Csv& csv, std::string_view text, int line)
{
    auto cells = splitCells(text);
    if (!cells) {
        throw SourceError(csv.file, line, "a quoted cell must end with its quote");
    }
    // Doubles as the sign that no header was read yet, since splitCells gives at least one cell.
    // Two unnamed columns also count as one name used twice.
    if (csv.columns.empty()) {
        if (std::set(cells->begin(), cells->end()).size() != cells->size()) {
            throw SourceError(csv.file, line, "a column is named twice");
        }
        csv.columns = std::move(*cells);
        return;
    }
    if (cells->size() > csv.columns.size()) {
        throw SourceError(csv.file, line, fmt::format("{} cells for {} columns", cells->size(), csv.columns.size()));
    }
    // A short row gets empty cells at its end, so that every row can be indexed by column.
    cells->resize(csv.columns.size());
    addRows(csv, {line, std::move(*cells)});
}

Csv parseLines(std::istream& lines, std::string file)
{
    Csv csv{.file = std::move(file)};
    std::string text;
    // Skipped lines are counted too, so that errors give the line as an editor shows it.
    for (int line = 1; std::getline(lines, text); ++line) {
        if (!trim(text).empty() && !text.starts_with('#')) {
            addLine(csv, text, line);
        }
    }
    return csv;
}

} // namespace

SourceError::SourceError(std::string_view file, int line, std::string_view what)
    : std::runtime_error(fmt::format("{}:{}: {}", file, line, what))
{}

// The view points into `row`, which must outlive it and must come from this table, as the cell is
// found by the position of its column.
std::string_view Csv::cell(const Row& row, std::string_view column) const
{
    const auto found = std::ranges::find(columns, column);
    return found != columns.end() ? std::string_view(row.cells[found - columns.begin()]) : std::string_view();
}

Csv parseCsv(std::string_view text, std::string file)
{
    std::istringstream lines{std::string(text)};
    return parseLines(lines, std::move(file));
}

Csv readCsv(const std::filesystem::path& path)
{
    std::ifstream lines(path);
    if (!lines) {
        throw SourceError(path.string(), 1, "cannot be read");
    }
    return parseLines(lines, path.string());
}

} // namespace tables
