#pragma once

// The dungeon's stages, their fights and the members' wishes for their spoils.

#include "Main/Controller/ReplyCommand.h"
#include "proto/guild_dungeon.h"

/// The map of stages and the fights left today. Whether it opens the map or only redraws it is the flag of the
/// request that it answers, which it takes whatever the result.
class GuildDungeonStatusAckCMD : public ReplyCommand<qv_proto::GuildDungeonStatusAck> {
    void onReply(const qv_proto::GuildDungeonStatusAck&) override;
    void onSuccess(const qv_proto::GuildDungeonStatusAck& ack) override;

    bool m_opensMap = false;
};

/// The stage that the panel asked to open.
class GuildDungeonOpenAckCMD : public ReplyCommand<qv_proto::GuildDungeonOpenAck> {
    void onSuccess(const qv_proto::GuildDungeonOpenAck& ack) override;
};

/// A fight of a stage, into the battle.
/// A fight that begins. One asked for from a fight's result leaves that fight's scene on stage, so a refusal of it goes
/// back to the map, as the result's Quit does.
class GuildDungeonCombatAckCMD : public ReplyCommand<qv_proto::GuildDungeonCombatAck> {
    void onReply(const qv_proto::GuildDungeonCombatAck&) override;
    void onSuccess(const qv_proto::GuildDungeonCombatAck& ack) override;
    void onFailure(const qv_proto::GuildDungeonCombatAck& ack) override;

    bool m_askedFromResult = false;
};

/// What a fight has earned. Without it the player goes back to the map, as from the result's Quit.
class GuildCombatSettleAckCMD : public ReplyCommand<qv_proto::GuildCombatSettleAck> {
    void onSuccess(const qv_proto::GuildCombatSettleAck& ack) override;
    void onFailure(const qv_proto::GuildCombatSettleAck& ack) override;
};

/// A settle request that got no answer.
class GuildCombatSettleTimeOutCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class GuildBidStatusAckCMD : public ReplyCommand<qv_proto::GuildBidStatusAck> {
    void onSuccess(const qv_proto::GuildBidStatusAck& ack) override;
};

/// A wish made: the stage's wishes are asked for again.
class GuildBidAckCMD : public ReplyCommand<qv_proto::GuildBidAck> {
    void onSuccess(const qv_proto::GuildBidAck& ack) override;
};

/// Who wishes for a spoil, in the order in which it is handed out.
class GuildBidRankAckCMD : public ReplyCommand<qv_proto::GuildBidRankAck> {
    void onSuccess(const qv_proto::GuildBidRankAck& ack) override;
};

/// Back to the dungeon's map, with its stages asked for anew.
void returnToGuildDungeonMap();
