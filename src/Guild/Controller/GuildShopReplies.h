#pragma once

// The guild shop: its state, what is bought in it, and what is given for guild coins.

#include "Main/Controller/ReplyCommand.h"
#include "proto/guild_mall.h"

/// Opens the shop, unless it is closed today.
class GuildMallStatusAckCMD : public ReplyCommand<qv_proto::GuildMallStatusV2Ack> {
    void onSuccess(const qv_proto::GuildMallStatusV2Ack& ack) override;
};

/// Delivers what was bought. An article that the table lacks still counts, and its price is still paid.
class GuildMallBuyAckCMD : public ReplyCommand<qv_proto::GuildMallBuyAck> {
    void onSuccess(const qv_proto::GuildMallBuyAck& ack) override;
};

/// Card fragments or ferocious mien given for guild coins.
class GuildCoinExchangeAckCMD : public ReplyCommand<qv_proto::GuildCoinExchangeAck> {
    void onSuccess(const qv_proto::GuildCoinExchangeAck& ack) override;
};
