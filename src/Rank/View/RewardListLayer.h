#pragma once

// The rewards of the arena's rank sections, one row for each of the ten.

#include "Common/UI/QCCTableView.h"
#include "Common/UI/RankTableLayer.h"
#include "Common/Util/GoodsLook.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "res/reward.h"

#include <array>
#include <string>

class CardLayer;
class SimpleRichLabelTTF;

/// What a reward of a section is called, the picture that shows it, and the gift pack that it is.
BandRewardLook lookOfReward(const qv_res::RankReward& reward);

/// The picture that a section's third reward wears, on its row and beside the bonus on the player's own row: a gift
/// pack's mark, or what the reward is. Empty where nothing shows it.
std::string pictureOfThirdReward(const qv_res::RankReward& reward);

/// The text of "upTips" with its ranks and bonus filled in, or as it stands when it is not a template of two whole
/// numbers.
std::string upTipsText(std::string_view format, int ranks, int bonus);

/// One section: its badge, three rewards with picture, name and count, a mark on the section of the player's rank,
/// and, in the middle sections, what each rank climbed adds. A tap on the first picture opens its gift pack; one on
/// the third, when it is a card, shows the card large until the next touch.
class RankRewardItem : public QCCTableViewCell {
public:
    static constexpr const char* kLayout = "ranking_reward_item1.ccbi";

    static engine::Ref<RankRewardItem> create();

    /// Null leaves the row as it was.
    void setRewardConfData(const qv_res::RankRewardConf* row);
    int giftId() const { return m_giftId; }
    bool showsCard() const { return m_card.lock() != nullptr; }

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    /// Whether the row takes the touch: not while a card is shown large, which the touch sends back.
    bool touchBegan(const engine::Touch& touch);
    void touchEnded(const engine::Touch& touch);

private:
    void showIcon(engine::Sprite* sprite, const std::string& icon, bool keepOld);
    /// The card, hidden; the scene that it is added to holds it.
    engine::Ref<CardLayer> _loadCard();
    void _enlargeCard();
    void _reduceCard();
    void _hideCardComplete();

    int m_giftId = 0;
    qv_res::RankReward m_thirdReward{};
    engine::Weak<CardLayer> m_card;
    engine::Vec2 m_cardStart;
    engine::Ref<SimpleRichLabelTTF> m_upTips, m_giftText;
    engine::Ref<engine::Node> m_rankNumberNode, m_kingLastNode;
    std::array<engine::Ref<engine::Sprite>, 3> m_goodsItems;
    std::array<engine::Ref<engine::Label>, 3> m_nameLabels;
    engine::Ref<engine::Label> m_countLabel2, m_countLabel3, m_mySectionFlagLabel, m_richLabel4;
    engine::Ref<engine::Sprite> m_mySectionFlag, m_kingLastCountSprite;
};

/// The ten sections: the top one by the seasons that rank 1 has been held in a row, then sections 2 to 10.
class RewardListLayer : public RankRewardTableLayer {
public:
    static constexpr int kRows = 10;

    static engine::Ref<RewardListLayer> create() { return engine::make<RewardListLayer>(); }

    int numberOfCellsInTableView(QCCTableView*) override { return kRows; }
    engine::Ref<QCCTableViewCell> tableCellAtIndex(QCCTableView* table, int index) override;
};
