#include "Common/UI/GameScreen.h"

#include "Common/UI/PopupLayer.h"
#include "Main/Game.h"
#include "Main/Global.h"

namespace {

bool takesKeys()
{
    return !Global::g_isCinematicRunning && !PopupLayer::isAnyOpen();
}

} // namespace

void GameScreen::onBackKey()
{
    if (takesKeys())
        goBack();
}

void GameScreen::onMenuKey()
{
    if (takesKeys())
        navigate();
}

void GameScreen::navigate()
{
    mvc::core().sendNotification(Notifications::SHOW_NAVIGATION);
}
