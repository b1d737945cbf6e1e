#pragma once

#include "Common/UI/RowList.h"
#include "Consolidate/View/MixMainLayer.h"

class CardEvolutionItemLayer;
class SwipePager;

/// The formulas, ten to a page, and the purse that pays for them.
class MixEvolutionLayer : public MixContent {
public:
    MixEvolutionLayer();
    ~MixEvolutionLayer() override;

    void refreshUI() override;

    void bind(engine::Binder& layout) override;
    void onLoaded() override;

private:
    void showPage();

    engine::Ref<RowList<CardEvolutionItemLayer>> m_list;
    engine::Ref<SwipePager> m_pager;
    engine::Ref<ScrollBarLayer> m_scrollBar;
    engine::Ref<engine::Node> m_originItem, m_listRect, m_pageCountNode;
    engine::Ref<engine::Label> m_pageCountTxt;
    std::array<engine::Ref<engine::Label>, 4> m_funds; ///< By `FormulaCurrency`.
};
