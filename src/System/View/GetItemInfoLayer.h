#pragma once

#include "Common/UI/PopupLayer.h"
#include "Common/UI/RichDescription.h"
#include "Common/UI/RowList.h"
#include "engine/scene/Sprite.h"
#include "engine/widget/Button.h"

struct GoodsAddInfo;

/// One row of a list of rewards.
struct ItemData {
    enum class DescMode { Rich, Plain };

    int id = 0; ///< The server's id of an invitation reward.
    std::string iconPath;
    std::string title;
    std::string name; ///< Of the goods, beside the title.
    engine::Color titleColor = engine::colors::White;
    std::string desc;
    DescMode descMode = DescMode::Rich;
    /// The amount received or, if `enabled`, the claims that are open.
    std::int64_t claimable = 0;

    /// Whether the reward is one to claim. Only then do the remaining fields count.
    bool enabled = false;
    int prizeNum = 0;
    int humanNum = 0; ///< Invitees needed for one claim.
    int remainingClaims = 0;
    int maxClaims = 0; ///< -1 is no limit.
};

class RecommendItem : public engine::TableViewCell {
public:
    void setData(const ItemData& data);
    void getReward();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;

private:
    void showClaim(const ItemData& data);

    engine::Ref<engine::Button> m_getRewardBtn;
    engine::Ref<engine::Sprite> m_icon;
    engine::Ref<engine::Label> m_name, m_nums, m_humamLabel, m_checkNums, m_getRewardLabel, m_maxGetRewardNums;
    RichDescription m_desc;
    float m_nameYAboveDesc = 0;
    int m_rewardId = 0;
};

/// The popup that lists what the player has just obtained. Any tap closes it, except on a list that scrolls.
class GetItemInfoLayer : public PopupLayer {
public:
    static engine::Ref<GetItemInfoLayer> create();

    /// Adds the record's rows below those that are there.
    void setData(const GoodsAddInfo& info);

    void close() override;
    void bind(engine::Binder& layout) override;
    void onLoaded() override;

private:
    void fitToRows();

    engine::Ref<engine::Node> m_back, m_rectNode;
    engine::Ref<RecommendItem> m_item;
    engine::Ref<ScrollBarLayer> m_scrollBar;
    engine::Ref<RowList<RecommendItem>> m_list;
    std::vector<ItemData> m_datas;
    float m_frameHeight = 0; ///< What the window has besides the list.
    /// The window's height and its parts' places as the layout has them, from which each fitting starts, so that
    /// parts that a smaller window moved do not stay behind when it grows again.
    float m_layoutHeight = 0;
    std::vector<std::pair<engine::Ref<engine::Node>, engine::Vec2>> m_layoutPlaces;
};
