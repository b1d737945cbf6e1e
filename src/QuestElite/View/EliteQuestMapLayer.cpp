#include "QuestElite/View/EliteQuestMapLayer.h"

#include "Cinematic/Model/CinematicVO.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "Common/Util/Find.h"
#include "Common/Util/Layouts.h"
#include "Common/Util/PicturePreload.h"
#include "Main/Game.h"
#include "QuestElite/EliteQuestNotifications.h"
#include "QuestElite/Model/EliteQuestProxy.h"
#include "QuestElite/View/EliteLevelButton.h"
#include "QuestElite/View/EliteLevelInfoLayer.h"
#include "System/Model/VIPProxy.h"
#include "engine/io/EngineThread.h"
#include "engine/layout/Binder.h"
#include "engine/layout/LayoutFiles.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParallaxNode.h"

using namespace engine;

namespace {

constexpr float kAreaHeight = EliteMapData::kAreaHeight;
constexpr float kTopLimit = EliteMapData::kAreaCount * kAreaHeight;
constexpr float kMargin = 50;
constexpr int kSummitArea = EliteMapData::kAreaCount - 5;
constexpr int kAreasKeptAbove = 2;
constexpr const char* kInfoPanelLayout = "quest_elite_level_info.ccbi";
/// Each costs the software driver an upload of a million instructions or more.
constexpr int kLevelPicturesAtOnce = 1;
/// Beyond the areas near the window, the scenery of this many more on either side is decoded ahead, so that a scroll
/// finds its pictures cached.
constexpr int kAreasDecodedAhead = 3;
constexpr std::size_t kMostDecodedAhead = 4;
/// Uploading a picture costs the software driver a million instructions or more, and the worker hands over together
/// what it finishes together: two at a time while the map waits out of sight, one after.
constexpr int kSceneryAtOnceWhileHidden = 2;
constexpr int kSceneryAtOnceWhileShown = 1;

/// The numbers of the layers are also their z-order.
enum MapLayer { kBackground = 0, kGround = 1, kLevels = 3, kSummit = 4, kForeground = 5 };
constexpr float kForegroundRate = 1.5f;
/// The share of its tiles that the background passes over the whole map.
constexpr float kBackgroundShare = 0.9f;

} // namespace

EliteScrollView::EliteScrollView(Size viewSize, float offsetX) : ScrollView(viewSize), m_offsetX(offsetX)
{
    setDirection(ScrollDirection::Vertical);
}

Vec2 EliteScrollView::minContainerOffset() const
{
    return {m_offsetX, viewSize().height + 2 * kMargin - kTopLimit};
}

Vec2 EliteScrollView::maxContainerOffset() const
{
    return {m_offsetX, -kMargin};
}

void EliteScrollView::setContentOffset(Vec2 offset, bool animated)
{
    const float y = std::clamp(offset.y, minContainerOffset().y - kMargin, maxContainerOffset().y + kMargin);
    ScrollView::setContentOffset({m_offsetX, y}, animated);
}

EliteQuestMapLayer::EliteQuestMapLayer()
    : LevelMapScreen({ModuleNames::ELITE_QUEST, EliteQuestNotifications::SHOW_ELITE_QUEST, {}})
{}

void EliteQuestMapLayer::bind(Binder& layout)
{
    LevelMapScreen::bind(layout);
    layout.member("fightCountLabel", m_fightCountLabel);
}

void EliteQuestMapLayer::lockToLevel(int level)
{
    m_lockLevel = proxy<EliteQuestProxy>().m_locateLevel = level;
}

void EliteQuestMapLayer::onEnter()
{
    LevelMapScreen::onEnter();
    EliteLevelButton::g_selectLevelId = m_lockLevel;
    FeatureUnlockCheck::instance().clearNewFeature(FeatureKey::EliteCampaign);
    initMap(proxy<EliteQuestProxy>().m_mapData);
    decodeLevelButtons();
    refreshMap();
    showMapIfReady();
}

/// So that the levels never show without the scenery around them, nor without their own pictures.
void EliteQuestMapLayer::showMapIfReady()
{
    m_scrollView->setVisible(!m_isSceneryInSightOnItsWay && !areLevelButtonsOnTheirWay());
}

/// Read as the first levels came near, the pictures of the level buttons cost the engine's thread some 170 million
/// instructions in the map's first opening. They come from the worker while the map waits out of sight, as its
/// scenery does, and the levels are added once they have come.
void EliteQuestMapLayer::decodeLevelButtons()
{
    std::vector<std::string> pictures{LevelButton::glowFirstPicture()};
    for (const char* layout : {MapLevelPoolMgr::kButtonLayout, MapLevelPoolMgr::kIdleAnimationLayout}) {
        for (std::string& picture : layoutPictureFiles(layout)) {
            if (std::ranges::find(pictures, picture) == pictures.end())
                pictures.push_back(std::move(picture));
        }
    }
    m_levelButtonPictures = make<PicturePreload>();
    m_levelButtonPictures->load(
        pictures, [this] { runOnEngineThread(callback(this, &EliteQuestMapLayer::onLevelButtonsDecoded)); },
        kSceneryAtOnceWhileHidden);
}

bool EliteQuestMapLayer::areLevelButtonsOnTheirWay() const
{
    return m_levelButtonPictures && m_levelButtonPictures->isLoading();
}

void EliteQuestMapLayer::onLevelButtonsDecoded()
{
    if (!isRunning())
        return;
    showMapIfReady();
    _refreshMapViewBounds();
}

void EliteQuestMapLayer::onTransitionFinished()
{
    reportScreenOpened(SceneId::EliteQuestMap);
    prepareCardsOfOpenLevels();
}

/// The card that rises above a tapped level, and the first of them the border sheet of large cards, would be decoded
/// on the engine's thread in the frame of the tap, 70 ms and more. Those of the open levels come from the worker.
void EliteQuestMapLayer::prepareCardsOfOpenLevels()
{
    std::vector<std::string> pictures = layoutPictureFiles(kInfoPanelLayout);
    for (const MapLevelNode& level : m_levels) {
        const auto* plot = configRow<qv_res::Plot>(level.levelId());
        if (!plot || plot->card1 == 0 || proxy<EliteQuestProxy>().getLevelState(level.levelId()) != LevelState::Open)
            continue;
        for (std::string& picture : QuestLevelButtonCard::picturesOf(plot->card1)) {
            if (std::ranges::find(pictures, picture) == pictures.end())
                pictures.push_back(std::move(picture));
        }
    }
    m_levelCards = make<PicturePreload>();
    m_levelCards->load(pictures, {}, kLevelPicturesAtOnce);
}

void EliteQuestMapLayer::onExit()
{
    if (!m_isLeaving)
        pushReturnPage();
    LevelMapScreen::onExit();
    MapLevelPoolMgr::instance().clearPool();
}

void EliteQuestMapLayer::goBack()
{
    m_isLeaving = true;
    LevelMapScreen::goBack();
}

void EliteQuestMapLayer::navigate()
{
    m_isLeaving = true;
    LevelMapScreen::navigate();
}

void EliteQuestMapLayer::buildLayers(const EliteMapData& map)
{
    const auto container = make<ParallaxNode>();
    container->setContentSize(map.size);
    for (const int layer : {kGround, kLevels, kForeground})
        container->addLayer(m_layers[layer] = make<Node>(), layer, {1, layer == kForeground ? kForegroundRate : 1});
    if (const auto summit = readLayout("quest_elite_top_animation.ccbi"))
        container->addLayer(summit, kSummit, {1, 1}, {map.size.width / 2, kSummitArea * kAreaHeight});

    m_scrollView = make<EliteScrollView>(m_listRect->contentSize(), map.origin.x);
    m_scrollView->setContainer(container);
    m_scrollView->addChild(m_layers[kBackground] = make<Node>(), -1);
    m_scrollView->setContentOffset(m_scrollView->maxContainerOffset());
    m_scrollView->setScrollDelegate(this);
    m_scrollView->setVisible(false);
    addMap(m_scrollView);
}

void EliteQuestMapLayer::initMap(const EliteMapData& map)
{
    buildLayers(map);
    for (int area = 0; area <= MapBgNode::kBottomPicture; ++area)
        m_scenery.push_back(std::make_unique<MapBgNode>(area));
    for (const EliteMapItemData& sprite : map.sprites)
        m_scenery.push_back(std::make_unique<MapSriteNode>(sprite));
    for (const EliteMapLevelData& level : map.levels)
        m_levels.emplace_back(level, m_listRect);
}

void EliteQuestMapLayer::refreshMap()
{
    if (!isRunning())
        return;
    const int selected = EliteLevelButton::g_selectLevelId;
    for (MapLevelNode& level : m_levels) {
        if (level.getVisible() && level.isOutdated())
            level.removeFromView();
    }
    EliteLevelButton::g_selectLevelId = selected;
    _locateAtUnlockLevel();
    _refreshMapViewBounds();
    _refreshFightCount();
}

void EliteQuestMapLayer::_locateAtUnlockLevel()
{
    const auto& elite = proxy<EliteQuestProxy>();
    // The screen may have opened before the server told the frontier.
    const int level = elite.m_locateLevel == EliteQuestProxy::kNotKnown ? elite.m_frontierLevel : elite.m_locateLevel;
    const auto* located = findIf(m_levels, [level](const MapLevelNode& node) { return node.levelId() == level; });
    if (!located)
        return;
    const float height = m_scrollView->viewSize().height;
    m_scrollView->stopScrolling();
    m_scrollView->setContentOffset(
        {0, std::max(height / 2 - located->item().position.y, height - m_scrollView->containerSize().height)});
}

void EliteQuestMapLayer::_refreshFightCount()
{
    m_fightCountLabel->setText(
        fmt::format("{}/{}", proxy<EliteQuestProxy>().getFightCountToday(), proxy<VIPProxy>().getVipPlayEliteTimes()));
}

void EliteQuestMapLayer::scrollViewDidScroll(ScrollView*)
{
    _refreshMapViewBounds();
}

void EliteQuestMapLayer::_refreshMapViewBounds()
{
    const float progress =
        m_scrollView->contentOffset().y / std::max(m_scrollView->containerSize().height, kAreaHeight);
    m_layers[kBackground]->setPositionY(progress * kBackgroundShare * MapBgNode::kBottomPicture * kAreaHeight);
    decodeSceneryNear();
    for (const auto& node : m_scenery)
        showIfNear(*node);
    if (areLevelButtonsOnTheirWay())
        return;
    for (MapLevelNode& level : m_levels)
        showIfNear(level);
}

/// Whether the node reaches into the areas of its layer near the window, or `margin` areas beyond them.
bool EliteQuestMapLayer::isNear(const MapNode& node, int margin) const
{
    const auto found = m_layers.find(node.item().layer);
    if (found == m_layers.end())
        return false;
    // One more area below: an item may reach into the area above its last.
    const float bottom = found->second->toLocal(m_scrollView->toWorld({})).y / kAreaHeight;
    const float top = bottom + m_scrollView->viewSize().height / kAreaHeight;
    return node.isInArea(static_cast<int>(bottom) - 1 - margin,
                         static_cast<int>(std::ceil(top)) + kAreasKeptAbove + margin);
}

void EliteQuestMapLayer::showIfNear(MapNode& node)
{
    const auto found = m_layers.find(node.item().layer);
    if (found == m_layers.end())
        return;
    const bool near = isNear(node, 0);
    if (near && !node.getVisible() && isDecoded(node))
        node.addToView(*found->second);
    else if (!near && node.getVisible())
        node.removeFromView();
}

/// A picture that the worker could not decode is left to the display, which reports it.
bool EliteQuestMapLayer::isDecoded(const MapNode& node) const
{
    const std::string& picture = node.picture();
    return picture.empty() || m_sceneryTried.contains(picture) || TextureCache::instance().find(picture);
}

/// Decoded on the engine's thread as they scrolled near, the scenery's pictures cost a frame tens of millions of
/// instructions, and the map's opening hundreds. Those near the window come from the worker first, then those a few
/// areas beyond it, so that a scroll finds them cached; a node shows once its picture has come.
void EliteQuestMapLayer::decodeSceneryNear()
{
    if (!m_sceneryOnItsWay.empty())
        return;
    std::vector<std::string> pictures;
    for (const int margin : {0, kAreasDecodedAhead}) {
        for (const auto& node : m_scenery) {
            const std::string& picture = node->picture();
            if (!node->getVisible() && isNear(*node, margin) && !isDecoded(*node) &&
                std::ranges::find(pictures, picture) == pictures.end())
                pictures.push_back(picture);
        }
        m_isSceneryInSightOnItsWay = margin == 0 && !pictures.empty();
        if (!pictures.empty())
            break;
    }
    if (!m_isSceneryInSightOnItsWay && pictures.size() > kMostDecodedAhead)
        pictures.resize(kMostDecodedAhead);
    if (pictures.empty())
        return;
    m_sceneryOnItsWay = pictures;
    const bool isShown = m_scrollView->isVisible() && isRunning();
    m_sceneryPictures = make<PicturePreload>();
    m_sceneryPictures->load(
        pictures, [this] { runOnEngineThread(callback(this, &EliteQuestMapLayer::onSceneryDecoded)); },
        isShown ? kSceneryAtOnceWhileShown : kSceneryAtOnceWhileHidden);
    // Files that the package lacks are not waited for.
    if (!m_sceneryPictures->isLoading())
        onSceneryDecoded();
}

void EliteQuestMapLayer::onSceneryDecoded()
{
    m_sceneryTried.insert(m_sceneryOnItsWay.begin(), m_sceneryOnItsWay.end());
    m_sceneryOnItsWay.clear();
    m_isSceneryInSightOnItsWay = false;
    if (!isRunning())
        return;
    showMapIfReady();
    _refreshMapViewBounds();
}

void EliteQuestMapLayer::popupLevelInfoPanel(int level)
{
    if (!m_infoPanel)
        m_infoPanel = readLayout<EliteLevelInfoLayer>(kInfoPanelLayout);
    const auto* plot = configRow<qv_res::Plot>(level);
    if (!m_infoPanel || !plot)
        return;
    m_infoPanel->setData(*plot, proxy<EliteQuestProxy>().getLevelState(level) == LevelState::Open);
    popupInfoPanel(m_infoPanel);
    raiseFightButtonIntoSight(level);
}

/// A level low in the window shows its fight button below the map's edge, under the buttons' bar: the map rises until
/// the button stands whole above it, as far as the map's foot allows.
void EliteQuestMapLayer::raiseFightButtonIntoSight(int level)
{
    Ref<EliteLevelButton> button;
    for (const auto& child : m_layers[kLevels]->children())
        if (const auto candidate = child.as<EliteLevelButton>(); candidate && candidate->levelId() == level)
            button = candidate;
    if (!button)
        return;
    const float edge = m_scrollView->toLocal({0, m_listRect->worldBox().minY()}).y;
    const float foot = m_scrollView->toLocal({0, button->fightButtonBox().minY()}).y;
    if (foot >= edge)
        return;
    const float offset = m_scrollView->contentOffset().y + edge - foot;
    m_scrollView->setContentOffset({0, std::min(offset, m_scrollView->maxContainerOffset().y)});
}
