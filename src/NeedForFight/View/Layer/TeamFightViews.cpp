/*
 * Holds what the team fight's screens have in common: ways out of them, texts and times, the match
 * of a formation to a difficulty, and helpers to show a player or place a list. The functions keep
 * no state of their own; they read the shared model and the server's clock when called.
 */
#include "NeedForFight/View/Layer/TeamFightViews.h"

#include "Active/ActiveNotifications.h"
#include "Common/UI/QCCTableView.h"
#include "Common/UI/ScreenLink.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Common/Util/Saturate.h"
#include "Home/HomeNotifications.h"
#include "Main/Global.h"
#include "NeedForFight/NeedForFightNotifications.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

namespace TeamFightViews {

namespace {

constexpr int kMostLowCards = 4;
constexpr int kHighCards = 5;
constexpr float kRowGap = 22;

} // namespace

void post(const char* name)
{
    mvc::send(ModuleNames::NEED_FOR_FIGHT, name);
}

void goHome()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}

void goToActivityHub()
{
    ScreenLink::open(ModuleNames::ACTIVE, ActiveNotifications::SHOW_NFF_LAYER);
}

void leaveAfterTheFights()
{
    // With today_times at 2 or more the hub opens; at 0 or 1 the entry page does.
    if (teamFight().status.today_times > 1)
        goToActivityHub();
    else
        post(NeedForFightNotifications::SHOW_NEED_FOR_FIGHT_LAYER);
}

std::string gearScoreText(std::int64_t score)
{
    // A "%d" format would read only an int; this way 5000000000 is written in full.
    return std::to_string(score);
}

int serverNow()
{
    return static_cast<int>(Global::serverTime());
}

int secondsUntil(std::int64_t time)
{
    // The difference is taken in 64 bits and only then narrowed, so a distant time can't wrap
    // around. A time of 100 at server time 130 gives -30.
    return saturate(time - static_cast<std::int64_t>(Global::serverTime()));
}

// One to four cards are Low and exactly five are High; zero, a negative count or six and more give
// None.
Difficulty difficultyOf(int formationCards)
{
    if (formationCards >= 1 && formationCards <= kMostLowCards)
        return Difficulty::Low;
    return formationCards == kHighCards ? Difficulty::High : Difficulty::None;
}

// All four pointers must be set, as they are used without a test.
void showPlayer(const PlayerLabels& shown, std::uint32_t avatar, std::string_view name, int level,
                std::int64_t gearScore)
{
    CharacterSourceUtil::showHead(shown.head, avatar);
    shown.name->setText(std::string(name));
    shown.level->setText(engine::formatText("%d", level));
    shown.gearScore->setText(gearScoreText(gearScore));
}

void showPlayer(const PlayerLabels& shown, const qv_proto::TeamFightRoomActor& actor)
{
    showPlayer(shown, static_cast<std::uint32_t>(actor.avatar), ombrel_kbr::textOf(actor.actor_name), actor.level,
               actor.gear_score);
}

engine::Ref<QCCTableView> makeTable(QCCTableViewDataSource* rows, QCCTableViewDelegate* delegate, engine::Size size)
{
    // The table is returned without a parent; the caller has to add it to its list layer.
    engine::Ref<QCCTableView> table = QCCTableView::create(rows, size);
    table->setDelegate(delegate);
    table->setRowGap(kRowGap);
    table->setHasExtraData(false);
    table->setPosition({0, 0});
    return table;
}

void placeList(engine::Node& list, engine::Node& place, std::initializer_list<engine::Node*> sizes)
{
    // A list that already has a parent stays where it is, so repeated calls neither move it nor
    // add it twice.
    if (list.parent())
        return;
    list.setPosition(place.boundingBox().origin);
    place.parent()->addChild(&list, place.zOrder());
    // Only the nodes passed in sizes are hidden; the place itself stays visible unless it is among
    // them.
    for (engine::Node* size : sizes)
        size->setVisible(false);
}

} // namespace TeamFightViews
