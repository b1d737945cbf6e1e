// The things on the elite map. The map is far taller than the screen, so each has a display only while it is near.
#pragma once

#include "QuestElite/Model/EliteMapData.h"
#include "engine/base/Singleton.h"
#include "engine/scene/Node.h"

class EliteLevelButton;
class EliteLevelNormalAm;

class MapNode {
public:
    explicit MapNode(const EliteMapItemData& item);
    virtual ~MapNode() = default;

    const EliteMapItemData& item() const { return m_item; }
    /// The picture that the display shows, which the map has decoded on the worker first; empty for none.
    virtual const std::string& picture() const;
    /// Both ends are included.
    bool isInArea(int low, int high) const { return m_firstArea <= high && m_lastArea >= low; }
    bool getVisible() const { return m_isVisible; }
    void addToView(engine::Node& layer);
    virtual void removeFromView();

protected:
    /// Null for a thing that cannot be shown.
    virtual engine::Ref<engine::Node> _createDisplay() = 0;

    engine::Ref<engine::Node> m_display;

private:
    EliteMapItemData m_item;
    int m_firstArea = 0;
    int m_lastArea = 0;
    bool m_isVisible = false;
};

class MapSriteNode : public MapNode {
public:
    using MapNode::MapNode;

    const std::string& picture() const override { return item().imgPath; }

private:
    engine::Ref<engine::Node> _createDisplay() override;
};

/// The background tile of one area.
class MapBgNode : public MapSriteNode {
public:
    /// The pictures are numbered downwards from this at the bottom. The areas above picture 0 have none.
    static constexpr int kBottomPicture = 52;

    explicit MapBgNode(int area);
};

class MapLevelNode : public MapNode {
public:
    /// `visibleRect` covers what can be seen of the map.
    MapLevelNode(const EliteMapLevelData& level, engine::Node* visibleRect);

    int levelId() const { return m_levelId; }
    /// Whether the level's state has changed since it was added to the view.
    bool isOutdated() const;
    void removeFromView() override;

private:
    engine::Ref<engine::Node> _createDisplay() override;

    int m_levelId;
    engine::Weak<engine::Node> m_visibleRect;
};

/// Keeps the level buttons and idle animations that have scrolled away, for the next that scroll in.
class MapLevelPoolMgr : public engine::Singleton<MapLevelPoolMgr> {
public:
    static constexpr const char* kButtonLayout = "quest_elite_level_button.ccbi";
    static constexpr const char* kIdleAnimationLayout = "quest_elite_level_am.ccbi";

    // Null if the layout cannot be read.
    engine::Ref<EliteLevelButton> getLevelButton();
    engine::Ref<EliteLevelNormalAm> getLevelNormalAm();

    void recycleIntoPool(EliteLevelButton* button);
    void recycleLevelAmIntoPool(EliteLevelNormalAm* animation);
    void clearPool();

private:
    std::vector<engine::Ref<engine::Node>> m_buttons, m_animations;
};
