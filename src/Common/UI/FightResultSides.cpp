/*
 * Fills a result panel from a finished fight. The members named after the winner always show the
 * attacker, and those named after the loser the defender, whoever won. The outcome only decides
 * which mark is visible, which picture is grey and whether the two flags change places.
 */
#include "Common/UI/FightResultSides.h"

#include "Common/UI/Cards/HomeCardLayer.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Fight/Model/RoundProxy.h"
#include "Main/Game.h"
#include "Tactic/Model/TacticProxy.h"
#include "engine/layout/Binder.h"

#include <span>

using namespace engine;

namespace {

constexpr Color kGreyedOut{119, 119, 119};

// Puts card i on the child with tag i and hides the thumbnails that are left over: three cards
// fill tags 0 to 2 and hide 3 and 4, while of seven cards the last two are not shown. A tag
// without a HomeCardLayer is skipped, so a layout may have fewer places.
void showCards(Node& side, std::span<const Ref<CardVO>> cards, bool greyFallen)
{
    for (int i = 0; i < FightResultSides::kThumbnails; ++i) {
        auto* thumbnail = dynamic_cast<HomeCardLayer*>(side.childByTag(i));
        if (!thumbnail)
            continue;
        const bool shown = i < std::ssize(cards);
        thumbnail->setVisible(shown);
        if (!shown)
            continue;
        if (greyFallen)
            thumbnail->m_showGrowth = false;
        thumbnail->setData(cards[i]);
        thumbnail->setLevelVisible(false);
        // Set for the living as well as the fallen, so a thumbnail that is filled again does not
        // keep its former state.
        if (greyFallen)
            thumbnail->setEnable(!cards[i]->m_isDead);
    }
}

} // namespace

void FightResultSides::bind(Binder& layout)
{
    layout.member("winAm", m_winAm);
    layout.member("loseAm", m_loseAm);
    layout.member("winFlag", m_winFlag);
    layout.member("loseFlag", m_loseFlag);
    layout.member("winnerNode", m_winnerNode);
    layout.member("winnerImage", m_winnerImage);
    layout.member("winnerNameLabel", m_winnerNameLabel);
    layout.member("winnerHpLabel", m_winnerHpLabel);
    layout.member("winnerForceLabel", m_winnerForceLabel);
    layout.member("loserNode", m_loserNode);
    layout.member("loserImage", m_loserImage);
    layout.member("loserNameLabel", m_loserNameLabel);
    layout.member("loserHpLabel", m_loserHpLabel);
    layout.member("loserForceLabel", m_loserForceLabel);
}

// Needs bind() first, and is meant for one call per panel: the flags are exchanged from where they
// stand, and the grey is not taken back.
void FightResultSides::show(const RoundProxy& round, int ownCultivation, int otherCultivation, std::uint64_t otherForce,
                            bool greyFallen)
{
    CharacterSourceUtil::showFull(m_winnerImage, static_cast<std::uint32_t>(round.m_attackPlayer.m_avatar));
    CharacterSourceUtil::showFull(m_loserImage, static_cast<std::uint32_t>(round.m_defendPlayer.m_avatar));
    m_winnerNameLabel->setText(round.m_attackPlayer.m_name);
    m_loserNameLabel->setText(round.m_defendPlayer.m_name);
    m_winnerHpLabel->setText(fmt::format("{}", ownCultivation));
    m_loserHpLabel->setText(fmt::format("{}", otherCultivation));
    m_winnerForceLabel->setText(fmt::format("{}", proxy<TacticProxy>().getTeamForce()));
    m_loserForceLabel->setText(fmt::format("{}", otherForce));

    // A round without a record gives both sides an empty span, which hides all thumbnails. The
    // spans only point into the record and are not kept after the call.
    const RoundRecordData* record = round.m_record ? &*round.m_record : nullptr;
    showCards(*m_winnerNode, record ? std::span(record->selfCards) : std::span<const Ref<CardVO>>{}, greyFallen);
    showCards(*m_loserNode, record ? std::span(record->enemyCards) : std::span<const Ref<CardVO>>{}, greyFallen);

    m_winAm->setVisible(round.m_isWin);
    m_loseAm->setVisible(!round.m_isWin);
    if (round.m_isWin) {
        m_loserImage->setColor(kGreyedOut);
    } else {
        // Noted before the first flag moves, as its place would otherwise be lost. With the flags
        // at x 100 and 500, a defeat puts the win flag at 500, on the opponent's side, and the
        // other at 100.
        const Vec2 winAt = m_winFlag->position();
        m_winFlag->setPosition(m_loseFlag->position());
        m_loseFlag->setPosition(winAt);
        m_winnerImage->setColor(kGreyedOut);
    }
}
