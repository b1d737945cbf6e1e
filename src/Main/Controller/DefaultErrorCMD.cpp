#include "Main/Controller/DefaultErrorCMD.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/MessageBoxConf.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Home/HomeNotifications.h"
#include "Login/LoginNotifications.h"
#include "Login/Model/LoginProxy.h"
#include "Main/Game.h"
#include "Main/Model/NetProxy.h"
#include "engine/action/Scheduler.h"
#include "engine/scene/Director.h"
#include "platform/PlatformAPI.h"
#include "proto/login.h"
#include "proto/qvpkg.h"

using namespace engine;

namespace {

constexpr int kStoreLoginExpired = 148;

/// The values of `msgType`; any other shows nothing.
enum class Shown { Floating = 0, BoxWithFollowUp = 1, PlainBox = 2, Reconnect = 4, LogInAgain = 5 };
/// The values of `enterActionType`.
enum class FollowUp { CloseClient = 1, LogOut, Reconnect, GoHome, SelectServer };

/// A fight may have been running at double speed.
void restoreSpeed()
{
    Scheduler::instance().setTimeScale(1);
}

void logOutTo(const char* loginNotification)
{
    mvc::core().sendNotification(Notifications::LOGIN_OUT_CMD);
    mvc::send(ModuleNames::LOGIN, loginNotification);
}

void doCloseClient()
{
    logDebug("doCloseClient");
    Director::instance().end();
}

void doLoginOut()
{
    logDebug("doLoginOut");
    restoreSpeed();
    logOutTo(LoginNotifications::SHOW_LOGIN_VIEW);
}

/// The connection repairs itself.
void doReconncent()
{
    logDebug("doReconncent");
}

void doGoHome()
{
    logDebug("doGoHome");
    restoreSpeed();
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}

void doSelectServer()
{
    logDebug("doSelectServer");
    restoreSpeed();
    logOutTo(LoginNotifications::SHOW_SELECT_SERVER_VIEW);
}

void doCloseConncent()
{
    logDebug("doCloseConncent");
    proxy<NetProxy>().disposeSocket();
}

void onMessageBoxClick(FollowUp followUp)
{
    switch (followUp) {
    case FollowUp::CloseClient: return doCloseClient();
    case FollowUp::LogOut: return doLoginOut();
    case FollowUp::Reconnect: return doReconncent();
    case FollowUp::GoHome: return doGoHome();
    case FollowUp::SelectServer: return doSelectServer();
    }
}

bool endsTheSession(FollowUp followUp)
{
    return followUp == FollowUp::CloseClient || followUp == FollowUp::LogOut || followUp == FollowUp::SelectServer;
}

void offerRefill(int code)
{
    if (code == ErrorRow::kNoEnergy)
        mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_WINDOW_ENERGY, true);
    else if (code == ErrorRow::kNoPkPoints)
        mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_WINDOW_PK, true);
}

} // namespace

void DefaultErrorCMD::defaultErrorExecute(int code)
{
    if (auto* command = dynamic_cast<DefaultErrorCMD*>(mvc::core().retrieveCommand(NOTIFICATION)))
        command->execute(code);
}

void DefaultErrorCMD::execute(const mvc::Notification& notification)
{
    const auto* packet = notification.body<qv_proto::qvpkg>();
    if (const auto* error = packet ? packet->as<qv_proto::DefaultErrorMsg>() : nullptr)
        execute(error->result);
}

void DefaultErrorCMD::execute(int code)
{
    if (code == 0)
        return;
    proxy<LoginProxy>().m_isLogining = false;
    mvc::send(ModuleNames::CONSOLIDATA, ConsolidataNotifications::SUMMON_STOP);

    const auto* error = configRow<qv_res::ErrorConfig>(code);
    if (!error)
        return showMessage(tr("defaultError", "common", code));
    logInfo("[ErrorConfig]id:{}, msgType:{}, enterActionType:{}", code, +error->msgType, +error->enterActionType);
    show(*error);

    if (code == kStoreLoginExpired && PlatformAPI::instance().platformType() == PlatformType::ITools) {
        PlatformAPI::instance().checkLogin();
        doSelectServer();
    }
}

void DefaultErrorCMD::show(const qv_res::ErrorConfig& error)
{
    const std::string_view text = ombrel_kbr::textOf(error.desc);
    const FollowUp followUp{error.enterActionType};
    switch (Shown{error.msgType}) {
    case Shown::Floating: floatRefusal(text); return offerRefill(error.id);
    case Shown::BoxWithFollowUp:
        showMessageBox(MessageBoxConf::createMessageBoxConf(
            MB_TYPE_OK, text, this, [followUp](MessageBoxButton) { onMessageBoxClick(followUp); }));
        if (endsTheSession(followUp))
            doCloseConncent();
        return;
    case Shown::PlainBox: return showMessage(text);
    case Shown::Reconnect: return doReconncent();
    case Shown::LogInAgain: return logOutTo(LoginNotifications::LOGIN_SERVER);
    }
}
