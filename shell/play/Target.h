#pragma once

#include "shell/play/Script.h"
#include "shell/play/Sight.h"

namespace play {

/// What a step points at: `onBuyClick in ShopItem with "Potion" in ShopLayer`.
class Target {
public:
    /// Takes the words that belong to it.
    explicit Target(Words& words);

    /// Every match, from back to front.
    std::vector<Sighting> findAll() const;
    /// The match in front.
    std::optional<Sighting> find() const;
    bool isShown() const { return !findAll().empty(); }

    const std::string& description() const { return m_description; }

private:
    struct Pattern {
        Word word;
        std::optional<Word> holding;
    };

    Word take(Words& words, std::string_view lead);

    std::vector<Pattern> m_outermostFirst;
    std::string m_description;
};

} // namespace play
