#pragma once

#include "engine/base/Object.h"
#include "mvc/Roles.h"
#include "proto/dungeon.h"

namespace engine {
class Node;
}
class QuestResultOpenRewardLayer;

/// Decides what follows a fight that has been played to its end.
///
/// A campaign level has a chain of screens above the fight screen: win, first-clear card, chest and result list; or
/// only the lose screen. Every other kind of fight is handed back to the feature that it belongs to.
class ResultUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "ResultUIMediator";

    ResultUIMediator();

private:
    void onLevelCompleted();
    void onTeamFightRecordEnded();
    void resumeWonLevel();
    void onVerdictShown();
    void onChestReply(const mvc::Notification& notification);
    void onResultListClosed();
    void leaveFight();
    void backToQuest();

    void decodeChestAhead();
    void showWin();
    void showLost();
    void showFirstClear();
    void showChest();
    void showResultList();
    /// Puts a result layer above the fight screen. Without that screen it goes home instead, and gives false.
    bool present(engine::Node* layer);

    qv_proto::DungeonRewardAck m_rewardAck{};
    engine::Weak<QuestResultOpenRewardLayer> m_chestLayer;
    /// Keeps what was decoded ahead for the chest until it shows, or until the fight's screen goes without it.
    engine::Ref<engine::Object> m_chestPictures;
    bool m_backToQuest = true; ///< Or else home, as after a level that was resumed at login.
};
