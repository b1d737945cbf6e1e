/*
 * Gives each thing on the map a range of areas when it is built, and a display node only between
 * addToView() and removeFromView(). Pictures become sprites from the texture cache, while unlocked
 * levels borrow a button from the pool and hand it back on leaving. The pool reads a layout only
 * when it has nothing idle.
 */
#include "QuestElite/View/MapNodes.h"

#include "Common/Util/Layouts.h"
#include "Main/Game.h"
#include "QuestElite/Model/EliteQuestProxy.h"
#include "QuestElite/View/EliteLevelButton.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

constexpr float kAreaHeight = EliteMapData::kAreaHeight;
constexpr int kMostAreas = 10;
constexpr std::size_t kMostIdleButtons = 40;
constexpr std::size_t kMostIdleAnimations = 5;

template <class T>
Ref<T> takeOrRead(std::vector<Ref<Node>>& idle, std::string_view layout)
{
    if (idle.empty())
        return readLayout<T>(layout);
    // Moved out of the pool, so that one node can never be handed to two users.
    const Ref<Node> node = std::move(idle.back());
    idle.pop_back();
    return node.as<T>();
}

void keep(std::vector<Ref<Node>>& idle, Node* node, std::size_t most)
{
    // Beyond the limit the node is simply not kept, and goes when its last reference does.
    if (node && idle.size() < most)
        idle.emplace_back(node);
}

} // namespace

MapNode::MapNode(const EliteMapItemData& item) : m_item(item)
{
    // In units of kAreaHeight, an item at y 4.2 with height 2.5 takes ceil(2.5) = 3 areas, 4 to 6.
    // An item without height still gets one area, the one it stands in.
    const int count = static_cast<int>(std::clamp<float>(std::ceil(item.size.height / kAreaHeight), 0, kMostAreas));
    m_firstArea = static_cast<int>(item.position.y / kAreaHeight);
    if (count == 0)
        m_firstArea = std::min(m_firstArea, EliteMapData::kAreaCount);
    m_lastArea = m_firstArea + std::max(count - 1, 0);
}

const std::string& MapNode::picture() const
{
    static const std::string none;
    return none;
}

void MapNode::addToView(Node& layer)
{
    // Set even when _createDisplay() gives null, so a locked level counts as in view without
    // having a node.
    m_isVisible = true;
    m_display = _createDisplay();
    layer.addChild(m_display);
}

void MapNode::removeFromView()
{
    m_isVisible = false;
    // `m_display` is emptied first, and the local reference keeps the node alive until it has left
    // its parent. A second call finds nothing to remove.
    if (const auto display = std::exchange(m_display, nullptr))
        display->removeFromParent();
}

Ref<Node> MapSriteNode::_createDisplay()
{
    Texture* texture = TextureCache::instance().load(item().imgPath);
    if (!texture)
        return nullptr;
    const auto sprite = make<Sprite>(texture);
    sprite->setAnchor({0, 0});
    sprite->setPosition(item().position);
    sprite->setZOrder(item().tag);
    return sprite;
}

// Picture numbers fall as areas rise: area 0 shows 52, area 3 shows 49. The size is one area high,
// so that the tile belongs to a single area.
MapBgNode::MapBgNode(int area)
    : MapSriteNode({.position = {0, float(area) * kAreaHeight},
                    .size = {0, kAreaHeight},
                    .imgPath = fmt::format("allinternal/map/elite_{}/mapBg/elite_map_bg_{:02}.jpg",
                                           EliteQuestProxy::kMap, kBottomPicture - area)})
{}

MapLevelNode::MapLevelNode(const EliteMapLevelData& level, Node* visibleRect)
    : MapNode(level), m_levelId(level.levelId), m_visibleRect(visibleRect)
{}

bool MapLevelNode::isOutdated() const
{
    // No button stands for Locked, because _createDisplay() makes none for such a level. A level
    // unlocked while in view therefore counts as outdated.
    const auto button = m_display.as<EliteLevelButton>();
    return (button ? button->state() : LevelState::Locked) != proxy<EliteQuestProxy>().getLevelState(m_levelId);
}

Ref<Node> MapLevelNode::_createDisplay()
{
    if (proxy<EliteQuestProxy>().getLevelState(m_levelId) == LevelState::Locked)
        return nullptr;
    const auto button = MapLevelPoolMgr::instance().getLevelButton();
    if (!button) {
        logError("error, failed to get levelButton from MapLevelPoolMgr");
        return nullptr;
    }
    button->setVisibleRect(m_visibleRect);
    button->setLevel(m_levelId, item().position);
    return button;
}

void MapLevelNode::removeFromView()
{
    // Fetched before the base call, which empties `m_display`. That call also takes the button off
    // its layer, so it enters the pool without a parent.
    const auto button = m_display.as<EliteLevelButton>();
    MapNode::removeFromView();
    if (button) {
        button->recycleLevelAm();
        MapLevelPoolMgr::instance().recycleIntoPool(button);
    }
}

Ref<EliteLevelButton> MapLevelPoolMgr::getLevelButton()
{
    return takeOrRead<EliteLevelButton>(m_buttons, kButtonLayout);
}

Ref<EliteLevelNormalAm> MapLevelPoolMgr::getLevelNormalAm()
{
    return takeOrRead<EliteLevelNormalAm>(m_animations, kIdleAnimationLayout);
}

void MapLevelPoolMgr::recycleIntoPool(EliteLevelButton* button)
{
    keep(m_buttons, button, kMostIdleButtons);
}

void MapLevelPoolMgr::recycleLevelAmIntoPool(EliteLevelNormalAm* animation)
{
    keep(m_animations, animation, kMostIdleAnimations);
}

void MapLevelPoolMgr::clearPool()
{
    m_buttons.clear();
    m_animations.clear();
}
