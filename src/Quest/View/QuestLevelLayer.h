#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <deque>
#include <functional>
#include <set>

class QuestLevelButton;

/// The tall picture of one chapter: background tiles, the path, the ten levels and the treasures.
class QuestLevelLayer : public engine::Layer {
public:
    static std::string layoutOf(int drama);
    /// What create() and loadBackground() read of a chapter, apart from the tiles, so that they can be decoded ahead.
    static std::vector<std::string> picturesOf(int drama);
    /// Null if the chapter has no picture.
    static engine::Ref<QuestLevelLayer> create(int drama, engine::Node* visibleRect);

    /// How far the background reaches below this layer's origin.
    float margin() const { return -m_background.minY(); }
    /// Shows the path, and the tiles as they are decoded on the worker, those in sight first; the picture stays out of
    /// sight until those have come, so that it never shows without its background. `whenLoaded` follows the last tile.
    void loadBackground(std::function<void()> whenLoaded = {});
    /// Null if the chapter has no such level.
    QuestLevelButton* buttonOf(int level) const;
    /// What the cards that rise above the open levels read, so that a tap on one need not decode them.
    std::vector<std::string> cardPicturesOfOpenLevels() const;
    /// Makes the card of an open level that lacks it. Returns whether there was one.
    bool buildCardOfOpenLevel();
    void refreshQuestStar();
    void refreshTreasure();

    void visit(engine::Renderer& renderer, const engine::Affine& parentToWorld) override;

private:
    std::vector<QuestLevelButton*> buttons() const;
    int tileCount() const;
    std::string tileFile(int position) const;
    static std::string pathLayoutOf(int drama);
    void requestTiles();
    /// Has the worker decode a tile in sight that the ring lacks, for the ring. Returns whether there was one.
    bool requestTileForRing();
    void tellIfBackgroundLoaded();
    void addTile(int position, const engine::Texture* tile);
    void showTilesInSight();
    void loadPath();

    struct Tile {
        engine::Ref<engine::Sprite> sprite;
        engine::Ref<engine::Texture> own; ///< What it draws from while the ring lacks it.
        int position = 0;
    };

    int m_drama = 0;
    engine::Rect m_background;
    engine::Weak<engine::Node> m_visibleRect;
    engine::Ref<engine::Node> m_tiles, m_pathNode;
    std::deque<int> m_pendingTiles; ///< Counted from the bottom, from 1; those in sight first.
    int m_tilesInSight = 0;         ///< Of those pending or on their way.
    int m_tilesInSightToAsk = 0;    ///< Of those pending.
    int m_extraAtFirst = 0;
    int m_tilesOnTheirWay = 0;
    std::vector<Tile> m_shownTiles;
    bool m_isRingTileOnItsWay = false;
    std::set<int> m_tilesNotForRing; ///< Positions whose files the ring cannot take.
    std::function<void()> m_whenBackgroundLoaded;
};
