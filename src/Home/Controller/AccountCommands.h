#pragma once

// The replies about the month card, a new name, a move to another server, and a game master's commands.

#include "Main/Controller/NoAnswerCMD.h"
#include "Main/Controller/ReplyCommand.h"
#include "proto/maintenance.h"
#include "proto/payment.h"
#include "proto/player.h"

// These three pass a record that they accept on to the home facade, under the reply's own name.

class QueryMonthCardInfoAckCmd : public ReplyCommand<qv_proto::QueryMonthCardInfoAck> {
    void onSuccess(const qv_proto::QueryMonthCardInfoAck& ack) override;
};

class BuyMonthCardAckCmd : public ReplyCommand<qv_proto::BuyMonthCardAck> {
    void onSuccess(const qv_proto::BuyMonthCardAck& ack) override;
    void onFailure(const qv_proto::BuyMonthCardAck&) override;
};

class DrawMonthCardAckCmd : public ReplyCommand<qv_proto::DrawMonthCardPoolAck> {
    void onSuccess(const qv_proto::DrawMonthCardPoolAck& ack) override;
    void onFailure(const qv_proto::DrawMonthCardPoolAck& ack) override;
};

class QueryChangeNameStatAckCMD : public ReplyCommand<qv_proto::QueryChangeNameStatAck> {
    void onSuccess(const qv_proto::QueryChangeNameStatAck& ack) override;
};

class ChangeNameAckCMD : public ReplyCommand<qv_proto::ChangeNameAck> {
    void onSuccess(const qv_proto::ChangeNameAck&) override;
};

using ChangeNameTimeOutCMD = NoAnswerCMD;

class GetTransferableServerListAckCMD : public ReplyCommand<qv_proto::GetTransferableServerListAck> {
    void onSuccess(const qv_proto::GetTransferableServerListAck& ack) override;
    void onFailure(const qv_proto::GetTransferableServerListAck&) override {} // The picker stays empty.
};

class ChangeServerAckCMD : public ReplyCommand<qv_proto::ChangeServerAck> {
    void onSuccess(const qv_proto::ChangeServerAck&) override;
    void onFailure(const qv_proto::ChangeServerAck&) override;
};

class GMAckCMD : public ReplyCommand<qv_proto::GmCommandAck> {
    void onReply(const qv_proto::GmCommandAck& ack) override;
    void onFailure(const qv_proto::GmCommandAck&) override {} // The console's log shows it.
};
