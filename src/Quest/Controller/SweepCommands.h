#pragma once

#include "Main/Controller/ReplyCommand.h"
#include "Quest/Model/Sweep.h"

/// Catches up with a running sweep, as after a lost connection.
class CheckCleanUPStateCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class CleanUpAckCMD : public ReplyCommand<qv_proto::CleanUpAck> {
    void onSuccess(const qv_proto::CleanUpAck&) override;
    void onFailure(const qv_proto::CleanUpAck& ack) override;
};

/// A sweep that ends while its panel is closed still counts as running, so that the campaign opens on its results.
class GetCleanUpStatAckCMD : public ReplyCommand<Sweep::Report> {
    void onSuccess(const Sweep::Report& report) override;
    void onFailure(const Sweep::Report& report) override;
};

class StopCleanUpAckCMD : public ReplyCommand<qv_proto::StopCleanUpAck> {
    void onSuccess(const qv_proto::StopCleanUpAck&) override;
    void onFailure(const qv_proto::StopCleanUpAck& ack) override;
};

/// The rounds that were paid for follow in a report.
class CleanUpBoostAckCMD : public ReplyCommand<qv_proto::CleanUpBoostAck> {
    void onSuccess(const qv_proto::CleanUpBoostAck&) override;
};
