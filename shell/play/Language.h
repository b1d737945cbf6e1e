#pragma once

#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace play {

/// Whether a character belongs to the sample package's language, English: Latin letters with their accents, digits,
/// punctuation, signs and symbols, and emoji. Any other script is a text that was never put into English.
bool isOfTheSampleLanguage(char32_t code);

/// Watches that every label on stage reads in the sample's language. What came from outside the package is let
/// through: a text that the script typed, pushed from the server or put into the package, which may come back on
/// screen as a name or a message. What a garbling server makes up is not known here; a script that garbles allows
/// its defects.
class LanguageWatch {
public:
    void admit(std::string_view text);
    /// A line for each text on stage that holds a character of another language; each text once per launch.
    std::vector<std::string> look();

private:
    bool isForeign(std::string_view text) const;

    std::set<char32_t> m_admitted;
    std::unordered_set<std::string> m_reported;
};

} // namespace play
