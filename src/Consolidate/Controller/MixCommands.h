/*
 * Declares the commands for fetes, formulas and card fragments. Each reply class handles one
 * message type through the hooks of ReplyCommand, while the two timeout commands serve requests
 * that got no reply.
 */
#pragma once

#include "Main/Controller/ReplyCommand.h"
#include "proto/card.h"

/// Chooses the three weakest cards of just the stars that a fete takes.
class AutoMixFeteCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class MixFeteResponseCMD : public ReplyCommand<qv_proto::CardRandomSynthetizeAck> {
    void onSuccess(const qv_proto::CardRandomSynthetizeAck& ack) override;
    void onFailure(const qv_proto::CardRandomSynthetizeAck& ack) override;
};

class MixFeteTimeoutCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class MixEvolutionResponseCMD : public ReplyCommand<qv_proto::GenericFormulaSynthetizeAck> {
    // Holds what does not depend on the outcome: the wait for the formula is over.
    void onReply(const qv_proto::GenericFormulaSynthetizeAck&) override;
    void onSuccess(const qv_proto::GenericFormulaSynthetizeAck& ack) override;
    void onFailure(const qv_proto::GenericFormulaSynthetizeAck& ack) override;
};

// Ends the wait only; the chosen formula and its cards are not settled.
class MixEvolutionTimeoutCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

// Like the two fragment commands below, it overrides success alone and leaves a refusal to
// ReplyCommand.
class GetFragmentListAck : public ReplyCommand<qv_proto::GetCardFragmentListAck> {
    void onSuccess(const qv_proto::GetCardFragmentListAck& ack) override;
};

class CardFragmentSynthetizeAck : public ReplyCommand<qv_proto::CardFragmentSynthetizeAck> {
    void onSuccess(const qv_proto::CardFragmentSynthetizeAck& ack) override;
};

class CardFragmentToSoulChipAckCMD : public ReplyCommand<qv_proto::CardFragmentToSoulChipAck> {
    void onSuccess(const qv_proto::CardFragmentToSoulChipAck& ack) override;
};
