#pragma once

#include "Main/Controller/ReplyCommand.h"
#include "proto/card.h"

/// Works out what the chosen materials will make of the selected card.
class PreConsolidataCalcCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

/// Chooses the cheapest spare cards as materials, and no more than reach the maximum level.
class AutoConsolidataCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

/// Selects the card that was fed last, or lets the player choose if that cannot be fed.
class AutoSelectLastComposeCard : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

/// Works out what the next growth step will make of the selected card, and finds its materials.
class PreUpgradeCalcCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

/// Narrows the card list to the profession that is the body.
class FilterCardListCMD : public mvc::Command {
    void execute(const mvc::Notification& notification) override;
};

class ConsolidataResponseCMD : public ReplyCommand<qv_proto::CardComposeAck> {
    void onSuccess(const qv_proto::CardComposeAck& ack) override;
    void onFailure(const qv_proto::CardComposeAck& ack) override;
};

class UpgradeResponseCMD : public ReplyCommand<qv_proto::CardEvolutionAck> {
    void onSuccess(const qv_proto::CardEvolutionAck& ack) override;
    void onFailure(const qv_proto::CardEvolutionAck& ack) override;
};

class SellCardResponseCMD : public ReplyCommand<qv_proto::CardSellAck> {
    void onSuccess(const qv_proto::CardSellAck& ack) override;
    void onFailure(const qv_proto::CardSellAck& ack) override;
};
