#pragma once

#include "Common/UI/GameScreen.h"
#include "Common/UI/ListContainer.h"
#include "Consolidate/Model/CardRules.h"
#include "Consolidate/View/CardInfoDataLayer.h"
#include "engine/widget/Button.h"

/// A cell of a list of cards that gives each a whole page.
class CardInfoListItem : public ItemRender {
public:
    void scrollToView() override;

protected:
    void initUI() override;
    void refreshUI() override { showCard(getData<CardVO>()); }
    /// Null hides the page.
    void showCard(CardVO* card);

private:
    engine::Ref<CardInfoDataLayer> m_page;
};

/// Base of the two screens from which the card on show can be taken to feeding or to evolution.
class CardDevelopScreen : public GameScreen {
public:
    void bind(engine::Binder& layout) override;

protected:
    /// Hides the two buttons for null, and for a card that is only fed or sold.
    void _checkComposeUpgrade(const CardVO* card);
    virtual void _onConsolidataClick() = 0;
    virtual void _onUpgradeClick() = 0;

private:
    engine::Ref<engine::Button> m_composeButton, m_upgradeButton;
};

/// Pages through the browsed cards of `ConsolidataProxy`, whose selection follows the page.
class CardInfoLayer : public CardDevelopScreen, public SelectDelegate, public ScrollDelegate {
public:
    static engine::Ref<CardInfoLayer> create();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;

private:
    void _initCardList();
    void refreshCardInfo();
    void selectHandler(int index) override;
    void didScroll(int page) override;
    void develop(std::string_view notification);
    void _onConsolidataClick() override;
    void _onUpgradeClick() override;
    void goBack() override;
    void navigate() override;

    CardRules::Cards m_cards;
    engine::Ref<CardVO> m_card;
    bool m_backToList = false;
    engine::Ref<engine::Node> m_pageArea;
    engine::Ref<ListContainer<CardVO>> m_cardList;
};

/// The summary of one card, which any screen can open.
class SimpleCardInfoLayer : public CardDevelopScreen {
public:
    static constexpr const char* kLayout = "card_info.ccbi";

    static engine::Ref<SimpleCardInfoLayer> create();

    /// Without `mayDevelop` it never offers feeding or evolution.
    void setCardData(CardVO* card, bool mayDevelop);

    void bind(engine::Binder& layout) override;
    void onTransitionFinished() override;

private:
    void develop(std::string_view notification);
    void _onConsolidataClick() override;
    void _onUpgradeClick() override;
    void goBack() override;
    void navigate() override;

    engine::Ref<CardVO> m_card;
    engine::Ref<CardInfoDataLayer> m_page;
};
