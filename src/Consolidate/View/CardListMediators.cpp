/*
 * Runs the card screens behind the notifications: browsing, choosing a card to feed or evolve,
 * choosing materials, selling and protecting. Each mediator builds a list, connects its signals,
 * fills it with sorted cards and then changes the scene. Choices travel between the screens
 * through ConsolidataProxy, which holds the selected card and the materials, while the lists
 * themselves know only indexes. A check index is valid just for the order in which the cards were
 * handed over, so sorting comes before any checks are worked out.
 */
#include "Consolidate/View/CardListMediators.h"

#include "Cinematic/Model/CinematicVO.h"
#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/MessageBoxConf.h"
#include "Common/Util/Layouts.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Consolidate/Model/ConsolidataProxy.h"
#include "Consolidate/Model/SortCardUtil.h"
#include "Consolidate/View/CardListLayer.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "net/service/NetRequest.h"

using namespace engine;
using CardRules::Cards;
using Notify = ConsolidataNotifications;

namespace {

constexpr int kMostCardsPerSale = 50;
// Cards of three stars or more make the sale ask first.
constexpr int kMostStarsToSellUnasked = 2;
constexpr int kSoldRow = 14001;
constexpr int kExchangedRow = 14002;

// Sorts its own copy of the list, so the caller's order stays as it was. The cards themselves are
// shared.
Cards sorted(Cards cards, SortRule rule)
{
    SortCardUtil::sortCardList(cards, rule);
    return cards;
}

bool contains(const Cards& cards, const CardVO* card)
{
    // Compares pointers, so two cards with equal values still count as different.
    return std::ranges::count(cards, card, &Ref<CardVO>::get) > 0;
}

std::vector<int> indexesIf(const Cards& cards, auto wanted)
{
    std::vector<int> indexes;
    for (int i = 0; i < std::ssize(cards); ++i)
        if (wanted(cards[i]))
            indexes.push_back(i);
    return indexes;
}

/// For tutorials: does what a player does to choose the first card.
void chooseFirstCard(CardListLayer* list)
{
    if (!list || list->cards().empty())
        return;
    // Replaces any earlier checks and bypasses toggle, so m_checkSignal is not emitted; the OK
    // below is what the mediator acts on.
    list->setCheckIndexs({0});
    list->m_buttonSignal.emit(CardListButton::kOk);
}

Cards cardsToFeed()
{
    Cards cards = proxy<PlayerProxy>().cards();
    // The flag is written to the shared card objects, and so also to those dropped from this list
    // on the next line.
    for (CardVO* card : cards)
        card->m_isMaxLevel = card->m_level >= card->m_maxLevel;
    std::erase_if(cards, [](const CardVO* card) { return card->m_isMaxLevel; });
    return sorted(std::move(cards), SORT_COMPOSE_DESC);
}

Cards cardsToEvolve()
{
    Cards cards = proxy<PlayerProxy>().cards();
    // Counted in a pass of its own, because the second pass needs the full number for each
    // template.
    std::map<int, int> benchedByTemplate;
    for (const CardVO* card : cards)
        benchedByTemplate[card->m_pttId] += CardRules::isBenched(*card);
    for (CardVO* card : cards) {
        // A benched card must not count as its own material. A card that is not benched was never
        // counted, so nothing is taken off for it.
        const int others = benchedByTemplate[card->m_pttId] - CardRules::isBenched(*card);
        card->m_isMaxGrowth = card->m_growth >= CardVO::kMaxGrowth;
        card->m_lacksLevel = card->m_level < card->m_maxLevel;
        // A card of growth 1 needs two others, one of growth 2 needs three. If three benched cards
        // share a template, each has two others: enough at growth 1, too few at growth 2.
        card->m_lacksMaterial = others < card->m_growth + 1;
    }
    // Cards that lack level or material stay in the list with their flags set; only those at full
    // growth go.
    std::erase_if(cards, [](const CardVO* card) { return card->m_isMaxGrowth; });
    return sorted(std::move(cards), SORT_UPGRADE_DESC);
}

} // namespace

// The collection

CardListUIMediator::CardListUIMediator()
{
    on(Notify::SHOW_CARDLIST, &CardListUIMediator::_showCardList);
    on(Notify::CARD_LIST_SHOW_DATA, &CardListUIMediator::showBrowseCards);
    on(Notify::CLEAR_NEW_STATE, &CardListUIMediator::_clearNewState);
}

void CardListUIMediator::_showCardList(const mvc::Notification& notification)
{
    const auto list = CardListLayer::createBrowser();
    if (!list)
        return;
    m_list = list;
    list->m_selectSignal.connect(this, &CardListUIMediator::_onCardListSelectedHandler);
    list->m_buttonSignal.connect(this, &CardListUIMediator::_onButtonClickHandler);

    auto& model = proxy<ConsolidataProxy>();
    model.m_browseCards = sorted(proxy<PlayerProxy>().cards(), SORT_DEFAULT);
    model.clearSelectedItems();
    // The place is restored only if the notification has a body and a tapped card has saved one
    // before. Otherwise the list opens on page 1.
    const bool returns = notification.hasBody() && m_savedOffset;
    list->setCardData(model.m_browseCards, returns ? m_savedPage : 1);
    // Comes after the cards, because the offset is clamped to what the table then holds.
    if (returns)
        list->setListContentOffset(*m_savedOffset);
    changeScene(list, CardListLayer::kLayout);
}

void CardListUIMediator::showBrowseCards()
{
    if (m_list)
        m_list->setCardData(proxy<ConsolidataProxy>().m_browseCards);
}

void CardListUIMediator::_onCardListSelectedHandler(const std::vector<int>& indexes)
{
    if (!m_list)
        return;
    auto& model = proxy<ConsolidataProxy>();
    // The select signal carries exactly one index, so front() is valid. The place is saved before
    // the summary takes over, for _showCardList to restore.
    model.m_selectedIndex = indexes.front();
    model.m_selectedCard = m_list->cards()[indexes.front()];
    m_savedPage = m_list->getCurrentPage();
    m_savedOffset = m_list->getListContentOffset();
    sendNotification(Notify::SHOW_CARDINFO);
}

void CardListUIMediator::_onButtonClickHandler(std::string_view button)
{
    if (button == CardListButton::kBack) {
        mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
        proxy<ConsolidataProxy>().clearSelectedCardVo();
        proxy<ConsolidataProxy>().clearSelectedItems();
        _clearNewState();
    } else if (button == CardListButton::kHome) {
        // Sends no notification, because the list itself navigates right after this signal.
        _clearNewState();
    } else if (button == CardListButton::kSell) {
        sendNotification(Notify::SHOW_SELECT_SELL_CARD, SellFor::Silver);
    } else if (button == CardListButton::kExchange) {
        sendNotification(Notify::SHOW_SELECT_SELL_CARD, SellFor::Stone);
    } else if (button == CardListButton::kProtect) {
        sendNotification(Notify::SHOW_SELECT_PROTECT_CARD);
    }
}

void CardListUIMediator::_clearNewState()
{
    for (CardVO* card : proxy<PlayerProxy>().cards())
        card->setIsNew(false);
}

// The card to feed or evolve

SelectMainCardUIMediator::SelectMainCardUIMediator()
{
    on(Notify::SHOW_SELECT_MAIN_CARD_TO_COMPOSE, [this](const auto&) { show(true); });
    on(Notify::SHOW_SELECT_MAIN_CARD_TO_UPGRADE, [this](const auto&) { show(false); });
    on(Notify::SELECT_ONE_CARD_FOR_COMPOSE, [this](const auto&) { chooseFirstCard(m_list); });
}

void SelectMainCardUIMediator::show(bool forFeeding)
{
    const auto list = forFeeding ? CardListLayer::createPicker(VIEW_TYPE_FEED_MAIN, CARD_LIST_TITLE_FEED_MAIN, 1)
                                 : CardListLayer::createPicker(VIEW_TYPE_EVOLVE_MAIN, CARD_LIST_TITLE_EVOLVE_MAIN, 1);
    if (!list)
        return;
    m_list = list;
    m_forFeeding = forFeeding;
    list->m_buttonSignal.connect(this, &SelectMainCardUIMediator::_onButtonClickHandler);

    auto& model = proxy<ConsolidataProxy>();
    model.m_browseCards = forFeeding ? cardsToFeed() : cardsToEvolve();
    // A card already chosen as material must not also become the card that receives it.
    std::erase_if(model.m_browseCards, [&](const CardVO* card) {
        return card->m_profession == quorvel::JING || contains(model.m_materialCards, card);
    });
    list->setCardData(model.m_browseCards);
    changeScene(list, CardListLayer::kLayout);
}

void SelectMainCardUIMediator::_onButtonClickHandler(std::string_view button)
{
    // Taken as a copy that holds its cards, so clearing the checks below does not lose the choice.
    // It is empty if the list is gone.
    if (const Cards chosen = m_list ? m_list->checkedCards() : Cards{};
        button == CardListButton::kOk && !chosen.empty()) {
        proxy<ConsolidataProxy>().m_selectedCard = chosen.front();
        m_list->clearCheck();
        reportGuidedTouch();
    }
    // Reached by OK and Back alike. With no card checked, the earlier selected card stays and the
    // player still returns.
    sendNotification(m_forFeeding ? Notify::SHOW_BEFORE_LAYER : Notify::SHOW_UPGRADE_SELECT);
}

// The materials

SelectComposeMaterialUIMediator::SelectComposeMaterialUIMediator()
{
    on(Notify::SHOW_SELECT_LAYER, &SelectComposeMaterialUIMediator::show);
    on(Notify::SELECT_ONE_MAT_FOR_COMPOSE, [this](const auto&) {
        if (!m_list || m_list->cards().empty())
            return;
        chooseFirstCard(m_list);
        reportGuidedTouch();
    });
}

void SelectComposeMaterialUIMediator::show()
{
    auto& model = proxy<ConsolidataProxy>();
    // The materials are meant for the selected card, so without one no list opens.
    if (!model.m_selectedCard)
        return;
    const auto list = CardListLayer::createPicker(VIEW_TYPE_FEED_MATERIAL, CARD_LIST_TITLE_FEED_MATERIAL,
                                                  CardRules::kMostFeedMaterials);
    if (!list)
        return;
    m_list = list;
    list->m_buttonSignal.connect(this, &SelectComposeMaterialUIMediator::_onButtonClickHandler);
    list->m_checkSignal.connect(this, &SelectComposeMaterialUIMediator::showTotal);

    model.m_candidateCards = sorted(CardRules::spareCards(model.m_selectedCard), SORT_COMPOSE_ASC);
    // The indexes come from the same sorted list that is handed over next. Setting them first lets
    // the rows appear with their checks already in place.
    list->setCheckIndexs(
        indexesIf(model.m_candidateCards, [&](const CardVO* card) { return contains(model.m_materialCards, card); }));
    list->setCardData(model.m_candidateCards);
    // Setting checks from code emits no check signal, so the total for earlier chosen materials
    // has to be asked for.
    showTotal();
    changeScene(list, CardListLayer::kLayout);
}

void SelectComposeMaterialUIMediator::showTotal()
{
    const int exp = CardRules::offeredExp(m_list->checkedCards());
    // Strictly more than needed: if 500 is missing to the highest level, 500 stays white and 501
    // turns red.
    const bool wastes = exp > proxy<ConsolidataProxy>().getConsolidataExpForMaxLevel();
    m_list->setTotalIncome(exp, wastes ? colors::Red : colors::White);
}

void SelectComposeMaterialUIMediator::_onButtonClickHandler(std::string_view button)
{
    auto& model = proxy<ConsolidataProxy>();
    if (button == CardListButton::kBack) {
        // Back leaves m_materialCards as it was; only OK with at least one checked card replaces
        // it.
        const bool cameAlone = model.m_entryMode == ConsolidataProxy::EntryMode::Alone;
        sendNotification(cameAlone ? Notify::SHOW_BEFORE_LAYER : Notify::SHOW_CARDLIST);
    } else if (button == CardListButton::kOk && m_list && !m_list->checkedCards().empty()) {
        model.m_materialCards = m_list->checkedCards();
        m_list->clearCheck();
        sendNotification(Notify::SHOW_BEFORE_LAYER);
    }
}

// The sale

SelectCardForSellUIMediator::SelectCardForSellUIMediator()
{
    on(Notify::SHOW_SELECT_SELL_CARD, &SelectCardForSellUIMediator::show);
    on(Notify::SELL_CARD_SUCCESS, &SelectCardForSellUIMediator::onSold);
}

void SelectCardForSellUIMediator::show(const mvc::Notification& notification)
{
    // Silver unless the notification names a currency. It is kept because prices, sorting, the
    // request and the success text all depend on it later.
    m_currency = notification.number(SellFor::Silver);
    const auto list =
        m_currency == SellFor::Silver
            ? CardListLayer::createPicker(VIEW_TYPE_SELL_SILVER, CARD_LIST_TITLE_SELL_SILVER, kMostCardsPerSale)
            : CardListLayer::createPicker(VIEW_TYPE_SELL_STONE, CARD_LIST_TITLE_SELL_STONE, kMostCardsPerSale);
    if (!list)
        return;
    m_list = list;
    list->setCanSelectAll(true);
    list->m_buttonSignal.connect(this, &SelectCardForSellUIMediator::_onButtonClickHandler);
    list->m_checkSignal.connect(this, &SelectCardForSellUIMediator::showTotal);
    refill();
    changeScene(list, CardListLayer::kLayout);
}

void SelectCardForSellUIMediator::refill()
{
    // Has to happen before the new cards arrive. If the cards at 0 to 4 were sold and their checks
    // stayed, the next five cards would move up and appear checked.
    m_list->clearCheck();
    m_list->setCardData(
        sorted(CardRules::spareCards(), m_currency == SellFor::Silver ? SORT_SELL_ASC : SORT_SELL_STONE_ASC), 1);
    showTotal();
}

void SelectCardForSellUIMediator::showTotal()
{
    // Summed in 64 bits, the type setTotalIncome takes.
    std::int64_t total = 0;
    for (const CardVO* card : m_list->checkedCards())
        total += CardRules::price(*card, m_currency);
    m_list->setTotalIncome(total);
}

void SelectCardForSellUIMediator::_onButtonClickHandler(std::string_view button)
{
    if (button == CardListButton::kBack)
        return sendNotification(Notify::SHOW_CARDLIST);
    // Fixed before the question is asked and captured by value, so the sale covers the cards the
    // player was asked about, even if the checks change meanwhile.
    const Cards cards = m_list->checkedCards();
    if (button != CardListButton::kOk || cards.empty())
        return;
    // One card is enough: stars 1, 2 and 3 ask, stars 2 and 2 sell at once.
    if (std::ranges::any_of(cards, [](const CardVO* card) { return card->m_star > kMostStarsToSellUnasked; }))
        askYesNo(tr("sellWarnning", "consolidata"), this, [this, cards] { sell(cards); });
    else
        sell(cards);
}

void SelectCardForSellUIMediator::sell(const Cards& cards)
{
    const auto ids = CardRules::idsOf(cards);
    // If the request is not sent, the checks stay and the player can press OK again.
    if (!NetRequest::sendSellCardRequset(static_cast<qv_proto::CardSellType>(m_currency), ids))
        return;
    proxy<ConsolidataProxy>().m_soldCards.remember(ids);
    // Clears the checks without waiting for the reply, so another OK does not send the same cards
    // again. The rows themselves change in onSold.
    if (m_list) {
        m_list->clearCheck();
        showTotal();
    }
}

void SelectCardForSellUIMediator::onSold()
{
    floatSuccessText(m_currency == SellFor::Silver ? kSoldRow : kExchangedRow);
    if (m_list)
        refill();
    else // The player has gone back to the collection, which still lists the cards.
        sendNotification(Notify::CARD_LIST_SHOW_DATA);
}

// Protection

SelectCardForProtectUIMediator::SelectCardForProtectUIMediator()
{
    on(Notify::SHOW_SELECT_PROTECT_CARD, &SelectCardForProtectUIMediator::show);
}

void SelectCardForProtectUIMediator::show()
{
    const Cards cards = sorted(proxy<PlayerProxy>().cards(), SORT_PROTECT);
    // The maximum is the number of cards, so each of them can be checked at once.
    const auto list = readCardPicker<CardListProtectLayer>(VIEW_TYPE_PROTECT, static_cast<int>(cards.size()));
    if (!list)
        return;
    m_list = list;
    list->m_buttonSignal.connect(this, &SelectCardForProtectUIMediator::_onButtonClickHandler);
    // Worked out from the sorted cards that are then shown, so index and row agree.
    list->setCheckIndexs(indexesIf(cards, [](const CardVO* card) { return card->m_isProtected; }));
    list->setCardData(cards);
    changeScene(list, CardListProtectLayer::kLayout);
}

void SelectCardForProtectUIMediator::_onButtonClickHandler(std::string_view button)
{
    if (button == CardListButton::kOk) {
        // Collected before the loop. Each listed card is written, so a removed check also ends its
        // protection; Back writes nothing and drops the changes.
        const Cards checked = m_list->checkedCards();
        for (CardVO* card : m_list->cards())
            card->setIsProtected(contains(checked, card));
    }
    if (button == CardListButton::kOk || button == CardListButton::kBack)
        sendNotification(Notify::SHOW_CARDLIST);
}
