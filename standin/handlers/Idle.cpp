// What the client asks of every server after a login, about features in which nothing ever happens here: no event of
// this file is open.

#include "proto/reward.h"
#include "standin/Feature.h"

using namespace qv_proto;

namespace standin {
namespace {

const Feature kIdle("idle", [](Routes& on) {
    on.request([](Call& call, const GetSignInRewardListReq&, GetSignInRewardListAck& ack) {
        ack.server_time = static_cast<std::int32_t>(call.now);
    });
});

} // namespace
} // namespace standin
