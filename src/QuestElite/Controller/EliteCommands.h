#pragma once

#include "Main/Controller/ReplyCommand.h"
#include "proto/dungeon.h"

class ShowEliteQuestMapCMD : public mvc::Command {
    void execute(const mvc::Notification& notification) override;
};

/// Asks how far the player has come in the elite campaign.
class GetEliteDungeonFightCountCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class GetEliteDungeonFightCountAck : public ReplyCommand<qv_proto::GetEliteDungeonFightCountAck> {
    void onSuccess(const qv_proto::GetEliteDungeonFightCountAck& ack) override;
};
