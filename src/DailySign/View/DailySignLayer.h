#pragma once

#include "DailySign/View/DailySignItemLayer.h"
#include "engine/scene/Layer.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "engine/widget/ScrollView.h"
#include "mvc/Roles.h"

class CardLayer;
class SigninRewardListLayer;

namespace qv_proto {
struct PlayDiceAck;
}

/// The window on the board map. It scrolls up and down only, and never past its two limits; at the end of a fling
/// that reached a limit it springs back a little. A touch that ends after a short last step is a tap on the map.
class DailySignScrollView : public engine::ScrollView {
public:
    static constexpr float kTapStep = 10;
    static constexpr float kRebound = 30;

    explicit DailySignScrollView(engine::Size viewSize);
    static engine::Ref<DailySignScrollView> create(engine::Size viewSize);

    /// The offset that shows the top of the map; the lower limit.
    void setMinOffsetY(float y) { m_minOffsetY = y; }
    /// The offset that shows the bottom of the map; the upper limit, which the lower one wins over where they cross.
    void setMaxOffsetY(float y) { m_maxOffsetY = y; }
    engine::Vec2 minContainerOffset() const override { return {0, m_minOffsetY}; }
    engine::Vec2 maxContainerOffset() const override { return {0, std::max(m_minOffsetY, m_maxOffsetY)}; }
    void setContentOffset(engine::Vec2 offset, bool animated = false) override;
    void reboundContainer();

    /// The map that a tap is handed to.
    void setMap(DailySignItemLayer* map) { m_map = map; }

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;

protected:
    void decelerate(float seconds) override;

private:
    float clampY(float y) const;

    float m_minOffsetY = 0;
    float m_maxOffsetY = 0;
    engine::Weak<DailySignItemLayer> m_map;
};

/// The dice board page of the reward centre: the board map in its frame, the dice held, the squares and days left,
/// and the buttons to roll and to buy dice. It leads a roll through the dice popup, the walk and the reward list.
///
/// The dice button is disabled from the tap until the walk and its reward list are over, so that rolls never overlap.
class DailySignLayer : public engine::Layer, public engine::ScrollViewDelegate {
public:
    static constexpr const char* kLayoutFile = "prize_list_item3.ccbi";
    enum Tag { kPanelTag = 1, kButtonsTag = 2, kFrameTag = 3, kMapFrameTag = 4, kMapTag = 6 };

    ~DailySignLayer() override;

    /// The pictures that the page reads as it is made: its layout's, and the pieces of its map.
    static std::vector<std::string> pictureFiles();

    /// Lays out the month's prizes and the marker, and refreshes.
    void initLayerContents();
    /// Shows the model: dice, squares and days left, and whether a roll is possible.
    void refreshLayer();
    void popDiceLayer(const qv_proto::PlayDiceAck& ack);
    void moveCharacter();
    void popRewardWindow();
    void popDetailWindow(DailySignMapPrizeNode* prize);
    void showCharacter();
    void hideBlackBg();
    /// The server refused the roll: the dice button comes back.
    void rollRefused();

    /// Days from the day of `date` to the end of its month; `month` decides the length.
    static int daysToMonthEnd(int month, int year, int dayOfMonth);

    DailySignItemLayer* map() const { return m_map.get(); }
    DailySignScrollView* scrollView() const { return m_scrollView.get(); }

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    bool onTouchBegan(engine::Touch& touch) override;

private:
    void scrollViewDidScroll(engine::ScrollView*) override { _scrollView(); }

    void decodePicturesAhead();
    void _loadMapContents();
    void _initMapBackgroundData();
    void _locateStartPosition(int pos);
    void _setMonthLabel(int month);
    /// Hides the map pictures far outside the frame.
    void _scrollView();
    void _onDiceButtonClicked();
    void _onBuyDiceButtonClicked();
    void _onVipTipsHandler(int button);
    void refreshDiceButton();
    void endRoll();
    void showCardPopup(const DailySignMapPrizeNode& prize, engine::Vec2 from, engine::Vec2 to);
    void showDetailPopup(DailySignMapPrizeNode& prize, engine::Vec2 from, engine::Vec2 to);

    engine::Ref<engine::Label> m_dayToMonthEnd, m_posToEnd, m_diceNum, m_curStep, m_passNotify;
    engine::Ref<engine::Button> m_diceButton, m_buyDiceButton;
    engine::Ref<engine::Node> m_mapFrame;
    engine::Ref<DailySignItemLayer> m_map;
    engine::Ref<DailySignScrollView> m_scrollView;
    engine::Ref<engine::ColorLayer> m_blackBg;
    engine::Ref<CardLayer> m_card;
    engine::Ref<SigninRewardListLayer> m_rewardList;
    /// From the tap on the dice button to the end of the walk and of its reward list.
    bool m_isRolling = false;
    /// The walk has taken prizes, and the roll ends as their list closes.
    bool m_isAwaitingList = false;
};

/// Connects the dice board page to the module's notifications, while there is a page.
class DailySignUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "DailySignUIMediator";

    DailySignUIMediator();

    /// Reads the page and keeps it; null if its layout cannot be read.
    engine::Ref<DailySignLayer> loadLayer();
    DailySignLayer* layer() const { return m_layer.get(); }
    void initLayerContents();
    void forget(const DailySignLayer* layer);

private:
    engine::Weak<DailySignLayer> m_layer;
};
