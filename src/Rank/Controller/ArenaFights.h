#pragma once

// The arena's fights, which the server has fought: a challenge of an opponent from the list, a revenge on one who
// attacked the player, and a duel with a friend. Each reply fills the battle and starts its playback, and the last
// of each kind is kept whole for its replay.

#include "Main/Controller/ReplyCommand.h"
#include "proto/arena.h"
#include "proto/friend.h"

class ArenaChallengeAckCMD : public ReplyCommand<qv_proto::ArenaOpponentChallengeAck> {
    void onSuccess(const qv_proto::ArenaOpponentChallengeAck& ack) override;
};

class ArenaRevengeAckCMD : public ReplyCommand<qv_proto::ArenaRevengeAck> {
    void onSuccess(const qv_proto::ArenaRevengeAck& ack) override;
};

/// A duel changes neither the cool-down nor the challenges left.
class FriendDuelAckCMD : public ReplyCommand<qv_proto::FriendDuelAck> {
    void onSuccess(const qv_proto::FriendDuelAck& ack) override;
};

/// Plays the last fight of the kind just shown again, as the result panel asks. The cool-down stays as it is, and
/// a fight of another kind plays nothing.
class PlaybackChallengeCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};
