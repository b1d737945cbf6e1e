#pragma once

// The mediators of the screens that are a list of cards.

#include "Consolidate/Model/CardRules.h"
#include "engine/base/Geometry.h"
#include "mvc/Roles.h"

class CardListLayer;
class CardListProtectLayer;

/// The whole collection. "showCardList" with any body returns to the place where a card was last opened.
class CardListUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "CardListUIMediator";

    CardListUIMediator();

private:
    void _showCardList(const mvc::Notification& notification);
    void showBrowseCards();
    void _onCardListSelectedHandler(const std::vector<int>& indexes);
    void _onButtonClickHandler(std::string_view button);
    void _clearNewState();

    engine::Weak<CardListLayer> m_list;
    int m_savedPage = 1;
    std::optional<engine::Vec2> m_savedOffset;
};

/// Lets the player choose the card to feed or to evolve.
class SelectMainCardUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "SelectMainCardUIMediator";

    SelectMainCardUIMediator();

private:
    void show(bool forFeeding);
    void _onButtonClickHandler(std::string_view button);

    engine::Weak<CardListLayer> m_list;
    bool m_forFeeding = true;
};

/// Lets the player choose the cards to feed to the selected one.
class SelectComposeMaterialUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "SelectComposeMaterialUIMediator";

    SelectComposeMaterialUIMediator();

private:
    void show();
    void showTotal();
    void _onButtonClickHandler(std::string_view button);

    engine::Weak<CardListLayer> m_list;
};

/// Sells spare cards for silver, or exchanges them for stones.
class SelectCardForSellUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "SelectCardForSellUIMediator";

    SelectCardForSellUIMediator();

private:
    void show(const mvc::Notification& notification);
    void refill();
    void showTotal();
    void _onButtonClickHandler(std::string_view button);
    void sell(const CardRules::Cards& cards);
    void onSold();

    engine::Weak<CardListLayer> m_list;
    SellFor m_currency = SellFor::Silver;
};

/// Lets the player mark the cards that are never offered for sale or as food. The marks are kept on the device only.
class SelectCardForProtectUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "SelectCardForProtectUIMediator";

    SelectCardForProtectUIMediator();

private:
    void show();
    void _onButtonClickHandler(std::string_view button);

    engine::Weak<CardListProtectLayer> m_list;
};
