/*
 * Shows the team's cards and the reminder list as two pages in one container, the shown page at x
 * 0 and the other one width to its side. A drag moves the container with the finger; letting go or
 * calling showPage can change the page and then slide the container back to x 0. While that slide
 * runs, m_scrolling turns away new touches and page changes. A touch that hardly moved on the team
 * page opens the tactic module.
 */
#include "Home/View/HomePageStrip.h"

#include "Common/UI/Cards/HomeCardLayer.h"
#include "Common/Util/AtlasPlaces.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "Home/View/HomeHelperLayer.h"
#include "Home/View/MoveInAnimation.h"
#include "Main/Game.h"
#include "Tactic/Model/TacticProxy.h"
#include "Tactic/TacticNotifications.h"
#include "engine/action/Actions.h"
#include "engine/layout/Binder.h"

using namespace engine;

namespace {

constexpr int kStripTouchPriority = -8;
constexpr int kSlotCount = 5;
// A slot adds its index to each of these three tags: slot 2 has its card at 3, its empty place at
// 13 and its lock at 53.
constexpr int kFirstCardTag = 1;
constexpr int kFirstEmptyTag = 11;
constexpr int kFirstLockTag = 51;
constexpr float kSwipeStart = 5;
constexpr float kTapReach = 20;
constexpr float kSlideSeconds = 0.2f;
constexpr float kFlipSeconds = 0.12f;
constexpr const char* kDealSound = "240";

} // namespace

void HomePageStrip::bind(Binder& layout)
{
    layout.member("mainContainer", m_pages);
    layout.member("cardsNode", m_cardsNode);
    layout.member("homeHelperLayer", m_helperLayer);
}

void HomePageStrip::onLoaded()
{
    _updateTeamCards();
    arrangePages(1);
    enableTouches(kStripTouchPriority, false);
}

// With three cards and a team count of four, slots 0 to 2 show cards, 3 and 4 their empty places,
// and 4 its lock as well. Cards past the fifth are left out.
void HomePageStrip::_updateTeamCards()
{
    const std::vector<CardVO*> team = proxy<TacticProxy>().getTeamCardVosBySpeed();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const bool filled = slot < std::ssize(team);
        auto* thumbnail = m_cardsNode->childByTag<HomeCardLayer>(kFirstCardTag + slot);
        thumbnail->setVisible(filled);
        if (filled) {
            thumbnail->setData(team[slot]);
            thumbnail->setLevelVisible(true);
        }
        m_cardsNode->childByTag(kFirstEmptyTag + slot)->setVisible(!filled);
        m_cardsNode->childByTag(kFirstLockTag + slot)->setVisible(slot >= proxy<TacticProxy>().getTeamCount());
    }
}

void HomePageStrip::dealCards()
{
    if (m_page != Page::Team)
        return;
    // A deal that is cut short has hidden some cards.
    _updateTeamCards();
    // The deal hides what each place shows until its turn, and would leave the pictures to earn their places by being
    // drawn, from their own textures and a call each, in the frames that follow.
    prepareAtlasPlaces(*m_cardsNode);
    const auto part = [this](int firstTag, int slot) { return m_cardsNode->childByTag(firstTag + slot); };
    for (int slot = 0; slot < kSlotCount; ++slot)
        MoveInAnimation::moveCard({part(kFirstCardTag, slot), part(kFirstEmptyTag, slot), part(kFirstLockTag, slot)},
                                  part(kFirstEmptyTag, std::max(slot - 1, 0)), slot);
    playSound(kDealSound);
}

bool HomePageStrip::showPage(Page page)
{
    if (m_scrolling)
        return false;
    const bool slides = m_page == Page::Team && page == Page::Helper;
    m_page = page;
    arrangePages(-1);
    // At a width of 640 the team now lies at -640 in a container at 640, so it is still seen at 0
    // when the slide to the reminders begins.
    m_pages->setPositionX(slides ? contentSize().width : 0);
    if (slides)
        slideHome(kSlideSeconds);
    pageChanged.emit();
    return true;
}

void HomePageStrip::arrangePages(float side)
{
    const float aside = side * contentSize().width;
    m_cardsNode->setPositionX(m_page == Page::Team ? 0 : aside);
    m_helperLayer->setPositionX(m_page == Page::Helper ? 0 : aside);
    m_helperLayer->setListTouchEnabled(m_page == Page::Helper && !m_swipe.isSideways());
}

bool HomePageStrip::onTouchBegan(Touch& touch)
{
    return isVisible() && !m_scrolling && containsWorldPoint(touch.location()) &&
           m_swipe.begin(kSwipeStart, m_page == Page::Helper ? Swipe::Upright::Delays : Swipe::Upright::Ignored);
}

void HomePageStrip::onTouchMoved(Touch& touch)
{
    if (!m_swipe.move(touch))
        return;
    m_pages->setPositionX(touch.travel().x);
    // The hidden page goes to the side that the drag uncovers, and changes sides when the finger
    // crosses its starting point.
    arrangePages(touch.travel().x > 0 ? -1 : 1);
}

bool HomePageStrip::endGesture()
{
    // A sideways drag has switched the list's touches off in arrangePages, so they come back here.
    m_helperLayer->setListTouchEnabled(m_page == Page::Helper);
    return m_swipe.end();
}

void HomePageStrip::onTouchEnded(Touch& touch)
{
    if (endGesture())
        _adjustScrollView(touch);
    if (m_page == Page::Team && std::abs(touch.travel().x) <= kTapReach)
        _onMyTacticClick(touch);
}

void HomePageStrip::onTouchCancelled(Touch&)
{
    if (endGesture())
        slideHome(kSlideSeconds);
}

void HomePageStrip::_adjustScrollView(const Touch& touch)
{
    const float width = contentSize().width;
    const int step = Swipe::pageStep(touch, width / 6);
    if (step != 0) {
        m_page = m_page == Page::Team ? Page::Helper : Page::Team;
        arrangePages(-step);
        // A drag of 200 to the right over a width of 640 flips with step -1: the container goes to
        // -440, where the new page was already seen, and the old page, now at 640, is still seen
        // at 200.
        m_pages->setPositionX(touch.travel().x + step * width);
        pageChanged.emit();
    }
    slideHome(step != 0 ? kFlipSeconds : kSlideSeconds);
    m_helperLayer->resetPos();
}

void HomePageStrip::slideHome(float seconds)
{
    m_scrolling = true;
    // The flag falls in the last step of the sequence, so stopping the container's actions early
    // would keep the strip locked.
    m_pages->runAction(
        act::sequence({act::moveTo(seconds, {0, m_pages->position().y}), act::call([this] { m_scrolling = false; })}));
}

void HomePageStrip::_onMyTacticClick(const Touch& touch) const
{
    if (!FeatureUnlockCheck::checkUnlockIn(FeatureKey::Formation))
        return;
    // An id of 0 stands for no card: a tap beside the cards still opens the screen, with 0 sent
    // along.
    std::uint64_t cardId = 0;
    for (int slot = 0; slot < kSlotCount && cardId == 0; ++slot) {
        const auto* thumbnail = m_cardsNode->childByTag<HomeCardLayer>(kFirstCardTag + slot);
        if (thumbnail->card() && thumbnail->isTouchInside(touch))
            cardId = thumbnail->card()->m_cardId;
    }
    mvc::send(ModuleNames::TACTIC, TacticNotifications::TACTIC_SHOW, cardId);
}
