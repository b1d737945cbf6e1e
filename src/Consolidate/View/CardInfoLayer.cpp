/*
 * Runs the two screens that show a card's details and lead on to feeding and evolution. In the
 * paged screen the list reports a page, didScroll() turns it into a card, and that card goes into
 * `ConsolidataProxy` and decides whether the buttons show. The summary is handed its card through
 * setCardData() instead. In both, develop() writes the card and the entry mode into the proxy
 * before it sends the notification that opens the next screen.
 */
#include "Consolidate/View/CardInfoLayer.h"

#include "Cinematic/Model/CinematicVO.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "Common/Util/Layouts.h"
#include "Common/Util/ResourceLoader.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Consolidate/Model/ConsolidataProxy.h"
#include "Consolidate/View/CardMediators.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "Main/Model/PageStackManager.h"
#include "engine/layout/Binder.h"
#include "engine/render/TextureCache.h"

using namespace engine;
using Notify = ConsolidataNotifications;

namespace {

constexpr int kListPriority = 2;

void notify(std::string_view name, mvc::Body body = {})
{
    mvc::send(ModuleNames::CONSOLIDATA, name, body);
}

/// Tells the player if it is not so.
bool checkCanBeFed(const CardVO& card)
{
    // A card at level 40 of 40 gets the message and false; at 39 of 40 it passes silently.
    if (card.m_level >= card.m_maxLevel)
        showMessage(tr("consolidataMaxTips", "consolidata"));
    return card.m_level < card.m_maxLevel;
}

} // namespace

void CardInfoListItem::initUI()
{
    m_page = ConsolidataUIMediator::getCardInfoDataLayer();
    addChild(m_page);
}

void CardInfoListItem::showCard(CardVO* card)
{
    if (!m_page)
        return;
    m_page->setVisible(card);
    if (!card)
        return;
    // A swipe brings new pages, so art that is not at hand may come later and the talents wait for
    // stillness; the summary asks for both at once.
    m_page->setCardData(card, true);
    m_page->showTalentsWhenStill();
    if (!configTable<qv_res::Skill>().find(card->m_skill))
        showMessage(
            fmt::format("fatal error, not found skill in skillSetting \n skill Id={} \n cheat daddy!!", card->m_skill));
}

void CardInfoListItem::scrollToView()
{
    if (m_page)
        m_page->flashName();
}

void CardDevelopScreen::bind(Binder& layout)
{
    layout.member("composeButton", m_composeButton);
    layout.member("upgradeButton", m_upgradeButton);
    layout.selector("onConsolidataClick", &CardDevelopScreen::_onConsolidataClick);
    layout.selector("onUpgradeClick", &CardDevelopScreen::_onUpgradeClick);
    // goBack() and navigate() are virtual, so these pointers reach the override of the screen that
    // is bound.
    layout.selector("onBackListClick", &CardDevelopScreen::goBack);
    layout.selector("onNavigationClick", &CardDevelopScreen::navigate);
}

void CardDevelopScreen::_checkComposeUpgrade(const CardVO* card)
{
    const bool offered = card && card->m_profession != quorvel::JING;
    m_composeButton->setVisible(offered);
    m_upgradeButton->setVisible(offered);
    // Visibility depends on the card and enabling on the feature, so a feature still locked leaves
    // its button in sight but disabled.
    m_composeButton->setEnabled(FeatureUnlockCheck::checkUnlockIn(FeatureKey::Feeding));
    m_upgradeButton->setEnabled(FeatureUnlockCheck::checkUnlockIn(FeatureKey::Growth));
}

// Paging through the collection

Ref<CardInfoLayer> CardInfoLayer::create()
{
    return readLayout<CardInfoLayer>("card_info_list.ccbi");
}

void CardInfoLayer::bind(Binder& layout)
{
    CardDevelopScreen::bind(layout);
    layout.member("originItem", m_pageArea);
    layout.selector("onBackClick", [] { mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME); });
}

void CardInfoLayer::onLoaded()
{
    // The order matters: refreshCardInfo() fills the list made here, and through didScroll() it
    // sets the m_card that is read below.
    _initCardList();
    refreshCardInfo();
    // The list makes the page in sight a few frames on. Read there, its pictures took 3 ms of that frame.
    if (m_card)
        TextureCache::instance().decodeAhead(CardInfoDataLayer::picturesOf(*m_card), this);
}

void CardInfoLayer::_initCardList()
{
    const Size page = m_pageArea->contentSize();
    m_cardList =
        make<ListContainer<CardVO>>(page, page, Size{1, 0}, LayoutType::OneRow, make<CardInfoListItem>, kListPriority);
    m_cardList->m_lazyUI = true;
    m_cardList->m_selectDelegate = this;
    m_cardList->m_scrollDelegate = this;
    m_pageArea->addChild(m_cardList);
}

void CardInfoLayer::refreshCardInfo()
{
    auto& model = proxy<ConsolidataProxy>();
    model.recalcSelectedIndex();
    m_cards = model.m_browseCards;
    m_cardList->setDateProvider(m_cards);
    // The model counts from 0 and the list from 1: index 4 is page 5, which didScroll() turns back
    // into m_cards[4].
    m_cardList->scrollToPage(model.m_selectedIndex + 1, false);
    // Called directly so that m_card, the proxy and the buttons match the page even if the list
    // does not report this jump.
    didScroll(m_cardList->currentPage());
}

// The index is not needed, as didScroll() has already put the card in sight into the proxy.
void CardInfoLayer::selectHandler(int)
{
    notify(Notify::SHOW_CARD_DETAIL);
}

void CardInfoLayer::onEnter()
{
    CardDevelopScreen::onEnter();
    PageStackManager::instance().checkPage(Notify::SHOW_CARDINFO);
}

void CardInfoLayer::onExit()
{
    CardDevelopScreen::onExit();
    ResourceLoader::instance().stopAllItem();
    // goBack() sets the flag first; other ways out leave this screen on the page stack.
    if (!m_backToList)
        PageStackManager::instance().pushPage({ModuleNames::CONSOLIDATA, Notify::SHOW_CARDINFO, {}});
}

void CardInfoLayer::didScroll(int page)
{
    auto& model = proxy<ConsolidataProxy>();
    // Pages count from 1. With no cards, page 1 exceeds the size 0 and gives null, which also
    // hides the buttons.
    m_card = page <= std::ssize(m_cards) ? m_cards[page - 1] : nullptr;
    model.m_selectedIndex = page - 1;
    model.m_selectedCard = m_card;
    _checkComposeUpgrade(m_card);
}

void CardInfoLayer::_onConsolidataClick()
{
    // Relies on _checkComposeUpgrade() having hidden the button when m_card is null.
    if (checkCanBeFed(*m_card))
        develop(Notify::SHOW_BEFORE_LAYER);
}

void CardInfoLayer::_onUpgradeClick()
{
    if (m_card->m_growth >= CardVO::kMaxGrowth)
        showMessage(tr("upgradeMaxTips", "consolidata"));
    else
        develop(Notify::SHOW_UPGRADE_SELECT);
}

void CardInfoLayer::develop(std::string_view notification)
{
    auto& model = proxy<ConsolidataProxy>();
    model.m_selectedCard = m_card;
    model.m_entryMode = ConsolidataProxy::EntryMode::WithCard;
    notify(Notify::CLEAR_NEW_STATE);
    notify(notification);
}

void CardInfoLayer::goBack()
{
    proxy<ConsolidataProxy>().clearSelectedCardVo();
    // Set before the notification, since onExit() reads it when the screen is left.
    m_backToList = true;
    notify(Notify::SHOW_CARDLIST, true);
}

void CardInfoLayer::navigate()
{
    proxy<ConsolidataProxy>().clearSelectedCardVo();
    notify(Notify::CLEAR_NEW_STATE);
    GameScreen::navigate();
}

// The summary

Ref<SimpleCardInfoLayer> SimpleCardInfoLayer::create()
{
    return readLayout<SimpleCardInfoLayer, CardInfoDataLayer, CardLayer>(kLayout);
}

void SimpleCardInfoLayer::bind(Binder& layout)
{
    CardDevelopScreen::bind(layout);
    layout.member("originItem", m_page);
}

void SimpleCardInfoLayer::setCardData(CardVO* card, bool mayDevelop)
{
    m_card = card;
    m_page->returnToSummary();
    m_page->setCardData(card);
    // Follows setCardData(), which fills in the statistics to be coloured.
    m_page->markBoostedStats();
    m_page->setInbornInfo();
    // Either refusal passes null, which hides both buttons.
    _checkComposeUpgrade(mayDevelop && card->m_showDevelop ? card : nullptr);
}

void SimpleCardInfoLayer::onTransitionFinished()
{
    reportScreenOpened(SceneId::SimpleCardInfo);
}

void SimpleCardInfoLayer::_onConsolidataClick()
{
    if (checkCanBeFed(*m_card))
        develop(Notify::SHOW_BEFORE_LAYER);
}

void SimpleCardInfoLayer::_onUpgradeClick()
{
    develop(Notify::SHOW_UPGRADE_SELECT);
    reportGuidedTouch();
}

void SimpleCardInfoLayer::develop(std::string_view notification)
{
    auto& model = proxy<ConsolidataProxy>();
    model.m_selectedCard = m_card;
    // The paged screen sets WithCard at this point; the entry mode tells the two apart for whoever
    // reads the proxy.
    model.m_entryMode = ConsolidataProxy::EntryMode::Alone;
    notify(notification);
    notify(Notify::SIMPLE_CARD_CLEAR_PRE_SCENE);
}

void SimpleCardInfoLayer::goBack()
{
    notify(Notify::SIMPLE_CARD_INFO_BACK);
}

void SimpleCardInfoLayer::navigate()
{
    notify(Notify::SIMPLE_CARD_INFO_BACK_HOME);
}
