#pragma once

#include "Common/UI/GameScreen.h"
#include "Common/UI/PopupLayer.h"
#include "Common/UI/SpendGuard.h"
#include "engine/widget/ListView.h"
#include "engine/widget/ScrollView.h"

#include <array>

namespace engine {
class Button;
class Sprite;
} // namespace engine

/// The status bits of a dungeon stage.
enum GuildStageStatus : std::uint8_t {
    kStageOpen = 1,
    kStagePrevPassed = 2, ///< the stage before counts as passed, so this one may be opened
    kStagePassed = 4,
};

/// The map's scroll view: a fling slows by a twentieth each frame, and the map never rests outside its limits.
class GuildDungeonScrollView : public engine::ScrollView {
public:
    static constexpr float kDeceleration = 0.95f;
    static constexpr float kStopSpeed = 1.0f;
    static constexpr float kAnimatedSeconds = 0.15f;

    static engine::Ref<GuildDungeonScrollView> create(engine::Size viewSize, engine::Node* container);

    void setContentOffset(engine::Vec2 offset, bool animated = false) override;

protected:
    void decelerate(float seconds) override;
};

/// One stage on the dungeon's map: locked, open or passed, ringed while chosen, with the buttons that open it,
/// fight it and wish for its spoils. Its tag is its place on the map, 1 to 12.
class GuildDungeonStageLayer : public engine::Layer {
public:
    static constexpr int kLightTag = 1669;
    static constexpr const char* kLightLayout = "guild_dungeon_stage_am.ccbi";
    static constexpr const char* kLightTimeline = "normal_light_effect";

    void refreshUI();
    void nodeTouched(bool selected);

    void bind(engine::Binder& layout) override;

private:
    std::uint8_t status() const;
    void showSelection(bool selected);
    void addLight();
    void _onClick_Open();
    void _onClick_Fight();
    void _onClick_Wish();

    engine::Ref<engine::Node> m_touchRect, m_normalAM;
    engine::Ref<engine::Sprite> m_bg, m_lock, m_normal, m_pass, m_select, m_sword;
    engine::Ref<engine::Button> m_fightButton, m_wishButton, m_openButton;
    SpendGuard m_fighting;
};

/// The guild's dungeon: twelve stages on a map that scrolls, the fights left today, and what a tapped stage is.
class GuildDungeonLayer : public GameScreen, public engine::ScrollViewDelegate {
public:
    static constexpr const char* kLayout = "guild_dungeon.ccbi";
    static constexpr int kStages = 12;
    static constexpr int kFightsPerDay = 2;
    static constexpr int kMapTag = 1;
    static constexpr int kTouchAreaTag = 1;
    static constexpr int kStars = 5;
    static constexpr int kTouchPriority = -9;

    static engine::Ref<GuildDungeonLayer> create();
    void refreshUI();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;

private:
    void goBack() override;
    void navigate() override;
    void _onTacticClick();
    void _onConsolidateClick();
    GuildDungeonStageLayer* stage(int tag) const;
    void showStageInfo(int stage);
    void showStageInfoPanel(bool shown);

    engine::Ref<engine::Node> m_scrollContentParent, m_scrollContainer, m_stageInfo, m_stageHint;
    engine::Ref<engine::Button> m_backButton, m_homeButton, m_consolidateButton, m_tacticButton;
    engine::Ref<engine::Label> m_fightCountLabel, m_stageName, m_stageStatus, m_preStageName, m_preStageStatus;
    engine::Ref<GuildDungeonScrollView> m_scrollView;
};

/// What a dungeon fight has done: the damage, the silver, how far the monster is worn down, and whether this blow
/// was its last. The player fights again, or goes back to the map.
class GuildDungeonFightResultLayer : public PopupLayer {
public:
    static constexpr const char* kLayout = "guild_dungeon_fight_result.ccbi";

    static engine::Ref<GuildDungeonFightResultLayer> create();
    /// "+15.00%" of the monster's hit points; "+0.00%" for a monster without any.
    static std::string addedProgress(std::uint32_t damage, std::int64_t hpMax);
    static std::string totalProgress(std::int64_t hpMax, std::int64_t hpNow);

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void onBackKey() override;

private:
    void _onClick_FightAgain();
    void _onClick_Quit();

    engine::Ref<engine::Label> m_damage, m_silver, m_addProgress, m_totalProgress, m_lastBlood;
    engine::Ref<engine::Button> m_quitButton;
};

/// One spoil of the stage: what it is, how many the hand-out gives, how many wish for it, and the buttons to wish
/// and to see who does.
class GuildDungeonWishItemLayer : public engine::TableViewCell {
public:
    static constexpr const char* kLayout = "guild_dungeon_wish_item.ccbi";

    static engine::Ref<GuildDungeonWishItemLayer> create();
    void setData(int index);
    /// The line under the name, from the counts of the wish status.
    static std::string infoText(int index);

    void bind(engine::Binder& layout) override;

private:
    void _onIconDetailClick();
    void _onClick_Wish();
    void _onClick_WishDetail();

    int m_spoilId = 0;
    int m_index = -1;
    int m_kind = 0, m_thing = 0;
    engine::Ref<engine::Sprite> m_sqrt, m_item, m_avatar, m_outline, m_mask;
    engine::Ref<engine::Button> m_detailButton, m_wishButton, m_alreadyWishButton, m_wishDetailButton;
    engine::Ref<engine::Label> m_name, m_info;
};

/// The spoils of one stage, with the time left to their hand-out.
class GuildDungeonWishLayer : public GameScreen {
public:
    static constexpr const char* kLayout = "guild_dungeon_wish.ccbi";
    static constexpr int kMostSpoils = 5;
    static constexpr float kRowGap = 22;

    static engine::Ref<GuildDungeonWishLayer> create();
    void refreshUI();
    /// The spoils that the stage's table has, from the first to the first missing one, and at most five.
    static int spoilCount(int stage);

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;

private:
    class List;

    void goBack() override;
    void navigate() override;
    void _updateSpoilCountdown();
    /// Writes the time left; false, after asking for the status once, when the hand-out is due.
    bool showTimeLeft();

    engine::Ref<engine::Label> m_spoilTimeout;
    engine::Ref<engine::Node> m_scrollRect;
    engine::Ref<engine::Button> m_backButton, m_homeButton;
    engine::Ref<List> m_list;
    /// The hand-out time for which the status was asked again, so that it is asked once.
    int m_askedForRewardTime = 0;
};

/// One who wishes for the spoil, at their place in the queue.
class GuildDungeonWishQueueItemLayer : public engine::TableViewCell {
public:
    static constexpr const char* kLayout = "guild_dungeon_wish_queue_item.ccbi";

    static engine::Ref<GuildDungeonWishQueueItemLayer> create();
    void setData(int index);

    void bind(engine::Binder& layout) override;

private:
    engine::Ref<engine::Sprite> m_rank, m_avatar, m_sqrt;
    engine::Ref<engine::Button> m_detailButton;
    engine::Ref<engine::Label> m_name, m_level, m_damage, m_gearScore;
    engine::Ref<engine::Node> m_rankDigits;
};

/// Who wishes for one spoil, in the order of the hand-out, and the player's own place.
class GuildDungeonWishQueueLayer : public PopupLayer {
public:
    static constexpr const char* kLayout = "guild_dungeon_wish_queue.ccbi";

    static engine::Ref<GuildDungeonWishQueueLayer> create();
    void refreshUI();
    /// "3", or the text for one who is not in the queue.
    static std::string rankText(int myPos);

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onTouchEnded(engine::Touch& touch) override;
    void onBackKey() override;

private:
    class List;

    void _onClick_Wish();
    void _onIconDetailClick();

    engine::Ref<engine::Node> m_scrollRect;
    engine::Ref<engine::Sprite> m_sqrt, m_item, m_avatar, m_outline, m_mask;
    engine::Ref<engine::Label> m_name, m_rank;
    engine::Ref<engine::Button> m_wishButton, m_alreadyWishButton, m_backButton, m_detailButton;
    engine::Ref<engine::Node> m_cardDetail, m_equipDetail;
    engine::Ref<List> m_list;
};
