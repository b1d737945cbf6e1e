#pragma once

// The hub's five entry pages: the bath house, the world boss, the team fights, the nation war and the guild fight.

#include "engine/scene/Layer.h"

#include <array>
#include <deque>
#include <memory>
#include <optional>

class ActiveProxy;
class CountDownHelper;
struct VisionDisc;
namespace engine {
class Button;
class Image;
class Label;
class Sprite;
} // namespace engine

/// Whether the bath is open, a count-down to its opening, and the way in.
class ActiveBathLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "active_bath_layer.ccbi";
    /// Below this much missing energy the bath asks first whether it is worth it.
    static constexpr int kWorthyEnergy = 50;

    static engine::Ref<ActiveBathLayer> createActiveBathLayer();
    void changeBathState();

    void bind(engine::Binder& layout) override;
    void onEnter() override;

private:
    void _updateTime();
    void _bathingCount();
    void onEnterBathClick();
    void onBathOverClick();
    void enterBath();

    engine::Ref<engine::Sprite> m_rootBath, m_timeBg;
    engine::Ref<engine::Button> m_enterBathBtn, m_bathOverBtn;
    engine::Ref<engine::Label> m_countDownLabel, m_countWord, m_bathingLabel;
    int m_dots = 0;
    /// A bath has been asked for; the button stays off until the bath's state changes.
    bool m_entering = false;
};

/// Whether the world boss is up, or a count-down to it.
class ActiveBossLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "active_boss_layer.ccbi";

    static engine::Ref<ActiveBossLayer> createActiveBossLayer();
    void refreshBossStatus();

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void onExit() override;

private:
    void endCountDown();

    engine::Ref<engine::Sprite> m_rootBoss, m_timeBg;
    engine::Ref<engine::Label> m_bossCountWord, m_bossCountDownLabel;
    engine::Ref<engine::Button> m_enterBossBtn, m_rankButton;
    engine::Ref<CountDownHelper> m_countDown;
};

/// The guild fight's stage: signing up, matching, the opponent, the fighting.
class ActiveGuildFightLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "active_guild_fight.ccbi";

    static engine::Ref<ActiveGuildFightLayer> createActiveGuildFightLayer();
    void refresh();

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void onExit() override;

private:
    void hideAll();
    void _refreshGuildFightStatus();
    void countDownInto(engine::Label* label);
    void openGuildFight(int view);

    engine::Ref<engine::Sprite> m_rootFight, m_upBg, m_downBg;
    engine::Ref<engine::Button> m_enterFightBtn, m_detailBtn, m_guildRankButton;
    engine::Ref<engine::Label> m_lbGotoFightCountDown, m_lbGotoFightWord, m_lbGotoSearchWord, m_lbGotoSearchCountDown,
        m_lbSearching, m_lbEndFightCountDown, m_lbEndFightWord, m_lbSearchFailed, m_lbSuccessSearchWord, m_lbEnemy;
    engine::Ref<CountDownHelper> m_countDown;
    /// The opponent's name has been asked for while the page is on stage.
    bool m_askedForOpponent = false;
};

/// Whether a round of the nation war runs, the way in or to watch, and the map's pictures loaded before the war.
class ActiveNationFightLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "active_nation_fight.ccbi";
    /// The loads that the bar counts; the war opens after the last.
    static constexpr int kAwaitedLoads = 9;

    static engine::Ref<ActiveNationFightLayer> createActiveNationFightLayer();
    void countDown();
    /// The hub has turned to this page.
    void onPageShown();

    /// A picture of the war's map, and how the tap that opens the war reads it.
    struct MapPicture {
        enum class Read {
            AtTheTap, ///< Into the cache at once.
            Awaited,  ///< On the worker, the bar counting each.
            /// By the map as it is built, from the pixels that the page decoded ahead: the change of scene that opens
            /// the war forgets what no screen holds, and the map would read these again.
            ByTheMap,
        };
        std::string file;
        Read read = Read::AtTheTap;
    };
    /// The pictures of the war's map, in the order loaded.
    static std::vector<MapPicture> mapPictures();

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void onExit() override;

private:
    void showRoundRunning();
    void countDownComplete();
    void readyTheTap();
    void readAheadSome();
    void startPreload(bool entering);
    void onPictureLoaded();
    void onVisionDiscDecoded(std::optional<VisionDisc> disc);
    /// Once the awaited pictures and the fog's disc are in, hands the disc to the war and opens it.
    void enterWhenLoaded();
    void onEnterClick();
    void onObserveClick();
    void onNationRankClick();
    void endCountDown();

    engine::Ref<engine::Sprite> m_rootFight, m_upBg, m_downBg;
    engine::Ref<engine::Node> m_layLoadingBar, m_layLoadingRate;
    engine::Ref<engine::Label> m_ttfLoadingText, m_nationFightCountDown, m_nationGotoFightWord, m_nationGotoFightWordDi,
        m_nationGotoFightWordLun;
    engine::Ref<engine::Button> m_enterFightBtn, m_observeFightBtn, m_detailBtn, m_nationRankButton;
    engine::Ref<CountDownHelper> m_countDown;
    /// The pictures that the tap and the map read at once, which the worker decodes ahead, a few handed to it a frame,
    /// while the player reads the page: looking for each file takes the engine's thread some 30 µs the first time.
    std::deque<std::string> m_toReadAhead;
    /// Keeps what was decoded ahead, and goes to the war with the disc, so that the map's first building finds the
    /// pixels of its own pictures once this page is gone.
    engine::Ref<engine::Object> m_picturesAhead;
    int m_framesBeforeReading = 0; ///< Those left that the read-ahead waits for what the page's purge forgot to go.
    int m_loaded = 0;
    bool m_preloading = false;
    bool m_entering = false;
    bool m_discAwaited = false;
    std::shared_ptr<const VisionDisc> m_visionDisc;
};

/// The day's window of the team fights, the player's room, and the way in.
class ActiveNffLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "active_nff_layer.ccbi";

    static engine::Ref<ActiveNffLayer> createActiveNffLayer();
    void refresh();

    void bind(engine::Binder& layout) override;
    void onEnter() override;

private:
    /// Asks for the window unless this refresh has asked already; true when the stored one will not do.
    bool askForWindowIfStale();
    void _nffActiveTimer();
    void _roomTimeTimer();
    void onEnterNeedForFightClick();
    void onNFFRankClick();

    engine::Ref<engine::Sprite> m_rootFight, m_timeBg;
    engine::Ref<engine::Button> m_enterFightBtn, m_nffRankButton;
    engine::Ref<engine::Label> m_lbNFFCountDown1, m_lbNFFCountWord1, m_lbNFFCountWord2, m_lbNFFCountDown2,
        m_lbRewardTips, m_lbFightTips, m_lbLeaderRoomLifeTips, m_lbRoomLifeNumberTips, m_lbMemberRoomLifeTips;
    bool m_askedForWindow = false;
};
