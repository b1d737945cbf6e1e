/*
 * Sends the title bar's two buttons and the device's back and menu keys to the same pair of
 * virtual handlers; only the keys ask takesKeys() first, since the buttons are bound to the
 * handlers directly.
 */
#include "Common/UI/GameScreen.h"

#include "Common/UI/PopupLayer.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "engine/layout/Binder.h"

bool GameScreen::takesKeys()
{
    return !Global::g_isCinematicRunning && !PopupLayer::isAnyOpen();
}

void GameScreen::bindTitleBar(engine::Binder& layout)
{
    layout.selector("onBackHomeClick", &GameScreen::goBack);
    layout.selector("onNavigationClick", &GameScreen::navigate);
}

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
