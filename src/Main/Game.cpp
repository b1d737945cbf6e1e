/*
 * Turns the short calls that features use into dictionary lookups or notifications to the core.
 * The senders therefore know nothing of the mediators and commands that show a text, play a sound
 * or replace a scene.
 */
#include "Main/Game.h"

#include "Common/Data/StringSetting.h"

const std::string& tr(std::string_view key, std::string_view table)
{
    return StringSetting::instance().getStringForKey(key, table);
}

std::string trOr(std::string_view text, std::string_view key, std::string_view table)
{
    const auto& texts = StringSetting::instance();
    // Both branches become a `string_view`, so only the text that is chosen gets copied, into the
    // returned string.
    return std::string(texts.hasString(key, table) ? texts.getStringForKey(key, table) : text);
}

void floatMessage(std::string_view text, const char* style)
{
    mvc::core().sendNotification(style, text);
}

void showMessage(std::string_view text)
{
    mvc::core().sendNotification(Notifications::SHOW_MESSAGE, text);
}

void playSound(std::string_view key)
{
    mvc::core().sendNotification(SoundNotifications::PLAY_MUSIC, key);
}

void stopMusic()
{
    mvc::core().sendNotification(SoundNotifications::STOP_MUSIC);
}

void stopAllEffects()
{
    mvc::core().sendNotification(SoundNotifications::STOP_ALL_EFFECTS);
}

void changeScene(engine::Node* layer, std::string_view layoutFile)
{
    mvc::core().sendNotification(Notifications::CHANGE_SCENE, SceneChange{layer, std::string(layoutFile)});
}
