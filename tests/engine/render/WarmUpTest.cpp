/*
 * Checks the three parts of WarmUp: sorting textures by whether their sides are powers of two,
 * telling the first draw of a mix in a context, and drawing clear textures that leave the picture
 * alone. The last two use a 32 by 32 stage, and new surfaces stand for new contexts.
 */
#include "engine/render/WarmUp.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "support/Stage.h"

#include <algorithm>

namespace engine {
namespace {

using Kind = WarmUp::Kind;

struct DriverWarmUp : StageTest {
    DriverWarmUp() : StageTest({32, 32}) {}

    // Reads the window back without stepping or drawing a frame, so what was drawn last is still
    // in it.
    Image windowAsItIs()
    {
        const Size window = director.frameSize();
        return Renderer::instance().readWindow(static_cast<int>(window.width), static_cast<int>(window.height));
    }
};

TEST(WarmUpKinds, TellWhetherEachSideOfATextureIsAPowerOfTwo)
{
    struct Case {
        int width, height;
        Kind kind;
    };
    // One counts as a power of two, and 1023 beside 1024 catches a test that rounds.
    for (const auto& [width, height, kind] :
         {Case{1, 1, {true, true}}, Case{3, 4, {false, true}}, Case{256, 100, {true, false}},
          Case{6, 12, {false, false}}, Case{1023, 1024, {false, true}}}) {
        const auto texture = make<Texture>(Image(width, height));
        EXPECT_EQ(WarmUp::kindOf(*texture), kind) << width << "x" << height;
    }
}

TEST_F(DriverWarmUp, CountsAMixAsFirstOnceForEachContextAndKind)
{
    // With no surface created yet in this test, even a mix not asked about before is no first.
    EXPECT_FALSE(WarmUp::isFirstDraw("plain", {true, true}));

    createSurface();
    EXPECT_TRUE(WarmUp::isFirstDraw("plain", {true, true}));
    EXPECT_FALSE(WarmUp::isFirstDraw("plain", {true, true}));
    EXPECT_TRUE(WarmUp::isFirstDraw("plain", {true, false}));
    EXPECT_TRUE(WarmUp::isFirstDraw("grey", {true, true}));

    // A new surface forgets the old answers, so the same mix is a first again.
    createSurface();
    EXPECT_TRUE(WarmUp::isFirstDraw("plain", {true, true}));
}

TEST_F(DriverWarmUp, DrawsAClearTextureOfEachKindInTheCornerWithoutChangingAPixel)
{
    add<ColorLayer>(Color{90, 140, 40}, Size{32, 32});
    const Image before = shot();
    WarmUp warmUp;
    Renderer& renderer = Renderer::instance();
    for (const Kind kind : WarmUp::kKinds) {
        Texture* clear = warmUp.clearTexture(kind);
        EXPECT_EQ(WarmUp::kindOf(*clear), kind);
        EXPECT_EQ(clear, warmUp.clearTexture(kind));
        // Drawn as it is, with the standard program and no tint, it must still reach the driver.
        const auto sprite = make<Sprite>(clear);
        sprite->setAnchor({});
        // Exactly one more call shows that the clear sprite was not skipped.
        const int calls = renderer.statistics().drawCalls;
        WarmUp::drawInCorner([&] { sprite->visit(renderer, Affine{}); });
        EXPECT_EQ(renderer.statistics().drawCalls, calls + 1);
    }
    EXPECT_TRUE(std::ranges::equal(windowAsItIs().pixels(), before.pixels()));
}

} // namespace
} // namespace engine
