#pragma once

#include "mvc/Roles.h"

/// The core facade's own mediator. It listens for nothing.
class MainUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "MainUIMediator";
};

/// Takes the player home on "showNavigation".
class NavigationMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "NavigationMediator";
    NavigationMediator();
};

/// Plays music and effects for the `SoundNotifications`, as far as the player's two switches allow.
class SoundMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "SoundMediator";
    SoundMediator();

private:
    void onRegister() override;
    void playByKey(const mvc::Notification& notification);
    void playMusic(const std::string& path);

    /// Asking again for the music that is playing does not restart it.
    std::string m_musicPath;
};
