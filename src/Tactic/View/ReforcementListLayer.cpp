#include "Tactic/View/ReforcementListLayer.h"

#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/UI/SimpleRichLabelTTF.h"
#include "Common/Util/CountDownHelper.h"
#include "Common/Util/Layouts.h"
#include "Consolidate/View/CardListItem.h"
#include "Friend/FriendNotifications.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "System/VIPFuncGuide.h"
#include "net/service/NetRequest.h"

using namespace engine;

namespace {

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

void ReinforceListItemCell::setData(const ReinforcementVO& offer)
{
    m_ownerRid = offer.ownerRid;
    m_cardRow->setCardData(offer.card);
    showFriendName(offer.ownerName);
    showRest(offer);
}

void ReinforceListItemCell::showFriendName(const std::string& name)
{
    m_friendNameLabel->setText(name);
    const Size room = m_friendNameScrollView->viewSize();
    const float width = m_friendNameLabel->contentSize().width;
    m_friendNameScrollView->setContainerSize({width, room.height});
    m_friendNameScrollView->setContentOffset({});
    m_friendNameScrollView->setTouchEnabled(width > room.width);
}

void ReinforceListItemCell::showRest(const ReinforcementVO& offer)
{
    endRest();
    if (offer.restLeft() == 0)
        return;
    m_cdNode->setVisible(true);
    m_countDown = CountDownHelper::create(offer.restLeft(), m_cdLabel);
    m_countDown->setEndTime(offer.cdEnd);
    m_countDown->start(this, &ReinforceListItemCell::endRest);
}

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
    layout.member("tipsLabel", m_tipsLabel);
    layout.member("cardCountLabel", m_cardCountLabel);
    layout.member("addTips", m_addTips);
    layout.selector("onHomeClick", &ReforcementListLayer::navigate);
    layout.selector("onChangeClick", &ReforcementListLayer::goBack);
    layout.selector("onAddFriendClick", [] { mvc::send(ModuleNames::FRIEND, FriendNotifications::SHOW_FRIEND_LIST); });
}

void ReforcementListLayer::onLoaded()
{
    enableTouches(0, false);
    m_table = TableView::create(this, m_listRect->contentSize());
    m_table->setVerticalFillOrder(FillOrder::TopDown);
    m_table->setDelegate(this);
    m_listRect->addChild(m_table);

    m_tip = SimpleRichLabelTTF::create(m_tipsLabel->dimensions().width, m_tipsLabel->fontName(),
                                       m_tipsLabel->fontSize(), 0, Align::Center);
    m_tip->setDefaultColor(m_tipsLabel->color());
    m_tipsLabel->parent()->addChild(m_tip);
}

void ReforcementListLayer::onEnter()
{
    TacticScreen::onEnter();
    const CardVO* replaced = cardToReplace();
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
    const auto name = fmt::format("[color={:02X}{:02X}{:02X}]{}[/color]", color.r, color.g, color.b, replaced.m_name);
    m_tip->initWithTagString(tr("reinforceListTips", "reinforcement", name));
    const Rect place = m_tipsLabel->boundingBox();
    m_tip->placeTopLeft({place.minX(), place.maxY()});
}

void ReforcementListLayer::setReforcementData(std::vector<ReinforcementVO> offers)
{
    m_offers = std::move(offers);
    m_table->reloadDataInPlace();
    m_cardCountLabel->setText(std::to_string(m_offers.size()));
    m_addTips->setVisible(m_offers.empty());
    m_scrollBar->setVisible(!m_offers.empty());
}

bool ReforcementListLayer::onTouchBegan(Touch& touch)
{
    m_lastTouch = touch;
    return false;
}

Ref<TableViewCell> ReforcementListLayer::tableCellAtIndex(TableView* table, int index)
{
    auto cell = table->dequeueCell<ReinforceListItemCell>();
    if (!cell)
        cell = ReinforceListItemCell::create();
    if (cell)
        cell->setData(m_offers[index]);
    return cell;
}

void ReforcementListLayer::tableCellTouched(TableView*, TableViewCell* cell)
{
    const auto& row = static_cast<ReinforceListItemCell&>(*cell);
    const ReinforcementVO& offer = m_offers[cell->index()];
    if (row.isOnHead(m_lastTouch))
        showCardSummary(offer.card);
    else if (const CardVO* replaced = cardToReplace(); replaced && offer.restLeft() == 0 && !row.isOnName(m_lastTouch))
        proxy<TacticProxy>().requestReinforcement(offer, replaced->m_cardId);
}

void ReforcementListLayer::scrollViewDidScroll(ScrollView* view)
{
    m_scrollBar->scrollViewDidScroll(view);
}

void ReforcementListLayer::goBack()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}
