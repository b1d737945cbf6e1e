#pragma once

// The server's replies in a level of either campaign.

#include "Main/Controller/ReplyCommand.h"
#include "proto/dungeon.h"

/// One wave: fills the battle model and starts the playback.
class FightRoundResponseCMD : public ReplyCommand<qv_proto::DungeonCombatAck> {
    void onSuccess(const qv_proto::DungeonCombatAck& ack) override;
    void onFailure(const qv_proto::DungeonCombatAck& ack) override;
};

/// The last wave of an interrupted level, told again.
class LastFightRoundResponseCMD : public ReplyCommand<qv_proto::GetLastDungeonCombatAckAck> {
    void onSuccess(const qv_proto::GetLastDungeonCombatAckAck& ack) override;
    void onFailure(const qv_proto::GetLastDungeonCombatAckAck& ack) override;
};

class DungeonCombatReviveAckCMD : public ReplyCommand<qv_proto::DungeonCombatReviveAck> {
    void onSuccess(const qv_proto::DungeonCombatReviveAck& ack) override;
    void onFailure(const qv_proto::DungeonCombatReviveAck& ack) override;
};

/// The chest of a won level. One that was picked again after a silence gets two replies, of which the first success
/// counts.
class GetDungeonRewardCMD : public ReplyCommand<qv_proto::DungeonRewardAck> {
    void onSuccess(const qv_proto::DungeonRewardAck& ack) override;
    void onFailure(const qv_proto::DungeonRewardAck& ack) override;
};
