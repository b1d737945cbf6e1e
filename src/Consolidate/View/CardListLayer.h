#pragma once

#include "Common/Util/Layouts.h"
#include "Consolidate/View/CardListLayerBase.h"

/// The card list as the collection, the pickers and the sale show it. Its owner knows it by a `Weak`.
///
///     auto list = CardListLayer::createPicker(VIEW_TYPE_TEAM, CARD_LIST_TITLE_TEAM, 1);
///     list->m_buttonSignal.connect(this, &TeamPicker::onButton);
///     list->setCardData(cards);
///     changeScene(list, CardListLayer::kLayout);
class CardListLayer : public CardListLayerBase {
public:
    static constexpr const char* kLayout = "card_list.ccbi";

    /// Both give null if the layout cannot be read.
    static engine::Ref<CardListLayer> createBrowser();
    static engine::Ref<CardListLayer> createPicker(ViewType viewType, CardListTitle title, int maxCheck);

    void initUI(CardListMode mode) override;
    void setViewType(ViewType viewType) override;
    void setCanSelectAll(bool canSelectAll);
    /// What the checked cards bring in: experience, silver or stones, as the view type has it.
    void setTotalIncome(std::int64_t value, engine::Color color = engine::colors::White);

    engine::Signal<> m_exitSignal;

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void onTransitionFinished() override;
    void onExit() override;

private:
    void _refreshSelectedCount() override;

    bool m_canSelectAll = false;
    engine::Ref<engine::Button> m_sellButton, m_exchangeButton, m_selectAllButton, m_deselectButton;
    engine::Ref<engine::Node> m_browseButtons, m_selectStatNode, m_totalXpLabel, m_totalSellLabel, m_totalExchangeLabel;
    engine::Ref<engine::Label> m_selectedCountTxt, m_totalIncomeTxt;
};

/// The list in which the player checks the cards that must never be sold or fed.
class CardListProtectLayer : public CardListLayerBase {
public:
    static constexpr const char* kLayout = "card_list_protect.ccbi";

    void bind(engine::Binder& layout) override;

private:
    void _refreshSelectedCount() override;

    engine::Ref<engine::Label> m_protectCountLabel;
};

/// The list in which the player checks the cards for a fete. The last check presses OK, which the player cannot.
class CardListMixFeteLayer : public CardListLayerBase {
public:
    static constexpr const char* kLayout = "card_list_fete.ccbi";

    void initUI(CardListMode mode) override;

    void bind(engine::Binder& layout) override;

private:
    void _refreshSelectedCount() override;

    engine::Ref<engine::Label> m_selectedCountTxt;
};

/// Reads a list of the layout `List::kLayout` in which the player checks up to `maxCheck` cards; null if that fails.
template <class List>
engine::Ref<List> readCardPicker(ViewType viewType, int maxCheck)
{
    const auto list = readLayout<List>(List::kLayout);
    if (list) {
        list->initUI(CARD_LIST_MODE_SELECT);
        list->setViewType(viewType);
        list->setCanCheck(true);
        list->m_maxCheck = maxCheck;
    }
    return list;
}
