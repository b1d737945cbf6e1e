/*
 * Reads schema text line by line and adds the types and fields it finds to a File. Parser
 * remembers which type is open between lines, while Line splits a single line into tokens and
 * throws a SyntaxError at the first thing it cannot accept. The error is caught for each line, so
 * reading goes on with the next. Names are stored as text here and not looked up.
 */
#include "Schema.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fmt/format.h>
#include <set>
#include <sstream>
#include <utility>

namespace kbrc {
namespace {

/// Keeps every size, bound and version far from overflowing when they are multiplied and added.
constexpr std::int64_t kLargestAmount = 1 << 24;

// Carries the message alone; Parser::read adds the file and line when it catches it.
struct SyntaxError {
    std::string message;
};

// Takes an unsigned char because isalnum is undefined for negative values, which a plain char
// outside ASCII can have.
bool isNameCharacter(unsigned char c)
{
    return std::isalnum(c) || c == '_';
}

/// Reads the tokens of one line.
class Line {
public:
    // Keeps views into the text, which must outlive the object. A `///` comment is kept as
    // documentation and a plain `//` comment is dropped.
    explicit Line(std::string_view text) : m_rest(text)
    {
        const auto comment = commentStart(text);
        if (comment == text.npos)
            return;
        m_rest = text.substr(0, comment);
        if (text.substr(comment).starts_with("///"))
            m_doc = text.substr(comment);
    }

    /// The line's `///` comment, slashes included, or nothing.
    std::string_view doc() const { return m_doc; }

    bool atEnd() { return rest().empty(); }
    bool sees(char symbol) { return rest().starts_with(symbol); }

    bool accept(char symbol)
    {
        if (!sees(symbol))
            return false;
        m_rest.remove_prefix(1);
        return true;
    }

    void expect(char symbol)
    {
        if (!accept(symbol))
            fail(fmt::format("'{}'", symbol));
    }

    // Takes the word off the line only once it is accepted, so that fail() can still quote it.
    std::string name(std::string_view what)
    {
        const auto text = word();
        if (text.empty() || std::isdigit(static_cast<unsigned char>(text.front())))
            fail(what);
        m_rest.remove_prefix(text.size());
        return std::string(text);
    }

    std::int64_t number(std::string_view what)
    {
        // Reads a minus sign but no plus sign, and a value beyond 64 bits fails like a missing
        // one. Reading stops at the first character that is no digit, which is left for the next
        // token.
        const auto text = rest();
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc())
            fail(what);
        m_rest.remove_prefix(end - text.data());
        return value;
    }

    // Zero is refused because a text size or bound of 0 in a Field means that it is no text or no
    // array.
    std::int64_t amount(std::string_view what)
    {
        const auto value = number(what);
        if (value < 1 || value > kLargestAmount)
            throw SyntaxError{fmt::format("{} must be from 1 to {}", what, kLargestAmount)};
        return value;
    }

    std::string quoted()
    {
        expect('"');
        // Searches m_rest directly, as rest() would drop blanks at the start of the text. There
        // are no escapes, so a backslash is refused instead of being taken literally.
        const auto end = m_rest.find_first_of("\"\\");
        if (end == m_rest.npos || m_rest[end] != '"')
            throw SyntaxError{"a text needs its closing quote and holds no backslash"};
        const std::string text(m_rest.substr(0, end));
        m_rest.remove_prefix(end + 1);
        return text;
    }

    [[noreturn]] void fail(std::string_view expected)
    {
        if (atEnd())
            throw SyntaxError{fmt::format("expected {} before the end of the line", expected)};
        // Quotes the whole word that stands in the way, or a single character if it is a symbol.
        throw SyntaxError{
            fmt::format("expected {}, not '{}'", expected, word().empty() ? m_rest.substr(0, 1) : word())};
    }

private:
    // Slashes between quotes do not count: in `default "a//b" // c` the comment starts at the
    // second pair.
    static std::size_t commentStart(std::string_view text)
    {
        bool inQuotes = false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '"')
                inQuotes = !inQuotes;
            else if (!inQuotes && text.substr(i).starts_with("//"))
                return i;
        }
        return text.npos;
    }

    std::string_view rest()
    {
        // On a line of blanks the search gives npos, which min turns into the full length.
        // Skipping '\r' lets files with Windows line ends pass.
        m_rest.remove_prefix(std::min(m_rest.find_first_not_of(" \t\r"), m_rest.size()));
        return m_rest;
    }

    // Looks at the next word without taking it; an empty result means a symbol or the end.
    std::string_view word()
    {
        const auto text = rest();
        return {text.begin(), std::ranges::find_if_not(text, isNameCharacter)};
    }

    std::string_view m_rest;
    std::string_view m_doc;
};

/// Calls `read` with the name of each attribute up to `closer` or the end of the line; false means it is unknown.
template <class Read>
void readAttributes(Line& line, char closer, Read read)
{
    std::set<std::string> seen;
    while (!line.atEnd() && !line.sees(closer)) {
        const auto attribute = line.name("an attribute");
        if (!seen.insert(attribute).second)
            throw SyntaxError{fmt::format("'{}' is given twice", attribute)};
        if (!read(attribute))
            throw SyntaxError{fmt::format("unknown attribute '{}'", attribute)};
    }
}

bool readTypeAttribute(Line& line, std::string_view attribute, Type& type)
{
    if (attribute == "version")
        type.version = line.amount("a version");
    else if (attribute == "base")
        type.base = line.amount("a version");
    else if (attribute == "size")
        type.statedSize = line.amount("a size");
    else
        return false;
    return true;
}

// The name of the attribute has been taken already, and what follows is its value. A `default` is
// a text if a quote comes next and a number otherwise. Whether an attribute suits its field is
// left to the check.
bool readFieldAttribute(Line& line, std::string_view attribute, Field& field)
{
    if (attribute == "count")
        field.countName = line.name("the count field");
    else if (attribute == "select")
        field.selectorName = line.name("the selector field");
    else if (attribute == "since")
        field.since = line.amount("a version");
    else if (attribute == "default" && line.sees('"'))
        field.defaultText = line.quoted();
    else if (attribute == "default")
        field.defaultNumber = line.number("a number or a text");
    else if (attribute == "hex")
        field.hex = true;
    else if (attribute == "ip")
        field.ip = true;
    else if (attribute == "date")
        field.date = true;
    else if (attribute == "datetime")
        field.dateTime = true;
    else if (attribute == "masked")
        field.masked = true;
    else if (attribute == "key")
        field.key = true;
    else
        return false;
    return true;
}

Type::Kind readKind(Line& line)
{
    constexpr std::string_view kExpected = "'record', 'union' or 'messages'";
    const auto word = line.name(kExpected);
    if (word == "record")
        return Type::Kind::Record;
    if (word == "union")
        return Type::Kind::Union;
    if (word == "messages")
        return Type::Kind::Messages;
    throw SyntaxError{fmt::format("expected {}, not '{}'", kExpected, word)};
}

// In a record, `string<16> names[4] count n` gives a textSize of 16, a bound of 4 and the
// countName "n". Members of a union and rows of a message table start with their selectors: `3, 4:
// u32 code` stores 3 and 4 in selectedBy.
Field readField(Line& line, const Type& owner)
{
    Field field;
    if (!owner.isRecord()) {
        do
            field.selectedBy.push_back(line.number("a selector value"));
        while (line.accept(','));
        line.expect(':');
    }
    field.typeName = line.name("a type");
    if (field.typeName == "string") {
        line.expect('<');
        field.textSize = line.amount("the size of the text");
        line.expect('>');
    }
    field.name = line.name("a field name");
    if (line.accept('[')) {
        field.bound = line.amount("the bound of the array");
        line.expect(']');
    }
    // Stops at a brace as well, so the last field can share its line with the end of the type.
    readAttributes(line, '}', [&](std::string_view name) { return readFieldAttribute(line, name, field); });
    return field;
}

class Parser {
public:
    Parser(File& file, Mistakes& mistakes) : m_file(file), m_mistakes(mistakes) {}

    void read(std::string_view text)
    {
        std::istringstream lines{std::string(text)};
        for (std::string line; std::getline(lines, line);) {
            ++m_lineNumber;
            try {
                readLine(Line(line));
            } catch (const SyntaxError& error) {
                m_mistakes.add(m_file, m_lineNumber, error.message);
                // A faulty line that holds the closing brace still ends the type; otherwise the
                // next declaration would be read as a field of it.
                if (std::ranges::count(line, '}'))
                    m_open = nullptr;
            }
        }
        if (m_open)
            m_mistakes.add(m_file, m_open->line, fmt::format("'{}' has no closing brace", m_open->name));
    }

private:
    void readLine(Line line)
    {
        // Stored before the declaration is read, so a comment at the end of a line goes to what
        // that line declares, just like one above it.
        if (!line.doc().empty())
            m_doc.emplace_back(line.doc());
        if (line.atEnd())
            return;
        if (!m_open)
            openType(line);
        // Not an alternative to the step before: a type can open, hold one field and close on a
        // single line.
        if (!line.atEnd() && !line.sees('}'))
            addField(line);
        if (line.accept('}'))
            m_open = nullptr;
        if (!line.atEnd())
            line.fail("the end of the line");
    }

    void openType(Line& line)
    {
        const auto kind = readKind(line);
        // Added before its name and attributes are read, so after a mistake in those the type
        // stays open and the lines below are still read as its fields. The pointer stays valid as
        // more types come, because `types` is a list.
        m_open = &m_file.types.emplace_back(
            Type{.kind = kind, .file = &m_file, .line = m_lineNumber, .doc = std::exchange(m_doc, {})});
        m_open->name = line.name("a name");
        readAttributes(line, '{', [&](std::string_view name) { return readTypeAttribute(line, name, *m_open); });
        line.expect('{');
    }

    void addField(Line& line)
    {
        // The field is read in full before it is added, so a faulty line leaves no half-read field
        // behind.
        auto& field = m_open->fields.emplace_back(readField(line, *m_open));
        field.line = m_lineNumber;
        field.doc = std::exchange(m_doc, {});
    }

    File& m_file;
    Mistakes& m_mistakes;
    int m_lineNumber = 0;
    Type* m_open = nullptr;
    std::vector<std::string> m_doc; ///< Comments that wait for the declaration they describe.
};

} // namespace

void parse(std::string_view text, File& file, Mistakes& mistakes)
{
    Parser(file, mistakes).read(text);
}

} // namespace kbrc
