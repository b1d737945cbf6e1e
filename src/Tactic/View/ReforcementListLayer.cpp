/*
 * Lists the cards that friends lend and lets the player pick one to stand in for the team card in
 * the selected slot. On entry the screen looks up that card, names it in the tip and requests the
 * offers, which arrive through setReforcementData. Table rows are filled from m_offers by index. A
 * tap is sorted by where it lands: the head opens a summary, the name is left for scrolling, and
 * the rest of the row requests the card if it is not resting.
 */
#include "Tactic/View/ReforcementListLayer.h"

#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/Util/CountDownHelper.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "Common/Util/Layouts.h"
#include "Consolidate/View/CardListItem.h"
#include "Friend/FriendNotifications.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "System/VIPFuncGuide.h"
#include "net/service/NetRequest.h"

using namespace engine;

namespace {

// Looked up afresh at each use, because the slot's card may change while the list is open. Callers
// must handle null.
const CardVO* cardToReplace()
{
    const auto& tactic = proxy<TacticProxy>();
    return tactic.getTeamCardVO(tactic.m_selectedSlot);
}

} // namespace

Ref<ReinforceListItemCell> ReinforceListItemCell::create()
{
    return readLayout<ReinforceListItemCell, CardListItemTemplate>("reinforcement_list_item.ccbi");
}

void ReinforceListItemCell::bind(Binder& layout)
{
    layout.member("cardRow", m_cardRow);
    layout.member("friendNameScrollView", m_friendNameScrollView);
    layout.member("friendNameLabel", m_friendNameLabel);
    layout.member("cdNode", m_cdNode);
    layout.member("cdLabel", m_cdLabel);
    layout.selector("onClearCdClick", &ReinforceListItemCell::onClearCdClick);
}

void ReinforceListItemCell::onLoaded()
{
    // The size from the layout is remembered, since showFriendName may shrink the label and the
    // cell is reused for other friends.
    m_friendNameFontSize = m_friendNameLabel->fontSize();
}

void ReinforceListItemCell::setData(const ReinforcementVO& offer)
{
    m_ownerRid = offer.ownerRid;
    m_cardRow->setCardData(offer.card);
    showFriendName(offer.ownerName);
    showRest(offer);
}

/// On a small screen a long name is drawn a little smaller. What still does not fit can be scrolled.
void ReinforceListItemCell::showFriendName(const std::string& name)
{
    constexpr float kSmallerBy = 4;
    const Size room = m_friendNameScrollView->viewSize();
    // Back to full size before measuring, or a short name would inherit the smaller font of the
    // previous one. On a small screen, a size of 24 drops to 20 when the name is too wide.
    m_friendNameLabel->setFontSize(m_friendNameFontSize);
    m_friendNameLabel->setText(name);
    if (Global::g_scale < 1 && m_friendNameLabel->contentSize().width > room.width)
        m_friendNameLabel->setFontSize(m_friendNameFontSize - kSmallerBy);
    // Measured again, because the font may just have changed. Scrolling is enabled if the name is
    // still wider than its window.
    const float width = m_friendNameLabel->contentSize().width;
    m_friendNameScrollView->setContainerSize({width, room.height});
    m_friendNameScrollView->setContentOffset({});
    m_friendNameScrollView->setTouchEnabled(width > room.width);
}

void ReinforceListItemCell::showRest(const ReinforcementVO& offer)
{
    // Drops the countdown of the offer this row showed before. An offer with no rest left then
    // keeps the node hidden.
    endRest();
    if (offer.restLeft() == 0)
        return;
    m_cdNode->setVisible(true);
    m_countDown = CountDownHelper::create(offer.restLeft(), m_cdLabel);
    m_countDown->setEndTime(offer.cdEnd);
    m_countDown->start(this, &ReinforceListItemCell::endRest);
}

// Serves both as the reset before new data and as the callback when the countdown runs out.
void ReinforceListItemCell::endRest()
{
    m_countDown = nullptr;
    m_cdNode->setVisible(false);
}

bool ReinforceListItemCell::isOnName(const Touch& touch) const
{
    return m_friendNameScrollView->containsWorldPoint(touch.location());
}

bool ReinforceListItemCell::isOnHead(const Touch& touch) const
{
    return m_cardRow->getHeadSprite()->containsWorldPoint(touch.location());
}

void ReinforceListItemCell::onClearCdClick()
{
    if (!VIPFuncGuide::checkVipOpen(VipFunc::ClearReinforcementCd))
        return;
    // The friend's id is copied into the callback, so the request goes to the friend who was
    // pressed even if the row is given another offer while the box is open.
    VIPFuncGuide::showConfirmBox(
        VIPFuncGuide::Purchase::ClearReinforcementCd,
        [friendId = m_ownerRid] { NetRequest::sendClearReinforceCDReq(friendId); },
        VIPFuncGuide::kReinforcementCdPrice);
}

Ref<ReforcementListLayer> ReforcementListLayer::create()
{
    return readLayout<ReforcementListLayer>(kLayout);
}

void ReforcementListLayer::bind(Binder& layout)
{
    layout.member("listRect", m_listRect);
    layout.member("listItem", m_listItem);
    layout.member("scrollBar", m_scrollBar);
    m_tip.bind(layout, "tipsLabel");
    layout.member("cardCountLabel", m_cardCountLabel);
    layout.member("addTips", m_addTips);
    layout.selector("onHomeClick", &ReforcementListLayer::navigate);
    layout.selector("onChangeClick", &ReforcementListLayer::goBack);
    layout.selector("onAddFriendClick", [] { mvc::send(ModuleNames::FRIEND, FriendNotifications::SHOW_FRIEND_LIST); });
}

void ReforcementListLayer::onLoaded()
{
    m_table = make<RowList<ReinforceListItemCell>>(
        m_listItem->contentSize(), ReinforceListItemCell::create,
        [this](ReinforceListItemCell& row, int index) { row.setData(m_offers[index]); });
    m_table->rowTapped.connect(this, &ReforcementListLayer::onRowTapped);
    m_table->placeIn(m_listRect, m_scrollBar);
}

void ReforcementListLayer::onEnter()
{
    TacticScreen::onEnter();
    const CardVO* replaced = cardToReplace();
    // Without a card to replace there is nothing to choose for, so no offers are requested and the
    // new-feature mark stays.
    if (!replaced) {
        logError("error, ReforcementListLayer::onEnter, not found toBeSetIndex card!");
        return;
    }
    showTip(*replaced);
    NetRequest::sendQueryAllLeaderReq();
    FeatureUnlockCheck::instance().clearNewFeature(FeatureKey::Reinforcements);
}

void ReforcementListLayer::showTip(const CardVO& replaced)
{
    const Color color = CardResourceUtil::nameColor(replaced);
    // The colour goes into the markup as six hex digits: 255, 128, 0 becomes FF8000. Two digits
    // per channel keep the zeros in front.
    const auto name = fmt::format("[color={:02X}{:02X}{:02X}]{}[/color]", color.r, color.g, color.b, replaced.m_name);
    m_tip.show(tr("reinforceListTips", "reinforcement", name));
}

void ReforcementListLayer::setReforcementData(std::vector<ReinforcementVO> offers)
{
    // Stored before showRows, whose row filler reads m_offers by index.
    m_offers = std::move(offers);
    m_table->showRows(m_offers.size());
    m_cardCountLabel->setText(std::to_string(m_offers.size()));
    m_addTips->setVisible(m_offers.empty());
    m_scrollBar->setVisible(!m_offers.empty());
}

void ReforcementListLayer::onRowTapped(const ReinforceListItemCell* row, const Touch& touch)
{
    const ReinforcementVO& offer = m_offers[row->index()];
    // Tested first, so the summary opens for a resting card too. The rest time is asked for at the
    // moment of the tap, not taken from when the list arrived.
    if (row->isOnHead(touch))
        showCardSummary(offer.card);
    else if (const CardVO* replaced = cardToReplace(); replaced && offer.restLeft() == 0 && !row->isOnName(touch))
        proxy<TacticProxy>().requestReinforcement(offer, replaced->m_cardId);
}

// Also wired to the onChangeClick selector. The base class's goBack stays reachable through
// navigate.
void ReforcementListLayer::goBack()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}
