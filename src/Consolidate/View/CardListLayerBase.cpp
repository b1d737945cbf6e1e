/*
 * Holds the cards and an ordered set of checked indexes, and shows one page of them at a time. The
 * pager says which slice of the cards is on show, the table draws it, and showRow and showCheck
 * translate between a row on the page and an index into the whole list. A tap goes through
 * onRowTapped, which opens the summary, toggles a check or reports the index. The table and pager
 * exist from onLoaded on, so cards and checks can be set only after that.
 */
#include "Consolidate/View/CardListLayerBase.h"

#include "Common/UI/ClickHandle.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/Util/AtlasPlaces.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/base/Clock.h"
#include "engine/layout/Binder.h"

using namespace engine;

namespace {

constexpr SwipePager::Feel kSwipe{.touchPriority = -9, .threshold = 15};

// setTitle touches these tags alone. A title missing here would keep the visibility its layout
// gave it, whichever title is chosen.
constexpr std::array kTitleTags{CARD_LIST_TITLE_BROWSE,      CARD_LIST_TITLE_FEED_MATERIAL, CARD_LIST_TITLE_FEED_MAIN,
                                CARD_LIST_TITLE_EVOLVE_MAIN, CARD_LIST_TITLE_TEAM,          CARD_LIST_TITLE_CHEER,
                                CARD_LIST_TITLE_SELL_SILVER, CARD_LIST_TITLE_SELL_STONE};

} // namespace

void CardListLayerBase::bind(Binder& layout)
{
    layout.member("listRect", m_listRect);
    layout.member("originItem", m_originItem);
    layout.member("scrollBar", m_scrollBar);
    layout.member("pageCountNode", m_pageCountNode);
    layout.member("pageCountTxt", m_pageCountTxt);
    layout.member("cardCountNode", m_cardCountNode);
    layout.member("cardCountTxt", m_cardCountTxt);
    layout.member("okButton", m_okButton);
    // Stays null in a layout without the note, which is why setCardData tests it.
    layout.optional().member("emptyNote", m_emptyNote);
    layout.selector("onBackHomeClick", &CardListLayerBase::goBack);
    layout.optional().selector("onNavigationClick", &CardListLayerBase::navigate);
    layout.selector("onOkButtonClick", [this] { m_buttonSignal.emit(CardListButton::kOk); });
}

void CardListLayerBase::onLoaded()
{
    m_table = make<RowList<CardListItemTableViewCell>>(
        m_originItem->contentSize(), [] { return make<CardListItemTableViewCell>(); },
        [this](CardListItemTableViewCell& cell, int row) { showRow(cell, row); });
    m_table->rowTapped.connect(this, &CardListLayerBase::onRowTapped);
    m_table->placeIn(m_listRect, m_scrollBar);

    m_pager = make<SwipePager>(m_table, m_pageCountNode, m_pageCountTxt, kSwipe);
    m_pager->pageChanged.connect(this, &CardListLayerBase::showPage);
    addChild(m_pager);
}

void CardListLayerBase::onEnter()
{
    Layer::onEnter();
    // Decided here and not in initUI, because m_maxCheck is set after initUI. A picker for 1 card
    // hides OK, since the check itself presses it; one for 50 shows it. The protect list needs the
    // button even with a single card, as its checks never press OK.
    m_okButton->setVisible(m_maxCheck > 1 || (m_viewType == VIEW_TYPE_PROTECT && m_maxCheck > 0));
    // A list that comes back from a card's summary has lost its rows' animations.
    m_table->reloadDataInPlace();
    // The rows' heads, frames and marks are drawn in every frame: drawn from their own textures in the first, they cost
    // it some fifty draw calls, and took their places in the atlas amid the drawing of the next.
    prepareAtlasPlaces(*this);
}

void CardListLayerBase::initUI(CardListMode mode)
{
    m_mode = mode;
    m_okButton->setVisible(mode != CARD_LIST_MODE_BROWSE);
}

void CardListLayerBase::setTitle(int tag)
{
    for (const int titleTag : kTitleTags)
        if (Node* title = childByTag(titleTag))
            title->setVisible(titleTag == tag);
}

void CardListLayerBase::setCardData(Cards cards, int page)
{
    // The filling before the list is shown starts no pause; only a change under the player's
    // finger does.
    if (isRunning())
        m_rowsMovedMs = Clock::instance().steadyMs();
    // Has to come before setCurrentPage, which hands the size of m_cards to the pager.
    m_cards = std::move(cards);
    m_cardCountTxt->setText(fmt::format("{}/{}", m_cards.size(), proxy<PlayerProxy>().m_cardBagCapacity));
    m_cardCountNode->setVisible(m_showsCardCount && !m_cards.empty());
    m_scrollBar->setVisible(!m_cards.empty());
    if (m_emptyNote)
        m_emptyNote->setVisible(m_cards.empty());
    setCurrentPage(page == kSamePage ? getCurrentPage() : page);
}

// Pages

void CardListLayerBase::showPage()
{
    // With a first index of 20 and an end index of 23, the table gets three rows.
    m_table->showRowsFromTop(endIndex() - firstIndex());
    _refreshSelectedCount();
}

void CardListLayerBase::setListContentOffset(Vec2 offset)
{
    m_table->setContentOffset(m_table->clampedOffset(offset));
}

// Rows

void CardListLayerBase::showRow(CardListItemTableViewCell& cell, int row) const
{
    // Clears whatever an earlier use of the cell left running or moved out of place.
    cell.row().stopAllActions();
    cell.row().setPosition(0, 0);
    // The view type comes before the card, because the row applies it with the next card. The
    // check comes last, because a new card starts without a check box.
    cell.row().setViewType(m_viewType);
    cell.row().setCardData(m_cards[firstIndex() + row]);
    showCheck(cell, firstIndex() + row);
}

void CardListLayerBase::onRowTapped(CardListItemTableViewCell* cell, const Touch&)
{
    // The second tap of a double tap that sold a card comes down on the row that has just risen into its place.
    if (m_rowsMovedMs && Clock::instance().steadyMs() - *m_rowsMovedMs < kDoubleTapMs)
        return logInfo("A row that has just taken another card takes no tap yet");
    // The signals below may make a listener change the scene and release this list while it is
    // still running. The card is held for the same reason: a listener may replace m_cards.
    const Ref<Node> keepAlive = this;
    const int index = firstIndex() + cell->index();
    logDebug("selcet item index {}", index);
    const Ref<CardVO> card = m_cards[index];
    if (m_mode == CARD_LIST_MODE_SELECT && cell->isHeadTouchInside(m_pager->lastTouch()))
        mvc::send(ModuleNames::CONSOLIDATA, ConsolidataNotifications::SHOW_SIMPLE_CARD_INFO, card);
    else if (m_canCheck && mayBeChecked(*card, m_viewType))
        toggle(index);
    else
        m_selectSignal.emit({index});
}

// Checks

void CardListLayerBase::toggle(int index)
{
    // Erasing comes first, so a full list still lets a card be unchecked. With a maximum of 2 and
    // cards 3 and 5 checked, a tap on 7 changes nothing, while a tap on 5 frees a place.
    if (!m_checked.erase(index)) {
        if (isFull())
            return;
        m_checked.insert(index);
    }
    showChecks();
    m_checkSignal.emit(getCheckIndexs());
    // Follows an uncheck too, so an OK listener must expect an empty choice. A protect list of one
    // card also has a maximum of 1, but must stay open until the player presses OK.
    if (m_maxCheck == 1 && m_viewType != VIEW_TYPE_PROTECT)
        m_buttonSignal.emit(CardListButton::kOk);
}

CardListLayerBase::Cards CardListLayerBase::checkedCards() const
{
    Cards checked;
    // The checks outlive a change of cards, so an index may point past the end: of the checks 2
    // and 14, a list of 12 cards yields just the card at 2.
    for (const int index : m_checked)
        if (index >= 0 && index < std::ssize(m_cards))
            checked.push_back(m_cards[index]);
    return checked;
}

void CardListLayerBase::setCheckIndexs(const std::vector<int>& indexes)
{
    // Neither applies the maximum nor emits m_checkSignal, so the caller refreshes any total
    // itself.
    m_checked = {indexes.begin(), indexes.end()};
    showChecks();
}

bool CardListLayerBase::isCurrentPageSelected() const
{
    // The set is sorted and has no duplicates, so the page is full exactly when it holds as many
    // checks as rows. For the page 10 to 20, the checks 3 and 10 to 19 give 10 of 10.
    return std::distance(m_checked.lower_bound(firstIndex()), m_checked.lower_bound(endIndex())) ==
           endIndex() - firstIndex();
}

void CardListLayerBase::setCurrentPageSelected(bool checked)
{
    for (int index = firstIndex(); index < endIndex(); ++index) {
        // With a maximum of 50 and 45 cards checked on other pages, the first five rows are
        // checked and the rest left alone.
        if (!checked)
            m_checked.erase(index);
        else if (!isFull())
            m_checked.insert(index);
    }
    showChecks();
    m_checkSignal.emit(getCheckIndexs());
}

void CardListLayerBase::showChecks()
{
    // The whole page is redrawn, since reaching or leaving the maximum changes which other rows
    // can be checked. A row without a cell is skipped; showRow sets its check when it is filled.
    for (int index = firstIndex(); index < endIndex(); ++index)
        if (auto* cell = static_cast<CardListItemTableViewCell*>(m_table->cellAtIndex(index - firstIndex())))
            showCheck(*cell, index);
    _refreshSelectedCount();
}

void CardListLayerBase::showCheck(CardListItemTableViewCell& cell, int index) const
{
    if (!m_canCheck)
        return;
    cell.setSeleted(m_checked.contains(index));
    cell.row().setCheckAble(!isFull() || m_checked.contains(index));
}

// Buttons

void CardListLayerBase::goBack()
{
    m_buttonSignal.emit(CardListButton::kBack);
}

void CardListLayerBase::navigate()
{
    // Emitted before leaving, so that owners can tidy up first.
    m_buttonSignal.emit(CardListButton::kHome);
    GameScreen::navigate();
}
