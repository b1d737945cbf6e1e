#include "NeedForFight/View/Layer/TeamFightViews.h"

#include "Active/ActiveNotifications.h"
#include "Common/UI/ScreenLink.h"
#include "Common/Util/Saturate.h"
#include "Home/HomeNotifications.h"
#include "Main/Global.h"
#include "NeedForFight/NeedForFightNotifications.h"

namespace TeamFightViews {

namespace {

constexpr int kMostLowCards = 4;
constexpr int kHighCards = 5;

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
    if (teamFight().status.today_times > 1)
        goToActivityHub();
    else
        post(NeedForFightNotifications::SHOW_NEED_FOR_FIGHT_LAYER);
}

std::string gearScoreText(std::int64_t score)
{
    return std::to_string(score);
}

int serverNow()
{
    return static_cast<int>(Global::serverTime());
}

int secondsUntil(std::int64_t time)
{
    return saturate(time - static_cast<std::int64_t>(Global::serverTime()));
}

Difficulty difficultyOf(int formationCards)
{
    if (formationCards >= 1 && formationCards <= kMostLowCards)
        return Difficulty::Low;
    return formationCards == kHighCards ? Difficulty::High : Difficulty::None;
}

} // namespace TeamFightViews
