// The team and its leader, the cheer cards, the leader skill in use, and the cards that three made-up friends lend.

#include "standin/handlers/Formation.h"

#include "proto/formation.h"
#include "proto/login.h"
#include "res/table/TableSet.h"
#include "standin/handlers/Equipment.h"
#include "standin/handlers/Rules.h"

#include <set>

using namespace qv_proto;

namespace standin {
namespace {

// Both lists are indexed by slot with 0 for an empty one: setTeam pads or cuts the team to seven
// places, and a change of one cheer card pads that list to twenty.
constexpr std::size_t kTeamSlots = 7, kCheerSlots = 20;
// The team may hold this many cards fewer than its open places, so a player with five open places
// can fill three of them.
constexpr int kSpareSlots = 2;
// The rest is half an hour, counted in the seconds of call.now, and the price is paid in gold.
constexpr int kRestSeconds = 1800, kWakePrice = 20;

// The id is what a request names as the card's owner and what Formation keeps as its lender; the
// card's own data stay in this table and are not saved.
struct Lender {
    std::uint32_t id;
    const char* name;
    CardMiniInfo card;
};
// The order matters to makeTactician, which puts the second entry to rest. An id that a saved
// formation may still hold has to stay here, because lender() refuses one it cannot find.
constexpr std::array kLenders{
    Lender{9001, "Marigold", {.card_rid = 900101, .ptt_id = 4020, .level = 12}},
    Lender{9002, "Bartholomew the Unhurried", {.card_rid = 900201, .ptt_id = 3030, .level = 15, .grow = 1}},
    Lender{9003, "Quill", {.card_rid = 900301, .ptt_id = 2010, .level = 30}},
};

// The id 0, which stands for no lender, is refused like any unknown one, so callers test for it
// first.
const Lender& lender(std::uint64_t id)
{
    const auto found = std::ranges::find(kLenders, id, &Lender::id);
    require(found != kLenders.end());
    return *found;
}

// A friend who has not lent yet gets an entry with the end 0 here, since operator[] inserts it; so
// even listing the friends can write to the state. A result of 0 is what setReinforcement takes as
// rested.
int restLeft(Call& call, const Lender& resting)
{
    return secondsUntil(call, call.state<Formation>().restEnds[resting.id]);
}

// The row follows the account's present level, so places open as soon as the level changes and
// nothing about them is stored.
const qv_res::TacticUnlock& unlocks(const Call& call)
{
    return rowOf<qv_res::TacticUnlock>(call, call.account.actor.level);
}

bool isInTeam(const Call& call, std::uint64_t cardId)
{
    // Empty slots hold 0, so without the first test the id 0 would count as a team card whenever a
    // slot is empty.
    return cardId != 0 && std::ranges::count(call.account.team, cardId) > 0;
}

/// Null for an empty slot, and for a card that has been sold or fed since.
const Card* ownedCard(const Account& player, std::uint32_t cardId)
{
    const auto& cards = player.cards;
    const auto found = std::ranges::find_if(cards, [&](const Card& card) { return card.id == cardId; });
    // The pointer leads into the account's own cards, so it must not be kept across a change to
    // them.
    return found != cards.end() ? &*found : nullptr;
}

/// Each card must be owned and have one place, and each place must be open.
void checkPlaces(Call& call)
{
    // Both loops share this set, so a card that stands in the team is refused as a cheer card too.
    std::set<std::uint32_t> placed;
    const auto place = [&](std::uint32_t cardId, bool isOpen) {
        // An empty slot passes even where the place is closed. For a card the insertion comes
        // last, and it fails for an id that was placed before, which is how a duplicate is
        // refused.
        require(cardId == 0 || (isOpen && ownedCard(call.account, cardId) && placed.insert(cardId).second));
    };
    const auto& open = unlocks(call);
    for (int slot = 0; const std::uint32_t cardId : call.account.team)
        place(cardId, TacticUnlockConfManager::checkPosUnlock(slot++, &open));
    // This has to stand between the loops, while the set holds the team alone; after the second
    // one the cheer cards would count against the limit. At least one team card is needed.
    require(!placed.empty() && std::ssize(placed) <= TacticUnlockConfManager::getUnlockCount(&open) - kSpareSlots);
    // A cheer card that is no longer owned counts as an empty slot, so selling one does not block
    // later changes, whereas a team card that is gone is refused. With a furnaceCount of 3, slots
    // 0, 1 and 2 are open.
    for (int slot = 0; const std::uint32_t cardId : call.state<Formation>().cheer)
        place(ownedCard(call.account, cardId) ? cardId : 0, slot++ < open.furnaceCount);
}

/// A leader who leaves is succeeded by the card that takes its slot.
void setTeam(Call& call, const std::vector<std::uint64_t>& cardIds)
{
    Account& account = call.account;
    // The slot must be taken before the new team overwrites the old. A leader in slot 2 who leaves
    // is followed by the new card in slot 2; one not found in a team of seven gives 7, which the
    // remainder below turns into slot 0.
    const auto leaderSlot = std::ranges::find(account.team, account.leaderCard) - account.team.begin();
    account.team.assign(cardIds.begin(), cardIds.end());
    // A short list is filled up with 0 and a long one is cut, so the team has its seven places
    // whatever the request held.
    account.team.resize(kTeamSlots);
    if (!isInTeam(call, account.leaderCard))
        account.leaderCard = account.team[leaderSlot % kTeamSlots];
    // A friend's card stands in for one particular team card, so it is given up when that card
    // leaves. Setting the lender to 0 is enough, as replacedCard is not used without one.
    if (auto& formation = call.state<Formation>(); !isInTeam(call, formation.replacedCard))
        formation.lender = 0;
    // The check reads the account and the stored cheer cards, so it has to come after the new team
    // is written.
    checkPlaces(call);
}

/// A card's own statistics at its level and growth.
Statistics baseOf(const Call& call, const Card& card)
{
    // Rows follow each other by level from level 1 on: with a first row of 500, a card of level 12
    // uses row 511.
    const int firstRow = cardValue(call, card.ptt_id, "property_id");
    const auto* row = call.tables.row<qv_res::CardProperty>(firstRow + card.level - 1);
    // Without a row for the level the card counts for nothing, and its growth is not added either.
    if (!row)
        return {};
    Statistics base{.hp = row->base_hp, .attack = row->base_att, .speed = row->base_speed, .defence = row->base_def};
    // Growth 1 uses the first row and growth 0 none. Just the row of the present growth is added,
    // not those of the steps before it, so each row has to hold the whole bonus.
    const int firstGrowth = cardValue(call, card.ptt_id, "grow_buff_id");
    if (const auto* grown =
            card.grow > 0 ? call.tables.row<qv_res::CardPropertyBuff>(firstGrowth + card.grow - 1) : nullptr)
        base +=
            {.hp = grown->buff_hp, .attack = grown->buff_att, .speed = grown->buff_speed, .defence = grown->buff_def};
    return base;
}

// The view points into the template's own text, so it is valid as long as the templates are. A
// template without a profession gives an empty view, which earns no extra in battleValue.
std::string_view professionOf(const Call& call, int templateId)
{
    const auto& values = call.cardTemplates.at(templateId).values;
    const auto found = values.find("prof");
    return found != values.end() ? std::string_view(found->second) : std::string_view();
}

/// The figure that the cheer screen also works out for a card: three times attack and defence, the hit points, and a
/// little more of attack, of defence or of both by profession; speed does not count.
int battleValue(std::string_view profession, const Statistics& card)
{
    // With 300 attack, 150 defence and 1000 hit points the common part is 450 * 3 + 1000 = 2350.
    // XIAN then adds 200, MO 250, YAO 150 and LING 300; another profession adds nothing.
    const auto attack = static_cast<float>(card.attack), defence = static_cast<float>(card.defence);
    float extra = 0;
    if (profession == "XIAN")
        extra = attack / 3 + 2 * defence / 3;
    else if (profession == "MO")
        extra = 2 * attack / 3 + defence / 3;
    else if (profession == "YAO")
        extra = defence;
    else if (profession == "LING")
        extra = attack;
    // Attack is widened first, so neither the sum nor its triple can overflow an int.
    const std::int64_t common = (std::int64_t{card.attack} + card.defence) * 3 + card.hp;
    // The upper bound lies below the largest int, which keeps the conversion from float defined;
    // the fraction is cut off.
    return static_cast<int>(std::clamp(static_cast<float>(common) + extra, 0.0F, 2.0e9F));
}

/// What a card's inborn talents add while it stands in the team: a share of its own statistics, for each talent that
/// its level has reached and whose linked cards are in the team or among the cheer cards.
Statistics talentsOf(const Call& call, const Card& card, const Statistics& base, const std::set<int>& present)
{
    constexpr int kTalents = 4;
    // This order is the one that the row's param counts in, and it differs from the order of the
    // fields in Statistics; the return below maps one to the other.
    std::array<float, 4> rates{}; // attack, defence, hit points, speed
    for (int talent = 1; talent <= kTalents; ++talent) {
        // The template names its talents in the values param1 to param4, where 0 means that there
        // is none.
        const int id = cardValue(call, card.ptt_id, "param" + std::to_string(talent));
        const auto* row = id != 0 ? call.tables.row<qv_res::Inborn>(id) : nullptr;
        // The range test on param protects the index into rates; the missing row is tested first
        // because the other conditions read it.
        if (!row || card.level < row->level || row->param < 0 || row->param >= std::ssize(rates))
            continue;
        const auto links = row->each_linkId();
        // Links name card templates, not card ids, so any copy of the linked card will do. A link
        // of 0 asks for nothing, and a talent whose links are all 0 needs no partner.
        if (std::ranges::all_of(links, [&](int link) { return link == 0 || present.contains(link); }))
            rates[row->param] += row->value;
    }
    const auto share = [](int statistic, float rate) {
        // Rates for the same statistic were added up before this, and the fraction is cut once:
        // two talents of 0.125 on 203 attack give 0.25 of it, 50.75, so 50.
        return rate > 0 ? static_cast<int>(static_cast<float>(statistic) * (rate * 1000.0F) / 1000.0F) : 0;
    };
    return {.hp = share(base.hp, rates[2]),
            .attack = share(base.attack, rates[0]),
            .speed = share(base.speed, rates[3]),
            .defence = share(base.defence, rates[1])};
}

/// Each team card's gear score: its own statistics, what its talents add, the share of the cheer cards that every team
/// card gets (a twentieth of theirs together) and what it wears.
std::vector<CardGS> teamGearScores(const Call& call, const Account& player)
{
    constexpr int kCheerShare = 20;
    Statistics cheer;
    // It must be complete before the first card is scored, because a talent may depend on a card
    // in a later slot or among the cheer cards.
    std::set<int> present; // the templates in the team and among the cheer cards, which talents may ask for
    for (const std::uint32_t cardId : player.team)
        if (const Card* card = cardId != 0 ? ownedCard(player, cardId) : nullptr)
            present.insert(card->ptt_id);
    for (const std::uint32_t cardId : call.readState<Formation>(player).cheer)
        if (const Card* card = cardId != 0 ? ownedCard(player, cardId) : nullptr) {
            // Cheer cards count with their own statistics alone, without talents or worn
            // equipment.
            cheer += baseOf(call, *card);
            present.insert(card->ptt_id);
        }
    // The division comes after the summing, so fractions are lost once: cheer cards of 110 and 115
    // attack share 225 / 20 = 11, not 5 + 5.
    const auto shareOf = [](int sum) { return static_cast<int>(static_cast<float>(sum) / kCheerShare); };
    // These values are given by position, so they must keep the order in which Statistics declares
    // its fields.
    const Statistics share{shareOf(cheer.hp), shareOf(cheer.attack), shareOf(cheer.speed), shareOf(cheer.defence)};

    const Wardrobe wardrobe = call.readState<Wardrobe>(player);
    std::vector<CardGS> scores;
    for (const std::uint32_t cardId : player.team) {
        const Card* card = cardId != 0 ? ownedCard(player, cardId) : nullptr;
        // Empty slots and cards no longer owned give no entry, so the place in the result is not
        // the slot; card_rid tells which card a score belongs to.
        if (!card)
            continue;
        // The untouched base is kept apart because talents take their share of it, and not of what
        // the cheer cards and the equipment add.
        const Statistics base = baseOf(call, *card);
        Statistics statistics = base;
        statistics += talentsOf(call, *card, base, present);
        statistics += share;
        statistics += wornBonus(call, player, wardrobe, *card);
        scores.push_back({.card_rid = cardId, .gear_score = battleValue(professionOf(call, card->ptt_id), statistics)});
    }
    return scores;
}

void describeGearScore(Call& call, const GetActorGSReq&, GetActorGSAck& ack)
{
    for (const CardGS& score : teamGearScores(call, call.account))
        *ack.add_team_card_gs() = score;
    // This works the scores out again and adds them up, so the total matches the entries above
    // unless it reaches the cap in gearScoreOf.
    ack.gear_score = gearScoreOf(call, call.account);
}

void describeCheer(Call& call, const GetCheerSquadListReq&, GetCheerSquadListAck& ack)
{
    for (std::uint8_t slot = 0; const std::uint32_t cardId : call.state<Formation>().cheer) {
        if (const Card* card = ownedCard(call.account, cardId)) {
            // The cards are packed together and pos keeps the slot of each: cheer cards {0, 51, 0,
            // 52}, all owned, give two entries with the positions 1 and 3.
            ack.squads[ack.squad_count] = miniInfoOf(*card);
            ack.pos[ack.squad_count++] = slot;
        }
        // The slot moves on for empty places and sold cards too, or the later positions would be
        // wrong.
        ++slot;
    }
}

void describeLenders(Call& call, const QueryAllCardLeadersReq&, QueryAllCardLeadersAck& ack)
{
    for (const Lender& each : kLenders) {
        CardLeaderInfo& offer = *ack.add_card_leaders();
        offer.card_owner_id = each.id;
        ombrel_kbr::setText(offer.card_owner_name, each.name);
        offer.card = each.card;
        // Resting friends are listed as well, with the seconds left, so that they can be shown and
        // woken.
        offer.cd = restLeft(call, each);
    }
}

void describeReinforcement(Call& call, ActorLoginAck& ack)
{
    const auto& formation = call.state<Formation>();
    if (formation.lender == 0)
        return;
    // The state keeps just the friend's id, so level and growth come from the table at each login.
    const CardMiniInfo& card = lender(formation.lender).card;
    ack.reinforcement = {.card_owner_rid = formation.lender,
                         .replace_card_rid = formation.replacedCard,
                         .card_ptt_id = card.ptt_id,
                         .card_level = card.level,
                         .card_grow = card.grow};
}

void setReinforcement(Call& call, const SetReinforcementReq& request, SetReinforcementAck&)
{
    // A lender of 0 takes the reinforcement back and skips the checks. Otherwise the friend must
    // be known and rested, and the replaced card must be in the team.
    if (request.card_owner_rid != 0)
        require(restLeft(call, lender(request.card_owner_rid)) == 0 && isInTeam(call, request.replace_card_rid));
    auto& formation = call.state<Formation>();
    formation.lender = request.card_owner_rid;
    formation.replacedCard = request.replace_card_rid;
}

void describeOpenSlots(Call& call, QueryOpenedFormationAck& ack)
{
    // Bit 0 is the first slot: with slots 0, 1 and 3 open the mask is 1 + 2 + 8 = 11. The bits are
    // added to what the reply holds, so it has to start at 0.
    for (std::size_t slot = 0; slot < kTeamSlots; ++slot)
        ack.formation |= TacticUnlockConfManager::checkPosUnlock(slot, &unlocks(call)) << slot;
}

/// Old enough for cheer cards and for waking a friend, with heroes to spare and one friend at rest.
void makeTactician(Call& call)
{
    call.account.actor.level = 22;
    call.account.actor.vipLevel = 1;
    for (const int templateId : {1050, 3040, 1041, 4030})
        call.account.addCard(templateId);
    // The friend with the id 9002 has the full half hour still ahead.
    call.state<Formation>().restEnds[kLenders[1].id] = call.now + kRestSeconds;
}

const Feature kFormation("formation", [](Routes& on) {
    on.arrangement("tactician", makeTactician);

    on.request(
        [](Call& call, const QueryOpenedFormationReq&, QueryOpenedFormationAck& ack) { describeOpenSlots(call, ack); });
    // The client is told of its open places at login and, through the fill below, after a dungeon
    // that changed its level.
    on.fill([](Call& call, ActorLoginAck&) { describeOpenSlots(call, call.push<QueryOpenedFormationAck>()); });
    on.fill([](Call& call, DungeonRewardAck& ack) {
        if (ack.curr_level != ack.prev_level)
            describeOpenSlots(call, call.push<QueryOpenedFormationAck>());
    });
    on.request([](Call& call, const DungeonTeamsetReq& request, DungeonTeamsetAck& ack) {
        setTeam(call, request.each_team_cards());
        // setTeam may have passed the lead to another card, so the reply names the leader as it
        // stands afterwards.
        ack.card_leader_rid = call.account.leaderCard;
    });
    on.request([](Call& call, const SetFullFormationReq& request, SetFullFormationAck&) {
        const auto cheer = request.each_cheer_squad();
        // The cheer cards are replaced before setTeam checks both lists together; with the old
        // ones still there, a card that moves from cheering into the team would be found twice and
        // refused.
        call.state<Formation>().cheer.assign(cheer.begin(), cheer.end());
        setTeam(call, request.each_team_cards());
        // This has to follow setTeam, since the leader must belong to the new team. The choice
        // overrides the successor that setTeam may have picked.
        require(isInTeam(call, request.card_leader_rid));
        call.account.leaderCard = request.card_leader_rid;
    });
    on.request([](Call& call, const SetCardLeaderReq& request, SetCardLeaderAck&) {
        require(isInTeam(call, request.card_rid));
        call.account.leaderCard = request.card_rid;
    });
    on.request(describeGearScore);

    on.request(describeCheer);
    on.request([](Call& call, const SetCheerCardReq& request, SetCheerCardAck&) {
        require(request.cheer_card_pos < kCheerSlots);
        auto& cheer = call.state<Formation>().cheer;
        // The stored list may be empty or shorter than twenty, so it is filled up before the slot
        // is written.
        cheer.resize(kCheerSlots);
        cheer[request.cheer_card_pos] = call.account.card(request.cheer_card_id).id;
        // A card that already stands in the team or in another cheer slot is refused, not moved.
        checkPlaces(call);
    });
    on.request([](Call& call, const SetActiveLeaderSkillReq& request, SetActiveLeaderSkillAck&) {
        require(call.tables.row<qv_res::DominanceSkill>(request.leader_skill));
        call.state<Formation>().leaderSkill = request.leader_skill;
    });

    on.fill(describeReinforcement);
    on.request(describeLenders);
    on.request(setReinforcement);
    on.request([](Call& call, const ReinforcementResetCDReq& request, ReinforcementResetCDAck& ack) {
        // Removing the entry ends the rest, because restLeft then starts again from an end of 0.
        call.state<Formation>().restEnds.erase(lender(request.friend_rid).id);
        call.account.pay(MONEY_GOLD, kWakePrice);
        ack.friend_rid = request.friend_rid;
        // Read after the payment, so it is the gold that remains.
        ack.curr_gold = call.account.gold();
    });
});

} // namespace

void Formation::fields(Archive& archive)
{
    // A new member of Formation has to be listed here too, or the archive does not carry it.
    archive("cheer", cheer);
    archive("leaderSkill", leaderSkill);
    archive("lender", lender);
    archive("replacedCard", replacedCard);
    archive("restEnds", restEnds);
}

int gearScoreOf(const Call& call, const Account& player)
{
    // One card can score up to 2,000,000,000, so two of them may already exceed an int; the sum is
    // kept wider and capped on return.
    std::int64_t total = 0;
    for (const CardGS& score : teamGearScores(call, player))
        total += score.gear_score;
    return static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<int>::max()));
}

std::optional<CardMiniInfo> callReinforcement(Call& call, std::uint32_t teamCard)
{
    auto& formation = call.state<Formation>();
    // Nothing changes unless the asked card is the replaced one, so a fight can ask for each of
    // its team cards in turn.
    if (formation.lender == 0 || formation.replacedCard != teamCard)
        return std::nullopt;
    // The rest is entered while the lender is still known; the exchange below then clears it, so a
    // second call finds no reinforcement.
    formation.restEnds[formation.lender] = call.now + kRestSeconds;
    return lender(std::exchange(formation.lender, 0)).card;
}

} // namespace standin
