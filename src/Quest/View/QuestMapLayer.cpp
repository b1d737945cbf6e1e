/*
 * Lets the player pick a drama from pages, where a page is one qv_res::Chapter and its rows are
 * qv_res::Drama entries. Entering builds the table, then _gotoPage() fills m_dramas, whose indices
 * are the table's row indices, and the table calls showChapter() back to fill a row. The screen
 * handles the touches itself: a release turns the page, taps the row under the finger or does
 * nothing.
 */
#include "Quest/View/QuestMapLayer.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/UI/Gestures.h"
#include "Common/Util/Layouts.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "Quest/QuestNotifications.h"
#include "Quest/View/QuestLevelTreasure.h"
#include "engine/action/Actions.h"
#include "engine/io/Numbers.h"
#include "engine/layout/Binder.h"

using namespace engine;

namespace {

constexpr int kLockedLookTag = 10;
constexpr int kOpenLookTag = 20;
constexpr int kNodeTag = 1;
constexpr int kSwipePriority = -9;
/// How far a finger may stray and still tap.
constexpr float kTapSlack = 80;
constexpr float kSwipeStart = 79;

Ref<TableViewCell> makeChapterCell()
{
    const auto cell = make<TableViewCell>();
    cell->addChild(readLayout<QuestMapNodeLayer, RewardBubble>("quest_map_node.ccbi"), 0, kNodeTag);
    return cell;
}

// Passed dramas and those with something cleared look open whatever the player's level; the
// current one is otherwise held to levelLimit. With a limit of 20 and nothing cleared, it looks
// locked at level 19 and open at 20.
bool looksOpen(const qv_res::Drama& drama)
{
    const auto& quest = proxy<QuestProxy>();
    const DramaState state = quest.getDramaState(drama.id);
    return state == DramaState::Passed || quest.hasClearedAny(drama.id) ||
           (state == DramaState::Current && playerLevel() >= drama.levelLimit);
}

/// The chapters of a page, as far as the one after the first that is not passed.
std::vector<const qv_res::Drama*> dramasToShow(int page, int current)
{
    std::vector<const qv_res::Drama*> shown;
    int beyond = 0;
    for (const qv_res::Drama* drama : configTable<qv_res::Drama>().dramasByChapter[page]) {
        // The || skips the increment for ids below current, so counting starts at the first that
        // is not. With ids 4 to 9 and current 6, the first test admits 4 and 5, then 6 and 7 bring
        // beyond to 1 and 2, and 8 and 9 are left out.
        if (drama->id < current || ++beyond <= 2)
            shown.push_back(drama);
    }
    return shown;
}

} // namespace

void QuestMapNodeLayer::bind(Binder& layout)
{
    layout.member("icon", m_icon);
    layout.member("iconKaiqi", m_iconKaiqi);
    layout.member("dramaLabel", m_dramaLabel);
    layout.member("dramaLabel2", m_dramaLabel2);
    layout.member("levelLabel", m_levelLabel);
    layout.member("levelLabel2", m_levelLabel2);
    layout.member("openLabel", m_openLabel);
    layout.member("endLabel", m_endLabel);
    layout.member("rewardBubble", m_rewardBubble);
    layout.member("button", m_button);
}

void QuestMapNodeLayer::setData(const qv_res::Drama& drama)
{
    const auto& quest = proxy<QuestProxy>();
    m_drama = drama.id;
    for (const int tag : {kLockedLookTag, kOpenLookTag}) {
        if (Node* look = childByTag(tag))
            look->setVisible((tag == kOpenLookTag) == looksOpen(drama));
    }
    const bool isFinished = quest.getDramaState(m_drama) == DramaState::Passed || quest.isDramaClear(m_drama);
    m_endLabel->setVisible(isFinished);
    m_openLabel->setVisible(!isFinished);
    for (Label* name : {m_dramaLabel, m_dramaLabel2})
        name->setText(ombrel_kbr::textOf(drama.name));
    for (Label* level : {m_levelLabel, m_levelLabel2})
        level->setText(std::to_string(drama.levelLimit));
    for (Sprite* head : {m_icon, m_iconKaiqi})
        head->setTexture(CardResourceUtil::getCardHeadTexture(toInt(drama.image)));
    m_rewardBubble->setCountLabel(quest.rewardsOf(m_drama).readyCount());
}

bool QuestMapNodeLayer::isTouchInside(const Touch& touch) const
{
    return isTouchOn(m_button, touch);
}

void QuestMapNodeLayer::onClick() const
{
    // A refusal leaves the player on this screen. The choice must be stored before the
    // notification goes out, since the list takes its drama from QuestProxy as it loads.
    if (!proxy<QuestProxy>().chooseDrama(m_drama, playerLevel()))
        return;
    logDebug("choose drama :  {}", m_drama);
    mvc::send(ModuleNames::QUEST, QuestNotifications::SHOW_QUEST_LIST);
}

void QuestMapLayer::bind(Binder& layout)
{
    layout.member("orginItem", m_orginItem);
    layout.member("left", m_left);
    layout.member("right", m_right);
    layout.member("listRect", m_listRect);
    layout.member("chapterLabel", m_chapterLabel);
    layout.member("dramaNumLabel", m_dramaNumLabel);
    bindTitleBar(layout);
}

void QuestMapLayer::onEnter()
{
    GameScreen::onEnter();
    enableTouches(kSwipePriority, false);
    m_tableView = make<RowList<TableViewCell>>(m_orginItem->contentSize(), makeChapterCell,
                                               [this](TableViewCell& cell, int index) { showChapter(cell, index); });
    m_tableView->placeIn(m_listRect);

    const auto& quest = proxy<QuestProxy>();
    if (const auto* viewed = configRow<qv_res::Drama>(quest.viewedDrama()))
        _gotoPage(viewed->chapter);
    const auto total =
        std::ranges::count_if(configTable<qv_res::Drama>(), [](const auto& row) { return !row.isElite; });
    // The index counts from zero: 4 among 60 non-elite dramas reads 5/60.
    m_dramaNumLabel->setText(fmt::format("{}/{}", QuestProxy::getDramaTableIndex(quest.m_curDrama) + 1, total));
}

void QuestMapLayer::goBack()
{
    mvc::send(ModuleNames::QUEST, QuestNotifications::SHOW_QUEST_LIST);
}

void QuestMapLayer::_gotoPage(int page)
{
    auto& quest = proxy<QuestProxy>();
    const int current = quest.getDramaByPlayerLv(playerLevel());
    const auto* next = configRow<qv_res::Drama>(QuestProxy::getNextDrama(current));
    if (!next)
        return;
    m_page = page;
    // The pages reach as far as the drama after the current one: if current ends chapter 3 and the
    // next begins chapter 4, page 4 can already be turned to.
    m_maxPage = next->chapter;
    m_left->setVisible(page > 1);
    m_right->setVisible(page < m_maxPage);

    const auto* chapter = configRow<qv_res::Chapter>(page);
    if (!chapter)
        return;
    quest.m_mapPage = page;
    // Set before the rows are shown, because showChapter() reads m_dramas by row index.
    m_dramas = dramasToShow(page, current);
    m_tableView->showRowsFromTop(m_dramas.size());
    m_chapterLabel->setText(ombrel_kbr::textOf(chapter->name));
}

void QuestMapLayer::showChapter(TableViewCell& cell, int index) const
{
    if (auto* node = cell.childByTag<QuestMapNodeLayer>(kNodeTag)) {
        // Ends any motion the node still had, so that a refilled cell does not show its new
        // chapter out of place.
        node->stopAllActions();
        node->setPosition(node->anchorInPoints());
        node->setData(*m_dramas[index]);
    }
}

QuestMapNodeLayer* QuestMapLayer::nodeAt(int index) const
{
    const TableViewCell* cell = m_tableView->cellAtIndex(index);
    return cell ? cell->childByTag<QuestMapNodeLayer>(kNodeTag) : nullptr;
}

void QuestMapLayer::turnPage(int step)
{
    if (step > 0 ? m_page >= m_maxPage : m_page <= 1)
        return;
    _gotoPage(m_page + step);
    slideRowsIn(*m_tableView);
}

void QuestMapLayer::tapChapter(const Touch& touch)
{
    for (int index = 0; index < std::ssize(m_dramas); ++index) {
        if (const QuestMapNodeLayer* node = nodeAt(index); node && node->isTouchInside(touch))
            return node->onClick();
    }
}

bool QuestMapLayer::onTouchBegan(Touch&)
{
    m_notTap = false;
    return m_swipe.begin(kSwipeStart, Swipe::Upright::Delays);
}

void QuestMapLayer::onTouchMoved(Touch& touch)
{
    const Vec2 travel = touch.travel();
    // move() has to see each movement, so it stands first in the ||, and |= evaluates it even when
    // the flag is already set. The flag latches: a finger that strays 90 upwards and comes back no
    // longer taps.
    m_notTap |= m_swipe.move(touch) || std::abs(travel.y) > kTapSlack;
    if (!m_swipe.isSideways())
        return;
    m_tableView->setTouchEnabled(false);
    // Sideways travel of up to 79 leaves the table in place; at 80 it jumps to 80 and follows the
    // finger.
    m_tableView->setPositionX(std::abs(travel.x) > kSwipeStart ? travel.x : 0);
}

void QuestMapLayer::onTouchEnded(Touch& touch)
{
    // Puts the table back first: turnPage() slides rows in from its resting place, and
    // tapChapter() tests touches against nodes that move with the table.
    onTouchCancelled(touch);
    // For a row 600 wide the distance is 200. A sideways drag that falls short gives step 0 and,
    // as m_notTap is set, taps nothing.
    if (const int step = Swipe::pageStep(touch, m_orginItem->contentSize().width / 3))
        turnPage(step);
    else if (!m_notTap)
        tapChapter(touch);
}

void QuestMapLayer::onTouchCancelled(Touch&)
{
    m_swipe.end();
    m_tableView->setPositionX(0);
    m_tableView->setTouchEnabled(true);
}
