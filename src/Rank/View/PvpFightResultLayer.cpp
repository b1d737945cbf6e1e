/*
 * Shows the outcome of a fight from what RoundProxy and RankProxy hold when the page is entered.
 * `refreshResult` picks the reward panel and the opponent by fight type, then hands both sides to
 * `m_sides`. The models must therefore be filled before the page opens. Replay and home leave
 * through notifications, going back pops the page stack.
 */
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
    m_sides.bind(layout);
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
    // Stays null for a fight type that the switch doesn't handle. The opponent's cultivation and
    // strength are then shown as 0, and both reward panels keep the visibility they had.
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
        // A revenge shows the score change reported by the server. An arena challenge works it out
        // instead, from the opponent and index that the list row stored in the model: the
        // challenge score for a win, 0 for a loss.
        int gained = model.lastRevengeAck.change_score;
        if (round.m_fightType == FightType::Arena)
            gained =
                round.m_isWin ? RankProxy::getChanllengeScore(model.currentOpponent, model.challengeTargetIndex) : 0;
        m_getScoreLabel->setText(fmt::format("{}", gained));
        m_getSpriteLabel->setText(fmt::format("{}", model.lastAddSpiritPearl));
        m_getShaqiLabel->setText(fmt::format("{}", model.lastAddFerociousMien));
        // Challenge and revenge share `currentOpponent`, so a revenge needs it set as well; a duel
        // has its own `duelOpponent`.
        opponent = &model.currentOpponent;
        break;
    }
    default: break;
    }
    m_sides.show(round, model.lastCultivation, opponent ? opponent->cultivation : 0, opponent ? opponent->max_gs : 0,
                 true);
}
