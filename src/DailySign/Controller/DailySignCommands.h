#pragma once

#include "Main/Controller/ReplyCommand.h"
#include "proto/reward.h"

namespace engine {
class Node;
}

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

/// Readies the board while the reward centre, the body, shows another tab, since the board's tab reads its layout and
/// some forty pictures as it first opens. A worker parses the layout at once. From the next frame, which has the time
/// to ask for them, the texture cache's worker decodes the pictures, a few at a time, and the frames upload them as
/// they come, rather than the tab's opening all of them; they are held while the reward centre lives.
class DecodeDailySignPageAheadCMD : public mvc::Command {
public:
    void execute(const mvc::Notification& notification) override;

private:
    void decodePictures();

    engine::Weak<engine::Node> m_rewardCentre;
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
