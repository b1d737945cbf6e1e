#pragma once

// The server's replies about equipment, its fragments, scrolls and their syntheses.

#include "Main/Controller/ReplyCommand.h"
#include "proto/equipment.h"
#include "proto/scroll.h"

/// A page of the whole list; the next page is asked for until the total has come.
class GetAllEquipAckCMD : public ReplyCommand<qv_proto::GetAllEquipAck> {
    void onSuccess(const qv_proto::GetAllEquipAck& ack) override;
};

/// What the formation's cards wear.
class GetTeamEquipAckCMD : public ReplyCommand<qv_proto::GetTeamCardEquipsAck> {
    void onSuccess(const qv_proto::GetTeamCardEquipsAck& ack) override;
};

/// The card named with the pending ids now wears them.
class ChangeArmedEquipAckCMD : public ReplyCommand<qv_proto::ChangeArmedEquipAck> {
    void onSuccess(const qv_proto::ChangeArmedEquipAck& ack) override;
};

class EquipUpgradeAckCMD : public ReplyCommand<qv_proto::UpgradeEquipAck> {
    void onSuccess(const qv_proto::UpgradeEquipAck& ack) override;
};

/// Ends the sale in flight, whatever its outcome.
class SellEquipmentAckCMD : public ReplyCommand<qv_proto::SellEquipAck> {
    void onReply(const qv_proto::SellEquipAck& ack) override;
    void onSuccess(const qv_proto::SellEquipAck& ack) override;
};

class SellEquipmentTimeOutCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class SynthesisScrollAckCMD : public ReplyCommand<qv_proto::ScrollSynthesisAck> {
    void onSuccess(const qv_proto::ScrollSynthesisAck& ack) override;
};

class GetScrollListAckCMD : public ReplyCommand<qv_proto::ListScrollsAck> {
    void onSuccess(const qv_proto::ListScrollsAck& ack) override;
};

class EquipEvolutionAckCMD : public ReplyCommand<qv_proto::EquipEvolutionAck> {
    void onSuccess(const qv_proto::EquipEvolutionAck& ack) override;
};

class EquipAdvanceAckCMD : public ReplyCommand<qv_proto::EquipAdvanceAck> {
    void onSuccess(const qv_proto::EquipAdvanceAck& ack) override;
};

class GetSynthesisScrollsListAckCMD : public ReplyCommand<qv_proto::ListSynthesizingScrollsAck> {
    void onSuccess(const qv_proto::ListSynthesizingScrollsAck& ack) override;
};

class GatherSynthesisScrollAckCMD : public ReplyCommand<qv_proto::GatherSynthesizedScrollAck> {
    void onSuccess(const qv_proto::GatherSynthesizedScrollAck& ack) override;
};

class GetEquipFragmentListAckCMD : public ReplyCommand<qv_proto::GetEquipFragmentListAck> {
    void onSuccess(const qv_proto::GetEquipFragmentListAck& ack) override;
};

class EquipFragmentSynthesisAckCMD : public ReplyCommand<qv_proto::EquipFragmentSynthesisAck> {
    void onSuccess(const qv_proto::EquipFragmentSynthesisAck& ack) override;
};
