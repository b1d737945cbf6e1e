/*
 * Shows the world boss page, the result popup, the veil behind an enlarged card, the buff dialog
 * and the boss in a fight. The page draws from BossProxy and, while on stage, asks the server for
 * the status and the latest attacks; the refresh methods then redraw labels, count-downs and feed
 * from what the replies stored. The buff dialog writes its count to the same proxy, and the next
 * attack sends it. The count-downs call back into the page, so they are ended when it leaves the
 * stage or is destroyed.
 */
#include "Boss/View/BossLayer.h"

#include "Active/ActiveNotifications.h"
#include "Boss/BossNotifications.h"
#include "Boss/Model/BossProxy.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/Effect.h"
#include "Common/UI/HintBubble.h"
#include "Common/UI/MessageBoxConf.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/UI/SimpleRichLabelTTF.h"
#include "Common/UI/SystemNoticeLayer.h"
#include "Common/Util/Layouts.h"
#include "Common/Util/Saturate.h"
#include "Fight/Model/RoundProxy.h"
#include "Home/HomeNotifications.h"
#include "Main/Global.h"
#include "Main/Model/ConfigProxy.h"
#include "Main/Model/HintProxy.h"
#include "Main/Model/PageStackManager.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/action/Actions.h"
#include "engine/action/Scheduler.h"
#include "engine/base/Utf8.h"
#include "engine/layout/Binder.h"
#include "engine/layout/Timelines.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/widget/Slider.h"
#include "net/service/NetRequest.h"
#include "proto/kbr/Text.h"

#include <array>

using namespace engine;
using namespace qv_proto;
using Notify = BossNotifications;

namespace {

constexpr float kFeedSeconds = 10, kBarSeconds = 0.3f, kCardSeconds = 0.23f, kCardEaseRate = 3;
// The share of hit points below which the boss's status turns red.
constexpr float kRedRatio = 0.3f;
/// The width of the bar's picture.
constexpr float kBarWidth = 480;
/// The gold that one buff is taken to cost when the gold changes, whatever the table says.
constexpr std::int64_t kGoldPerBuffCheck = 20;
// The card lies above the veil that closes it, and the buff dialog above both.
constexpr int kOverlayZ = 89000, kCardZ = 90000, kBuffDialogZ = 90001;
constexpr std::size_t kLineBytes = 255;
constexpr int kCardReward = 4, kFragmentReward = 7;
constexpr const char* kSliderTrack = "UI/common/goumai_huadongtiao.png";
constexpr const char* kSliderProgress = "UI/common/goumai_huadongtu.png";
constexpr const char* kSliderThumb = "UI/all_button/t_goumai_0.png";
constexpr int kDialogPriority = -9, kOverlayPriority = -1;
constexpr int kTopPriority = std::numeric_limits<int>::min();
constexpr std::array<const char*, 8> kElements = {"gold", "wood", "water", "fire", "earth", "peach", "money", "lucid"};

void post(const char* name)
{
    mvc::send(ModuleNames::BOSS, name);
}

// The buff's settings are the table's row 1. Null if it is missing, which callers take as no price
// and no gain.
const qv_res::BossBuffConf* buffRow()
{
    return configTable<qv_res::BossBuffConf>().find(1);
}

// These attack numbers get the other title in the feed, LatestAttackTitle1.
bool isLuckyAttack(int num)
{
    return num == 88 || num == 888 || num == 8888;
}

} // namespace

// The page

BossLayer::BossLayer() : m_boss(proxy<BossProxy>()), m_rewardCard(make<CardVO>()) {}

BossLayer::~BossLayer()
{
    if (m_endCountDown)
        m_endCountDown->end();
    if (m_cdCountDown)
        m_cdCountDown->end();
    // The holder's reference is cleared only if it still names this page, so that a page put there
    // since is left alone.
    if (m_ownerRef && m_ownerRef->get() == this)
        *m_ownerRef = nullptr;
    // Puts the hint out until the next status sets it again.
    proxy<HintProxy>().updateHint("activeBossNew", 0);
}

// Ties the layout's names to fields and handlers. The strings must match the layout letter for
// letter, "bossEndLebel" included.
void BossLayer::bind(Binder& layout)
{
    layout.selector("onNavigationClick", &BossLayer::_onNavigationClick);
    layout.selector("onBackHomeClick", &BossLayer::_onBackHomeClick);
    layout.member("buffCheckSprite", m_buffCheckSprite);
    layout.member("autoFightCheckSprite", m_autoFightCheckSprite);
    layout.member("buffTitle", m_buffTitle);
    layout.member("fightButton", m_fightButton);
    layout.member("myAtkCount", m_myAtkCount);
    layout.member("myDamage", m_myDamage);
    layout.member("myRank", m_myRank);
    layout.member("myDamageRate", m_myDamageRate);
    layout.member("cdCountDown", m_cdCountDownLabel);
    layout.member("cdTitle", m_cdTitle);
    layout.member("clearCdButton", m_clearCdButton);
    layout.member("cdClearTitle", m_cdClearTitle);
    layout.member("bossEndLebel", m_bossEndLebel);
    layout.member("bossOverLebel", m_bossOverLebel);
    layout.member("statusRed", m_statusRed);
    layout.member("statusBlue", m_statusBlue);
    layout.member("statusDead", m_statusDead);
    layout.member("startCountDown", m_startCountDown);
    layout.member("totalActorNum", m_totalActorNum);
    layout.member("scrollbar", m_scrollbar);
    layout.member("hpBar", m_hpBar);
    layout.member("bossElementIcon", m_bossElementIcon);
    layout.member("bossName", m_bossName);
    layout.member("currentBossHp", m_currentBossHp);
    layout.member("totalBossHp", m_totalBossHp);
    layout.member("listRect", m_listRect);
    layout.member("card", m_card);
    layout.member("textInLatestView", m_textInLatestView);
    layout.selector("onBossFightClick", &BossLayer::_onBossFightClick);
    layout.selector("onBuffCheck", &BossLayer::_onBuffCheck);
    layout.selector("onAutoFightCheck", &BossLayer::_onAutoFightCheck);
    layout.selector("onCard", &BossLayer::_onCard);
    layout.selector("onClearCdClick", &BossLayer::_onClearCdClick);
    layout.selector("onBossRankClick", &BossLayer::_onBossRankClick);
}

// Relies on the members that bind() fills. It wraps the list's node in a scroll view, notes where
// the card rests and puts a live bar in the place of its picture.
void BossLayer::onLoaded()
{
    // The scroll view is made once: on a second run the list already sits inside it and must not
    // be wrapped again.
    if (!m_feedView && m_listRect && m_listRect->parent()) {
        Node* parent = m_listRect->parent();
        // Position less anchor gives the lower left corner, whatever the anchor is. It is read
        // before the anchor is set to zero below, and the scroll view takes it over.
        const Vec2 place = m_listRect->position() - m_listRect->anchorInPoints();
        const Size size = m_listRect->contentSize();
        // A node has one parent at a time, so the list leaves its old one before it becomes the
        // scroll view's container.
        m_listRect->removeFromParent();
        m_listRect->setAnchor({0, 0});
        m_feedView = make<ScrollView>(size, m_listRect);
        m_feedView->setDirection(ScrollDirection::Vertical);
        m_feedView->setScrollDelegate(this);
        m_feedView->setPosition(place);
        parent->addChild(m_feedView);
    }
    if (m_card) {
        // closeBigCard() returns the card to this place and scale, so they are noted before any
        // animation moves it.
        m_cardPosition = m_card->position();
        m_cardScale = {m_card->scaleX(), m_card->scaleY()};
    }
    if (m_hpBar && m_hpBar->parent()) {
        // The bar stands where its placeholder does, and as wide.
        m_bar = Bar::createBossMainPageHpBar();
        m_bar->setPosition(m_hpBar->position());
        // A bar that reports no width is taken as 480 wide, which also keeps the next line from
        // dividing by zero. A placeholder 480 wide at scale 0.5 then gives a scale of 0.5.
        const float width = m_bar->contentSize().width > 0 ? m_bar->contentSize().width : kBarWidth;
        m_bar->setScaleX(m_hpBar->contentSize().width * m_hpBar->scaleX() / width);
        m_bar->setScaleY(m_hpBar->scaleY());
        m_hpBar->parent()->addChild(m_bar);
        m_hpBar->setVisible(false);
        // Without a parent the placeholder fails the test above, so a second run makes no second
        // bar.
        m_hpBar->removeFromParent();
        // The bar stands full until refreshLatestAttack() gives it the real maximum and value.
        m_bar->setMaxValue(100);
        m_bar->setValue(100, true, kBarSeconds);
    }
}

// Sets the page up each time it comes on stage, also after a battle. It first shows what the proxy
// already knows and then asks for news, so the figures may be old until the replies arrive.
void BossLayer::onEnter()
{
    GameScreen::onEnter();
    // The scheduler is shared, so a speed left by another screen would also change how often this
    // page asks for attacks.
    Scheduler::instance().setTimeScale(1);
    // May drop buffs that the player can no longer pay for, so it comes before the buff title is
    // drawn below.
    onGoldChanged();
    _showRewardCard();
    // A boss without a row in the table keeps the name already on the label.
    if (const auto* prop = configTable<qv_res::BossPropConf>().find(m_boss.m_bossId))
        m_bossName->setText(ombrel_kbr::textOf(prop->name));
    _showElement();
    // The veil is made on the first entry and kept; later entries only hide it and turn its
    // touches off.
    if (!m_overlay) {
        m_overlay = BossColorLayer::create();
        m_overlay->setColor(colors::Black);
        m_overlay->setOpacity(128);
        m_overlay->setContentSize(contentSize());
        m_overlay->setPosition(0, 0);
        addChild(m_overlay, kOverlayZ);
    }
    m_overlay->setVisible(false);
    m_overlay->setTouchEnabled(false);
    m_cardEnlarged = false;
    m_buffCheckSprite->setVisible(false);
    m_autoFightCheckSprite->setVisible(m_boss.m_autoFight);
    _refreshBossStatus();
    refreshBuff();
    // The cool-down follows the status that this asks for: the one known may be from before the battle.
    NetRequest::sendGlobalBossStatusReq();
    // Asked for at once, so that the feed needn't wait for the first turn of the schedule below.
    _reqLatestAttackInfo(0);
    schedule(&BossLayer::_reqLatestAttackInfo, kFeedSeconds);
    if (m_feedView) {
        m_scrollbar->scrollViewDidScroll(m_feedView);
        m_scrollbar->setVisible(true);
    }
}

void BossLayer::onExit()
{
    // Off the stage, as during the battle, the page asks for nothing.
    unschedule(&BossLayer::_reqLatestAttackInfo);
    // The field is emptied before end() runs, so nothing called from there finds a count-down to
    // end twice. On return, _refreshBossStatus() and refreshBossAttackCD() make new ones from the
    // proxy's times.
    if (const auto countDown = std::exchange(m_endCountDown, nullptr))
        countDown->end();
    if (const auto countDown = std::exchange(m_cdCountDown, nullptr))
        countDown->end();
    GameScreen::onExit();
}

void BossLayer::scrollViewDidScroll(ScrollView* view)
{
    if (m_scrollbar)
        m_scrollbar->scrollViewDidScroll(view);
}

// Drops the choices in the proxy only. The check marks on the page aren't touched here; onEnter()
// sets them again.
void BossLayer::clearChecks()
{
    m_boss.m_buffCount = 0;
    m_boss.m_autoFight = false;
}

void BossLayer::_onNavigationClick()
{
    mvc::send(ModuleNames::ACTIVE, ActiveNotifications::SHOW_BOSS_LAYER);
}

void BossLayer::_onBackHomeClick()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}

// Sends one attack with the chosen buffs. The button, the auto-fight check and
// refreshBossAttackCD() all come through here, so the conditions are tested here and not left to
// the button's state.
void BossLayer::_onBossFightClick()
{
    if (m_boss.cooldownLeft() > 0 || m_boss.m_currentHp == 0)
        return;
    // The request carries the count in one byte. It is captured by value, so a later change in the
    // proxy can't alter this attack.
    const auto buffs = static_cast<std::uint8_t>(m_boss.m_buffCount);
    // The button is disabled only if the request is taken. The second function sets it by the
    // state of that moment, since by then a cool-down may have started or the boss may be dead.
    if (m_attacking.send<GlobalBossAttackReq, GlobalBossAttackAck>(
            [buffs] { return NetRequest::sendGlobalBossAttackReq(buffs); },
            [this] { m_fightButton->setEnabled(m_boss.cooldownLeft() <= 0 && m_boss.m_currentHp != 0); }))
        m_fightButton->setEnabled(false);
}

// The dialog is read from its layout once and then only hidden and shown. A click while it is open
// does nothing, and each reopening runs initData() again, as gold and count may have changed.
void BossLayer::_onBuffCheck()
{
    if (m_buffDialog) {
        if (m_buffDialog->isVisible())
            return;
        m_buffDialog->setVisible(true);
        m_buffDialog->initData();
        return;
    }
    m_buffDialog = readLayout<BossBufferLayer>(BossBufferLayer::kLayout);
    if (!m_buffDialog)
        return;
    const Size size = m_buffDialog->contentSize();
    // Half the screen less half the dialog: a width of 640 and a dialog of 400 give x = 120.
    m_buffDialog->setPosition(static_cast<float>(Global::g_curWidth / 2) - size.width * 0.5f,
                              static_cast<float>(Global::g_curHeight / 2) - size.height * 0.5f);
    // Must come before addChild(): entering the stage makes the slider from the m_highest and
    // m_count set here.
    m_buffDialog->initData();
    addChild(m_buffDialog, kBuffDialogZ);
}

// Turning it on attacks at once if that is allowed; later attacks come from refreshBossAttackCD()
// when the cool-down is over. Turning it off doesn't call back an attack already sent.
void BossLayer::_onAutoFightCheck()
{
    m_boss.m_autoFight = !m_boss.m_autoFight;
    m_autoFightCheckSprite->setVisible(m_boss.m_autoFight);
    if (m_boss.m_autoFight)
        _onBossFightClick();
}

void BossLayer::_onCard()
{
    // A card already enlarged, or hidden for want of a reward to show, doesn't react.
    if (m_cardEnlarged || !m_card->isVisible())
        return;
    const Vec2 centre{contentSize().width * scaleX() * 0.5f, contentSize().height * scaleY() * 0.5f};
    // Stops a return still under way, or two animations would pull the card at the same time.
    m_card->stopAllActions();
    m_card->runAction(act::eased(act::spawn({act::moveTo(kCardSeconds, centre), act::scaleTo(kCardSeconds, 1)}),
                                 ease::out(kCardEaseRate)));
    m_overlay->setZOrder(kOverlayZ);
    m_card->setZOrder(kCardZ);
    m_overlay->setVisible(true);
    // The veil takes touches only while a card is enlarged; otherwise an unseen layer would take
    // those meant for the page.
    m_overlay->setTouchEnabled(true);
    m_cardEnlarged = true;
}

void BossLayer::closeBigCard()
{
    if (!m_cardEnlarged)
        return;
    m_card->stopAllActions();
    m_card->runAction(act::eased(act::spawn({act::moveTo(kCardSeconds, m_cardPosition),
                                             act::scaleTo(kCardSeconds, m_cardScale.x, m_cardScale.y)}),
                                 ease::out(kCardEaseRate)));
    // Dropped as the return starts, not when it ends, so a click on the way back enlarges the card
    // again.
    m_cardEnlarged = false;
    m_overlay->setVisible(false);
    m_overlay->setTouchEnabled(false);
}

// Nothing is sent until the player agrees, and the page changes nothing itself: BossResetCDAckCMD
// stores the new gold, clears the cool-down and sends the notifications.
void BossLayer::_onClearCdClick()
{
    askYesNo(tr("ClearCDConfirm", "Boss"), this, [this] {
        m_resetting.send<GlobalBossResetCDReq, GlobalBossResetCDAck>(NetRequest::sendGlobalBossResetCDReq);
    });
}

void BossLayer::_onBossRankClick()
{
    // Pushed before the ranking opens, so that the page stack can lead back to the boss.
    PageStackManager::instance().pushPage({ModuleNames::BOSS, Notify::SHOW_BOSS_LAYER, std::int64_t{0}});
    post(Notify::SHOW_RANK_LAYER);
}

// Serves the schedule, whose time step it ignores, and the direct call in onEnter().
void BossLayer::_reqLatestAttackInfo(float)
{
    NetRequest::sendGlobalBossLatestAttackReq();
}

// Shows the first reward of the row for rank one. Without a row the card is left as it is; it is
// hidden if the reward is neither a card nor a fragment, or if the card isn't in the
// configuration.
void BossLayer::_showRewardCard()
{
    const auto* row = configTable<qv_res::BossRewardConf>().find(m_boss.m_rankOneRewardId);
    if (!row)
        return;
    const qv_res::BossReward& reward = row->rewards[0];
    const CardInfo* info = reward.rewardType == kCardReward || reward.rewardType == kFragmentReward
                               ? proxy<ConfigProxy>().cardInfo(reward.rewardParam)
                               : nullptr;
    if (!info) {
        m_card->setVisible(false);
        engine::logWarning("Can't find a reward card!");
        return;
    }
    m_rewardCard = make<CardVO>();
    m_rewardCard->initWithCardInfo(info);
    m_card->setData(m_rewardCard, true);
    m_card->setVisible(true);
    // A fragment is drawn as its whole card with a mask and the number of pieces over it.
    if (reward.rewardType == kFragmentReward) {
        m_card->showDebrisMask();
        m_card->showDebrisCount(reward.rewardCount);
    }
}

void BossLayer::_showElement()
{
    const int element = m_boss.m_bossElement;
    if (element < 0 || element > 8) {
        engine::logWarning("error, card_wuxing_for_source, element is invalid!");
        return;
    }
    // Index 8 passes the test above without a warning, but the table ends at 7, so the icon stays
    // as it was.
    if (element >= static_cast<int>(kElements.size()))
        return;
    // Element 3, for example, loads wuxing_fire.png. A picture that can't be loaded leaves the old
    // icon.
    if (const auto texture = TextureCache::instance().load(fmt::format("wuxing_{}.png", kElements[element])))
        m_bossElementIcon->setTexture(texture);
}

// Restarts the count-down to the end of the event. The old one is ended first, or two would write
// to one label. With no time left it returns without touching the status signs.
void BossLayer::_refreshBossStatus()
{
    if (const auto countDown = std::exchange(m_endCountDown, nullptr))
        countDown->end();
    const int left = m_boss.secondsToEnd();
    if (left < 1)
        return;
    // Blue is only the starting point while time is left: refreshLatestAttack() turns it to red or
    // dead by the hit points when it next runs.
    m_statusBlue->setVisible(true);
    m_statusRed->setVisible(false);
    m_statusDead->setVisible(false);
    m_endCountDown = CountDownHelper::create(left, m_startCountDown);
    if (m_endCountDown)
        m_endCountDown->start(this, &BossLayer::_bossEndCountDownCompelete);
}

// The local count only tells when to ask; whether the event is over is for the server's status to
// say.
void BossLayer::_bossEndCountDownCompelete()
{
    NetRequest::sendGlobalBossStatusReq();
}

void BossLayer::_attackCDCountDownCompelete()
{
    // Set to 0 outright: cooldownLeft() works in whole seconds and might still give 1, and the
    // refresh would then start another count.
    m_boss.setAttackCd(0);
    refreshBossAttackCD();
}

// Sets the fight button, the cool-down's labels and the signs of the end from the proxy. For a
// dead boss all of the cool-down is hidden; for a live one it shows while it runs, and auto fight
// attacks once it is over.
void BossLayer::refreshBossAttackCD()
{
    // A status also restarts the count-down to the end, from when it came.
    _refreshBossStatus();
    if (const auto countDown = std::exchange(m_cdCountDown, nullptr))
        countDown->end();
    const int cooldown = m_boss.cooldownLeft();
    if (cooldown >= 1) {
        m_cdCountDown = CountDownHelper::create(cooldown, m_cdCountDownLabel);
        if (m_cdCountDown)
            m_cdCountDown->start(this, &BossLayer::_attackCDCountDownCompelete);
    }
    const bool alive = m_boss.m_currentHp != 0;
    if (alive) {
        m_cdTitle->setVisible(cooldown > 0);
        m_cdCountDownLabel->setVisible(cooldown > 0);
        m_clearCdButton->setVisible(cooldown > 0);
        // An attack still waiting for its reply keeps the button off even when no cool-down runs.
        m_fightButton->setEnabled(cooldown <= 0 && !m_attacking.isWaiting());
        // One of the two titles shows at a time, so this must follow the line that sets m_cdTitle.
        m_cdClearTitle->setVisible(!m_cdTitle->isVisible());
        // Comes after the button is set, because an attack that is sent disables it again.
        if (m_boss.m_autoFight && cooldown <= 0)
            _onBossFightClick();
    } else {
        m_cdTitle->setVisible(false);
        m_cdCountDownLabel->setVisible(false);
        m_clearCdButton->setVisible(false);
        m_cdClearTitle->setVisible(false);
        m_fightButton->setEnabled(false);
    }
    const bool timeLeft = m_boss.secondsToEnd() >= 1;
    // A dead boss shows the first label, a live one whose time has run out the second, so the two
    // are never seen together.
    m_bossOverLebel->setVisible(!alive);
    m_bossEndLebel->setVisible(alive && !timeLeft);
}

// Does two jobs: it adds the attacks not yet shown to the feed, and it redraws figures, signs and
// bar from BossProxy. The second is done even if no attack is new or there is no scroll view.
void BossLayer::refreshLatestAttack()
{
    // Must equal the gap in _layOutFeed(), or m_totalHeight no longer fits the lines as they are
    // placed.
    const float gap = Global::g_scale * 20;
    bool added = false;
    if (m_feedView) {
        // Only the attacks after the newest one shown: the feed repeats its entries in every reply.
        int from = 0;
        const int size = m_boss.getLatestAttackInfoSize();
        // With 5, 6 and 7 in the feed and 6 shown last, only 7 is added. If the last one shown has
        // left the feed, the start stays 0 and all entries are added.
        if (m_lastShownAttack != 0)
            for (int i = size - 1; i >= 0; --i)
                if (m_boss.getLatestAttackInfoByIdx(i)->attackNum == m_lastShownAttack) {
                    from = i + 1;
                    break;
                }
        // The proxy returns null past its last entry, which ends the loop.
        for (int i = from; const auto* entry = m_boss.getLatestAttackInfoByIdx(i); ++i) {
            Ref<SimpleRichLabelTTF> line;
            if (m_shown >= kFeedLines && !m_feedLines.empty()) {
                // The oldest line is taken out to be used again, and the reference keeps it alive
                // meanwhile. Its height must be subtracted before the new text changes it.
                line = dynamic_cast<SimpleRichLabelTTF*>(m_feedLines.front().get());
                m_totalHeight -= gap + m_feedLines.front()->contentSize().height;
                m_feedLines.front()->removeFromParent();
                m_feedLines.erase(m_feedLines.begin());
                --m_shown;
            }
            if (!line) {
                line =
                    SimpleRichLabelTTF::create(m_textInLatestView->dimensions().width, m_textInLatestView->fontName(),
                                               std::trunc(m_textInLatestView->fontSize()), 0, Align::Left);
                line->setAnchor(m_textInLatestView->anchor());
            }
            const std::string text = tr(isLuckyAttack(entry->attackNum) ? "LatestAttackTitle1" : "LatestAttackTitle",
                                        "Boss", entry->attackNum, entry->desc);
            // A long name is cut whole: half a character would spoil the line.
            line->initWithTagString(std::string(utf8::cutToBytes(text, kLineBytes)));
            // Measured after the text is set, since the text decides how high the line is.
            m_totalHeight += gap + line->contentSize().height;
            m_listRect->addChild(line);
            m_feedLines.push_back(line);
            ++m_shown;
            // The attack's number is kept and not its index, because the proxy drops old entries
            // from the front and the indices shift.
            m_lastShownAttack = entry->attackNum;
            added = true;
        }
    }
    if (added)
        _layOutFeed();

    m_totalBossHp->setText(fmt::format("{}", m_boss.m_totalHp));
    m_currentBossHp->setText(fmt::format("{}", m_boss.m_currentHp));
    m_totalActorNum->setText(fmt::format("{}", m_boss.m_attackerCount));
    // Place 0 is shown as 1, and the -1 of an unranked player as 0.
    m_myRank->setText(fmt::format("{}", saturate(std::int64_t{m_boss.m_myRankIndex} + 1)));
    m_myDamage->setText(fmt::format("{}", m_boss.m_myDamage));
    m_myAtkCount->setText(fmt::format("{}", m_boss.m_attackCount));
    m_myDamageRate->setText(fmt::format("{:.2f}%", m_boss.m_myDamageRate));

    if (m_boss.m_currentHp != 0) {
        const float ratio =
            m_boss.m_totalHp == 0 ? 0 : static_cast<float>(m_boss.m_currentHp) / static_cast<float>(m_boss.m_totalHp);
        // With 29 of 100 hit points the sign turns red, with 30 it stays as it was. The way back
        // to blue is in _refreshBossStatus(), not here.
        if (m_boss.m_totalHp != 0 && ratio < kRedRatio) {
            m_statusRed->setVisible(true);
            m_statusBlue->setVisible(false);
            m_statusDead->setVisible(false);
            m_startCountDown->setVisible(false);
        }
    } else {
        m_statusDead->setVisible(true);
        m_fightButton->setEnabled(false);
        // The fields are of different widget classes, so each is cast to Node to fit one list.
        for (Node* node : {static_cast<Node*>(m_statusBlue.get()), static_cast<Node*>(m_statusRed.get()),
                           static_cast<Node*>(m_startCountDown.get()), static_cast<Node*>(m_cdTitle.get()),
                           static_cast<Node*>(m_cdCountDownLabel.get()), static_cast<Node*>(m_clearCdButton.get()),
                           static_cast<Node*>(m_cdClearTitle.get())})
            node->setVisible(false);
    }
    if (m_bar) {
        // The maximum goes first: the bar starts out on a scale of 100, which the hit points may
        // far exceed.
        m_bar->setMaxValue(static_cast<float>(m_boss.m_totalHp));
        m_bar->setValue(static_cast<float>(m_boss.m_currentHp), true, kBarSeconds);
    }
}

// The text of the lines on show, oldest first; an entry of another class is skipped.
std::vector<std::string> BossLayer::feedTexts() const
{
    std::vector<std::string> texts;
    for (const auto& line : m_feedLines)
        if (const auto* label = dynamic_cast<const SimpleRichLabelTTF*>(line.get()))
            texts.push_back(label->text());
    return texts;
}

void BossLayer::_layOutFeed()
{
    const float gap = Global::g_scale * 20;
    m_feedView->setContainerSize({m_feedView->viewSize().width, m_totalHeight});
    m_listRect->setPosition(0, 0);
    m_feedView->setContentOffset(m_totalHeight < m_feedView->viewSize().height ? m_feedView->minContainerOffset()
                                                                               : m_feedView->maxContainerOffset());
    float y = m_totalHeight;
    for (const auto& line : m_feedLines) {
        line->setPosition(0, y);
        y -= gap + line->contentSize().height;
    }
}

void BossLayer::refreshBuff()
{
    // Also reached after onGoldChanged() has dropped the buffs, so the mark, the title and its
    // white colour are all put back here.
    if (m_boss.m_buffCount < 1) {
        m_buffCheckSprite->setVisible(false);
        m_buffTitle->setText(tr("BuffTitle2", "Boss"));
        m_buffTitle->setColor({255, 255, 255});
        return;
    }
    const auto* row = buffRow();
    const double rate = row ? static_cast<double>(row->atkRate) : 0;
    m_buffCheckSprite->setVisible(true);
    // Two buffs at a rate of 0.1 give 20; without a row in the table the rate is 0.
    m_buffTitle->setText(tr("BuffTitle1", "Boss", m_boss.m_buffCount * rate * 100));
    m_buffTitle->setColor({0, 255, 0});
}

void BossLayer::onGoldChanged()
{
    // All the buffs are dropped, not just those beyond the player's means: with 3 chosen, 60 gold
    // keeps them and 59 clears them.
    if (proxy<PlayerProxy>().player().m_gold < kGoldPerBuffCheck * m_boss.m_buffCount) {
        m_boss.m_buffCount = 0;
        refreshBuff();
    }
}

Ref<Node> BossLayer::createBossAnimationLayer()
{
    return readLayout<BossAnimationLayer>(BossAnimationLayer::kLayout);
}

// The caller holds a plain node, so its class is tested here; null or another kind of node is
// ignored.
void BossLayer::playAttack(Node* animation)
{
    if (auto* boss = dynamic_cast<BossAnimationLayer*>(animation))
        boss->playAttack();
}

// The result popup

void BossFightResultLayer::bind(Binder& layout)
{
    PopupLayer::bind(layout);
    layout.member("indexLabel", m_indexLabel);
    layout.member("damageLabel", m_damageLabel);
    // A layout may name onClick or not; if it does, the click has no effect of its own.
    layout.optional().selector("onClick", [] {});
}

void BossFightResultLayer::onLoaded()
{
    closeOnBackKey();
    closeOnTouchOutside();
}

// Copies the damage and place from RoundProxy once, so both must be there before the popup opens.
// An unranked player sees place 0.
void BossFightResultLayer::initView()
{
    const auto& round = proxy<RoundProxy>();
    m_damageLabel->setText(fmt::format("{}", round.m_bossDamage));
    m_indexLabel->setText(fmt::format("{}", saturate(std::int64_t{round.m_bossRankIndex} + 1)));
    // The popup starts at no size, and the action below lets it grow to full size in half a
    // second.
    setScale(0);
    runAction(act::eased(act::scaleTo(0.5f, 1), ease::backOut));
}

void BossFightResultLayer::onEnter()
{
    PopupLayer::onEnter();
    scheduleOnce(&BossFightResultLayer::autoDiscard, kShownSeconds);
}

void BossFightResultLayer::onExit()
{
    // A popup closed by the player takes its timer along, so autoDiscard() isn't called once it is
    // off the stage.
    unschedule(&BossFightResultLayer::autoDiscard);
    PopupLayer::onExit();
}

void BossFightResultLayer::autoDiscard(float)
{
    close();
}

// Closing may drop the last reference to the popup, so one is held until the end. Whether it was
// on stage is noted before the base class takes it off; a second call then finds no parent and
// doesn't ask for the boss page again.
void BossFightResultLayer::close()
{
    const Ref<BossFightResultLayer> keep(this);
    const bool open = parent() != nullptr;
    PopupLayer::close();
    if (open)
        post(Notify::SHOW_BOSS_LAYER);
}

// The veil behind a card

Ref<BossColorLayer> BossColorLayer::create()
{
    auto layer = make<BossColorLayer>();
    layer->enableTouches(kOverlayPriority, true);
    return layer;
}

// The veil doesn't know the page, so it reports the touch and leaves it to a listener to shrink
// the card.
void BossColorLayer::onTouchEnded(Touch&)
{
    post(Notify::BOSS_CLOSE_BIG_CARD);
}

// The buff dialog

BossBufferLayer::BossBufferLayer()
{
    enableTouches(kDialogPriority, true);
}

void BossBufferLayer::bind(Binder& layout)
{
    layout.member("okButton", m_okButton);
    layout.member("cancelButton", m_cancelButton);
    layout.member("addBtn", m_addBtn);
    layout.member("subBtn", m_subBtn);
    layout.member("price", m_price);
    layout.member("buffValue", m_buffValue);
    layout.member("gold", m_gold);
    layout.member("sliderRoot", m_sliderRoot);
    layout.member("spSliderBg", m_spSliderBg);
    // This picture and the next two only mark where the slider goes; makeSlider() removes them.
    layout.member("sliderBack", m_sliderBack);
    layout.member("sliderBar", m_sliderBar);
    layout.member("sliderButton", m_sliderButton);
    layout.selector("onOKClick", &BossBufferLayer::_onOKClick);
    layout.selector("onAddClick", &BossBufferLayer::_onAddClick);
    layout.selector("onSubClick", &BossBufferLayer::_onSubClick);
    layout.selector("onCancelClick", &BossBufferLayer::_onCancelClick);
}

// Finds how many buffs the gold allows and starts from the count held in BossProxy, cut down if
// need be. With 130 gold, a price of 20 and a limit of 5, the gold would pay for 6 but m_highest
// is 5.
void BossBufferLayer::initData()
{
    const auto* row = buffRow();
    const std::int64_t gold = proxy<PlayerProxy>().player().m_gold;
    // Without a price there is nothing to buy.
    m_highest = row && row->gold > 0 ? static_cast<int>(std::clamp<std::int64_t>(gold / row->gold, 0, row->limit)) : 0;
    m_count = std::clamp(proxy<BossProxy>().m_buffCount, 0, m_highest);
    if (m_slider) {
        // The scale runs at least from 0 to 1, so it has a length even with nothing to buy; the
        // allowed maximum of 0 then holds the thumb at the start.
        m_slider->setMaximum(static_cast<float>(std::max(m_highest, 1)));
        m_slider->setMaximumAllowed(static_cast<float>(m_highest));
        m_slider->setValue(static_cast<float>(m_count));
    }
    // On the first call there is no slider yet, so the labels are written here and not left to its
    // signal.
    _refresh();
}

void BossBufferLayer::onEnter()
{
    Layer::onEnter();
    if (!m_slider)
        makeSlider();
    if (m_slider)
        m_slider->setValue(static_cast<float>(m_count));
}

void BossBufferLayer::makeSlider()
{
    // The slider takes the place of the pictures that mark where it goes.
    const Vec2 place = m_sliderBack->position();
    // Place and size are read before the pictures are taken out of the layout.
    const Size size = m_sliderBack->contentSize();
    for (Sprite* placeHolder : {m_sliderBack.get(), m_sliderBar.get(), m_sliderButton.get()})
        placeHolder->removeFromParent();
    m_slider = Slider::create(kSliderTrack, kSliderProgress, kSliderThumb);
    // The other methods allow for a missing slider, so setCount() can still change the count.
    if (!m_slider)
        return;
    m_slider->setContentSize(size);
    m_slider->setPosition(place);
    m_sliderRoot->addChild(m_slider);
    m_slider->setTouchPriority(kTopPriority);
    m_slider->setMinimum(0);
    m_slider->setMinimumAllowed(0);
    m_slider->setMaximum(static_cast<float>(std::max(m_highest, 1)));
    m_slider->setMaximumAllowed(static_cast<float>(m_highest));
    // Connected after the limits are set, so that setting them up can't overwrite m_count through
    // _valueChanged().
    m_slider->valueChanged.connect(this, [this](Control*) { _valueChanged(); });
    // The dialog takes touches itself, so its buttons get the same top priority as the slider, to
    // come before it.
    for (Button* button : {m_addBtn.get(), m_subBtn.get(), m_cancelButton.get(), m_okButton.get()})
        button->setTouchPriority(kTopPriority);
}

void BossBufferLayer::_valueChanged()
{
    // The fraction is cut off, not rounded: a thumb at 2.9 counts as 2.
    m_count = std::clamp(static_cast<int>(m_slider->value()), 0, m_highest);
    _refresh();
}

void BossBufferLayer::setCount(int count)
{
    m_count = std::clamp(count, 0, m_highest);
    // Moving the slider may call _valueChanged(), which arrives at the same count. The refresh
    // below is still needed when there is no slider.
    if (m_slider)
        m_slider->setValue(static_cast<float>(m_count));
    _refresh();
}

void BossBufferLayer::_refresh()
{
    const auto* row = buffRow();
    const int price = row ? row->gold : 0;
    const double rate = row ? static_cast<double>(row->atkRate) : 0;
    // Multiplied in 64 bits, so a high price times the count doesn't overflow an int.
    m_price->setText(fmt::format("{}", static_cast<std::int64_t>(m_count) * price));
    // Three buffs at a rate of 0.1 read as 30%.
    m_buffValue->setText(fmt::format("{:.0f}%", m_count * rate * 100));
    m_gold->setText(fmt::format("{}", proxy<PlayerProxy>().player().m_gold));
}

// Hands the choice to BossProxy before telling the listeners, who read it there. The dialog is
// hidden and not removed, so _onBuffCheck() can show it again.
void BossBufferLayer::_onOKClick()
{
    setVisible(false);
    proxy<BossProxy>().m_buffCount = m_count;
    post(Notify::BOSS_BUFF_CHANGED);
}

void BossBufferLayer::_onAddClick()
{
    // The limits are left to setCount(), so a click at the highest count changes nothing, as does
    // one on the minus button at 0.
    setCount(m_count + 1);
}

void BossBufferLayer::_onSubClick()
{
    setCount(m_count - 1);
}

// The proxy keeps its old count. The abandoned one stays in m_count until initData() reads the
// proxy again at the next opening.
void BossBufferLayer::_onCancelClick()
{
    setVisible(false);
}

// The boss in a fight

void BossAnimationLayer::bind(Binder& layout)
{
    layout.member("animation", m_animation);
}

// The boss is hidden for the first second, while the effect of its entry already plays, and then
// appears in the midst of it.
void BossAnimationLayer::onEnter()
{
    Layer::onEnter();
    m_animation->setVisible(false);
    m_animation->runAction(act::sequence({act::delay(1), act::show()}));
    playEnter();
}

void BossAnimationLayer::playEnter()
{
    // Without the effect the boss still appears, since its delay was started before this call.
    const auto effect = ::Effect::create("fight_enemyEnter");
    if (!effect)
        return;
    effect->setFps(12);
    effect->setPosition(contentSize().width * 0.5f, contentSize().height * 0.65f);
    effect->setScale(Global::g_scale * 8);
    effect->playOnce();
    addChild(effect, 2);
    m_effect = effect;
    // The effect is removed after a fixed time and not when it reports its end: 2.5 seconds at 12
    // frames a second leave room for 30 frames.
    scheduleOnce(&BossAnimationLayer::_effectComplete, 2.5f);
}

void BossAnimationLayer::_effectComplete(float)
{
    // The field is emptied first, and the parent is tested because the effect may already have
    // been taken off.
    if (const auto effect = std::exchange(m_effect, nullptr); effect && effect->parent())
        effect->removeFromParent();
}

void BossAnimationLayer::playAttack()
{
    // The name must match a timeline in this layer's layout.
    playTimeline(this, "gongji");
}
