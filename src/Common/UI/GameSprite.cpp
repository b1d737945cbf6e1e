/*
 * Plays cut-out animations. The constructor reads the description and makes one sprite for each
 * module of the sheet; GameSpriteAnimate then turns elapsed time into calls of showFrame(), which
 * arranges those same sprites anew as children. The end of a play-once round goes out through the
 * notification centre while step() is still running.
 */
#include "Common/UI/GameSprite.h"

#include "engine/action/Scheduler.h"
#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/NotificationCenter.h"
#include "engine/render/TextureCache.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr int kTouchPriority = -512;
constexpr int kMostEntriesPerStep = 3;

} // namespace

GameSprite::GameSprite(const std::string& path)
{
    setContentSize({});
    setCascadeOpacity(true);
    setCascadeColor(true);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(false);

    const auto description = FileSystem::instance().read(path + ".bin");
    if (!description) {
        logDefect("can not open bin {}.bin", path);
        return;
    }
    m_reader = GamespriteBinReader(*description);
    Texture* sheet = TextureCache::instance().load(path + ".png");
    for (const auto& [id, module] : m_reader.modules())
        m_moduleSprites[id] = make<Sprite>(sheet, Rect(module.x, module.y, module.width, module.height));
}

Ref<GameSprite> GameSprite::create(std::string_view folder, std::string_view name)
{
    return make<GameSprite>(std::string(folder).append(name));
}

void GameSprite::showFrame(const GamespriteBinReader::Placement& frame)
{
    // This also takes away a node attached to the previous entry, so updateFrame() attaches its
    // own after this call.
    removeAllChildren(false);
    for (const auto& piece : m_reader.getFrame(frame.id)) {
        const auto found = m_moduleSprites.find(piece.id);
        if (found == m_moduleSprites.end())
            continue;
        Sprite* sprite = found->second;
        const Vec2 half = sprite->contentSize().center();
        // From a top left corner with y down to a middle with y up: frame y 10, piece y 5 and
        // height 20 give -(10 + 5 + 10) = -25.
        sprite->setPosition(Vec2{frame.x + piece.x + half.x, -(frame.y + piece.y + half.y)});
        addChild(sprite);
    }
}

void GameSprite::complete()
{
    NotificationCenter::instance().post(kActionComplete, {this});
}

bool GameSprite::onTouchBegan(Touch& touch)
{
    return std::ranges::any_of(children(),
                               [&](const Node* piece) { return piece->containsWorldPoint(touch.location()); });
}

void GameSpriteAnimate::playAnimation(int id)
{
    m_animationId = id;
    m_frameIndex = 0;
    m_waited = 0;
}

void GameSpriteAnimate::step(float seconds)
{
    const auto sprite = m_sprite.lock();
    const float frameTime = 1.f / static_cast<float>(std::max(m_fps, 1));
    m_waited += seconds;
    // Whoever hears of the end of a round may stop the action, which takes its target away.
    for (int shown = 0; sprite && target() && shown < kMostEntriesPerStep; ++shown) {
        if (m_waited + kTimeTolerance < frameTime)
            break;
        // The rest carries over: at 9 fps, 0.25 s shows two entries of 0.111 s and leaves 0.028 s.
        // After a long pause, what exceeds three entries waits for the next steps.
        m_waited -= frameTime;
        updateFrame(*sprite);
    }
}

void GameSpriteAnimate::updateFrame(GameSprite& sprite)
{
    const auto& entries = sprite.getAnimation(m_animationId);
    // Reached one frame time after the last entry appeared, so that entry has its full time before
    // complete(). An empty animation must return before the indexing below.
    if (m_frameIndex >= std::ssize(entries)) {
        m_frameIndex = 0;
        if (m_isOnce)
            sprite.complete();
        if (m_isOnce || entries.empty())
            return;
    }
    sprite.showFrame(entries[m_frameIndex]);
    if (m_frameIndex++ == m_attachIndex)
        sprite.addChild(m_attachNode);
}
