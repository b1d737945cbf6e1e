#pragma once

// What the world boss's ranking earns when the event ends: the first place, each band of places after it, then the
// special rewards, all of the reward group that the last status names.

#include "Common/UI/ClickHandle.h"
#include "Common/UI/QCCTableView.h"
#include "Common/UI/RankTableLayer.h"
#include "res/event.h"

#include <array>
#include <span>
#include <string>

namespace engine {
class Label;
class Sprite;
} // namespace engine

qv_res::BossReward bossReward(int type, int param, int count);

/// One reward as a row shows it; name and icon stay empty when no table knows it.
struct BossRewardLook {
    std::string name;
    std::string icon;
};

/// One row: the medal, number badge or special title, three rewards with picture, name and count, and a mark on the
/// band that holds the player's place. A tap on the first picture opens the row's gift pack or shows its card.
class BossRewardItem : public QCCTableViewCell, public ClickDelegate {
public:
    static constexpr const char* kLayout = "boss_reward_item1.ccbi";
    static constexpr int kNoBigCard = -1;

    static engine::Ref<BossRewardItem> create();

    /// `ownRank` is the player's place from 1, or 0 for none.
    void setRewardConfData(const qv_res::BossRewardConf& row, int ownRank);
    void setSpecialRewardConfData(const qv_res::BossSpecialRewardConf& row);
    /// A row with nothing to show: no badge, no rewards, nothing to tap.
    void setEmpty();

    /// The reward's name and icon; a card or fragment becomes the big card and a gift pack the gift to open.
    BossRewardLook parseItem(int type, int param, int count);

    int giftId() const { return m_giftId; }
    const qv_res::BossReward& bigCard() const { return m_bigCard; }
    bool marksOwnBand() const;

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void clickHandler(engine::Node* node, const engine::Touch& touch) override;

private:
    void clearTapTarget();
    void showBadge(int sectionId);
    void showRewards(std::span<const qv_res::BossReward, 3> rewards);
    void showReward(int index, const qv_res::BossReward& reward);

    int m_giftId = 0;
    qv_res::BossReward m_bigCard = bossReward(kNoBigCard, 0, 0);
    engine::Ref<engine::Node> m_rankNumberNode;
    std::array<engine::Ref<engine::Sprite>, 3> m_goodsItems;
    std::array<engine::Ref<engine::Label>, 3> m_nameLabels;
    engine::Ref<engine::Label> m_countLabel2, m_countLabel3, m_specialTitle;
    engine::Ref<engine::Sprite> m_mySectionFlag;
};

/// The reward rows of the group of the event: first place, the bands after it, then the special rewards.
class BossRewardListLayer : public RankRewardTableLayer {
public:
    static engine::Ref<BossRewardListLayer> create() { return engine::make<BossRewardListLayer>(); }

    /// Scrolls the band that holds the player's place into view, when it lies below the first two.
    void makeSelfRewardCenter();
    /// Fills a row, new or reused, with what row `index` shows.
    void fillRow(BossRewardItem& row, int index);

    int numberOfCellsInTableView(QCCTableView*) override;
    engine::Ref<QCCTableViewCell> tableCellAtIndex(QCCTableView* table, int index) override;
};

/// The bands of a reward group, in key order, the first place's first row standing for the first place.
std::span<const qv_res::BossRewardConf* const> bossRewardBands(int group);
/// The rows of the first place of a group; the status names which one applies.
std::span<const qv_res::BossRewardConf* const> bossFirstPlaceRewards(int group);
std::span<const qv_res::BossSpecialRewardConf* const> bossSpecialRewards(int group);
/// The player's place from 1, or 0 while he has none.
int bossOwnRank();
