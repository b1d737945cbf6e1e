/*
 * Runs the arena's main page and the window that sells challenges. Entering the page shows the
 * last view, sends requests and fills the labels from what the proxies already hold; the refresh
 * methods read the proxies again whenever they are called. Lists are made on first showing and
 * then kept, while the four countdowns live only from entry to exit. Taps end in guarded requests
 * or in a window, and the page itself never deducts what they cost. The purchase window works from
 * one slider, whose value feeds the count, the price and the order.
 */
#include "Rank/View/RankMainLayer.h"

#include "Character/Model/CharacterProxy.h"
#include "Cinematic/CinematicNotifications.h"
#include "Cinematic/Model/CinematicVO.h"
#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/MessageBoxConf.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/UI/TabControl.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "Common/Util/Layouts.h"
#include "Home/Model/GoodsProxy.h"
#include "Main/Game.h"
#include "Main/Model/PageStackManager.h"
#include "Main/Model/PlayerProxy.h"
#include "Nation/Model/NationProxy.h"
#include "Rank/Model/RankProxy.h"
#include "Rank/RankNotifications.h"
#include "Rank/View/ArenaListLayer.h"
#include "Rank/View/RankListLayers.h"
#include "Rank/View/RewardListLayer.h"
#include "System/Model/VIPProxy.h"
#include "System/VIPFuncGuide.h"
#include "Tactic/Model/TacticProxy.h"
#include "engine/base/Clock.h"
#include "engine/io/NotificationCenter.h"
#include "engine/layout/Binder.h"
#include "engine/widget/Slider.h"
#include "net/service/NetRequest.h"
#include "proto/goods.h"
#include "res/character.h"

using namespace engine;

namespace {

constexpr int kOnTop = 100;
constexpr int kOpponentListOrder = 2;
constexpr int kClearCdPriority = -1;
constexpr Color kCountDownColor{255, 0, 0};
constexpr Vec2 kProtectButtonWhenProtected{182, 0}, kProtectButtonWhenNot{133, 0};
constexpr std::uint16_t kItemKind = 2, kOneBanner = 1;
constexpr std::uint16_t kGoldKind = 1, kGold = 3;
constexpr std::uint8_t kMostResetOpacity = 10;
constexpr auto kTexts = "rank";

RankProxy& arena()
{
    return proxy<RankProxy>();
}

std::int64_t now()
{
    return Clock::instance().now();
}

} // namespace

// The strings are the names that the layout ranking_mainPage.ccbi uses, odd spellings included, so
// a name has to change in both places or in neither.
void RankMainLayer::bind(Binder& layout)
{
    layout.member("listRect", m_listRect);
    layout.member("tabNode", m_tabNode);
    layout.member("fightRankTabButton", m_fightRankTabButton);
    layout.member("heroRankTabButton", m_heroRankTabButton);
    layout.member("rewardTabButton", m_rewardTabButton);
    layout.member("myrankTabButton", m_myrankTabButton);
    layout.member("fightCountDownTxt", m_fightCountDownTxt);
    layout.member("combatCoutLabel", m_combatCoutLabel);
    layout.member("defaultFightCountDownTxt", m_defaultFightCountDownTxt);
    layout.member("listItemNormalRect", m_listItemNormalRect);
    layout.member("arenaListUnfoldRect", m_arenaListUnfoldRect);
    layout.member("rankListUnfoldRect", m_rankListUnfoldRect);
    layout.member("scrollbar", m_scrollbar);
    layout.member("myRankBlankTIps", m_myRankBlankTIps);
    layout.member("rankBlankTips", m_rankBlankTips);
    layout.member("seasonNode", m_seasonNode);
    layout.member("seasonCountDownTxt", m_seasonCountDownTxt);
    layout.member("userPKLabel", m_userPKLabel);
    layout.member("myLevelLabel", m_myLevelLabel);
    layout.member("myScoreTxt", m_myScoreTxt);
    layout.member("myCombatForceLabel", m_myCombatForceLabel);
    layout.member("nationName", m_nationName);
    layout.member("userPKCountDownLabel", m_userPKCountDownLabel);
    layout.member("userPKBar", m_userPKBar);
    layout.member("shaqiLabel", m_shaqiLabel);
    layout.member("resetOpponentNode", m_resetOpponentNode);
    layout.member("rewardItemRect", m_rewardItemRect);
    layout.member("heroListItemRect", m_heroListItemRect);
    layout.member("clearCdButton", m_clearCdButton);
    layout.member("protectCdNode", m_protectCdNode);
    layout.member("protectShieldLabel", m_protectShieldLabel);
    layout.member("btnProtect", m_btnProtect);
    layout.member("protectCountDownTxt", m_protectCountDownTxt);
    layout.member("noProtectShieldLabel", m_noProtectShieldLabel);
    bindTitleBar(layout);
    layout.selector("onResetOpponentClick", &RankMainLayer::onResetOpponentClick);
    layout.selector("onAddChanllengeClick", &RankMainLayer::onAddChanllengeClick);
    layout.selector("onSpeedFightClick", &RankMainLayer::onSpeedFightClick);
    layout.selector("onProtectButtonClick", &RankMainLayer::onProtectButtonClick);
}

void RankMainLayer::onLoaded()
{
    // These nodes serve only as measures. Their sizes have to be read before the loop below takes
    // them out of the layout, and showView later hands the sizes to the lists.
    m_normalRow = m_listItemNormalRect->contentSize();
    m_rankRow = m_heroListItemRect->contentSize();
    m_unfoldedNormalRow = m_arenaListUnfoldRect->contentSize();
    m_unfoldedRankRow = m_rankListUnfoldRect->contentSize();
    m_rewardRow = m_rewardItemRect->contentSize();
    for (Node* size : {m_listItemNormalRect.get(), m_heroListItemRect.get(), m_arenaListUnfoldRect.get(),
                       m_rankListUnfoldRect.get(), m_rewardItemRect.get()})
        size->removeFromParent();
    m_seasonNode->setZOrder(kOnTop);
    // The parent is fetched before the TabControl is made from the node, so it is known whatever
    // the control does with that node.
    Node* holder = m_tabNode->parent();
    m_tabs = TabControl::create(m_tabNode, this, &RankMainLayer::_onTabClick);
    m_tabs->select(kOpponentView);
    holder->addChild(m_tabs, kOnTop);
    m_clearCdButton->setTouchPriority(kClearCdPriority);
    m_combatCoutLabel->setText("");
}

void RankMainLayer::onEnter()
{
    GameScreen::onEnter();
    FeatureUnlockCheck::instance().clearNewFeature(FeatureKey::Arena);
    // m_view outlives an exit, so a page that comes back on stage opens the view it had; the first
    // time, that is kOpponentView.
    showView(m_view);
    NetRequest::sendArenaActorQueryReq();
    NetRequest::sendQueryKingRewardReq();
    refreshChallengeCountdown();
    // onExit releases the helper, so each entry makes a new one. The end time is set before the
    // start.
    if (!m_seasonCountDown)
        m_seasonCountDown = CountDownHelper::create(0, m_seasonCountDownTxt);
    m_seasonCountDown->setEndTime(arena().seasonEndTime);
    m_seasonCountDown->start();

    const PlayerVO& player = proxy<PlayerProxy>().player();
    m_nationName->setText(NationProxy::getNationName(proxy<NationProxy>().m_nationType));
    m_myLevelLabel->setText(fmt::format("{}", player.getLv()));
    m_myCombatForceLabel->setText(fmt::format("{}", proxy<TacticProxy>().getTeamForceIgnoreReinforce()));
    m_myScoreTxt->setText(fmt::format("{}", arena().score));
    setShaqi(proxy<CharacterProxy>().m_elementKalpaInfo.ferocious_mien);
    setCombatRemainCount();

    // Stays set until onExit clears it. It is raised before the request below, so it already holds
    // when the answer comes.
    proxy<CharacterProxy>().m_rankShown = true;
    NetRequest::sendGetKalpaInfoReq();
    refreshPKValue();
    refreshProtectCountdown();
}

void RankMainLayer::onTransitionFinished()
{
    mvc::send(ModuleNames::CINEMATIC, CinematicNotifications::CHECK_TRIGGER,
              CinematicVO(CinematicEvent::ScreenOpened, SceneId::Rank));
}

void RankMainLayer::onExit()
{
    // The loop goes over the addresses of the references, so that setting one to null reaches the
    // member itself. Each countdown is ended before it is released, and the null makes the next
    // entry create a new one.
    for (Ref<CountDownHelper>* helper :
         {&m_challengeCountDown, &m_seasonCountDown, &m_pkCountDown, &m_protectCountDown})
        if (*helper) {
            (*helper)->end();
            *helper = nullptr;
        }
    exited.emit();
    // goBack and navigate set the flag before the page leaves. Any other way out pushes the arena
    // on the page stack, so that the way back leads here.
    if (!m_leftByOwnButton)
        PageStackManager::instance().pushPage({ModuleNames::RANK, RankNotifications::SHOW_RANK, {}});
    proxy<CharacterProxy>().m_rankShown = false;
    GameScreen::onExit();
}

// Called once for each list, when showView first makes it, after the cell sizes are set. The size
// comes from the content of the list area and the position from its bounding box, and the list
// becomes a child of the page.
template <class List>
void RankMainLayer::placeList(List& list)
{
    list.initUI(m_listRect->contentSize());
    list.setScrollBar(m_scrollbar);
    list.setPosition(m_listRect->boundingBox().origin);
    addChild(&list);
}

// Makes the wanted list if it does not exist yet, puts it on the page and takes the other three
// off. The members keep references, so a list that is taken off keeps its object and can be added
// again. That also runs its onEnter again, which for the ranking and the own-rank list sends a new
// request. An unknown view hides the blank tips but leaves the list, the reset button and m_view
// as they were.
void RankMainLayer::showView(int view)
{
    m_myRankBlankTIps->setVisible(false);
    m_rankBlankTips->setVisible(false);
    Node* shown = nullptr;
    switch (view) {
    case kRankView:
        if (!m_rankList) {
            m_rankList = RankListLayer::create();
            m_rankList->setCellSize(m_rankRow, m_unfoldedRankRow);
            m_rankList->setBlankTips(m_rankBlankTips);
            placeList(*m_rankList);
        }
        shown = m_rankList;
        break;
    case kRewardView:
        if (!m_rewardList) {
            m_rewardList = RewardListLayer::create();
            m_rewardList->setCellSize(m_rewardRow);
            placeList(*m_rewardList);
        }
        shown = m_rewardList;
        break;
    case kMyRankView:
        if (!m_myRankList) {
            m_myRankList = MyRankListLayer::create();
            m_myRankList->setCellSize(m_rankRow, m_unfoldedRankRow);
            m_myRankList->setBlankTips(m_myRankBlankTIps);
            placeList(*m_myRankList);
        }
        shown = m_myRankList;
        break;
    case kOpponentView:
        if (!m_arenaList) {
            m_arenaList = ArenaListLayer::create();
            m_arenaList->setCellSize(m_normalRow, m_unfoldedNormalRow);
            m_arenaList->setResetButton(m_resetOpponentNode);
            placeList(*m_arenaList);
        }
        shown = m_arenaList;
        break;
    default: return;
    }
    if (!shown->parent())
        addChild(shown);
    // Set at every showing, since neither way of adding the list above gives it an order.
    if (view == kOpponentView)
        shown->setZOrder(kOpponentListOrder);
    // The element type is spelled out because the four members are references to different
    // classes, from which no common type could be deduced.
    for (Node* list : std::initializer_list<Node*>{m_arenaList, m_rankList, m_rewardList, m_myRankList})
        if (list && list != shown && list->parent())
            list->removeFromParent();
    m_resetOpponentNode->setVisible(view == kOpponentView);
    m_view = view;
}

// The tabs' tags are used directly as RankViewType values, so tags 0 to 3 pass. The test relies on
// kOpponentView being the lowest value and kMyRankView the highest.
void RankMainLayer::_onTabClick(int tag)
{
    if (tag >= kOpponentView && tag <= kMyRankView)
        showView(tag);
}

void RankMainLayer::setCombatRemainCount()
{
    m_combatCoutLabel->setText(fmt::format("{}", arena().remainChallengeCount));
}

// Chooses between two states: a running countdown with its button, or the default text. The end is
// a point in time, not a duration: with an end of 1000, a clock of 940 starts the countdown, while
// a clock of 1000 already counts as over.
void RankMainLayer::refreshChallengeCountdown()
{
    const std::uint32_t end = arena().challengeCdEndTime;
    if (now() < end) {
        _startChanllengeCountDown(end);
        m_defaultFightCountDownTxt->setVisible(false);
        return;
    }
    // The countdown is ended but kept, and _startChanllengeCountDown uses the same helper again.
    if (m_challengeCountDown)
        m_challengeCountDown->end();
    m_fightCountDownTxt->setVisible(false);
    m_clearCdButton->setVisible(false);
    m_defaultFightCountDownTxt->setVisible(true);
}

void RankMainLayer::_startChanllengeCountDown(std::uint32_t end)
{
    m_fightCountDownTxt->setColor(kCountDownColor);
    m_fightCountDownTxt->setVisible(true);
    // The completion handler is attached once, with the helper; later calls only move the end time
    // and start again.
    if (!m_challengeCountDown) {
        m_challengeCountDown = CountDownHelper::create(0, m_fightCountDownTxt);
        m_challengeCountDown->setCompleteSelector(this, &RankMainLayer::_onChanllengeCountDownComplete);
    }
    m_challengeCountDown->setEndTime(end);
    m_challengeCountDown->start();
    m_clearCdButton->setVisible(now() < end);
}

// Leaves the same three visibilities as the idle branch of refreshChallengeCountdown.
void RankMainLayer::_onChanllengeCountDownComplete()
{
    m_clearCdButton->setVisible(false);
    m_fightCountDownTxt->setVisible(false);
    m_defaultFightCountDownTxt->setVisible(true);
}

// Draws from m_pkShown, the page's own count, not from the player's value. With 30 of 120 the
// bar's scale is 0.25; with 130 of 120 the label reads 130/120, but the scale stops at 1.
void RankMainLayer::showPk()
{
    const int most = proxy<PlayerProxy>().player().m_pkValueMax;
    m_userPKLabel->setText(fmt::format("{}/{}", m_pkShown, most));
    // No maximum yet is an empty bar, not a division by nothing.
    m_userPKBar->setScaleX(most > 0 ? std::min(static_cast<float>(m_pkShown) / static_cast<float>(most), 1.f) : 0.f);
}

// Takes the player's points over into m_pkShown and starts the countdown to the next one.
// recoverPoints has to come before the read, so that the value taken includes whatever it changes.
void RankMainLayer::refreshPKValue()
{
    auto& players = proxy<PlayerProxy>();
    players.recoverPoints();
    const PlayerVO& player = players.player();
    m_pkShown = player.m_pkValue;
    showPk();
    if (m_pkShown >= player.m_pkValueMax) {
        m_userPKCountDownLabel->setVisible(false);
        return;
    }
    // Without a refill interval nothing is counted: a count of 0 would end at once, again and again.
    const bool refills = pkSecondsPerPoint() > 0;
    m_userPKCountDownLabel->setVisible(refills);
    if (!m_pkCountDown)
        m_pkCountDown = CountDownHelper::create(0, m_userPKCountDownLabel);
    // Ended before the test for a refill, so that an earlier countdown does not run on when there
    // is no interval.
    m_pkCountDown->end();
    if (!refills)
        return;
    m_pkCountDown->setEndTime(-1);
    // The first countdown takes its time from getPKValueOneTime; the later ones, started in
    // _onPkValueCountDownComplete, take a whole interval.
    m_pkCountDown->setTime(players.getPKValueOneTime());
    m_pkCountDown->start(this, &RankMainLayer::_onPkValueCountDownComplete);
}

// Without a level row the interval is 0, which both callers take to mean that nothing refills.
int RankMainLayer::pkSecondsPerPoint()
{
    const PlayerVO& player = proxy<PlayerProxy>().player();
    return player.m_levelRow ? player.m_levelRow->sp_recover : 0;
}

// Adds one point to the page's own count and leaves the player's value alone; the next
// refreshPKValue overwrites the count. With a maximum of 60 and 58 shown, the first completion
// shows 59 and starts another whole interval, and the second shows 60 and hides the countdown.
void RankMainLayer::_onPkValueCountDownComplete()
{
    const PlayerVO& player = proxy<PlayerProxy>().player();
    ++m_pkShown;
    if (m_pkShown < player.m_pkValueMax && pkSecondsPerPoint() > 0) {
        m_userPKCountDownLabel->setVisible(true);
        m_pkCountDown->setTime(pkSecondsPerPoint());
        m_pkCountDown->start(this, &RankMainLayer::_onPkValueCountDownComplete);
    } else {
        m_userPKCountDownLabel->setVisible(false);
        // Keeps the count within the maximum if that has been reached or has dropped while the
        // countdown ran.
        m_pkShown = std::min(m_pkShown, player.m_pkValueMax);
    }
    showPk();
}

void RankMainLayer::setShaqi(int value)
{
    m_shaqiLabel->setText(fmt::format("{}", value));
}

void RankMainLayer::refreshProtectCountdown()
{
    const std::uint64_t end = arena().protectEndTime;
    // The end is unsigned and the clock signed. A negative clock is raised to 0 first, as the cast
    // would otherwise turn it into a huge number and make any protection look over. An end of 0
    // always counts as unprotected.
    if (end <= static_cast<std::uint64_t>(std::max<std::int64_t>(now(), 0)))
        return showUnprotected();
    m_protectCountDownTxt->setColor(kCountDownColor);
    if (!m_protectCountDown) {
        m_protectCountDown = CountDownHelper::create(0, m_protectCountDownTxt);
        m_protectCountDown->setCompleteSelector(this, &RankMainLayer::_onProtectCountDownComplete);
    }
    // setEndTime is given a signed number, so an end beyond INT64_MAX is cut to that limit instead
    // of turning negative.
    m_protectCountDown->setEndTime(static_cast<std::int64_t>(std::min<std::uint64_t>(end, INT64_MAX)));
    m_protectCountDown->start();
    m_protectShieldLabel->setVisible(true);
    m_protectCountDownTxt->setVisible(true);
    m_noProtectShieldLabel->setVisible(false);
    m_btnProtect->setPosition(kProtectButtonWhenProtected);
}

void RankMainLayer::showUnprotected()
{
    m_protectShieldLabel->setVisible(false);
    m_protectCountDownTxt->setVisible(false);
    m_noProtectShieldLabel->setVisible(true);
    m_btnProtect->setPosition(kProtectButtonWhenNot);
}

void RankMainLayer::_onProtectCountDownComplete()
{
    showUnprotected();
    // With the end at 0, a later refreshProtectCountdown finds no protection whatever the clock
    // says.
    arena().protectEndTime = 0;
}

// Opens the purchase window only after the VIP check, the gold for a single challenge and the
// remaining allowance have been tested, in that order. The price of a larger number is not tested
// here; the window colours its total instead.
void RankMainLayer::onAddChanllengeClick()
{
    if (!VIPFuncGuide::checkVipOpen(VipFunc::ArenaChallenges))
        return;
    const int price = VIPProxy::getPVPRefeshOnceConsume();
    if (proxy<PlayerProxy>().player().m_gold < price) {
        floatRefusal(tr("notEnoughGold", "rank"));
        return;
    }
    // Nothing to buy is no window to buy it in.
    if (proxy<VIPProxy>().getPVPRefeshCount() < 1)
        return;
    const auto window = readLayout<RankBuyPvpCountLayer>(RankBuyPvpCountLayer::kLayout);
    if (!window)
        return;
    // Centres the window by halving the space left over: a page 1000 wide and a window 400 wide
    // give an x of 300.
    window->setPosition({(contentSize().width - window->contentSize().width) / 2,
                         (contentSize().height - window->contentSize().height) / 2});
    addChild(window, kOnTop);
}

// The cost is passed for the confirm box only. The request that _onConirmResetHandler sends
// carries no price.
void RankMainLayer::onSpeedFightClick()
{
    if (!VIPFuncGuide::checkVipOpen(VipFunc::ArenaFastFight))
        return;
    VIPFuncGuide::showConfirmBox(VIPFuncGuide::Purchase::Other,
                                 engine::callback(this, &RankMainLayer::_onConirmResetHandler), arena().resetCdCost);
}

void RankMainLayer::_onConirmResetHandler()
{
    // The countdown text is hidden only if the guard let the request go, and that happens before
    // the answer is in.
    if (m_resetting.send<qv_proto::ArenaCDResetReq, qv_proto::ArenaCDResetAck>(
            [] { return NetRequest::sendArenaResetCDReq(); }))
        m_fightCountDownTxt->setVisible(false);
}

void RankMainLayer::onResetOpponentClick()
{
    // The list fades the button's parts in and out, not the node that holds them.
    const Node* faded = m_resetOpponentNode->supportsOpacity() || m_resetOpponentNode->children().empty()
                            ? m_resetOpponentNode.get()
                            : m_resetOpponentNode->children().front().get();
    // A button faded to an opacity of 10 or less ignores the tap, while 11 already sends the
    // request. This keeps a nearly invisible button from asking for new opponents.
    if (faded->opacity() > kMostResetOpacity)
        NetRequest::sendArenaOpponentListtReq(true);
}

// The number of banners held goes into the question's text, while a yes spends one, by the same
// kOneBanner that is the minimum here.
void RankMainLayer::onProtectButtonClick()
{
    const int banners = proxy<GoodsProxy>().getGoodsCountByID(GoodsId::kArenaProtection);
    if (banners < kOneBanner) {
        showMessage(tr("protectNoBanner", kTexts));
        return;
    }
    askYesNo(tr("protectTips", kTexts, banners), this, &RankMainLayer::protect);
}

void RankMainLayer::protect()
{
    m_protecting.send<qv_proto::ActorFuncReq, qv_proto::ActorFuncAck>([] {
        return NetRequest::sendActorFuncReq(PaidFunc::kArenaProtection, kItemKind, GoodsId::kArenaProtection,
                                            kOneBanner, 0);
    });
}

void RankMainLayer::goBack()
{
    // Set before the page is popped, because onExit reads it to decide whether to note the arena
    // on the stack.
    m_leftByOwnButton = true;
    PageStackManager::instance().popPage();
}

void RankMainLayer::navigate()
{
    // Set first for the same reason as in goBack.
    m_leftByOwnButton = true;
    GameScreen::navigate();
}

// Buying challenges

void RankBuyPvpCountLayer::bind(Binder& layout)
{
    layout.member("okButton", m_okButton);
    layout.member("totalPriceLabel", m_totalPriceLabel);
    layout.member("buyNumInput", m_buyNumInput);
    layout.member("silderContainer", m_silderContainer);
    layout.member("sliderBgSprite", m_sliderBgSprite);
    layout.member("trackSprite", m_trackSprite);
    layout.member("dragBar", m_dragBar);
    layout.member("touchChek", m_touchChek);
    layout.member("addBtn", m_addBtn);
    layout.member("subBtn", m_subBtn);
    layout.member("cancelButton", m_cancelButton);
    layout.selector("onOKClick", &RankBuyPvpCountLayer::onOKClick);
    layout.selector("onAddClick", &RankBuyPvpCountLayer::onAddClick);
    layout.selector("onSubClick", &RankBuyPvpCountLayer::onSubClick);
    layout.selector("onCancelClick", &PopupLayer::close);
}

void RankBuyPvpCountLayer::onLoaded()
{
    // The slider takes the place of the three pictures that mark where it goes.
    const Vec2 place = m_sliderBgSprite->position();
    // Place and size both come from the background picture and have to be read before the loop
    // removes it.
    const Size size = m_sliderBgSprite->contentSize();
    for (Node* placeHolder : {m_sliderBgSprite.get(), m_trackSprite.get(), m_dragBar.get()})
        placeHolder->removeFromParent();
    m_slider = Slider::create("UI/common/goumai_huadongtiao.png", "UI/common/goumai_huadongtu.png",
                              "UI/all_button/t_goumai_0.png");
    m_slider->setContentSize(size);
    m_slider->setAnchor({0.5f, 0.5f});
    m_slider->setPosition(place);
    m_silderContainer->addChild(m_slider);
    m_slider->setMinimumAllowed(1);
    // Connected last, so that the set-up calls above do not run _valueChanged.
    m_slider->valueChanged.connect(this, [this](Control*) { _valueChanged(); });
}

// Opens with the largest number on offer: an allowance of 8 gives 8, one of 20 gives 15. After a
// refusal the slider goes to 1 instead.
void RankBuyPvpCountLayer::onEnter()
{
    PopupLayer::onEnter();
    const int most = sliderMost(proxy<VIPProxy>().getPVPRefeshCount());
    resetSlider(most);
}

void RankBuyPvpCountLayer::onExit()
{
    // The observer captures this window, so it must not stay registered once the window has gone.
    // The exchange clears the flag as it reads it, so if _onBuyHandler has already removed the
    // observer, nothing is removed twice.
    if (std::exchange(m_observing, false))
        NotificationCenter::instance().removeObserver(this, CenterNotifictions::BUY_RANK_PVP_COMPLETED);
    PopupLayer::onExit();
}

// Cuts the slider's fraction off, so 3.7 counts as 3. The number shown, the total and the order
// all pass through here and therefore agree.
int RankBuyPvpCountLayer::chosen() const
{
    return static_cast<int>(m_slider->value());
}

void RankBuyPvpCountLayer::resetSlider(int value)
{
    const int most = sliderMost(proxy<VIPProxy>().getPVPRefeshCount());
    // The range is set before the value, so that the value is judged against the current
    // allowance. An allowance of 0 still gives a range of 1 to 1, never one that ends below its
    // start.
    m_slider->setRange(1, static_cast<float>(std::max(most, 1)));
    m_slider->setValue(static_cast<float>(value));
    // Called directly, so the labels are renewed even if setting the value signals no change.
    _valueChanged();
}

void RankBuyPvpCountLayer::_valueChanged()
{
    const int count = chosen();
    // One factor is widened before the multiplication, so the product is formed in 64 bits and
    // cannot overflow an int. At a price of 50, a count of 15 makes 750: 749 gold shows it in red,
    // 750 in green.
    const std::int64_t total = std::int64_t{VIPProxy::getPVPRefeshOnceConsume()} * count;
    m_buyNumInput->setText(fmt::format("{}", count));
    m_totalPriceLabel->setText(fmt::format("{}", total));
    constexpr Color kShort{255, 0, 0}, kEnough{0, 255, 0};
    m_totalPriceLabel->setColor(proxy<PlayerProxy>().player().m_gold < total ? kShort : kEnough);
}

// Two limits apply. With an allowance of 20 the slider's maximum of 15 stops the button; if the
// allowance has dropped since the range was set, the first test stops it earlier.
void RankBuyPvpCountLayer::onAddClick()
{
    if (chosen() < proxy<VIPProxy>().getPVPRefeshCount() && m_slider->value() < m_slider->maximum()) {
        m_slider->setValue(m_slider->value() + 1);
        _valueChanged();
    }
}

// Steps down only from 2 or more, so the result is never below 1. A slider resting at 1.6 stays
// where it is.
void RankBuyPvpCountLayer::onSubClick()
{
    if (m_slider->value() >= 2) {
        m_slider->setValue(m_slider->value() - 1);
        _valueChanged();
    }
}

void RankBuyPvpCountLayer::onOKClick()
{
    const int price = VIPProxy::getPVPRefeshOnceConsume();
    const int count = chosen();
    // The purchase is the server's to refuse; until it answers, a second tap buys nothing more.
    // A refusal that does not name the function still ends the wait, and starts the choice again.
    if (!m_buying.send<qv_proto::ActorFuncReq, qv_proto::ActorFuncAck>(
            [&] { return NetRequest::sendActorFuncReq(PaidFunc::kArenaChallenges, kGoldKind, kGold, price, count); },
            [this] { _onBuyHandler(1); }))
        return;
    // Registered only once a request is on its way, so a tap that sends nothing adds no second
    // observer.
    m_observing = true;
    NotificationCenter::instance().addObserver(this, CenterNotifictions::BUY_RANK_PVP_COMPLETED,
                                               [this](const Notice& notice) { _onBuyHandler(notice.value); });
}

// Reached in two ways: through the notice, with its value, and through the guard's callback, with
// 1. Only 0 closes the window; any other value keeps it open. Either way the observer goes first,
// so the next order can register its own.
void RankBuyPvpCountLayer::_onBuyHandler(int refused)
{
    if (std::exchange(m_observing, false))
        NotificationCenter::instance().removeObserver(this, CenterNotifictions::BUY_RANK_PVP_COMPLETED);
    if (refused == 0) {
        close();
        return;
    }
    resetSlider(1);
}
