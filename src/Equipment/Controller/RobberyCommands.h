#pragma once

// The server's replies about robbing scrolls from other players: the opponents, the fight, tokens, the cool-down,
// and the notice that the player has been robbed. The server decides all of it; these keep the model and the fight.

#include "Main/Controller/ReplyCommand.h"
#include "proto/scroll.h"

/// A robbery fought: the scroll taken, if it was, the tokens and cool-down left, and the fight to play back.
class ScrollRobberyAckCMD : public ReplyCommand<qv_proto::ScrollRobberyAck> {
    void onSuccess(const qv_proto::ScrollRobberyAck& ack) override;
};

/// The same for a revenge, which leaves the cool-down and the own cultivation as they were.
class ScrollRobberyRevengeAckCMD : public ReplyCommand<qv_proto::RobberyRevengeAck> {
    void onSuccess(const qv_proto::RobberyRevengeAck& ack) override;
};

/// The players who hold the scroll sought.
class ScrollRobberyQueryAckCMD : public ReplyCommand<qv_proto::ScrollRobberyQueryAck> {
    void onSuccess(const qv_proto::ScrollRobberyQueryAck& ack) override;
};

class ScrollRobberyTokenQueryAckCMD : public ReplyCommand<qv_proto::RobberyTokenQueryAck> {
    void onSuccess(const qv_proto::RobberyTokenQueryAck& ack) override;
};

/// Tokens bought for gold. Only a window that is not part of this client asks for them.
class ScrollRobberyPurchaseAckCMD : public ReplyCommand<qv_proto::RobberyTokenPurchaseAck> {
    void onSuccess(const qv_proto::RobberyTokenPurchaseAck& ack) override;
};

/// The cool-down ended for gold.
class ScrollRobCDResetAckCMD : public ReplyCommand<qv_proto::ResetRobberyCDAck> {
    void onSuccess(const qv_proto::ResetRobberyCDAck& ack) override;
};

/// Another player has robbed this one: the scroll and the syntheses that needed it are gone, and a protection runs.
class ScrollRobberyNotifyAckCMD : public ReplyCommand<qv_proto::ScrollRobberyNotifyAck> {
    void onSuccess(const qv_proto::ScrollRobberyNotifyAck& ack) override;
};

/// Those who robbed the player. Only a history page that is not part of this client asks for them.
class ScrollRobberyRevengeQueryAckCMD : public ReplyCommand<qv_proto::RobberyRevengeQueryAck> {
    void onSuccess(const qv_proto::RobberyRevengeQueryAck& ack) override;
};

/// Plays the last robbery or revenge fight again, as the result screen asks; nothing for a fight of another kind.
class PlayBackRobFightCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};
