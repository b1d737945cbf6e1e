#pragma once

#include "Common/UI/Cards/RowTeam.h"
#include "Common/UI/ClickHandle.h"
#include "Common/UI/QCCTableView.h"
#include "engine/widget/Button.h"
#include "proto/arena.h"
#include "proto/daily_rank.h"
#include "proto/equipment.h"

namespace engine {
class Label;
class Sprite;
} // namespace engine

/// A ranked player's row, of the arena's rank lists and of the daily ranking: portrait, name, level, score,
/// cultivation and force, a medal or the rank in digits, and in the daily ranking the likes and despises, which the
/// player may add to for gold.
class RankListItem : public QCCTableViewCell, public ClickDelegate {
public:
    static constexpr const char* kLayout = "ranking_hero_item1.ccbi";
    static engine::Ref<RankListItem> create();

    /// Fills the row from an arena entry, at `rank`. A row asked to show the player it already shows is left as it
    /// is. The row keeps a copy of the entry, for the team that a tap on a card looks at.
    void setActorData(const qv_proto::ActorRankInfo& entry, int rank);
    /// The bonus that the player's own row shows at `rank`: 0 outside the sections that have one.
    static int ownBonus(int rank);

    /// Fills the row from a daily ranking's entry; `index` + 1 is the rank shown. The row sends likes and despises
    /// for ranking `rankType`.
    void setDailyRankData(const qv_proto::DailyRankElement& element, int index, int rankType);
    /// The three medals, or the rank in at most five digits; nothing for a rank below 1.
    void updataRankUI(int rank);

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    bool tableCellTouchedSwallow(const engine::Touch& touch) override;
    void doUnFoldAction(bool animated) override;
    void doFoldAction(bool animated) override;
    void clickHandler(engine::Node* node, const engine::Touch& touch) override;

private:
    void showBonus(bool isOwn, int rank);
    void showOpinions(bool shown);
    void _onDianzan();
    void _onBishi();
    /// Spends the shown gold ahead of the server's answer, which puts it right.
    void proceed(int op, int price);

    std::uint64_t m_actorId = 0;
    int m_shownRank = 0;
    qv_proto::ActorRankInfo m_entry{};
    RowTeam m_team;
    int m_rankType = 0;
    /// A daily ranking's row does not unfold, so it shows neither fold mark.
    bool m_foldable = true;
    std::uint32_t m_likes = 0, m_despises = 0;
    engine::Ref<engine::Sprite> m_portaitSprite, m_rank1Sprite, m_rank2Sprite, m_rank3Sprite, m_myRankFlag, m_hpIcon,
        m_scIcon;
    engine::Ref<engine::Node> m_selfBack, m_normalBack, m_selfOutline, m_normalOutline, m_top3Node, m_numberContainer,
        m_tacticInfoNode, m_arrowFlagUp, m_arrowFlagDown, m_eightTips;
    engine::Ref<engine::Label> m_nameLabel, m_lvLabel, m_scoreLabel, m_hpLabel, m_combatForceLabel, m_scLabel,
        m_canhunLabel, m_dianzanLabel, m_bishiLabel;
    engine::Ref<engine::Button> m_dianzanButton, m_bishiButton;
};
