#include "Rank/View/PvpFightResultLayer.h"

#include "Common/UI/Cards/HomeCardLayer.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Common/Util/Layouts.h"
#include "Fight/Model/RoundProxy.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "Main/Model/PageStackManager.h"
#include "Rank/Model/RankProxy.h"
#include "Rank/RankNotifications.h"
#include "Tactic/Model/TacticProxy.h"
#include "engine/layout/Binder.h"

using namespace engine;

namespace {

constexpr Color kGreyedOut{119, 119, 119};

/// The first cards of a side on its thumbnails; those that fell are greyed, the thumbnails left over hidden.
void showCards(Node& side, std::span<const Ref<CardVO>> cards)
{
    for (int i = 0; i < PvpFightResultLayer::kThumbnails; ++i) {
        auto* thumbnail = dynamic_cast<HomeCardLayer*>(side.childByTag(i));
        if (!thumbnail)
            continue;
        const bool shown = i < std::ssize(cards);
        thumbnail->setVisible(shown);
        if (!shown)
            continue;
        thumbnail->m_showGrowth = false;
        thumbnail->setData(cards[i]);
        thumbnail->setLevelVisible(false);
        thumbnail->setEnable(!cards[i]->m_isDead);
    }
}

} // namespace

Ref<PvpFightResultLayer> PvpFightResultLayer::create()
{
    return readLayout<PvpFightResultLayer, HomeCardLayer>(kLayout);
}

void PvpFightResultLayer::bind(Binder& layout)
{
    layout.member("touchArea", m_touchArea);
    layout.member("pvpRewardNode", m_pvpRewardNode);
    layout.member("getScoreLabel", m_getScoreLabel);
    layout.member("getSpriteLabel", m_getSpriteLabel);
    layout.member("getShaqiLabel", m_getShaqiLabel);
    layout.member("duelRewardNode", m_duelRewardNode);
    layout.member("getLandLabel", m_getLandLabel);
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
    bindTitleBar(layout);
    layout.selector("onPlaybackClick", [] { mvc::send(ModuleNames::RANK, RankNotifications::PLAYBACK_PVP_FIGHT); });
}

void PvpFightResultLayer::onEnter()
{
    GameScreen::onEnter();
    // The area is never seen, and it takes no touch: the buttons and the back key leave.
    m_touchArea->setVisible(false);
    addChild(ClickHandle::create(m_touchArea, this));
    refreshResult();
}

void PvpFightResultLayer::touchUpHandler(Node*, const Touch&)
{
    goBack();
}

void PvpFightResultLayer::goBack()
{
    PageStackManager::instance().popPage();
}

void PvpFightResultLayer::navigate()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}

void PvpFightResultLayer::refreshResult()
{
    const auto& round = proxy<RoundProxy>();
    const auto& model = proxy<RankProxy>();
    CharacterSourceUtil::showFull(m_winnerImage, static_cast<std::uint32_t>(round.m_attackPlayer.m_avatar));
    CharacterSourceUtil::showFull(m_loserImage, static_cast<std::uint32_t>(round.m_defendPlayer.m_avatar));

    const qv_proto::ActorRankInfo* opponent = nullptr;
    switch (round.m_fightType) {
    case FightType::FriendDuel:
        m_duelRewardNode->setVisible(true);
        m_pvpRewardNode->setVisible(false);
        m_getLandLabel->setText(fmt::format("{}", model.lastDuelAck.add_land_pearl));
        opponent = &model.duelOpponent;
        break;
    case FightType::Arena:
    case FightType::ArenaRevenge: {
        m_duelRewardNode->setVisible(false);
        m_pvpRewardNode->setVisible(true);
        int gained = model.lastRevengeAck.change_score;
        if (round.m_fightType == FightType::Arena)
            gained =
                round.m_isWin ? RankProxy::getChanllengeScore(model.currentOpponent, model.challengeTargetIndex) : 0;
        m_getScoreLabel->setText(fmt::format("{}", gained));
        m_getSpriteLabel->setText(fmt::format("{}", model.lastAddSpiritPearl));
        m_getShaqiLabel->setText(fmt::format("{}", model.lastAddFerociousMien));
        opponent = &model.currentOpponent;
        break;
    }
    default: break;
    }
    m_winnerNameLabel->setText(round.m_attackPlayer.m_name);
    m_loserNameLabel->setText(round.m_defendPlayer.m_name);
    m_winnerHpLabel->setText(fmt::format("{}", model.lastCultivation));
    m_loserHpLabel->setText(fmt::format("{}", opponent ? opponent->cultivation : 0));
    m_winnerForceLabel->setText(fmt::format("{}", proxy<TacticProxy>().getTeamForce()));
    m_loserForceLabel->setText(fmt::format("{}", opponent ? opponent->max_gs : 0));

    const RoundRecordData* record = round.m_record ? &*round.m_record : nullptr;
    showCards(*m_winnerNode, record ? std::span(record->selfCards) : std::span<const Ref<CardVO>>{});
    showCards(*m_loserNode, record ? std::span(record->enemyCards) : std::span<const Ref<CardVO>>{});

    m_winAm->setVisible(round.m_isWin);
    m_loseAm->setVisible(!round.m_isWin);
    if (round.m_isWin) {
        m_loserImage->setColor(kGreyedOut);
    } else {
        const Vec2 winAt = m_winFlag->position();
        m_winFlag->setPosition(m_loseFlag->position());
        m_loseFlag->setPosition(winAt);
        m_winnerImage->setColor(kGreyedOut);
    }
}
