#pragma once

// The screens of one Baal: its details before a fight, the outcome of a fight, and who has fought it.

#include "Common/UI/Bar.h"
#include "Common/UI/GameScreen.h"
#include "Common/UI/SpendGuard.h"
#include "Common/Util/CountDownHelper.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "engine/widget/ScrollView.h"
#include "proto/baal.h"

/// A Baal just met, or the one to which the formation returns: its picture, name, level, hit points, force, the time
/// before it goes and five of its monsters. The player fights it now, changes the formation first, or leaves it.
class BaalDetailLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "baal_detail.ccbi";
    static constexpr int kCardSlots = 5;

    void setData(const qv_proto::BaalBriefInfo& baal);
    void initCards();

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void onExit() override;
    ~BaalDetailLayer() override;

private:
    void _onKill();
    void _onChangeTactic();
    void _onLater();
    void _amCompletedHandler(float);

    qv_proto::BaalBriefInfo m_baal{};
    engine::Ref<CountDownHelper> m_countDown;
    bool m_goChangeTactic = false;
    SpendGuard m_fighting;
    /// Where the layout puts the card slots; fewer cards stand in the middle of them.
    std::vector<float> m_slotXs;

    engine::Ref<engine::Sprite> m_baalDisplay;
    engine::Ref<engine::Node> m_cardBox;
    engine::Ref<engine::Label> m_hpValue, m_pkValue, m_baalName, m_level, m_countDownText;
    engine::Ref<engine::Button> m_killButton, m_changeTacticButton, m_laterButton;
};

/// After a Baal fight: whether it died, its hit points, level, battles and force, its monsters, the pearls won; and
/// the next steps: the reward of a dead Baal, another fight, the formation, friends' help, later, home.
class BaalFightResultLayer : public GameScreen {
public:
    static constexpr const char* kLayout = "baal_fight_result.ccbi";
    static constexpr int kCardSlots = 5;

    void setFightResult(const qv_proto::BaalBriefInfo& baal);

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void onExit() override;
    void onTransitionFinished() override;

private:
    void goBack() override { _onBackHomeClick(); }
    void navigate() override { _onNavigationClick(); }
    void _onBackHomeClick();
    void _onNavigationClick();
    void _onLaterClick();
    void _onChangeTacticClick();
    void _onFiightClick();
    void _onHelpClick();
    void _onCloseClick();
    void _onGetRewardClick();
    void _initCards();
    void showKilled(bool killed);
    void moveButtonsForHelper();
    void showPearls();

    qv_proto::BaalBriefInfo m_baal{};
    engine::Ref<Bar> m_hpBar;
    SpendGuard m_fighting, m_collecting;

    engine::Ref<engine::Sprite> m_winTitle, m_loseTitle, m_ballImage, m_rewardItemIcon, m_hpBarTop;
    engine::Ref<engine::Node> m_cardNode, m_infoNode;
    engine::Ref<engine::Label> m_rewardItemNameLabel, m_rewardCountLabel, m_helpTip, m_roundCountLabel, m_levelLabel,
        m_nameLabel, m_combatForceLabel;
    engine::Ref<engine::Button> m_laterButton, m_changeTacticButton, m_fightButton, m_helpButton, m_closeButton,
        m_getRewardButton;
};

/// One who fought a Baal: head, name, level, damage and reward cards, and whether the reward is collected, stolen,
/// protected for a while yet, or there to take. Taking another's costs a PK point.
class BaalFightDetailItemLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "baal_reward_item1.ccbi";
    static constexpr int kRewardCards = 5;

    /// `baalId` is the Baal of the reply that listed the player.
    void setDate(const qv_proto::BaalPlayerInfo& player, int protectTime, std::uint64_t baalId);
    void updateState();
    void updateCards();
    const qv_proto::BaalPlayerInfo& player() const { return m_player; }

    void bind(engine::Binder& layout) override;
    void onExit() override;

private:
    void _onReward();
    void _onClockComplete();
    void takeOwnReward();
    void takeOthersReward();
    void endCountDown();

    qv_proto::BaalPlayerInfo m_player{};
    int m_protectTime = 0;
    std::uint64_t m_baalId = 0;
    engine::Ref<CountDownHelper> m_countDown;
    SpendGuard m_taking;

    engine::Ref<engine::Sprite> m_cardHard, m_receivedLabel;
    engine::Ref<engine::Label> m_playerName, m_killValue, m_level, m_rewardedTipLabel, m_rewardTimeLabel, m_rewardTime,
        m_rewardTipLebl;
    engine::Ref<engine::Button> m_rewardButton, m_addFriendButton;
};

/// The fight details of one Baal, over the list: the finder at the top, the other fighters below, and the killer
/// if neither.
class BaalFightDetailLayer : public GameScreen {
public:
    static constexpr const char* kLayout = "baal_reward_list.ccbi";

    /// Fills the screen anew when it is on stage already.
    void setData(const qv_proto::QueryOneBaalInfoAck& info);
    static engine::Ref<BaalFightDetailItemLayer> loadListItemLayer();
    /// The participants shown, in rows from the top, the killer last when neither finder nor a participant.
    static std::vector<const qv_proto::BaalPlayerInfo*> rowsOf(const qv_proto::BaalFightInfo& fight);

    void bind(engine::Binder& layout) override;
    void onEnter() override;

private:
    void goBack() override { _onBackHomeClick(); }
    void navigate() override { _onNavigationClick(); }
    void _onBackHomeClick();
    void _onNavigationClick();
    void build();

    std::unique_ptr<qv_proto::QueryOneBaalInfoAck> m_info = std::make_unique<qv_proto::QueryOneBaalInfoAck>();
    engine::Ref<engine::ScrollView> m_scrollView;

    engine::Ref<engine::Button> m_backButton, m_homeButton;
    engine::Ref<engine::Node> m_finderPos, m_fightBox;
    engine::Ref<engine::Label> m_noParticipator;
};

/// Builds the Baal screens from their layouts, each with the classes that its file names.
class BaalShowNode : public engine::Node {
public:
    static engine::Ref<BaalShowNode> create() { return engine::make<BaalShowNode>(); }

    engine::Ref<BaalDetailLayer> loadDetailLayer() const;
    engine::Ref<class BaalListLayer> loadListLayer() const;
    engine::Ref<BaalFightDetailLayer> loadFightDetailLayer() const;
    engine::Ref<class WindowRewardLayer> loadWindowRewardLayer() const;
};
