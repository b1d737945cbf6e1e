/*
 * Draws the fete and its result screen in two window shapes and saves pictures named after the
 * parameter, 0 for 768x1024 and 1 for 720x1280; it asserts nothing.
 */
#include "Consolidate/ConsolidataNotifications.h"
#include "proto/card.h"
#include "support/GameTest.h"
struct Look : GameTest, testing::WithParamInterface<int> {
    Look() : GameTest(GetParam() ? engine::Size{720, 1280} : engine::Size{768, 1024}) {}
};
TEST_P(Look, Fete)
{
    setLevel(30);
    qv_proto::CardRandomSynthetizeAck ack{.synth_result = 2};
    for (int t : {1014, 3020, 1041, 1050}) {
        auto& c = ack.new_cards[ack.new_cards_count++];
        c.id = ack.new_cards_count;
        c.ptt_id = t;
        c.level = 1;
    }
    notify(ModuleNames::CONSOLIDATA, MixNotifications::SHOW_MIX_FETE);
    reply(ack);
    run(3);
    saveShot(fmt::format("four{}.png", GetParam()));
    notify(ModuleNames::CONSOLIDATA, MixNotifications::SHOW_MIX_DEBRIS);
    notify(ModuleNames::CONSOLIDATA, MixNotifications::SHOW_MIX_FETE_RESULT);
    // Ten short runs make 1 in all, and the sleeps between them add half a second of real time.
    for (int i = 0; i < 10; ++i) {
        run(.1f);
        usleep(50000);
    }
    saveShot(fmt::format("result{}.png", GetParam()));
}
INSTANTIATE_TEST_SUITE_P(X, Look, testing::Values(0, 1));
