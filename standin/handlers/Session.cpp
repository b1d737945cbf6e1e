// Signing in through each channel, the player's numbers at login and on request, and the ping's answer.

#include "standin/handlers/Session.h"

#include "proto/login.h"
#include "proto/player.h"
#include "standin/Feature.h"
#include "standin/handlers/Character.h"
#include "standin/handlers/Conquests.h"
#include "standin/handlers/Rules.h"

using namespace qv_proto;

namespace standin {
namespace {

// Answers the sign-in of each channel, the full login and the later requests for the player's
// numbers. The describe helpers each fill one group of fields; those with an auto reply serve
// several reply types that share field names. logIn joins most of them with the leader, team and
// bag, while syncData gives a shorter set that pushPlayerData also sends unasked. What they tell
// is read from the call's account and clock and changes nothing in the account's numbers.
void describeAccount(const Call& call, auto& ack)
{
    ack.need_create_actor = call.account.actor.name.empty();
    ack.actor_id = call.account.actor.id;
}

// The two next_inc fields are seconds still to wait, not times: with nextEnergyAt at 1300 and now
// at 1000 the reply says 300, and 0 once the time has passed. syncData fills its own, as its reply
// names them differently.
void describePoints(const Call& call, auto& ack)
{
    const Actor& actor = call.account.actor;
    ack.server_time = static_cast<std::int32_t>(call.now);
    ack.energy = actor.energy;
    ack.energy_max = actor.energyMax;
    ack.pkvalue = actor.pk;
    ack.pkvalue_max = actor.pkMax;
    ack.next_inc_energy_time = secondsUntil(call, actor.nextEnergyAt);
    ack.next_inc_pkvalue_sec = secondsUntil(call, actor.nextPkAt);
}

// Any reply passed here must have all six fields under these names, or the template does not
// compile.
void describeStanding(const Account& account, auto& ack)
{
    ack.level = account.actor.level;
    ack.exp = account.actor.exp;
    ack.nation = account.actor.nation;
    ack.silver = account.silver();
    ack.stone = account.stone();
    ack.gold = account.gold();
}

/// A bag with more kinds than the reply has room for is cut short.
void describeBag(const Account& account, ActorLoginAck& ack)
{
    for (const Goods& item : account.goodsOf(GOODS_KIND_ITEM))
        if (Goods* slot = ack.add_items())
            *slot = item;
    for (const Goods& chest : account.goodsOf(GOODS_KIND_CHEST))
        if (Goods* slot = ack.add_chests())
            *slot = chest;
    ack.cardbag_capacity = ack.equipbag_capacity = kBagCapacity;
    // The totals count everything held, not what this reply carries; listCards hands the cards out
    // in ranges.
    ack.total_cards_count = account.cards.size();
    ack.total_equip_count = account.equipment.size();
}

void logIn(Call& call, const ActorLoginReq&, ActorLoginAck& ack)
{
    Account& account = call.account;
    ombrel_kbr::setText(ack.name, account.actor.name);
    ack.avatar = account.actor.avatar;
    ack.vip_level = account.actor.vipLevel;
    ack.topup_total = account.actor.topupTotal;
    ack.guild_coin = account.count(GOODS_KIND_MONEY, MONEY_GUILD_COIN);
    ack.card_leader_rid = account.leaderCard;
    ack.ferocious_mien = call.state<Leader>().aura;
    // The slot is taken before the id is tested, so an empty place still uses one up and the cards
    // keep their positions: a team of 0, 0, 0, 7 puts card 7 in the fourth slot.
    for (const std::uint32_t id : account.team)
        if (Card* slot = ack.add_team_cards(); slot && id != 0)
            *slot = account.card(id);
    describePoints(call, ack);
    describeStanding(account, ack);
    describeBag(account, ack);
    describeProgress(call, ack.dungeonProgress);
}

void syncData(Call& call, const SyncDataReq&, SyncDataAck& ack)
{
    const Account& account = call.account;
    describeStanding(account, ack);
    ack.energy = account.actor.energy;
    ack.inc_energy_sec = secondsUntil(call, account.actor.nextEnergyAt);
    ack.pkvalue = account.actor.pk;
    ack.inc_pkvalue_sec = secondsUntil(call, account.actor.nextPkAt);
    ack.sky_pearl_num = account.items(kSkyPearl);
    ack.land_pearl_num = account.items(kLandPearl);
    ack.spirit_pearl_num = account.items(kSpiritPearl);
    ack.soul_chip = account.items(kSoulChip);
    describeProgress(call, ack.dungeon_progress);
}

const Feature kSession("session", [](Routes& on) {
    on.newAccount([](Call& call) {
        call.account.grant(GOODS_KIND_MONEY, MONEY_SILVER, 1'000'000);
        call.account.grant(GOODS_KIND_MONEY, MONEY_STONE, 100'000);
        call.account.grant(GOODS_KIND_MONEY, MONEY_GOLD, 20'000);
    });
    // Erases the whole kind, so guild coins go along with silver, stone and gold.
    on.arrangement("penniless", [](Call& call) { call.account.bag.erase(GOODS_KIND_MONEY); });
    on.arrangement("exhausted", [](Call& call) { call.account.actor.energy = call.account.actor.pk = 0; });

    on.request([](Call& call, const ZaphAccountLoginReq&, ZaphAccountLoginAck& ack) {
        ombrel_kbr::setText(ack.openid, call.account.openId);
        describeAccount(call, ack);
    });
    on.request([](Call& call, const P91LoginReq&, P91LoginAck& ack) { describeAccount(call, ack); });
    on.request([](Call& call, const iToolsLoginReq&, iToolsLoginAck& ack) { describeAccount(call, ack); });
    on.request(logIn);

    on.request([](Call& call, const ActorQuickLoginReq&, ActorQuickLoginAck& ack) { describePoints(call, ack); });
    // The quick logins of these two channels are accepted and their replies left as they are.
    on.request([](Call&, const P91QuickLoginReq&, P91QuickLoginAck&) {});
    on.request([](Call&, const iToolsQuickLoginReq&, iToolsQuickLoginAck&) {});

    on.request(syncData);
    // The client's answer to a ping arrives like a request but wants no reply, so it is only taken
    // in.
    on.request([](Call&, const ActorPingAck&) {});
});

} // namespace

void pushPlayerData(Call& call)
{
    // syncData does not read its request, so an empty one serves, and a pushed update carries the
    // same fields as a requested one.
    syncData(call, {}, call.push<SyncDataAck>());
}

} // namespace standin
