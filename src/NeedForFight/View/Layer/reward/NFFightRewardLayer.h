#pragma once

#include "Common/UI/SpendGuard.h"
#include "engine/scene/Layer.h"
#include "proto/goods.h"
#include "proto/team_fight.h"

namespace engine {
class Button;
class Label;
class Sprite;
} // namespace engine
class CardLayer;
class PicturePreload;

/// One of the six cards of a reward round: face down, or face up with its goods and who took them.
class NFFightRewardItem : public engine::Layer {
public:
    enum RewardState { FaceUp = 0, FaceDown = 1 };
    static constexpr int kFlipTag = 1668;

    void setState(RewardState state, bool shuffle);
    RewardState state() const { return m_state; }
    void setActorInfo(const qv_proto::TeamFightRoomActor& actor);
    void setGoodsData(const qv_proto::normal_goods& goods);

    void bind(engine::Binder& layout) override;
    void onLoaded() override;

private:
    void flip();

    RewardState m_state = FaceDown;
    bool m_shuffle = false;
    qv_proto::normal_goods m_goods{};
    engine::Ref<CardLayer> m_card;
    float m_cardScale = 1;
    engine::Ref<engine::Node> m_back, m_cardPlace, m_actorNode, m_itemContainer;
    engine::Ref<engine::Sprite> m_blank, m_greenBg, m_actorHead, m_itemIcon, m_selfHeadBg, m_otherHeadBg;
    engine::Ref<engine::Label> m_actorName, m_goodsName, m_goodsCount;
};

/// The table of a reward round after a team fight: six cards face down, of which each member turns two. The others'
/// cards are dealt again from the stored status whenever one of them turns one.
///
/// The back key leaves the table at any time. Cards still to turn wait with the server: the team fight's entry in the
/// activity hub, where the key leads while any are left, brings the player back to them.
class NFFightRewardLayer : public engine::Layer {
public:
    NFFightRewardLayer() { setKeypadEnabled(true); }

    static constexpr const char* kLayout = "need_for_fight_reward.ccbi";
    static constexpr const char* kShuffleLayout = "need_for_fight_reward_resuffle.ccbi";
    static constexpr int kFirstCardTag = 3001;
    static constexpr int kCards = 6;
    static constexpr int kShuffleTag = 3066;
    static constexpr int kFirstMarkHolderTag = 3121, kFirstMarkSpriteTag = 3101, kFirstMarkLabelTag = 3111;

    static engine::Ref<NFFightRewardLayer> create();

    void openReward(const qv_proto::normal_goods& goods);
    void setRoundOver() { m_roundOver = true; }
    void updateRewardOpenStatus();
    void flipOverHandler();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onBackKey() override;

private:
    void readRoundPicturesAhead();
    void _synOpenRewardStatus();
    /// Every card face down, then those turned in the current round face up, from the first place on.
    void dealTable();
    void dealOpenedCards(int round);
    void checkTheCardBag();
    void _updateRewardLeftCount();
    void _updateRewardTitle();
    void setCardsTouchable(bool on);
    void onContinueClick();
    void onQuitClick();

    bool m_roundOver = false;
    bool m_touchable = false;
    bool m_ownFlipShowing = false; ///< the player's own card is turning where it was tapped
    int m_selected = -1;
    std::array<engine::Ref<NFFightRewardItem>, kCards> m_cards;
    std::array<engine::Ref<engine::Sprite>, kCards> m_markSprites;
    std::array<engine::Ref<engine::Label>, kCards> m_markLabels;
    engine::Ref<engine::Sprite> m_backGround, m_title;
    engine::Ref<engine::Button> m_nextRound, m_quit;
    engine::Ref<engine::Node> m_roundCount;
    engine::Ref<engine::Label> m_tips;           ///< how to turn a card, while the player has one to turn
    engine::Ref<PicturePreload> m_roundPictures; ///< What the current round's cards may show, held until the next.
    /// A pick waits for its reply: another tap would retarget it.
    SpendGuard m_picking;
};
