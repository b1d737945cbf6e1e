#pragma once

#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/PopupLayer.h"
#include "Common/UI/RowList.h"
#include "Consolidate/View/MixMainLayer.h"
#include "Main/Model/PlayerProxy.h"

class CardMixDebrisItemLayer;

/// The cards of which the player holds fragments.
class MixDebrisLayer : public MixContent {
public:
    MixDebrisLayer();
    ~MixDebrisLayer() override;

    void refreshUI() override;

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;

private:
    /// A copy, since the player's list also changes by replies that know nothing of this one.
    std::vector<CardDebrisVO> m_rows;
    engine::Ref<RowList<CardMixDebrisItemLayer>> m_list;
    engine::Ref<ScrollBarLayer> m_scrollBar;
    engine::Ref<engine::Node> m_listRect, m_itemNode, m_tips;
    engine::Ref<engine::Label> m_soulChips, m_silver;
};

/// Shows the card that fragments have made, until a touch.
class MixDebrisResultLayer : public PopupLayer {
public:
    static constexpr const char* kLayout = "card_mix_debris_item2.ccbi";

    void setCardData(const CardVO* card) { m_card->setData(card); }

    void bind(engine::Binder& layout) override;
    void onLoaded() override;

private:
    engine::Ref<CardLayer> m_card;
};
