#pragma once

// The server's answers about nations: a nation's officials and notice, the welfare, choosing, defecting and the
// prestige ranking of the ten.

#include "Main/Controller/ReplyCommand.h"
#include "proto/nation.h"

/// A nation's officials always become the player model's, whichever nation was asked about: the activity hub asks
/// about the own nation and reads them there. Only the own nation's reply is kept as the nation's information.
class NationInfoResponseCMD : public ReplyCommand<qv_proto::NationInfoAck> {
    void onSuccess(const qv_proto::NationInfoAck& ack) override;
    /// A refusal carries no nation, and must blank nothing.
    void onFailure(const qv_proto::NationInfoAck&) override {}
};

/// The notice stays as it was stored, either way: the page shows the edit, and puts it back on a refusal.
class SetNoticeResponseCMD : public ReplyCommand<qv_proto::NationNoticeSetAck> {
    void onSuccess(const qv_proto::NationNoticeSetAck&) override;
    void onFailure(const qv_proto::NationNoticeSetAck& ack) override;
};

class NationGetWelfareResponseCMD : public ReplyCommand<qv_proto::NationWelfareAck> {
    void onSuccess(const qv_proto::NationWelfareAck& ack) override;
};

/// The penalty is not in the reply: it is worked out here, from the level, as the page showed it.
class NationQuisleResponseCMD : public ReplyCommand<qv_proto::NationQuisleAck> {
    void onSuccess(const qv_proto::NationQuisleAck& ack) override;
    void onFailure(const qv_proto::NationQuisleAck& ack) override;
};

/// A refused choice says nothing: the page stays as it was.
class NationSelectResponseCMD : public ReplyCommand<qv_proto::NationSelectAck> {
    void onSuccess(const qv_proto::NationSelectAck& ack) override;
    void onFailure(const qv_proto::NationSelectAck&) override {}
};

/// No result goes to the error handler. 98 means that the nations are not open yet.
class NationPrestigeRankAck : public ReplyCommand<qv_proto::NationPrestigeRankAck> {
    void onReply(const qv_proto::NationPrestigeRankAck& ack) override;
    void onFailure(const qv_proto::NationPrestigeRankAck&) override {}
};
