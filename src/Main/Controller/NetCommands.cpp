#include "Main/Controller/NetCommands.h"

#include "Chat/ChatNotifications.h"
#include "Common/UI/MessageBoxConf.h"
#include "Friend/Model/FriendProxy.h"
#include "Home/HomeNotifications.h"
#include "Login/LoginNotifications.h"
#include "Main/Controller/DefaultErrorCMD.h"
#include "Main/Controller/InitNetServiceCMD.h"
#include "Main/Controller/NoAnswerCMD.h"
#include "Main/Game.h"
#include "Main/Model/NetProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "NeedForFight/NeedForFightNotifications.h"
#include "Quest/QuestNotifications.h"
#include "net/base/Message.h"
#include "net/service/NetRequest.h"
#include "proto/login.h"
#include "proto/qvpkg.h"

using namespace qv_proto;

namespace {

constexpr auto kTexts = "ConnectMessage";

int quickLoginResult(const qvpkg& packet)
{
    if (const auto* ack = packet.as<ActorQuickLoginAck>())
        return ack->result;
    if (const auto* ack = packet.as<P91QuickLoginAck>())
        return ack->result;
    const auto* ack = packet.as<iToolsQuickLoginAck>();
    return ack ? ack->result : 0;
}

void catchUp()
{
    NetRequest::sendSyncDataRequest();
    mvc::send(ModuleNames::QUEST, QuestNotifications::CHECK_CLEAN_UP_STATE);
    NetRequest::sendGetBathHouseInfoReq();
    proxy<PlayerProxy>().askForCards(proxy<PlayerProxy>().m_nextCardIndex);
    mvc::send(ModuleNames::CHAT, ChatNotifications::RECONNECT_COMPLETED);
    mvc::send(ModuleNames::NEED_FOR_FIGHT, NeedForFightNotifications::RECONNECT_COMPLETED);
    proxy<FriendProxy>().reloadFriendData();
    mvc::send(ModuleNames::HOME, HomeNotifications::UPDATE_FREE_SUMMON_STATUS);
    NetRequest::sendGetOfflineFChatCountReq();
    NetRequest::sendEnterChatRoomReq(CHANNEL_WORLD_SPEAKER, 0, 0);
    NetRequest::sendGetLoginRewardStateReq();
}

void returnToServerList()
{
    proxy<NetProxy>().disposeSocket();
    mvc::core().sendNotification(Notifications::LOGIN_OUT_CMD);
    mvc::send(ModuleNames::LOGIN, LoginNotifications::SHOW_SELECT_SERVER_VIEW);
}

enum class WhileRetrying { ShowNothing, ShowReconnectBox };

void offerRetry(mvc::Command* asker, const char* textKey, WhileRetrying meanwhile)
{
    const auto onAnswer = [meanwhile](MessageBoxButton button) {
        if (button != MB_BUTTON_YES)
            return returnToServerList();
        if (meanwhile == WhileRetrying::ShowReconnectBox)
            mvc::core().sendNotification(Notifications::SHOW_RECONNECT_BOX);
        if (SocketService* service = proxy<NetProxy>().socketService())
            service->startUpdate();
    };
    const std::string& text = tr(textKey, kTexts);
    showMessageBox(
        MessageBoxConf::createMessageBoxConf(MB_TYPE_YES_NO, text.empty() ? textKey : text, asker, onAnswer));
}

} // namespace

void SendRequestCMD::execute(const mvc::Notification& notification)
{
    const auto* outgoing = notification.body<NetRequest::Outgoing>();
    if (!outgoing)
        return;
    if (SocketService* service = proxy<NetProxy>().socketService())
        outgoing->queued = service->send(outgoing->message);
    else
        engine::logInfo("Message Id = {} Droped,Because there is no connection", outgoing->message.m_head.m_reqId);
}

void PingReqCMD::execute(const mvc::Notification& notification)
{
    const auto* packet = notification.body<qvpkg>();
    if (const auto* ping = packet ? packet->as<ActorPingReq>() : nullptr)
        NetRequest::sendPingAck(ping->seq_id);
}

void QuackLoginAckCMD::execute(const mvc::Notification& notification)
{
    if (SocketService* service = proxy<NetProxy>().socketService())
        service->setQuickLoginFlag(false);
    engine::logInfo("[socket] reconnect done!");
    sendNotification(Notifications::HIDE_RECONNECT_BOX);

    const auto* packet = notification.body<qvpkg>();
    if (const int refusal = packet ? quickLoginResult(*packet) : 0)
        DefaultErrorCMD::defaultErrorExecute(refusal);
    else
        catchUp();
}

void NoNetworkCMD::execute(const mvc::Notification&)
{
    offerRetry(this, "CMNoNetwork", WhileRetrying::ShowReconnectBox);
}

void SocketReConnectFailedCMD::execute(const mvc::Notification&)
{
    offerRetry(this, "CMReConnectFail", WhileRetrying::ShowNothing);
}

void NoneRecoverNetworkFailCMD::execute(const mvc::Notification&)
{
    proxy<NetProxy>().disposeSocket();
    // The back key closes the box too, and would otherwise leave the player in a game without a connection.
    showMessageBox(MessageBoxConf::createMessageBoxConf(MB_TYPE_OK, tr("CMAccessTokenFail", kTexts), this,
                                                        [](MessageBoxButton) { returnToServerList(); }));
}

void addNetCommands(mvc::Facade& core)
{
    const auto arrivalOf = [](int msgId) { return fmt::format("{}_{}", Notifications::SERVER_ACK, msgId); };
    core.addCommand<NoneRecoverNetworkFailCMD>(Notifications::NETWORK_ACCESS_TOKEN_FAIL);
    core.addCommand<NoNetworkCMD>(Notifications::NO_NETWORK);
    core.addCommand<InitNetServiceCMD>(Notifications::INIT_SERVER);
    core.addCommand<SendRequestCMD>(Notifications::SERVER_REQ);
    core.addCommand<PingReqCMD>(arrivalOf(MsgId::ActorPingReq));
    for (const int reply : {MsgId::ActorQuickLoginAck, MsgId::P91QuickLoginAck, MsgId::iToolsQuickLoginAck})
        core.addCommand<QuackLoginAckCMD>(arrivalOf(reply));
    core.addCommand<SocketReConnectFailedCMD>(Notifications::SOCKET_RECONNECT_FAILED);
    // Whatever the request, a reply that came and could not be read is told like one that never came.
    core.addCommand<NoAnswerCMD>(Notifications::SERVER_ACK_LOST);
}
