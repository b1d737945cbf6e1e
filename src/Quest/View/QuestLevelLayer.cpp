#include "Quest/View/QuestLevelLayer.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/Util/AtlasPlaces.h"
#include "Common/Util/Find.h"
#include "Common/Util/Layouts.h"
#include "Main/Game.h"
#include "Quest/View/LevelMapScreen.h"
#include "Quest/View/QuestLevelButton.h"
#include "Quest/View/QuestLevelTreasure.h"
#include "Quest/View/TileRing.h"
#include "engine/io/WorkerThread.h"
#include "engine/layout/LayoutFiles.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <limits>
#include <utility>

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

bool liesInSight(const Node& tile, const Rect& window)
{
    const Rect box = tile.worldBox();
    return box.maxY() > window.minY() && box.minY() < window.maxY();
}

/// Where the tiles' pixels go when the picture does: handing back to the system the half a megabyte of each, some
/// 10 MB for a chapter, took the engine's thread 1.3 to 2.3 ms, most often in the frame that opens a fight.
WorkerThread& pixelsLetGo()
{
    static WorkerThread worker;
    return worker;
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

QuestLevelLayer::~QuestLevelLayer()
{
    std::vector<Image> pixels;
    for (Tile& tile : m_shownTiles) {
        if (tile.pixels)
            pixels.push_back(std::move(*std::exchange(tile.pixels, std::nullopt)));
    }
    if (!pixels.empty())
        pixelsLetGo().run(
            [pixels = std::move(pixels)]() mutable {
                pixels.clear();
                return true;
            },
            [](bool) {});
}

std::vector<std::string> QuestLevelLayer::cardPicturesOfOpenLevels(int drama)
{
    const auto& quest = proxy<QuestProxy>();
    const auto& plots = configTable<qv_res::Plot>();
    std::vector<std::string> pictures;
    for (int number = 1; number <= QuestProxy::kLevelsPerDrama; ++number) {
        const int level = QuestProxy::levelId(drama, number);
        const auto* plot = plots.find(level);
        if (!plot || plot->cardID == 0 || !quest.isOpenLevel(drama, level))
            continue;
        for (std::string& picture : QuestLevelButtonCard::picturesOf(plot->cardID))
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
        if (top <= windowBottom || top - kTileHeight >= windowTop)
            outOfSight.push_back(position);
        else if (TileRing::instance().find(tileFile(position), position))
            addTile(position); // Shown again: its pixels still come, for when a scroll writes over its slot.
        else
            m_pendingTiles.push_back(position);
    }
    m_tilesInSight = m_tilesInSightToAsk = static_cast<int>(m_pendingTiles.size());
    m_extraAtFirst = m_tilesInSight > 2 && m_tilesInSight % 2 == 0 ? 1 : 0;
    for (const Tile& tile : m_shownTiles)
        m_pendingTiles.push_back(tile.position);
    // Those nearest the window first, which a scroll reaches first.
    const float windowMiddle = (windowBottom + windowTop) / 2;
    std::ranges::stable_sort(
        outOfSight, {}, [&](int position) { return std::abs((float(position) - 0.5f) * kTileHeight - windowMiddle); });
    m_pendingTiles.insert(m_pendingTiles.end(), outOfSight.begin(), outOfSight.end());
    setVisible(false);
    loadPath();
    if (m_tilesInSight == 0)
        show();
    schedule(&QuestLevelLayer::keepTilesNearInRing);
    requestTiles();
    tellIfBackgroundLoaded();
}

void QuestLevelLayer::tellIfBackgroundLoaded()
{
    if (m_pendingTiles.empty() && m_tilesOnTheirWay == 0) {
        if (auto whenLoaded = std::exchange(m_whenBackgroundLoaded, nullptr))
            whenLoaded();
    }
}

std::string QuestLevelLayer::tileFile(int position) const
{
    // The files are numbered from the top.
    return fmt::format("allinternal/map/ditu_{0}/ditu_{0}_{1:02}.jpg", m_drama, tileCount() - position + 1);
}

/// Writing a tile into the ring costs a software driver about a million instructions, and the worker hands over
/// together what it finishes together; so while the picture waits out of sight, only the tiles in sight are asked for,
/// a few at a time, and the first time one more if their number is even, so that the frame that writes the last of
/// them writes only that one. The others are asked for all at once when it shows, and are only held: none is uploaded
/// as a texture of its own, which had cost as much again in each of the frames after the picture showed.
void QuestLevelLayer::requestTiles()
{
    const bool isWaiting = m_tilesInSight > 0;
    const int mostAtOnce =
        isWaiting ? kTilesAtOnceWhileHidden + std::exchange(m_extraAtFirst, 0) : std::numeric_limits<int>::max();
    while (!m_pendingTiles.empty() && (!isWaiting || m_tilesInSightToAsk > 0) && m_tilesOnTheirWay < mostAtOnce) {
        const int position = m_pendingTiles.front();
        m_pendingTiles.pop_front();
        ++m_tilesOnTheirWay;
        if (m_tilesInSightToAsk > 0)
            --m_tilesInSightToAsk;
        TextureCache::instance().decodeAsync(tileFile(position), this, [this, position](std::optional<Image> pixels) {
            --m_tilesOnTheirWay;
            takeTile(position, std::move(pixels));
            requestTiles();
            tellIfBackgroundLoaded();
        });
    }
}

/// One that cannot be read, or is not of a tile's size, shows nothing, and is not read again.
void QuestLevelLayer::takeTile(int position, std::optional<Image> pixels)
{
    Tile* tile = tileAt(position);
    if (!tile)
        tile = &addTile(position);
    if (pixels && pixels->width() == TileRing::kTileWidth && pixels->height() == TileRing::kTileHeight)
        tile->pixels = std::move(pixels);
    if (m_tilesInSight == 0)
        return;
    writeInRing(*tile);
    if (--m_tilesInSight > 0)
        return;
    // In a frame of its own: the frame that wrote the last tile in sight would also draw all of the picture.
    scheduleOnce(&QuestLevelLayer::show);
}

void QuestLevelLayer::show()
{
    setVisible(true);
    showTilesInSight();
    prepareAtlasPlaces();
}

QuestLevelLayer::Tile& QuestLevelLayer::addTile(int position)
{
    const auto sprite = make<Sprite>();
    sprite->setFixedSize({TileRing::kTileWidth, TileRing::kTileHeight});
    sprite->setAnchor({0.5f, 0});
    sprite->setPosition(m_background.center().x, m_background.minY() + float(position - 1) * kTileHeight);
    sprite->setVisible(false);
    m_tiles->addChild(sprite);
    return m_shownTiles.emplace_back(Tile{sprite, std::nullopt, nullptr, position});
}

QuestLevelLayer::Tile* QuestLevelLayer::tileAt(int position)
{
    const auto found = std::ranges::find(m_shownTiles, position, &Tile::position);
    return found == m_shownTiles.end() ? nullptr : &*found;
}

bool QuestLevelLayer::writeInRing(const Tile& tile)
{
    return tile.pixels && TileRing::instance().write(tileFile(tile.position), tile.position, *tile.pixels);
}

/// The tiles in sight, and those within a tile of the window, which a scroll in this frame may bring in, are kept in
/// the ring before the drawing begins; what the worker has not yet handed over waits for it.
void QuestLevelLayer::keepTilesNearInRing()
{
    if (!m_visibleRect || !isVisible() || !Renderer::context())
        return;
    const Rect window = m_visibleRect->worldBox();
    const Rect near(window.minX(), window.minY() - kTileHeight, window.size.width,
                    window.size.height + 2 * kTileHeight);
    std::vector<Tile*> nearTiles;
    for (Tile& tile : m_shownTiles) {
        if (liesInSight(*tile.sprite, near))
            nearTiles.push_back(&tile);
    }
    // Two that share a slot would write over each other in turn: one in sight goes before one merely near, and of two
    // in sight, both draw from textures of their own.
    const auto sharesASlot = [&](const Tile& tile, bool inSight) {
        return std::ranges::any_of(nearTiles, [&](const Tile* other) {
            return other != &tile && TileRing::slotOf(other->position) == TileRing::slotOf(tile.position) &&
                   (!inSight || liesInSight(*other->sprite, window));
        });
    };
    // Those merely near, one to a frame, as the worker may hand over several together, and none in a frame that has
    // written enough ahead already.
    bool wroteNear = false;
    for (Tile* tile : nearTiles) {
        const bool inSight = liesInSight(*tile->sprite, window);
        if ((!inSight && wroteNear) || sharesASlot(*tile, inSight) ||
            TileRing::instance().find(tileFile(tile->position), tile->position))
            continue;
        constexpr long kTilePixels = long{TileRing::kTileWidth} * TileRing::kTileHeight;
        if (!inSight && (!tile->pixels || !Renderer::instance().mayWriteAhead(kTilePixels)))
            continue;
        if (writeInRing(*tile))
            wroteNear = wroteNear || !inSight;
    }
    showTilesInSight();
}

void QuestLevelLayer::prepareAtlasPlaces()
{
    ::prepareAtlasPlaces(*this, m_tiles.get(), kMostPixelsPlacedAhead);
}

void QuestLevelLayer::visit(Renderer& renderer, const Affine& parentToWorld)
{
    showTilesInSight();
    Layer::visit(renderer, parentToWorld);
}

/// The window clips the others away, but each would still cost a draw call of its own. Those in sight draw from the
/// ring where it holds them, and so take one call between them; one that it lacks, as after a jump of more than a tile
/// or while two in sight share a slot, draws from a texture of its own, made from its pixels.
void QuestLevelLayer::showTilesInSight()
{
    if (!m_visibleRect)
        return;
    const Rect window = m_visibleRect->worldBox();
    for (Tile& tile : m_shownTiles) {
        const bool inSight = liesInSight(*tile.sprite, window);
        std::optional<SpriteFrame> frame;
        if (inSight)
            frame = TileRing::instance().find(tileFile(tile.position), tile.position);
        if (inSight && !frame && (tile.own || tile.pixels)) {
            if (!tile.own)
                tile.own = make<Texture>(*tile.pixels, tileFile(tile.position));
            frame = SpriteFrame::whole(tile.own);
        } else if (inSight && frame)
            tile.own.reset();
        tile.sprite->setVisible(frame.has_value());
        if (frame && (tile.sprite->texture() != frame->texture.get() || tile.sprite->textureRect() != frame->rect))
            tile.sprite->setFrame(*frame);
    }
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
