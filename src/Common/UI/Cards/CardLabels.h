#pragma once

#include "Consolidate/Model/CardRules.h"
#include "engine/text/Label.h"

/// The four labels of a card's statistics, or of what will be added to them.
class StatLabels {
public:
    /// The members are named "hp", "attack", "def" and "speed", and then `suffix`.
    void bind(engine::Binder& layout, std::string_view suffix);
    void bindNamed(engine::Binder& layout, const std::array<const char*, 4>& names);

    void show(const CardRules::Stats& stats);
    /// Lets each gain blink as "+12"; where there is none, nothing shows.
    void showGains(const CardRules::Stats& from, const CardRules::Stats& to);
    void clear() { showGains({}, {}); }
    void count(const CardRules::Stats& from, const CardRules::Stats& to, float seconds);
    engine::Label& operator[](std::size_t stat) const { return *m_labels[stat]; }

private:
    std::array<engine::Ref<engine::Label>, 4> m_labels;
};

// The motions that preview a change, and that show it happen. Each replaces the node's last one, and ends with it.

struct BlinkController {
    /// Fades out and in for ever.
    static void startBlink(engine::Node* node);
};

struct TextBlinkController {
    /// Fades out and in for ever, and the two texts take turns.
    static void startBlink(engine::Label* label, std::string first, std::string second);
    /// Ends any motion, on this text.
    static void stop(engine::Label* label, std::string_view text);
};

namespace CardLabels {

void count(engine::Label* label, int from, int to, float seconds);
/// The name in the colour of the card's stars, and the growth after it.
void showName(engine::Label* name, engine::Label* growth, const CardVO& card);

} // namespace CardLabels
