/*
 * Shows the opponents held by RankProxy as a table of rows that fold and unfold. `refreshListData`
 * takes the row count from the model and reloads the table, which then asks `tableCellAtIndex` for
 * rows, and each row draws itself from its own copy of an entry. A row's buttons pass the choice
 * on through the model and the RANK facade, not through the list. Scroll callbacks drive the
 * scroll bar, the fading of the reset button and the request for new opponents. `initUI` has to
 * run before `refreshListData`, which uses the table without checking for it.
 */
#include "Rank/View/ArenaListLayer.h"

#include "Cinematic/Model/CinematicVO.h"
#include "Common/UI/Cards/HomeCardLayer.h"
#include "Common/UI/QActions.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Common/Util/Find.h"
#include "Common/Util/Layouts.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/CardVO.h"
#include "Nation/Model/NationProxy.h"
#include "Rank/Model/RankProxy.h"
#include "Rank/RankNotifications.h"
#include "engine/layout/Binder.h"
#include "net/service/NetRequest.h"

using namespace engine;

namespace {

constexpr int kBackgroundPriority = 100;
constexpr float kResetFadeSeconds = 0.5f;
constexpr float kRowGap = 22, kScrollBuffer = 380;
constexpr Vec2 kPullTipPlace{280, 550};
/// Shown while the list is pulled down past its top.
constexpr const char* kPullTip = "下拉刷新列表";
constexpr const char* kUnfoldSound = "230";

RankProxy& arena()
{
    return proxy<RankProxy>();
}

} // namespace

// A row

Ref<ArenaListItem> ArenaListItem::create()
{
    return readLayout<ArenaListItem, HomeCardLayer>(kLayout);
}

void ArenaListItem::bind(Binder& layout)
{
    layout.member("tactinInfoNode", m_tactinInfoNode);
    layout.member("challengeButton", m_challengeButton);
    layout.member("changeTacticButton", m_changeTacticButton);
    layout.members("back{}", m_backs, 1);
    layout.members("outline{}", m_outlines, 1);
    layout.member("portaitSprite", m_portaitSprite);
    layout.member("nameLabel", m_nameLabel);
    layout.member("scroreLabel", m_scroreLabel);
    layout.member("lvLabel", m_lvLabel);
    layout.member("hpLabel", m_hpLabel);
    layout.member("combatForceLabel", m_combatForceLabel);
    layout.member("arrowFlagDown", m_arrowFlagDown);
    layout.member("arrowFlagUp", m_arrowFlagUp);
    layout.member("ntionLabel", m_ntionLabel);
    layout.selector("onFightClick", &ArenaListItem::_onFightClick);
    layout.selector("onTacticClick", &ArenaListItem::_onTacticClick);
}

// Puts the row into its folded state: the team node is transparent, behind the rest and hidden,
// and only the down arrow is left showing. `doUnFoldAction` and `doFoldAction` switch the same
// nodes, so a node added to one of the three usually belongs in all of them.
void ArenaListItem::onLoaded()
{
    QFadeIn::setOpacity(m_tactinInfoNode, 0);
    m_tactinInfoNode->setZOrder(-1);
    m_tactinInfoNode->setVisible(false);
    for (Node* node : std::initializer_list<Node*>{m_arrowFlagUp, m_challengeButton, m_changeTacticButton})
        node->setVisible(false);
    for (const Ref<Node>& back : m_backs)
        if (auto* button = dynamic_cast<Layer*>(back.get()))
            button->setTouchPriority(kBackgroundPriority);
    m_team.watch(*m_tactinInfoNode, *this, *this);
}

void ArenaListItem::setActorData(const qv_proto::ActorRankInfo& entry, int index)
{
    m_entry = entry;
    m_index = index;
    CharacterSourceUtil::showHead(m_portaitSprite, entry.avatar);
    m_nameLabel->setText(ombrel_kbr::textOf(entry.name));
    m_lvLabel->setText(fmt::format("{}", entry.level));
    m_scroreLabel->setText(fmt::format("{}", RankProxy::getChanllengeScore(entry, index)));
    m_hpLabel->setText(fmt::format("{}", entry.cultivation));
    m_combatForceLabel->setText(fmt::format("{}", entry.max_gs));
    // `index` counts from 0 and is used as it is for the score, while the frames are chosen by a
    // place that counts from 1.
    updataRankUI(index + 1);

    // Every slot counts, whatever the count says. The list fills every row in sight in one frame: a folded row's team
    // waits until it opens.
    if (m_tactinInfoNode->isVisible())
        m_team.show(entry.team_cards);
    else
        m_team.showWhenUnfolded(entry.team_cards, this);
    m_team.setPlayer(entry.actor_id, RowTeam::lineupOf(entry));
    m_ntionLabel->setText(NationProxy::getNationName(entry.nation));
}

// Sets all three frames on each call, so a reused row loses the frame of its former place. Place 4
// gives {false, true, false} and shows the second back and outline; place 6 gives three times
// false and shows none.
void ArenaListItem::updataRankUI(int position)
{
    constexpr int kTop = 1, kLast = 5;
    const std::array<bool, 3> marked{position == kTop, position > kTop && position < kLast, position == kLast};
    for (std::size_t i = 0; i < marked.size(); ++i) {
        m_backs[i]->setVisible(marked[i]);
        m_outlines[i]->setVisible(marked[i]);
    }
}

// Claims the touch only when it lands on a button that is showing. A folded row hides both
// buttons, so it claims nothing.
bool ArenaListItem::tableCellTouchedSwallow(const Touch& touch)
{
    const auto on = [&](const Button* button) {
        return button->isVisible() && TouchInside::isTouchInside(touch, button);
    };
    return on(m_challengeButton) || on(m_changeTacticButton);
}

void ArenaListItem::doUnFoldAction(bool animated)
{
    playSound(kUnfoldSound);
    // Must come before the unfolding: a team that `setActorData` held back while the row was
    // folded is brought in here, so that the node doesn't open without it.
    m_team.showPending();
    RowTeam::unfold(*m_tactinInfoNode, animated);
    for (Node* node : std::initializer_list<Node*>{m_challengeButton, m_changeTacticButton, m_arrowFlagUp})
        node->setVisible(true);
    m_arrowFlagDown->setVisible(false);
    reportGuidedTouch();
}

void ArenaListItem::doFoldAction(bool animated)
{
    RowTeam::fold(*m_tactinInfoNode, animated);
    for (Node* node : std::initializer_list<Node*>{m_challengeButton, m_changeTacticButton, m_arrowFlagUp})
        node->setVisible(false);
    m_arrowFlagDown->setVisible(true);
}

void ArenaListItem::_onFightClick()
{
    // The model is filled before the notification goes out, so that whoever handles it finds the
    // opponent chosen. The result page later reads the same two fields to work out the score
    // gained.
    auto& model = arena();
    model.currentOpponent = m_entry;
    model.challengeTargetIndex = m_index;
    // The page notes the way back as it leaves for the fight.
    mvc::send(ModuleNames::RANK, RankNotifications::CHANLLENGE_ACTOR_CLICK, m_entry.actor_id);
    reportGuidedTouch();
}

void ArenaListItem::_onTacticClick()
{
    mvc::send(ModuleNames::RANK, RankNotifications::ARENA_TACTIC_SET_CLICK, m_entry.actor_id);
    reportGuidedTouch();
}

void ArenaListItem::clickHandler(Node*, const Touch&)
{
    m_team.view();
}

// The list

void ArenaListLayer::setCellSize(Size folded, Size unfolded)
{
    m_cellSize = folded;
    m_unfoldedSize = unfolded;
}

void ArenaListLayer::initUI(Size size)
{
    setContentSize(size);
    m_table = QCCTableView::create(this, size);
    // Row gap and delegate are set before the first `reloadData`, which asks this layer for its
    // rows. At that point `m_rowCount` is normally still 0, and the real rows come with
    // `refreshListData`.
    m_table->setRowGap(kRowGap);
    m_table->setDelegate(this);
    m_table->setScrollBuffSize({0, kScrollBuffer * Global::g_scale});
    addChild(m_table);
    m_table->reloadData();
    m_table->setHasExtraData(false);
    m_pullTip = Label::create(trOr(kPullTip, "pullTip", "rank"), {}, Label::kDefaultFontSize);
    m_pullTip->setPosition(kPullTipPlace);
    addChild(m_pullTip);
    m_table->m_pullHint = m_pullTip;
    m_pullTip->setOpacity(0);
}

// Opacity and `m_resetShown` must agree from the start, because `scrollViewDidScroll` begins a
// fade only when the flag and the scroll position differ.
void ArenaListLayer::setResetButton(Node* button)
{
    m_resetButton = button;
    QFadeIn::setOpacity(button, 0);
    m_resetShown = false;
}

// With no rows yet it asks the server for opponents, passing false where a pull at the top passes
// true. With rows already there it only brings the scroll bar up to date.
void ArenaListLayer::onEnter()
{
    Layer::onEnter();
    if (m_rowCount == 0)
        NetRequest::sendArenaOpponentListtReq(false);
    else if (const auto bar = m_scrollBar.lock(); bar && m_table)
        bar->scrollViewDidScroll(m_table);
}

void ArenaListLayer::showScrollBar()
{
    if (const auto bar = m_scrollBar.lock())
        bar->setVisible(m_rowCount > 0);
}

void ArenaListLayer::refreshListData(Vec2 offset)
{
    const auto& model = arena();
    // The count has to be set before `reloadData`, since the table learns its number of rows from
    // it.
    m_rowCount = static_cast<int>(model.opponentList.size());
    m_table->reloadData();
    // An id of 0 means that no row is to be reopened. If the opponent is no longer in the list,
    // nothing opens and the offset is left alone. Found as the third entry, the row opened is 2.
    // The id isn't cleared here.
    if (model.tacticTargetId != 0) {
        const auto found = std::ranges::find_if(model.opponentList, [&](const qv_proto::ActorRankInfo& entry) {
            return entry.actor_id == model.tacticTargetId;
        });
        if (found != model.opponentList.end()) {
            m_table->setContentOffset(offset, false);
            m_table->openItem(static_cast<int>(found - model.opponentList.begin()));
        }
    }
    showScrollBar();
    // The table lays its new rows out by the next frame; only then does it know whether its end is in sight.
    scheduleOnce(&ArenaListLayer::reviewResetButton, 0);
    // An empty list can't be scrolled to its end, so the button is shown at once. A running fade
    // is stopped first, or it would go on changing the opacity set here.
    if (m_rowCount == 0 && m_resetButton) {
        m_resetButton->stopAllActions();
        QFadeIn::setOpacity(m_resetButton, Node::kOpaque);
        m_resetShown = true;
    }
}

// Reuses a row that the table has to spare and builds one only when there is none. `m_rowCount`
// dates from the last refresh and the model's list may have become shorter since, so a row without
// an entry is handed over without being drawn.
Ref<QCCTableViewCell> ArenaListLayer::tableCellAtIndex(QCCTableView* table, int index)
{
    Ref<ArenaListItem> row = table->dequeueCell<ArenaListItem>();
    if (!row)
        row = ArenaListItem::create();
    // A challenge takes an opponent out of the model before the list is read again.
    if (const auto* entry = elementAt(arena().opponentList, index); row && entry)
        row->setActorData(*entry, index);
    return row;
}

// Runs for real scrolling and is also called directly after a reload or a fold. The checks let a
// call pass without effect while the table, bar, button or tip isn't set.
void ArenaListLayer::scrollViewDidScroll(ScrollView* view)
{
    if (const auto bar = m_scrollBar.lock(); bar && m_table)
        bar->scrollViewDidScroll(m_table);
    if (m_table && m_resetButton) {
        // Zero or more means that the end of the list is reached. With a maximum of 0, an offset
        // of -120 gives -120 and a shown button fades out; back at 0 it fades in. `m_resetShown`
        // flips as the fade begins, so the scroll events that follow don't start it again. An
        // empty list never fades the button out.
        const float beyondEnd = view->contentOffset().y - m_table->maxContainerOffset().y;
        if (m_resetShown && beyondEnd < 0 && m_rowCount > 0) {
            m_resetButton->stopAllActions();
            m_resetButton->runAction(QFadeOut::create(kResetFadeSeconds));
            m_resetShown = false;
        } else if (!m_resetShown && beyondEnd >= 0) {
            m_resetButton->stopAllActions();
            m_resetButton->runAction(QFadeIn::create(kResetFadeSeconds));
            m_resetShown = true;
        }
    }
    if (m_pullTip)
        m_pullTip->setOpacity(0);
}

void ArenaListLayer::reviewResetButton()
{
    if (m_table)
        scrollViewDidScroll(m_table);
}

// Opening or closing a row changes the height of the list and with it where the end lies, so the
// reset button and the bar are worked out again.
void ArenaListLayer::tableCellFoldStateChange(QCCTableView* table, QCCTableViewCell*)
{
    scrollViewDidScroll(table);
}

void ArenaListLayer::tableScrollbegin()
{
    const Vec2 offset = m_table ? m_table->contentOffset() : Vec2{};
    // Measures how far the list is dragged past its top. With a minimum of -800, an offset of
    // -1400 gives 600 and asks for new opponents, while -1350 gives exactly 550 and doesn't.
    // Without a table the value is 0, which also keeps the block below from using a null table.
    const float pulled = m_table ? m_table->minContainerOffset().y - offset.y : 0;
    if (pulled > kPullForNew) {
        NetRequest::sendArenaOpponentListtReq(true);
        // Puts the list back at its top at once, without animation, so the same pull isn't
        // measured a second time.
        m_table->setContentOffset(m_table->minContainerOffset(), false);
    }
    if (m_pullTip)
        m_pullTip->setOpacity(0);
}
