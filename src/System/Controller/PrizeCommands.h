#pragma once

#include "Main/Controller/ReplyCommand.h"
#include "proto/reward.h"

/// Recounts the reward centre's hints after something that may have reached a reward.
class CheckRewardReachCMD : public mvc::Command {
public:
    void execute(const mvc::Notification&) override;
};

/// Works out the growth list again with the collected cards, and shows it on the open reward centre.
class CardCollectionChangedCMD : public mvc::Command {
public:
    void execute(const mvc::Notification&) override;
};

/// Counts a finished fight into the day's activity.
class UpdateDayActiveCountCMD : public mvc::Command {
public:
    void execute(const mvc::Notification&) override;
};

/// Ignored whole, errors included, while the reward centre is locked.
class GetEverydayActivityRewardListAckCMD : public ReplyCommand<qv_proto::GetEverydayActivityRewardListAck> {
    void onSuccess(const qv_proto::GetEverydayActivityRewardListAck& ack) override;
    void onFailure(const qv_proto::GetEverydayActivityRewardListAck& ack) override;
};

/// A refused claim fills the open list again, which gives its claim button back.
class GetEverydayActivityRewardAckCMD : public ReplyCommand<qv_proto::GetEverydayActivityRewardAck> {
    void onSuccess(const qv_proto::GetEverydayActivityRewardAck& ack) override;
    void onFailure(const qv_proto::GetEverydayActivityRewardAck& ack) override;
};

class GetGrowthRewardListAckCMD : public ReplyCommand<qv_proto::GetGrowthRewardListAck> {
    void onSuccess(const qv_proto::GetGrowthRewardListAck& ack) override;
};

class GetGrowthRewardAckCMD : public ReplyCommand<qv_proto::GetGrowthRewardAck> {
    void onSuccess(const qv_proto::GetGrowthRewardAck& ack) override;
    void onFailure(const qv_proto::GetGrowthRewardAck& ack) override;
};

class GetSignInRewardListAckCMD : public ReplyCommand<qv_proto::GetSignInRewardListAck> {
    void onSuccess(const qv_proto::GetSignInRewardListAck& ack) override;
};

class GetSignInRewardAckCMD : public ReplyCommand<qv_proto::GetSignInRewardAck> {
    void onSuccess(const qv_proto::GetSignInRewardAck& ack) override;
};

/// A reward has become claimable on the server's side.
class NewRewardNotificationAckCMD : public ReplyCommand<qv_proto::NewRewardNotificationAck> {
    void onSuccess(const qv_proto::NewRewardNotificationAck& ack) override;
};
