/*
 * Turns the world boss's replies into state and notifications. Handlers write a reply into
 * BossProxy, BossRankProxy or RoundProxy, converting places, times and markers to the form the
 * views use. The notifications sent from here carry no data, so listeners read the proxies. An
 * attack also fills the battle and hands over to the fight module, or asks for the status again if
 * there is nothing to play.
 */
#include "Boss/Controller/BossReplies.h"

#include "Active/ActiveNotifications.h"
#include "Boss/BossNotifications.h"
#include "Boss/Model/BossProxy.h"
#include "Common/Util/Saturate.h"
#include "Fight/Controller/BattleFiller.h"
#include "Fight/FightNotifications.h"
#include "Main/Model/HintProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "net/service/NetRequest.h"
#include "proto/kbr/Text.h"

using namespace qv_proto;
using ombrel_kbr::textOf;

namespace {

// Converted to -1 in the proxies, which the views show as 0 after adding one.
constexpr std::uint16_t kUnranked = 0xFFFF;
/// The server lets a player attack a little after the cool-down it gives.
constexpr int kCooldownMargin = 2;
// Caps on the entries taken from one page and from one slice around the player, even if the reply
// yields more.
constexpr std::size_t kPageLength = 10;
constexpr std::size_t kSliceLength = 7;

void post(const char* name)
{
    mvc::send(ModuleNames::BOSS, name);
}

void setGold(std::int64_t gold)
{
    proxy<PlayerProxy>().player().m_gold = gold;
}

} // namespace

void BossStatusAckCMD::onSuccess(const GlobalBossStatusAck& ack)
{
    auto& boss = proxy<BossProxy>();
    boss.m_serverTime = ack.cur_time;
    boss.m_startTime = ack.start_time;
    boss.m_endTime = ack.end_time;
    boss.m_bossId = ack.boss_id;
    boss.m_bossGs = ack.boss_gs;
    boss.m_totalHp = ack.boss_total_hp;
    boss.m_currentHp = ack.boss_curr_hp;
    boss.m_isOpen = ack.is_open != 0;
    boss.m_myDamage = ack.damage;
    // The field has 16 bits, so a count of 65537 would be kept as 1.
    boss.m_attackCount = static_cast<std::uint16_t>(ack.atk_count & 0xFFFF);
    // The reply counts elements from 1, the proxy from 0. The subtraction is done in 64 bits so
    // that the lowest value can't overflow.
    boss.m_bossElement = saturate(std::int64_t{ack.boss_element} - 1);
    boss.m_rewardGroup = ack.reward_group;
    boss.m_rankOneRewardId = saturate(std::int64_t{ack.rank_one_reward_idx} + 1);
    // secondsToEnd() counts from this mark, so it must belong to the m_serverTime and m_endTime
    // just stored.
    boss.markStatusTime();
    // A reply of 30 gives a cool-down of 32 seconds, while zero or less means ready at once,
    // without the margin.
    boss.setAttackCd(ack.next_attack > 0 ? saturate(std::int64_t{ack.next_attack} + kCooldownMargin) : 0);
    boss.m_myDamageRate = bossDamageRate(ack.damage, ack.boss_total_hp);

    mvc::send(ModuleNames::ACTIVE, ActiveNotifications::BOSS_STATUS_DATA);
    post(BossNotifications::BOSS_RESET_CD);
    // The hint is lit only while the event is open and the boss has hit points left.
    proxy<HintProxy>().updateHint("activeBossNew", ack.boss_curr_hp != 0 && ack.is_open != 0 ? 1 : 0);
}

void BossResetCDAckCMD::onSuccess(const GlobalBossResetCDAck& ack)
{
    setGold(ack.gold);
    proxy<BossProxy>().setAttackCd(0);
    post(BossNotifications::ON_GOLD_CHANGED);
    post(BossNotifications::BOSS_RESET_CD);
}

void BossLatestAttackAckCMD::onSuccess(const GlobalBossLatestAttackAck& ack)
{
    auto& boss = proxy<BossProxy>();
    boss.m_attackerCount = ack.attack_actor_num;
    boss.m_currentHp = ack.boss_current_hp;
    boss.m_myRankIndex = ack.self_rank_idx == kUnranked ? -1 : ack.self_rank_idx;
    boss.m_lastAttackDamage = ack.attack_damage;
    // A reply with attack number 0 adds no line to the feed, though its other figures are taken.
    if (ack.attack_num != 0)
        boss.addLatestAttackInfo(textOf(ack.attacker), ack.attack_num, ack.attack_damage);
    post(BossNotifications::BOSS_LATEST_ATTACK_DATA_CHANGED);
}

void BossPageRankAckCMD::onSuccess(const GlobalBossPageRankAck& ack)
{
    auto& rank = proxy<BossRankProxy>();
    // Read before anything is appended: it proves that the page follows on, and it is the base for
    // the player's index in the whole list.
    const auto held = std::ssize(rank.m_pageRankList);
    const auto items = ack.each_items();
    const auto count = std::min(items.size(), kPageLength);
    // Only a page that is kept says where the player's entry is: another page leaves the mark where it was.
    if (ack.start_pos == rank.m_nextStartPos && rank.m_nextStartPos - 1 == held) {
        // With 10 entries held and a page of 10 from place 11, the list grows to 20 and the next
        // start is 21. An item_idx of 3 then marks entry 13, counted from 0.
        rank.m_pageRankList.insert(rank.m_pageRankList.end(), items.begin(), items.begin() + count);
        rank.m_nextStartPos = static_cast<int>(rank.m_pageRankList.size()) + 1;
        if (ack.item_idx >= 0 && ack.item_idx < static_cast<int>(count))
            rank.m_pageOwnEntryIndex = static_cast<int>(held) + ack.item_idx;
    } else {
        engine::logInfo("A page of the boss ranking from {} is dropped: {} entries are held", +ack.start_pos, held);
    }
    // An empty reply ends the paging even if total_count is larger. This is worked out after a
    // dropped page too, from the entries really held.
    rank.m_hasMore = ack.item_num != 0 && rank.m_pageRankList.size() < ack.total_count;
    post(BossNotifications::BOSS_PAGE_RANK_LIST_DATA_CHANGED);
}

void MyBossRankAckCMD::onSuccess(const GlobalBossSelfRankAck& ack)
{
    auto& rank = proxy<BossRankProxy>();
    rank.m_myRankIndex = ack.rank_idx;
    // Emptied before the check, so that an unranked player keeps no slice from an earlier reply.
    rank.m_myRankList.clear();
    rank.m_myRankPlaces.clear();
    rank.m_myOwnEntryIndex = -1;
    proxy<BossProxy>().m_myRankIndex = ack.rank_idx;
    if (ack.rank_idx != -1) {
        // The player's place less his index in the slice is the place of the first entry: place 20
        // at index 3 gives 17, so index 5 stands at 22.
        rank.m_myListFirstRank = saturate(std::int64_t{ack.rank_idx} - ack.item_idx);
        const auto items = ack.each_items();
        const auto count = std::min(items.size(), kSliceLength);
        // Empty entries are left out, and each kept one keeps the place it had in the reply.
        for (std::size_t i = 0; i < count; ++i) {
            if (items[i].avatar == 0)
                continue;
            // Matched by the index in the reply but stored as the index in the kept list: if only
            // entry 0 is empty, an item_idx of 3 becomes 2.
            if (static_cast<int>(i) == ack.item_idx)
                rank.m_myOwnEntryIndex = static_cast<int>(rank.m_myRankList.size());
            rank.m_myRankList.push_back(items[i]);
            rank.m_myRankPlaces.push_back(saturate(std::int64_t{rank.m_myListFirstRank} + static_cast<int>(i)));
        }
    }
    post(BossNotifications::MY_BOSS_RANK_LIST_DATA_CHANGED);
}

void BossAttackAckCMD::onReply(const GlobalBossAttackAck&)
{
    proxy<BossProxy>().m_skipFight = false;
}

void BossAttackAckCMD::onSuccess(const GlobalBossAttackAck& ack)
{
    // Sent before the fight's data is stored, and even when there are no rounds, so a listener
    // can't count on RoundProxy yet.
    post(BossNotifications::BOSS_ATTACK);
    BattleKind kind = BattleKind::worldBoss();
    kind.won = ack.att_won == 1;
    fillBattle(CombatRecord::inlineOf(ack), kind);
    auto& round = proxy<RoundProxy>();
    round.m_bossTotalHp = ack.total_hp;
    round.m_bossCurrentHp = ack.current_hp;
    round.m_bossId = ack.boss_id;
    round.m_bossDamage = static_cast<int>(ack.damage);
    round.m_bossIndex = proxy<BossProxy>().m_bossElement;
    if (round.m_roundList.empty()) {
        // Nothing to play: the page would wait for a battle that never comes.
        NetRequest::sendGlobalBossStatusReq();
        return;
    }
    setGold(ack.gold);
    mvc::send(ModuleNames::FIGHT, FightNotifications::ROUND_DATA_READY);
    post(BossNotifications::ON_GOLD_CHANGED);
}

void GlobalBossInstantRankAckCMD::onSuccess(const GlobalBossInstantRankAck& ack)
{
    auto& round = proxy<RoundProxy>();
    // The result popup reads this and the place below when it opens, so no notification is sent
    // here.
    round.m_bossDamage = static_cast<int>(ack.damage);
    // As in the feed, a player whom the ranking does not place stands at 65535.
    round.m_bossRankIndex = ack.self_rank_idx == kUnranked ? -1 : ack.self_rank_idx;
}
