#pragma once

#include "Common/UI/GameScreen.h"
#include "Common/UI/PopupLayer.h"
#include "Common/UI/RichDescription.h"
#include "Common/UI/RowList.h"
#include "System/View/GetItemInfoLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/widget/Button.h"
#include "mvc/Roles.h"

class HintBubble;
class NumericComponent;
class RecommenderListLayer;

namespace engine {
class EditBox;
}
namespace qv_proto {
struct GetMyInviteListAck;
}

/// One reward by milestone: what it gives, how many invitees each claim asks for, and the claims that are open.
class RecommendRewardItem : public engine::TableViewCell {
public:
    static constexpr const char* kLayout = "recommend_rewardItem.ccbi";

    void setData(const ItemData& data);

    void bind(engine::Binder& layout) override;
    void onEnter() override;

private:
    void onGetClick();

    ItemData m_data;
    engine::Ref<engine::Button> m_iconBtn, m_getBtn;
    engine::Ref<engine::Node> m_root;
    engine::Ref<engine::Sprite> m_icon;
    engine::Ref<engine::Label> m_contentLabel, m_titleLabel, m_numLabel, m_rewardNumLabel, m_getRewardLabel;
    RichDescription m_desc;
};

/// Asks before the inviter is removed for gold. It takes every touch until one of its buttons is pressed.
class RecommendResetBoxLayer : public PopupLayer {
public:
    static constexpr const char* kLayout = "recommend_resetBox.ccbi";

    static engine::Ref<RecommendResetBoxLayer> Create();

    void bind(engine::Binder& layout) override;
    void onEnter() override;

private:
    void onYesButtonClick();

    engine::Ref<engine::Node> m_back, m_backSprite;
    engine::Ref<engine::Button> m_yesButton, m_noButton;
    engine::Ref<engine::Label> m_lbResetCost;
};

/// The invitation screen: the player's own code, his inviter's, the rewards by milestone, the reward that his inviter
/// leaves him, and the list of his invitees with what each leaves him.
class RecommendRewardLayer : public GameScreen {
public:
    static constexpr const char* kLayout = "recommend_mainPage.ccbi";
    enum EInviteTabDef { kRewards = 1, kFromInviter = 2, kInvitees = 3 };

    /// The player's own code as this screen last received it, for the text of an invitation shared. Log-out
    /// forgets it.
    static inline std::uint64_t g_invcode = 0;

    static engine::Ref<RecommendRewardLayer> Create();

    /// Whether a typed code can be anyone's: digits only, not 0, and within 64 bits.
    static std::optional<std::uint64_t> parseInviterCode(std::string_view typed);

    void updateData(const qv_proto::GetMyInviteListAck& list);
    /// The inviter has been accepted.
    void inputDisable();
    /// The inviter has been removed.
    void resetInviter();
    /// The friend search has found the inviter.
    void showInviter(std::string_view name);
    void refreshUI();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;

private:
    void goBack() override;
    void navigate() override;
    void onOKClick();
    void onClickTab3();
    void _showTab(EInviteTabDef tab);
    void showInviterReward();
    void searchInviter(std::uint64_t code);

    engine::Ref<engine::Button> m_okBtn, m_resetBtn, m_shareBtn, m_tab1, m_tab2, m_tab3;
    engine::Ref<engine::Label> m_inputLabel, m_zaphNumber, m_recommendNum, m_lbEmptyTips, m_friendNumLabel;
    engine::Ref<engine::Label> m_lbRewardLevelUpCount;
    engine::Ref<engine::Node> m_rectNode, m_item, m_ndTabRect, m_ndTab1, m_ndTab2, m_ndTab3, m_ndRewardLevelUp;
    engine::Ref<engine::Node> m_ndInviteeNum, m_recommendOther, m_descNode;
    engine::Ref<engine::Sprite> m_spTianZhuGlowEffect;
    engine::Ref<engine::EditBox> m_input;
    engine::Ref<ScrollBarLayer> m_scrollBar, m_rcmListScrollbar;
    engine::Ref<HintBubble> m_ndInviterRewardBubble, m_ndInviteeRewardBubble, m_ndInviteStatusBubble;
    engine::Ref<RowList<RecommendRewardItem>> m_table;
    engine::Ref<RecommenderListLayer> m_inviteeList;
    std::vector<ItemData> m_rows;
};

/// One line of the invitee list: the invitee, whether he is a friend, and what he leaves the player.
class RecommenderListItemLayer : public engine::TableViewCell {
public:
    static constexpr const char* kLayout = "recommend_tab_3_item.ccbi";

    static engine::Ref<RecommenderListItemLayer> createRecommenderListItemLayer();

    void setData(int row);

    void bind(engine::Binder& layout) override;
    void onEnter() override;

private:
    void showVip(int level);
    void showPull();
    void onClickGetReward();
    void onAddFriendClick();
    void askBeforeEnergy();

    int m_row = 0;
    std::uint64_t m_actorId = 0;
    int m_rewardIndex = 0;
    bool m_isEnergy = false;
    engine::Ref<engine::Button> m_clickButton, m_btnGetReward, m_addFriendButton;
    engine::Ref<engine::Sprite> m_spAvatar, m_vipSprite, m_spVipLevel, m_alFriendFlag;
    engine::Ref<engine::Label> m_lbName, m_lbLevel, m_lbGS, m_lbLastOnline, m_lbRewardCount;
    engine::Ref<NumericComponent> m_vipNumber;
};

/// The invitee list of the invitation screen's third tab, one line for each of `ShareProxy::m_inviteeRows`.
class RecommenderListLayer : public engine::Layer {
public:
    static engine::Ref<RecommenderListLayer> create(engine::Vec2 position, engine::Size size, ScrollBarLayer* bar);

    void refreshUI();

private:
    engine::Ref<RowList<RecommenderListItemLayer>> m_table;
};

/// Opens the invitation screen and keeps it in step with the model.
class RecommendMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "RecommendMediator";

    RecommendMediator();

    RecommendRewardLayer* layer() const { return m_layer.get(); }
    void forget(const RecommendRewardLayer* layer);

private:
    void refresh();

    engine::Weak<RecommendRewardLayer> m_layer;
};
