#pragma once

#include "Main/Controller/ReplyCommand.h"
#include "proto/formation.h"

/// Works out the talent bonuses of all cards that fight or cheer.
class CalcCardAddtionCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

/// The reply to a swap of two slots, or to a card from the picker.
class TeamSetResponseCMD : public ReplyCommand<qv_proto::DungeonTeamsetAck> {
    void onSuccess(const qv_proto::DungeonTeamsetAck& ack) override;
    void onFailure(const qv_proto::DungeonTeamsetAck& ack) override;
};

/// A team request that the connection has given up on: the server may have applied it after all.
class TeamSetTimeOutCMD : public mvc::Command {
public:
    /// With cheer, for the request that also sets the cheer cards.
    explicit TeamSetTimeOutCMD(bool withCheer) : m_withCheer(withCheer) {}
    void execute(const mvc::Notification&) override;

private:
    bool m_withCheer;
};

/// The reply to a cheer card from the picker.
class FullFormationSetAckCMD : public ReplyCommand<qv_proto::SetFullFormationAck> {
    void onReply(const qv_proto::SetFullFormationAck&) override;
    void onSuccess(const qv_proto::SetFullFormationAck&) override;
};

class ReinforceLeaderSetAckCMD : public ReplyCommand<qv_proto::SetCardLeaderAck> {
    void onSuccess(const qv_proto::SetCardLeaderAck&) override;
};

class GetActorGSAckCMD : public ReplyCommand<qv_proto::GetActorGSAck> {
    void onSuccess(const qv_proto::GetActorGSAck& ack) override;
};

/// Takes the list whatever the result says.
class FurnaceListResponseCMD : public ReplyCommand<qv_proto::GetCheerSquadListAck> {
    void onReply(const qv_proto::GetCheerSquadListAck& ack) override;
    void onFailure(const qv_proto::GetCheerSquadListAck&) override {}
};

class FurnaceSetResponseCMD : public ReplyCommand<qv_proto::SetCheerCardAck> {
    void onSuccess(const qv_proto::SetCheerCardAck&) override;
};

class DominanceSetResponseCMD : public ReplyCommand<qv_proto::SetActiveLeaderSkillAck> {
    void onReply(const qv_proto::SetActiveLeaderSkillAck&) override;
    void onSuccess(const qv_proto::SetActiveLeaderSkillAck&) override;
};

/// A leader skill chosen without an answer: the server may have taken it after all, and its late reply is dropped, so
/// the skills are read again.
class DominanceSetTimeOutCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

/// The cards that friends lend.
class ReinforceLeaderListCMD : public ReplyCommand<qv_proto::QueryAllCardLeadersAck> {
    void onSuccess(const qv_proto::QueryAllCardLeadersAck& ack) override;
    void onFailure(const qv_proto::QueryAllCardLeadersAck&) override;
};

class ReinforcementSetAckCMD : public ReplyCommand<qv_proto::SetReinforcementAck> {
    void onSuccess(const qv_proto::SetReinforcementAck&) override;
};

class ReinforcementResetCDAck : public ReplyCommand<qv_proto::ReinforcementResetCDAck> {
    void onSuccess(const qv_proto::ReinforcementResetCDAck& ack) override;
};
