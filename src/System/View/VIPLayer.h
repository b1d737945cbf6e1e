#pragma once

#include "Common/UI/GameScreen.h"
#include "engine/widget/ScrollView.h"
#include "mvc/Roles.h"
#include "res/table/Managers.h"

class CountDownHelper;
class NumericComponent;
class ScrollBarLayer;
namespace engine {
class Button;
class Label;
class NineSlice;
class Sprite;
} // namespace engine

/// One VIP level as a card of the column: its privileges, one numbered line each, and its gift package. The card
/// grows with its lines.
class VIPItemLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "VIP_mainPage_item.ccbi";

    void setVipConf(const qv_res::VIPConf& conf);
    int level() const { return m_conf.level; }
    engine::Button* giftButton() const { return m_giftButton.get(); }
    /// The privilege lines, first on top.
    const std::vector<engine::Ref<engine::Node>>& lines() const { return m_lines; }

    void bind(engine::Binder& layout) override;
    void onLoaded() override;

private:
    void addPrivilegeLines();
    void growToLines();
    void showLevel();
    void onDetailClick();

    qv_res::VIPConf m_conf;
    /// The descriptions of `m_conf`, which point into the table, copied.
    std::array<std::string, 16> m_descriptions;
    engine::Ref<engine::Node> m_ajustNode;
    engine::Ref<engine::Button> m_giftButton;
    engine::Ref<engine::Sprite> m_splitSprite;
    engine::Ref<engine::Label> m_privilegeLabel;
    engine::Ref<engine::Sprite> m_vipLevelSprite1, m_vipLevelSprite2;
    engine::Ref<engine::NineSlice> m_background;
    std::vector<engine::Ref<engine::Node>> m_lines;
};

/// The player's VIP level, what is still to pay for the next, a VIP trial's time left, and a column of level cards
/// from 1 to the level after the player's, the highest on top. The cards come one a frame, so that the screen opens at
/// once.
class VIPLayer : public GameScreen, public engine::ScrollViewDelegate {
public:
    static constexpr const char* kLayout = "VIP_mainPage.ccbi";
    /// A card is made at most this often.
    static constexpr std::int64_t kCardIntervalMs = 24;

    /// Shows the level, the progress and the trial anew; with `grow`, adds the cards of levels newly in reach.
    void refreshVIP(bool grow);
    /// The cards as they lie, top first.
    std::vector<VIPItemLayer*> cards() const;

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void onExit() override;
    void scrollViewDidScroll(engine::ScrollView* view) override;

protected:
    void goBack() override;
    void navigate() override;

private:
    void showLevels();
    void showTrial();
    void onTrialOver();
    void addNextCard();
    /// Puts a card of `level` on top of the column.
    void addTopCard(int level);
    engine::Ref<VIPItemLayer> makeCard(int level);
    void fitContent();
    void showCardsInView();
    void onPayClick();

    engine::Ref<engine::Sprite> m_grayVip;
    engine::Ref<engine::Sprite> m_expBar;
    engine::Ref<engine::Label> m_payTipsLabel;
    engine::Ref<engine::Sprite> m_currentLevel1, m_nextLevel1;
    engine::Ref<engine::ScrollView> m_scrollView;
    engine::Ref<ScrollBarLayer> m_scrollBar;
    engine::Ref<engine::Node> m_container;
    engine::Ref<engine::Node> m_vipTimeOut;
    engine::Ref<engine::NineSlice> m_vipTimeOutBG;
    engine::Ref<engine::Label> m_vipTimeOutLabel;
    engine::Ref<engine::Button> m_payButton;
    engine::Ref<engine::Label> m_topUpTips;

    /// In the order made: the column's lowest cards last.
    std::vector<engine::Ref<VIPItemLayer>> m_cards;
    float m_totalHeight = 0;
    /// The card to make next stands for this index + 1; below 0 the column is whole.
    int m_nextIndex = -1;
    /// The highest level that the column holds or will hold.
    int m_topLevel = 0;
    std::int64_t m_lastCardMs = 0;
    bool m_hasCards = false;
    engine::Ref<NumericComponent> m_currentNumber, m_nextNumber;
    engine::Ref<CountDownHelper> m_countDown;
};

/// Opens the VIP screen, and keeps it up to date with the player's payments.
class VipUIMeidiator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "VipUIMeidiator";

    VipUIMeidiator();

    VIPLayer* layer() const { return m_layer.lock().get(); }

private:
    void showVIPLayer();

    engine::Weak<VIPLayer> m_layer;
};
