#pragma once

#include "Main/Controller/ReplyCommand.h"
#include "proto/reward.h"

class RequireSignInStateCMD : public mvc::Command {
public:
    void execute(const mvc::Notification&) override;
};

class RequirePlayDiceResultCMD : public mvc::Command {
public:
    void execute(const mvc::Notification&) override;
};

/// Opens the dice board inside the reward centre, whose layer is the body; the board fills itself once the server
/// has told its state. A board already built is only shown again.
class ShowDailySignPageCMD : public mvc::Command {
public:
    void execute(const mvc::Notification& notification) override;
};

/// Has the texture cache's worker decode the board's pictures while the reward centre, the body, shows another tab,
/// and keep them while it lives: the board reads the thirty-two pieces of its map as its tab first opens.
class DecodeDailySignPageAheadCMD : public mvc::Command {
public:
    void execute(const mvc::Notification& notification) override;
};

class ReceiveSignInStateCMD : public ReplyCommand<qv_proto::GetSignInStatAck> {
    void onSuccess(const qv_proto::GetSignInStatAck& ack) override;
};

/// Credits what the roll brought, moves the marker in the model, and hands the roll to the board.
class ReceivePlayDiceResultCMD : public ReplyCommand<qv_proto::PlayDiceAck> {
public:
    /// One reward of a roll. A card whose template the table lacks ends the crediting of that reward's cards.
    static void _getPrize(const qv_proto::GoodsMiniInfo& reward);

private:
    void onSuccess(const qv_proto::PlayDiceAck& ack) override;
    /// The dice button comes back.
    void onFailure(const qv_proto::PlayDiceAck& ack) override;
};
