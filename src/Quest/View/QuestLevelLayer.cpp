#include "Quest/View/QuestLevelLayer.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/Util/Find.h"
#include "Common/Util/Layouts.h"
#include "Main/Game.h"
#include "Quest/View/QuestLevelButton.h"
#include "Quest/View/QuestLevelTreasure.h"
#include "Quest/View/TileRing.h"
#include "engine/layout/LayoutFiles.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr int kBackgroundTag = -10000;
constexpr int kTreasureTag = 100;
constexpr int kSegmentsTag = -100;
constexpr int kTilesZ = -2;
constexpr int kPathZ = -1;
constexpr float kTileHeight = 175;
constexpr int kFewestTiles = 20;
constexpr std::uint8_t kUntroddenOpacity = 128;
constexpr int kTilesAtOnceWhileHidden = 2;
constexpr int kTilesAtOnceWhileShown = 1;

bool liesInSight(const Node& tile, const Rect& window)
{
    const Rect box = tile.worldBox();
    return box.maxY() > window.minY() && box.minY() < window.maxY();
}

/// The way from level 3 to level 4 has the tag 1030104.
int segmentTag(int fromLevel, int toLevel)
{
    return 1'000'100 + fromLevel % 100 * 10'000 + toLevel % 100;
}

} // namespace

std::string QuestLevelLayer::layoutOf(int drama)
{
    return fmt::format("quest_list_ditu_{}.ccbi", drama);
}

std::vector<std::string> QuestLevelLayer::picturesOf(int drama)
{
    std::vector<std::string> pictures = layoutPictureFiles(layoutOf(drama));
    for (std::string& picture : layoutPictureFiles(pathLayoutOf(drama)))
        pictures.push_back(std::move(picture));
    pictures.push_back(LevelButton::glowFirstPicture());
    return pictures;
}

Ref<QuestLevelLayer> QuestLevelLayer::create(int drama, Node* visibleRect)
{
    const auto picture = readLayout<QuestLevelLayer, QuestLevelButton, QuestLevelTreasure>(layoutOf(drama));
    const Node* background = picture ? picture->childByTag(kBackgroundTag) : nullptr;
    if (!background)
        return nullptr;
    picture->m_drama = drama;
    picture->m_visibleRect = visibleRect;
    picture->m_background = background->boundingBox();
    picture->setContentSize(picture->m_background.size);
    picture->m_tiles = make<Node>();
    picture->addChild(picture->m_tiles, kTilesZ);
    for (QuestLevelButton* button : picture->buttons())
        button->setVisibleRect(visibleRect);
    return picture;
}

std::vector<std::string> QuestLevelLayer::cardPicturesOfOpenLevels() const
{
    std::vector<std::string> pictures;
    for (const QuestLevelButton* button : buttons()) {
        if (button->state() != LevelState::Open || button->cardId() == 0)
            continue;
        for (std::string& picture : QuestLevelButtonCard::picturesOf(button->cardId()))
            pictures.push_back(std::move(picture));
    }
    return pictures;
}

bool QuestLevelLayer::buildCardOfOpenLevel()
{
    return std::ranges::any_of(
        buttons(), [](QuestLevelButton* button) { return button->state() == LevelState::Open && button->buildCard(); });
}

std::vector<QuestLevelButton*> QuestLevelLayer::buttons() const
{
    std::vector<QuestLevelButton*> found;
    for (const auto& child : children()) {
        if (const auto button = child.as<QuestLevelButton>())
            found.push_back(button);
    }
    return found;
}

QuestLevelButton* QuestLevelLayer::buttonOf(int level) const
{
    return childByTag<QuestLevelButton>(level);
}

int QuestLevelLayer::tileCount() const
{
    return std::max(static_cast<int>(m_background.size.height / kTileHeight), kFewestTiles);
}

void QuestLevelLayer::loadBackground(std::function<void()> whenLoaded)
{
    m_whenBackgroundLoaded = std::move(whenLoaded);
    const float windowBottom = -position().y - m_background.minY();
    const float windowTop = windowBottom + m_visibleRect->contentSize().height;
    std::vector<int> outOfSight;
    for (int position = 1; position <= tileCount(); ++position) {
        const float top = float(position) * kTileHeight;
        if (top > windowBottom && top - kTileHeight < windowTop)
            m_pendingTiles.push_back(position);
        else
            outOfSight.push_back(position);
    }
    m_tilesInSight = m_tilesInSightToAsk = static_cast<int>(m_pendingTiles.size());
    m_extraAtFirst = m_tilesInSight > 2 && m_tilesInSight % 2 == 0 ? 1 : 0;
    m_pendingTiles.insert(m_pendingTiles.end(), outOfSight.begin(), outOfSight.end());
    setVisible(m_tilesInSight == 0);
    loadPath();
    requestTiles();
    tellIfBackgroundLoaded();
}

void QuestLevelLayer::tellIfBackgroundLoaded()
{
    if (m_pendingTiles.empty() && m_tilesOnTheirWay == 0 && !m_isRingTileOnItsWay) {
        if (auto whenLoaded = std::exchange(m_whenBackgroundLoaded, nullptr))
            whenLoaded();
    }
}

std::string QuestLevelLayer::tileFile(int position) const
{
    // The files are numbered from the top.
    return fmt::format("allinternal/map/ditu_{0}/ditu_{0}_{1:02}.jpg", m_drama, tileCount() - position + 1);
}

/// Uploading a tile costs a software driver the better part of a millisecond, and the worker hands over together what
/// it finishes together; so few are asked for at once, and fewer once the picture shows and is drawn. While it waits
/// out of sight, only the tiles in sight are asked for, and the first time one more if their number is even, so that
/// the frame that shows the picture, and draws the whole of it for the first time, uploads only the last of them:
/// with two uploads as well, it would be one of the slowest frames of the map.
///
/// Once it shows, a tile in sight that the ring lacks is decoded for it before the next tile out of sight that the
/// cache lacks; cached tiles, which need no upload, come at once.
void QuestLevelLayer::requestTiles()
{
    const bool isWaiting = m_tilesInSight > 0;
    if (!isWaiting && m_tilesOnTheirWay == 0 && !m_isRingTileOnItsWay)
        requestTileForRing();
    const int mostAtOnce =
        isWaiting ? kTilesAtOnceWhileHidden + std::exchange(m_extraAtFirst, 0) : kTilesAtOnceWhileShown;
    while (!m_pendingTiles.empty() && (!isWaiting || m_tilesInSightToAsk > 0)) {
        const int position = m_pendingTiles.front();
        const bool isCached = TextureCache::instance().find(tileFile(position));
        if (!isCached && (m_tilesOnTheirWay >= mostAtOnce || m_isRingTileOnItsWay))
            break;
        m_pendingTiles.pop_front();
        ++m_tilesOnTheirWay;
        if (m_tilesInSightToAsk > 0)
            --m_tilesInSightToAsk;
        TextureCache::instance().loadAsync(tileFile(position), this, [this, position](Texture* tile) {
            --m_tilesOnTheirWay;
            addTile(position, tile);
            // Drawn once a frame, a tile never earns a place in the atlas; on offer for one, it would keep its pixels.
            if (tile)
                tile->dropPixels();
            if (m_tilesInSight > 0 && --m_tilesInSight == 0)
                setVisible(true);
            requestTiles();
            tellIfBackgroundLoaded();
        });
    }
}

bool QuestLevelLayer::requestTileForRing()
{
    if (!m_visibleRect || !Renderer::context())
        return false;
    const Rect window = m_visibleRect->worldBox();
    std::vector<const Tile*> inSight;
    for (const Tile& tile : m_shownTiles) {
        if (liesInSight(*tile.sprite, window))
            inSight.push_back(&tile);
    }
    // Two that share a slot would write over each other in turn.
    const auto sharesASlot = [&](const Tile& tile) {
        return std::ranges::count_if(inSight, [&](const Tile* other) {
                   return TileRing::slotOf(other->position) == TileRing::slotOf(tile.position);
               }) > 1;
    };
    const auto lacking = std::ranges::find_if(inSight, [&](const Tile* tile) {
        return !TileRing::instance().find(tileFile(tile->position), tile->position) && !sharesASlot(*tile) &&
               !m_tilesNotForRing.contains(tile->position);
    });
    if (lacking == inSight.end())
        return false;
    m_isRingTileOnItsWay = true;
    TextureCache::instance().decodeAsync(
        tileFile((*lacking)->position), this, [this, position = (*lacking)->position](std::optional<Image> pixels) {
            m_isRingTileOnItsWay = false;
            // One that cannot be read, or is not of a tile's size, is not asked for again: it draws from its own.
            if (!pixels || (!TileRing::instance().write(tileFile(position), position, *pixels) && Renderer::context()))
                m_tilesNotForRing.insert(position);
            requestTiles();
            tellIfBackgroundLoaded();
        });
    return true;
}

/// A tile that comes while the picture waits out of sight goes into the ring at once, but for the last of those in
/// sight, which comes in the frame that shows the picture, and so waits for a frame of its own.
void QuestLevelLayer::addTile(int position, const Texture* tile)
{
    const auto sprite = Sprite::create(tileFile(position));
    sprite->setAnchor({0.5f, 0});
    sprite->setPosition(m_background.center().x, m_background.minY() + float(position - 1) * kTileHeight);
    m_tiles->addChild(sprite);
    m_shownTiles.push_back({sprite, sprite->texture(), position});
    if (tile && !tile->pixels().empty() && m_tilesInSight > 1 && m_visibleRect &&
        liesInSight(*sprite, m_visibleRect->worldBox()))
        TileRing::instance().write(tileFile(position), position, tile->pixels());
}

void QuestLevelLayer::visit(Renderer& renderer, const Affine& parentToWorld)
{
    showTilesInSight();
    Layer::visit(renderer, parentToWorld);
}

/// The window clips the others away, but each would still cost a draw call of its own. Those in sight draw from the
/// ring where it holds them, and so take one call between them.
void QuestLevelLayer::showTilesInSight()
{
    if (!m_visibleRect)
        return;
    const Rect window = m_visibleRect->worldBox();
    bool lacksAny = false;
    for (Tile& tile : m_shownTiles) {
        const bool inSight = liesInSight(*tile.sprite, window);
        tile.sprite->setVisible(inSight);
        if (!inSight)
            continue;
        const auto inRing = TileRing::instance().find(tileFile(tile.position), tile.position);
        const SpriteFrame frame = inRing ? *inRing : SpriteFrame::whole(tile.own);
        if (tile.sprite->texture() != frame.texture.get() || tile.sprite->textureRect() != frame.rect)
            tile.sprite->setFrame(frame);
        lacksAny = lacksAny || !inRing;
    }
    // After a scroll, or a lost GL context.
    if (lacksAny && isVisible())
        requestTiles();
}

std::string QuestLevelLayer::pathLayoutOf(int drama)
{
    return fmt::format("quest_list_ditu_{}_luxian.ccbi", drama);
}

void QuestLevelLayer::loadPath()
{
    m_pathNode = readLayout(pathLayoutOf(m_drama));
    const Node* segments = m_pathNode ? m_pathNode->childByTag(kSegmentsTag) : nullptr;
    if (!segments)
        return;
    addChild(m_pathNode, kPathZ);
    for (const QuestLevelButton* button : buttons()) {
        const auto* plot = button->isTreasureVisible() ? configRow<qv_res::Plot>(button->levelId()) : nullptr;
        if (!plot)
            continue;
        for (const int link : {+plot->link1, +plot->link2, +plot->link3, +plot->link4}) {
            if (Node* segment = segments->childByTag(segmentTag(plot->id, link))) {
                segment->setVisible(true);
                segment->setOpacity(button->state() == LevelState::Open ? kUntroddenOpacity : kOpaque);
            }
        }
    }
}

void QuestLevelLayer::refreshQuestStar()
{
    for (QuestLevelButton* button : buttons()) {
        const int index = (button->levelId() - 1) % QuestProxy::kLevelsPerDrama;
        if (const int* stars = elementAt(proxy<QuestProxy>().m_levelStars, index))
            button->refreshStar(*stars);
    }
}

void QuestLevelLayer::refreshTreasure()
{
    auto* treasure = childByTag<QuestLevelTreasure>(kTreasureTag);
    if (!treasure)
        return;
    const auto* lastLevel = buttonOf(QuestProxy::levelId(m_drama, QuestProxy::kLevelsPerDrama));
    if ((lastLevel && !lastLevel->isTreasureVisible()) || proxy<QuestProxy>().m_levelStars.empty())
        treasure->setTreasureInvisible();
    else
        treasure->refresh();
}
