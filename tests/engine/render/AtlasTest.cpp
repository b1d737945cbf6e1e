#include "engine/base/Clock.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/Label.h"
#include "support/Stage.h"
#include "support/TemporaryDirectory.h"

#include <ranges>
#include <vector>

namespace engine {
namespace {

using namespace colors;

/// Small pictures in files, which the renderer may copy onto a shared page.
struct SharedPictures : StageTest {
    SharedPictures() : StageTest({100, 100})
    {
        FileSystem::instance().setPackageDirectory(m_directory.path().string());
        for (const auto& [name, color] : {std::pair{"red.png", Red}, {"green.png", Green}, {"blue.png", Blue}})
            savePicture(name, 4, color);
        createSurface();
    }

    static void savePicture(const std::string& name, int side, Color color)
    {
        Image(side, side, color).save(FileSystem::instance().packagePath() + name);
    }

    Ref<Sprite> addPicture(const char* file, Rect place)
    {
        auto sprite = Sprite::create(file);
        sprite->setFixedSize(place.size);
        sprite->setPosition(place.center());
        scene->addChild(sprite);
        return sprite;
    }

    /// Cards apart from each other, red and blue in turn, each with a green frame over its right half.
    void addRowOfCards()
    {
        for (int card = 0; card < 5; ++card) {
            const float left = 20.f * static_cast<float>(card);
            addPicture(card % 2 ? "blue.png" : "red.png", {left, 0, 20, 100});
            addPicture("green.png", {left + 10, 0, 10, 100});
        }
    }

    /// The colours at the middle of every tenth of the row at y = 50; '?' is any other.
    std::string row()
    {
        const Image image = shot();
        std::string initials;
        for (int x = 5; x < 100; x += 10) {
            const Color pixel = image.at(x, 49);
            initials += IsColor(Red).Matches(pixel)     ? 'R'
                        : IsColor(Green).Matches(pixel) ? 'G'
                        : IsColor(Blue).Matches(pixel)  ? 'B'
                                                        : '?';
        }
        return initials;
    }

    int drawCallsOf(const std::function<void()>& frames)
    {
        const int before = Renderer::instance().statistics().drawCalls;
        frames();
        return Renderer::instance().statistics().drawCalls - before;
    }

    /// Red on the left half and green on the right, in one call, once the worker has read the pictures again.
    void expectRedBesideGreenInOneCallOnceReadAgain()
    {
        TextureCache::instance().waitForDecoding();
        run(1.f / 60);
        Image image;
        EXPECT_EQ(drawCallsOf([&] { image = shot(); }), 1);
        EXPECT_THAT(image.at(25, 50), IsColor(Red));
        EXPECT_THAT(image.at(75, 50), IsColor(Green));
    }

private:
    TemporaryDirectory m_directory;
};

TEST_F(SharedPictures, ThatAreDrawnMoreThanOnceInAFrameGoOnSharingOneDrawCall)
{
    addRowOfCards();
    const int firstFrame = drawCallsOf([&] { EXPECT_EQ(row(), "RGBGRGBGRG"); });
    EXPECT_GT(firstFrame, 2);
    shot();
    EXPECT_EQ(drawCallsOf([&] { EXPECT_EQ(row(), "RGBGRGBGRG"); }), 1);
}

TEST_F(SharedPictures, ShowNothingOfTheirNeighboursAtTheirRims)
{
    // Each picture twice, and so much enlarged that the outermost pixels are filtered with what lies beyond it.
    for (int copy = 0; copy < 2; ++copy) {
        addPicture("red.png", {0, 0, 50, 100});
        addPicture("green.png", {50, 0, 50, 100});
    }
    shot();
    shot();
    Image image;
    EXPECT_EQ(drawCallsOf([&] { image = shot(); }), 1);
    for (const int y : {0, 50, 99}) {
        EXPECT_THAT(image.at(0, y), IsColor(Red));
        EXPECT_THAT(image.at(49, y), IsColor(Red));
        EXPECT_THAT(image.at(50, y), IsColor(Green));
        EXPECT_THAT(image.at(99, y), IsColor(Green));
    }
}

TEST_F(SharedPictures, ThatFillAPageEachStillShareOneDrawCall)
{
    // Each is near the largest that a page takes, so that no two fit on one; so large a picture earns its place with
    // a draw for each 128 by 128 pixels, 22 of them. Together they hold more pixels than offers keep, and so one of
    // them may be read again.
    for (const auto& [name, color] : {std::pair{"red_wall.png", Red}, {"green_wall.png", Green}})
        savePicture(name, 590, color);
    for (int copy = 0; copy < 22; ++copy) {
        addPicture("red_wall.png", {0, 0, 50, 100});
        addPicture("green_wall.png", {50, 0, 50, 100});
    }
    shot();
    shot();
    expectRedBesideGreenInOneCallOnceReadAgain();
}

TEST_F(SharedPictures, ThatAreLargeEarnTheirPlaceOnlyWithADrawForEach128By128Pixels)
{
    // 200 by 200 pixels take three draws in a frame, where the small green frames take two.
    savePicture("red_card.png", 200, Red);
    const auto drawCallsWith = [&](int copies) {
        scene->removeAllChildren();
        for (int copy = 0; copy < copies; ++copy) {
            addPicture("red_card.png", {0, 0, 50, 100});
            addPicture("green.png", {50, 0, 50, 100});
        }
        shot();
        shot();
        return drawCallsOf([&] { shot(); });
    };
    EXPECT_EQ(drawCallsWith(2), 2);
    EXPECT_EQ(drawCallsWith(3), 1);
}

TEST_F(SharedPictures, ThatAreSmallEarnTheirPlaceByBeingDrawnInEveryFrameForAWhile)
{
    // Beside a small green picture that is drawn once in every frame that is drawn, one every fifteen frames of the
    // clock, as a phone in the background or a play script draws them.
    struct Case {
        const char* what;
        int side;
        bool inEveryFrame;
        int drawCalls;
    };
    constexpr int kFramesPerDraw = 15;
    int row = 0;
    for (const Case& test : {Case{"small, in every frame", 4, true, 1}, Case{"small, in every other", 4, false, 2},
                             Case{"large, in every frame", 300, true, 2}}) {
        SCOPED_TRACE(test.what);
        const std::string left = fmt::format("left{}.png", row);
        const std::string right = fmt::format("right{}.png", row++);
        savePicture(left, test.side, Red);
        savePicture(right, 4, Green);
        scene->removeAllChildren();
        const auto shown = addPicture(left.c_str(), {0, 0, 50, 100});
        addPicture(right.c_str(), {50, 0, 50, 100});
        for (int frame = 0; frame <= TextureAtlas::kFramesInARow; frame += kFramesPerDraw) {
            shown->setVisible(test.inEveryFrame || frame % (2 * kFramesPerDraw) == 0);
            shot();
            for (int step = 0; step < kFramesPerDraw; ++step)
                Clock::instance().beginFrame();
        }
        shown->setVisible(true);
        shot();
        EXPECT_EQ(drawCallsOf([&] { shot(); }), test.drawCalls);
    }
}

TEST_F(SharedPictures, ReadAheadOfTheirUseEarnTheirPlaceWhenTheyAreFirstDrawn)
{
    TextureCache::instance().load("red.png");
    TextureCache::instance().load("green.png");
    for (int frame = 0; frame <= TextureAtlas::kFramesOnOffer; ++frame)
        shot();
    addRowOfCards();
    shot();
    shot();
    EXPECT_EQ(drawCallsOf([&] { EXPECT_EQ(row(), "RGBGRGBGRG"); }), 1);
}

TEST_F(SharedPictures, ThatEarnTheirPlaceLateAreReadAgainAndThenShared)
{
    // Each drawn once in a frame, for longer than an offer lasts: their pixels are gone.
    addPicture("red.png", {0, 0, 50, 100});
    addPicture("green.png", {50, 0, 50, 100});
    for (int frame = 0; frame <= TextureAtlas::kFramesOnOffer + 1; ++frame)
        shot();
    addPicture("red.png", {0, 0, 50, 100});
    addPicture("green.png", {50, 0, 50, 100});
    EXPECT_EQ(drawCallsOf([&] { shot(); }), 2);
    shot();
    expectRedBesideGreenInOneCallOnceReadAgain();
}

TEST_F(SharedPictures, ThatLostTheirPixelsArePreparedForAScreenWithoutEarningTheirPlacesAgain)
{
    addPicture("red.png", {0, 0, 50, 100});
    addPicture("green.png", {50, 0, 50, 100});
    for (int frame = 0; frame <= TextureAtlas::kFramesOnOffer + 1; ++frame)
        shot();
    EXPECT_EQ(drawCallsOf([&] { shot(); }), 2);

    Texture* const pictures[] = {TextureCache::instance().load("red.png"), TextureCache::instance().load("green.png")};
    Renderer::instance().prepareAtlasPlaces(pictures);
    expectRedBesideGreenInOneCallOnceReadAgain();
}

TEST_F(SharedPictures, ThatArePreparedForAScreenTakeTheirPlacesBeforeTheirFirstDraw)
{
    Texture* const pictures[] = {TextureCache::instance().load("red.png"), TextureCache::instance().load("green.png")};
    addPicture("red.png", {0, 0, 50, 100});
    addPicture("green.png", {50, 0, 50, 100});
    Renderer::instance().prepareAtlasPlaces(pictures);
    expectRedBesideGreenInOneCallOnceReadAgain();
    EXPECT_TRUE(pictures[0]->pixels().empty());
}

TEST_F(SharedPictures, ThatArePreparedKeepTheirPlacesWhileRoomIsMadeForOthers)
{
    // A picture near the largest that a page takes fills each page, and both go long undrawn.
    TextureAtlas atlas;
    atlas.contextCreated();
    const auto wall = [] { return make<Texture>(Image(590, 590, Red)); };
    const Ref<Texture> kept = wall();
    const Ref<Texture> other = wall();
    for (Texture* picture : {kept.get(), other.get()})
        ASSERT_TRUE(atlas.add(*picture, picture->pixels()));
    for (int frame = 0; frame <= TextureAtlas::kIdleFrames; ++frame)
        atlas.nextFrame();
    savePicture("wall.png", 590, Blue);
    const Ref<Texture> newcomer = make<Texture>(Image(590, 590, Blue), "wall.png");
    newcomer->dropPixels();

    Texture* const pictures[] = {newcomer.get(), kept.get()};
    atlas.prepare(pictures);
    EXPECT_NE(atlas.use(*kept), nullptr);
    EXPECT_EQ(atlas.use(*other), nullptr);
}

TEST_F(SharedPictures, ThatEarnTheirPlacesInOneFrameTakeThemInTheOrderOfTheirOffers)
{
    TextureAtlas atlas;
    atlas.contextCreated();
    std::vector<Ref<Texture>> pictures;
    for (int picture = 0; picture < 12; ++picture)
        pictures.push_back(make<Texture>(Image(8, 8, Red)));
    for (const Ref<Texture>& picture : pictures)
        atlas.offer(*picture);
    for (const Ref<Texture>& picture : pictures | std::views::reverse) {
        EXPECT_EQ(atlas.use(*picture), nullptr);
        atlas.use(*picture);
    }
    atlas.nextFrame();
    float left = -1;
    for (const Ref<Texture>& picture : pictures) {
        const TextureAtlas::Place* place = atlas.use(*picture);
        ASSERT_NE(place, nullptr);
        EXPECT_GT(place->source.origin.x, left);
        left = place->source.origin.x;
    }
}

TEST_F(SharedPictures, GiveTheRoomOfThoseThatAreGoneOrLongUndrawnToOthers)
{
    // Each page is filled by one picture near the largest that a page takes; the first also holds a small one that
    // is drawn in every frame, as the second's picture is.
    struct Case {
        const char* what;
        bool gone;
        int framesUndrawn;
        bool roomForANewcomer;
    };
    for (const Case& test :
         {Case{"gone", true, 0, true}, Case{"undrawn for long", false, TextureAtlas::kIdleFrames + 1, true},
          Case{"undrawn for a while", false, TextureAtlas::kIdleFrames, false}}) {
        SCOPED_TRACE(test.what);
        TextureAtlas atlas;
        atlas.contextCreated();
        const auto wall = [] { return make<Texture>(Image(590, 590, Red)); };
        Ref<Texture> first = wall();
        const Ref<Texture> small = make<Texture>(Image(8, 8, Green));
        const Ref<Texture> second = wall();
        const Ref<Texture> newcomer = wall();
        for (Texture* picture : {first.get(), small.get(), second.get()})
            ASSERT_TRUE(atlas.add(*picture, picture->pixels()));
        ASSERT_FALSE(atlas.add(*newcomer, newcomer->pixels()));

        if (test.gone)
            first.reset();
        for (int frame = 0; frame < test.framesUndrawn; ++frame) {
            atlas.use(*small);
            atlas.use(*second);
            atlas.nextFrame();
        }
        EXPECT_EQ(atlas.add(*newcomer, newcomer->pixels()), test.roomForANewcomer);
        EXPECT_NE(atlas.use(*small), nullptr);
        EXPECT_NE(atlas.use(*second), nullptr);
        if (first) {
            EXPECT_EQ(atlas.use(*first) != nullptr, !test.roomForANewcomer);
        }
    }
}

TEST_F(SharedPictures, ShareOneDrawCallWithTheTextAndPlainColoursOverThem)
{
    addRowOfCards();
    std::vector<Ref<Label>> names;
    for (int card = 0; card < 5; ++card) {
        const float left = 20.f * static_cast<float>(card);
        names.push_back(Label::create("Ab", "", 12));
        names.back()->setColor(Black);
        names.back()->setPosition(left + 5, 80);
        scene->addChild(names.back());
        auto bar = make<ColorLayer>(Yellow, Size(20, 10));
        bar->setPosition(left, 0);
        scene->addChild(bar);
    }
    shot();
    Image image;
    EXPECT_EQ(drawCallsOf([&] {
                  EXPECT_EQ(row(), "RGBGRGBGRG");
                  image = shot();
              }),
              2);
    EXPECT_THAT(image.at(15, 95), IsColor(Yellow));

    // A program of the labels' own draws them from the page of glyphs itself, which shows the same pixels.
    const Image shared = shot();
    for (const Ref<Label>& name : names)
        name->setShader(make<Shader>("void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color; }"));
    const Image own = shot();
    for (std::size_t pixel = 0; pixel < own.pixels().size(); ++pixel)
        ASSERT_THAT(shared.pixels()[pixel], IsColor(own.pixels()[pixel])) << pixel;
}

TEST_F(SharedPictures, ShareOneDrawCallWithGlyphsOfTwoPagesAlsoAfterALostContext)
{
    // Glyphs so large that the second opens a page of its own, drawn beside each other.
    GlyphAtlas::instance().clear();
    const SpriteFrame red = GlyphAtlas::instance().add(Image(600, 600, Red));
    const SpriteFrame green = GlyphAtlas::instance().add(Image(600, 600, Green));
    ASSERT_NE(red.texture, green.texture);
    for (const auto& [frame, left] : {std::pair{red, 0.f}, {green, 50.f}}) {
        auto glyph = make<Sprite>(frame.texture, frame.rect);
        glyph->setFixedSize({50, 100});
        glyph->setPosition(left + 25, 50);
        scene->addChild(glyph);
    }
    for (const bool lostContext : {false, true}) {
        SCOPED_TRACE(lostContext ? "after a lost context" : "at first");
        if (lostContext)
            createSurface();
        shot();
        Image image;
        EXPECT_EQ(drawCallsOf([&] { image = shot(); }), 1);
        EXPECT_THAT(image.at(25, 50), IsColor(Red));
        EXPECT_THAT(image.at(75, 50), IsColor(Green));
    }
    GlyphAtlas::instance().clear();
}

TEST_F(SharedPictures, KeepTheirOwnCoordinatesForAProgramOfTheirNode)
{
    addPicture("red.png", {0, 90, 10, 10});
    addPicture("red.png", {10, 90, 10, 10});
    const auto ramp = addPicture("red.png", {0, 0, 100, 50});
    shot();
    shot();
    ramp->setShader(make<Shader>("void main() { gl_FragColor = vec4(v_texCoord.x, 0.0, 0.0, 1.0); }"));
    EXPECT_THAT(pixelAt(95, 25), IsColor({244, 0, 0}));
}

TEST_F(SharedPictures, AreDrawnFromTheirFilesAfterALostContextAndThenSharedAgain)
{
    addRowOfCards();
    shot();
    shot();
    createSurface();
    EXPECT_EQ(row(), "RGBGRGBGRG");
    shot();
    EXPECT_EQ(drawCallsOf([&] { EXPECT_EQ(row(), "RGBGRGBGRG"); }), 1);
}

} // namespace
} // namespace engine
