/*
 * Sets up the card lists by mode, view type and title, and turns button presses into names on
 * m_buttonSignal, which the owner of a list connects to. The base class calls
 * _refreshSelectedCount after a change of the checks or the page, and each list here answers by
 * redrawing its own counter. The fete list goes further and presses OK itself once enough cards
 * are checked. The layout has to be read before initUI and setViewType run, because both use nodes
 * that bind fills in.
 */
#include "Consolidate/View/CardListLayer.h"

#include "Cinematic/Model/CinematicVO.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "Common/Util/Layouts.h"
#include "engine/layout/Binder.h"

using namespace engine;

Ref<CardListLayer> CardListLayer::createBrowser()
{
    const auto list = readLayout<CardListLayer>(kLayout);
    if (list) {
        list->initUI(CARD_LIST_MODE_BROWSE);
        list->setViewType(VIEW_TYPE_BROWSE);
        list->setTitle(CARD_LIST_TITLE_BROWSE);
    }
    return list;
}

Ref<CardListLayer> CardListLayer::createPicker(ViewType viewType, CardListTitle title, int maxCheck)
{
    const auto list = readCardPicker<CardListLayer>(viewType, maxCheck);
    if (list)
        list->setTitle(title);
    return list;
}

void CardListLayer::bind(Binder& layout)
{
    CardListLayerBase::bind(layout);
    layout.member("browseButtons", m_browseButtons);
    layout.member("sellButton", m_sellButton);
    layout.member("exchangeButton", m_exchangeButton);
    layout.member("selectAllButton", m_selectAllButton);
    layout.member("deselectButton", m_deselectButton);
    layout.member("selectStatNode", m_selectStatNode);
    layout.member("selectedCountTxt", m_selectedCountTxt);
    layout.member("totalXpLabel", m_totalXpLabel);
    layout.member("totalSellLabel", m_totalSellLabel);
    layout.member("totalExchangeLabel", m_totalExchangeLabel);
    layout.member("totalIncomeTxt", m_totalIncomeTxt);
    layout.selector("onSellButtonClick", [this] { m_buttonSignal.emit(CardListButton::kSell); });
    layout.selector("onExchangeButtonClick", [this] { m_buttonSignal.emit(CardListButton::kExchange); });
    layout.selector("onProtectButtonClick", [this] { m_buttonSignal.emit(CardListButton::kProtect); });
    layout.selector("onSelectAllButtonClick", [this] { setCurrentPageSelected(true); });
    layout.selector("onDeselectButtonClick", [this] { setCurrentPageSelected(false); });
}

void CardListLayer::initUI(CardListMode mode)
{
    CardListLayerBase::initUI(mode);
    // setCardData reads this flag on each filling and sets the node's visibility again, so hiding
    // the node alone would not last.
    m_showsCardCount = mode == CARD_LIST_MODE_BROWSE;
    m_cardCountNode->setVisible(m_showsCardCount);
    _refreshSelectedCount();
}

void CardListLayer::setViewType(ViewType viewType)
{
    CardListLayerBase::setViewType(viewType);
    m_browseButtons->setVisible(viewType == VIEW_TYPE_BROWSE);
    // Relies on the order of ViewType: feed material, silver sale and stone sale stand side by
    // side. A value inserted between them would show the totals as well.
    m_selectStatNode->setVisible(viewType >= VIEW_TYPE_FEED_MATERIAL && viewType <= VIEW_TYPE_SELL_STONE);
    m_totalXpLabel->setVisible(viewType == VIEW_TYPE_FEED_MATERIAL);
    m_totalSellLabel->setVisible(viewType == VIEW_TYPE_SELL_SILVER);
    m_totalExchangeLabel->setVisible(viewType == VIEW_TYPE_SELL_STONE);
}

void CardListLayer::setCanSelectAll(bool canSelectAll)
{
    m_canSelectAll = canSelectAll;
    _refreshSelectedCount();
}

void CardListLayer::setTotalIncome(std::int64_t value, Color color)
{
    m_totalIncomeTxt->setText(std::to_string(value));
    m_totalIncomeTxt->setColor(color);
}

void CardListLayer::_refreshSelectedCount()
{
    m_selectedCountTxt->setText(std::to_string(checkedCount()));
    // An empty page counts as fully selected, since 0 checks equal 0 rows. Without the test for
    // cards, an empty list would offer to deselect nothing.
    const bool pageChecked = !cards().empty() && isCurrentPageSelected();
    m_selectAllButton->setEnabled(!cards().empty());
    m_selectAllButton->setVisible(m_canSelectAll && !pageChecked);
    m_deselectButton->setVisible(m_canSelectAll && pageChecked);
}

void CardListLayer::onEnter()
{
    CardListLayerBase::onEnter();
    auto& features = FeatureUnlockCheck::instance();
    features.clearNewFeature(FeatureKey::CardList);
    // Tied to the buttons of this screen, so onExit has to take back both registrations made here.
    features.regUnlockCheck(FeatureKey::SellCards, m_sellButton);
    features.regUnlockCheck(FeatureKey::ExchangeCards, m_exchangeButton);
}

void CardListLayer::onTransitionFinished()
{
    reportScreenOpened(SceneId::CardList);
}

void CardListLayer::onExit()
{
    CardListLayerBase::onExit();
    FeatureUnlockCheck::instance().unregUnlockCheck(FeatureKey::SellCards);
    FeatureUnlockCheck::instance().unregUnlockCheck(FeatureKey::ExchangeCards);
    m_exitSignal.emit();
}

void CardListProtectLayer::bind(Binder& layout)
{
    CardListLayerBase::bind(layout);
    layout.member("protectCountLabel", m_protectCountLabel);
}

void CardListProtectLayer::_refreshSelectedCount()
{
    m_protectCountLabel->setText(std::to_string(checkedCount()));
}

void CardListMixFeteLayer::bind(Binder& layout)
{
    CardListLayerBase::bind(layout);
    layout.member("selectedCountTxt", m_selectedCountTxt);
}

void CardListMixFeteLayer::initUI(CardListMode mode)
{
    CardListLayerBase::initUI(mode);
    m_okButton->setEnabled(false);
    // Makes setCardData keep the card count hidden, whatever the number of cards.
    m_showsCardCount = false;
}

void CardListMixFeteLayer::_refreshSelectedCount()
{
    m_selectedCountTxt->setText(std::to_string(checkedCount()));
    // The base redraws the counter before it emits m_checkSignal, so for the tap that completes
    // the set, OK arrives first. An OK listener should read checkedCards() and not rely on what a
    // check listener has stored.
    if (checkedCount() == m_maxCheck)
        m_buttonSignal.emit(CardListButton::kOk);
}
