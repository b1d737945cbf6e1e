#pragma once

#include "Common/UI/GameScreen.h"
#include "Common/UI/RichDescription.h"
#include "Common/UI/RowList.h"
#include "engine/scene/Sprite.h"
#include "engine/widget/Button.h"
#include "mvc/Roles.h"

class HintBubble;
class CardLayer;

namespace qv_res {
struct ActivityReward;
struct GrowthReward;
} // namespace qv_res

/// One reward of the reward centre: what it gives, what it asks for, how far the player has come, and its claim.
class PrizeItemLayer : public engine::TableViewCell {
public:
    static constexpr const char* kLayoutFile = "prize_list_item.ccbi";

    void setActivityRewardData(const qv_res::ActivityReward& row);
    void setGrowhRewardData(const qv_res::GrowthReward& row);

    /// The text of the day's count-down, at `secondsLeft`.
    static std::string countDownText(int secondsLeft);
    /// The seconds that the count-down starts from, at that local time of day: a minute longer than midnight is away.
    static int dailyResetSeconds(int hour, int minute, int second);

    void bind(engine::Binder& layout) override;

private:
    void showGoods(int kind, int id, int count, const engine::Color* ownColour = nullptr);
    /// The claim button, or the mark of a reward taken.
    void showClaim(bool isReached, bool isTaken);
    void startCountDown();
    void tick();
    void onIconClick();
    void onGetClick();
    void claimDaily(int id);

    bool m_isActivity = true;
    int m_id = 0;
    int m_secondsLeft = 0;
    int m_pkRewardCount = 0; ///< of a daily reward of PK points; 0 for any other
    engine::Ref<engine::Node> m_root;
    engine::Ref<engine::Button> m_iconBtn, m_getBtn, m_completeBtn;
    engine::Ref<engine::Sprite> m_icon;
    engine::Ref<engine::Label> m_contentLabel, m_numLabel, m_timeLimitLabel, m_rewardNumLabel, m_countLabel;
    engine::Ref<engine::Label> m_needChargeLabel, m_needChargeNumLabel;
    RichDescription m_title;
};

/// The reward centre: the daily rewards, the growth rewards and the dice board, on three tabs.
class PrizeLayer : public GameScreen {
public:
    static constexpr const char* kLayoutFile = "prize_list.ccbi";
    enum Tab { kDaily = 1, kGrowth = 2, kSignIn = 3 };

    static engine::Ref<PrizeLayer> create();

    /// A tab outside the three opens the daily one.
    void setCurTab(int tab);
    /// Fills the shown list again from the model.
    void refreshUI();
    Tab curTab() const { return m_tab; }
    void showActiveRewardDetail(int id);
    void showGrowthRewardDetail(int id);

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onTransitionFinished() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch& touch) override;

private:
    void goBack() override;
    void navigate() override;
    /// Shows a card that a reward gives, until the next touch.
    void showRewardCard(int kind, int cardId);
    void placeList(RowList<PrizeItemLayer>& list);
    void showScrollBarFor(RowList<PrizeItemLayer>* list);

    Tab m_tab = kDaily;
    engine::Ref<engine::Node> m_rectNode, m_sizeNode, m_chargeNode;
    engine::Ref<engine::Button> m_dayPrizeBtn, m_growupBtn, m_signBtn;
    engine::Ref<ScrollBarLayer> m_scrollBar;
    engine::Ref<HintBubble> m_signBubble, m_growthBubble, m_activeBubble;
    engine::Ref<engine::Label> m_chargeNum;
    engine::Ref<RowList<PrizeItemLayer>> m_dailyList, m_growthList;
    engine::Ref<CardLayer> m_card;
};

/// Opens the reward centre and keeps the open one in step with the model.
class PrizeUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "PrizeUIMediator";

    PrizeUIMediator();

    PrizeLayer* layer() const { return m_layer.get(); }
    void forget(const PrizeLayer* layer);

private:
    engine::Weak<PrizeLayer> m_layer;
};
