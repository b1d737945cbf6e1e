#pragma once

#include "engine/scene/Layer.h"
#include "proto/Codes.h"

#include <memory>

namespace engine {
class Button;
class Label;
} // namespace engine
namespace qv_proto {
struct DungeonRewardAck;
}
namespace qv_res {
struct Plot;
}

/// The chests of a won level. The player picks one, its contents fly out into a row, and a touch lets the results go
/// on. It serves three layouts: a story level's, an elite level's, and that of an elite level which is paid in keys.
///
/// Nothing is paid here: the reply brings the new balances.
class QuestResultOpenRewardLayer : public engine::Layer {
public:
    QuestResultOpenRewardLayer();
    ~QuestResultOpenRewardLayer() override;

    /// Opens the chest that was picked. What it holds is made as it flies out, its pictures decoded meanwhile.
    void setData(const qv_proto::DungeonRewardAck& ack);
    void refreshGoldAgateKey() { checkEliteKey(); }

private:
    struct Chest {
        qv_proto::DungeonLotteryType type = qv_proto::DUNGEON_LOTTERY_FREE;
        const char* openSequence = "yaoshi1";
        const char* lightSequence = "guang1";
    };

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    bool onTouchBegan(engine::Touch&) override;

    void checkNormal(const qv_res::Plot& plot);
    void checkEliteState(const qv_res::Plot& plot);
    void checkEliteKey();

    void onSilverClick();
    void onGoldClick();
    void onAgateKeyClick();
    void onGoldKeyClick();
    /// False while another request is under way.
    bool request(const Chest& chest);
    void requestGuided(const Chest& chest);
    void onSendRequestTimeOut() { m_requesting = false; }

    void onPlayComplete();
    void animationTrige();
    void addNewCard(int index);
    void addCardCount();

    engine::Ref<engine::Node> m_cardsBox, m_backCardPos, m_image, m_imageBox, m_firstFreeTips, m_threeAgateTips;
    engine::Ref<engine::Button> m_stoneButton, m_goldButton;
    engine::Ref<engine::Label> m_cardCount, m_firstPrice, m_secondPrice, m_agateKeyPrice, m_goldKeyPrice;

    Chest m_chest;
    std::int64_t m_chestDueMs = 0; ///< On the steady clock: until then the connection may hold its request.
    std::unique_ptr<qv_proto::DungeonRewardAck> m_reward; ///< What the chest holds, once the reply has come.
    std::vector<engine::Ref<engine::Node>> m_rewardItems;
    int m_landedCount = 0;
    bool m_requesting = false;
    bool m_rewardReceived = false;
};
