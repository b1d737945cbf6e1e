#pragma once

#include "engine/render/Image.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <deque>
#include <functional>
#include <optional>

class QuestLevelButton;

/// The tall picture of one chapter: background tiles, the path, the ten levels and the treasures.
class QuestLevelLayer : public engine::Layer {
public:
    static std::string layoutOf(int drama);
    /// What create() and loadBackground() read of a chapter, apart from the tiles, so that they can be decoded ahead.
    static std::vector<std::string> picturesOf(int drama);
    /// Null if the chapter has no picture.
    static engine::Ref<QuestLevelLayer> create(int drama, engine::Node* visibleRect);
    ~QuestLevelLayer() override;

    /// How far the background reaches below this layer's origin.
    float margin() const { return -m_background.minY(); }
    /// Shows the path, and the tiles as they are decoded on the worker, those in sight first; the picture stays out of
    /// sight until those have come, so that it never shows without its background. `whenLoaded` follows the last tile.
    void loadBackground(std::function<void()> whenLoaded = {});
    /// Null if the chapter has no such level.
    QuestLevelButton* buttonOf(int level) const;
    /// What the cards that rise above the open levels of a chapter read, so that a tap on one need not decode them.
    static std::vector<std::string> cardPicturesOfOpenLevels(int drama);
    /// Makes the card of an open level that lacks it. Returns whether there was one.
    bool buildCardOfOpenLevel();
    /// Has the pictures that it shows, but for the tiles, take their places in the renderer's atlas now rather than
    /// earn them by being drawn, each with a draw call of its own until then; as it shows, and as a selection does.
    void prepareAtlasPlaces();
    void refreshQuestStar();
    void refreshTreasure();

    void visit(engine::Renderer& renderer, const engine::Affine& parentToWorld) override;

private:
    std::vector<QuestLevelButton*> buttons() const;
    int tileCount() const;
    std::string tileFile(int position) const;
    static std::string pathLayoutOf(int drama);
    void requestTiles();
    void takeTile(int position, std::optional<engine::Image> pixels);
    void show();
    void tellIfBackgroundLoaded();
    void keepTilesNearInRing();
    void showTilesInSight();
    void loadPath();

    struct Tile {
        engine::Ref<engine::Sprite> sprite;
        std::optional<engine::Image> pixels; ///< Held while the picture stands, to be written into the ring again.
        engine::Ref<engine::Texture> own;    ///< What it draws from where the ring cannot hold it.
        int position = 0;
    };

    Tile& addTile(int position);
    Tile* tileAt(int position);
    bool writeInRing(const Tile& tile);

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
    std::function<void()> m_whenBackgroundLoaded;
};
