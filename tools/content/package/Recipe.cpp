/*
 * Turns the lines of recipe files into Recipe objects, with every loop written out.
 * RecipeReader::read puts the `list` lines first; readLine then cuts each line into words, splits
 * off its `for` clauses, builds their rows and calls recipeOf once for each row. Placeholders are
 * filled only at that last stage, and quotes stay on the recipe's words until then, since they
 * decide what is syntax. The helpers throw plain runtime errors without a place; read runs each
 * line through Package::attempt, which is given the origin. m_lists carries lists and fetched
 * tables from line to line.
 */
#include "package/Recipe.h"

#include "engine/layout/LayoutElement.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <span>

namespace content {
namespace {

using Words = std::vector<std::string>;
using engine::splitList;

// Inclusive, and compared after the fraction is dropped: 4096.9 passes as 4096, while 4097 fails.
constexpr int kMaxSide = 4096;

double toNumber(const std::string& text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text. from_chars stops at the first character it cannot use,
    // so "12px" is refused, as are an empty text, a leading blank and a leading plus.
    if (error != std::errc() || end != text.data() + text.size())
        throw std::runtime_error(fmt::format("'{}' is not a number", text));
    return value;
}

/// Splits at blanks outside double quotes. Quotes stay, so that a quoted "+" or "for" is not taken for syntax.
Words wordsOf(const std::string& line)
{
    // The last word is the one being built. A blank opens a new one only if that has letters, so
    // indentation and runs of blanks between words give no empty words. A trailing blank would
    // leave one, but readLines strips those.
    Words words{{}};
    bool quoted = false;
    for (const char letter : line) {
        quoted ^= letter == '"';
        if (quoted || (letter != ' ' && letter != '\t'))
            words.back() += letter;
        else if (!words.back().empty())
            words.emplace_back();
    }
    if (quoted)
        throw std::runtime_error("a quote is not closed");
    return words;
}

std::string unquoted(std::string word)
{
    std::erase(word, '"');
    return word;
}

/// Replaces "{name}", and "{name:3}" which pads with zeros.
std::string filled(std::string word, const Row& row)
{
    for (size_t open = word.find('{'); open != std::string::npos; open = word.find('{', open)) {
        const size_t close = word.find('}', open);
        const Words parts = splitList(word.substr(open + 1, close - open - 1), ':');
        // Without a closing brace the substr above runs to the end of the word, so `close` must be
        // tested before replace uses it.
        if (close == std::string::npos || parts.empty() || !row.contains(parts[0]))
            throw std::runtime_error(fmt::format("no 'for' gives a value to {}", word));
        // Pads on the left to at least the given width: with n=7, {n:3} gives 007 and {n} gives 7.
        // A longer value stays whole.
        const std::string value =
            fmt::format("{:0>{}}", row.at(parts[0]), parts.size() > 1 ? int(toNumber(parts[1])) : 0);
        word.replace(open, close - open + 1, value);
        // Goes on behind the inserted value, so that braces inside a value are not filled in turn.
        open += value.size();
    }
    return word;
}

/// The rows of `n=1..3`, `key=a b c` or `key,color=a:red b:blue`.
std::vector<Row> listedRows(Words clause)
{
    const size_t equals = clause.front().find('=');
    const Words names = splitList(clause.front().substr(0, equals), ',');
    if (equals == std::string::npos || names.empty())
        throw std::runtime_error("expected name=values");
    // What is left of the first word is the first value: `n=1..3` becomes `1..3`. For `key= a b`
    // it is empty, and is erased next so that it does not count as a value.
    clause.front().erase(0, equals + 1);
    std::erase(clause, "");
    std::vector<Row> rows;
    for (const std::string& item : clause) {
        // The item still has its quotes here, so a quoted "1..3" is no range and stays one text.
        if (const auto range = rangeOf(item)) {
            for (const int number : *range)
                rows.push_back({{names.front(), std::to_string(number)}});
            continue;
        }
        const Words values = splitList(unquoted(item), ':');
        if (values.size() != names.size())
            throw std::runtime_error(fmt::format("'{}' should hold {} values", item, names.size()));
        Row& row = rows.emplace_back();
        for (size_t index = 0; index < names.size(); ++index)
            row[names[index]] = values[index];
    }
    return rows;
}

// The inner rows change fastest: 2 outer and 3 inner rows give 6, the first three from the first
// outer row. If both sides have a name, the outer value stays, since insert leaves existing keys
// alone. An empty side gives no rows.
std::vector<Row> everyPairOf(const std::vector<Row>& outer, const std::vector<Row>& inner)
{
    std::vector<Row> rows;
    for (const Row& first : outer)
        for (const Row& second : inner)
            rows.emplace_back(first).insert(second.begin(), second.end());
    return rows;
}

std::vector<Words> splitAt(std::span<const std::string> words, std::string_view separator)
{
    std::vector<Words> parts{{}};
    for (const std::string& word : words) {
        if (word == separator)
            parts.emplace_back();
        else
            parts.back().push_back(word);
    }
    // Refuses a separator at either end, two in a row, and an empty list of words. Callers rely on
    // this when they take front() of a part without asking.
    if (std::ranges::any_of(parts, &Words::empty))
        throw std::runtime_error(fmt::format("something is missing beside '{}'", separator));
    return parts;
}

Step stepOf(const Words& words, const Row& row)
{
    Step step{unquoted(filled(words.front(), row))};
    for (const std::string& word : std::span(words).subspan(1)) {
        const size_t equals = word.find('=');
        // A word that begins with a quote stays plain even if it holds an equals sign, while
        // key="a b" is an option. Placeholders are filled in an option's value, not in its key.
        if (equals == std::string::npos || word.starts_with('"'))
            step.words.push_back(filled(unquoted(word), row));
        else
            step.options[word.substr(0, equals)] = filled(unquoted(word.substr(equals + 1)), row);
    }
    return step;
}

void readSize(const std::string& word, Recipe& recipe)
{
    const Words sides = splitList(word, 'x');
    // One number stands for both sides: `64` is front and back at once and gives 64 by 64, while
    // `64x32` gives 64 by 32.
    recipe.width = int(toNumber(sides.front()));
    recipe.height = int(toNumber(sides.back()));
    if (std::min(recipe.width, recipe.height) < 1 || std::max(recipe.width, recipe.height) > kMaxSide)
        throw std::runtime_error(fmt::format("'{}' is not a usable size", word));
}

Recipe recipeOf(const Origin& origin, std::span<const std::string> words, const Row& row)
{
    Recipe recipe{origin};
    // Gathered before takeWord shortens the span, so that the text covers kind, path, size and
    // steps, with the row's values in place.
    for (const std::string& word : words)
        recipe.text += filled(word, row) + ' ';
    // Shortens the `words` parameter itself, captured by reference, so what follows always looks
    // at the words not yet taken.
    const auto takeWord = [&] {
        if (words.empty())
            throw std::runtime_error("a path is missing");
        const std::string word = unquoted(filled(words.front(), row));
        words = words.subspan(1);
        return word;
    };
    // A first word with no dot, slash or placeholder is a kind: `sheet ui/icons.png` has the kind
    // `sheet`, while a line that begins with `icons.png` has none.
    if (words.front().find_first_of("./{") == std::string::npos)
        recipe.kind = takeWord();
    recipe.path = takeWord();
    // Filled before its first letter is tested, so that a placeholder can give the size.
    if (!words.empty() && std::isdigit(uint8_t(filled(words.front(), row)[0])))
        readSize(takeWord(), recipe);
    // A recipe may end after its path or size, but splitAt would refuse the empty rest.
    if (!words.empty())
        for (const Words& step : splitAt(words, "+"))
            recipe.steps.push_back(stepOf(step, row));
    return recipe;
}

} // namespace

std::string Step::option(const std::string& key, const std::string& fallback) const
{
    const auto found = options.find(key);
    // `key=` with nothing behind it counts as not given.
    return found == options.end() || found->second.empty() ? fallback : found->second;
}

double Step::number(const std::string& key, double fallback) const
{
    return numbers(key, {fallback}).front();
}

std::vector<double> Step::numbers(const std::string& key, std::vector<double> fallback) const
{
    const Words values = splitList(option(key), ',');
    if (!values.empty() && values.size() != fallback.size())
        throw std::runtime_error(fmt::format("'{}' takes {} numbers", key, fallback.size()));
    // Writes over the fallback, which the count tested above keeps in bounds. Without values
    // nothing is written and the fallback is returned as it came.
    std::ranges::transform(values, fallback.begin(), toNumber);
    return fallback;
}

std::optional<std::vector<int>> rangeOf(const std::string& text)
{
    int first = 0;
    int last = 0;
    // At most nine characters are read for each number, which keeps it within an int. A lone `5`
    // fills only one of the two and is no range.
    if (std::sscanf(text.c_str(), "%9d..%9d", &first, &last) != 2)
        return std::nullopt;
    std::vector<int> numbers;
    // A range that runs down, such as 3..1, is still a range but holds no numbers, so it adds no
    // rows to a `for`.
    for (int number = first; number <= last; ++number)
        numbers.push_back(number);
    return numbers;
}

std::vector<Recipe> RecipeReader::read(const std::vector<std::filesystem::path>& files)
{
    std::vector<std::pair<Origin, std::string>> lines;
    for (const auto& file : files)
        std::ranges::move(readLines(file), std::back_inserter(lines));
    // Lists go first, so that a `for` may name one from a later line or file. The order must
    // otherwise hold, because a frame belongs to the sheet above it.
    std::stable_partition(lines.begin(), lines.end(),
                          [](const auto& line) { return line.second.starts_with("list "); });

    std::vector<Recipe> recipes;
    for (const auto& line : lines)
        m_package.attempt(line.first, [&] { readLine(line.first, line.second, recipes); });
    return recipes;
}

void RecipeReader::readLine(const Origin& origin, const std::string& line, std::vector<Recipe>& recipes)
{
    const Words words = wordsOf(line);
    if (words.front() == "list") {
        // emplace keeps the first list of a name, so a second one is a fault, whichever file it is
        // in.
        if (words.size() < 3 || !m_lists.emplace(words[1], listedRows({words.begin() + 2, words.end()})).second)
            throw std::runtime_error("expected a new name and name=values after 'list'");
        return;
    }
    // Asked of the raw line, since wordsOf drops the indentation.
    const bool isFrame = line.front() == ' ' || line.front() == '\t';
    if (isFrame && (recipes.empty() || recipes.back().kind != "sheet"))
        throw std::runtime_error("only the frames of a sheet are indented");

    const std::vector<Words> clauses = splitAt(words, "for");
    // Starts with one row without values, so that a line without `for` gives one recipe. Each
    // clause multiplies the rows: `for a=1..2 for b=x y z` gives 2 * 3 = 6 recipes.
    std::vector<Row> rows(1);
    for (const Words& clause : std::span(clauses).subspan(1))
        rows = everyPairOf(rows, rowsOf(clause));
    // The text of a frame is added to its sheet's, so that a changed frame changes the sheet's
    // text too. This must come before the recipe is moved away.
    for (const Row& row : rows) {
        Recipe recipe = recipeOf(origin, clauses.front(), row);
        if (isFrame)
            recipes.back().text += recipe.text;
        (isFrame ? recipes.back().frames : recipes).push_back(std::move(recipe));
    }
}

std::vector<Row> RecipeReader::rowsOf(const Words& clause)
{
    const std::string& name = clause.front();
    if (name.find('=') != std::string::npos)
        return listedRows(clause);
    // A table is fetched once and kept beside the lists, even if it is empty. A list hides a table
    // of the same name. If m_tables throws, no entry is left behind, because the right side is
    // evaluated first.
    if (!m_lists.contains(name))
        m_lists[name] = m_tables(name);
    if (m_lists[name].empty() || clause.size() > 1)
        throw std::runtime_error(
            fmt::format("expected one list or table after 'for', found '{}'", fmt::join(clause, " ")));
    return m_lists[name];
}

} // namespace content
