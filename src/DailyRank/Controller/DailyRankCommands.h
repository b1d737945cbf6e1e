#pragma once

#include "Main/Controller/ReplyCommand.h"
#include "proto/daily_rank.h"

/// A page of a daily ranking. A refused one, and one of another ranking than the one asked for, change nothing and
/// say nothing.
class DailyRankListAckCMD : public ReplyCommand<qv_proto::DailyRankListAck> {
    void onSuccess(const qv_proto::DailyRankListAck& ack) override;
    void onFailure(const qv_proto::DailyRankListAck&) override {}
};

/// The server's answer to a like or a despise, which the row has shown ahead: the gold left, or after a refusal
/// the count and the gold as they were.
class DailyRankViewerOpAckCMD : public ReplyCommand<qv_proto::DailyRankViewerOpAck> {
    void onSuccess(const qv_proto::DailyRankViewerOpAck& ack) override;
    void onFailure(const qv_proto::DailyRankViewerOpAck& ack) override;
};
