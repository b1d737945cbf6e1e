#pragma once

// The server's replies and pushes about Baals.

#include "Main/Controller/ReplyCommand.h"
#include "proto/baal.h"

/// A page of the list, the Baal just met, or the Baal just fought, whichever the model awaits.
class QueryBaalListAckCMD : public ReplyCommand<qv_proto::QueryBaalListAck> {
    void onReply(const qv_proto::QueryBaalListAck& ack) override;
    void onFailure(const qv_proto::QueryBaalListAck&) override {}

    void showFightResult(const qv_proto::QueryBaalListAck& ack);
    /// Whether the reply holds only the Baal that was just met.
    static bool answersEncounter(const qv_proto::QueryBaalListAck& ack);
    void takeEncounter(const qv_proto::QueryBaalListAck& ack);
    void takePage(const qv_proto::QueryBaalListAck& ack);
};

/// The Baal just fought has not been told: the player goes back to the campaign.
class QueryBaalListAckTimeoutCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

/// A Baal fight, for the playback.
class BaalCombatAckCMD : public ReplyCommand<qv_proto::BaalCombatAck> {
    void onSuccess(const qv_proto::BaalCombatAck& ack) override;
};

/// The push of a Baal met in the campaign: it is asked for, and shown after the fight.
class EncounterNewBaalAckCMD : public ReplyCommand<qv_proto::EncounterNewBaal> {
    void onSuccess(const qv_proto::EncounterNewBaal& push) override;
};

/// A reward collected, or taken from another participant.
class GetBaalRewardAckCMD : public ReplyCommand<qv_proto::GetBaalRewardAck> {
    void onSuccess(const qv_proto::GetBaalRewardAck& ack) override;
    static std::string tipFor(const qv_proto::GetBaalRewardAck& ack);
};

/// Who fought one Baal, for its fight details.
class QueryOneBaalInfoAckCMD : public ReplyCommand<qv_proto::QueryOneBaalInfoAck> {
    void onSuccess(const qv_proto::QueryOneBaalInfoAck& ack) override;
};

class BaalAskForHelpCMD : public ReplyCommand<qv_proto::BaalAskForHelpAck> {
    void onSuccess(const qv_proto::BaalAskForHelpAck&) override;
};

/// A friend asks for help against a Baal.
class RequestAssistFromFriendAckCMD : public ReplyCommand<qv_proto::RequestAssistFromFriendAck> {
    void onReply(const qv_proto::RequestAssistFromFriendAck& push) override;
    void onFailure(const qv_proto::RequestAssistFromFriendAck&) override {}
};

/// A Baal has died: the list tells it at its next fetch.
class BaalHasBeenKilledAckCMD : public ReplyCommand<qv_proto::BaalHasBeenKilledAck> {
    void onFailure(const qv_proto::BaalHasBeenKilledAck&) override {}
};
