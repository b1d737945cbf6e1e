#pragma once

#include "engine/base/Signal.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv_res {
struct DiceSigninConfig;
}

/// The base of the board map's pictures.
class DailySignMapSpriteNode : public engine::Sprite {
public:
    using Sprite::Sprite;
};

/// One of the stacked pictures of the map.
class DailySignMapBackgroundNode : public DailySignMapSpriteNode {
public:
    using DailySignMapSpriteNode::DailySignMapSpriteNode;
    int m_pieceIndex = -1;
};

/// The prize printed on a square that the marker has not reached yet, with what its row of the board gives.
class DailySignMapPrizeNode : public DailySignMapSpriteNode {
public:
    using DailySignMapSpriteNode::DailySignMapSpriteNode;
    int m_pos = 0;
    int m_rewardId = -1;
    int m_rewardNumber = 0;
    int m_rewardType = 0;
    std::string m_description;
    std::string m_name;
};

/// The turn of the marker's cube, in degrees.
struct CubeAngles {
    float yaw = 0, pitch = 0, roll = 0;
};

/// The player's marker: a textured cube that spins in three dimensions over the square it stands on. The cube's
/// corners are turned here and drawn as six strips; faces that look away are left out.
class DailySignCharacterLayer : public engine::Layer {
public:
    /// Degrees a second about each axis.
    static constexpr float kYawSpeed = 168, kPitchSpeed = 108, kRollSpeed = 114;
    /// How far in front of the screen the cube turns.
    static constexpr float kDepth = 200;

    /// `position` is in the parent's space; its z is not drawn. `halfEdge` is half the cube's edge, in points.
    static engine::Ref<DailySignCharacterLayer> create(engine::Vec2 position, std::string_view textureFile,
                                                       float halfEdge);

    void setcubePosition(engine::Vec2 position, float time);
    void getLstCubePostion(engine::Vec2& position, float& time) const;
    engine::Vec2 cubePosition() const { return m_cubePos; }
    float halfEdge() const { return m_size; }

    /// The angles of every cube, which turn whenever one is drawn.
    static CubeAngles& angles() { return s_angles; }

    void draw(engine::Renderer& renderer, const engine::Affine& toWorld) override;

private:
    /// Where the cube's centre is drawn in world space, so that at its depth it appears over its square.
    engine::Vec2 screenPlacement(const engine::Renderer& renderer) const;
    void advanceAngles(std::uint32_t elapsedMs);

    static inline CubeAngles s_angles;
    engine::Ref<engine::Texture> m_texture;
    engine::Vec2 m_cubePos;
    float m_size = 32;
    float m_positionTime = 0;
    std::uint32_t m_lastDrawMs = 0;
    bool m_hasDrawn = false;
};

/// Rings that widen and fade under the marker, one every 1.1 s. Faded rings are used again.
class CurrentGlowEffect : public engine::Node {
public:
    static constexpr float kPulseSeconds = 1.1f;
    static constexpr float kRingSeconds = 2.5f;

    void onEnter() override;
    std::size_t poolSize() const { return m_pool.size(); }
    /// Rings made so far, faded or not.
    std::size_t ringCount() const { return children().size(); }

private:
    void _schedulePlay();
    engine::Sprite* _getSprite();
    void _playGuangQuanAm();

    std::vector<engine::Ref<engine::Sprite>> m_pool;
};

/// The board map: 32 stacked pictures, the 109 squares that the layout places (0 the start), the prizes on the
/// squares not reached yet, and the marker with its glow. It plays the walk of a roll and finds the prize under a tap.
class DailySignItemLayer : public engine::Layer {
public:
    static constexpr int kPieces = 32;
    static constexpr int kFirstPiece = 2;
    static constexpr int kSquareTagBase = 1000;
    static constexpr int kLastLightTag = 3108;
    static constexpr int kSquaresTag = 1, kPlaceholderTag = 2;
    static constexpr float kStepSeconds = 0.3f;
    static constexpr float kWalkTail = 1.0f;

    /// The pictures of the map's pieces, from the top.
    static std::vector<std::string> mapPieceFiles();
    void loadAllMapPieces();
    float getTopMapPieceY() const;
    float getBottomPieceY() const;
    DailySignMapBackgroundNode* getBackgroundPieceByIndex(int index) const;
    const std::vector<engine::Ref<DailySignMapBackgroundNode>>& pieces() const { return m_pieces; }

    /// The pictures that loadAllPrizes() and loadCharacter() show for the month's board as the model has it: the
    /// prizes of the squares not reached, the last square's light, the marker and its ring.
    static std::vector<std::string> prizeAndMarkerFiles(int month);
    void loadAllPrizes(int month);
    const std::vector<engine::Ref<DailySignMapPrizeNode>>& prizes() const { return m_prizes; }
    DailySignMapPrizeNode* getPrizeNodeByIndex(int square) const;
    engine::Node* getPositionNodeByIndex(int square) const;

    void loadCharacter();
    void updateChaacter();
    DailySignCharacterLayer* character() const { return m_character.get(); }
    CurrentGlowEffect* glow() const { return m_glow.get(); }
    void showCharacter();
    void hideCharacter();

    /// Lights the squares from the last position to the current one in turn; the walk ends `kWalkTail` after the last.
    /// Gives the seconds until it ends.
    float characterMove();

    /// The walk is over; whether it took prizes, for which the reward list follows. Without, the marker shows again.
    engine::Signal<bool> walkEnded;

    void setTouchPoint(engine::Vec2 world) { m_touchPoint = world; }
    engine::Vec2 getTouchPoint() const { return m_touchPoint; }
    /// Sends "showPrizeDetail" with the first prize under the point, in the map's space.
    bool displayPrizeDetail(engine::Vec2 point);

    void bind(engine::Binder& layout) override;

private:
    void _loadMapPiece(int number);
    void _loadPrize(const qv_res::DiceSigninConfig& row);
    void _playRewardEffect(engine::Node* square);
    void _playRewardAnimationComplete();
    engine::Vec2 markerPoint(const engine::Node& square) const;

    engine::Ref<engine::Node> m_mapOriginRect;
    std::vector<engine::Ref<DailySignMapBackgroundNode>> m_pieces;
    std::vector<engine::Ref<DailySignMapPrizeNode>> m_prizes;
    engine::Ref<DailySignCharacterLayer> m_character;
    engine::Ref<CurrentGlowEffect> m_glow;
    engine::Vec2 m_touchPoint;
};
