#include "NationFight/View/Component/FogPicture.h"
#include "NationFight/Model/NationFightProxy.h"
#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <vector>

using engine::Affine;
using engine::Rect;

namespace {

constexpr int kSide = 40;
constexpr std::uint8_t kDarkness = 160;

/// A disc of 16 pixels a side: opaque where a pixel's middle lies within 6 of the picture's middle, clear elsewhere.
engine::Image hardDisc()
{
    engine::Image disc(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const float across = static_cast<float>(x) + 0.5f - 8, down = static_cast<float>(y) + 0.5f - 8;
            if (across * across + down * down <= 36)
                disc.at(x, y) = engine::colors::White;
        }
    return disc;
}

/// The disc's picture unscaled, its bottom left corner at (left, bottom) of the fog's space: each pixel of the fog
/// from (left, top of the disc) on samples one of the disc's pixels whole where both are whole numbers.
FogPicture::Disc discAt(float left, float bottom)
{
    return {Affine{1, 0, 0, 1, left, bottom}};
}

const std::vector<FogPicture::Cover> kCover{{Rect(0, 0, kSide, kSide), kDarkness}};

} // namespace

TEST(FogPicture, ADiscClearsItsMiddleAtEveryRedrawWhileTheDarknessDeepensElsewhereUntilItGoesNoDeeper)
{
    FogPicture fog(kSide, kSide, hardDisc());
    // The disc's pixel (x, y) is the fog's (x + 12, y + 12), both counted from the top left.
    const std::vector<FogPicture::Disc> disc{discAt(12, 12)};
    // Each redraw keeps 95 / 255 of what the last let through, rounded as the driver blends.
    for (const int deepest : {160, 220, 242, 250, 253, 254, 255, 255}) {
        fog.paint(kCover, disc);
        EXPECT_EQ(fog.at(2, 37), deepest) << "far from the disc";
        EXPECT_EQ(fog.at(13, 13), deepest) << "within the disc's box, where its picture is clear";
        EXPECT_EQ(fog.at(20, 20), 0) << "the middle";
        EXPECT_EQ(fog.at(14, 20), 0) << "the disc's left edge, two pixels into its picture";
        EXPECT_EQ(fog.at(13, 20), deepest) << "the pixel left of that edge";
    }

    // Half a pixel to the right, the edge's pixel samples halfway between the clear and the opaque, 128 of 255, and
    // keeps 127 / 255 of what the cover leaves: of 160, 80; of 160 + 95 / 255 of 80, 95.
    const std::vector<FogPicture::Disc> moved{discAt(12.5f, 12)};
    fog.paint(kCover, moved);
    EXPECT_EQ(fog.at(14, 20), 80);
    EXPECT_EQ(fog.at(15, 20), 0);
    EXPECT_EQ(fog.at(13, 20), 255);
    fog.paint(kCover, moved);
    EXPECT_EQ(fog.at(14, 20), 95);

    // Gone, the disc cuts no more: where it lay the darkness comes as anywhere else.
    fog.paint(kCover, {});
    EXPECT_EQ(fog.at(20, 20), 160);
    EXPECT_EQ(fog.at(14, 20), 195);
    fog.paint(kCover, {});
    EXPECT_EQ(fog.at(20, 20), 220);

    // Cleared, the picture starts afresh.
    fog.clear();
    EXPECT_EQ(fog.at(2, 37), 0);
    fog.paint(kCover, {});
    EXPECT_EQ(fog.at(2, 37), 160);
    EXPECT_EQ(fog.at(20, 20), 160);
}

TEST(FogPicture, TheDiscsPictureTellsEachRowsOpaqueAndSeenColumnsAndWhetherTheyLieTogether)
{
    // Rows of 6 pixels; '#' opaque, '+' half seen, '.' clear.
    const auto discOf = [](std::initializer_list<std::string_view> rows) {
        engine::Image picture(6, static_cast<int>(rows.size()));
        int y = 0;
        for (const std::string_view row : rows) {
            for (int x = 0; x < 6; ++x)
                picture.at(x, y) = row[x] == '#'   ? engine::colors::White
                                   : row[x] == '+' ? engine::Color{128, 128, 128, 128}
                                                   : engine::colors::Clear;
            ++y;
        }
        return VisionDisc::of(picture);
    };
    const VisionDisc disc = discOf({"......", ".+##+.", "+####.", "..+..."});
    ASSERT_TRUE(disc.isWhole());
    EXPECT_TRUE(disc.convex);
    const auto columns = [](const VisionDisc::Row& row) {
        return std::array{row.opaqueFirst, row.opaqueLast, row.seenFirst, row.seenLast};
    };
    EXPECT_LT(disc.rows[0].seenLast, disc.rows[0].seenFirst) << "a clear row sees nothing";
    EXPECT_LT(disc.rows[0].opaqueLast, disc.rows[0].opaqueFirst);
    EXPECT_EQ(columns(disc.rows[1]), (std::array{2, 3, 1, 4}));
    EXPECT_EQ(columns(disc.rows[2]), (std::array{1, 4, 0, 4}));
    EXPECT_EQ(disc.rows[3].seenFirst, 2);
    EXPECT_LT(disc.rows[3].opaqueLast, disc.rows[3].opaqueFirst) << "seen, but nowhere opaque";
    EXPECT_EQ(disc.alpha[6 + 2], 255);
    EXPECT_EQ(disc.alpha[6 + 1], 128);

    EXPECT_FALSE(discOf({"##..##"}).convex) << "two opaque runs";
    EXPECT_FALSE(discOf({"+.+##."}).convex) << "one opaque run, but two seen runs";
    EXPECT_FALSE(VisionDisc{}.isWhole());
}

TEST(FogPicture, OnlyARedrawThatChangesPixelsHasTheTextureSentAgain)
{
    FogPicture fog(kSide, kSide, hardDisc());
    const std::vector<FogPicture::Disc> disc{discAt(12, 12)};
    for (int redraw = 0; redraw < 8; ++redraw)
        fog.paint(kCover, disc);
    const auto edition = fog.texture()->edition();
    fog.paint(kCover, disc);
    EXPECT_EQ(fog.texture()->edition(), edition) << "the darkness as deep as it goes, the disc where it was";
    fog.paint(kCover, std::vector{discAt(13, 12)});
    EXPECT_NE(fog.texture()->edition(), edition) << "the disc moved";
}

TEST(FogPicture, DiscsTurnedOrPaintedOnItsThreadCutAsAnUprightOnePaintedAtOnce)
{
    const auto picture = [](FogPicture& fog) {
        std::vector<int> values;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                values.push_back(fog.at(x, y));
        return values;
    };
    // Two discs, the second over the first's rim, at places between pixels.
    const std::vector<FogPicture::Disc> upright{discAt(10.3f, 11.6f), discAt(17.8f, 14.1f)};
    FogPicture expected(kSide, kSide, hardDisc());
    for (int redraw = 0; redraw < 3; ++redraw)
        expected.paint(kCover, upright);

    FogPicture onItsThread(kSide, kSide, hardDisc());
    for (int redraw = 0; redraw < 3; ++redraw) {
        onItsThread.owe(kCover, upright);
        onItsThread.startOwed();
    }
    onItsThread.finish();
    EXPECT_EQ(picture(onItsThread), picture(expected));

    // Half a turn about each disc's middle: the disc looks the same and samples its picture the same way about.
    std::vector<FogPicture::Disc> turned;
    for (const FogPicture::Disc& disc : upright)
        turned.push_back({Affine{-1, 0, 0, -1, disc.toPicture.tx + 16, disc.toPicture.ty + 16}});
    FogPicture turnedFog(kSide, kSide, hardDisc());
    for (int redraw = 0; redraw < 3; ++redraw)
        turnedFog.paint(kCover, turned);
    const std::vector<int> turnedValues = picture(turnedFog), expectedValues = picture(expected);
    int differing = 0;
    for (std::size_t i = 0; i < expectedValues.size(); ++i)
        differing += std::abs(turnedValues[i] - expectedValues[i]) > 2;
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(turnedFog.at(14, 20), 0) << "the first disc's middle";
}

// Redraws owed, as the frames that no one draws owe them, show as though each had been painted in its turn, whether
// the threads are handed them now and then or only as the picture is read: those that the later ones leave less than
// half a level of are left out, one that clears leaves out those before it, and beyond so many owed the threads are
// handed them.
TEST(FogPicture, RedrawsOwedShowAsThoughEachHadBeenPaintedInItsTurn)
{
    struct Case {
        const char* what;
        Rect area;
        std::uint8_t darkness;
        int redraws;
        int clearing = -1;
        int startedEvery = 0; ///< Redraws between two hand-overs to the threads; none if 0.
    };
    const Rect whole(0, 0, kSide, kSide);
    const Case cases[] = {
        {"dark covers, the first left out", whole, kDarkness, 12},
        {"cleared among them", whole, kDarkness, 12, 8},
        {"cleared among them, handed over now and then", whole, kDarkness, 12, 8, 5},
        {"light covers, past the most owed", whole, 40, 40},
        {"covers of half the picture, handed over now and then", Rect(0, 0, kSide / 2.f, kSide), kDarkness, 12, -1, 3},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const std::vector<FogPicture::Cover> covers{{each.area, each.darkness}};
        FogPicture inTurn(kSide, kSide, hardDisc()), owing(kSide, kSide, hardDisc());
        // A disc walks to the right and down by fractions of a pixel.
        for (int redraw = 0; redraw < each.redraws; ++redraw) {
            const std::vector<FogPicture::Disc> discs{
                discAt(2 + 1.7f * static_cast<float>(redraw), 20 - 0.6f * redraw)};
            if (redraw == each.clearing)
                inTurn.clear();
            inTurn.paint(covers, discs);
            owing.owe(covers, discs, redraw == each.clearing);
            if (each.startedEvery > 0 && redraw % each.startedEvery == each.startedEvery - 1)
                owing.startOwed();
        }
        int apart = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                apart += std::abs(inTurn.at(x, y) - owing.at(x, y)) > 1;
        EXPECT_EQ(apart, 0);
        EXPECT_EQ(owing.at(35, 5), inTurn.at(35, 5)) << "far from the disc";
    }
}

namespace {

/// The fog's picture drawn pixel for pixel over black, where the shade of each pixel is its darkness.
struct FogOnTheWindow : StageTest {
    FogOnTheWindow() : StageTest({kSide, kSide}) {}
};

} // namespace

TEST_F(FogOnTheWindow, TheTextureDrawnAsARedrawIsPaintedShowsEveryPixelOfItWhileTheDiscsWalk)
{
    FogPicture fog(kSide, kSide, hardDisc());
    auto shown = add<engine::Sprite>(fog.texture());
    shown->setPosition(kSide / 2.f, kSide / 2.f);
    for (int redraw = 0; redraw < 8; ++redraw) {
        SCOPED_TRACE(redraw);
        // One disc walks to the right and down by fractions of a pixel, the other stands still, then goes.
        std::vector<FogPicture::Disc> discs{discAt(4 + 1.7f * static_cast<float>(redraw), 20 - 0.6f * redraw)};
        if (redraw < 5)
            discs.push_back(discAt(22.5f, 3.25f));
        // Drawn as it is being painted: the texture waits for the painting as it is sent.
        fog.owe(kCover, discs);
        fog.startOwed();
        const engine::Image window = shot();
        int differing = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                differing += window.at(x, y).r != fog.at(x, y);
        EXPECT_EQ(differing, 0);
    }
}
