/*
 * Draws one player's row for two kinds of ranking. `setActorData` fills it for the arena ranking,
 * where it unfolds to show the team and the player's own row may carry a bonus. `setDailyRankData`
 * fills it for a daily ranking, where it doesn't offer unfolding but has the two opinion buttons.
 * Both write to the same nodes, so each also hides what belongs to the other. A press on an
 * opinion button asks for a yes first, and then `proceed` takes the gold and sends the vote.
 */
#include "Rank/View/RankListItem.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/Cards/HomeCardLayer.h"
#include "Common/UI/MessageBoxConf.h"
#include "Common/UI/QActions.h"
#include "Common/UI/RankPlace.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Common/Util/Layouts.h"
#include "DailyRank/Model/DailyRankProxy.h"
#include "Home/View/HomePlayerPanel.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/CardVO.h"
#include "Main/Model/PlayerProxy.h"
#include "Rank/Model/RankProxy.h"
#include "Rank/View/RewardListLayer.h"
#include "engine/layout/Binder.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "net/service/NetRequest.h"
#include "res/reward.h"

using namespace engine;

namespace {

// `kLike` and `kDespise` are also sent to the server as the operation, so their values can't be
// changed on this side alone.
constexpr int kLike = 0, kDespise = 1, kGoldPerLike = 1, kGoldPerDespise = 10;
constexpr int kBackgroundPriority = 100;
constexpr float kBonusIconGap = 10;
constexpr const char* kUnfoldSound = "230";
// Both section bounds are included. `kBonusReward` is an index that counts from 0.
constexpr int kFirstBonusSection = 2, kLastBonusSection = 8, kBonusReward = 2;
constexpr int kEightTipsBelow = 87;

} // namespace

Ref<RankListItem> RankListItem::create()
{
    return readLayout<RankListItem, HomeCardLayer>(kLayout);
}

void RankListItem::bind(Binder& layout)
{
    layout.member("portaitSprite", m_portaitSprite);
    layout.member("nameLabel", m_nameLabel);
    layout.member("lvLabel", m_lvLabel);
    layout.member("scoreLabel", m_scoreLabel);
    layout.member("hpLabel", m_hpLabel);
    layout.member("hpIcon", m_hpIcon);
    layout.member("combatForceLabel", m_combatForceLabel);
    layout.member("rank1Sprite", m_rank1Sprite);
    layout.member("rank2Sprite", m_rank2Sprite);
    layout.member("rank3Sprite", m_rank3Sprite);
    layout.member("numberContainer", m_numberContainer);
    layout.member("TacticInfoNode", m_tacticInfoNode);
    layout.member("arrowFlagUp", m_arrowFlagUp);
    layout.member("arrowFlagDown", m_arrowFlagDown);
    layout.member("selfBack", m_selfBack);
    layout.member("normalBack", m_normalBack);
    layout.member("selfOutline", m_selfOutline);
    layout.member("normalOutline", m_normalOutline);
    layout.member("top3Node", m_top3Node);
    layout.member("myRankFlag", m_myRankFlag);
    layout.member("eightTips", m_eightTips);
    layout.member("scLabel", m_scLabel);
    layout.member("canhunLabel", m_canhunLabel);
    layout.member("scIcon", m_scIcon);
    layout.member("dianzanButton", m_dianzanButton);
    layout.member("bishiButton", m_bishiButton);
    layout.member("dianzanLabel", m_dianzanLabel);
    layout.member("bishiLabel", m_bishiLabel);
    layout.selector("onDianzan", &RankListItem::_onDianzan);
    layout.selector("onBishi", &RankListItem::_onBishi);
}

// Starts folded and without opinion buttons; `setDailyRankData` is what turns those on.
void RankListItem::onLoaded()
{
    QFadeIn::setOpacity(m_tacticInfoNode, 0);
    m_tacticInfoNode->setVisible(false);
    m_arrowFlagUp->setVisible(false);
    if (auto* back = dynamic_cast<Layer*>(m_normalBack.get()))
        back->setTouchPriority(kBackgroundPriority);
    m_team.watch(*m_tacticInfoNode, *this, *this);
    showOpinions(false);
}

void RankListItem::setActorData(const qv_proto::ActorRankInfo& entry, int rank)
{
    m_entry = entry;
    // This and the lineup are set ahead of the early return below, so they are renewed even when
    // the row isn't drawn again.
    m_foldable = true;
    m_team.setPlayer(entry.actor_id, RowTeam::lineupOf(entry));
    // The same player at another rank is drawn again: a list read anew after a fight shows the ranks it now has.
    if (entry.actor_id == m_actorId && rank == m_shownRank)
        return;
    // These two are the key for the early return above. They are stored only when the row is
    // really drawn.
    m_actorId = entry.actor_id;
    m_shownRank = rank;
    const bool isOwn = m_actorId == PlayerProxy::ACTOR_ID;
    CharacterSourceUtil::showHead(m_portaitSprite, entry.avatar);
    m_nameLabel->setText(ombrel_kbr::textOf(entry.name));
    m_lvLabel->setText(fmt::format("{}", entry.level));
    m_scoreLabel->setText(fmt::format("{}", entry.score));
    m_hpLabel->setText(fmt::format("{}", entry.cultivation));
    m_combatForceLabel->setText(fmt::format("{}", entry.max_gs));
    updataRankUI(rank);
    // The list fills every row in sight in one frame: a folded row's team waits until it opens.
    if (m_tacticInfoNode->isVisible())
        m_team.show(RowTeam::lineupOf(entry));
    else
        m_team.showWhenUnfolded(RowTeam::lineupOf(entry), this);
    m_selfBack->setVisible(isOwn);
    m_selfOutline->setVisible(isOwn);
    m_normalBack->setVisible(!isOwn);
    m_normalOutline->setVisible(!isOwn);
    m_hpIcon->setVisible(true);
    m_hpLabel->setVisible(true);
    showBonus(isOwn, rank);
    m_myRankFlag->setVisible(isOwn);
    // Only on the player's own row, and from rank 88 on; rank 87 doesn't show it.
    m_eightTips->setVisible(isOwn && rank > kEightTipsBelow);
    showOpinions(false);
}

// Works out the bonus as the section's third reward plus `upReward` for each rank gained within
// the section. With a reward of 100, 3 ranks up and an `upReward` of 5 it gives 115. A section
// outside 2 to 8, or one without a config row, gives 0, which `showBonus` takes as nothing to
// show.
int RankListItem::ownBonus(int rank)
{
    const int section = RankProxy::getCurrentSection(rank);
    if (section < kFirstBonusSection || section > kLastBonusSection)
        return 0;
    const qv_res::RankRewardConf* row = proxy<RankProxy>().getRankRewrdConfig(section);
    if (!row)
        return 0;
    // The sum is made in 64 bits and then clamped, so large config values end at the limits of an
    // int and don't wrap round.
    const std::int64_t bonus = std::int64_t{row->rewards[kBonusReward].rewardCount} +
                               std::int64_t{RankProxy::getCurrentRankUpInSection(rank, *row)} * row->upReward;
    return static_cast<int>(std::clamp<std::int64_t>(bonus, INT32_MIN, INT32_MAX));
}

void RankListItem::showBonus(bool isOwn, int rank)
{
    const int bonus = isOwn ? ownBonus(rank) : 0;
    // The text is set even when the label stays hidden, because the icon's place below is worked
    // out from the label's width.
    m_canhunLabel->setText(fmt::format("{}", bonus));
    const bool shown = isOwn && bonus > 0;
    for (Node* node : std::initializer_list<Node*>{m_scLabel, m_canhunLabel, m_scIcon})
        node->setVisible(shown);
    // The bonus is the band's third reward, and wears its picture as the Rewards tab shows it.
    if (shown)
        if (const qv_res::RankRewardConf* row =
                proxy<RankProxy>().getRankRewrdConfig(RankProxy::getCurrentSection(rank))) {
            // An empty name isn't passed to the texture cache. In that case, as when loading
            // fails, the error is logged and the icon keeps the texture it had.
            const std::string picture = pictureOfThirdReward(row->rewards[kBonusReward]);
            if (Texture* texture = picture.empty() ? nullptr : TextureCache::instance().load(picture))
                m_scIcon->setTexture(texture);
            else
                logError("The arena's bonus has no picture for its band's reward: '{}'", picture);
        }
    // Places the icon behind the number, however long that is. With the label at x 200, a width of
    // 60 and a scale of 1, the icon goes to 270.
    m_scIcon->setPositionX(m_canhunLabel->position().x + m_canhunLabel->contentSize().width +
                           kBonusIconGap * Global::g_scale);
}

void RankListItem::doUnFoldAction(bool animated)
{
    // The sound belongs to an animated opening only; a row opened without animation stays silent.
    if (animated)
        playSound(kUnfoldSound);
    // Brings in the team that `setActorData` held back while the row was folded, so it has to come
    // before the node opens.
    m_team.showPending();
    RowTeam::unfold(*m_tacticInfoNode, animated);
    // A row filled by `setDailyRankData` isn't foldable and so shows neither arrow, here or in
    // `doFoldAction`.
    m_arrowFlagUp->setVisible(m_foldable);
    m_arrowFlagDown->setVisible(false);
}

void RankListItem::doFoldAction(bool animated)
{
    RowTeam::fold(*m_tacticInfoNode, animated);
    m_arrowFlagUp->setVisible(false);
    m_arrowFlagDown->setVisible(m_foldable);
}

void RankListItem::clickHandler(Node*, const Touch&)
{
    m_team.view();
}

void RankListItem::showOpinions(bool shown)
{
    for (Node* node : std::initializer_list<Node*>{m_dianzanButton, m_bishiButton, m_dianzanLabel, m_bishiLabel})
        node->setVisible(shown);
}

// Visibility is tested first, so arena rows, whose opinion buttons are hidden, never claim a touch
// here.
bool RankListItem::tableCellTouchedSwallow(const Touch& touch)
{
    return (m_dianzanButton->isVisible() && m_dianzanButton->isTouchInside(touch)) ||
           (m_bishiButton->isVisible() && m_bishiButton->isTouchInside(touch));
}

void RankListItem::setDailyRankData(const qv_proto::DailyRankElement& element, int index, int rankType)
{
    m_actorId = element.actor_id;
    // Rank 0 matches no real place, since places count from 1. It makes a later `setActorData`
    // draw the row in full even for the same player.
    m_shownRank = 0;
    m_rankType = rankType;
    m_foldable = false;
    const bool isOwn = m_actorId == PlayerProxy::ACTOR_ID;
    CharacterSourceUtil::showHead(m_portaitSprite, static_cast<std::uint32_t>(element.avatar));
    m_nameLabel->setText(ombrel_kbr::textOf(element.name));
    m_lvLabel->setText(fmt::format("{}", element.level));
    m_scoreLabel->setText(fmt::format("{}", element.score));
    m_combatForceLabel->setText(fmt::format("{}", element.gs));
    m_hpLabel->setText(fmt::format("{}", element.cultivation));
    // The counts are kept as numbers, not just as text, so that `proceed` can raise them without
    // waiting for a new list.
    m_likes = element.up;
    m_despises = element.down;
    m_dianzanLabel->setText(fmt::format("{}", m_likes));
    m_bishiLabel->setText(fmt::format("{}", m_despises));
    // `index` counts from 0, so the first element is shown as place 1.
    updataRankUI(index + 1);
    m_selfBack->setVisible(isOwn);
    m_selfOutline->setVisible(isOwn);
    m_normalBack->setVisible(!isOwn);
    m_normalOutline->setVisible(!isOwn);
    m_myRankFlag->setVisible(isOwn);
    m_arrowFlagUp->setVisible(false);
    m_arrowFlagDown->setVisible(false);
    // The row may have been drawn by `setActorData` before, so the team node, the arrows and the
    // bonus nodes are hidden here explicitly.
    m_tacticInfoNode->setVisible(false);
    m_hpIcon->setVisible(true);
    m_hpLabel->setVisible(true);
    for (Node* node : std::initializer_list<Node*>{m_scLabel, m_canhunLabel, m_scIcon, m_eightTips})
        node->setVisible(false);
    showOpinions(true);
}

void RankListItem::updataRankUI(int rank)
{
    showRankPlace({m_rank1Sprite.get(), m_rank2Sprite.get(), m_rank3Sprite.get()}, *m_numberContainer, rank);
}

void RankListItem::_onDianzan()
{
    askYesNo(tr("zanTips", "rank"), this, [this] { proceed(kLike, kGoldPerLike); });
}

void RankListItem::_onBishi()
{
    askYesNo(tr("bishiTips", "rank"), this, [this] { proceed(kDespise, kGoldPerDespise); });
}

// Refuses before anything is changed if the gold doesn't cover the price. At a price of 10, 9 gold
// is refused, while exactly 10 goes through and leaves 0. After that the gold, the count and the
// label change at once, without waiting for the server's reply.
void RankListItem::proceed(int op, int price)
{
    if (HomePlayerPanel::Gold < price) {
        floatRefusal(tr("noGold", "rank"));
        return;
    }
    HomePlayerPanel::Gold -= price;
    HomePlayerPanel::dianzanbishiSetGold = true;
    // A reference to the member, so the increment stays with the row and a second vote counts on
    // from it.
    std::uint32_t& count = op == kLike ? m_likes : m_despises;
    ++count;
    // The model is told too, so that the vote isn't known to this row alone.
    proxy<DailyRankProxy>().showOpinion(m_actorId, op);
    (op == kLike ? m_dianzanLabel : m_bishiLabel)->setText(fmt::format("{}", count));
    // Ranking type and operation go out as 8-bit numbers, so a ranking type must stay within -128
    // to 127.
    NetRequest::sendDianzanBishi(static_cast<std::int8_t>(m_rankType), static_cast<std::int8_t>(op), m_actorId);
}
