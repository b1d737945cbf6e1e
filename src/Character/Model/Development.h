#pragma once

#include "Character/Model/CharacterProxy.h"

/// One line of training, leader skill or kalpa, as far as the player has come. The three tables share this shape.
struct DevelopmentLine {
    std::string name;
    std::string range;
    int level = 0;       ///< 0 before the first step.
    std::string effect;  ///< Both effects are tagged texts.
    std::string effect2; ///< Only in the training of a profession.

    // The next step or, once the line is complete, the last.
    int nextId = 0; ///< 0 if there is nothing to buy.
    int stone = 0;
    int seconds = 0;
    int levelRequired = 0;
    std::string icon;
};

/// What the pages of the character screen do alike. A page without lines gives empty values and sends nothing.
namespace Development {

DevelopmentLine lineOf(CharacterTabType page, int type);

/// The upgrade that runs on a page: its seconds left at a reading of `Clock::nowMs`.
struct Upgrade {
    int seconds = 0;
    std::int64_t sinceMs = 0;
};
Upgrade upgradeOf(CharacterTabType page);

void askForInformation(CharacterTabType page);
/// Asks for the line's next step, and takes its stone at once.
void buy(CharacterTabType page, const DevelopmentLine& line);
bool isBuying(CharacterTabType page);
/// Ends the wait for `buy`. A refusal gives the stone back.
void settle(CharacterTabType page, bool refused);
/// Asks to end the running upgrade for gold.
void finishNow(CharacterTabType page);

} // namespace Development
