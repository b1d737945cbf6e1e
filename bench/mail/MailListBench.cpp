/*
 * Fills the mailbox with replies made here, then times the scrolling of its list. The screen is
 * opened first, the letters arrive page by page as answers, and a frame is run before the table is
 * looked up and measured. The benchmark gives up if the screen, its list or the expected number of
 * letters is not there.
 */
#include "FrameLoop.h"
#include "System/Model/MailProxy.h"
#include "System/SystemNotifications.h"
#include "System/View/MailLayer.h"
#include "proto/Codes.h"
#include "proto/mail.h"
#include "support/GameBench.h"

namespace {

constexpr int kRowsScrolled = 20;
constexpr int kPage = 5;

/// A page of the box as the server sends it: letters with and without a text and an attachment.
qv_proto::GetMailListAck page(int first, int count)
{
    qv_proto::GetMailListAck ack{};
    ack.mail_type = qv_proto::MAIL_TYPE_NORMAL;
    for (int i = first; i < first + count; ++i) {
        qv_proto::MailFullStruct& mail = *ack.add_mail_list();
        mail.mail_rid = static_cast<std::uint64_t>(i + 1);
        mail.mail_type = qv_proto::MAIL_TYPE_NORMAL;
        mail.is_read = static_cast<std::uint16_t>(i % 3 == 0);
        ombrel_kbr::setText(mail.subject, fmt::format("Notice {}", i + 1));
        // The two tests mix the kinds of row: of each four letters the first and third have a
        // text, and all but the fourth an attachment, so the fourth has neither.
        if (i % 2 == 0)
            ombrel_kbr::setText(mail.body, "The guild thanks you for your help in the last war.");
        if (i % 4 != 3)
            mail.attach = {.attach_type = qv_proto::GOODS_KIND_MONEY, .attach_ptt_id = 1, .count = 100 + i};
    }
    return ack;
}

/// A full box of 60, or one of 20, scrolled back and forth over its last twenty rows, one step a frame.
void ScrollMailList(benchmark::State& state)
{
    GameBench& game = GameBench::instance();
    mvc::send(ModuleNames::SYSTEM, SystemNotifications::SHOW_MAIL_LAYER);
    game.run(1.f / 60);
    const auto mails = static_cast<int>(state.range());
    // The last page is shorter than five, even if that makes it empty: 20 letters go out as four
    // full pages and one of none, while 7 would go out as 5 and 2.
    for (int start = 0, left = mails; left >= 0; start += kPage, left -= kPage) {
        GameBench::reply(page(start, std::min(left, kPage)));
        if (left < kPage)
            break;
    }
    game.run(1.f / 60);
    auto* screen = game.find<MailLayer>();
    VariableCellTableView* table = screen && screen->list() ? screen->list()->table() : nullptr;
    if (!table || proxy<MailProxy>().getMailListSize() != mails)
        return state.SkipWithError("the box does not fill");
    // An average, taken from the height of the whole container, since this table's rows need not
    // be equally high.
    const float rowHeight = table->containerSize().height / static_cast<float>(mails);
    const float range = kRowsScrolled * rowHeight - table->viewSize().height;
    const float bottom = table->maxContainerOffset().y;
    // The distance is taken back from the largest offset, so the same stretch at that end is
    // scrolled however many letters there are.
    bench::scrollToAndFro(state, range, [&](float above) {
        table->setContentOffset({0, bottom - above});
        // Run within the step, so that work the table leaves to the next frame belongs to it.
        game.run(1.f / 60);
    });
    state.counters["cells"] = static_cast<double>(table->container()->children().size());
    game.leaveScreen();
}
BENCHMARK(ScrollMailList)->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond);

} // namespace
