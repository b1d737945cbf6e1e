/*
 * Holds the results of a draw, the paged list that shows them and the animation that plays before
 * the list appears.
 */
#pragma once

#include "Common/UI/GameScreen.h"
#include "Common/UI/ListContainer.h"
#include "Consolidate/Model/SummonVO.h"
#include "engine/scene/Sprite.h"

class SummonResultAM;

/// Reveals the last draw, then shows its results page by page and offers to draw again.
class SummonResultLayer : public GameScreen, public SelectDelegate {
public:
    static constexpr const char* kLayout = "card_info_summon_list.ccbi";

    static engine::Ref<SummonResultLayer> create();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;

private:
    void selectHandler(int index) override;
    void keepTitleBelowNews();
    void _showMovie();
    void _onMovieComplete();
    // Switches the view and the touches of the list together.
    void showList(bool visible);
    void goBack() override;
    void navigate() override;

    std::vector<engine::Ref<SummonVO>> m_results;
    // Weak, since the screen's child list is what keeps the animation alive until it completes.
    engine::Weak<SummonResultAM> m_amLayer;
    engine::Ref<ListContainer<SummonVO>> m_resultList;
    engine::Ref<engine::Sprite> m_titleSprite;
    engine::Ref<engine::Node> m_originItem;
};
