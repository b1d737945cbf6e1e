#pragma once

// The server's answers about the arena's lists and season: opponents, rank pages, the player's own place, the season
// and its protection, the king's reward and the cool-down bought off. They keep `RankProxy` and tell the screens.

#include "Main/Controller/ReplyCommand.h"
#include "proto/arena.h"
#include "proto/nation.h"

class ArenaListResponseCMD : public ReplyCommand<qv_proto::ArenaOpponentListAck> {
    void onSuccess(const qv_proto::ArenaOpponentListAck& ack) override;
};

/// A page of the rank list, appended only where the list expects it. A refused page ends the paging.
class RankListResponseCMD : public ReplyCommand<qv_proto::ArenaRankListAck> {
    void onSuccess(const qv_proto::ArenaRankListAck& ack) override;
    void onFailure(const qv_proto::ArenaRankListAck& ack) override;
};

/// The players around the player's own rank. A refusal is only logged.
class MyRankAckCMD : public ReplyCommand<qv_proto::ArenaActorQueryAck> {
    void onSuccess(const qv_proto::ArenaActorQueryAck& ack) override;
    void onFailure(const qv_proto::ArenaActorQueryAck& ack) override;
};

/// The season's end, the score and the protection left; opens the main page when the arena was asked for.
class ArenaSeasonnTimeAck : public ReplyCommand<qv_proto::ArenaSeasonQueryAck> {
    void onSuccess(const qv_proto::ArenaSeasonQueryAck& ack) override;
};

/// How many seasons in a row the top of the ranking has been held, which picks the top section's reward.
class QueryKingReardAckCMD : public ReplyCommand<qv_proto::QueryKingRewardAck> {
    void onSuccess(const qv_proto::QueryKingRewardAck& ack) override;
};

class AreanResetCDAck : public ReplyCommand<qv_proto::ArenaCDResetAck> {
    void onSuccess(const qv_proto::ArenaCDResetAck& ack) override;
};

/// Sent unasked when another player has fought this one: the new score and protection.
class ArenaCombatResultReportAck : public ReplyCommand<qv_proto::ArenaCombatResultReportAck> {
    void onSuccess(const qv_proto::ArenaCombatResultReportAck& ack) override;
};

/// The opponents did not come: asked again twice in a run of the client, then told.
class ArenaOpponetListTimeOutCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;

    int m_timeOuts = 0;
};
