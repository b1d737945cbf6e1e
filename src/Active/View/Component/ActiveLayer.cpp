/*
 * Builds the hub of five activities: a strip of tabs, a sideways pager holding one entry page per
 * activity, arrows, a clock and a bubble. Binding collects the layout's nodes, then loading swaps
 * its placeholder nodes for scroll views and effects sized or placed after them. A tapped tab goes
 * through _showActive to the pager, while a swipe starts in the pager and reaches _showActive once
 * the scroll has ended. The pager and the hub each remember the current page, and comparing the
 * two keeps these paths from calling each other endlessly. Refresh calls from outside are passed
 * on to the page concerned.
 */
#include "Active/View/Component/ActiveLayer.h"

#include "Active/ActiveNotifications.h"
#include "Active/View/Component/ActiveEntryPages.h"
#include "Common/UI/GameScreen.h"
#include "Common/UI/HintBubble.h"
#include "Common/Util/Layouts.h"
#include "Common/Util/LocalTime.h"
#include "Guild/Model/GuildProxy.h"
#include "Help/HelpNotifications.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "NeedForFight/Model/NeedForFightProxy.h"
#include "engine/action/Actions.h"
#include "engine/base/Clock.h"
#include "engine/input/Touch.h"
#include "engine/layout/Binder.h"
#include "engine/layout/Timelines.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "net/service/NetRequest.h"

using namespace engine;

namespace {

// Indexed by activity number and joined into the names that bind looks up, so order and spelling
// must match the layout: entry 0 gives bath_node, bathButton and bathBubble.
constexpr const char* kTabNames[ACTIVE_COUNT] = {"bath", "boss", "nff", "nation", "guild"};
constexpr const char* kHints[ACTIVE_COUNT] = {"activeBathNew", "activeBossNew", "activeNffAvaiable",
                                              "activeNationFightAvaiable", "activeGuildFightAvaiable"};
constexpr auto kOuterEffectTimeline = "glow";
constexpr int kBackgroundZ = -10, kPageViewZ = -5, kNfBubbleZ = 100;
constexpr int kArrowPriority = 1, kTabPriority = 2, kHubPriority = 1;

} // namespace

// The page view

Ref<ActivePageScrollView> ActivePageScrollView::create(Size size, Node* container)
{
    return make<ActivePageScrollView>(size, container);
}

// Refuses a touch that begins outside the swipe area, measured in the view's own coordinates,
// before the base class can start a drag.
bool ActivePageScrollView::onTouchBegan(Touch& touch)
{
    if (!m_touchRect.contains(toLocal(touch.location())))
        return false;
    return ScrollView::onTouchBegan(touch);
}

// Turns at most one page per drag, and any distance is enough: with the current page at 640,
// letting go at 650 moves on and at 630 moves back. Past the first or last page, the clamp in
// scrollToPage yields the current index and the page slides back.
void ActivePageScrollView::onTouchEnded(Touch& touch)
{
    ScrollView::onTouchEnded(touch);
    if (m_offsets.empty())
        return;
    const float x = -contentOffset().x;
    const float settled = m_offsets[static_cast<std::size_t>(m_current)];
    if (x < settled)
        scrollToPage(m_current - 1, true);
    else if (x > settled)
        scrollToPage(m_current + 1, true);
}

void ActivePageScrollView::scrollToPage(int index, bool animated)
{
    if (m_offsets.empty())
        return;
    index = std::clamp(index, 0, static_cast<int>(m_offsets.size()) - 1);
    const Vec2 target{-m_offsets[static_cast<std::size_t>(index)], 0};
    if (index == m_current) {
        // The drag that ends on the same page is put back in place.
        setContentOffset(target, animated);
        return;
    }
    // Set before the scroll starts, so that a further request for this page during the animation
    // takes the branch above and neither restarts the timing nor reports twice.
    m_current = index;
    stopScrolling();
    // Drops the end report of a scroll still under way; otherwise it would fire early, in the
    // middle of the new one.
    unschedule(&ActivePageScrollView::onScrollEnd);
    if (!animated) {
        setContentOffset(target);
        // An unanimated jump reports its end within this very call, so the hub must have its own
        // state in order before it asks for one.
        onScrollEnd();
        return;
    }
    // Time follows distance, so pages pass at a constant speed, and the end report is timed to the
    // same length as the animation.
    const float seconds = std::abs(target.x - contentOffset().x) / kPointsPerSecond;
    animateContentOffset(target, seconds);
    scheduleOnce(&ActivePageScrollView::onScrollEnd, seconds);
}

void ActivePageScrollView::onScrollEnd()
{
    // The hub is held weakly: a report that comes after it is gone does nothing.
    if (const auto hub = m_delegate.lock())
        hub->scrollViewScrollEnd(m_current);
}

// The hub

Ref<ActiveLayer> ActiveLayer::Create()
{
    return readLayout<ActiveLayer>(kLayout);
}

void ActiveLayer::bind(Binder& layout)
{
    layout.member("rootBg", m_rootBg);
    layout.member("pageContainer", m_pageContainer);
    layout.member("pageRect", m_pageRect);
    layout.member("scrollContainer", m_scrollContainer);
    for (int type = 0; type < ACTIVE_COUNT; ++type) {
        layout.member(fmt::format("{}_node", kTabNames[type]), m_tabNodes[type]);
        layout.member(fmt::format("check{}", type), m_checks[type]);
        layout.member(fmt::format("{}Button", kTabNames[type]), m_tabButtons[type]);
        layout.member(fmt::format("outerEffect{}", type), m_outerPlaces[type]);
        layout.member(fmt::format("{}Bubble", kTabNames[type]), m_bubbles[type]);
        // A tapped tab jumps to its page without animation, so the scroll's end is handled before
        // the tap returns.
        layout.selector(fmt::format("onScrollItem{}", type), [this, type] { _showActive(type, false); });
    }
    layout.member("nfBubbleNode", m_nfBubbleNode);
    layout.member("nfBubbleBg", m_nfBubbleBg);
    layout.member("nfCountLabel", m_nfCountLabel);
    layout.member("nfNewFeatureBg", m_nfNewFeatureBg);
    layout.member("scrollRect", m_scrollRect);
    layout.member("leftButton", m_leftButton);
    layout.member("rightButton", m_rightButton);
    layout.member("scrollItemArea", m_scrollItemArea);
    layout.member("xiadiban", m_xiadiban);
    layout.member("curTimeLabel", m_curTimeLabel);
    layout.member("helpGuildFightBtn", m_helpGuildFightBtn);
    layout.member("helpNationFightBtn", m_helpNationFightBtn);
    layout.member("pageScrollTouchArea", m_pageScrollTouchArea);
    layout.selector("onHomeClick", &ActiveLayer::goHome);
    layout.selector("onChangeClick", &ActiveLayer::goHome);
    // A positive step moves the strip's content to the right and brings earlier tabs into view;
    // the right arrow does the reverse.
    layout.selector("onPageLeft", [this] { _adjustScrollPos(static_cast<float>(m_itemWidth)); });
    layout.selector("onPageRight", [this] { _adjustScrollPos(-static_cast<float>(m_itemWidth)); });
    layout.selector("onHelpGuildFightClick",
                    [] { mvc::send(ModuleNames::HELP, HelpNotifications::SHOW_HELP_GUILD_FIGHT); });
    layout.selector("onHelpNationFightClick",
                    [] { mvc::send(ModuleNames::HELP, HelpNotifications::SHOW_HELP_NATION_FIGHT); });
}

// Works on the nodes that bind has filled in. Each placeholder is measured before it is removed,
// and its member is then cleared so that nothing keeps using it.
void ActiveLayer::onLoaded()
{
    makeOuterEffects();
    m_rootBg->setZOrder(kBackgroundZ);
    makeTabStrip();
    makePages();
    // The sample item serves only to give the width of one tab, which sets both the arrows' step
    // and the strip's speed.
    m_itemWidth = static_cast<int>(m_scrollItemArea->contentSize().width);
    m_scrollItemArea->removeFromParent();
    m_scrollItemArea = nullptr;
    for (int type = 0; type < ACTIVE_COUNT; ++type) {
        m_bubbles[type]->addHintKeys({kHints[type]});
        m_tabButtons[type]->setTouchPriority(kTabPriority);
    }
    m_leftButton->setTouchPriority(kArrowPriority);
    m_rightButton->setTouchPriority(kArrowPriority);
    m_nfBubbleNode->setZOrder(kNfBubbleZ);
    m_nfBubbleNode->setVisible(false);
    enableTouches(kHubPriority, false);
}

void ActiveLayer::makeOuterEffects()
{
    for (int type = 0; type < ACTIVE_COUNT; ++type) {
        Node* place = m_outerPlaces[type];
        m_outerEffects[type] = readLayout(fmt::format("active_effect_sprite_outer{}.ccbi", type));
        // An effect whose layout can't be read leaves its slot empty, which _showOuterEffect
        // skips. Position, parent and depth are taken from the placeholder, so it may go only
        // afterwards.
        if (m_outerEffects[type]) {
            m_outerEffects[type]->setPosition(place->position());
            place->parent()->addChild(m_outerEffects[type], place->zOrder());
        }
        place->removeFromParent();
        m_outerPlaces[type] = nullptr;
    }
}

void ActiveLayer::makeTabStrip()
{
    const Size size = m_scrollRect->contentSize();
    m_tabStrip = make<ScrollView>(size, nullptr);
    m_tabStrip->setContainer(m_scrollContainer);
    m_tabStrip->setPosition(m_scrollRect->position());
    m_tabStrip->setDirection(ScrollDirection::Horizontal);
    m_scrollRect->removeFromParent();
    m_scrollRect = nullptr;
    addChild(m_tabStrip);
}

void ActiveLayer::makePages()
{
    const Size size = m_pageRect->contentSize();
    m_bathPage = ActiveBathLayer::createActiveBathLayer();
    m_bossPage = ActiveBossLayer::createActiveBossLayer();
    m_nffPage = ActiveNffLayer::createActiveNffLayer();
    m_nationPage = ActiveNationFightLayer::createActiveNationFightLayer();
    m_guildPage = ActiveGuildFightLayer::createActiveGuildFightLayer();
    m_pageView = ActivePageScrollView::create(size, nullptr);
    // In the order of the activities' numbers: bath, boss, team fight, nation war, guild fight.
    float x = 0, height = 0;
    for (Node* page : {static_cast<Node*>(m_bathPage.get()), static_cast<Node*>(m_bossPage.get()),
                       static_cast<Node*>(m_nffPage.get()), static_cast<Node*>(m_nationPage.get()),
                       static_cast<Node*>(m_guildPage.get())}) {
        // Despite the call's name, the value passed is the page's left edge: with pages 640 wide,
        // 0, 640, 1280 and so on. It is passed for a missing page too, so that page indices stay
        // equal to activity numbers.
        m_pageView->addItemWidth(x);
        if (page) {
            page->setAnchor({0, 0});
            page->setPosition(x, 0);
            m_pageContainer->addChild(page);
            x += page->contentSize().width;
            height = std::max(height, page->contentSize().height);
        } else {
            // A page that could not be made leaves a gap as wide as the view, keeping the later
            // pages in their places.
            x += size.width;
        }
    }
    m_pageContainer->setContentSize({x, height});
    m_pageView->setContainer(m_pageContainer);
    m_pageView->setPosition(m_pageRect->position());
    m_pageView->setDirection(ScrollDirection::Horizontal);
    m_pageView->setDelegate(this);
    m_pageRect->removeFromParent();
    m_pageRect = nullptr;
    m_pageView->setTouchRect({{0, 0}, m_pageScrollTouchArea->boundingBox().size});
    m_pageScrollTouchArea->removeFromParent();
    m_pageScrollTouchArea = nullptr;
    addChild(m_pageView, kPageViewZ);
}

void ActiveLayer::onEnter()
{
    Layer::onEnter();
    setKeypadEnabled(true);
    schedule(&ActiveLayer::_curTimeUpdate, 1);
    // The schedule first ticks after a second, so the clock is filled in at once.
    _curTimeUpdate();
    // Returns to the tab chosen last and runs its refresh again, as its state may have changed
    // while the hub was off stage.
    _showActive(m_selected, true);
    // Back at the hub, the player has left the team fights.
    proxy<NeedForFightProxy>().isInTeamFight = false;
}

void ActiveLayer::onExit()
{
    Layer::onExit();
    mvc::send(ModuleNames::ACTIVE, ActiveNotifications::ACTIVE_LAYER_EXIT);
    unscheduleAll();
}

void ActiveLayer::onBackKey()
{
    if (GameScreen::takesKeys())
        goHome();
}

void ActiveLayer::onMenuKey()
{
    if (GameScreen::takesKeys())
        goHome();
}

void ActiveLayer::goHome()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}

// Moves the tab strip by the given distance, held within its ends. With a strip 500 wide, content
// of 600 and tabs of 120, a step of -120 from 0 would pass the end, so it stops at 500 - 600 =
// -100.
void ActiveLayer::_adjustScrollPos(float points)
{
    m_tabStrip->stopScrolling();
    const float old = m_tabStrip->contentOffset().x;
    float x = old + points;
    const float stripWidth = m_tabStrip->viewSize().width;
    const float containerWidth = m_tabStrip->containerSize().width;
    if (x > 0)
        x = 0;
    else if (stripWidth - x > containerWidth)
        x = stripWidth - containerWidth;
    logInfo("x: {}", x);
    // Fast enough to cover all the tabs' widths in one second: five tabs of 120 give 600 points a
    // second, so 100 points take about 0.17 s. A zero width or no movement sets the offset
    // directly and avoids dividing by zero.
    const float speed = static_cast<float>(m_itemWidth * ACTIVE_COUNT);
    const float seconds = speed > 0 ? std::abs(x - old) / speed : 0;
    if (seconds > 0)
        m_tabStrip->animateContentOffset({x, m_tabStrip->contentOffset().y}, seconds);
    else
        m_tabStrip->setContentOffset({x, m_tabStrip->contentOffset().y});
}

void ActiveLayer::_showActive(int type, bool animated)
{
    for (Sprite* check : m_checks)
        check->setVisible(false);
    // Written for whichever tab is shown, so that turning away from the guild fight clears it as
    // well.
    proxy<GuildProxy>().guildFightActivityShown = type == ACTIVE_GUILD_FIGHT;
    m_helpGuildFightBtn->setVisible(type == ACTIVE_GUILD_FIGHT);
    m_helpNationFightBtn->setVisible(type == ACTIVE_NATION_FIGHT);
    // A number outside the range clears the ticks, help buttons and effects but leaves page and
    // selection alone, so onEnter still has a valid tab to restore.
    if (type < 0 || type >= ACTIVE_COUNT) {
        _showOuterEffect(type);
        return;
    }
    m_selected = type;
    m_checks[type]->setVisible(true);
    // Must come before scrollToPage: an unanimated jump calls scrollViewScrollEnd at once, and a
    // stale number there would lead straight back into this method.
    m_currentPage = type;
    m_pageView->scrollToPage(type, animated);
    if (type == ACTIVE_NFF && m_nffPage)
        m_nffPage->refresh();
    if (type == ACTIVE_NATION_FIGHT && m_nationPage)
        m_nationPage->onPageShown();
    if (type == ACTIVE_GUILD_FIGHT && m_guildPage) {
        m_guildPage->refresh();
        NetRequest::sendGuildFightStateQuery();
    }
    _showOuterEffect(type);
}

// Called for swipes and tab jumps alike. After a swipe from page 1 to 2 the hub still holds 1, so
// it catches up through _showActive; the pager is already at 2 and merely sets its offset again,
// without a second report.
void ActiveLayer::scrollViewScrollEnd(int page)
{
    if (page != m_currentPage) {
        m_currentPage = page;
        _showActive(page, true);
    }
    // At either end the tab strip is nudged one tab towards that end; for the pages between it
    // stays where it is.
    if (page == 0)
        _adjustScrollPos(static_cast<float>(m_itemWidth));
    else if (page == ACTIVE_COUNT - 1)
        _adjustScrollPos(-static_cast<float>(m_itemWidth));
}

void ActiveLayer::_showOuterEffect(int type)
{
    for (int each = 0; each < ACTIVE_COUNT; ++each) {
        Node* effect = m_outerEffects[each];
        if (!effect)
            continue;
        effect->setVisible(each == type);
        // The glow is started afresh each time its tab is shown, even if it was the one showing
        // before.
        if (each == type)
            playTimeline(effect, kOuterEffectTimeline);
    }
}

void ActiveLayer::_curTimeUpdate()
{
    const std::time_t now = Clock::instance().now() + proxy<PlayerProxy>().m_serverTimeOffset;
    const std::tm at = localTime(now);
    m_curTimeLabel->setText(fmt::format("{:02}:{:02}:{:02}", at.tm_hour, at.tm_min, at.tm_sec));
}

void ActiveLayer::showNfBubble()
{
    m_nfBubbleNode->setVisible(true);
    // The bubble carries a fixed 1; no count is passed in.
    m_nfCountLabel->setText("1");
}

void ActiveLayer::hideNfBubble()
{
    m_nfBubbleNode->setVisible(false);
}

// Like the three methods after it, does nothing if makePages could not create the page.
void ActiveLayer::changeBathState()
{
    if (m_bathPage)
        m_bathPage->changeBathState();
}

void ActiveLayer::refreshBossStatus()
{
    if (m_bossPage)
        m_bossPage->refreshBossStatus();
}

void ActiveLayer::refreshNationFight()
{
    if (m_nationPage)
        m_nationPage->countDown();
}

void ActiveLayer::updateGuildFightState()
{
    if (m_guildPage)
        m_guildPage->refresh();
}
