#pragma once

#include "Common/UI/ClickHandle.h"
#include "Common/UI/GameScreen.h"
#include "Common/UI/PopupLayer.h"
#include "engine/widget/ListView.h"
#include "res/reward.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <string>

namespace engine {
class Button;
class Label;
class Sprite;
} // namespace engine
class HintBubble;
class ScrollBarLayer;
class TabControl;
template <class Row>
class RowList;

/// Whole days left in a season that ends at `seasonEnd`, as the ranking shows them: at least 1, also once it is over.
int flowerSeasonDaysLeft(std::int64_t seasonEnd, std::time_t serverNow);

/// A player's VIP level as a badge: white up to 8, red above.
void _setVipLevel(engine::Sprite* badge, engine::Sprite* number, int vip, int tag);

/// One row of ranks 4 to 10.
class TopFlowerItemLayer : public engine::Layer {
public:
    static constexpr const char* kLayoutFile = "social_chat_top_flower_item.ccbi";
    static engine::Ref<TopFlowerItemLayer> createLayer();

    void setData(int index);
    int index() const { return m_index; }

    void bind(engine::Binder& layout) override;

private:
    int m_index = -1;
    engine::Ref<engine::Sprite> m_spVip, m_spVipNumber, m_rank;
    engine::Ref<engine::Label> m_nameLabel, m_flowerLabel, m_levelLabel;
};

class TopFlowerTableViewCell : public engine::TableViewCell {
public:
    /// Null when the row's layout cannot be read.
    static engine::Ref<TopFlowerTableViewCell> create();
    engine::Size getItemContentSize() const;
    void setData(int index);
    TopFlowerItemLayer* item() const { return m_item.get(); }

private:
    engine::Ref<TopFlowerItemLayer> m_item;
};

/// The season's flower ranking: the player's own flowers and place, the days left, the first three on a podium and
/// ranks 4 to 10 below. Its tabs lead back to the chat's channels.
class TopFlowerLayer : public GameScreen {
public:
    static constexpr const char* kLayoutFile = "social_chat_top_flower.ccbi";
    static constexpr int kFlowerTab = 4;
    static constexpr int kPodiumPlaces = 3;

    static engine::Ref<TopFlowerLayer> createLayer();

    /// The own figures, the days left, and then the ranking.
    void refreshUI();
    void refreshData();
    /// Rows of the list below the podium.
    int listRowCount() const;

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;

private:
    struct Podium {
        engine::Ref<engine::Node> content;
        engine::Ref<engine::Sprite> icon, vipNumber, vipBadge;
        engine::Ref<engine::Label> name, flowers, level;
        engine::Vec2 home;
    };

    void goBack() override { onChangeClick(); }
    void navigate() override { onHomeClick(); }
    void onHomeClick();
    void onChangeClick();
    void rewardListBtnOnClick();
    void _onTabChangeHandler(int tab);
    void fillPodium(int place);

    engine::Ref<engine::Node> m_tabNode;
    engine::Ref<engine::Label> m_recvFlowerLabel, m_rankLabel, m_myFlowerLabel, m_leftDays, m_leftDaysUnit;
    engine::Ref<engine::Button> m_rewardListBtn;
    engine::Ref<engine::Node> m_container;
    engine::Ref<ScrollBarLayer> m_scrollBar;
    std::array<Podium, kPodiumPlaces> m_podium;
    engine::Ref<HintBubble> m_nationChannelBubble;
    engine::Ref<TabControl> m_tabs;
    engine::Ref<RowList<TopFlowerTableViewCell>> m_list;
};

/// One band of ranks and its three rewards.
class TopFlowerRewardItemLayer : public engine::Layer, public ClickDelegate {
public:
    static constexpr const char* kLayoutFile = "social_chat_flower_reward_item.ccbi";
    static engine::Ref<TopFlowerRewardItemLayer> createLayer();

    void setData(int sectionId);
    /// Fills the name and the icon of one reward; leaves both as they were for a reward that it does not know.
    void _parseItem(const qv_res::TopFlowerReward& reward, std::string& name, std::string& iconPath);
    int giftId() const { return m_giftId; }
    bool isMySection() const;

    void bind(engine::Binder& layout) override;
    void onLoaded() override;

    /// A tap on the first reward's icon tells more of a gift.
    void clickHandler(engine::Node*, const engine::Touch&) override;

private:
    int m_sectionId = 0;
    int m_giftId = 0;
    engine::Ref<engine::Node> m_rankNumberNode;
    std::array<engine::Ref<engine::Sprite>, 3> m_goodsItems;
    std::array<engine::Ref<engine::Label>, 3> m_nameLabels;
    engine::Ref<engine::Label> m_countLabel2, m_countLabel3;
    engine::Ref<engine::Sprite> m_mySectionFlag;
};

class TopFlowerRewardTableViewCell : public engine::TableViewCell {
public:
    static engine::Ref<TopFlowerRewardTableViewCell> create();
    engine::Size getItemContentSize() const;
    void setData(int sectionId);
    TopFlowerRewardItemLayer* item() const { return m_item.get(); }

private:
    engine::Ref<TopFlowerRewardItemLayer> m_item;
};

/// The rewards of the flower ranking, band by band, with the player's own band marked.
class TopFlowerRewardLayer : public PopupLayer {
public:
    static constexpr const char* kLayoutFile = "social_chat_flower_reward_main.ccbi";
    static engine::Ref<TopFlowerRewardLayer> createLayer();

    int rowCount() const;

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onBackKey() override;
    void onMenuKey() override;

private:
    void onBackHomeClick();
    void onNavigationClick();

    engine::Ref<engine::Button> m_backButton, m_homeButton;
    engine::Ref<engine::Node> m_container;
    engine::Ref<ScrollBarLayer> m_scrollBar;
    engine::Ref<RowList<TopFlowerRewardTableViewCell>> m_list;
};
