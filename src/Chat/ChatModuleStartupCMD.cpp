/*
 * Wires up the chat module by registering its mediator, commands and proxies. Two facades are
 * involved: the chat facade carries the module's own notifications, while the core facade carries
 * those from the network. A command registered on the wrong one would not hear its notification.
 */
#include "Main/Controller/ModulesStartupCMD.h"

#include "Chat/ChatNotifications.h"
#include "Chat/Controller/ChatCommands.h"
#include "Chat/Controller/FlowerCommands.h"
#include "Chat/Controller/LampCommands.h"
#include "Chat/Controller/VoiceCommands.h"
#include "Chat/Model/ChatProxy.h"
#include "Chat/Model/LampProxy.h"
#include "Chat/View/ChatMediator.h"

// The notification's body is not used; being executed is the whole signal.
void ChatModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& chat = mvc::facade(ModuleNames::CHAT);
    mvc::Facade& core = mvc::core();
    chat.addMediator<ChatMediator>();
    // These five are the ChatNotifications that run a command.
    chat.addCommand<GetRecentLampCMD>(ChatNotifications::GET_RECNENT_LAMP);
    chat.addCommand<CheckPrevMessageCompleteCMD>(ChatNotifications::CHECK_PREV_MESSAGE_COMPLETED);
    chat.addCommand<CheckBigSpeakMsgShowCMD>(ChatNotifications::CHECK_BIG_SPEAK_MESSAGE_SHOW);
    chat.addCommand<ChatSentenceClickCMD>(ChatNotifications::CHAT_SENTENCE_TOUCHED);
    chat.addCommand<CheckNationNewMsgCMD>(ChatNotifications::CHECK_NATION_NEW_MSG);
    // From here on the names come from NetNotifications. SEND_FLOWER_ACK exists in
    // ChatNotifications too, so the prefix must match the facade.
    core.addCommand<ChatRecieveMessageAckCMD>(NetNotifications::RECEIVE_MESSAGE_ACK);
    core.addCommand<EnterChatRoomAckCMD>(NetNotifications::ENTER_CHAT_ROOM_ACK);
    core.addCommand<QuitChatRoomAckCMD>(NetNotifications::QUIT_CHAT_ROOM_ACK);
    core.addCommand<GetRecentLampAckCMD>(NetNotifications::GET_RECENT_REVOLVING_LAMP_ACK);
    core.addCommand<GetNationMiniInfoAckCMD>(NetNotifications::GET_MERGED_NATION_MINI_INFO_ACK);
    core.addCommand<SendMessageAckCMD>(NetNotifications::SEND_MESSAGE_ACK);
    core.addCommand<SendVoiceMessageAckCMD>(NetNotifications::SEND_VOICE_MESSAGE_ACK);
    core.addCommand<GetVoiceMessageAckCMD>(NetNotifications::GET_VOICE_MESSAGE_ACK);
    core.addCommand<QueryPlayerExtroInfoAck>(NetNotifications::QUERY_PLAYER_EXTRA_INFO_ACK);
    core.addCommand<GetPrevMessageAckCMD>(NetNotifications::GET_PREV_CHANNEL_MESSAGE_ACK);
    core.addCommand<GetFlowerStatAckCMD>(NetNotifications::GET_FLOWER_STAT_ACK);
    core.addCommand<SendFlowerAckCMD>(NetNotifications::SEND_FLOWER_ACK);
    core.addCommand<GetFlowerTopTenAckCMD>(NetNotifications::GET_FLOWER_TOP_TEN_ACK);
    // Each of the three flower requests, to send, for the statistics and for the top ten, has a
    // timeout command beside its reply command, so both outcomes are handled.
    core.addCommand<SendFlowerReqTimeoutCMD>(NetNotifications::SEND_FLOWER_REQ_TIMEOUT);
    core.addCommand<GetFlowerStatReqTimeoutCMD>(NetNotifications::GET_FLOWER_STAT_REQ_TIMEOUT);
    core.addCommand<GetFlowerTopTenReqTimeoutCMD>(NetNotifications::GET_FLOWER_TOP_TEN_REQ_TIMEOUT);
    core.addCommand<KingLoginBroadcastAckCMD>(NetNotifications::KING_LOGIN_BROADCAST_ACK);
    core.addCommand<VipLoginBroadcastAckCMD>(NetNotifications::VIP10_LOGIN_BROADCAST_ACK);
    chat.addProxy<ChatProxy>();
    chat.addProxy<LampProxy>();
    // No include above is named after this proxy; its declaration comes in through one of the
    // others, so take care when trimming them.
    chat.addProxy<TopFlowerProxy>();

    engine::logInfo("chat module startup");
}
