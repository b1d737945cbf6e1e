#pragma once

#include "Common/UI/PopupLayer.h"
#include "proto/team_fight.h"

namespace engine {
class Button;
class Label;
class Sprite;
} // namespace engine

/// One member of the room above a team fight's battle: who has fought, who fights and who waits.
class NeedForFightMemberItem : public engine::Layer {
public:
    enum FightState { Done = 0, Fighting = 1, Waiting = 2 };

    void setItemData(const qv_proto::TeamFightRoomActor& actor, int index);
    void setState(int state);

    void bind(engine::Binder& layout) override;

private:
    engine::Ref<engine::Sprite> m_glow, m_head, m_knockedOut, m_number;
    engine::Ref<engine::Label> m_name;
};

/// What a team fight's battle shows above its cards: the three members, the records played, six marks of five records
/// each, the skip button, and before the first record a three-second count-in. The battle screen owns it.
class NeedForFightSceneLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "need_for_fight_scene.ccbi";
    static constexpr const char* kLetterboxedLayout = "need_for_fight_scene_640x960.ccbi";
    static constexpr const char* kCountLayout = "tf_fight_begin_count.ccbi";
    static constexpr int kFirstMarkTag = 4001;
    static constexpr int kMarks = 6;
    static constexpr int kRecordsPerMark = 5;
    static constexpr int kMarkSpriteOffset = 100, kMarkPassedOffset = 110;
    static constexpr int kCountTag = 4120;
    static constexpr int kCountZOrder = 20;
    static constexpr float kCountSeconds = 3;

    /// The layout that the display asks for.
    static engine::Ref<NeedForFightSceneLayer> create(bool letterboxed);

    void refreshItemData();
    void refreshPassRound();
    void setCurrentFighter(int slot);
    void EnableSkip(bool on);
    void showFightBeginAnim();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onExit() override;

private:
    void _onSkipClick();
    void _showCountAnim();
    void _beginFight();
    void removeCount();

    std::array<engine::Ref<NeedForFightMemberItem>, 3> m_members;
    engine::Ref<engine::Label> m_roundCount;
    engine::Ref<engine::Button> m_skip;
    float m_frameSpeed = 1;
};

/// After a team fight's last record: records fought, rounds of the last, reward rounds earned, and the way on to the
/// rewards or out.
class TFFightResultLayer : public PopupLayer {
public:
    static constexpr const char* kLayout = "tf_fight_result.ccbi";

    static engine::Ref<TFFightResultLayer> createTFFightResultLayer();

    void bind(engine::Binder& layout) override;
    void onEnter() override;

private:
    void onGoRewardClick();
    void onQuitClick();

    engine::Ref<engine::Label> m_roundNumber, m_circleNumber, m_rewardNumber;
    engine::Ref<engine::Button> m_goReward, m_quit;
};
