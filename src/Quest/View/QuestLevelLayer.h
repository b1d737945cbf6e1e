#pragma once

#include "engine/scene/Layer.h"

#include <deque>

class QuestLevelButton;

/// The tall picture of one chapter: background tiles, the path, the ten levels and the treasures.
class QuestLevelLayer : public engine::Layer {
public:
    static std::string layoutOf(int drama);
    /// Null if the chapter has no picture.
    static engine::Ref<QuestLevelLayer> create(int drama, engine::Node* visibleRect);

    /// How far the background reaches below this layer's origin.
    float margin() const { return -m_background.minY(); }
    /// Makes the tiles that are in sight as soon as they are decoded, and the others one to a frame.
    void loadBackground();
    /// Null if the chapter has no such level.
    QuestLevelButton* buttonOf(int level) const;
    void refreshQuestStar();
    void refreshTreasure();

private:
    std::vector<QuestLevelButton*> buttons() const;
    int tileCount() const;
    std::string tileFile(int position) const;
    void showTile(int position);
    void addTile(int position);
    void _loadBack();
    void loadPath();

    /// The first picture of a run leaves even its path for later, so that the screen opens without a stall.
    static inline bool m_isFirstLoad = true;

    int m_drama = 0;
    engine::Rect m_background;
    engine::Weak<engine::Node> m_visibleRect;
    engine::Ref<engine::Node> m_tiles, m_pathNode;
    std::deque<int> m_pendingTiles; ///< Counted from the bottom, from 1.
    int m_awaitedTiles = 0;         ///< In sight, and still being decoded.
};
