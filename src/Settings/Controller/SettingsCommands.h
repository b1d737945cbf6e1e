#pragma once

#include "Main/Controller/ReplyCommand.h"
#include "proto/card.h"

/// The templates that the player has ever owned, or their number, or a page of them.
class GetCardCollectionInfoAckCMD : public ReplyCommand<qv_proto::GetCardCollectInfoAck> {
    void onSuccess(const qv_proto::GetCardCollectInfoAck& ack) override;
    /// The gallery shows what it had.
    void onFailure(const qv_proto::GetCardCollectInfoAck&) override {}
};
