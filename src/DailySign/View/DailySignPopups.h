#pragma once

#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

#include <array>

class DailySignMapPrizeNode;
class SimpleRichLabelTTF;

namespace qv_proto {
struct GoodsMiniInfo;
struct PlayDiceAck;
} // namespace qv_proto

/// The number rolled, floating under the dice desk.
class DailySignFloatMessageLayer : public engine::Layer {
public:
    static constexpr const char* kLayoutFile = "prize_list_item4.ccbi";
    static constexpr int kNumberTag = 10, kShadowTag = 11;

    void setDiceResult(int number);
};

/// A die that tumbles on the dice desk for two seconds and rests on the number the server rolled; the number then
/// floats for two seconds, and the board walks the marker. A touch during the roll skips to the walk.
class DailySignDiceLayer : public engine::Layer {
public:
    static constexpr const char* kLayoutFile = "prize_list_item3_dice.ccbi";
    static constexpr float kFrameSeconds = 0.1f;
    static constexpr int kRounds = 4;
    static constexpr float kFloatSeconds = 2.0f;

    DailySignDiceLayer();

    /// The desk and every picture of the die, for the board to have decoded before a roll.
    static std::vector<std::string> pictureFiles();
    void setDiceCount(int number) { m_diceNumber = number; }
    void startDice();

    void bind(engine::Binder& layout) override;
    bool onTouchBegan(engine::Touch& touch) override;

private:
    void _onDiceRollingOver();
    void _onFloatMessageShow();
    void _onDiceOver();

    engine::Ref<engine::Sprite> m_diceDesk;
    engine::Ref<DailySignFloatMessageLayer> m_floatMessage;
    int m_diceNumber = 0;
    bool m_canSkip = false;
};

/// What a prize square gives: its picture, name, amount, description and square. The next touch closes it.
class DailySignPrizeDetailLayer : public engine::Layer {
public:
    static constexpr const char* kLayoutFile = "prize_list_item3_detail.ccbi";
    static constexpr float kDescriptionWidth = 300;

    DailySignPrizeDetailLayer();

    void setupContents(DailySignMapPrizeNode* prize);

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;

private:
    void _setupAsOnePrizeLayer(const DailySignMapPrizeNode& prize);
    engine::Ref<SimpleRichLabelTTF> _setRealDescriptionLabel(std::string_view text, float width, engine::Label& model,
                                                             engine::Node& parent);

    engine::Ref<engine::NineSlice> m_background;
    engine::Ref<engine::Node> m_bottomLabel, m_oneItemRoot, m_oneItemIcon, m_threeItemsRoot;
    engine::Ref<engine::Label> m_stepIndex, m_oneItemName, m_oneItemPrizeNum, m_oneItemsDesc;
    std::array<engine::Ref<engine::Sprite>, 3> m_threeItemsIcon;
    std::array<engine::Ref<engine::Label>, 3> m_threeItemsName, m_threeItemsPrizeNum, m_threeItemsDetailName,
        m_threeItemsDesc;
    engine::Ref<SimpleRichLabelTTF> m_description;
    engine::Ref<engine::Sprite> m_picture;
};

/// One line of the reward list: a goods entry, or one card with a light behind it.
class SigninRewardItemayer : public engine::Layer {
public:
    static constexpr const char* kLayoutFile = "sign_reward_lst_item.ccbi";

    void setData(const qv_proto::GoodsMiniInfo& entry);

    void bind(engine::Binder& layout) override;

private:
    engine::Ref<engine::Node> m_ndItem, m_ndBgLightEffect;
    engine::Ref<engine::Sprite> m_itemIcon;
    engine::Ref<engine::Label> m_itemName, m_itemNum;
};

/// What a roll credited, a line for each goods entry and each card. Its frames grow with more than three lines.
class SigninRewardListLayer : public engine::Layer {
public:
    static constexpr const char* kLayoutFile = "sign_reward_lst.ccbi";
    static constexpr int kFirstLineTag = 100;
    static constexpr int kLinesWithoutGrowth = 3;

    SigninRewardListLayer();

    void addContents(const qv_proto::PlayDiceAck& ack);
    std::vector<SigninRewardItemayer*> lines() const;
    engine::Size listSize() const { return m_rectLst->contentSize(); }
    engine::Size baseListSize() const { return m_baseListSize; }

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    bool onTouchBegan(engine::Touch& touch) override;

private:
    engine::Ref<engine::NineSlice> m_background, m_rectLst;
    engine::Size m_baseBackgroundSize, m_baseListSize;
};
