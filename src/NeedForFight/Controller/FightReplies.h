#pragma once

// A team fight from its start to its rewards: the start and status replies, the records fetched and played one after
// another, the check of what is left to claim, the entry check that picks the screen, the claims of reward cards and
// the rankings.

#include "Main/Controller/ReplyCommand.h"
#include "proto/combat.h"
#include "proto/team_fight.h"

/// The fight has been fought: its records and rewards. The status follows, which starts the playback.
class TeamFightStartAck : public ReplyCommand<qv_proto::TeamFightStartAck> {
    void onSuccess(const qv_proto::TeamFightStartAck& ack) override;
};

class TeamFightStatusAck : public ReplyCommand<qv_proto::TeamFightStatusAck> {
    void onSuccess(const qv_proto::TeamFightStatusAck& ack) override;
};

/// One record, played back as a battle of the team fight, or when the player has skipped only counted.
class GetCombatRecordAck : public ReplyCommand<qv_proto::CombatRecordGetAck> {
    void onSuccess(const qv_proto::CombatRecordGetAck& ack) override;
    /// Unless a log-out has forgotten the skip meanwhile.
    void askForTheLastRecord();
};

/// The rest of the records wait for the next entry.
class TFightGetCombatRecordTimeOutCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

/// Entering the mode: records or rewards left come first, then the player's room, then the rooms to join.
class NFFCheckStatusCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class CheckCombatRecordCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class CheckTeamFightReward : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class ClearTeamFightDataCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

/// The player's own claim of a card: its goods are credited and shown.
class TeamFightRecieveRewardAck : public ReplyCommand<qv_proto::TeamFightRecieveRewardAck> {
    void onSuccess(const qv_proto::TeamFightRecieveRewardAck& ack) override;
    void onFailure(const qv_proto::TeamFightRecieveRewardAck& ack) override;
};

/// Another member has turned a card.
class NFFOtherRewardAckCMD : public ReplyCommand<qv_proto::TeamFightOtherRewardAck> {
    void onSuccess(const qv_proto::TeamFightOtherRewardAck& ack) override;
};

class NeedForFightRankAckCMD : public ReplyCommand<qv_proto::TeamFightRankListAck> {
    void onSuccess(const qv_proto::TeamFightRankListAck& ack) override;
};

class NeedForFightSelfRankAckCMD : public ReplyCommand<qv_proto::TeamFightSelfRankListAck> {
    void onSuccess(const qv_proto::TeamFightSelfRankListAck& ack) override;
};
