#include "Main/AppDelegate.h"

#include "Main/GameStartup.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Director.h"

using engine::Audio;
using engine::Director;

AppDelegate::~AppDelegate()
{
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
