#include "Home/View/HomePageStrip.h"

#include "Common/Util/FeatureUnlockCheck.h"
#include "Home/View/HomeCardLayer.h"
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
    m_helperLayer->setListTouchEnabled(m_page == Page::Helper && m_gesture != Gesture::Swiping);
}

bool HomePageStrip::onTouchBegan(Touch& touch)
{
    if (!isVisible() || m_scrolling || m_gesture != Gesture::None || !containsWorldPoint(touch.location()))
        return false;
    m_gesture = Gesture::Pressing;
    return true;
}

void HomePageStrip::onTouchMoved(Touch& touch)
{
    const Vec2 travel = touch.travel();
    if (m_gesture != Gesture::Swiping && m_page == Page::Helper && std::abs(travel.x) < std::abs(travel.y)) {
        m_gesture = Gesture::ScrollingList;
    } else if (std::abs(travel.x) > kSwipeStart) {
        m_gesture = Gesture::Swiping;
        m_pages->setPositionX(travel.x);
        arrangePages(travel.x > 0 ? -1 : 1);
    }
}

HomePageStrip::Gesture HomePageStrip::endGesture()
{
    m_helperLayer->setListTouchEnabled(m_page == Page::Helper);
    return std::exchange(m_gesture, Gesture::None);
}

void HomePageStrip::onTouchEnded(Touch& touch)
{
    const float travel = touch.travel().x;
    if (endGesture() == Gesture::Swiping)
        _adjustScrollView(travel);
    if (m_page == Page::Team && std::abs(travel) <= kTapReach)
        _onMyTacticClick(touch);
}

void HomePageStrip::onTouchCancelled(Touch&)
{
    if (endGesture() == Gesture::Swiping)
        slideHome(kSlideSeconds);
}

void HomePageStrip::_adjustScrollView(float travel)
{
    const float width = contentSize().width;
    const bool flips = std::abs(travel) > width / 6;
    if (flips) {
        const float side = travel > 0 ? 1 : -1;
        m_page = m_page == Page::Team ? Page::Helper : Page::Team;
        arrangePages(side);
        m_pages->setPositionX(travel - side * width);
        pageChanged.emit();
    }
    slideHome(flips ? kFlipSeconds : kSlideSeconds);
    m_helperLayer->resetPos();
}

void HomePageStrip::slideHome(float seconds)
{
    m_scrolling = true;
    m_pages->runAction(
        act::sequence({act::moveTo(seconds, {0, m_pages->position().y}), act::call([this] { m_scrolling = false; })}));
}

void HomePageStrip::_onMyTacticClick(const Touch& touch) const
{
    if (!FeatureUnlockCheck::checkUnlockIn(FeatureKey::Formation))
        return;
    std::uint64_t cardId = 0;
    for (int slot = 0; slot < kSlotCount && cardId == 0; ++slot) {
        const auto* thumbnail = m_cardsNode->childByTag<HomeCardLayer>(kFirstCardTag + slot);
        if (thumbnail->card() && thumbnail->isTouchInside(touch))
            cardId = thumbnail->card()->m_cardId;
    }
    mvc::send(ModuleNames::TACTIC, TacticNotifications::TACTIC_SHOW, cardId);
}
