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

void SystemModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& system = mvc::facade(ModuleNames::SYSTEM);
    mvc::Facade& core = mvc::core();
    system.addCommand<GoodsAddInfoCMD>(SystemNotifications::GOODS_ADD_INFO);
    system.addMediator<SystemUIMediator>();
    system.addCommand<LoadNoticeDataCMD>(SystemNotifications::LOAD_NOTICE_DATA);
    system.addCommand<ShowNoticeCMD>(SystemNotifications::FIRST_SHOW_NOTICE);
    core.addCommand<GetMailListAckCMD>(NetNotifications::GET_MAIL_LIST_ACK);
    core.addCommand<GetMailAttachAckCMD>(NetNotifications::GET_MAIL_ATTACH_ACK);
    core.addCommand<DeleteMailAckCMD>(NetNotifications::DELETE_MAIL_ACK);
    core.addCommand<FeedBackAckCMD>(NetNotifications::FEEDBACK_ACK);
    core.addCommand<HasNewMailAckCMD>(NetNotifications::HAS_NEW_MAIL_ACK);
    core.addCommand<UnreadMailCountACKCMD>(NetNotifications::UNREAD_MAIL_COUNT_ACK);
    core.addCommand<BalanceQueryAckCMD>(NetNotifications::TOPUP_BALANCE_QUERY_ACK);
    core.addCommand<ReadMailAckCMD>(NetNotifications::READ_MAIL_ACK);
    core.addCommand<VIPChangeAckCMD>(NetNotifications::VIP_CHANGE_ACK);
    registerShareCommands();
    system.addProxy<MailProxy>();
    system.addProxy<PrizeProxy>();
    registerPrizeCommands();
    system.addMediator<PrizeUIMediator>();
    system.addProxy<VIPProxy>();
    system.addProxy<NoticeProxy>();
    system.addProxy<ShareProxy>();
    system.addMediator<MailMediator>();
    system.addMediator<NoticeMediator>();
    system.addMediator<VipUIMeidiator>();
    system.addMediator<GiftDetailUIMeditor>();
    system.addMediator<RecommendMediator>();

    engine::logInfo("system module inited.");
}
