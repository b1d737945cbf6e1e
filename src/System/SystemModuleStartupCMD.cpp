/*
 * Wires the system module into the application in a single call. Commands for the module's own
 * notifications go on the facade named `ModuleNames::SYSTEM`, commands for network answers go on
 * the core facade, and the proxies and mediators join the module's facade. After that, control
 * arrives through notifications: a name sent on a facade leads to the command registered there
 * under that name. A pair must therefore sit on the facade its sender uses.
 */
#include "Main/Controller/ModulesStartupCMD.h"

#include "Main/NetNotifications.h"
#include "System/Controller/MailCommands.h"
#include "System/Controller/NoticeCommands.h"
#include "System/Controller/PrizeCommands.h"
#include "System/Controller/ShareCommands.h"
#include "System/Controller/SystemCommands.h"
#include "System/Model/MailProxy.h"
#include "System/Model/NoticeProxy.h"
#include "System/Model/PrizeProxy.h"
#include "System/Model/ShareProxy.h"
#include "System/Model/VIPProxy.h"
#include "System/SystemNotifications.h"
#include "System/View/MailMediator.h"
#include "System/View/NoticeLayer.h"
#include "System/View/PrizeLayer.h"
#include "System/View/RecommendRewardLayer.h"
#include "System/View/SystemMediators.h"
#include "System/View/VIPLayer.h"

// Ignores the notification it is started with, so nothing in its payload can change what is
// registered.
void SystemModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& system = mvc::facade(ModuleNames::SYSTEM);
    mvc::Facade& core = mvc::core();
    system.addCommand<GoodsAddInfoCMD>(SystemNotifications::GOODS_ADD_INFO);
    // Registered ahead of the proxies and the other mediators. At this point this method has added
    // none of the proxies, so registration of this mediator must not count on them.
    system.addMediator<SystemUIMediator>();
    system.addCommand<LoadNoticeDataCMD>(SystemNotifications::LOAD_NOTICE_DATA);
    system.addCommand<ShowNoticeCMD>(SystemNotifications::FIRST_SHOW_NOTICE);
    system.addCommand<CheckRewardReachCMD>(SystemNotifications::CHECK_REWARD_REACH);
    system.addCommand<CardCollectionChangedCMD>(SystemNotifications::CARD_COLLECTION_CHANGED);
    system.addCommand<UpdateDayActiveCountCMD>(SystemNotifications::UPDATE_DAY_ACTIVE);
    // From here on the names come from `NetNotifications` and the target changes to `core`. A
    // command for a further network answer belongs in this block, one for a name in
    // `SystemNotifications` in the block above.
    core.addCommand<GetMailListAckCMD>(NetNotifications::GET_MAIL_LIST_ACK);
    core.addCommand<GetMailAttachAckCMD>(NetNotifications::GET_MAIL_ATTACH_ACK);
    core.addCommand<DeleteMailAckCMD>(NetNotifications::DELETE_MAIL_ACK);
    core.addCommand<GetEverydayActivityRewardListAckCMD>(NetNotifications::GET_EVERYDAY_ACTIVITY_REWARD_LIST_ACK);
    core.addCommand<GetEverydayActivityRewardAckCMD>(NetNotifications::GET_EVERYDAY_ACTIVITY_REWARD_ACK);
    core.addCommand<GetGrowthRewardListAckCMD>(NetNotifications::GET_GROWTH_REWARD_LIST_ACK);
    core.addCommand<GetGrowthRewardAckCMD>(NetNotifications::GET_GROWTH_REWARD_ACK);
    core.addCommand<GetSignInRewardListAckCMD>(NetNotifications::GET_SIGN_IN_REWARD_LIST_ACK);
    core.addCommand<GetSignInRewardAckCMD>(NetNotifications::GET_SIGN_IN_REWARD_ACK);
    core.addCommand<FeedBackAckCMD>(NetNotifications::FEEDBACK_ACK);
    core.addCommand<HasNewMailAckCMD>(NetNotifications::HAS_NEW_MAIL_ACK);
    core.addCommand<UnreadMailCountACKCMD>(NetNotifications::UNREAD_MAIL_COUNT_ACK);
    // Pair commands and answers by this list, not by their spelling: here the class name lacks the
    // TOPUP of its notification.
    core.addCommand<BalanceQueryAckCMD>(NetNotifications::TOPUP_BALANCE_QUERY_ACK);
    core.addCommand<ReadMailAckCMD>(NetNotifications::READ_MAIL_ACK);
    core.addCommand<SendInviterAckCMD>(NetNotifications::SEND_INVITER_ACK);
    core.addCommand<GetMyInviteListAckCMD>(NetNotifications::GET_MY_INVITE_LIST_ACK);
    core.addCommand<GetMyInviteRewardAckCMD>(NetNotifications::GET_MY_INVITE_REWARD_ACK);
    core.addCommand<NotifiInviteFriendRewardAckCMD>(NetNotifications::NOTIFY_INVITE_FRIEND_REWARD_ACK);
    core.addCommand<VIPChangeAckCMD>(NetNotifications::VIP_CHANGE_ACK);
    core.addCommand<NewRewardNotificationAckCMD>(NetNotifications::NEW_REWARD_NOTIFICATION_ACK);
    core.addCommand<ShareAckCMD>(NetNotifications::SHARE_ACK);
    core.addCommand<GetShareStatusAckCMD>(NetNotifications::GET_SHARE_STATUS_ACK);
    core.addCommand<ResetInviterAckCMD>(NetNotifications::RESET_INVITER_ACK);
    // Easily confused with `GET_INVITEES_INFO_LIST_ACK`, a separate answer that goes to
    // `SRGetInviteeRewardListAckCMD`.
    core.addCommand<GetInviteesListAckCMD>(NetNotifications::GET_INVITEES_LIST_ACK);
    core.addCommand<GetInviteLoginRewardCountAckCMD>(NetNotifications::GET_INVITE_LOGIN_REWARD_COUNT_ACK);
    core.addCommand<GetInviteLoginRewardAckCMD>(NetNotifications::GET_INVITE_LOGIN_REWARD_ACK);
    core.addCommand<NotifyInviteLoginRewardAckCMD>(NetNotifications::NOTIFY_INVITE_LOGIN_REWARD_ACK);
    core.addCommand<SRGetInviteeRewardCountAckCMD>(NetNotifications::GET_INVITEE_REWARD_COUNT_ACK);
    core.addCommand<SRGetInviteeRewardListAckCMD>(NetNotifications::GET_INVITEES_INFO_LIST_ACK);
    core.addCommand<SRPullInviteeRewardAckCMD>(NetNotifications::GET_INVITEE_REWARD_ACK);
    core.addCommand<SRGetInviterRewardCountAckCMD>(NetNotifications::GET_INVITER_REWARD_COUNT_ACK);
    core.addCommand<SRGetInviterRewardListAckCMD>(NetNotifications::GET_INVITER_INFO_ACK);
    core.addCommand<SRPullInviterRewardAckCMD>(NetNotifications::GET_INVITER_REWARD_ACK);
    // These two are commands like the rest, though their class names do not end in CMD.
    core.addCommand<SRInviteeRewardNotify>(NetNotifications::INVITEE_REWARD_NOTIFY_ACK);
    core.addCommand<SRInviterRewardNotify>(NetNotifications::INVITER_REWARD_NOTIFY_ACK);
    // The proxies precede the remaining mediators, so a mediator that looks one of them up while
    // being registered finds it.
    system.addProxy<MailProxy>();
    system.addProxy<PrizeProxy>();
    system.addProxy<VIPProxy>();
    system.addProxy<NoticeProxy>();
    system.addProxy<ShareProxy>();
    system.addMediator<MailMediator>();
    system.addMediator<NoticeMediator>();
    system.addMediator<PrizeUIMediator>();
    system.addMediator<VipUIMeidiator>();
    system.addMediator<GiftDetailUIMeditor>();
    system.addMediator<RecommendMediator>();

    // Logged last, so the line appears only once every registration above has returned.
    engine::logInfo("system module inited.");
}
