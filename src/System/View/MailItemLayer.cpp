/*
 * Shows one mail as a row and carries out its taps: read, collect, delete, and answering a lost
 * battle report. The row works on its own copy, `m_mail`, while `MailProxy` holds the model's; an
 * answer to a report must be noted in both, or the button would come back when the row is filled
 * again. Taps change the row at once, without waiting for the server. For report answers
 * `putBackAnswer` supplies the way back if the request is refused. Nodes are bound as optional,
 * which is why the code keeps checking them for null.
 */
#include "System/View/MailItemLayer.h"

#include "Common/UI/SequenceSprite.h"
#include "Common/UI/SimpleRichLabelTTF.h"
#include "Common/Util/FilterUtil.h"
#include "Common/Util/GoodsLook.h"
#include "Common/Util/LocalTime.h"
#include "Main/Game.h"
#include "Main/Model/PageStackManager.h"
#include "Rank/RankNotifications.h"
#include "System/Model/MailProxy.h"
#include "System/SystemNotifications.h"
#include "engine/layout/Binder.h"
#include "engine/scene/Sprite.h"
#include "engine/widget/Button.h"
#include "net/service/NetRequest.h"
#include "proto/scroll.h"

#include <cmath>

using namespace engine;
using namespace qv_proto;

namespace {

constexpr float kDeleteAgainAfter = 1;
constexpr float kFlagGap = 30, kCountGap = 10, kRichExtraHeight = 4;
constexpr const char* kDefaultIcon = "UI/common/common_mail.png";
constexpr const char* kLostIcon = "allinternal/mail/mail_rank_lost.png";
constexpr const char* kWonIcon = "allinternal/mail/mail_rank_win.png";
constexpr const char* kButtonEffect = "effects/ButtonEffect/PIC_%02d.png";
constexpr int kEffectFps = 10, kEffectFrames = 40, kEffectTag = 10000, kEffectZ = 1000;
constexpr float kEffectScale = 3;
// The highest money id that counts as valid; the lowest is `MONEY_SILVER`.
constexpr int kMoneyKinds = 4;

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, since an empty string is found at every position and
// the loop would not end.
std::string replaceAll(std::string text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

/// Month and day with their words, then the time.
std::string sendTimeText(std::int32_t sendTime)
{
    const std::string pattern = fmt::format("%m{}%d{} %H:%M", tr("month", "timeWord"), tr("day", "timeWord"));
    const std::tm calendar = localTime(static_cast<std::time_t>(sendTime));
    char text[64];
    // `strftime` returns 0 if the text does not fit the buffer, and the label then stays empty.
    // The length is passed on so that the buffer is not read beyond what was written.
    const std::size_t length = std::strftime(text, sizeof text, pattern.c_str(), &calendar);
    return std::string(text, length);
}

// A battle result of 1 means lost. Robberies keep theirs in their own part of the content, the
// other types in the arena part. A type outside the range counts as not lost, so it gets neither
// an answer button nor the lost icon.
bool lostReport(const MailFullStruct& mail)
{
    const BRStruct& report = mail.mail_tsd.br;
    if (report.br_type < BATTLE_REPORT_ARENA || report.br_type > BATTLE_REPORT_ROBBERY)
        return false;
    return (report.br_type == BATTLE_REPORT_ROBBERY ? report.br_content.robbery.battle_result
                                                    : report.br_content.arena.battle_result) == 1;
}

// Returns a reference so that callers can set the mark as well as read it: 0 is still to be
// answered, 1 is answered. The part chosen must match the report's type, as in `lostReport`.
std::uint8_t& combatedOf(MailFullStruct& mail)
{
    BRContent& content = mail.mail_tsd.br.br_content;
    return mail.mail_tsd.br.br_type == BATTLE_REPORT_ROBBERY ? content.robbery.combated : content.arena.combated;
}

template <class T>
void setShown(const Ref<T>& node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

} // namespace

void MailItemLayer::bind(Binder& layout)
{
    auto optional = layout.optional();
    optional.member("back", m_back);
    optional.member("getBGButton", m_getBGButton);
    optional.member("icon", m_icon);
    optional.member("titleLabel", m_titleLabel);
    optional.member("contentLabel", m_contentLabel);
    optional.member("numLabel", m_numLabel);
    optional.member("timeFlag", m_timeFlag);
    optional.member("noAttachLabel", m_noAttachLabel);
    optional.member("descLabel", m_descLabel);
    optional.member("timeOverLabel", m_timeOverLabel);
    optional.member("timeLimitLabel", m_timeLimitLabel);
    optional.member("deleteBtn", m_deleteBtn);
    optional.member("readBtn", m_readBtn);
    optional.member("getBtn", m_getBtn);
    optional.member("fuchouButton", m_fuchouButton);
    optional.member("qiecuoButton", m_qiecuoButton);
    optional.selector("onDeleteClick", &MailItemLayer::onDeleteClick);
    optional.selector("onReadClick", &MailItemLayer::onReadClick);
    optional.selector("onGetClick", &MailItemLayer::onGetClick);
    optional.selector("onFuchou", &MailItemLayer::onFuchou);
    optional.selector("onQiecuo", &MailItemLayer::onQiecuo);
}

void MailItemLayer::onEnter()
{
    Layer::onEnter();
    setShown(m_timeOverLabel, false);
}

void MailItemLayer::onExit()
{
    // Goes with the row, so that a flash cut short does not show when the row enters again.
    if (Node* effect = childByTag<Node>(kEffectTag))
        effect->removeFromParent();
    stopAllActions();
    unscheduleAll();
    Layer::onExit();
}

// Turns the mail's short tags into colour tags for the rich label: "[c1]Hi[/c1]" becomes
// "[color=5ea1f8]Hi[/color]".
std::string MailItemLayer::richBody(std::string_view body)
{
    std::string text(body);
    text = replaceAll(std::move(text), "[c1]", "[color=5ea1f8]");
    text = replaceAll(std::move(text), "[c2]", "[color=19f349]");
    text = replaceAll(std::move(text), "[/c1]", "[/color]");
    return replaceAll(std::move(text), "[/c2]", "[/color]");
}

// Null if the proxy no longer has the mail, so callers must check.
MailFullStruct* MailItemLayer::modelCopy() const
{
    return proxy<MailProxy>().findMail(m_mail.mail_rid);
}

void MailItemLayer::setData(const MailFullStruct& mail)
{
    // Made once and then reused. The plain label stays hidden and only lends its width, font,
    // anchor, parent and position.
    if (m_descLabel && !m_richLabel) {
        m_richLabel = SimpleRichLabelTTF::create(m_descLabel->contentSize().width, m_descLabel->fontName(),
                                                 m_descLabel->fontSize());
        m_richLabel->setAnchor(m_descLabel->anchor());
        m_descLabel->parent()->addChild(m_richLabel);
    }
    setShown(m_richLabel, false);
    setShown(m_descLabel, false);
    stopAllActions();
    unscheduleAll();
    // A row may be filled again while its button is still disabled by a tap on the previous mail's
    // delete.
    if (m_deleteBtn)
        m_deleteBtn->setEnabled(true);
    m_mail = mail;

    if (m_timeLimitLabel)
        m_timeLimitLabel->setText(sendTimeText(m_mail.send_time));
    showAttachment();
    showReportButtons();
    if (m_numLabel)
        m_numLabel->setText(fmt::format("{}", +m_mail.attach.count));
    if (m_titleLabel) {
        m_titleLabel->setText(std::string(ombrel_kbr::textOf(m_mail.subject)));
        m_titleLabel->setColor(colors::White);
    }
    setShown(m_readBtn, false);

    const bool read = m_mail.is_read != 0;
    // One button fits each state: an unread mail with an attachment offers collecting, an unread
    // one without offers reading, and a read one offers deleting.
    setShown(m_getBtn, hasAttachment() && !read);
    setShown(m_deleteBtn, read);
    setShown(m_readBtn, !hasAttachment() && !read);
    setShown(m_numLabel, hasAttachment());
    setShown(m_timeFlag, hasAttachment());
    setShown(m_noAttachLabel, !hasAttachment());

    const std::string body(ombrel_kbr::textOf(m_mail.body));
    if (!body.empty() && m_richLabel) {
        m_richLabel->setVisible(true);
        m_richLabel->initWithTagString(richBody(body));
        m_richLabel->placeTopLeft(m_descLabel->position());
    }
    greyIcon(read);
    // Needs the name and the number already in their labels, because it measures their widths.
    placeCount();
    // Reads the visibility of `m_noAttachLabel`, so it has to follow the line that sets it.
    updateBackgroundButton();
}

/// A missing row leaves the default icon and an empty name; the rest of the row is filled all the same.
void MailItemLayer::showAttachment()
{
    std::string icon = kDefaultIcon, name;
    const int kind = m_mail.attach.attach_type;
    if (kind == GOODS_KIND_MONEY &&
        (m_mail.attach.attach_ptt_id < MONEY_SILVER || m_mail.attach.attach_ptt_id > kMoneyKinds))
        engine::logError("ERROR: money ptt_id is wrong : {}", +m_mail.attach.attach_ptt_id);
    else if (kind != 0 && hasAttachment())
        if (const auto look = GoodsLook::ofGain(kind, m_mail.attach.attach_ptt_id)) {
            if (!look->icon.empty())
                icon = look->icon;
            name = look->name;
        }
    // Comes after the attachment so that a report shows its outcome even if goods are attached.
    if (MailProxy::isReport(m_mail.mail_type))
        icon = lostReport(m_mail) ? kLostIcon : kWonIcon;
    if (m_contentLabel)
        m_contentLabel->setText(name);
    if (m_icon)
        GoodsLook::showIcon(m_icon, icon);
}

void MailItemLayer::showReportButtons()
{
    setShown(m_qiecuoButton, false);
    setShown(m_fuchouButton, false);
    // Only a lost report can be answered. Both buttons were hidden above, so every early return
    // leaves none from an earlier mail.
    if (!MailProxy::isReport(m_mail.mail_type) || !m_fuchouButton || !m_qiecuoButton || !lostReport(m_mail))
        return;
    const int type = m_mail.mail_tsd.br.br_type;
    Button* shown = type == BATTLE_REPORT_DUEL ? m_qiecuoButton.get() : m_fuchouButton.get();
    shown->setVisible(true);
    // An answered report keeps its button in sight but disabled.
    shown->setEnabled(combatedOf(m_mail) == 0);
}

// Lines up name, flag and count from left to right. If the name ends at 200, a flag 40 wide with
// its anchor at 0.5 goes to 200 + 30 + 20 = 250 and so covers 230 to 270; the count then begins at
// 280. The flag must be moved before its box is read.
void MailItemLayer::placeCount()
{
    if (!m_contentLabel || !m_timeFlag || !m_numLabel)
        return;
    const Rect name = m_contentLabel->boundingBox();
    m_timeFlag->setPositionX(name.origin.x + name.size.width + kFlagGap +
                             m_timeFlag->contentSize().width * m_timeFlag->anchor().x);
    const Rect flag = m_timeFlag->boundingBox();
    m_numLabel->setPositionX(flag.origin.x + flag.size.width + kCountGap +
                             m_numLabel->contentSize().width * m_numLabel->anchor().x);
}

void MailItemLayer::greyIcon(bool grey)
{
    if (m_icon)
        FilterUtil::showGray(m_icon, grey);
}

void MailItemLayer::updateBackgroundButton()
{
    if (m_getBGButton)
        m_getBGButton->setVisible((!m_noAttachLabel || !m_noAttachLabel->isVisible()) && m_mail.is_read == 0);
}

// Marks only the row's copy as read; the model's mail is not touched here.
void MailItemLayer::showDeleteBtn()
{
    setShown(m_readBtn, false);
    setShown(m_getBtn, false);
    setShown(m_deleteBtn, true);
    m_mail.is_read = 1;
    greyIcon(true);
    updateBackgroundButton();
}

/// A flash over the button that was tapped, played once.
void MailItemLayer::playButtonEffect()
{
    if (!m_readBtn)
        return;
    // Found by its tag, so a second tap replaces a running flash instead of laying another over
    // it.
    if (Node* running = childByTag<Node>(kEffectTag))
        running->removeFromParent();
    const auto effect = SequenceSprite::create(kEffectFps, kEffectFrames, kButtonEffect);
    effect->setTag(kEffectTag);
    effect->setScale(kEffectScale);
    effect->openBlend(false);
    effect->setPosition(m_readBtn->position());
    effect->completed.connect(this, [](SequenceSprite* done) { done->removeFromParent(); });
    addChild(effect, kEffectZ);
    // Lifts the whole row, since the enlarged flash reaches over neighbouring rows that would
    // otherwise be drawn on top.
    if (Node* row = parent())
        row->setZOrder(kEffectZ);
    effect->play();
}

void MailItemLayer::onReadClick()
{
    setShown(m_readBtn, false);
    setShown(m_getBtn, hasAttachment());
    setShown(m_numLabel, hasAttachment());
    setShown(m_timeFlag, hasAttachment());
    setShown(m_deleteBtn, !hasAttachment());
    playButtonEffect();
    NetRequest::sendReadMailReq(m_mail.mail_rid);
    greyIcon(true);
    updateBackgroundButton();
}

void MailItemLayer::onGetClick()
{
    NetRequest::sendGetMailAttachReq(m_mail.mail_rid, 0);
    setShown(m_deleteBtn, true);
    setShown(m_getBtn, false);
    playButtonEffect();
    greyIcon(true);
    // Must precede the update below, which hides the background button only for a mail marked as
    // read.
    m_mail.is_read = 1;
    updateBackgroundButton();
}

void MailItemLayer::onDeleteClick()
{
    // Blocks repeated requests from quick taps. The button works again after a second if it is
    // still visible, so a delete that did not go through can be retried.
    m_deleteBtn->setEnabled(false);
    after(kDeleteAgainAfter, [this] {
        if (m_deleteBtn && m_deleteBtn->isVisible())
            m_deleteBtn->setEnabled(true);
    });
    NetRequest::sendDeleteMailReq(m_mail.mail_rid);
    updateBackgroundButton();
}

// Builds the undo for `markAnswered`. The row is held weakly because it may be gone when the
// refusal comes, and the mail's id is copied because the row may show another mail by then. The
// model is corrected in either case, if it still has the mail.
std::function<void()> MailItemLayer::putBackAnswer()
{
    return [row = Weak<MailItemLayer>(this), rid = m_mail.mail_rid] {
        if (MailFullStruct* copy = proxy<MailProxy>().findMail(rid))
            combatedOf(*copy) = 0;
        // A row that was filled with another mail meanwhile shows that one.
        if (row && row->mailRid() == rid) {
            combatedOf(row->m_mail) = 0;
            row->showReportButtons();
        }
    };
}

void MailItemLayer::markAnswered(Button& button)
{
    button.setEnabled(false);
    // The row is filled again from the model when it scrolls back into sight.
    if (MailFullStruct* copy = modelCopy())
        combatedOf(*copy) = 1;
    combatedOf(m_mail) = 1;
}

void MailItemLayer::onFuchou()
{
    // Marked before anything is sent; a refusal that came back during the send would otherwise be
    // overwritten by the mark.
    markAnswered(*m_fuchouButton);
    const std::uint64_t rid = m_mail.mail_rid;
    if (m_mail.mail_tsd.br.br_type != BATTLE_REPORT_ROBBERY) {
        mvc::send(ModuleNames::RANK, RankNotifications::ARENA_REVENGE_WITH_MAIL_REQ, MailAnswer{rid, putBackAnswer()});
        return;
    }
    // If `send` returns false the mark is taken back at once, so that the player can try again.
    if (!m_robberyRevenge.send<RobberyRevengeByMailReq, RobberyRevengeAck>(
            [rid] { return NetRequest::sendRobberyRevengeByMailReq(rid); }, putBackAnswer()))
        putBackAnswer()();
}

void MailItemLayer::onQiecuo()
{
    // The duel's way back leads to the reports. A refusal takes that way back off again, unless the reports were on
    // top already, so that Back from a screen opened afterwards leads where it did before the tap.
    PageStackManager& pages = PageStackManager::instance();
    const std::size_t pagesBefore = pages.size();
    pages.pushPage({ModuleNames::SYSTEM, SystemNotifications::SHOW_MAIL_BR_LAYER, std::int64_t{0}});
    // Compares sizes because a push may add nothing: 2 pages becoming 3 means this tap added one,
    // 2 staying 2 means there is none to take off.
    const bool pushed = pages.size() > pagesBefore;
    markAnswered(*m_qiecuoButton);
    mvc::send(ModuleNames::RANK, RankNotifications::FRIEND_DUEL_WITH_MAIL_REQ,
              MailAnswer{m_mail.mail_rid, [putBack = putBackAnswer(), pushed] {
                             if (pushed)
                                 PageStackManager::instance().checkPage(SystemNotifications::SHOW_MAIL_BR_LAYER);
                             putBack();
                         }});
}
