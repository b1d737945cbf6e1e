#pragma once

#include "Character/Model/CharacterProxy.h"
#include "Main/Controller/ReplyCommand.h"

/// The stages of training reached, and with them the training bonuses of the team's cards.
class QueryTrainingInfoAckCMD : public ReplyCommand<qv_proto::QueryNewTrainingInfoAck> {
    void onSuccess(const qv_proto::QueryNewTrainingInfoAck& ack) override;
};

class GetLeaderSkillListAckCMD : public ReplyCommand<qv_proto::GetLeaderSkillListAck> {
    void onSuccess(const qv_proto::GetLeaderSkillListAck& ack) override;
};

/// The character's element values.
class QueryKalpaAckCMD : public ReplyCommand<qv_proto::QueryElementKalpaInfoAck> {
    void onSuccess(const qv_proto::QueryElementKalpaInfoAck& ack) override;
};

class QueryCrossKalpaInfoAckCMD : public ReplyCommand<qv_proto::QueryCrossKalpaInfoAck> {
    void onSuccess(const qv_proto::QueryCrossKalpaInfoAck& ack) override;
};

/// The character's attributes. A reply without hit points is not ready, and is asked for again a few times.
class QueryActorInfoAckCMD : public ReplyCommand<qv_proto::NewQueryActorInfoAck> {
    void onSuccess(const qv_proto::NewQueryActorInfoAck& ack) override;

    int m_repeats = 0;
};

// The next step of a line.

class CrossKalpaAckCMD : public ReplyCommand<qv_proto::CrossKalpaAck> {
    void onReply(const qv_proto::CrossKalpaAck& ack) override;
};

class BuySkillAckCMD : public ReplyCommand<qv_proto::BuyLeaderSkillAck> {
    void onReply(const qv_proto::BuyLeaderSkillAck& ack) override;
};

class TrainingACKCMD : public ReplyCommand<qv_proto::NewTrainingAck> {
    void onSuccess(const qv_proto::NewTrainingAck& ack) override;
    void onFailure(const qv_proto::NewTrainingAck& ack) override;
};

/// Without a reply, only the server knows whether the step was bought and its stone spent.
class StepTimeOutCMD : public mvc::Command {
public:
    explicit StepTimeOutCMD(CharacterTabType page) : m_page(page) {}
    void execute(const mvc::Notification&) override;

private:
    CharacterTabType m_page;
};

/// A running upgrade was finished for gold.
class ActorResetCDAckCMD : public ReplyCommand<qv_proto::ActorResetCDAck> {
    void onSuccess(const qv_proto::ActorResetCDAck& ack) override;
};

// Outfits.

class GetOutfitAckCMD : public ReplyCommand<qv_proto::GetOutfitListAck> {
    void onSuccess(const qv_proto::GetOutfitListAck& ack) override;
};

class ChangeOutfitAckCMD : public ReplyCommand<qv_proto::ChangeOutfitAck> {
    void onReply(const qv_proto::ChangeOutfitAck& ack) override;
    void onSuccess(const qv_proto::ChangeOutfitAck& ack) override;
};

// A raise of the elements, and the decision on it.

class UpKalpaAckCMD : public ReplyCommand<qv_proto::UpElementKalpaAck> {
    void onSuccess(const qv_proto::UpElementKalpaAck& ack) override;
    void onFailure(const qv_proto::UpElementKalpaAck& ack) override;
};

class ConfirmKalpaAckCMD : public ReplyCommand<qv_proto::ConfirmUpElementKalpaAck> {
    void onReply(const qv_proto::ConfirmUpElementKalpaAck& ack) override;
    void onSuccess(const qv_proto::ConfirmUpElementKalpaAck& ack) override;
};
