#include "Main/AppDelegate.h"

#include "Login/LoginNotifications.h"
#include "Main/GameStartup.h"
#include "Main/ModuleNames.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Director.h"
#include "mvc/Facade.h"

using engine::Audio;
using engine::Director;

AppDelegate::~AppDelegate()
{
    // The process ends without destructors once the game has gone, so a thread that the game started and that has
    // finished is joined here: the directory's client, which the login lets go of a while after its answer.
    mvc::facade(ModuleNames::LOGIN).removeCommand(LoginNotifications::START_HLOX_CONNECT);
    Audio::instance().shutDown();
}

bool AppDelegate::didFinishLaunching()
{
    Director::instance().setDisplayStats(true);
    Director::instance().setAnimationInterval(1.0 / 60);
    GameStartup::startup();
    return true;
}

void AppDelegate::didEnterBackground()
{
    Director::instance().pause();
    Director::instance().stopAnimation();
    Audio::instance().pauseMusic();
}

void AppDelegate::willEnterForeground()
{
    Director::instance().resume();
    Director::instance().startAnimation();
    Audio::instance().resumeMusic();
}
