// From an empty account to a player with a name and cards; a guest's role carried over; the list of cards.

#include "proto/card.h"
#include "proto/login.h"
#include "standin/Feature.h"
#include "standin/game/AccountStore.h"
#include "standin/handlers/Rules.h"

using namespace qv_proto;

namespace standin {
namespace {

constexpr int kFirstCardSlot = 3; ///< The scripted fights of the opening expect a card here.
constexpr int kStartingCards[] = {1030, 1014, 2017, 3342};
constexpr int kSpareCards[] = {1002, 3003, 1001, 2001, 3001, 3002, 4001, 5001, 5001, 5002};
constexpr int kLastPlainItem = 12, kStartingItemCount = 30;

const std::vector<std::string_view> kNames[] = {
    {"Ada", "Briar", "Celandine", "Dahlia", "Elowen", "Fenna", "Gwen", "Isolde", "Juniper", "Linnea", "Maren", "Wren"},
    {"Alaric", "Bram", "Corin", "Dunstan", "Emrys", "Fintan", "Garrick", "Hale", "Ivo", "Jory", "Leoric", "Rowan"},
};

void generateNames(Call& call, const GenerateNameReq& request, GenerateNameAck& ack)
{
    require(request.player_sex < std::size(kNames));
    const auto& names = kNames[request.player_sex];
    for (auto next = call.random.between(0, names.size() - 1); ack.add_name_list(names[next % names.size()]);)
        ++next;
}

void createActor(Call& call, const ActorNewReq& request, ActorNewAck& ack)
{
    Actor& actor = call.account.actor;
    require(actor.name.empty());
    setName(actor, ombrel_kbr::textOf(request.name));
    actor.avatar = request.avatar;
    ack.actor_id = actor.id;
}

void giveFirstCard(Account& account, int templateId)
{
    account.leaderCard = account.addCard(templateId).id;
    account.team.assign(kFirstCardSlot, 0);
    account.team.push_back(account.leaderCard);
}

void chooseFirstCard(Call& call, const ChooseFirstCardReq& request, ChooseFirstCardAck&)
{
    require(call.account.leaderCard == 0 && std::ranges::count(kStartingCards, +request.ptt_id) == 1);
    giveFirstCard(call.account, request.ptt_id);
}

/// One who left before choosing is not asked again, and must not be left without a team.
void makeUpForSkippedChoice(Call& call, ActorLoginAck& ack)
{
    if (call.account.leaderCard != 0)
        return;
    giveFirstCard(call.account, kStartingCards[0]);
    ack.card_leader_rid = call.account.leaderCard;
    ack.team_cards_count = kFirstCardSlot;
    *ack.add_team_cards() = call.account.card(call.account.leaderCard);
}

const Account* findGuest(const Call& call, std::string_view deviceId)
{
    const Account* guest = call.findAccount(std::string(deviceId));
    return guest && !guest->actor.name.empty() ? guest : nullptr;
}

/// The account takes the guest's hero over, actor id and all, so that its friends, its guild and the rankings know it
/// as before and no twin is left behind; the device's guest is an empty account again, with an actor id of its own.
void bindGuest(Call& call, const BindGuestAccountReq& request, BindGuestAccountAck&)
{
    const Account* found = findGuest(call, ombrel_kbr::textOf(request.iMEI));
    require(found && call.account.actor.name.empty());
    Account& guest = *call.other(found->actor.id);
    Account hero = std::exchange(guest, call.accounts.blank(guest.openId));
    hero.openId = call.account.openId;
    call.account = std::move(hero);
}

void listCards(Call& call, const GetAllCardsReq& request, GetAllCardsAck& ack)
{
    const std::vector<Card>& cards = call.account.cards;
    ack.total_cards_count = cards.size();
    const std::size_t end = std::min<std::size_t>(request.start_index + request.get_count, cards.size());
    for (std::size_t index = request.start_index; index < end; ++index)
        if (Card* slot = ack.add_cards())
            *slot = cards[index];
}

void equipNewcomer(Call& call)
{
    for (const int templateId : kSpareCards)
        call.account.addCard(templateId);
    for (int item = 1; item <= kLastPlainItem; ++item)
        call.account.grant(GOODS_KIND_ITEM, item, kStartingItemCount);
}

/// Level 30, with a team of five and one card of every kind besides.
void makeVeteran(Call& call)
{
    Account& account = call.account;
    account.actor.name = "Ada";
    account.actor.avatar = 12001;
    account.actor.level = 30;
    account.team.clear();
    for (const int templateId : {1030, 3342, 2017, 1014, 4020}) {
        Card& card = account.addCard(templateId);
        card.level = card.level_max;
        account.team.push_back(+card.id);
    }
    account.leaderCard = account.team.front();
    for (const auto& [templateId, _] : call.cardTemplates)
        account.addCard(templateId);
}

const Feature kRole("account", [](Routes& on) {
    on.newAccount(equipNewcomer);
    on.arrangement("veteran", makeVeteran);
    // A third player in a script, whom names in news and lists tell from the veteran Ada.
    on.arrangement("named_cy", [](Call& call) { call.account.actor.name = "Cy"; });

    on.request(generateNames);
    on.request(createActor);
    on.request(chooseFirstCard);
    on.fill(makeUpForSkippedChoice);
    on.request([](Call& call, const QueryAccountReq& request, QueryAccountAck& ack) {
        ack.account_exist = findGuest(call, ombrel_kbr::textOf(request.account)) != nullptr;
    });
    on.request(bindGuest);
    on.request(listCards);
});

} // namespace
} // namespace standin
