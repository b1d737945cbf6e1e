/*
 * Plays the server to the mail screen: the tests open it, feed it replies and taps, and then
 * compare the requests sent, the mail model and the widgets on show. `page` builds the list
 * replies and `starts` reads back which pages were asked for, so the two together trace the paging
 * chain. Lists of letters and of battle reports arrive independently, and a reply is matched by
 * its own kind or mail id. Order matters throughout: the screen has to be open before a list reply
 * counts, and time has to run before the rows can be tapped.
 */
#include "support/GameTest.h"

#include "Equipment/Model/EquipmentProxy.h"
#include "Main/Model/HintProxy.h"
#include "Main/Model/PageStackManager.h"
#include "Main/Model/PlayerProxy.h"
#include "Rank/RankNotifications.h"
#include "System/Model/MailProxy.h"
#include "System/SystemNotifications.h"
#include "System/View/MailItemLayer.h"
#include "System/View/MailLayer.h"
#include "System/View/MailMediator.h"
#include "engine/widget/Button.h"
#include "proto/Codes.h"
#include "proto/arena.h"
#include "proto/equipment.h"
#include "proto/friend.h"
#include "proto/mail.h"
#include "proto/scroll.h"

#include <ctime>
#include <functional>
#include <limits>

using namespace qv_proto;

namespace {

class Mail : public GameTest {
protected:
    void open(const char* notification = SystemNotifications::SHOW_MAIL_LAYER)
    {
        notify(ModuleNames::SYSTEM, notification);
    }

    /// A page of `count` mails of one kind, with ids from `firstId`.
    static GetMailListAck page(int mailType, int count, std::uint64_t firstId, std::uint16_t isRead = 0)
    {
        // Value initialisation leaves the fields not set below at zero, so a test fills in only
        // the send time, attachment or report that it is about.
        GetMailListAck ack{};
        ack.mail_type = static_cast<std::uint16_t>(mailType);
        for (int i = 0; i < count; ++i) {
            MailFullStruct& mail = *ack.add_mail_list();
            // The ids run on without gaps: five mails from 1 are 1 to 5, which lets successive
            // pages be given distinct ids.
            mail.mail_rid = firstId + static_cast<std::uint64_t>(i);
            mail.mail_type = static_cast<std::uint16_t>(mailType);
            mail.is_read = isRead;
        }
        return ack;
    }

    // Gives the start indexes asked for one kind, in the order of sending. It covers what was sent
    // since `requests` was last cleared, so a test that repeats itself must clear them in between.
    std::vector<int> starts(int mailType) const
    {
        std::vector<int> found;
        for (const GetMailListReq& request : sent<GetMailListReq>())
            if (request.mail_type == mailType)
                found.push_back(request.start_index);
        return found;
    }

    static MailProxy& box() { return proxy<MailProxy>(); }
    static int hint(const char* name) { return proxy<HintProxy>().getHintCount(name); }
};

TEST_F(Mail, ABoxIsFetchedFivePagesAtATimeAndStopsAtTheFirstPageThatIsNotFull)
{
    // Sixty mails fill twelve pages exactly, and a full page does not tell that it was the last,
    // so a thirteenth request goes out at 60. Twelve mails end earlier, as the page at 10 holds
    // only two.
    const std::tuple<int, std::vector<int>> cases[] = {
        {60, {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60}},
        {12, {0, 5, 10}},
    };
    for (const auto& [mails, expected] : cases) {
        open();
        // With 60 mails `left` reaches 0 at start 60, and the loop still answers once more with an
        // empty page. That is why the condition is `>=` and the way out is the short page below.
        for (int start = 0, left = mails; left >= 0; start += 5, left -= 5) {
            reply(page(MAIL_TYPE_NORMAL, std::min(left, 5), static_cast<std::uint64_t>(start + 1)));
            if (left < 5)
                break;
        }
        EXPECT_EQ(starts(MAIL_TYPE_NORMAL), expected) << mails;
        EXPECT_EQ(box().getMailListSize(), mails);
        leaveScreen();
        // Without this, the starts of the first box would still be counted for the second.
        requests.clear();
    }
}

TEST_F(Mail, PagesFollowTheKindOfTheReplyAndNotTheTabShown)
{
    open(SystemNotifications::SHOW_MAIL_BR_LAYER);
    EXPECT_EQ(starts(MAIL_TYPE_BATTLE_REPORT), std::vector<int>{0});
    // Showing the letters asks for their own first page. The full page of reports that follows
    // must then lead to reports from 5, and leave the letters at their single request.
    tap("Letters");
    reply(page(MAIL_TYPE_BATTLE_REPORT, 5, 100));
    EXPECT_EQ(starts(MAIL_TYPE_BATTLE_REPORT), (std::vector<int>{0, 5}));
    EXPECT_EQ(starts(MAIL_TYPE_NORMAL), std::vector<int>{0});
}

TEST_F(Mail, AChainEndsWhenTheScreenClosesAndOneFromBeforeTheLastOpeningIsDropped)
{
    open();
    leaveScreen();
    // The page is full and would normally cause a request from 5, but the screen is closed by now,
    // so the chain stops at 0.
    reply(page(MAIL_TYPE_NORMAL, 5, 1));
    EXPECT_EQ(starts(MAIL_TYPE_NORMAL), std::vector<int>{0});

    // Opened twice: the first page asked for is owed twice, and only the second reply counts.
    requests.clear();
    open();
    leaveScreen();
    open();
    reply(page(MAIL_TYPE_NORMAL, 5, 1));
    reply(page(MAIL_TYPE_NORMAL, 5, 1));
    // Both replies carry the ids 1 to 5. Ten mails here would mean that the reply owed to the
    // first opening had been added too.
    EXPECT_EQ(box().getMailListSize(), 5);
}

TEST_F(Mail, TheSendTimeGivesMonthAndDayEachWithItsWord)
{
    // 2026-05-07 09:04 in the device's zone.
    std::tm calendar{.tm_min = 4, .tm_hour = 9, .tm_mday = 7, .tm_mon = 4, .tm_year = 126, .tm_isdst = -1};
    GetMailListAck list = page(MAIL_TYPE_NORMAL, 1, 1);
    // `mktime` reads the fields as local time, with months from 0 and years from 1900, and the -1
    // leaves it to find out whether summer time applies. The expected text therefore holds in
    // whichever zone the test runs.
    list.mail_list[0].send_time = static_cast<std::int32_t>(std::mktime(&calendar));
    open();
    reply(list);
    run(0.2f);
    EXPECT_EQ(textOf("timeLimitLabel"), fmt::format("05{}07{} 09:04", tr("month", "timeWord"), tr("day", "timeWord")));
}

TEST_F(Mail, ReadingLowersTheCountOnlyForAnUnreadMailOfEitherList)
{
    open();
    // Starts the count at 3, so that one step down can be told from two and from none.
    proxy<HintProxy>().updateHint("mailBrNew", 3);
    reply(page(MAIL_TYPE_NORMAL, 2, 1));
    reply(page(MAIL_TYPE_BATTLE_REPORT, 1, 50));
    ReadMailAck read{};
    // Mail 50 is in the list of reports while the letters are on show, so the search has to cover
    // both lists.
    read.mail_rid = 50;
    reply(read);
    // The first reply has marked the mail as read, so the second leaves the count at 2.
    reply(read);
    EXPECT_EQ(hint("mailBrNew"), 2);
}

TEST_F(Mail, AttachmentsBeyondTheRangeOfTheirSumStillOfferToTakeThemAll)
{
    open();
    GetMailListAck ack = page(MAIL_TYPE_NORMAL, 2, 1);
    // The two counts add up to 2147483699, which does not fit in 32 signed bits. A sum wrapped to
    // that width would be negative and look like nothing to take.
    ack.mail_list[0].attach.count = std::numeric_limits<std::int32_t>::max();
    ack.mail_list[1].attach.count = 52;
    reply(ack);
    auto* takeAll = dynamic_cast<engine::Button*>(named(*find<MailLayer>(), "allGetBtn"));
    ASSERT_NE(takeAll, nullptr);
    EXPECT_TRUE(takeAll->isVisible());
    EXPECT_TRUE(takeAll->isEnabled());
}

TEST_F(Mail, DeletingAMailThatIsNotListedChangesNothing)
{
    open();
    reply(page(MAIL_TYPE_NORMAL, 3, 1, 1));
    DeleteMailAck gone{};
    // The page holds the ids 1 to 3, so 99 matches none of them and the list must keep its size.
    gone.mail_rid = 99;
    reply(gone);
    EXPECT_EQ(box().getMailListSize(), 3);
    gone.mail_rid = 2;
    reply(gone);
    EXPECT_EQ(box().getMailListSize(), 2);
    EXPECT_TRUE(shows("2/60"));
}

TEST_F(Mail, AnAttachedCardOfAnUnknownTemplateIsLeftOutAndAGiftShowsNothing)
{
    constexpr int kKnownCard = 1030, kUnknownCard = 9999;
    open();
    reply(page(MAIL_TYPE_NORMAL, 2, 1));
    const std::size_t cardsBefore = proxy<PlayerProxy>().cards().size();
    // A reference to a running counter, so the later checks see new announcements without asking
    // for it again.
    const int& shown = count(ModuleNames::SYSTEM, SystemNotifications::GOODS_ADD_INFO);

    GetMailAttachAck gift{};
    gift.mail_rid = 1;
    gift.goods.goods_type = REWARD_NORMAL;
    gift.goods.goods_union.normal = {.item_type = GOODS_KIND_GIFT, .item_ptt_id = 1, .item_count = 1};
    reply(gift);
    EXPECT_EQ(shown, 0);
    // The mail counts as read although its gift was not announced.
    EXPECT_EQ(box().findMail(1)->is_read, 1);

    GetMailAttachAck cards{};
    cards.mail_rid = 2;
    cards.goods.goods_type = REWARD_CARD;
    *cards.goods.goods_union.card.add_card() = {.card_rid = 7001, .ptt_id = kUnknownCard, .level = 1};
    *cards.goods.goods_union.card.add_card() = {.card_rid = 7002, .ptt_id = kKnownCard, .level = 1};
    reply(cards);
    clearDefects(); // the unknown template is logged
    // Two cards were attached, but only the one whose template is known joins the player's cards.
    EXPECT_EQ(proxy<PlayerProxy>().cards().size(), cardsBefore + 1);
    EXPECT_EQ(shown, 1);
}

TEST_F(Mail, AnsweredReportsKeepTheirButtonSpentWhenTheirRowIsFilledAgain)
{
    open(SystemNotifications::SHOW_MAIL_BR_LAYER);
    GetMailListAck reports = page(MAIL_TYPE_BATTLE_REPORT, 1, 40);
    MailFullStruct& report = reports.mail_list[0];
    // The type tells which member of `br_content` is in use, so it has to agree with the member
    // filled on the next line.
    report.mail_tsd.br.br_type = BATTLE_REPORT_ROBBERY;
    report.mail_tsd.br.br_content.robbery = {.oppo_rid = 10003, .battle_result = 1};
    reply(reports);
    run(0.2f);
    tap("onFuchou");
    EXPECT_EQ(sent<RobberyRevengeByMailReq>().size(), 1u);
    proxy<MailProxy>().m_mailType = MAIL_TYPE_BATTLE_REPORT;
    // Fills the rows from the model again. The button is looked up only afterwards, so what is
    // checked is the state that the model kept and not one left over on the old widget.
    mediator<MailMediator>().layer()->list()->reFreshUI();
    run(0.2f);
    MailItemLayer* row = find<MailItemLayer>();
    ASSERT_NE(row, nullptr);
    auto* button = dynamic_cast<engine::Button*>(named(*row, "fuchouButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled());
}

TEST_F(Mail, AnAnswerToAReportStaysSpentWhileItIsOutAndARefusalPutsItBackToBeTriedAgain)
{
    // One kind of report with the button that answers it. The request and reply types differ from
    // kind to kind, so counting and refusing are wrapped in functions.
    struct Case {
        int brType;
        const char* tap;
        const char* button;
        std::function<std::size_t()> sentCount;
        std::function<void()> refuse;
    };
    const Case cases[] = {
        {BATTLE_REPORT_ARENA, "onFuchou", "fuchouButton", [&] { return sent<ArenaRevengeByMailReq>().size(); },
         [] { reply(ArenaRevengeAck{.ret = 16002}); }},
        {BATTLE_REPORT_ROBBERY, "onFuchou", "fuchouButton", [&] { return sent<RobberyRevengeByMailReq>().size(); },
         [] { reply(RobberyRevengeAck{.result = 16002}); }},
        {BATTLE_REPORT_DUEL, "onQiecuo", "qiecuoButton", [&] { return sent<FriendDuelByMailReq>().size(); },
         [] { reply(FriendDuelAck{.ret = 16004}); }},
    };
    open(SystemNotifications::SHOW_MAIL_BR_LAYER);
    std::uint64_t rid = 40;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.button + std::string(" of report kind ") + std::to_string(each.brType));
        // The id goes up before use, giving 41, 42 and 43, so each case works on a report of its
        // own.
        GetMailListAck reports = page(MAIL_TYPE_BATTLE_REPORT, 1, ++rid);
        MailFullStruct& report = reports.mail_list[0];
        report.mail_tsd.br.br_type = static_cast<std::int16_t>(each.brType);
        // Robberies have their own member of the content. Arena and duel reports share `arena`,
        // and the `combated` lambda below makes the same choice.
        if (each.brType == BATTLE_REPORT_ROBBERY)
            report.mail_tsd.br.br_content.robbery = {.oppo_rid = 10003, .battle_result = 1};
        else
            report.mail_tsd.br.br_content.arena = {.oppo_rid = 10003, .battle_result = 1};
        reply(reports);
        run(0.2f);
        MailItemLayer* row = find<MailItemLayer>();
        ASSERT_NE(row, nullptr);
        auto* button = dynamic_cast<engine::Button*>(named(*row, each.button));
        ASSERT_NE(button, nullptr);
        // Points into the model, so `combated` reads the current mark at each call and not the one
        // from before the tap.
        const MailFullStruct* copy = box().findMail(rid);
        ASSERT_NE(copy, nullptr);
        const auto combated = [&] {
            const BRContent& content = copy->mail_tsd.br.br_content;
            return each.brType == BATTLE_REPORT_ROBBERY ? content.robbery.combated : content.arena.combated;
        };

        const std::size_t before = each.sentCount();
        // The depth is taken before the tap, as a refusal has to bring the page stack back to it.
        const std::size_t pagesBefore = PageStackManager::instance().size();
        tap(each.tap);
        EXPECT_EQ(each.sentCount(), before + 1);
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(combated(), 1);
        each.refuse();
        run(0.2f);
        EXPECT_TRUE(button->isEnabled()) << "a refused answer leaves its button spent";
        EXPECT_EQ(combated(), 0) << "the row would come back spent when it is filled again";
        EXPECT_EQ(PageStackManager::instance().size(), pagesBefore) << "Back would lead to the fight's way back";

        // Another try is sent, and spends the button again until its reply.
        tap(each.tap);
        EXPECT_EQ(each.sentCount(), before + 2);
        EXPECT_FALSE(button->isEnabled());
        // Closes the second try as well, so no answer is still out when the next case begins.
        each.refuse();
        run(0.2f);
    }
}

TEST_F(Mail, ARevengeThatIsNotSentForOneStillOutLeavesItsReportAnswerable)
{
    // This revenge for mail 7 gets no reply, so it is still out when the report of mail 40 is
    // tapped.
    mvc::send(ModuleNames::RANK, RankNotifications::ARENA_REVENGE_WITH_MAIL_REQ, MailAnswer{.mail_rid = 7});
    open(SystemNotifications::SHOW_MAIL_BR_LAYER);
    GetMailListAck reports = page(MAIL_TYPE_BATTLE_REPORT, 1, 40);
    reports.mail_list[0].mail_tsd.br.br_type = BATTLE_REPORT_ARENA;
    reports.mail_list[0].mail_tsd.br.br_content.arena = {.oppo_rid = 10003, .battle_result = 1};
    reply(reports);
    run(0.2f);
    tap("onFuchou");
    // The one request counted is that for mail 7; the tap added none. The button and the
    // `combated` mark of mail 40 must then stay as they were.
    EXPECT_EQ(sent<ArenaRevengeByMailReq>().size(), 1u);
    MailItemLayer* row = find<MailItemLayer>();
    ASSERT_NE(row, nullptr);
    auto* button = dynamic_cast<engine::Button*>(named(*row, "fuchouButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(box().findMail(40)->mail_tsd.br.br_content.arena.combated, 0);
}

TEST_F(Mail, AttachedEquipmentIsShownByItsTemplateAndTheEquipmentListIsAskedForAfresh)
{
    constexpr std::uint16_t kHuntingBow = 1301;
    open();
    reply(page(MAIL_TYPE_NORMAL, 1, 1));
    // Pretends that 30 pieces were received already, so a list that merely went on from there
    // would not start at 0.
    proxy<EquipmentProxy>().m_equipReceived = 30;
    requests.clear();

    GetMailAttachAck bows{};
    bows.mail_rid = 1;
    bows.goods.goods_type = REWARD_NORMAL;
    bows.goods.goods_union.normal = {.item_type = GOODS_KIND_EQUIP, .item_ptt_id = kHuntingBow, .item_count = 2};
    reply(bows);
    settle();
    EXPECT_TRUE(shows("Hunting Bow"));
    const auto lists = sent<GetAllEquipReq>();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].start_index, 0);
    // The list's first page replaces what the model held, which now includes the two.
    EXPECT_EQ(proxy<EquipmentProxy>().m_equipReceived, 0);
}

} // namespace
