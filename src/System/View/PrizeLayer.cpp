/*
 * Shows the reward centre with tabs for daily rewards, growth rewards and sign-in, and sends the
 * claims. PrizeUIMediator creates the screen, setCurTab builds a reward list when its tab is first
 * opened, and the list's callback fills each PrizeItemLayer from PrizeProxy by index. The sign-in
 * tab is left to the daily-sign module, which is driven by notifications. A tap on a reward's icon
 * goes out as a notification and comes back through the mediator to the screen, which shows a card
 * or a goods popup. Rows hold what they were last filled with, so refreshUI has to run after the
 * model changes.
 */
#include "System/View/PrizeLayer.h"

#include "Cinematic/CinematicNotifications.h"
#include "Cinematic/Model/CinematicVO.h"
#include "Common/Data/StringSetting.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/GoodsDetailLayers.h"
#include "Common/UI/HintBubble.h"
#include "Common/UI/MessageBoxConf.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "Common/Util/GoodsLook.h"
#include "Common/Util/LocalTime.h"
#include "DailySign/DailySignNotifications.h"
#include "Main/Game.h"
#include "Main/Model/ConfigProxy.h"
#include "Main/Model/PageStackManager.h"
#include "Main/Model/PlayerProxy.h"
#include "Settings/Model/SettingsProxy.h"
#include "System/Model/PrizeProxy.h"
#include "System/Model/VIPProxy.h"
#include "System/SystemNotifications.h"
#include "engine/base/Clock.h"
#include "net/service/NetRequest.h"
#include "proto/Codes.h"

#include <algorithm>
#include <cstdint>

using namespace engine;
using qv_res::ActivityReward;
using qv_res::GrowthReward;

namespace {

constexpr int kOwnLook = 11; ///< a daily reward that names its own picture and colour
constexpr int kPkPoints = 2; ///< of such a reward
constexpr float kRowGap = 22;
constexpr int kCardZ = 10001;

/// "done/target", where what is done beyond the target shows as the target: a player past it has simply reached it.
std::string progressTowards(std::int64_t done, std::int64_t target)
{
    return fmt::format("{}/{}", std::min(done, target), target);
}

void tutorialTouch()
{
    mvc::send(ModuleNames::CINEMATIC, CinematicNotifications::CHECK_ACTION, CinematicVO(CinematicEvent::Touch));
}

PrizeProxy& prizes()
{
    return proxy<PrizeProxy>();
}

/// Where a growth reward stands in its chain (the rows that share its `order`), and how long the chain is.
std::pair<int, int> chainPlace(const GrowthReward& reward)
{
    // A row names the one before it in reward_required, and 0 ends the walk. In a chain A, B, C,
    // the walk from C passes B and A and returns {3, 3}.
    const auto& table = configTable<GrowthReward>();
    int length = 0;
    for (const GrowthReward& row : table)
        length += row.order == reward.order;
    int place = 1;
    const GrowthReward* link = &reward;
    // The step limit ends the walk even if the links form a loop. A link to a row that does not
    // exist gives place 1.
    for (int steps = 0; link->reward_required != 0 && steps < length; ++steps) {
        link = table.find(link->reward_required);
        if (!link)
            return {1, length};
        ++place;
    }
    return {place, length};
}

} // namespace

// The rows

void PrizeItemLayer::bind(Binder& layout)
{
    layout.member("root", m_root);
    layout.member("iconBtn", m_iconBtn);
    layout.member("getBtn", m_getBtn);
    layout.member("completeBtn", m_completeBtn);
    layout.member("icon", m_icon);
    layout.member("contentLabel", m_contentLabel);
    layout.member("numLabel", m_numLabel);
    layout.member("timeLimitLabel", m_timeLimitLabel);
    layout.member("rewardNumLabel", m_rewardNumLabel);
    layout.member("countLabel", m_countLabel);
    layout.member("needChargeLabel", m_needChargeLabel);
    layout.member("needChargeNumLabel", m_needChargeNumLabel);
    m_title.bind(layout, "titleLabel");
    layout.selector("onIconClick", &PrizeItemLayer::onIconClick);
    layout.selector("onGetClick", &PrizeItemLayer::onGetClick);
}

std::string PrizeItemLayer::countDownText(int secondsLeft)
{
    // From 3725 seconds comes "1:02:05", the hours without padding. The last second already reads
    // as zero, which is where tick stops.
    if (secondsLeft < 2)
        return "00:00:00";
    return fmt::format("{}:{:02}:{:02}", secondsLeft / 3600, secondsLeft / 60 % 60, secondsLeft % 60);
}

int PrizeItemLayer::dailyResetSeconds(int hour, int minute, int second)
{
    return (23 - hour) * 3600 + (60 - minute) * 60 + (60 - second);
}

// A claimed reward shows the complete button as a mere mark, disabled; others show the claim
// button, enabled once the reward is reached. The top-up labels are hidden here first, and
// setGrowhRewardData shows them again where they apply, so it has to call this before it does.
void PrizeItemLayer::showClaim(bool isReached, bool isTaken)
{
    m_needChargeLabel->setVisible(false);
    m_needChargeNumLabel->setVisible(false);
    m_completeBtn->setVisible(isTaken);
    m_completeBtn->setEnabled(false);
    m_getBtn->setVisible(!isTaken);
    m_getBtn->setEnabled(isReached && !isTaken);
}

void PrizeItemLayer::showGoods(int kind, int id, int count, const Color* ownColour)
{
    m_contentLabel->setText("");
    m_icon->setVisible(true);
    if (ownColour) {
        // Such a row names its own picture and colour; its name is set by the caller.
        m_contentLabel->setColor(*ownColour);
    } else if (const auto look = GoodsLook::ofOffer(kind, id)) {
        look->show(m_contentLabel, m_icon);
    } else {
        // Goods without a known look lose the icon, which in a refilled row would still be that of
        // the earlier reward. The count is shown all the same.
        m_icon->setVisible(false);
    }
    m_rewardNumLabel->setText(fmt::format(" x {}", count));
    // The count is placed at the right end of the name, from the name's scaled width. A name at x
    // 100, 80 wide at scale 0.5, puts the count at 140.
    const float nameRight =
        m_contentLabel->position().x + m_contentLabel->contentSize().width * m_contentLabel->scaleX();
    m_rewardNumLabel->setPosition({nameRight, m_rewardNumLabel->position().y});
}

void PrizeItemLayer::setActivityRewardData(const ActivityReward& row)
{
    // Tells onIconClick and onGetClick which of the two reward tables m_id belongs to.
    m_isActivity = true;
    m_id = static_cast<int>(row.id);
    const PrizeProxy& model = prizes();
    const bool isTaken = model.isEveryDayRewardGeted(m_id);
    const bool isReached = model.isEveryDayRewardReach(m_id);
    showClaim(isReached, isTaken);
    // Non-zero only for a daily reward of PK points, where onGetClick checks the player's room
    // before it claims.
    m_pkRewardCount =
        row.reward_goods_type == kOwnLook && row.reward_goods_ptt_id == kPkPoints ? row.reward_goods_count : 0;

    if (row.reward_goods_type == kOwnLook) {
        const Color colour{row.r, row.g, row.b};
        showGoods(row.reward_goods_type, row.reward_goods_ptt_id, row.reward_goods_count, &colour);
        m_contentLabel->setText(ombrel_kbr::textOf(row.name));
        GoodsLook::showIcon(m_icon, std::string(ombrel_kbr::textOf(row.icon)));
        showGoods(row.reward_goods_type, 0, row.reward_goods_count, &colour);
    } else {
        showGoods(row.reward_goods_type, row.reward_goods_ptt_id, row.reward_goods_count);
    }
    m_title.show(engine::formatText(ombrel_kbr::textOf(row.desc), +row.cond_param1));
    m_numLabel->setText(model.activityProgress(row));

    const bool counts = !isReached && !isTaken;
    m_timeLimitLabel->setVisible(counts);
    m_countLabel->setVisible(counts);
    // A timer left from the row's earlier reward would go on writing to the label; only a reward
    // neither reached nor taken starts one anew.
    unscheduleAll();
    if (counts)
        startCountDown();
}

void PrizeItemLayer::startCountDown()
{
    const std::tm now = localTime(Clock::instance().now());
    m_secondsLeft = dailyResetSeconds(now.tm_hour, now.tm_min, now.tm_sec);
    // The first tick runs at once, so the label does not show old text for a second.
    tick();
    schedule(&PrizeItemLayer::tick, 1.0f);
}

void PrizeItemLayer::tick()
{
    // Counts down before it writes: from 3 the label shows "0:00:02", and the next tick reaches 1,
    // writes zeros and stops the timer.
    --m_secondsLeft;
    m_timeLimitLabel->setText(countDownText(m_secondsLeft));
    if (m_secondsLeft < 2)
        unscheduleAll();
}

void PrizeItemLayer::setGrowhRewardData(const GrowthReward& row)
{
    m_isActivity = false;
    m_id = static_cast<int>(row.id);
    m_pkRewardCount = 0;
    unscheduleAll();
    const PrizeProxy& model = prizes();
    const bool isTaken = model.isGrowthRewardGeted(m_id);
    showClaim(model.isGrowthRewardReach(m_id), isTaken);
    m_timeLimitLabel->setVisible(false);
    m_countLabel->setVisible(false);
    showGoods(row.reward_goods_type, row.reward_goods_ptt_id, static_cast<int>(row.reward_goods_count));

    const std::uint32_t target = row.cond_param1;
    std::string progress;
    switch (Milestone{row.cond_type1}) {
    // The description of a stage reward takes the stage's name instead of its number, and an
    // unknown stage leaves the name empty. Progress counts the links of the chain, so the second
    // of five reads "2/5".
    case Milestone::Stage: {
        const auto* plot = configTable<qv_res::Plot>().find(static_cast<int>(target));
        m_title.show(engine::formatText(ombrel_kbr::textOf(row.desc),
                                        plot ? std::string(ombrel_kbr::textOf(plot->name)) : std::string()));
        const auto [place, length] = chainPlace(row);
        progress = fmt::format("{}/{}", place, length);
        break;
    }
    default: m_title.show(engine::formatText(ombrel_kbr::textOf(row.desc), +target)); break;
    }
    // Stage has its progress from the switch above and passes through the default here untouched.
    // Other kinds without a case leave the text empty.
    switch (Milestone{row.cond_type1}) {
    case Milestone::Level: progress = progressTowards(playerLevel(), target); break;
    case Milestone::LoginRun: {
        const auto& status = model.m_growthStatus;
        const std::uint32_t longest = status.max_cont_login_count, current = status.curr_cont_login_count;
        progress = fmt::format("{}/{}", longest >= target ? longest : std::min(current, target), target);
        break;
    }
    case Milestone::Card: {
        // Here the target is the key of a collection, not a number to reach; the total comes from
        // the collection itself.
        const auto collected = proxy<SettingsProxy>().getCollectCard(static_cast<int>(target));
        progress = progressTowards(collected.collected, collected.total);
        break;
    }
    case Milestone::TopUp: {
        // Held as a signed number, so that paying beyond the target gives a negative value. With a
        // target of 300 and 120 paid the label reads 180; at 0 or less both labels stay hidden.
        const std::int64_t missing = std::int64_t{target} - proxy<VIPProxy>().m_payTotal;
        m_needChargeLabel->setVisible(missing > 0 && !isTaken);
        m_needChargeNumLabel->setVisible(missing > 0 && !isTaken);
        m_needChargeNumLabel->setText(std::to_string(missing));
        break;
    }
    default: break;
    }
    m_numLabel->setText(progress);
}

void PrizeItemLayer::onIconClick()
{
    // Goes through the mediator, because the row does not know the screen that has to show the
    // detail.
    mvc::send(ModuleNames::SYSTEM,
              m_isActivity ? SystemNotifications::SHOW_ACTIVE_DETAIL : SystemNotifications::SHOW_GROWTH_DETAIL,
              std::int64_t{m_id});
}

void PrizeItemLayer::onGetClick()
{
    // The button stays off until the list is filled again, which the claim's reply does.
    m_getBtn->setEnabled(false);
    const int id = m_id;
    if (!m_isActivity) {
        // A request that could not be sent brings no reply, so the button is switched on again
        // here.
        if (!NetRequest::sendGetGrowthRewardReq(static_cast<std::uint32_t>(id)))
            m_getBtn->setEnabled(true);
    } else if (m_pkRewardCount > 0) {
        const PlayerVO& player = proxy<PlayerProxy>().player();
        // With a maximum of 100, a value of 95 and a reward of 20, the room is 5, and the question
        // is given 5 and the 15 that do not fit. A value above the maximum counts as no room.
        const int room = std::max(player.m_pkValueMax - player.m_pkValue, 0);
        if (room >= m_pkRewardCount) {
            claimDaily(id);
        } else if (StringSetting::instance().hasString("FullPkValueTips", "ActivityReward")) {
            // The row may show another reward by the time of the answer: the question keeps its own id.
            askYesNo(tr("FullPkValueTips", "ActivityReward", room, m_pkRewardCount - room), this,
                     [id] { NetRequest::sendGetEverydayActivityRewardReq(static_cast<std::uint8_t>(id)); });
        }
    } else {
        claimDaily(id);
    }
    tutorialTouch();
}

void PrizeItemLayer::claimDaily(int id)
{
    if (!NetRequest::sendGetEverydayActivityRewardReq(static_cast<std::uint8_t>(id)))
        m_getBtn->setEnabled(true);
}

// The screen

Ref<PrizeLayer> PrizeLayer::create()
{
    return readLayout<PrizeLayer, PrizeItemLayer>(kLayoutFile);
}

void PrizeLayer::bind(Binder& layout)
{
    layout.member("rectNode", m_rectNode);
    layout.member("sizeNode", m_sizeNode);
    layout.member("chargeNode", m_chargeNode);
    layout.member("chargeNum", m_chargeNum);
    layout.member("dayPrizeBtn", m_dayPrizeBtn);
    layout.member("growupBtn", m_growupBtn);
    layout.member("signBtn", m_signBtn);
    layout.member("scrollBar", m_scrollBar);
    layout.member("signBubble", m_signBubble);
    layout.member("growthBubble", m_growthBubble);
    layout.member("activeBubble", m_activeBubble);
    bindTitleBar(layout);
    layout.selector("onDayPrizeClick", [this] { setCurTab(kDaily); });
    layout.selector("onGrowupClick", [this] { setCurTab(kGrowth); });
    layout.selector("onSignClick", [this] { setCurTab(kSignIn); });
}

void PrizeLayer::onLoaded()
{
    m_signBubble->addHintKeys({"dayilySigninNew"});
    m_signBubble->addFeatureKeys({FeatureKey::SignIn});
    m_activeBubble->addHintKeys({"prizeActiveNew"});
    m_growthBubble->addHintKeys({"prizeGrowthNew"});
}

void PrizeLayer::onEnter()
{
    GameScreen::onEnter();
    m_chargeNode->setVisible(false);
    m_chargeNode->setZOrder(1000);
    m_sizeNode->setVisible(false);
    // setCurTab disables the open tab's button so that it cannot be tapped again; without this the
    // chosen tab would look grey.
    for (Button* tab : {m_dayPrizeBtn.get(), m_growupBtn.get(), m_signBtn.get()})
        tab->setGreyWhenDisabled(false);

    // The lists are requested on every entry, whichever tab is open. Until the replies come, the
    // rows show what PrizeProxy already holds.
    NetRequest::sendGetEverydayActivityRewardListReq();
    NetRequest::sendGetGrowthRewardListReq();
    NetRequest::sendGetSignInRewardListReq();
    // Through the collection's model, which asks for the list once the number has come: the rewards for collecting
    // cards count them.
    proxy<SettingsProxy>().askForCollection();

    m_scrollBar->setVisible(false);
    auto& unlocks = FeatureUnlockCheck::instance();
    // The checks registered here are taken back in onExit, so the unlock checker does not keep
    // buttons of a screen that has gone.
    unlocks.regUnlockCheck(FeatureKey::DailyRewards, m_dayPrizeBtn);
    unlocks.regUnlockCheck(FeatureKey::GrowthRewards, m_growupBtn);
    unlocks.regUnlockCheck(FeatureKey::SignIn, m_signBtn);
    unlocks.clearNewFeature(FeatureKey::RewardCentre);

    // One hidden card is kept for the whole screen and reused by showRewardCard. If it cannot be
    // made, card rewards simply show no detail.
    if (!m_card) {
        m_card = CardLayer::createWithLoader();
        if (m_card) {
            m_card->setPosition(Vec2(contentSize().width / 2, contentSize().height / 2));
            m_card->setVisible(false);
            addChild(m_card, kCardZ);
        }
    }
    enableTouches(-8, true);
    // The dice board's tab reads many pictures as it first opens: the worker decodes them while another tab shows.
    if (m_tab != kSignIn && FeatureUnlockCheck::checkUnlockIn(FeatureKey::SignIn))
        mvc::send(ModuleNames::DAILY_SIGN, DailySignNotifications::DECODE_DAILY_SIGN_PAGE_AHEAD, this);
    // Before entering, setCurTab only stores the tab; this call, with the screen running, builds
    // and shows it.
    setCurTab(m_tab);
    m_chargeNum->setText(std::to_string(proxy<VIPProxy>().m_payTotal));
}

void PrizeLayer::onTransitionFinished()
{
    mvc::send(ModuleNames::CINEMATIC, CinematicNotifications::CHECK_TRIGGER,
              CinematicVO(CinematicEvent::ScreenOpened, SceneId::Prize));
}

void PrizeLayer::onExit()
{
    auto& unlocks = FeatureUnlockCheck::instance();
    unlocks.unregUnlockCheck(FeatureKey::DailyRewards);
    unlocks.unregUnlockCheck(FeatureKey::GrowthRewards);
    unlocks.unregUnlockCheck(FeatureKey::SignIn);
    mediator<PrizeUIMediator>().forget(this);
    GameScreen::onExit();
}

bool PrizeLayer::onTouchBegan(Touch&)
{
    // A touch is taken only while the card is up, when it closes the card; otherwise it is left to
    // others.
    if (!m_card || !m_card->isVisible())
        return false;
    m_card->setVisible(false);
    return true;
}

void PrizeLayer::placeList(RowList<PrizeItemLayer>& list)
{
    list.setVerticalFillOrder(FillOrder::BottomUp);
    list.setRowGap(kRowGap);
    list.placeIn(m_rectNode, m_scrollBar);
}

void PrizeLayer::showScrollBarFor(RowList<PrizeItemLayer>* list)
{
    m_scrollBar->setVisible(list && list->contentSize().height > m_rectNode->contentSize().height);
}

void PrizeLayer::setCurTab(int tab)
{
    // Any number other than the growth or sign-in tab opens the daily one, so a notification may
    // carry an odd value.
    m_tab = tab == kGrowth || tab == kSignIn ? Tab(tab) : kDaily;
    if (!isRunning())
        return; // It opens on entering.
    m_dayPrizeBtn->setEnabled(m_tab != kDaily);
    m_growupBtn->setEnabled(m_tab != kGrowth);
    m_signBtn->setEnabled(m_tab != kSignIn);
    const Size rowSize = m_sizeNode->contentSize();

    // A list is built on the first visit to its tab and then only hidden or shown. Its callback
    // reads the model by index at fill time, and an index without a reward leaves the row alone.
    if (m_tab == kDaily && !m_dailyList) {
        m_dailyList =
            make<RowList<PrizeItemLayer>>(rowSize, PrizeItemLayer::kLayoutFile, [](PrizeItemLayer& row, int i) {
                if (const auto* reward = prizes().getEveryDayPrizeByIDX(i))
                    row.setActivityRewardData(*reward);
            });
        placeList(*m_dailyList);
    }
    if (m_tab == kGrowth && !m_growthList) {
        m_growthList =
            make<RowList<PrizeItemLayer>>(rowSize, PrizeItemLayer::kLayoutFile, [](PrizeItemLayer& row, int i) {
                if (const auto* reward = prizes().getGrowthReward(i))
                    row.setGrowhRewardData(*reward);
            });
        placeList(*m_growthList);
    }
    if (m_dailyList)
        m_dailyList->setVisible(m_tab == kDaily);
    if (m_growthList)
        m_growthList->setVisible(m_tab == kGrowth);
    m_chargeNode->setVisible(m_tab == kGrowth);
    // The sign-in page belongs to another module and would stay in view with the lists unless it
    // is told to hide.
    if (m_tab != kSignIn)
        mvc::send(ModuleNames::DAILY_SIGN, DailySignNotifications::SET_DAILY_SIGN_LAYER_VISIBLE, false);

    auto& unlocks = FeatureUnlockCheck::instance();
    switch (m_tab) {
    case kDaily: unlocks.clearNewFeature(FeatureKey::DailyRewards); break;
    case kSignIn:
        mvc::send(ModuleNames::DAILY_SIGN, DailySignNotifications::SHOW_DAILY_SIGN_PAGE, this);
        unlocks.clearNewFeature(FeatureKey::SignIn);
        break;
    case kGrowth: break;
    }
    // Refills the rows on every switch, since refreshUI passes over the list of a hidden tab and
    // it may have gone stale.
    refreshUI();
    tutorialTouch();
}

void PrizeLayer::refreshUI()
{
    m_chargeNum->setText(std::to_string(proxy<VIPProxy>().m_payTotal));
    if (m_tab == kDaily && m_dailyList) {
        m_dailyList->showRows(prizes().getEveryDayPrizeListSize());
        showScrollBarFor(m_dailyList);
    } else if (m_tab == kGrowth && m_growthList) {
        m_growthList->showRows(prizes().getGrowthRewardListSize());
        showScrollBarFor(m_growthList);
    } else {
        // The sign-in tab has no list here, so the bar goes.
        m_scrollBar->setVisible(false);
    }
}

void PrizeLayer::showRewardCard(int kind, int cardId)
{
    const auto card = PlayerProxy::createCardVo(cardId);
    if (!m_card || !card || !proxy<ConfigProxy>().cardInfo(cardId))
        return;
    m_card->setData(card);
    m_card->setCardName(card->m_name);
    m_card->showCardNameNode();
    // Set on both paths, because the same layer shows cards and fragments in turn and would keep
    // the last mask.
    kind == qv_proto::GOODS_KIND_CARD_FRAGMENT ? m_card->showDebrisMask() : m_card->hideDebrisMask();
    m_card->setVisible(true);
}

namespace {

/// A reward row's goods: a card or its fragment goes to `showCard`, anything else to the common detail popup.
template <class Row, class ShowCard>
void showRewardGoods(int id, void (*showOtherGoods)(int), const ShowCard& showCard)
{
    // Both reward tables have the same goods fields, so one template serves them. An id without a
    // row does nothing.
    const auto* row = configRow<Row>(id);
    if (!row)
        return;
    const int kind = row->reward_goods_type;
    if (kind == qv_proto::GOODS_KIND_CARD || kind == qv_proto::GOODS_KIND_CARD_FRAGMENT)
        showCard(kind, row->reward_goods_ptt_id);
    else
        showOtherGoods(id);
}

} // namespace

void PrizeLayer::showActiveRewardDetail(int id)
{
    showRewardGoods<ActivityReward>(id, &CommonGoodsDetailLayer::showActiveDetail,
                                    [this](int kind, int cardId) { showRewardCard(kind, cardId); });
}

void PrizeLayer::showGrowthRewardDetail(int id)
{
    showRewardGoods<GrowthReward>(id, &CommonGoodsDetailLayer::showGrowthDetail,
                                  [this](int kind, int cardId) { showRewardCard(kind, cardId); });
}

void PrizeLayer::goBack()
{
    PageStackManager::instance().popPage();
    tutorialTouch();
}

void PrizeLayer::navigate()
{
    GameScreen::navigate();
    tutorialTouch();
}

// The mediator

PrizeUIMediator::PrizeUIMediator()
{
    on(SystemNotifications::SHOW_PRIZE_LIST, [this](const mvc::Notification& notification) {
        const auto layer = PrizeLayer::create();
        if (!layer)
            return;
        m_layer = layer;
        layer->setCurTab(notification.number(int{PrizeLayer::kDaily}));
        changeScene(layer, PrizeLayer::kLayoutFile);
    });
    on(SystemNotifications::SHOW_ACTIVE_DETAIL, [this](const mvc::Notification& notification) {
        // Detail requests that arrive with no screen open are dropped.
        if (m_layer)
            m_layer->showActiveRewardDetail(static_cast<int>(notification.number()));
    });
    on(SystemNotifications::SHOW_GROWTH_DETAIL, [this](const mvc::Notification& notification) {
        if (m_layer)
            m_layer->showGrowthRewardDetail(static_cast<int>(notification.number()));
    });
}

void PrizeUIMediator::forget(const PrizeLayer* layer)
{
    // A new screen is stored before the scene changes, so the old one's onExit may come when
    // m_layer already points to its successor. Comparing first keeps the new reference.
    if (m_layer.get() == layer)
        m_layer.reset();
}
