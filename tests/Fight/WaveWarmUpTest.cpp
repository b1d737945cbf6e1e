#include "Fight/View/WaveWarmUp.h"
#include "Battle.h"
#include "Common/UI/Effect.h"
#include "Common/Util/FilterUtil.h"
#include "Fight/View/FightPictures.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WarmUp.h"

#include <algorithm>

using namespace engine;

namespace {

class WaveWarmUpTest : public Battle {
protected:
    /// A duel's screen whose playback is gone, so that nothing else draws, on a new context: its picture.
    Image emptiedOnANewContext()
    {
        enter(Wave().duel());
        tell(FightNotifications::FIGHT_CLEAR_ROUND);
        createSurface();
        return shot();
    }
};

int drawCalls()
{
    return Renderer::instance().statistics().drawCalls;
}

Image windowAsItIs()
{
    const Size frame = Director::instance().frameSize();
    return Renderer::instance().readWindow(static_cast<int>(frame.width), static_cast<int>(frame.height));
}

TEST_F(WaveWarmUpTest, DrawsEachMixOnceForAContextWithoutChangingAPixel)
{
    // The screen's own warm-up had the last context; a new one needs every mix again.
    const Image before = emptiedOnANewContext();

    const int callsBefore = drawCalls();
    const auto warmUp = make<WaveWarmUp>(*screen(), std::vector<std::string>{});
    warmUp->finishWithTheEntrance();
    run(1);
    // Four kinds plain and four through a slit, which also draws the slit; the cards' blur, grey and burn, and the
    // heroes' grey and burn, each at least once.
    EXPECT_GE(drawCalls() - callsBefore, 4 + 2 * 4 + 3 + 2);
    EXPECT_TRUE(std::ranges::equal(windowAsItIs().pixels(), before.pixels()));

    const int callsAfterFirst = drawCalls();
    const auto again = make<WaveWarmUp>(*screen(), std::vector<std::string>{});
    again->finishWithTheEntrance();
    run(1);
    EXPECT_EQ(drawCalls(), callsAfterFirst);
}

TEST_F(WaveWarmUpTest, TheGreyHeroIsDrawnWithTheProgramsRatherThanInAFightsFrame)
{
    const Image before = emptiedOnANewContext();

    const int callsBefore = drawCalls();
    FilterUtil::preparePrograms();
    EXPECT_EQ(drawCalls(), callsBefore + 1);
    EXPECT_TRUE(std::ranges::equal(windowAsItIs().pixels(), before.pixels()));
    // The heads' and the mask's kind is done; the fight's warm-up still draws the others if a head has one.
    EXPECT_FALSE(WarmUp::isFirstDraw(FilterUtil::kGreyHeroMix, {}));
    EXPECT_TRUE(WarmUp::isFirstDraw(FilterUtil::kGreyHeroMix, {true, true}));
}

TEST_F(WaveWarmUpTest, FillsThePoolsOfTheWavesAnimationsWhileTheCardsComeInAndTheScreenEmptiesThem)
{
    ::Effect::cleanCache();
    Wave wave;
    wave.card(0).card(7, 2001);
    wave.skill(0, kStrike).damage(7, 100).effect(7, qv_proto::EFFECT_ATTACK_PENETRATE, -1);
    // The worker decodes the wave's sheets while the cards come in, and the larger come one a frame.
    wave.start();
    settle(0.5f);
    ASSERT_TRUE(runUntil(playbacks));
    // Blows through a whole side to its hero take their animations from the pool rather than reading them.
    const auto before = Object::liveCount();
    std::vector<Ref<::Effect>> heads;
    for (int target = 0; target < BattlePos::kCardsPerSide; ++target)
        heads.push_back(::Effect::create(FightPictures::kPenetrate.head));
    EXPECT_EQ(Object::liveCount(), before);

    // They go with the screen, and with them the sheets that nothing else shows.
    heads.clear();
    tell(FightNotifications::FIGHT_LAYER_EXIT);
    TextureCache::instance().removeUnused();
    EXPECT_FALSE(TextureCache::instance().find(std::string("effect/") + FightPictures::kPenetrate.head + ".png"));
}

} // namespace
