/*
 * Registers what the world boss needs when its module starts. Mediators, proxies and the command
 * that shows a fight's result go on the boss facade, while the commands for server replies go on
 * the core facade, one for each reply's notification.
 */
#include "Main/Controller/ModulesStartupCMD.h"

#include "Boss/BossNotifications.h"
#include "Boss/Controller/BossCommands.h"
#include "Boss/Controller/BossReplies.h"
#include "Boss/Model/BossProxy.h"
#include "Boss/View/BossMediator.h"
#include "Main/NetNotifications.h"

using Net = NetNotifications;

void BossModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& boss = mvc::facade(ModuleNames::BOSS);
    mvc::Facade& core = mvc::core();
    boss.addMediator<BossMediator>();
    boss.addMediator<BossRankMediator>();
    boss.addProxy<BossRankProxy>();
    boss.addProxy<BossProxy>();
    boss.addCommand<ShowBossResultCMD>(BossNotifications::SHOW_BOSS_RESULT);
    // Replies are listened for on the core facade, so these commands reach the boss's mediators by
    // sending to ModuleNames::BOSS.
    core.addCommand<MyBossRankAckCMD>(Net::GLOBALBOSS_SELFRANK_ACK);
    core.addCommand<BossPageRankAckCMD>(Net::GLOBALBOSS_PAGERANK_ACK);
    core.addCommand<BossLatestAttackAckCMD>(Net::GLOBALBOSS_LATEST_ATTACK_ACK);
    core.addCommand<BossStatusAckCMD>(Net::GLOBALBOSS_STATUS_ACK);
    core.addCommand<BossResetCDAckCMD>(Net::GLOBALBOSS_RESET_CD_ACK);
    core.addCommand<BossAttackAckCMD>(Net::GLOBALBOSS_ATTACK_ACK);
    core.addCommand<GlobalBossInstantRankAckCMD>(Net::GLOBALBOSS_INSTANT_RANK_ACK);
}
