/*
 * Connects the login module and sets it going: server replies are bound to commands on the core
 * facade, while the module's own notifications, its mediator and its proxy belong to the login
 * facade. All of this comes before the two notifications at the end, because a notification
 * reaches only what is already registered.
 */
#include "Main/Controller/ModulesStartupCMD.h"

#include "Home/Controller/AccountCommands.h"
#include "Login/Controller/CheckOrbkitLoginCMD.h"
#include "Login/Controller/LoginReplies.h"
#include "Login/Controller/StartConnectHloxServerCMD.h"
#include "Login/LoginNotifications.h"
#include "Login/Model/LoginProxy.h"
#include "Login/View/LoginUIMediator.h"
#include "Main/NetNotifications.h"

void LoginModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& core = mvc::core();
    mvc::Facade& login = mvc::facade(ModuleNames::LOGIN);

    core.addCommand<GetLoginAckCMD>(NetNotifications::ACTORLOGIN_ACK);
    core.addCommand<GetZaphLoginAckCMD>(NetNotifications::ZAPH_ACCOUNT_LOGIN_ACK);
    core.addCommand<Get91LoginAckCMD>(NetNotifications::P91_LOGIN_ACK);
    core.addCommand<GetIToolsLoginAckCMD>(NetNotifications::ITOOLS_LOGIN_ACK);
    core.addCommand<GetActorNewAckCMD>(NetNotifications::ACTORNEW_ACK);
    // The key comes from the request type and not from a reply, since this command runs when no
    // reply has come.
    core.addCommand<ActorNewTimeOutCMD>(timeOutOf<qv_proto::ActorNewReq>());
    core.addCommand<GenerateNameAckCMD>(NetNotifications::GENERATE_NAME_ACK);
    core.addCommand<ChooseFirstCardAckCMD>(NetNotifications::CHOOSE_FIRST_CARD_ACK);
    core.addCommand<QueryAccountAckCMD>(NetNotifications::QUERY_ACCOUNT_ACK);
    core.addCommand<BindGuestAccountAckCMD>(NetNotifications::BIND_GUEST_ACCOUNT_ACK);
    core.addCommand<GetTransferableServerListAckCMD>(NetNotifications::GET_TRANSFERABLE_SERVER_LIST_ACK);
    core.addCommand<ChangeServerAckCMD>(NetNotifications::CHANGE_SERVER_ACK);
    core.addCommand<LoginDefaultErrorMsgCMD>(LoginDefaultErrorMsgCMD::NOTIFICATION);
    login.addCommand<CheckOrbkitLoginCMD>(LoginNotifications::CHECK_ORBKIT_LOGIN);
    login.addCommand<StartConnectHloxServerCMD>(LoginNotifications::START_HLOX_CONNECT);
    login.addMediator<LoginUIMediator>();
    login.addProxy<LoginProxy>();

    engine::logInfo("login module startup");
    login.sendNotification(LoginNotifications::SHOW_SPLASH);
    // This first send only starts the fetch and brings no "hloxComplete" by itself. A screen that
    // wants the list has to send the same notification again.
    login.sendNotification(LoginNotifications::START_HLOX_CONNECT);
}
