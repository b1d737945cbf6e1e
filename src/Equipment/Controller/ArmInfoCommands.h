#pragma once

#include "Main/Controller/ReplyCommand.h"
#include "proto/equipment.h"

/// Another player's worn items: shows them with the team that the list which asked has kept.
class GetActorArmInfoAckCMD : public ReplyCommand<qv_proto::GetActorArmInfoAck> {
    void onSuccess(const qv_proto::GetActorArmInfoAck& ack) override;
};
