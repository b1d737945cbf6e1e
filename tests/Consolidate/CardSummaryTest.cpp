/*
 * Drives the card summary by notifications alone and checks which scene the back notification
 * brings up again. Scenes are compared by pointer, so the very scene that opened the summary must
 * return, not another of its kind.
 */
#include "Consolidate/ConsolidataNotifications.h"
#include "Consolidate/View/CardInfoLayer.h"
#include "engine/scene/Director.h"
#include "support/GameTest.h"

namespace {

using namespace engine;
using Notify = ConsolidataNotifications;

constexpr int kPageBoy = 1001;
constexpr int kCampaignSceneTag = 99;

class CardSummary : public GameTest {
protected:
    static Scene* onStage() { return Director::instance().runningScene(); }
    void send(std::string_view name, mvc::Body body = {}) { notify(ModuleNames::CONSOLIDATA, name, body); }
};

TEST_F(CardSummary, GoesBackToTheSceneThatOpenedItButNeverToACampaign)
{
    CardVO* card = giveCard(kPageBoy);
    leaveScreen();
    Scene* origin = onStage();
    send(Notify::SHOW_SIMPLE_CARD_INFO, card);
    leaveScreen();
    // The tag alone turns the running scene into a campaign; back then has to skip it and end at
    // the origin that the first summary recorded.
    onStage()->setTag(kCampaignSceneTag);
    send(Notify::SHOW_SIMPLE_CARD_INFO, card);
    ASSERT_TRUE(find<SimpleCardInfoLayer>());

    send(Notify::SIMPLE_CARD_INFO_BACK);
    EXPECT_EQ(onStage(), origin);

    // From one summary to another, back leads to the first, and from there nowhere.
    send(Notify::SHOW_SIMPLE_CARD_INFO, card);
    Scene* first = onStage();
    send(Notify::SHOW_SIMPLE_CARD_INFO, card);
    send(Notify::SIMPLE_CARD_INFO_BACK);
    EXPECT_EQ(onStage(), first);
    send(Notify::SIMPLE_CARD_INFO_BACK);
    EXPECT_EQ(onStage(), first);
}

} // namespace
