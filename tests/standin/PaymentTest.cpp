/*
 * Settles payments for one signed-in account and reads single fields of the replies. `settle`
 * builds the balance query for a payment channel and passes it to `ask`, which returns the first
 * reply under its message's name. Balance and top-up total grow from call to call on the same
 * account, so the order of the calls in a test decides the numbers it expects.
 */
#include "proto/payment.h"
#include "proto/Codes.h"
#include "proto/goods.h"
#include "standin/Server.h"
#include "standin/game/Game.h"
#include "standin/game/Messages.h"
#include "support/StandinFixture.h"

#include <gmock/gmock.h>

using namespace qv_proto;
using namespace standin;

namespace {

/// What the stand-in's top-ups grant, the gold that the payment sheet offered, and what spending refuses.
class StandinPayment : public StandinFixture {
protected:
    StandinPayment() { game.signIn(kPlayer); }

    // The query is itself the payment: a call that succeeds raises the balance, so it cannot be
    // repeated just to read it. `order` is sent for Xiaomi alone and ignored for other channels.
    ReceivedRequest settle(int channel, std::string_view order = {})
    {
        const PacketPtr packet = qvpkg::create();
        auto& request = packet->emplace<ActorBalanceQueryReq>();
        request.type = static_cast<std::uint8_t>(channel);
        if (channel == PAYMENT_XIAOMI)
            ombrel_kbr::setText(request.balance_query_union.xiaomi_cos, order);
        return ask(*packet);
    }

    ReceivedRequest ask(const qvpkg& packet)
    {
        auto replies = game.answer(kPlayer, packet);
        if (replies.empty()) {
            // The function returns a value, so it cannot use ASSERT; it records the failure and
            // gives back an empty reply.
            ADD_FAILURE() << "no reply";
            return {};
        }
        const auto& reply = replies.front().packet;
        return {std::string(messageName(decodePacket(reply)->head.msg_id)), reply};
    }

    static constexpr const char* kPlayer = "ada";
};

TEST_F(StandinPayment, AXiaomiOrderGrantsTheGoldThatItNamesAndAnyOtherPaymentThreeHundred)
{
    // The first payment already adds 300, which is taken off to get the starting balance. The 600
    // of the next order then makes 900 above it, and the same order again brings the top-up total
    // to 1500.
    const int before = std::stoi(settle(PAYMENT_PLATFORM).field("balance")) - 300;
    EXPECT_EQ(settle(PAYMENT_XIAOMI, "mi-order-600").field("balance"), std::to_string(before + 900));
    EXPECT_EQ(settle(PAYMENT_XIAOMI, "mi-order-600").field("topup_total"), "1500");
    // No number, an empty one, letters, zero, letters after a number, and another prefix.
    for (const char* order : {"mi-order", "mi-order-", "mi-order-x", "mi-order-0", "mi-order-600x", "p91-order"}) {
        const auto refused = settle(PAYMENT_XIAOMI, order);
        EXPECT_NE(refused.field("result"), "0") << order;
    }
    // 1500 and 300 for this payment: the refused orders have added nothing.
    EXPECT_EQ(settle(PAYMENT_P91).field("topup_total"), "1800");
}

TEST_F(StandinPayment, AnActionThatTakesAnItemNotHeldIsRefusedForWantOfIt)
{
    constexpr int kArenaProtection = 23, kTruceBanner = 19, kNoItemRow = 5;
    const PacketPtr packet = qvpkg::create();
    packet->emplace<ActorFuncReq>() = {
        .func_id = kArenaProtection, .func_param1 = GOODS_KIND_ITEM, .func_param2 = kTruceBanner, .func_param3 = 1};
    // A new account holds some banners: the first refusal comes once they are spent.
    std::string result = "0";
    // Stops at the first refusal. If a hundred tries all succeed, `result` is still "0" and the
    // check below fails.
    for (int tries = 0; tries < 100 && result == "0"; ++tries)
        result = ask(*packet).field("result");
    EXPECT_EQ(result, std::to_string(kNoItemRow));
}

} // namespace
