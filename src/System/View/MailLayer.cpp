/*
 * Shows the mailbox as a scrolling list with rows of different heights, and runs the bulk take,
 * read and delete actions. MailLayer owns the tabs, the counter and the buttons; MailListTab feeds
 * the table; MailItemCell swaps row layouts inside a reused cell. The mails stay in MailProxy, and
 * the list keeps only a vector of row sizes, which has to be measured again after the model
 * changes and before the table reloads. A bulk action gathers mail ids once and then sends one
 * request per timer step, with the static MailMediator::isAuto marking it as running.
 */
#include "System/View/MailLayer.h"

#include "Common/UI/HintBubble.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/UI/TabControl.h"
#include "Common/Util/Layouts.h"
#include "Common/Util/Saturate.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "System/Controller/MailCommands.h"
#include "System/Model/MailProxy.h"
#include "System/View/MailItemLayer.h"
#include "System/View/MailMediator.h"
#include "engine/layout/Binder.h"
#include "engine/widget/Button.h"
#include "net/service/NetRequest.h"

#include <limits>

using namespace engine;
using namespace qv_proto;

namespace {

constexpr float kTakeInterval = 0.8f, kReadInterval = 0.8f, kDeleteInterval = 0.5f;
// Counts from which the number changes colour: 39 is green, 40 yellow, 54 red.
constexpr int kYellowFrom = 40, kRedFrom = 54;
constexpr int kTabsZ = 100, kNormalBubbleZ = 101, kReportBubbleZ = 102, kAboveListZ = 1000;
constexpr int kReportTab = 1;
constexpr Size kNoSize{100, 100};

MailProxy& mailbox()
{
    return proxy<MailProxy>();
}

// Adds up the attachments of unread mails; updateMailNum offers the take-all button while the sum
// is above zero. The sum is kept in 64 bits so that large counts do not wrap before saturate
// narrows it.
int unreadAttachments()
{
    auto& model = mailbox();
    std::int64_t total = 0;
    for (int i = 0; i < model.getMailListSize(); ++i)
        if (const MailFullStruct* mail = model.getMail(i); mail->is_read == 0)
            total += mail->attach.count;
    return saturate(total);
}

bool anyUnread()
{
    auto& model = mailbox();
    for (int i = 0; i < model.getMailListSize(); ++i)
        if (model.getMail(i)->is_read == 0)
            return true;
    return false;
}

} // namespace

// A row

void MailItemCell::show(const MailFullStruct& mail)
{
    // A cell keeps up to three layouts, one per kind, so a recycled cell that goes from a report
    // to a plain mail swaps children instead of reading the file again. m_items keeps a layout
    // alive while it is off the cell.
    const int kind = MailListTab::itemKindOf(mail);
    Ref<MailItemLayer>& item = m_items[kind];
    if (!item) {
        item = readLayout<MailItemLayer>(MailListTab::layoutOf(kind));
        if (!item)
            return;
        item->setAnchor({0, 0});
        item->setPosition({0, 0});
    }
    if (m_shown != item) {
        if (m_shown)
            m_shown->removeFromParent();
        m_shown = item;
        addChild(item);
    }
    item->setData(mail);
}

// The list

int MailListTab::itemKindOf(const MailFullStruct& mail)
{
    // The report check comes first, so a report with a text is still kind 0. An ordinary mail with
    // the body "hi" is kind 1, one with an empty body kind 2.
    if (MailProxy::isReport(mail.mail_type))
        return 0;
    return mail.body[0] != '\0' ? 1 : 2;
}

const char* MailListTab::layoutOf(int itemKind)
{
    // The file numbers run against the kinds: kind 0 is item3, kind 2 is item1. The index is not
    // checked, so callers must keep to 0, 1 and 2.
    static constexpr const char* kLayouts[] = {"mail_mainPage_item3.ccbi", "mail_mainPage_item2.ccbi",
                                               "mail_mainPage_item1.ccbi"};
    return kLayouts[itemKind];
}

Ref<MailListTab> MailListTab::create(Node* area, ScrollBarLayer* scrollBar)
{
    auto list = make<MailListTab>();
    list->m_area = area;
    list->m_scrollBar = scrollBar;
    // One throwaway row of each kind is read for its size, so that measureRows can size a mail
    // without building its row. A layout that cannot be read leaves its size at the default.
    for (int kind = 0; kind < 3; ++kind)
        if (const auto sample = readLayout<MailItemLayer>(layoutOf(kind)))
            list->m_sampleSizes[kind] = sample->contentSize();
    return list;
}

void MailListTab::onEnter()
{
    Layer::onEnter();
    if (m_table)
        return;
    mailbox().clear();
    const auto area = m_area.lock();
    if (!area)
        return;
    setContentSize(area->contentSize());
    setAnchor(area->anchor());
    setPosition(area->position());
    m_table = VariableCellTableView::create(this, area->contentSize());
    m_table->setScrollDelegate(this);
    addChild(m_table);
}

void MailListTab::setShowMailType(int mailType)
{
    m_mailType = mailType;
    // An empty list asks for page 0; mails already at hand are shown without a request. The
    // refresh runs in either case, so the rows of the former kind go at once.
    if (mailbox().getMailListSize() == 0)
        mailbox().requestPage(mailType, 0);
    reFreshUI();
}

// Must run after a change of the model and before reloadData: the table takes its row count and
// heights from m_rowSizes, while the cells read the model by the same index.
void MailListTab::measureRows()
{
    auto& model = mailbox();
    m_rowSizes.clear();
    for (int i = 0; i < model.getMailListSize(); ++i)
        m_rowSizes.push_back(m_sampleSizes[itemKindOf(*model.getMail(i))]);
}

void MailListTab::reFreshUI()
{
    measureRows();
    if (!m_table)
        return;
    m_table->reloadData();
    showScrollBar();
    m_table->setContentOffset(m_table->minContainerOffset());
}

void MailListTab::showScrollBar()
{
    if (const auto bar = m_scrollBar.lock())
        bar->setVisible(m_table && m_table->container()->contentSize().height > m_table->viewSize().height);
}

int MailListTab::rowOf(std::uint64_t rid)
{
    auto& model = mailbox();
    for (int i = 0; i < model.getMailListSize(); ++i)
        if (model.getMail(i)->mail_rid == rid)
            return i;
    return -1;
}

void MailListTab::deleteMail(std::uint64_t rid)
{
    const int row = rowOf(rid);
    if (row < 0)
        return;
    // Read before the model changes, because measureRows then rewrites m_rowSizes without this
    // row.
    const float removed = m_rowSizes[static_cast<std::size_t>(row)].height;
    mailbox().deleteMail(rid);
    measureRows();
    if (!m_table)
        return;
    // Adding the removed height keeps the distance from the top. With rows of 1000 in a view of
    // 400, an offset of -500 is 100 below the top at -600; taking out a row of 120 gives -380,
    // again 100 from the new top at -480.
    const Vec2 offset = m_table->contentOffset();
    m_table->reloadData();
    m_table->setContentOffset({offset.x, std::max(offset.y + removed, m_table->minContainerOffset().y)});
    showScrollBar();
}

void MailListTab::showMailDeleteBtn(std::uint64_t rid)
{
    if (!m_table)
        return;
    const int row = rowOf(rid);
    if (auto* cell = row >= 0 ? static_cast<MailItemCell*>(m_table->cellAtIndex(row)) : nullptr)
        if (MailItemLayer* item = cell->item())
            item->showDeleteBtn();
}

int MailListTab::numberOfCellsInTableView(VariableCellTableView*)
{
    return static_cast<int>(m_rowSizes.size());
}

Size MailListTab::cellSizeForTable(VariableCellTableView*)
{
    return m_sampleSizes[1].width > 0 ? m_sampleSizes[1] : kNoSize;
}

Size MailListTab::cellSizeForIndex(VariableCellTableView* table, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_rowSizes.size())
        return m_rowSizes.empty() ? kNoSize : cellSizeForTable(table);
    return m_rowSizes[static_cast<std::size_t>(index)];
}

Ref<TableViewCell> MailListTab::tableCellAtIndex(VariableCellTableView* table, int index)
{
    auto cell = table->dequeueCell().as<MailItemCell>();
    if (!cell)
        cell = make<MailItemCell>();
    if (const MailFullStruct* mail = mailbox().getMail(index))
        cell->show(*mail);
    return cell;
}

void MailListTab::scrollViewDidScroll(ScrollView* view)
{
    if (const auto bar = m_scrollBar.lock())
        bar->scrollViewDidScroll(view);
}

// The screen

void MailLayer::bind(Binder& layout)
{
    bindTitleBar(layout);
    layout.member("homeBtn", m_homeBtn);
    layout.member("backBtn", m_backBtn);
    layout.member("tabNode", m_tabNode);
    layout.member("normalMailBubble", m_normalMailBubble);
    layout.member("brMailBubble", m_brMailBubble);
    layout.member("scrollBar", m_scrollBar);
    layout.member("mailAllGet", m_mailAllGet);
    layout.member("allGetBtn", m_allGetBtn);
    layout.member("allReadBtn", m_allReadBtn);
    layout.member("allDeleteBtn", m_allDeleteBtn);
    layout.member("mailSizeNode", m_mailSizeNode);
    layout.member("blankTips", m_blankTips);
    layout.member("numNode", m_numNode);
    layout.member("numLabel", m_numLabel);
    layout.selector("onAllGetClick", &MailLayer::onAllGetClick);
    layout.selector("onAllReadClick", &MailLayer::onAllReadClick);
    layout.selector("onAllDeleteClick", &MailLayer::onAllDeleteClick);
}

void MailLayer::onEnter()
{
    GameScreen::onEnter();
    if (m_list)
        return;
    mailbox().setMailType(m_showType);
    MailMediator::isAuto = false;
    for (Button* button :
         {m_backBtn.get(), m_homeBtn.get(), m_allGetBtn.get(), m_allReadBtn.get(), m_allDeleteBtn.get()})
        button->setTouchPriority(std::numeric_limits<int>::min());
    // The list has to exist before the tabs, since onTabClick uses m_list without checking it.
    m_list = MailListTab::create(m_mailSizeNode, m_scrollBar);
    m_mailSizeNode->parent()->addChild(m_list);
    m_scrollBar->setVisible(false);
    m_scrollBar->setZOrder(kAboveListZ);
    m_numNode->setZOrder(kAboveListZ);
    m_numLabel->setText(fmt::format("0/{}", kMostMails));
    m_allReadBtn->setVisible(false);
    m_allDeleteBtn->setVisible(false);

    Node* holder = m_tabNode->parent();
    m_tabs = TabControl::create(m_tabNode, this, &MailLayer::onTabClick);
    m_tabs->select(MailProxy::isReport(m_showType) ? kReportTab : 0);
    holder->addChild(m_tabs, kTabsZ);
    m_brMailBubble->setZOrder(kReportBubbleZ);
    m_normalMailBubble->setZOrder(kNormalBubbleZ);
    m_normalMailBubble->addHintKeys({MailHints::kMail});
    m_brMailBubble->addHintKeys({MailHints::kReports});
    m_list->setShowMailType(mailbox().m_mailType);
    updateMailNum();
}

void MailLayer::onExit()
{
    // The flag is static and outlives the screen. Left set, it would make startBulk refuse the
    // next action.
    MailMediator::isAuto = false;
    unschedule(&MailLayer::bulkStep);
    GameScreen::onExit();
}

void MailLayer::goBack()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}

void MailLayer::navigate()
{
    goBack();
}

void MailLayer::onTabClick(int tag)
{
    const int kind = tag == kReportTab ? MAIL_TYPE_BATTLE_REPORT : MAIL_TYPE_NORMAL;
    mailbox().setMailType(kind);
    m_list->setShowMailType(kind);
    MailMediator::isAuto = false;
    updateMailNum();
}

void MailLayer::setBlankTipsVisible(bool visible)
{
    m_blankTips->setVisible(visible);
}

void MailLayer::updateMailNum()
{
    const int count = mailbox().getMailListSize();
    m_numLabel->setText(fmt::format("{}/{}", count, kMostMails));
    m_numLabel->setColor(count >= kRedFrom ? colors::Red : count >= kYellowFrom ? colors::Yellow : colors::Green);
    m_blankTips->setVisible(count == 0);

    // One bulk button shows at a time: take while unread mails hold attachments, then read while
    // anything is unread, then delete. An empty list shows the take button disabled.
    m_allDeleteBtn->setVisible(false);
    m_allReadBtn->setVisible(false);
    m_allGetBtn->setVisible(true);
    m_allGetBtn->setEnabled(true);
    if (unreadAttachments() > 0)
        return;
    if (count > 0) {
        m_allGetBtn->setVisible(false);
        (anyUnread() ? m_allReadBtn : m_allDeleteBtn)->setVisible(true);
    } else {
        m_allGetBtn->setEnabled(false);
    }
}

void MailLayer::onAllGetClick()
{
    startBulk(Bulk::Take);
}

void MailLayer::onAllReadClick()
{
    startBulk(Bulk::Read);
}

void MailLayer::onAllDeleteClick()
{
    startBulk(Bulk::Delete);
}

void MailLayer::startBulk(Bulk action)
{
    auto& model = mailbox();
    if (model.getMailListSize() == 0) {
        MailMediator::isAuto = false;
        return;
    }
    if (MailMediator::isAuto)
        return;
    m_bulk = action;
    // Ids are collected up front instead of indexes, because rows shift when mails leave the model
    // during the run. Unread mails with attachments are left to Take, so Read skips them.
    m_pending.clear();
    for (int i = 0; i < model.getMailListSize(); ++i) {
        const MailFullStruct& mail = *model.getMail(i);
        const bool qualifies = action == Bulk::Take   ? mail.is_read == 0 && mail.attach.count != 0
                               : action == Bulk::Read ? mail.is_read == 0 && mail.attach.count == 0
                                                      : mail.is_read != 0;
        if (qualifies)
            m_pending.push_back(mail.mail_rid);
    }
    // The list stays deaf to touches until bulkStep finds m_pending empty. If nothing qualified,
    // the first step gives them back at once.
    setListTouch(false);
    bulkStep();
}

// Sends one request per call, from the last mail to the first, without waiting for replies. Three
// deletions go out at 0, 0.5 and 1 second, and the step at 1.5 seconds finds nothing left, unlocks
// the list and stops the timer.
void MailLayer::bulkStep()
{
    if (m_pending.empty()) {
        setListTouch(true);
        MailMediator::isAuto = false;
        unschedule(&MailLayer::bulkStep);
        return;
    }
    MailMediator::isAuto = true;
    const std::uint64_t rid = m_pending.back();
    m_pending.pop_back();
    float interval = kDeleteInterval;
    switch (m_bulk) {
    case Bulk::Take:
        NetRequest::sendGetMailAttachReq(rid, 0);
        interval = kTakeInterval;
        break;
    case Bulk::Read:
        NetRequest::sendReadMailReq(rid);
        interval = kReadInterval;
        break;
    case Bulk::Delete: NetRequest::sendDeleteMailReq(rid); break;
    }
    schedule(&MailLayer::bulkStep, interval);
}

void MailLayer::setListTouch(bool enabled)
{
    if (m_list && m_list->table())
        m_list->table()->setTouchEnabled(enabled);
}
