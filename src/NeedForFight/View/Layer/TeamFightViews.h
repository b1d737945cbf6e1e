#pragma once

// What the team fight's screens share: the model, the texts, the ways out and the look of a countdown.

#include "Main/Game.h"
#include "NeedForFight/Model/NeedForFightProxy.h"

#include <string>

namespace engine {
class Sprite;
}

namespace TeamFightViews {

inline constexpr auto kTexts = "TeamFight";

inline NeedForFightProxy& teamFight()
{
    return proxy<NeedForFightProxy>();
}

/// On the team fight's own facade, without a body.
void post(const char* name);
void goHome();
void goToActivityHub();
/// After the player's last fight of the day the activity hub, else the entry page.
void leaveAfterTheFights();

/// The gear score as the player reads it: all of its 64 bits.
std::string gearScoreText(std::int64_t score);
int serverNow();
/// Seconds from now until a time of the server's clock, negative once it has passed; never beyond an int.
int secondsUntil(std::int64_t time);

/// The difficulty that a formation of so many cards is matched to.
enum class Difficulty { None, Low, High };
Difficulty difficultyOf(int formationCards);

} // namespace TeamFightViews
