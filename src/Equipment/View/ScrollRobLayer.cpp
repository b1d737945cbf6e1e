/*
 * Runs the robbery of a scroll from the list of opponents to the result of the fight. The page
 * asks the server for opponents by scroll id, and setRobList stores the reply from which the table
 * builds its rows. A row sends the robbery request and leaves the opponent's record in
 * EquipmentProxy, where the result page later finds it. The proxy also holds the scroll being
 * robbed and the time of the next robbery, so the page can be opened again or its countdown
 * rebuilt from there. The result page reads the outcome on entry and returns to the robbery page
 * or to the battle report mail, by the kind of fight.
 */
#include "Equipment/View/ScrollRobLayer.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Cards/EquipResourceUtil.h"
#include "Common/UI/Cards/HomeCardLayer.h"
#include "Common/UI/QActions.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Common/Util/Layouts.h"
#include "Equipment/EquipNotifications.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Fight/Model/RoundProxy.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "Main/Model/PageStackManager.h"
#include "Rank/Model/RankProxy.h"
#include "System/SystemNotifications.h"
#include "System/VIPFuncGuide.h"
#include "Tactic/Model/TacticProxy.h"
#include "Tactic/TacticNotifications.h"
#include "engine/action/Actions.h"
#include "engine/base/Clock.h"
#include "engine/layout/Binder.h"
#include "net/service/NetRequest.h"
#include "proto/equipment.h"
#include "res/equipment.h"

#include <random>

using namespace engine;
using Notify = EquipNotifications;

namespace {

constexpr int kPageButtonPriority = -10;
constexpr Color kCountDownColor{255, 0, 0};
constexpr const char* kUnfoldSound = "230";
constexpr float kGlowSeconds = 1;
// The number of texts for each kind of failure. refreshResult draws from 0 to 2 and adds the draw
// to a key, so raising this calls for further texts under both RobLose and FightLose.
constexpr int kConsolations = 3;

EquipmentProxy& equipment()
{
    return proxy<EquipmentProxy>();
}

// Puts the robbery page on the page stack with the scroll id as it is now, so coming back opens it
// for the same scroll even if the proxy's id has changed since.
void returnHereLater()
{
    PageStackManager::instance().pushPage(
        {ModuleNames::EQUIP, Notify::SHOW_SCROLL_ROBBERY, std::int64_t{equipment().m_robScrollId}});
}

/// The cards of a side, as many as there are thumbnails; the others are hidden.
} // namespace

// A row

void ScrollRobListItem::bind(Binder& layout)
{
    layout.member("tactinInfoNode", m_tactinInfoNode);
    layout.member("changeTacticButton", m_changeTacticButton);
    layout.member("robButton", m_robButton);
    layout.member("revengeButton", m_revengeButton);
    layout.member("normalBack", m_normalBack);
    layout.member("portaitSprite", m_portaitSprite);
    layout.member("nameLabel", m_nameLabel);
    layout.member("robItemNode", m_robItemNode);
    layout.member("robScrollLabel", m_robScrollLabel);
    layout.member("robbedItemNode", m_robbedItemNode);
    layout.member("robEventLabel", m_robEventLabel);
    layout.member("lvLabel", m_lvLabel);
    layout.member("hpLabel", m_hpLabel);
    layout.member("combatForceLabel", m_combatForceLabel);
    layout.member("arrowFlagDown", m_arrowFlagDown);
    layout.member("arrowFlagUp", m_arrowFlagUp);
    layout.member("normalOutline", m_normalOutline);
    layout.selector("onTacticClick", &ScrollRobListItem::onTacticClick);
    layout.selector("onRobClick", &ScrollRobListItem::onRobClick);
    // A revenge starts from the battle report's mail, not from this list.
    layout.selector("onRevengeClick", [] {});
}

void ScrollRobListItem::onLoaded()
{
    // Starts the row folded: the team panel is transparent, behind its siblings and hidden, and
    // the buttons that belong to the unfolded row are hidden with it.
    QFadeIn::setOpacity(m_tactinInfoNode, 0);
    m_tactinInfoNode->setZOrder(-1);
    m_tactinInfoNode->setVisible(false);
    for (Node* node : {static_cast<Node*>(m_arrowFlagUp.get()), static_cast<Node*>(m_robButton.get()),
                       static_cast<Node*>(m_changeTacticButton.get())})
        node->setVisible(false);
    m_team.watch(*m_tactinInfoNode, *this, *this);
}

// Fills a new row or one the table hands back for reuse, so whatever differs between opponents has
// to be set here. The event text and the revenge button have no place in a list of people to rob
// and are hidden.
void ScrollRobListItem::setActorData(const qv_proto::ActorRankInfo& record, int index)
{
    m_robbedItemNode->setVisible(false);
    m_revengeButton->setVisible(false);
    m_record = record;
    m_index = index;
    CharacterSourceUtil::showHead(m_portaitSprite, record.avatar);
    m_nameLabel->setText(ombrel_kbr::textOf(record.name));
    m_lvLabel->setText(fmt::format("{}", record.level));
    // This label shows the record's cultivation and the next one its max_gs, the same two figures
    // that the result page takes from m_robOpponent.
    m_hpLabel->setText(fmt::format("{}", record.cultivation));
    m_combatForceLabel->setText(fmt::format("{}", record.max_gs));

    m_team.show(record.team_cards);
    // Names the player whose team a tap on the panel opens through clickHandler; left out, a
    // reused row would open the team of its former opponent.
    m_team.setPlayer(record.actor_id, RowTeam::lineupOf(record));

    if (const auto* scroll = configRow<qv_res::ScrollData>(static_cast<int>(equipment().m_robScrollId))) {
        m_robItemNode->setVisible(true);
        m_robScrollLabel->setText(ombrel_kbr::textOf(scroll->name));
    }
}

// Claims a touch for the row when it lands on one of its two buttons. Visibility is tested as well
// as position, because a folded row still has both buttons in place, and a tap there would
// otherwise be claimed by a button that nobody sees.
bool ScrollRobListItem::tableCellTouchedSwallow(const Touch& touch)
{
    const auto on = [&](const Button* button) {
        return button->isVisible() && TouchInside::isTouchInside(touch, button);
    };
    return on(m_robButton) || on(m_changeTacticButton);
}

// Buttons and arrows change at once, even when the panel itself is animated. doFoldAction undoes
// the same set of nodes, so a node added to one list belongs in the other too.
void ScrollRobListItem::doUnFoldAction(bool animated)
{
    playSound(kUnfoldSound);
    RowTeam::unfold(*m_tactinInfoNode, animated);
    for (Node* node : {static_cast<Node*>(m_robButton.get()), static_cast<Node*>(m_changeTacticButton.get()),
                       static_cast<Node*>(m_arrowFlagUp.get())})
        node->setVisible(true);
    m_arrowFlagDown->setVisible(false);
}

void ScrollRobListItem::doFoldAction(bool animated)
{
    RowTeam::fold(*m_tactinInfoNode, animated);
    for (Node* node : {static_cast<Node*>(m_robButton.get()), static_cast<Node*>(m_changeTacticButton.get()),
                       static_cast<Node*>(m_arrowFlagUp.get())})
        node->setVisible(false);
    m_arrowFlagDown->setVisible(true);
}

void ScrollRobListItem::onRobClick()
{
    // The opponent's record is copied, since the list may be filled anew before the reply.
    const qv_proto::ActorRankInfo opponent = m_record;
    // The lambda refers to the local record, so it has to run before this method returns; if the
    // sending is ever put off, capture the record by value.
    m_robbing.send<qv_proto::ScrollRobberyReq, qv_proto::ScrollRobberyAck>([&] {
        // Kept for the result page, which has no row to ask and reads the opponent's cultivation
        // and max_gs from the proxy.
        equipment().m_robOpponent = opponent;
        // The scroll id is the page's static one, set by setRobScrollPttid, since a row knows its
        // opponent but not the scroll wanted.
        return NetRequest::sendScrollRobberyReq(opponent.actor_id, ScrollRobLayer::scrollPttId);
    });
}

void ScrollRobListItem::onTacticClick()
{
    returnHereLater();
    mvc::send(ModuleNames::TACTIC, TacticNotifications::TACTIC_SHOW);
}

void ScrollRobListItem::clickHandler(Node*, const Touch&)
{
    // The panel watched since onLoaded reports its taps here.
    m_team.view();
}

// The page

Ref<ScrollRobLayer> ScrollRobLayer::Create()
{
    return readLayout<ScrollRobLayer>(kLayout);
}

void ScrollRobLayer::bind(Binder& layout)
{
    layout.member("listRect", m_listRect);
    layout.member("unfoldRect", m_unfoldRect);
    layout.member("normalRect", m_normalRect);
    layout.member("tokenNode", m_tokenNode);
    layout.member("combatCoutLabel", m_combatCoutLabel);
    layout.member("addButton", m_addButton);
    layout.member("freeCoutLabel", m_freeCoutLabel);
    layout.member("cdNode", m_cdNode);
    layout.member("clearCdButton", m_clearCdButton);
    layout.member("robCountDownTxt", m_robCountDownTxt);
    layout.member("scrollbar", m_scrollbar);
    layout.member("resetOpponentNode", m_resetOpponentNode);
    bindTitleBar(layout);
    layout.selector("onAddClick", &ScrollRobLayer::onAddClick);
    layout.selector("onSpeedFightClick", &ScrollRobLayer::onSpeedFightClick);
    layout.selector("onResetOpponentClick", [] {});
}

void ScrollRobLayer::onLoaded()
{
    m_table = QCCTableView::create(this, m_listRect->contentSize());
    m_table->setDelegate(this);
    m_table->setHasExtraData(false);
    m_listRect->addChild(m_table);
    // The two rectangles are only measures for the folded and unfolded row. They are hidden, but
    // their sizes are read each time the table asks for a cell size.
    m_normalRect->setVisible(false);
    m_unfoldRect->setVisible(false);
    m_addButton->setTouchPriority(kPageButtonPriority);
    m_clearCdButton->setTouchPriority(kPageButtonPriority);
}

void ScrollRobLayer::onEnter()
{
    GameScreen::onEnter();
    // Worked out again on each entry, as the waiting time may have begun or run out while the page
    // was away.
    refreshCountdown();
}

void ScrollRobLayer::onExit()
{
    // The countdown writes to a label of this page and calls back into it, so it is ended before
    // the page leaves the scene. Clearing the pointer makes refreshCountdown build a new one on
    // the next entry.
    if (m_countDown)
        m_countDown->end();
    m_countDown = nullptr;
    GameScreen::onExit();
}

// Opens the page on a scroll. The id is stored for the rows' robbery requests, then the opponents
// are asked for; the list changes when the reply is passed to setRobList.
void ScrollRobLayer::setRobScrollPttid(int scrollId)
{
    scrollPttId = static_cast<std::uint32_t>(scrollId);
    NetRequest::sendScrollRobberyQueryReq(scrollPttId);
}

void ScrollRobLayer::setRobList(const qv_proto::ScrollRobberyQueryAck& reply)
{
    *m_reply = reply;
    // The reply has to be stored by now, because the table takes both the number of rows and their
    // contents from m_reply.
    m_table->reloadData();
}

void ScrollRobLayer::setTokenCount(int itemTokens, int freeChances)
{
    m_combatCoutLabel->setText(fmt::format("{}", itemTokens));
    m_freeCoutLabel->setText(fmt::format("{}", freeChances));
}

// Shows either the tokens or the countdown, by comparing the clock with the proxy's time. With a
// next robbery at 1000, a clock of 940 leaves 60 seconds to wait, while at 1000 itself the tokens
// are back, since the comparison is strict.
void ScrollRobLayer::refreshCountdown()
{
    const std::time_t next = equipment().m_nextRobTime;
    const bool cooling = Clock::instance().now() < next;
    m_tokenNode->setVisible(!cooling);
    m_cdNode->setVisible(cooling);
    if (!cooling)
        return;
    m_robCountDownTxt->setColor(kCountDownColor);
    if (!m_countDown) {
        // Made with an end of 0, which stands only until setEndTime below. One countdown is kept
        // and given a new end on later calls.
        m_countDown = CountDownHelper::create(0, m_robCountDownTxt);
        m_countDown->setCompleteSelector(this, &ScrollRobLayer::onCoolDownOver);
    }
    m_countDown->setEndTime(next);
    m_countDown->start();
}

// Sets the nodes directly instead of calling refreshCountdown, so a clock that still reads a
// moment short of the end can't bring the countdown back.
void ScrollRobLayer::onCoolDownOver()
{
    m_tokenNode->setVisible(true);
    m_cdNode->setVisible(false);
}

int ScrollRobLayer::numberOfCellsInTableView(QCCTableView*)
{
    return static_cast<int>(m_reply->each_oppo_actors().size());
}

Ref<QCCTableViewCell> ScrollRobLayer::tableCellAtIndex(QCCTableView* table, int index)
{
    // Null until the table has a row to spare, and then a new one is read from the layout. If that
    // fails too, the null is returned as it is.
    Ref<ScrollRobListItem> row = table->dequeueCell<ScrollRobListItem>();
    if (!row)
        row = readLayout<ScrollRobListItem, HomeCardLayer>(ScrollRobListItem::kLayout);
    // New and reused rows are both filled here; a reused one still carries its former opponent
    // until then.
    if (row)
        row->setActorData(m_reply->each_oppo_actors()[static_cast<std::size_t>(index)], index);
    return row;
}

Size ScrollRobLayer::cellSizeForTable(QCCTableView*)
{
    return m_normalRect->contentSize();
}

Size ScrollRobLayer::cellSizeForTableOnUnfold(QCCTableView*)
{
    return m_unfoldRect->contentSize();
}

void ScrollRobLayer::scrollViewDidScroll(ScrollView* view)
{
    if (m_scrollbar)
        m_scrollbar->scrollViewDidScroll(view);
}

void ScrollRobLayer::goBack()
{
    PageStackManager::instance().popPage();
}

void ScrollRobLayer::onAddClick()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_ITEMlIST);
    returnHereLater();
}

void ScrollRobLayer::onSpeedFightClick()
{
    // Without the VIP function the tap ends here. With it the player is shown the price from the
    // proxy, and the request goes out only through the box's callback.
    if (!VIPFuncGuide::checkVipOpen(VipFunc::RobberyFastFight))
        return;
    // The box may outlive this page.
    VIPFuncGuide::showConfirmBox(VIPFuncGuide::Purchase::RobberyFastFight,
                                 engine::callback(this, &ScrollRobLayer::resetCoolDown), equipment().m_cdResetCost);
}

void ScrollRobLayer::resetCoolDown()
{
    // Sends the request and leaves the page as it is. The countdown gives way once the proxy holds
    // the new time and refreshCountdown is called.
    m_resetting.send<qv_proto::ResetRobberyCDReq, qv_proto::ResetRobberyCDAck>(
        [] { return NetRequest::sendRobResetCDReq(); });
}

// The result

Ref<ScrollRobFightResultLayer> ScrollRobFightResultLayer::Create()
{
    return readLayout<ScrollRobFightResultLayer, HomeCardLayer>(kLayout);
}

void ScrollRobFightResultLayer::bind(Binder& layout)
{
    layout.member("touchArea", m_touchArea);
    m_sides.bind(layout);
    layout.member("getReward", m_getReward);
    layout.member("light", m_light);
    layout.member("scrollIcon", m_scrollIcon);
    layout.member("outLine", m_outLine);
    layout.member("getScoreLabel", m_getScoreLabel);
    layout.member("noReward", m_noReward);
    layout.member("noRewardBg", m_noRewardBg);
    layout.member("noRewardLabel", m_noRewardLabel);
    layout.selector("onBackHomeClick", &ScrollRobFightResultLayer::goBack);
    layout.selector("onNavigationClick", &ScrollRobFightResultLayer::navigate);
    layout.selector("onPlaybackClick", [] { mvc::send(ModuleNames::EQUIP, Notify::PLAY_BACK_ROBBERY_FIGHT); });
}

// Makes the touch area a way out of the page, then draws the result from what the proxies hold at
// this moment, so the outcome must have been stored before the page is entered.
void ScrollRobFightResultLayer::onEnter()
{
    GameScreen::onEnter();
    const auto watcher = ClickHandle::create(m_touchArea, this);
    // The area is never seen, only touched.
    watcher->m_checkVisible = false;
    addChild(watcher);
    m_touchArea->setVisible(false);
    refreshResult();
}

void ScrollRobFightResultLayer::touchUpHandler(Node*, const Touch&)
{
    goBack();
}

// The robbery page needs a scroll to open on, so a robbery with an id of 0 goes to the mail as
// well.
void ScrollRobFightResultLayer::goBack()
{
    // By the kind of the fight, not by whether a robbery page was ever opened.
    if (proxy<RoundProxy>().m_fightType == FightType::Robbery && equipment().m_robScrollId != 0)
        mvc::send(ModuleNames::EQUIP, Notify::SHOW_SCROLL_ROBBERY, equipment().m_robScrollId);
    else
        // A revenge starts from a battle report's mail, and returns to it.
        mvc::send(ModuleNames::SYSTEM, SystemNotifications::SHOW_MAIL_BR_LAYER);
}

void ScrollRobFightResultLayer::navigate()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}

// A fight that isn't a robbery is read as a revenge, and all three values come from the matching
// record; mixing the two would show the outcome of an earlier fight.
void ScrollRobFightResultLayer::refreshResult()
{
    const auto& round = proxy<RoundProxy>();
    const auto& model = equipment();
    m_sides.show(round, model.m_selfCultivation, model.m_robOpponent.cultivation, model.m_robOpponent.max_gs, false);

    const bool robbery = round.m_fightType == FightType::Robbery;
    const int won = robbery ? model.m_lastRobbery.won : model.m_lastRevenge.won;
    const int result = robbery ? model.m_lastRobbery.rob_result : model.m_lastRevenge.rev_result;
    const qv_proto::Scroll& scroll = robbery ? model.m_lastRobbery.robbed_scroll : model.m_lastRevenge.rev_scroll;
    // Winning the fight isn't enough: the scroll is gained only with a result of 0. A fight won
    // with another result draws a RobLose text and a lost one a FightLose text, so a win with a
    // result of 1 and a draw of 2 gives the key RobLose2.
    if (won == 1 && result == 0) {
        showReward(scroll);
    } else {
        m_noReward->setVisible(true);
        m_getReward->setVisible(false);
        // Seeded once and shared by later result pages, so each draw goes on from the last one.
        static std::minstd_rand draws{std::random_device{}()};
        // Both ends of the range can be drawn, hence the one taken off the count.
        const int which = std::uniform_int_distribution(0, kConsolations - 1)(draws);
        const std::string key = fmt::format("{}{}", won == 1 ? "RobLose" : "FightLose", which);
        m_noRewardLabel->setText(tr(key, "Equip"));
    }
}

void ScrollRobFightResultLayer::showReward(const qv_proto::Scroll& scroll)
{
    m_noReward->setVisible(false);
    m_getReward->setVisible(true);
    // The light swells for one second and fades for one, over and over while the reward is shown.
    m_light->runAction(act::forever(act::sequence({act::fadeIn(kGlowSeconds), act::fadeOut(kGlowSeconds)})));
    if (Texture* icon = EquipResourceUtil::getScrollIcon(scroll.ptt_id))
        m_scrollIcon->setTexture(icon);
    // Without a config row the name and the outline colour stay as they were, while the icon,
    // looked up separately, may still be set.
    if (const auto* row = configRow<qv_res::ScrollData>(scroll.ptt_id)) {
        m_getScoreLabel->setText(ombrel_kbr::textOf(row->name));
        m_outLine->setColor(EquipResourceUtil::starColor(static_cast<int>(row->star)));
    }
}
