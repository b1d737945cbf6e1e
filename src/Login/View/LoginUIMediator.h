#pragma once

#include "mvc/Roles.h"

class CreateRoleLayer;
class OrbkitLoginLayer;
class SelectServerLayer;

/// Shows the screens between the launch and the home screen, each as a scene of its own.
class LoginUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "LoginUIMediator";

    LoginUIMediator();

private:
    void _showSplash();
    void onDelayShowLogin();
    void showLoginView();
    void showSelectServerView();
    void onDelayServer();
    void onServerList(const mvc::Notification& notification);
    void showCreateRoleView();
    void showSelectCardView();
    void openHome(const mvc::Notification& notification);

    engine::Weak<OrbkitLoginLayer> m_loginLayer;
    engine::Weak<SelectServerLayer> m_serverLayer;
    engine::Weak<CreateRoleLayer> m_createRoleLayer;
};
