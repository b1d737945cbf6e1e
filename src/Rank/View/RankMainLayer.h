#pragma once

// The arena's main page, and the window in which more challenges are bought.

#include "Common/UI/GameScreen.h"
#include "Common/UI/PopupLayer.h"
#include "Common/UI/SpendGuard.h"
#include "Common/Util/CountDownHelper.h"
#include "engine/base/Signal.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"

class ArenaListLayer;
class MyRankListLayer;
class RankListLayer;
class RewardListLayer;
class ScrollBarLayer;
class TabControl;

namespace engine {
class Slider;
}

/// The four views under the page's tabs.
enum RankViewType { kOpponentView = 0, kRankView = 1, kRewardView = 2, kMyRankView = 3 };

/// The arena: the player's level, nation, strength, score and shaqi; the PK points with their refill; the challenge
/// cool-down, which gold ends; the season's end; the protection, which can be bought; the challenges left, of which
/// more can be bought; and the opponents, the ranking, the rewards and the players around the own rank under four tabs.
///
/// Leaving by any way but its own buttons, as for a fight, notes the arena on the way back.
class RankMainLayer : public GameScreen {
public:
    static constexpr const char* kLayout = "ranking_mainPage.ccbi";

    /// Emitted when the page leaves the stage.
    engine::Signal<> exited;

    void showView(int view);
    void setCombatRemainCount();
    void refreshChallengeCountdown();
    void refreshPKValue();
    void refreshProtectCountdown();
    void setShaqi(int value);

    ArenaListLayer* arenaList() const { return m_arenaList.get(); }
    RankListLayer* rankList() const { return m_rankList.get(); }
    MyRankListLayer* myRankList() const { return m_myRankList.get(); }
    int shownView() const { return m_view; }

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onTransitionFinished() override;
    void onExit() override;

private:
    void goBack() override;
    void navigate() override;
    void _onTabClick(int tag);
    /// Makes a list view of the page's list area, and keeps it.
    template <class List>
    void placeList(List& list);
    void _startChanllengeCountDown(std::uint32_t end);
    void _onChanllengeCountDownComplete();
    void _onPkValueCountDownComplete();
    static int pkSecondsPerPoint();
    void showPk();
    void _onProtectCountDownComplete();
    void showUnprotected();
    void onAddChanllengeClick();
    void onSpeedFightClick();
    void _onConirmResetHandler();
    void onResetOpponentClick();
    /// Says what protection takes, and asks before it is taken.
    void onProtectButtonClick();
    void protect();

    engine::Ref<ArenaListLayer> m_arenaList;
    engine::Ref<RankListLayer> m_rankList;
    engine::Ref<RewardListLayer> m_rewardList;
    engine::Ref<MyRankListLayer> m_myRankList;
    engine::Size m_normalRow, m_rankRow, m_unfoldedNormalRow, m_unfoldedRankRow, m_rewardRow;
    int m_view = kOpponentView;
    engine::Ref<CountDownHelper> m_challengeCountDown, m_seasonCountDown, m_pkCountDown, m_protectCountDown;
    int m_pkShown = 0;
    bool m_leftByOwnButton = false;
    SpendGuard m_protecting, m_resetting;
    engine::Ref<TabControl> m_tabs;

    engine::Ref<engine::Node> m_listRect, m_tabNode, m_listItemNormalRect, m_arenaListUnfoldRect, m_rankListUnfoldRect,
        m_seasonNode, m_resetOpponentNode, m_rewardItemRect, m_heroListItemRect, m_protectCdNode, m_myRankBlankTIps,
        m_rankBlankTips, m_protectShieldLabel, m_noProtectShieldLabel;
    engine::Ref<engine::Button> m_fightRankTabButton, m_heroRankTabButton, m_rewardTabButton, m_myrankTabButton,
        m_clearCdButton, m_btnProtect;
    engine::Ref<engine::Label> m_fightCountDownTxt, m_combatCoutLabel, m_defaultFightCountDownTxt, m_seasonCountDownTxt,
        m_userPKLabel, m_myLevelLabel, m_myScoreTxt, m_myCombatForceLabel, m_nationName, m_userPKCountDownLabel,
        m_shaqiLabel, m_protectCountDownTxt;
    engine::Ref<engine::Sprite> m_userPKBar;
    engine::Ref<ScrollBarLayer> m_scrollbar;
};

/// The window in which the player buys challenges for gold: as many as the VIP level allows, at most 15 at a time. The
/// purchase goes once until its answer; a refusal starts the choice again from one.
class RankBuyPvpCountLayer : public PopupLayer {
public:
    static constexpr const char* kLayout = "ranking_buy_pvp_count.ccbi";
    static constexpr int kMostAtOnce = 15;

    /// Most that the slider offers for a VIP allowance.
    static int sliderMost(int allowance) { return allowance < kMostAtOnce + 1 ? allowance : kMostAtOnce; }

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;

private:
    int chosen() const;
    void resetSlider(int value);
    void _valueChanged();
    void onOKClick();
    void onAddClick();
    void onSubClick();
    void _onBuyHandler(int refused);

    engine::Ref<engine::Slider> m_slider;
    SpendGuard m_buying;
    bool m_observing = false;
    engine::Ref<engine::Label> m_totalPriceLabel, m_buyNumInput;
    engine::Ref<engine::Button> m_okButton, m_addBtn, m_subBtn, m_cancelButton;
    engine::Ref<engine::Node> m_silderContainer, m_sliderBgSprite, m_trackSprite, m_dragBar, m_touchChek;
};
