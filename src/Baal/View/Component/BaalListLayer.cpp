/*
 * Runs the Baal list screen: its foldable rows, the actions on each row and the player's PK
 * points. Entering the screen empties the table and asks BaalProxy for the list; refreshListData
 * then sets the row count and has the table draw rows from the proxy's list. Each row works on its
 * own copy of a Baal, and whatever changes that copy, a button or a finished clock, ends in
 * updateState, which derives the buttons and labels from it again. Fights go through
 * startBaalFight, which hands them to the fight module under a guard held by the row.
 */
#include "Baal/View/Component/BaalListLayer.h"

#include "Baal/BaalNotifications.h"
#include "Baal/Model/BaalProxy.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/Cards/HomeCardLayer.h"
#include "Common/UI/ClickHandle.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "Common/Util/FilterUtil.h"
#include "Common/Util/Find.h"
#include "Common/Util/Layouts.h"
#include "Common/Util/Saturate.h"
#include "Fight/FightNotifications.h"
#include "Fight/Model/RoundProxy.h"
#include "Friend/Model/FriendProxy.h"
#include "Home/HomeNotifications.h"
#include "Main/Global.h"
#include "Main/Model/PageStackManager.h"
#include "Main/Model/PlayerProxy.h"
#include "Tactic/TacticNotifications.h"
#include "engine/action/Actions.h"
#include "engine/layout/Binder.h"
#include "net/service/NetRequest.h"
#include "proto/kbr/Text.h"

using namespace engine;
using namespace qv_proto;
using Notify = BaalNotifications;

namespace {

constexpr int kEliteBaal = 2;
// Horizontal scale of the hit point bar at full health; setData multiplies it by the share of hit
// points left.
constexpr float kHpBarLength = 0.75f;
// The five thumbnails carry tags 1 to 5 and their dead marks 11 to 15, so slot j is found by
// adding j to each base.
constexpr int kFirstThumbnailTag = 1, kFirstDeadMarkTag = 11;
constexpr int kNoFriendsRow = 17002;
constexpr const char* kUnfoldSound = "230";
constexpr float kFadeDelay = 0.2f, kFadeSeconds = 0.3f;
constexpr int kRowBackgroundPriority = 100, kRowButtonPriority = -2, kPageButtonPriority = -200;
// Row heights before scaling; the cell size methods multiply them by Global::g_scale.
constexpr float kFoldedHeight = 432, kUnfoldedHeight = 1156;
constexpr int kPullHintTag = 990;

BaalProxy& baals()
{
    return proxy<BaalProxy>();
}

// Fades in everything below the node but not the node itself. A child without opacity support is
// passed over, yet its own children are still visited. The delay does not grow with depth, so all
// levels appear together.
void fadeInTree(Node& node)
{
    for (const Ref<Node>& child : node.children()) {
        if (child->supportsOpacity()) {
            // Made transparent at once, since the fade starts only after the delay and the child
            // would otherwise show at full strength until then.
            child->setOpacity(0);
            child->runAction(act::sequence({act::delay(kFadeDelay), act::fadeIn(kFadeSeconds)}));
        }
        fadeInTree(*child);
    }
}

} // namespace

void startBaalFight(SpendGuard& guard, const BaalBriefInfo& baal)
{
    const FightVO fight{.m_levelIndex = 1,
                        .m_dungeonId = 1,
                        .m_stageId = 1,
                        .m_combatId = 1,
                        .m_baalId = baal.baal_id,
                        .m_baalTemplateId = baal.baal_ptt_id};
    // The flag is cleared before the notification and read right after it, so it tells whether
    // this very start queued a request and not an earlier one. That relies on the fight module
    // handling START_FIGHT before mvc::send returns.
    guard.send<BaalCombatReq, BaalCombatAck>([&] {
        auto& round = proxy<RoundProxy>();
        round.m_baalRequestQueued = false;
        mvc::send(ModuleNames::FIGHT, FightNotifications::START_FIGHT, fight);
        return round.m_baalRequestQueued;
    });
}

// A row

BaalListItemLayer::~BaalListItemLayer()
{
    logDebug("BaalListItemLayer::~BaalListItemLayer()");
}

void BaalListItemLayer::bind(Binder& layout)
{
    layout.member("addInfo", m_addInfo);
    layout.member("bg", m_bg);
    layout.member("changeTacticButton", m_changeTacticButton);
    layout.member("fightButton", m_fightButton);
    layout.member("getHelpButton", m_getHelpButton);
    layout.member("clickButton", m_clickButton);
    layout.member("clickButtonHaveHand", m_clickButtonHaveHand);
    layout.member("clickButtonDeleted", m_clickButtonDeleted);
    layout.member("cardHead", m_cardHead);
    layout.member("killerLabel", m_killerLabel);
    layout.member("killer", m_killer);
    layout.member("countDownLabel", m_countDownLabel);
    layout.member("hpBar", m_hpBar);
    layout.member("receivedLabel", m_receivedLabel);
    layout.member("detailButton", m_detailButton);
    layout.member("baalName", m_baalName);
    layout.member("receiveButton", m_receiveButton);
    layout.member("level", m_level);
    layout.member("countDown", m_countDownText);
    layout.member("roundNum", m_roundNum);
    layout.member("haveHand", m_haveHand);
    layout.member("noHaveHand", m_noHaveHand);
    layout.member("baalHp", m_baalHp);
    layout.member("roleName", m_roleName);
    layout.member("goFightButton", m_goFightButton);
    layout.member("upFlag", m_upFlag);
    layout.member("downFlag", m_downFlag);
    layout.member("koNode", m_koNode);
    layout.member("generalFlag1", m_generalFlag1);
    layout.member("eliteFlag2", m_eliteFlag2);
    layout.member("eliteFlag1", m_eliteFlag1);
    layout.selector("onChangeTactic", &BaalListItemLayer::_onChangeTactic);
    layout.selector("onFight", &BaalListItemLayer::_onFight);
    layout.selector("onGetHelp", &BaalListItemLayer::_onGetHelp);
    layout.selector("onShowDetail", &BaalListItemLayer::_onShowDetail);
    layout.selector("onReceive", &BaalListItemLayer::_onReceive);
    layout.selector("onGoFight", &BaalListItemLayer::_onGoFight);
}

void BaalListItemLayer::onEnter()
{
    QCCTableViewCell::onEnter();
    m_clickButton->setTouchPriority(kRowBackgroundPriority);
    for (Button* button : {m_goFightButton.get(), m_receiveButton.get(), m_detailButton.get()})
        button->setTouchPriority(kRowButtonPriority);
    FilterUtil::setAllChildrenShadow(this, static_cast<int>(2 * Global::g_scale));
    // A folded row must not show its monsters when it comes on stage; an unfolded one keeps them.
    if (foldState() == FoldState::Folded)
        m_addInfo->setVisible(false);
}

bool BaalListItemLayer::tableCellTouchedSwallow(const Touch& touch)
{
    // A button that is hidden, itself or through a parent, does not claim the touch. Being
    // disabled makes no difference here: a tap on a visible but disabled button still does not
    // fold the row.
    for (const Button* button : {m_fightButton.get(), m_changeTacticButton.get(), m_getHelpButton.get(),
                                 m_goFightButton.get(), m_receiveButton.get(), m_detailButton.get()})
        if (button->isVisibleInTree() && TouchInside::isTouchInside(touch, button))
            return true;
    return false;
}

// The clock calls back into this row, so it is ended before the row leaves the stage.
void BaalListItemLayer::onExit()
{
    endCountDown();
    QCCTableViewCell::onExit();
}

void BaalListItemLayer::blankTexts()
{
    for (Label* label :
         {m_baalName.get(), m_level.get(), m_roleName.get(), m_killer.get(), m_baalHp.get(), m_roundNum.get()})
        label->setText("");
    m_hpBar->setScaleX(0);
}

// Stores the copy first, because updateState and the clock read m_baal and not the argument. Both
// ways out end in updateState, so buttons and clock fit the new Baal even when its picture and
// name cannot be found.
void BaalListItemLayer::setData(const BaalBriefInfo& baal)
{
    m_baal = baal;
    // The thumbnails still belong to the Baal shown before; clearing this makes the next unfolding
    // fill them anew.
    m_cardsLoaded = false;
    m_downFlag->setVisible(true);
    m_upFlag->setVisible(false);
    // Two lookups in a row: the Baal's template id gives its kind, and the kind's sourceID gives
    // the image row with the name. If either fails, image is null.
    const auto* kind = configRow<qv_res::BaalList>(baal.baal_ptt_id);
    const auto* image = kind ? configRow<qv_res::CharacterImage>(kind->sourceID) : nullptr;
    if (!image) {
        // The row stands for this Baal all the same: nothing of the one it showed before stays.
        blankTexts();
        updateState();
        return;
    }
    m_baalName->setText(ombrel_kbr::textOf(image->name));
    // The unary plus promotes a char-sized integer to int, so that fmt would print it as a number
    // and not as a character.
    m_level->setText(fmt::format("{}", +baal.baal_level));
    m_roleName->setText(ombrel_kbr::textOf(baal.discoverer_name));
    m_killer->setText(ombrel_kbr::textOf(baal.killer_name));

    const std::uint64_t hp = BaalProxy::getBaalHp(baal), most = BaalProxy::getBaalMaxHp(baal);
    // A maximum of zero gives an empty bar instead of a division by zero. The division is done in
    // double because the 64-bit counts can exceed what a float holds exactly. With 500 of 2000 hit
    // points the scale is 0.75 * 0.25 = 0.1875.
    m_hpBar->setScaleX(most == 0 ? 0 : kHpBarLength * static_cast<float>(static_cast<double>(hp) / most));
    m_baalHp->setText(
        fmt::format("{}/{}", saturate(static_cast<std::int64_t>(hp)), saturate(static_cast<std::int64_t>(most))));
    m_roundNum->setText(fmt::format("{}", +baal.round_num));
    CharacterSourceUtil::showHead(m_cardHead, static_cast<std::uint32_t>(kind->sourceID));

    const bool elite = baal.baal_type == kEliteBaal;
    m_eliteFlag1->setVisible(elite);
    m_eliteFlag2->setVisible(elite);
    m_generalFlag1->setVisible(!elite);
    // Sets the flag right behind the name, so it has to follow the setText above, which decides
    // the width. With the name at x 100, 80 wide at scale 1.5, and a flag 40 wide, the flag goes
    // to 100 + 120 + 20 = 240.
    m_eliteFlag1->setPositionX(m_baalName->position().x + m_baalName->contentSize().width * m_baalName->scaleX() +
                               m_eliteFlag1->contentSize().width / 2);
    updateState();
}

// May be called with no clock running. Dropping the reference also makes a second call harmless,
// as when updateState has ended the clock and onExit follows.
void BaalListItemLayer::endCountDown()
{
    if (m_countDown)
        m_countDown->end();
    m_countDown = nullptr;
}

// Expects the former clock to be ended already, which updateState sees to. Negative seconds count
// as zero, and onComplete may be null when nothing is to happen at the end.
void BaalListItemLayer::startCountDown(int seconds, void (BaalListItemLayer::*onComplete)())
{
    m_countDown = CountDownHelper::create(std::max(seconds, 0), m_countDownText);
    if (!m_countDown)
        return;
    if (onComplete)
        m_countDown->setCompleteSelector(this, onComplete);
    // From the arrival of the list: a row drawn again later does not win the time back.
    m_countDown->start(baals().arrivedMs(m_baal.baal_id));
}

// Rows are reused and change state in place, so this first returns to a common ground: optional
// parts hidden, clock ended, buttons enabled, head in colour. showKilled and showAlive then change
// just what differs, and a part that one of them shows must be reset here or set by the other.
void BaalListItemLayer::updateState()
{
    for (Node* node : {static_cast<Node*>(m_receiveButton.get()), static_cast<Node*>(m_detailButton.get()),
                       static_cast<Node*>(m_killerLabel.get()), static_cast<Node*>(m_killer.get()),
                       static_cast<Node*>(m_receivedLabel.get()), static_cast<Node*>(m_goFightButton.get())})
        node->setVisible(false);
    endCountDown();
    for (Button* button : {m_getHelpButton.get(), m_fightButton.get(), m_changeTacticButton.get()})
        button->setEnabled(true);
    FilterUtil::resetToNormalShader(m_cardHead);

    if (BaalProxy::baalIsDie(m_baal))
        showKilled();
    else
        showAlive();

    m_noHaveHand->setVisible(!m_baal.fight_before);
    m_haveHand->setVisible(m_baal.fight_before);
}

// A fallen Baal has three cases. Fought and not yet collected: the receive button. Fought and
// collected: the received label and the detail button. Never fought by the player: the detail
// button alone.
void BaalListItemLayer::showKilled()
{
    FilterUtil::setGray(m_cardHead);
    m_clickButton->setVisible(false);
    m_clickButtonHaveHand->setVisible(false);
    m_clickButtonDeleted->setVisible(true);
    m_koNode->setVisible(true);
    if (!m_baal.get_reward && m_baal.fight_before) {
        m_receiveButton->setVisible(true);
    } else {
        m_receivedLabel->setVisible(m_baal.fight_before);
        m_detailButton->setVisible(true);
        m_fightButton->setEnabled(false);
        m_countDownText->setVisible(false);
        m_countDownLabel->setVisible(false);
    }
    m_killerLabel->setVisible(true);
    m_killer->setVisible(true);
    // The protection clock depends on the time left and on the reward not being collected, not on
    // whether the player fought. Collecting the reward therefore removes the clock at the next
    // updateState.
    const bool protectedNow = m_baal.reward_protect_time > 0 && !m_baal.get_reward;
    m_countDownText->setVisible(protectedNow);
    m_countDownLabel->setVisible(protectedNow);
    if (protectedNow)
        startCountDown(m_baal.reward_protect_time, &BaalListItemLayer::_onRewardClockComplete);
    for (Button* button : {m_getHelpButton.get(), m_fightButton.get(), m_changeTacticButton.get()})
        button->setEnabled(false);
}

void BaalListItemLayer::showAlive()
{
    m_clickButtonHaveHand->setVisible(m_baal.fight_before);
    m_clickButton->setVisible(!m_baal.fight_before);
    m_clickButtonDeleted->setVisible(false);
    m_koNode->setVisible(false);
    m_countDownText->setVisible(true);
    m_countDownLabel->setVisible(true);
    // A living Baal whose time has run out stays in the list as a row, but it can no longer be
    // fought and no help can be asked for it.
    const bool stays = m_baal.disappear_time > 0;
    // At zero seconds no handler is given: its completion would call updateState, which would come
    // back here and start another clock of zero seconds, and so on.
    startCountDown(m_baal.disappear_time, stays ? &BaalListItemLayer::_onDisappearClockComplete : nullptr);
    if (stays)
        m_goFightButton->setVisible(true);
    else
        m_fightButton->setEnabled(false);
    // Help can be asked for once, by the player who found the Baal, after fighting it at least
    // once and while it is still there.
    m_getHelpButton->setEnabled(stays && !m_baal.is_open_assist && m_baal.fight_before &&
                                m_baal.discoverer_rid == PlayerProxy::ACTOR_ID);
}

// Writes zero into the row's copy before redrawing, so that showAlive takes the branch for a Baal
// whose time is up instead of starting the same clock again.
void BaalListItemLayer::_onDisappearClockComplete()
{
    m_baal.disappear_time = 0;
    updateState();
}

// With the time at zero, showKilled hides the protection clock and does not start it again.
void BaalListItemLayer::_onRewardClockComplete()
{
    m_baal.reward_protect_time = 0;
    updateState();
}

// monsterSlots lists the positions in the Baal's monster arrays to be shown, which need not be
// adjacent. With slots {0, 2, 5}, thumbnail j = 1 (tag 2, dead mark tag 12) shows monster 2, and
// the thumbnails for j = 3 and 4 are hidden.
void BaalListItemLayer::updateCards()
{
    m_cardsLoaded = true;
    const std::vector<int> slots = BaalProxy::monsterSlots(m_baal);
    for (int j = 0; j < kThumbnails; ++j) {
        auto* thumbnail = dynamic_cast<HomeCardLayer*>(m_addInfo->childByTag(kFirstThumbnailTag + j));
        Node* deadMark = m_addInfo->childByTag(kFirstDeadMarkTag + j);
        const auto card =
            thumbnail && j < std::ssize(slots)
                ? BaalProxy::getCardVoByBaalCard(static_cast<int>(m_baal.baal_mob_ptt_id[slots[j]]),
                                                 saturate(m_baal.baal_mob_hp[slots[j]]), m_baal.baal_level)
                : nullptr;
        if (thumbnail)
            thumbnail->setVisible(card != nullptr);
        // The card is tested first: it is non-null only when j lies within slots, so slots[j] is
        // not read past the end. The same holds for the lines after the check below.
        if (deadMark)
            deadMark->setVisible(card && m_baal.baal_mob_hp[slots[j]] < 1);
        if (!card)
            continue;
        thumbnail->setData(card);
        // A dead monster keeps its thumbnail, but disabled and under its dead mark.
        thumbnail->setEnable(m_baal.baal_mob_hp[slots[j]] > 0);
    }
}

void BaalListItemLayer::showOrHideCards(bool show)
{
    m_addInfo->setVisible(show);
    if (show)
        fadeInTree(*m_addInfo);
}

void BaalListItemLayer::doUnFoldAction(bool)
{
    playSound(kUnfoldSound);
    showOrHideCards(true);
    m_downFlag->setVisible(false);
    m_upFlag->setVisible(true);
    // The cards are built at the first unfolding after setData, so rows that are never opened cost
    // nothing and reopening one does not build them again.
    if (!m_cardsLoaded)
        updateCards();
}

void BaalListItemLayer::doFoldAction(bool)
{
    showOrHideCards(false);
    m_downFlag->setVisible(true);
    m_upFlag->setVisible(false);
}

void BaalListItemLayer::_onChangeTactic()
{
    // The Baal and the wish to return to it are left in the proxy before the formation screen is
    // asked for, so they are in place when it opens.
    auto& model = baals();
    model.m_tacticBaal = m_baal;
    model.m_returnToTacticBaal = true;
    mvc::send(ModuleNames::TACTIC, TacticNotifications::TACTIC_SHOW);
}

void BaalListItemLayer::_onFight()
{
    startBaalFight(m_fighting, m_baal);
}

void BaalListItemLayer::_onGoFight()
{
    startBaalFight(m_fighting, m_baal);
}

void BaalListItemLayer::_onShowDetail()
{
    // Remembered before the query goes out, so the choice is already known when the answer comes.
    baals().m_selectedBaalId = m_baal.baal_id;
    NetRequest::sendQueryOneBaalInfoReq(m_baal.baal_id);
}

void BaalListItemLayer::_onGetHelp()
{
    if (proxy<FriendProxy>().m_totalFriendCount <= 0) {
        floatErrorText(kNoFriendsRow);
        return;
    }
    // The copy is marked as soon as the request has gone, without waiting for the answer; if it
    // could not be sent, the button stays usable. After marking, showAlive disables the button,
    // which prevents a second request.
    if (!NetRequest::sendBaalAskForHelpReq(m_baal.baal_id))
        return;
    m_baal.is_open_assist = 1;
    updateState();
}

// Shows the reward as collected right after sending and takes that back if the request is refused.
// The mark goes both into the row's copy and into the proxy, so a row drawn later from the list
// agrees.
void BaalListItemLayer::_onReceive()
{
    if (m_baal.get_reward)
        return;
    // Kept apart from m_baal, because the table may give this row to another Baal before the
    // answer arrives.
    const std::uint64_t baalId = m_baal.baal_id;
    // A refusal puts the reward back, so that the row does not claim what the server did not give.
    const auto undo = [this, baalId] {
        baals().updateBaalRewardStatu(baalId, 0);
        // The proxy is corrected in any case, but the row only if it still shows the same Baal;
        // otherwise the refusal would alter a stranger's row.
        if (m_baal.baal_id != baalId)
            return;
        m_baal.get_reward = 0;
        updateState();
    };
    // When nothing was sent, for instance while an earlier request is still waiting, neither the
    // row nor the proxy is marked.
    if (!m_collecting.send<GetBaalRewardReq, GetBaalRewardAck>(
            [baalId] { return NetRequest::sendGetBaalRewardReq(baalId, PlayerProxy::ACTOR_ID); }, undo))
        return;
    m_baal.get_reward = 1;
    baals().updateBaalRewardStatu(baalId, 1);
    updateState();
}

// The list

void BaalListLayer::bind(Binder& layout)
{
    layout.member("container", m_container);
    layout.member("backButton", m_backButton);
    layout.member("homeButton", m_homeButton);
    layout.member("pkValueButton", m_pkValueButton);
    layout.member("userPKBar", m_userPKBar);
    layout.member("userPKCountDown", m_userPKCountDown);
    layout.member("userPKLabel", m_userPKLabel);
    layout.member("scrollbar", m_scrollbar);
    layout.member("no_baal_tip", m_noBaalTip);
    layout.member("userPKCountDownLabel", m_userPKCountDownLabel);
    bindTitleBar(layout);
    layout.selector("onAddPKValue", &BaalListLayer::onAddPKValue);
}

// Needs the members that bind has set: the table takes its size from the container and becomes its
// child. The pull hint is optional in the layout and starts out transparent before the table
// receives it.
void BaalListLayer::onLoaded()
{
    m_table = QCCTableView::create(this, m_container->contentSize());
    m_table->setDelegate(this);
    m_container->addChild(m_table);
    if (Node* hint = childByTag(kPullHintTag)) {
        hint->setOpacity(0);
        m_table->m_pullHint = hint;
    }
    m_table->setHasExtraData(false);
}

void BaalListLayer::onEnter()
{
    GameScreen::onEnter();
    FeatureUnlockCheck::instance().clearNewFeature(FeatureKey::Baal);
    for (Button* button : {m_pkValueButton.get(), m_backButton.get(), m_homeButton.get()})
        button->setTouchPriority(kPageButtonPriority);
    m_noBaalTip->setVisible(false);
    m_isLeaving = false;
    // The table is emptied before the list is requested, so rows from an earlier visit are not
    // shown while the answer is on its way. refreshListData fills it again.
    m_rowCount = 0;
    m_table->reloadData();
    m_table->setHasExtraData(false);
    baals().reloadList();
    updatePKInfo();
}

void BaalListLayer::onExit()
{
    mvc::send(ModuleNames::BAAL, Notify::BALL_LIST_EXIT);
    if (m_pkCountDown)
        m_pkCountDown->end();
    m_pkCountDown = nullptr;
    // Leaving by goBack or navigate sets m_isLeaving and records nothing. Any other exit, such as
    // into a fight or the formation, puts this list on the page stack so that the player can come
    // back to it.
    if (!m_isLeaving)
        PageStackManager::instance().pushPage({ModuleNames::BAAL, Notify::SHOW_BAAL, std::int64_t{0}});
    GameScreen::onExit();
}

// Does nothing while the screen is off stage, since an answer may arrive after the player has
// left.
void BaalListLayer::refreshListData()
{
    if (!parent())
        return;
    const auto& model = baals();
    const int rows = static_cast<int>(model.m_baalList.size());
    // Fewer rows than before mean that the list began anew, so all cells are redrawn; otherwise
    // the table just takes on what was added. Going from 10 to 20 rows extends the table, going
    // from 20 to 8 reloads it. m_rowCount is updated before either call because the table asks for
    // it.
    const bool restarted = rows < m_rowCount;
    m_rowCount = rows;
    m_noBaalTip->setVisible(rows == 0);
    m_scrollbar->setVisible(rows != 0);
    m_table->setHasExtraData(rows != 0 && model.m_hasMoreBaal);
    if (restarted)
        m_table->reloadData();
    else
        m_table->loadExtra();
    openFocusedRow();
}

void BaalListLayer::openFocusedRow()
{
    if (m_focus == BaalProxy::kNoBaal)
        return;
    const auto& list = baals().m_baalList;
    const auto found =
        std::ranges::find_if(list, [focus = m_focus](const BaalBriefInfo& baal) { return baal.baal_id == focus; });
    // The focus is kept while its Baal is not in the list, so a page loaded later can still open
    // it.
    if (found == list.end())
        return;
    // Spent once found, so a later refresh does not reopen a row that the player has folded since.
    m_focus = BaalProxy::kNoBaal;
    const int index = static_cast<int>(found - list.begin());
    if (m_table->cellAtIndex(index) && m_table->openIndex() != index)
        m_table->openItem(index);
}

// Can be called at any time: it ends the old clock, lets the model add the points that have come
// due, and only then reads the values to show. With full points there is neither a wait nor a use
// for the button, so it stops early.
void BaalListLayer::updatePKInfo()
{
    if (m_pkCountDown)
        m_pkCountDown->end();
    m_pkCountDown = nullptr;
    auto& players = proxy<PlayerProxy>();
    players.recoverPoints();
    const PlayerVO& player = players.player();
    m_userPKLabel->setText(fmt::format("{}/{}", player.m_pkValue, player.m_pkValueMax));
    const float share = player.m_pkValueMax > 0 ? static_cast<float>(player.m_pkValue) / player.m_pkValueMax : 0.f;
    // Points above the maximum would stretch the bar past its frame: 3 of 12 gives 0.25, while 15
    // of 12 is held at 1.
    m_userPKBar->setScaleX(std::clamp(share, 0.f, 1.f));
    if (player.m_pkValue >= player.m_pkValueMax) {
        m_userPKCountDown->setVisible(false);
        m_userPKCountDownLabel->setVisible(false);
        m_pkValueButton->setEnabled(false);
        return;
    }
    m_pkValueButton->setEnabled(true);
    // Without a time per point, as for a level that the table lacks, there is no wait to show.
    const int wait = players.getPKValueOneTime();
    m_userPKCountDown->setVisible(wait > 0);
    m_userPKCountDownLabel->setVisible(wait > 0);
    if (wait <= 0)
        return;
    m_pkCountDown = CountDownHelper::create(wait, m_userPKCountDown);
    if (m_pkCountDown)
        m_pkCountDown->start(this, &BaalListLayer::_onEnergyCountDownComplete);
}

void BaalListLayer::_onEnergyCountDownComplete()
{
    auto& players = proxy<PlayerProxy>();
    PlayerVO& player = players.player();
    const int before = player.m_pkValue;
    players.recoverPoints();
    // The count-down and the model count the same wait; should the model not have seen it end, one point is due.
    if (player.m_pkValue == before && player.m_pkValue < player.m_pkValueMax) {
        ++player.m_pkValue;
        players.m_pkCountdown.restart(player.m_levelRow ? player.m_levelRow->sp_recover : 0);
    }
    updatePKInfo();
}

// Returns the screen's own count and not the size of the proxy's list, which lets onEnter and
// tableScrollbegin empty the table while the proxy may still hold the old rows.
int BaalListLayer::numberOfCellsInTableView(QCCTableView*)
{
    return m_rowCount;
}

// Reads the layout only when the table has no used row to give back. A reused row still shows its
// former Baal until setData runs, and an index outside the list skips setData.
Ref<QCCTableViewCell> BaalListLayer::tableCellAtIndex(QCCTableView* table, int index)
{
    Ref<BaalListItemLayer> row = table->dequeueCell<BaalListItemLayer>();
    if (!row)
        row = readLayout<BaalListItemLayer, HomeCardLayer>(BaalListItemLayer::kLayout);
    if (const BaalBriefInfo* baal = elementAt(baals().m_baalList, index); row && baal)
        row->setData(*baal);
    return row;
}

Size BaalListLayer::cellSizeForTable(QCCTableView*)
{
    // The scaled height is cut to whole units: at scale 0.33, 432 becomes 142.56 and then 142.
    return {m_container->contentSize().width, static_cast<float>(static_cast<int>(kFoldedHeight * Global::g_scale))};
}

Size BaalListLayer::cellSizeForTableOnUnfold(QCCTableView*)
{
    return {m_container->contentSize().width, static_cast<float>(static_cast<int>(kUnfoldedHeight * Global::g_scale))};
}

// Created at the first request and kept, so the table is given the same item each time.
Ref<QCCTableViewLoadingItem> BaalListLayer::tableOnloadingItem()
{
    if (!m_loadingItem)
        m_loadingItem = CommonLoadingItemLayer::createCommonLoadingItemLayer();
    return m_loadingItem;
}

void BaalListLayer::tableScrollend()
{
    _loadExtraData();
}

void BaalListLayer::_loadExtraData()
{
    // When loadNextPage reports that no page is being fetched, no answer will come to refresh the
    // table, so it is told to finish here. Otherwise refreshListData does this once the page has
    // arrived.
    if (!baals().loadNextPage())
        m_table->loadExtra();
}

void BaalListLayer::tableScrollbegin()
{
    // The count goes to zero before reloadData, which therefore clears the table; then the list is
    // requested from its start.
    m_rowCount = 0;
    m_table->reloadData();
    baals().reloadList();
}

void BaalListLayer::scrollViewDidScroll(ScrollView* view)
{
    m_scrollbar->scrollViewDidScroll(view);
}

void BaalListLayer::goBack()
{
    // A negative x means the list stands aside under the fight details, where the back action
    // belongs to the screen on top.
    if (position().x < 0)
        return;
    // Set before the notification, because the change of screen may run onExit, which reads it,
    // before send returns.
    m_isLeaving = true;
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}

void BaalListLayer::navigate()
{
    // The same two rules as in goBack: ignored while standing aside, and marked as leaving before
    // the notification goes out.
    if (position().x < 0)
        return;
    m_isLeaving = true;
    mvc::core().sendNotification(Notifications::SHOW_NAVIGATION);
}

void BaalListLayer::onAddPKValue()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_WINDOW_PK);
}
