// The lines of *.recipes files: `[kind] path [size] step [+ step]... [for ...]...`.
// docs/adding-a-screen.md describes them.
#pragma once

#include "package/Package.h"

#include <optional>

namespace content {

/// A style with its plain words and its key=value options.
struct Step {
    std::string style;
    std::vector<std::string> words;
    std::map<std::string, std::string> options;

    /// The first plain word; empty if there is none.
    std::string subject() const { return words.empty() ? std::string() : words.front(); }
    std::string option(const std::string& key, const std::string& fallback = {}) const;
    /// Throws if the option is not a number.
    double number(const std::string& key, double fallback) const;
    /// Numbers between commas, as many as `fallback` has.
    std::vector<double> numbers(const std::string& key, std::vector<double> fallback) const;
};

struct Recipe {
    Origin origin;
    std::string kind; ///< Empty for a picture.
    std::string path;
    int width = 0;
    int height = 0;
    std::vector<Step> steps;
    std::vector<Recipe> frames; ///< Of a sheet: the indented lines below it.
    std::string text;           ///< All of the above, for noticing a change.
};

/// The values of one round of a `for`, by name.
using Row = std::map<std::string, std::string>;

/// The numbers of "first..last"; nothing for any other text.
std::optional<std::vector<int>> rangeOf(const std::string& text);

class RecipeReader {
public:
    /// Gives the rows of the table of that name; none if there is no such table.
    using Tables = std::function<std::vector<Row>(const std::string& name)>;

    RecipeReader(Package& package, Tables tables) : m_package(package), m_tables(std::move(tables)) {}

    /// The recipes of all files, loops written out. A `list` of any file serves all. Faults go to the package.
    std::vector<Recipe> read(const std::vector<std::filesystem::path>& files);

private:
    using Words = std::vector<std::string>;

    void readLine(const Origin& origin, const std::string& line, std::vector<Recipe>& recipes);
    std::vector<Row> rowsOf(const Words& clause);

    Package& m_package;
    Tables m_tables;
    std::map<std::string, std::vector<Row>> m_lists;
};

} // namespace content
