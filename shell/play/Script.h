#pragma once

#include "shell/Options.h"

#include <fmt/core.h>

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

/// Play scripts, which docs/play-scripts.md describes. A step fails by throwing `std::runtime_error`.
namespace play {

template <class... Args>
[[noreturn]] void fail(fmt::format_string<const Args&...> reason, const Args&... args)
{
    throw std::runtime_error(fmt::format(reason, args...));
}

struct Word {
    std::string text; ///< Without quotes and without the ordinal.
    bool quoted = false;
    std::size_t ordinal = 0; ///< The N of a trailing "[N]"; 0 without one.
};

struct Step {
    std::string place; ///< "file:line"
    std::string source;
    std::vector<Word> words;

    static Step parse(std::string place, std::string source);
};

/// The steps of a file, with includes and repeats written out.
struct Script {
    std::vector<Step> steps;
    std::optional<shell::WindowSize> size;

    static Script load(const std::filesystem::path& file);
};

/// Reads the words of a step from left to right, and fails the step where one is missing or of the wrong kind.
class Words {
public:
    explicit Words(const Step& step) : m_rest(step.words) {}

    bool atEnd() const { return m_rest.empty(); }
    bool atNumber() const;
    /// Takes the next word if it is this keyword.
    bool accept(std::string_view keyword);
    void require(std::string_view keyword);
    void requireEnd() const;

    /// `what` names the word for the message that it is missing.
    const Word& word(std::string_view what);
    const std::string& text(std::string_view what) { return word(what).text; }
    double number(std::string_view what);
    int integer(std::string_view what) { return static_cast<int>(number(what)); }
    /// All that is left, each written `name=value`.
    std::vector<std::pair<std::string, std::string>> fields();

private:
    std::span<const Word> m_rest;
};

} // namespace play
