// The mailbox: pages of mail and battle reports, attachments, reading and deletion, the reports written to a player
// who loses a fight to another, and the answers to them.

#include "standin/handlers/Mail.h"

#include "proto/arena.h"
#include "proto/friend.h"
#include "proto/login.h"
#include "proto/scroll.h"
#include "standin/handlers/Arena.h"
#include "standin/handlers/Rules.h"
#include "standin/handlers/Scrolls.h"

using namespace qv_proto;

namespace standin {
namespace {

// Keeps each player's mails in one list, oldest first, and serves the client's requests on it.
// Whatever enters a box goes through post, which makes room, numbers and dates the mail; deliver
// adds the pushes to the receiver, while the letters of a first login skip them. Requests find a
// mail by its id, change it in place, and push fresh unread counts when they mark it read. A
// battle report can be answered once, and the answer hands its opponent to the arena, duel or
// robbery code, which runs the fight.
constexpr int kNoSuchMail = 36001, kAnsweredAlready = 36002;
constexpr std::int64_t kMailLifeSeconds = 30 * 24 * 3600;
constexpr int kCardTemplate = 1030, kHorn = 7, kLuckyPouch = 20, kBrookFragment = 3011, kHuntingBow = 1301;

bool isReport(const MailFullStruct& mail)
{
    return mail.mail_type == MAIL_TYPE_BATTLE_REPORT;
}

// Counts the whole box anew each time instead of keeping running totals, so it has to be called
// after the change it reports.
void tellUnread(Call& call, const Account& whom)
{
    const Mailbox& box = call.readState<Mailbox>(whom);
    auto& counts = call.pushTo<UnreadMailCountAck>(whom);
    for (const MailFullStruct& mail : box.mails)
        if (mail.is_read == 0)
            ++(isReport(mail) ? counts.unread_br_count : counts.unread_mail_count);
}

/// Keeps at most so many mails of the new one's kind, dropping the oldest.
MailFullStruct& post(Call& call, Account& whom, MailFullStruct mail)
{
    Mailbox& box = call.stateOf<Mailbox>(whom);
    const auto sameKind = [&](const MailFullStruct& each) { return isReport(each) == isReport(mail); };
    // The list is in order of arrival, so the first mail of the same kind is the oldest. With 60
    // reports and 10 letters in the box, a new report drops the oldest report and leaves the
    // letters alone. This runs before the push, so the new mail is not counted.
    if (static_cast<std::size_t>(std::ranges::count_if(box.mails, sameKind)) >= Mailbox::kMostMails)
        box.mails.erase(std::ranges::find_if(box.mails, sameKind));
    // The counter goes up before use, so the first id of a box is 1, and deleting a mail does not
    // free its id for another.
    mail.mail_rid = ++box.lastId;
    mail.send_time = static_cast<std::int32_t>(call.now);
    mail.disappear_time = static_cast<std::int32_t>(call.now + kMailLifeSeconds);
    box.mails.push_back(mail);
    // The reference points into the vector and holds only until the box next gains or loses a
    // mail.
    return box.mails.back();
}

/// Posts the mail and tells its receiver, if connected, of it and of what is unread.
void deliver(Call& call, Account& whom, const MailFullStruct& mail)
{
    const MailFullStruct& posted = post(call, whom, mail);
    auto& news = call.pushTo<HasNewMailAck>(whom);
    news.mail_rid = posted.mail_rid;
    news.mail_type = posted.mail_type;
    tellUnread(call, whom);
}

// Without the last three arguments the attachment count is 0, which is how a mail with nothing to
// take is told from the others.
MailFullStruct letter(const char* subject, const char* body, int attachType = 0, int id = 0, int count = 0)
{
    MailFullStruct mail{};
    ombrel_kbr::setText(mail.subject, subject);
    ombrel_kbr::setText(mail.body, body);
    mail.attach = {.attach_type = attachType, .attach_ptt_id = id, .count = count};
    return mail;
}

// Searches the caller's own box only, so the id of another player's mail finds nothing there. The
// pointer is into the vector: do not keep it across a post or a deletion.
MailFullStruct* findMail(Call& call, std::uint64_t rid)
{
    auto& mails = call.state<Mailbox>().mails;
    const auto found = std::ranges::find_if(mails, [rid](const auto& mail) { return mail.mail_rid == rid; });
    return found != mails.end() ? &*found : nullptr;
}

void listPage(Call& call, const GetMailListReq& request, GetMailListAck& ack)
{
    // The page size is checked against the reply's array, since the loop below adds up to that
    // many mails.
    require(request.start_index >= 0 && request.get_mail_num > 0 &&
            static_cast<std::size_t>(request.get_mail_num) <= std::size(ack.mail_list));
    const bool reports = request.mail_type == MAIL_TYPE_BATTLE_REPORT;
    ack.mail_type = request.mail_type;
    int index = 0;
    // The index counts only mails of the requested kind, because the kind is tested before the
    // increment. With a start of 10 and a size of 5, the mails of that kind at 0 to 9 are passed
    // over and 10 to 14 are copied. A start beyond the end gives an empty page, not a refusal.
    for (const MailFullStruct& mail : call.state<Mailbox>().mails)
        if (isReport(mail) == reports && index++ >= request.start_index && ack.mail_count < request.get_mail_num)
            *ack.add_mail_list() = mail;
}

/// The attachment as the reply describes it, credited to the account.
void grantAttachment(Call& call, const AttachStruct& attach, GoodsMiniInfo& goods)
{
    // Cards are added one by one, since each has an id of its own that the reply must name. The
    // loop also stops at the size of the reply's array, so no card is added that the reply cannot
    // list.
    if (attach.attach_type == GOODS_KIND_CARD) {
        goods.goods_type = REWARD_CARD;
        for (int i = 0; i < attach.count && i < static_cast<int>(std::size(goods.goods_union.card.card)); ++i) {
            const Card& card = call.account.addCard(attach.attach_ptt_id);
            *goods.goods_union.card.add_card() = {
                .card_rid = card.id, .ptt_id = card.ptt_id, .level = card.level, .grow = card.grow};
        }
        return;
    }
    // Everything but a card, fragments and scrolls included, is credited as a kind, a template and
    // a count.
    goods.goods_type = REWARD_NORMAL;
    goods.goods_union.normal = {
        .item_type = attach.attach_type, .item_ptt_id = attach.attach_ptt_id, .item_count = attach.count};
    call.account.grant(attach.attach_type, attach.attach_ptt_id, attach.count);
}

void takeAttachment(Call& call, const GetMailAttachReq& request, GetMailAttachAck& ack)
{
    MailFullStruct* mail = findMail(call, request.mail_rid);
    require(mail && mail->attach.count > 0, kNoSuchMail);
    ack.mail_rid = request.mail_rid;
    grantAttachment(call, mail->attach, ack.goods);
    // A count of 0 marks the attachment as taken, and a second request then fails the check above.
    // It is cleared after the grant, which reads the same count through a reference.
    mail->attach.count = 0;
    mail->is_read = 1;
    tellUnread(call, call.account);
}

void read(Call& call, const ReadMailReq& request, ReadMailAck& ack)
{
    MailFullStruct* mail = findMail(call, request.mail_rid);
    require(mail != nullptr, kNoSuchMail);
    ack.mail_rid = request.mail_rid;
    mail->is_read = 1;
    tellUnread(call, call.account);
}

void erase(Call& call, const DeleteMailReq& request, DeleteMailAck& ack)
{
    require(findMail(call, request.mail_rid) != nullptr, kNoSuchMail);
    std::erase_if(call.state<Mailbox>().mails, [&](const auto& mail) { return mail.mail_rid == request.mail_rid; });
    ack.mail_rid = request.mail_rid;
}

/// The report's opponent, once: a report that has been answered is refused.
std::uint64_t answer(Call& call, std::uint64_t rid, int brType)
{
    MailFullStruct* mail = findMail(call, rid);
    // The kind must match as well as the id, so a duel report cannot be answered by an arena
    // revenge. The kind also decides which part of the content is read below; duels use the arena
    // part, just as reportLostBattle writes them.
    require(mail && isReport(*mail) && mail->mail_tsd.br.br_type == brType, kNoSuchMail);
    BRContent& content = mail->mail_tsd.br.br_content;
    std::uint8_t& combated = brType == BATTLE_REPORT_ROBBERY ? content.robbery.combated : content.arena.combated;
    require(combated == 0, kAnsweredAlready);
    combated = 1;
    mail->is_read = 1;
    tellUnread(call, call.account);
    return brType == BATTLE_REPORT_ROBBERY ? content.robbery.oppo_rid : content.arena.oppo_rid;
}

/// A few letters of every kind of attachment that the game takes from a letter, so that a new player has something to
/// take; a gift is not one of them, so the pack of the post is a pouch of the bag. The world's own players never sign
/// in, and get none.
void welcome(Call& call)
{
    // The exchange sets the flag and returns its old value, so the letters are posted at the first
    // login and later logins return here.
    if (std::exchange(call.state<Mailbox>().welcomed, true))
        return;
    const std::string greeting = fmt::format(
        "Welcome to the realm, [c1]{}[/c1]! Take this [c2]silver[/c2] for the road.", call.account.actor.name);
    const MailFullStruct letters[] = {
        letter("Welcome", greeting.c_str(), GOODS_KIND_MONEY, MONEY_SILVER, 5000),
        letter("A gift of gold", "", GOODS_KIND_MONEY, MONEY_GOLD, 50),
        letter("Guild coins", "For the guild shop.", GOODS_KIND_MONEY, MONEY_GUILD_COIN, 20),
        letter("Horns", "", GOODS_KIND_ITEM, kHorn, 2),
        letter("A pouch", "Open it in the bag.", GOODS_KIND_ITEM, kLuckyPouch, 1),
        letter("A new hero", "", GOODS_KIND_CARD, kCardTemplate, 1),
        letter("Hero fragments", "", GOODS_KIND_CARD_FRAGMENT, kCardTemplate, 3),
        letter("A scroll fragment", "", GOODS_KIND_SCROLL, kBrookFragment, 1),
        letter("Bow fragments", "", GOODS_KIND_EQUIP_FRAGMENT, kHuntingBow, 2),
        letter("News", "The arena opens a new season soon."),
        letter("Greetings", ""),
    };
    // Uses post and not deliver, so the eleven letters do not each push a notice; the login
    // handler sends one count after them.
    for (const MailFullStruct& mail : letters)
        post(call, call.account, mail);
}

const Feature kMail("mail", [](Routes& on) {
    on.fill([](Call& call, ActorLoginAck&) {
        // The letters come first so that the count pushed next includes them.
        welcome(call);
        tellUnread(call, call.account);
    });
    on.request(listPage);
    on.request(takeAttachment);
    on.request(read);
    on.request(erase);
    on.request([](Call& call, const ArenaRevengeByMailReq& request, ArenaRevengeAck& ack) {
        // The answer is an argument, so it is checked and marked before the fight starts; a
        // refused report starts none.
        revengeInArena(call, answer(call, request.mail_rid, BATTLE_REPORT_ARENA), ack);
    });
    on.request([](Call& call, const FriendDuelByMailReq& request, FriendDuelAck& ack) {
        duelWith(call, answer(call, request.mail_rid, BATTLE_REPORT_DUEL), ack);
    });
    on.request([](Call& call, const RobberyRevengeByMailReq& request, RobberyRevengeAck& ack) {
        revengeRobbery(call, answer(call, request.mail_rid, BATTLE_REPORT_ROBBERY), ack);
    });
    // A box of 60 ordinary mails, the most that it holds, all read and without attachments, and no other.
    on.arrangement("mail_full", [](Call& call) {
        // Replaces the whole box, so ids begin at 1 again. The welcomed flag keeps the next login
        // from adding its letters to the arranged ones.
        call.state<Mailbox>() = {.welcomed = true};
        for (int i = 1; i <= static_cast<int>(Mailbox::kMostMails); ++i)
            post(call, call.account, letter(fmt::format("Notice {}", i).c_str(), "")).is_read = 1;
    });
    on.arrangement("mail_empty", [](Call& call) { call.state<Mailbox>() = {.welcomed = true}; });
    // Lost fights against three of the world's players, one of each kind.
    on.arrangement("mail_reports", [](Call& call) {
        constexpr std::uint64_t kWinner = 10003;
        reportLostBattle(call, call.account, BATTLE_REPORT_ARENA, kWinner);
        reportLostBattle(call, call.account, BATTLE_REPORT_DUEL, kWinner);
        reportLostBattle(call, call.account, BATTLE_REPORT_ROBBERY, kWinner, kBrookFragment);
    });
});

} // namespace

void sendLetter(Call& call, Account& whom, std::string_view subject, std::string_view body, int attachType, int id,
                int count)
{
    // The copies into strings supply the terminating zero that letter needs and a string_view does
    // not promise.
    deliver(call, whom, letter(std::string(subject).c_str(), std::string(body).c_str(), attachType, id, count));
}

void reportLostBattle(Call& call, Account& loser, int brType, std::uint64_t winner, std::uint32_t fragment)
{
    const Account* other = call.other(winner);
    const std::string name = other ? other->actor.name : std::string("?");
    // Indexed by brType, so the phrases must stay in the order of the enum's values. The clamp
    // keeps other values inside the array: 7 would read the last phrase, and -1 the empty one.
    static constexpr const char* kWhat[] = {"", "beat you in the arena", "beat you in a duel", "robbed you"};
    MailFullStruct mail =
        letter("Battle report", fmt::format("[c1]{}[/c1] {}.", name, kWhat[std::clamp(brType, 0, 3)]).c_str());
    mail.mail_type = MAIL_TYPE_BATTLE_REPORT;
    mail.mail_tsd.br.br_type = static_cast<std::int16_t>(brType);
    // The part filled here must be the one that answer reads for the same kind. A combated of 0
    // leaves the report open to one answer.
    if (brType == BATTLE_REPORT_ROBBERY)
        mail.mail_tsd.br.br_content.robbery = {
            .oppo_rid = winner, .battle_result = 1, .combated = 0, .ptt_id = fragment, .count = 1};
    else
        mail.mail_tsd.br.br_content.arena = {.oppo_rid = winner, .battle_result = 1, .combated = 0};
    deliver(call, loser, mail);
}

} // namespace standin
