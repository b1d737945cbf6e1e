#pragma once

// The guild fight: its stage, the ranking of guilds, the fighters of both guilds, challenges and their records.

#include "Main/Controller/ReplyCommand.h"
#include "proto/guild_fight.h"

/// The stage of the fight and when it ends. A player without a guild is answered through the enemy's fighters.
class GuildFightStateQueryAckCMD : public ReplyCommand<qv_proto::GuildFightStateQueryAck> {
    void onSuccess(const qv_proto::GuildFightStateQueryAck& ack) override;
    void onFailure(const qv_proto::GuildFightStateQueryAck& ack) override;
};

class GuildFightRankQueryAckCMD : public ReplyCommand<qv_proto::GuildFightRankQueryAck> {
    void onSuccess(const qv_proto::GuildFightRankQueryAck& ack) override;
};

/// The fighters of the player's guild or of the enemy's; some refusals say that there is no fight to show.
class GuildFightMemberQueryAckCMD : public ReplyCommand<qv_proto::GuildFightMemberQueryAck> {
    void onSuccess(const qv_proto::GuildFightMemberQueryAck& ack) override;
    void onFailure(const qv_proto::GuildFightMemberQueryAck& ack) override;
};

/// A challenge of an enemy member, into the battle. One without rounds keeps its stars and plays nothing.
class GuildFightChallengeAckCMD : public ReplyCommand<qv_proto::GuildFightChallengeAck> {
    void onSuccess(const qv_proto::GuildFightChallengeAck& ack) override;
};

/// A page of the history of challenges; an empty history comes as a refusal.
class GuildFightCombatRecordQueryAckCMD : public ReplyCommand<qv_proto::GuildFightCombatRecordQueryAck> {
    void onSuccess(const qv_proto::GuildFightCombatRecordQueryAck& ack) override;
    void onFailure(const qv_proto::GuildFightCombatRecordQueryAck& ack) override;
};

/// Nothing posts it, and it does nothing.
class PlayBackGuildFightCMD : public mvc::Command {
    void execute(const mvc::Notification&) override {}
};
