#pragma once

#include "Common/UI/PopupLayer.h"
#include "Common/UI/SpendGuard.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "engine/widget/ListView.h"

/// A row of the login reward's list: one of the seven days, or the picture above or below them.
class LoginRewardItemLayer : public engine::TableViewCell {
public:
    static engine::Ref<LoginRewardItemLayer> createLayer();

    /// A row that cannot be filled sends "hideReward".
    void setData(int index, int type);

    void bind(engine::Binder& layout) override;

private:
    static constexpr int kRewardsPerDay = 3;
    struct Reward;

    bool showSection(int type);
    bool showDay(int type);
    bool showReward(int slot, const Reward& reward);
    void showClaimState();
    void _acceptBtnOnClick();

    engine::Ref<engine::Sprite> m_section;
    engine::Ref<engine::Node> m_content;
    engine::Ref<engine::Sprite> m_background;
    engine::Ref<engine::Label> m_topLabel;
    engine::Ref<engine::Node> m_acceptedIcon;
    engine::Ref<engine::Button> m_acceptBtn;
    SpendGuard m_claiming;
    std::array<engine::Ref<engine::Node>, kRewardsPerDay> m_itemContents;
    std::array<engine::Ref<engine::Label>, kRewardsPerDay> m_itemNames;
    std::array<engine::Ref<engine::Label>, kRewardsPerDay> m_itemQuantities;
    std::array<engine::Ref<engine::Sprite>, kRewardsPerDay> m_itemIcons;
    engine::Ref<engine::Node> m_spNameBg1;
    engine::Ref<engine::Node> m_spIconBg2;
    int m_day = 0;
};

/// The window in which the player claims the rewards of the days logged in.
class LoginRewardLayer : public PopupLayer {
public:
    static engine::Ref<LoginRewardLayer> createLayerWithRewardType(int type);

    /// Drops the window in from above.
    void popUp() { dropIn(); }
    void close() override;

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void onExit() override;

private:
    void addList();

    engine::Ref<engine::Sprite> m_titleBar;
    engine::Ref<engine::Node> m_itemsContainer;
    engine::Size m_cellSize;
    int m_type = 0;
};
