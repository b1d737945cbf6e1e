#pragma once

#include "Quest/View/LevelMapScreen.h"
#include "QuestElite/View/MapNodes.h"
#include "engine/text/Label.h"
#include "engine/widget/ScrollView.h"

#include <map>
#include <set>

class EliteLevelInfoLayer;
class PicturePreload;

/// The window on the elite map. It rests a margin short of either end, and can be pulled over that margin.
class EliteScrollView : public engine::ScrollView {
public:
    /// `offsetX` is where the map stays, sideways.
    EliteScrollView(engine::Size viewSize, float offsetX);

    engine::Vec2 minContainerOffset() const override;
    engine::Vec2 maxContainerOffset() const override;
    void setContentOffset(engine::Vec2 offset, bool animated = false) override;

private:
    float m_offsetX;
};

/// The screen of the elite campaign: one tall map, whose layers scroll at different rates.
class EliteQuestMapLayer : public LevelMapScreen, public engine::ScrollViewDelegate {
public:
    static constexpr const char* kLayout = "quest_elite_map_main.ccbi";

    EliteQuestMapLayer();

    /// Before the screen enters: it will open on that level, selected.
    void lockToLevel(int level);
    /// Centres on the model's located level, and shows the levels and the fight count as the model has them.
    void refreshMap();
    void popupLevelInfoPanel(int level);

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void onTransitionFinished() override;
    void onExit() override;

private:
    void goBack() override;
    void navigate() override;
    void scrollViewDidScroll(engine::ScrollView*) override;

    void buildLayers(const EliteMapData& map);
    void initMap(const EliteMapData& map);
    void _locateAtUnlockLevel();
    void raiseFightButtonIntoSight(int level);
    void _refreshFightCount();
    void _refreshMapViewBounds();
    bool isNear(const MapNode& node, int margin) const;
    void showIfNear(MapNode& node);
    bool isDecoded(const MapNode& node) const;
    void decodeSceneryNear();
    void onSceneryDecoded();
    void decodeLevelButtons();
    void onLevelButtonsDecoded();
    bool areLevelButtonsOnTheirWay() const;
    void showMapIfReady();
    void prepareCardsOfOpenLevels();

    engine::Ref<engine::Label> m_fightCountLabel;
    engine::Ref<EliteScrollView> m_scrollView;
    engine::Ref<EliteLevelInfoLayer> m_infoPanel;
    engine::Ref<PicturePreload> m_levelCards;
    engine::Ref<PicturePreload> m_sceneryPictures;
    engine::Ref<PicturePreload> m_levelButtonPictures;
    std::vector<std::string> m_sceneryOnItsWay;
    std::set<std::string, std::less<>> m_sceneryTried; ///< Decoded on the worker, or failed there.
    bool m_isSceneryInSightOnItsWay = false;
    std::map<int, engine::Ref<engine::Node>> m_layers; ///< By the number that map items give.
    std::vector<std::unique_ptr<MapNode>> m_scenery;
    std::vector<MapLevelNode> m_levels;
    int m_lockLevel = 0;
    bool m_isLeaving = false;
};
