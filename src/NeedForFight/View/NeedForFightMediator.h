#pragma once

#include "Common/UI/MessageBoxConf.h"
#include "NeedForFight/Model/NeedForFightProxy.h"
#include "mvc/Roles.h"

class NeedForFightCreateLayer;
class NeedForFightInviteLayer;
class NeedForFightJoinLayer;
class NeedForFightLayer;
class NeedForFightRankLayer;
class NeedForFightSceneLayer;
class NFFightRewardLayer;
class TFFightResultLayer;

/// Switches between the team fight's screens, passes the model's changes on to the one that is open, drives the
/// battle's overlay and the result panel, keeps the count of fights left on the activity hub and turns a tap on a
/// room's advert into an entry. It knows each screen weakly, so a screen that has gone is simply not open.
class NeedForFightMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "NeedForFightMediator";
    static constexpr auto kAvailableHint = "activeNffAvaiable";

    NeedForFightMediator();

private:
    void listenForRoom();
    void listenForRewards();
    void listenForRanks();
    void listenForBattle();

    void _showNeedForFightLayer();
    void _showJoinLayer();
    void _showLeaderRoomLayer();
    void _showMemberRoomLayer();
    void _showCreateLayer(bool leader);
    void _showInviteLayer();
    void _showRewardLayer();
    void _showRankLayer(NFF_RANK_TYPE type);
    void showFightResult();
    void updateAvailableCount();
    void askToEnterAdvertisedRoom(const mvc::Notification& notification);
    void _enterRoomTipsHandler(MessageBoxButton button);

    engine::Weak<NeedForFightLayer> m_mainPage;
    engine::Weak<NeedForFightJoinLayer> m_joinLayer;
    engine::Weak<NeedForFightCreateLayer> m_createLayer;
    engine::Weak<NeedForFightInviteLayer> m_inviteLayer;
    engine::Weak<NFFightRewardLayer> m_rewardLayer;
    engine::Weak<NeedForFightRankLayer> m_rankLayer;
    engine::Weak<NeedForFightSceneLayer> m_fightOverlay;
    engine::Weak<TFFightResultLayer> m_resultLayer;
};
