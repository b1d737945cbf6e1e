#pragma once

// The world boss's replies: its status, the feed of latest attacks, the ranking and the attacks themselves.

#include "Main/Controller/ReplyCommand.h"
#include "proto/boss.h"

/// The event's window, the boss's hit points and the player's figures and cool-down.
class BossStatusAckCMD : public ReplyCommand<qv_proto::GlobalBossStatusAck> {
    void onSuccess(const qv_proto::GlobalBossStatusAck& ack) override;
};

/// The cool-down ended for gold.
class BossResetCDAckCMD : public ReplyCommand<qv_proto::GlobalBossResetCDAck> {
    void onSuccess(const qv_proto::GlobalBossResetCDAck& ack) override;
};

class BossLatestAttackAckCMD : public ReplyCommand<qv_proto::GlobalBossLatestAttackAck> {
    void onSuccess(const qv_proto::GlobalBossLatestAttackAck& ack) override;
};

/// A page of the global ranking, appended only if it starts right after the entries held.
class BossPageRankAckCMD : public ReplyCommand<qv_proto::GlobalBossPageRankAck> {
    void onSuccess(const qv_proto::GlobalBossPageRankAck& ack) override;
};

/// The player's place and the entries around it.
class MyBossRankAckCMD : public ReplyCommand<qv_proto::GlobalBossSelfRankAck> {
    void onSuccess(const qv_proto::GlobalBossSelfRankAck& ack) override;
};

/// An attack, into the battle. One without rounds plays nothing and asks the status again.
class BossAttackAckCMD : public ReplyCommand<qv_proto::GlobalBossAttackAck> {
    void onReply(const qv_proto::GlobalBossAttackAck& ack) override;
    void onSuccess(const qv_proto::GlobalBossAttackAck& ack) override;
};

/// The damage and place of the running fight.
class GlobalBossInstantRankAckCMD : public ReplyCommand<qv_proto::GlobalBossInstantRankAck> {
    void onSuccess(const qv_proto::GlobalBossInstantRankAck& ack) override;
};
