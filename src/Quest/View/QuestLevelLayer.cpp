#include "Quest/View/QuestLevelLayer.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/Util/Find.h"
#include "Common/Util/Layouts.h"
#include "Main/Game.h"
#include "Quest/View/QuestLevelButton.h"
#include "Quest/View/QuestLevelTreasure.h"
#include "engine/layout/LayoutFiles.h"
#include "engine/render/TextureCache.h"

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

/// Uploading a tile costs a software driver the better part of a millisecond, and the worker hands over together what
/// it finishes together; so few are asked for at once, and fewer once the picture shows and is drawn. While it waits
/// out of sight, only the tiles in sight are asked for, and the first time one more if their number is even, so that
/// the frame that shows the picture, and draws the whole of it for the first time, uploads only the last of them:
/// with two uploads as well, it would be one of the slowest frames of the map.
void QuestLevelLayer::requestTiles()
{
    const bool isWaiting = m_tilesInSight > 0;
    const int mostAtOnce =
        isWaiting ? kTilesAtOnceWhileHidden + std::exchange(m_extraAtFirst, 0) : kTilesAtOnceWhileShown;
    while (m_tilesOnTheirWay < mostAtOnce && !m_pendingTiles.empty() && (!isWaiting || m_tilesInSightToAsk > 0)) {
        const int position = m_pendingTiles.front();
        m_pendingTiles.pop_front();
        ++m_tilesOnTheirWay;
        if (m_tilesInSightToAsk > 0)
            --m_tilesInSightToAsk;
        TextureCache::instance().loadAsync(tileFile(position), this, [this, position](Texture* tile) {
            --m_tilesOnTheirWay;
            // Drawn once a frame, a tile never earns a place in the atlas; on offer for one, it would keep its pixels.
            if (tile)
                tile->dropPixels();
            addTile(position);
            if (m_tilesInSight > 0 && --m_tilesInSight == 0)
                setVisible(true);
            requestTiles();
            tellIfBackgroundLoaded();
        });
    }
}

void QuestLevelLayer::addTile(int position)
{
    const auto tile = Sprite::create(tileFile(position));
    tile->setAnchor({0.5f, 0});
    tile->setPosition(m_background.center().x, m_background.minY() + float(position - 1) * kTileHeight);
    m_tiles->addChild(tile);
}

void QuestLevelLayer::visit(Renderer& renderer, const Affine& parentToWorld)
{
    showTilesInSight();
    Layer::visit(renderer, parentToWorld);
}

/// The window clips the others away, but each would still cost a draw call of its own.
void QuestLevelLayer::showTilesInSight()
{
    if (!m_visibleRect)
        return;
    const Rect window = m_visibleRect->worldBox();
    for (const auto& tile : m_tiles->children()) {
        const Rect box = tile->worldBox();
        tile->setVisible(box.maxY() > window.minY() && box.minY() < window.maxY());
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
