#pragma once

#include "Common/UI/QCCTableView.h"
#include "engine/widget/Button.h"
#include "proto/daily_rank.h"

#include <array>

namespace engine {
class Label;
class Sprite;
} // namespace engine

/// A ranked player's row, of the arena's rank lists and of the daily ranking: portrait, name, level, score,
/// cultivation and force, a medal or the rank in digits, and in the daily ranking the likes and despises, which the
/// player may add to for gold.
class RankListItem : public QCCTableViewCell {
public:
    static constexpr const char* kLayout = "ranking_hero_item1.ccbi";
    static engine::Ref<RankListItem> create();

    /// Fills the row from a daily ranking's entry; `index` + 1 is the rank shown. The row sends likes and despises
    /// for ranking `rankType`.
    void setDailyRankData(const qv_proto::DailyRankElement& element, int index, int rankType);
    /// The three medals, or the rank in at most five digits; nothing for a rank below 1.
    void updataRankUI(int rank);

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    bool tableCellTouchedSwallow(const engine::Touch& touch) override;

private:
    void showOpinions(bool shown);
    void onDianzan();
    void onBishi();
    /// Spends the shown gold ahead of the server's answer, which puts it right.
    void proceed(int op, int price);

    std::uint64_t m_actorId = 0;
    int m_rankType = 0;
    std::uint32_t m_likes = 0, m_despises = 0;
    engine::Ref<engine::Sprite> m_portaitSprite, m_rank1Sprite, m_rank2Sprite, m_rank3Sprite, m_myRankFlag, m_hpIcon;
    engine::Ref<engine::Node> m_selfBack, m_normalBack, m_numberContainer, m_tacticInfoNode, m_arrowFlagUp,
        m_arrowFlagDown, m_eightTips, m_scIcon;
    engine::Ref<engine::Label> m_nameLabel, m_lvLabel, m_scoreLabel, m_hpLabel, m_combatForceLabel, m_scLabel,
        m_canhunLabel, m_dianzanLabel, m_bishiLabel;
    engine::Ref<engine::Button> m_dianzanButton, m_bishiButton;
};
