#pragma once

// The world boss's page: the boss and its hit points, the event's count-down, the player's figures, the attack with
// its cool-down and paid reset, the buffs, auto-attack, the feed of latest attacks and the first place's card.

#include "Common/UI/Bar.h"
#include "Common/UI/GameScreen.h"
#include "Common/UI/PopupLayer.h"
#include "Common/UI/SpendGuard.h"
#include "Common/Util/CountDownHelper.h"
#include "Main/Model/CardVO.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "engine/widget/ScrollView.h"

class BossProxy;
namespace engine {
class Slider;
}
class CardLayer;
class ScrollBarLayer;
class BossColorLayer;
class BossBufferLayer;

class BossLayer : public GameScreen, public engine::ScrollViewDelegate {
public:
    static constexpr const char* kLayout = "boss_mainPage.ccbi";
    /// Lines of the feed on the page at most.
    static constexpr int kFeedLines = 14;

    BossLayer();
    ~BossLayer() override;

    /// The mediator's reference to the page, which the page empties when it goes.
    void setOwnerRef(engine::Weak<BossLayer>* ref) { m_ownerRef = ref; }

    void refreshLatestAttack();
    void refreshBuff();
    void refreshBossAttackCD();
    void closeBigCard();
    void onGoldChanged();
    /// No buff and no auto-attack, as when the page is opened from the activity hub.
    void clearChecks();

    /// The boss's figure in a fight: it shakes as it is hit.
    static engine::Ref<engine::Node> createBossAnimationLayer();
    static void playAttack(engine::Node* animation);

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;
    void scrollViewDidScroll(engine::ScrollView* view) override;

    /// Whether an attack is out, awaiting its reply.
    bool isAttacking() const { return m_attacking.isWaiting(); }
    int shownFeedLines() const { return m_shown; }
    /// The lines of the feed as shown, oldest first.
    std::vector<std::string> feedTexts() const;

private:
    void goBack() override { _onNavigationClick(); }
    void navigate() override { _onBackHomeClick(); }
    void _onNavigationClick();
    void _onBackHomeClick();
    void _onBossFightClick();
    void _onBuffCheck();
    void _onAutoFightCheck();
    void _onCard();
    void _onClearCdClick();
    void _onBossRankClick();
    void _refreshBossStatus();
    void _bossEndCountDownCompelete();
    void _attackCDCountDownCompelete();
    void _reqLatestAttackInfo(float);
    void _showRewardCard();
    void _showElement();
    void _layOutFeed();

    BossProxy& m_boss;
    engine::Weak<BossLayer>* m_ownerRef = nullptr;
    engine::Ref<CardVO> m_rewardCard;
    engine::Ref<engine::ScrollView> m_feedView;
    std::vector<engine::Ref<engine::Node>> m_feedLines;
    int m_shown = 0;
    int m_lastShownAttack = 0; ///< The attack number of the newest line; 0 before any.
    float m_totalHeight = 0;
    engine::Vec2 m_cardPosition;
    engine::Vec2 m_cardScale{1, 1};
    bool m_cardEnlarged = false;
    engine::Ref<BossColorLayer> m_overlay;
    engine::Ref<BossBufferLayer> m_buffDialog;
    engine::Ref<Bar> m_bar;
    engine::Ref<CountDownHelper> m_endCountDown, m_cdCountDown;
    SpendGuard m_attacking, m_resetting;

    engine::Ref<engine::Sprite> m_buffCheckSprite, m_autoFightCheckSprite, m_cdTitle, m_statusRed, m_statusBlue,
        m_statusDead, m_hpBar, m_bossElementIcon;
    engine::Ref<engine::Label> m_buffTitle, m_myAtkCount, m_myDamage, m_myRank, m_myDamageRate, m_cdCountDownLabel,
        m_cdClearTitle, m_bossEndLebel, m_bossOverLebel, m_startCountDown, m_totalActorNum, m_bossName, m_currentBossHp,
        m_totalBossHp, m_textInLatestView;
    engine::Ref<engine::Button> m_fightButton, m_clearCdButton;
    engine::Ref<ScrollBarLayer> m_scrollbar;
    engine::Ref<engine::Node> m_listRect;
    engine::Ref<CardLayer> m_card;
};

/// The result of a boss fight: the damage and the place. Any touch, the back key or five seconds close it, back to
/// the boss's page.
class BossFightResultLayer : public PopupLayer {
public:
    static constexpr const char* kLayout = "boss_fight_result.ccbi";
    static constexpr float kShownSeconds = 5;

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void initView();
    void onEnter() override;
    void onExit() override;
    void close() override;

private:
    void autoDiscard(float);

    engine::Ref<engine::Label> m_indexLabel, m_damageLabel;
};

/// The dark veil behind an enlarged card; a touch on it closes the card.
class BossColorLayer : public engine::ColorLayer {
public:
    static engine::Ref<BossColorLayer> create();

    bool onTouchBegan(engine::Touch&) override { return true; }
    void onTouchEnded(engine::Touch& touch) override;
};

/// Buys buffs for the next attack: a count from 0 to the most that the table allows and the gold pays for.
class BossBufferLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "boss_buff.ccbi";

    BossBufferLayer();
    void initData();
    int chosenCount() const { return m_count; }
    int highestCount() const { return m_highest; }

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    bool onTouchBegan(engine::Touch&) override { return isVisible(); }

private:
    void _valueChanged();
    void _refresh();
    void _onOKClick();
    void _onAddClick();
    void _onSubClick();
    void _onCancelClick();
    void setCount(int count);
    void makeSlider();

    int m_count = 0;
    int m_highest = 0;
    engine::Ref<engine::Slider> m_slider;
    engine::Ref<engine::Node> m_sliderRoot, m_spSliderBg;
    engine::Ref<engine::Sprite> m_sliderBack, m_sliderBar, m_sliderButton;
    engine::Ref<engine::Label> m_price, m_buffValue, m_gold;
    engine::Ref<engine::Button> m_okButton, m_addBtn, m_subBtn, m_cancelButton;
};

/// The boss as the battle shows it, which enters with an effect and plays "gongji" as it attacks.
class BossAnimationLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "boss_animation.ccbi";

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void playAttack();

private:
    void playEnter();
    void _effectComplete(float);

    engine::Ref<engine::Node> m_animation;
    engine::Ref<engine::Node> m_effect;
};
