#pragma once

#include "Common/UI/GamespriteBinReader.h"
#include "engine/action/Action.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

/// Shows the frames of a cut-out animation around its position. It is empty until a GameSpriteAnimate steps it.
/// With touches enabled it claims, but does not swallow, those on a piece that shows.
class GameSprite : public engine::Layer {
public:
    /// Posted on the engine's notification centre, with the sprite, when an animation that plays once is over.
    static constexpr std::string_view kActionComplete = "actionComplete";

    /// Reads `path` + ".bin" and ".png". Without them it logs that, and stays empty.
    explicit GameSprite(const std::string& path);
    static engine::Ref<GameSprite> create(std::string_view folder, std::string_view name);

    const GamespriteBinReader::GAnimation& getAnimation(int id) const { return m_reader.getAnimation(id); }
    /// Makes the pieces of a frame the only children.
    void showFrame(const GamespriteBinReader::Placement& frame);
    void complete();

    bool onTouchBegan(engine::Touch& touch) override;

private:
    GamespriteBinReader m_reader;
    std::map<std::int32_t, engine::Ref<engine::Sprite>> m_moduleSprites;
};

/// Steps an animation of a GameSprite, round and round until it is stopped. It may run on any node, and needs no
/// act::forever.
class GameSpriteAnimate : public engine::ActionOf<GameSpriteAnimate> {
public:
    /// The animation that every effect file has.
    static constexpr int kMainAnimation = 0x3000;
    static constexpr int kDefaultFps = 9;

    /// Whether the sprite reports complete() at the end of each round.
    bool m_isOnce = false;
    /// A node that shows on top for as long as the entry with this index does.
    engine::Ref<engine::Node> m_attachNode;
    int m_attachIndex = -1;

    explicit GameSpriteAnimate(GameSprite* sprite, int fps = kDefaultFps) : m_sprite(sprite), m_fps(fps) {}

    void setFps(int fps) { m_fps = fps; }
    /// Starts this animation from its first entry. Until then it is the main one.
    void playAnimation(int id);

    void step(float seconds) override;
    void update(float) override {}
    bool isDone() const override { return false; }

private:
    void updateFrame(GameSprite& sprite);

    engine::Weak<GameSprite> m_sprite;
    int m_fps;
    int m_animationId = kMainAnimation;
    int m_frameIndex = 0; ///< The entry that shows next.
    float m_waited = 0;
};
