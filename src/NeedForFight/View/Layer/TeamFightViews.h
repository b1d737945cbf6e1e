#pragma once

// What the team fight's screens share: the model, the texts, the ways out and the look of a countdown.

#include "Main/Game.h"
#include "NeedForFight/Model/NeedForFightProxy.h"
#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

#include <string>

class QCCTableView;
class QCCTableViewDataSource;
class QCCTableViewDelegate;
namespace engine {
class Label;
class Node;
class Sprite;
} // namespace engine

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

/// How a player shows in a room's place, a room's row and a friend's row: head, name, level and gear score.
struct PlayerLabels {
    engine::Sprite* head;
    engine::Label* name;
    engine::Label* level;
    engine::Label* gearScore;
};
void showPlayer(const PlayerLabels& shown, std::uint32_t avatar, std::string_view name, int level,
                std::int64_t gearScore);
void showPlayer(const PlayerLabels& shown, const qv_proto::TeamFightRoomActor& actor);

/// The table of a list of rooms or friends: from the top, its rows 22 points apart, no loading row, at the corner of
/// the list that holds it.
engine::Ref<QCCTableView> makeTable(QCCTableViewDataSource* rows, QCCTableViewDelegate* delegate, engine::Size size);
/// Puts a screen's list where the layout keeps a place of that size for it, and hides the places; again after the
/// screen was left.
void placeList(engine::Node& list, engine::Node& place, std::initializer_list<engine::Node*> sizes);

/// The difficulty that a formation of so many cards is matched to.
enum class Difficulty { None, Low, High };
Difficulty difficultyOf(int formationCards);

} // namespace TeamFightViews
