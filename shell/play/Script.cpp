/*
 * Turns the text of a script into a flat list of steps and gives the player a cursor to read each
 * step's words. Every line is split into words; the loader obeys includes, repeats and the window
 * size itself and keeps the other lines as steps. Repeats are written out while loading, so
 * whoever plays the list needs no loops. Errors gain the file and line on their way out.
 */
#include "shell/play/Script.h"

#include "engine/io/Numbers.h"

#include <charconv>
#include <fstream>

namespace play {
namespace {

namespace fs = std::filesystem;

constexpr int kDeepestInclude = 16;
constexpr int kMostRepeats = 10'000;
// Below 2,147,483,647, so the whole part of an accepted number fits a 32-bit int.
constexpr double kLargestNumber = 2e9;
constexpr std::string_view kBlanks = " \t\r";

// The text must not be empty; callers check that first.
char take(std::string_view& rest)
{
    const char first = rest.front();
    rest.remove_prefix(1);
    return first;
}

/// `rest` begins after the opening quote.
std::string takeQuoted(std::string_view& rest)
{
    std::string text;
    while (!rest.empty()) {
        char character = take(rest);
        if (character == '"')
            return text;
        // A backslash lets the next character stand for itself, so \" does not close the quote;
        // only \n is special and gives a line break.
        if (character == '\\' && !rest.empty()) {
            character = take(rest);
            character = character == 'n' ? '\n' : character;
        }
        text += character;
    }
    fail("a quote is not closed");
}

// Quotes may stand anywhere in a word and join its parts: a"b c"d is the one word ab cd. Only a
// word that starts with a quote is marked as quoted, so name="x y" is not.
Word takeWord(std::string_view& rest)
{
    Word word{.quoted = rest.starts_with('"')};
    std::size_t endOfQuote = 0;
    while (!rest.empty() && kBlanks.find(rest.front()) == std::string_view::npos) {
        if (const char character = take(rest); character != '"') {
            word.text += character;
        } else {
            word.text += takeQuoted(rest);
            endOfQuote = word.text.size();
        }
    }
    const auto bracket = word.text.rfind('[');
    // The bracket counts only if it comes after the last quoted part. "a"[2] asks for the second
    // match of a, as the quote ends at 1 and the bracket stands at 1; in "a[2]" the quote ends at
    // 4, so the bracket belongs to the text.
    if (word.text.ends_with(']') && bracket != std::string::npos && bracket >= endOfQuote) {
        const int ordinal = engine::toInt(std::string_view(word.text).substr(bracket + 1));
        if (ordinal < 1)
            fail("matches are counted from [1]");
        word.ordinal = ordinal;
        word.text.erase(bracket);
    }
    return word;
}

std::optional<double> asNumber(const Word& word)
{
    double number = 0;
    const char* last = word.text.data() + word.text.size();
    const auto [end, error] = std::from_chars(word.text.data(), last, number);
    // The whole word has to be a number, so 5x is none, and neither is a quoted "5". The bound
    // also refuses inf and nan, which from_chars can read.
    const bool valid = !word.quoted && error == std::errc() && end == last && std::abs(number) <= kLargestNumber;
    return valid ? std::optional(number) : std::nullopt;
}

/// Looks beside the including file and in an `include` folder there, then likewise in each folder above.
fs::path findInclude(const fs::path& from, const std::string& name)
{
    // The first round looks in the folder of the file itself, and the walk ends at the root. The
    // nearest folder wins, and in each folder a file directly there wins over one under include.
    for (auto folder = fs::absolute(from).lexically_normal(); folder.has_relative_path();) {
        folder = folder.parent_path();
        for (const auto& candidate : {folder / name, folder / "include" / name})
            if (fs::is_regular_file(candidate))
                return fs::proximate(candidate);
    }
    fail("there is no {} to include", name);
}

/// Adds one file to a script.
class Loader {
public:
    Loader(Script& script, fs::path file, int depth) : m_script(script), m_file(std::move(file)), m_depth(depth) {}

    void load()
    {
        std::ifstream lines(m_file);
        if (!lines)
            fail("cannot read {}", m_file.string());
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            const auto place = fmt::format("{}:{}", m_file.string(), ++number);
            try {
                add(Step::parse(place, line));
            } catch (const std::runtime_error& error) {
                // An include is loaded inside this block, so an error in an included file is given
                // a place at every level, the outermost first.
                fail("{}: {}", place, error.what());
            }
        }
        // Each file has its own list of open repeats, so a repeat must end in the file that began
        // it.
        if (!m_repeats.empty())
            fail("{}: a repeat has no end", m_file.string());
    }

private:
    // An index and not an iterator, since the list of steps grows and may move in memory before
    // the end is reached.
    struct Repeat {
        std::size_t firstStep;
        int times;
    };

    void add(const Step& step)
    {
        Words words(step);
        if (words.accept("include")) {
            include(words.text("a file"));
        } else if (words.accept("repeat")) {
            beginRepeat(words.integer("how often"));
        } else if (words.accept("end")) {
            endRepeat();
        } else if (words.accept("size")) {
            m_script.size = shell::WindowSize::parse(words.text("a size"));
            if (!m_script.size)
                fail("a size is written 720x1280");
        } else if (!words.atEnd()) {
            // The step returns with its words untouched for the player to check. Lines that are
            // blank or hold only a remark have no words and add nothing.
            m_script.steps.push_back(step);
            return;
        }
        words.requireEnd();
    }

    void include(const std::string& name)
    {
        // The script itself has depth 0, so includes may nest 16 deep. The limit is what stops a
        // file that includes itself.
        if (m_depth == kDeepestInclude)
            fail("includes go round in a circle");
        Loader(m_script, findInclude(m_file, name), m_depth + 1).load();
    }

    void beginRepeat(int times)
    {
        if (times < 1 || times > kMostRepeats)
            fail("repeat from 1 to {} times", kMostRepeats);
        m_repeats.push_back({m_script.steps.size(), times});
    }

    void endRepeat()
    {
        if (m_repeats.empty())
            fail("this end has no repeat");
        const auto [firstStep, times] = m_repeats.back();
        m_repeats.pop_back();
        auto& steps = m_script.steps;
        // A copy is needed, because inserting into the list can move the steps being read. The
        // body is there once already, so a repeat of 3 around 2 steps adds 2 rounds and makes 6.
        // An inner repeat is written out before the outer one ends, so the outer one copies the
        // result.
        const std::vector body(steps.begin() + static_cast<std::ptrdiff_t>(firstStep), steps.end());
        for (int round = 1; round < times; ++round)
            steps.insert(steps.end(), body.begin(), body.end());
    }

    Script& m_script;
    fs::path m_file;
    int m_depth;
    std::vector<Repeat> m_repeats;
};

} // namespace

Step Step::parse(std::string place, std::string source)
{
    Step step{std::move(place), std::move(source)};
    for (std::string_view rest = step.source;;) {
        // If only blanks are left, the search finds nothing and the limit to the size empties the
        // rest. A # starts a remark only where a word would begin; a#b remains one word.
        rest.remove_prefix(std::min(rest.find_first_not_of(kBlanks), rest.size()));
        if (rest.empty() || rest.starts_with('#'))
            return step;
        step.words.push_back(takeWord(rest));
    }
}

Script Script::load(const fs::path& file)
{
    Script script;
    Loader(script, file, 0).load();
    return script;
}

bool Words::atNumber() const
{
    return !atEnd() && asNumber(m_rest.front());
}

// A quoted word is never a keyword, so a script can name something "until" by quoting it. The
// cursor moves only on a match.
bool Words::accept(std::string_view keyword)
{
    if (atEnd() || m_rest.front().quoted || m_rest.front().text != keyword)
        return false;
    m_rest = m_rest.subspan(1);
    return true;
}

void Words::require(std::string_view keyword)
{
    if (!accept(keyword))
        fail("the word '{}' is missing", keyword);
}

void Words::requireEnd() const
{
    if (!atEnd())
        fail("'{}' does not belong here", m_rest.front().text);
}

const Word& Words::word(std::string_view what)
{
    if (atEnd())
        fail("the step must say {}", what);
    // The reference is to the word in the step and not to the cursor, so it outlives further reads
    // but not the step's words.
    return std::exchange(m_rest, m_rest.subspan(1)).front();
}

double Words::number(std::string_view what)
{
    const auto number = asNumber(word(what));
    if (!number)
        fail("the step must say {} with a number", what);
    return *number;
}

std::vector<std::pair<std::string, std::string>> Words::fields()
{
    std::vector<std::pair<std::string, std::string>> fields;
    while (!atEnd()) {
        const auto& field = text("a field");
        // Splits at the first equals sign, so a=b=c gives the name a and the value b=c.
        const auto equals = field.find('=');
        if (equals == std::string::npos)
            fail("write '{}' as name=value", field);
        fields.emplace_back(field.substr(0, equals), field.substr(equals + 1));
    }
    return fields;
}

} // namespace play
