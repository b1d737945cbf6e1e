/*
 * Connects the friend feature to the application when the startup notification runs this command.
 * Replies from the server and request timeouts are bound to commands on the core facade, while the
 * model, the mediators and the loading of chat history go on the friend module's own facade. A
 * name from NetNotifications is therefore handled on the first, and INIT_FRIEND_CHAT_RECORD on the
 * second.
 */
#include "Main/Controller/ModulesStartupCMD.h"

#include "Friend/Controller/FriendChatCommands.h"
#include "Friend/Controller/FriendCommands.h"
#include "Friend/FriendNotifications.h"
#include "Friend/Model/FriendProxy.h"
#include "Friend/View/FriendChatMediator.h"
#include "Friend/View/FriendMediators.h"
#include "Main/NetNotifications.h"

void FriendModuleStartupCMD::execute(const mvc::Notification&)
{
    // A new reply needs its command bound here, on the core facade; a binding on the friend facade
    // below would belong to another set of notifications.
    mvc::Facade& core = mvc::core();
    core.addCommand<FriendListAckCMD>(NetNotifications::FRIENDLIST_ACK);
    core.addCommand<ActorSearchAckCMD>(NetNotifications::ACTORSEARCH_ACK);
    core.addCommand<FriendAddAckCMD>(NetNotifications::FRIENDADD_ACK);
    core.addCommand<FriendAddListAckCMD>(NetNotifications::FRIENDADDLIST_ACK);
    core.addCommand<FriendDelAckCMD>(NetNotifications::FRIENDDEL_ACK);
    core.addCommand<FriendAddConfirmAckCMD>(NetNotifications::FRIENDADDCONFIRM_ACK);
    core.addCommand<FriendVisitAckCMD>(NetNotifications::ACTOR_VISIT_FIREND_ACK);
    core.addCommand<FriendBeVisitedAckCMD>(NetNotifications::ACTOR_BE_VISIT_ACK);
    core.addCommand<FriendRankPosAckCMD>(NetNotifications::FRIEND_RANK_POS_ACK);
    core.addCommand<ArenaPosQueryAckCMD>(NetNotifications::ARENA_POS_QUERY_ACK);
    core.addCommand<SendFriendChatAckCMD>(NetNotifications::SEND_FCHAT_ACK);
    core.addCommand<GetOfflineFChatAckCMD>(NetNotifications::GET_OFFLINE_FCHAT_ACK);
    core.addCommand<OfflineFChatCountAckCMD>(NetNotifications::GET_OFFLINE_FCHAT_COUNT_ACK);
    core.addCommand<PushFriendChatAckCMD>(NetNotifications::PUSH_FCHAT_ACK);
    core.addCommand<FriendBuySlotAckCMD>(NetNotifications::FRIEND_SLOT_BUY_ACK);
    // The two timeouts are bound like replies, so a chat message or a list request that gets no
    // answer also ends in a command.
    core.addCommand<SendFriendChatTimeOutCMD>(NetNotifications::SEND_FCHAT_REQ_TIMEOUT);
    core.addCommand<FriendListAckTimeOutCMD>(NetNotifications::FRIENDLIST_REQ_TIMEOUT);
    core.addCommand<FriendAddNotifyAckCMD>(NetNotifications::FRIEND_FORCE_ADDING_NOTIFY_ACK);

    mvc::Facade& friends = mvc::facade(ModuleNames::FRIEND);
    // The model is registered ahead of the command and the mediators, so whatever looks it up from
    // then on finds it.
    friends.addProxy<FriendProxy>();
    friends.addCommand<ReadChatRecordFromDBCMD>(FriendNotifications::INIT_FRIEND_CHAT_RECORD);
    friends.addMediator<FriendMainMediator>();
    friends.addMediator<FriendShakeMediator>();
    friends.addMediator<FriendInviteMediator>();
    friends.addMediator<FriendRecommendMediator>();
    friends.addMediator<FriendBussinessCardMediator>();
    friends.addMediator<FriendChatMediator>();
    friends.addMediator<FriendSearchMediator>();
}
