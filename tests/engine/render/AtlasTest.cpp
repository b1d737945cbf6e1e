#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/Label.h"
#include "support/Stage.h"
#include "support/TemporaryDirectory.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ranges>
#include <vector>

namespace engine {
namespace {

using namespace colors;

/// Glyphs are white ink, their colours premultiplied: over black, these show as grey.
constexpr Color kHalfInk{128, 128, 128, 128};
constexpr Color kQuarterInk{64, 64, 64, 64};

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

    /// Red and green cards, each so large that it takes three draws in a frame, drawn once in a frame side by side for
    /// longer than an offer lasts: their pixels are gone, and they have no places.
    void drawCardsUntilTheirPixelsAreGone()
    {
        for (const auto& [name, color] : {std::pair{"red_card.png", Red}, {"green_card.png", Green}})
            savePicture(name, 200, color);
        addPicture("red_card.png", {0, 0, 50, 100});
        addPicture("green_card.png", {50, 0, 50, 100});
        for (int frame = 0; frame <= TextureAtlas::kFramesOnOffer + 1; ++frame)
            shot();
    }

    /// Red on the left half and green on the right, in one call, once the worker has read the pictures again.
    void expectRedBesideGreenInOneCallOnceReadAgain()
    {
        for (int picture = 0; picture < 2; ++picture) {
            TextureCache::instance().waitForDecoding();
            run(1.f / 60);
        }
        Image image;
        EXPECT_EQ(drawCallsOf([&] { image = shot(); }), 1);
        EXPECT_THAT(image.at(25, 50), IsColor(Red));
        EXPECT_THAT(image.at(75, 50), IsColor(Green));
    }

    /// A glyph of each picture, in an atlas cleared first: each must open a page of its own, as its size makes it.
    template <std::size_t N>
    static std::array<SpriteFrame, N> glyphsOnPagesOfTheirOwn(const Image (&glyphs)[N])
    {
        GlyphAtlas::instance().clear();
        std::array<SpriteFrame, N> frames;
        for (std::size_t each = 0; each < N; ++each) {
            frames[each] = GlyphAtlas::instance().add(glyphs[each]);
            for (std::size_t before = 0; before < each; ++before)
                EXPECT_NE(frames[each].texture, frames[before].texture) << "glyph " << each << " opened a page";
        }
        return frames;
    }

    /// A glyph of each of three inks on a page of its own.
    static std::vector<SpriteFrame> threeGlyphPages()
    {
        const auto frames =
            glyphsOnPagesOfTheirOwn({Image(600, 600, White), Image(600, 600, kHalfInk), Image(600, 600, kQuarterInk)});
        return {frames.begin(), frames.end()};
    }

    /// Draws frames enough for the two copies of pages of glyphs, if both were taken at once, to be whole.
    void drawUntilTheCopiesAreWhole()
    {
        for (int frame = 0; frame <= 2 * TextureAtlas::kPageSide / TextureAtlas::kInkRowsPerFrame + 1; ++frame)
            shot();
    }

    /// So many sprites of a glyph, 10 by 10, side by side from the left edge at y.
    std::vector<Ref<Sprite>> glyphsInARow(const Ref<Texture>& page, Rect rect, float y, int count = 8)
    {
        std::vector<Ref<Sprite>> shown;
        for (int each = 0; each < count; ++each) {
            auto glyph = make<Sprite>(page, rect);
            glyph->setFixedSize({10, 10});
            glyph->setPosition(10.f * static_cast<float>(each) + 5, y);
            scene->addChild(glyph);
            shown.push_back(glyph);
        }
        return shown;
    }

    using RowsOfGlyphs = std::array<std::vector<Ref<Sprite>>, 3>;

    /// Eight sprites of each page's glyph, 10 by 10, in a row of their own, 30 points below the row before.
    RowsOfGlyphs rowsOfGlyphs(const std::vector<SpriteFrame>& frames)
    {
        RowsOfGlyphs rows;
        for (std::size_t page = 0; page < rows.size(); ++page) {
            for (int each = 0; each < 8; ++each) {
                auto glyph = make<Sprite>(frames[page].texture, frames[page].rect);
                glyph->setFixedSize({10, 10});
                glyph->setPosition(10.f * static_cast<float>(each) + 5, 30.f * static_cast<float>(page) + 5);
                scene->addChild(glyph);
                rows[page].push_back(glyph);
            }
        }
        return rows;
    }

    /// Shows so many of the glyphs of each row, the first of it.
    static void showFirstGlyphs(const RowsOfGlyphs& rows, std::array<std::size_t, 3> counts)
    {
        for (std::size_t page = 0; page < rows.size(); ++page) {
            for (std::size_t each = 0; each < rows[page].size(); ++each)
                rows[page][each]->setVisible(each < counts[page]);
        }
    }

    /// Two glyphs side by side, the first on the left half and the second on the right, drawn in one call; the colours
    /// at the middle of each half.
    std::pair<Color, Color> drawGlyphsBeside(const SpriteFrame& left, const SpriteFrame& right)
    {
        for (const auto& [frame, x] : {std::pair{left, 0.f}, {right, 50.f}}) {
            auto glyph = make<Sprite>(frame.texture, frame.rect);
            glyph->setFixedSize({50, 100});
            glyph->setPosition(x + 25, 50);
            scene->addChild(glyph);
        }
        drawUntilTheCopiesAreWhole();
        Image image;
        EXPECT_EQ(drawCallsOf([&] { image = shot(); }), 1);
        return {image.at(25, 50), image.at(75, 50)};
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

TEST_F(SharedPictures, ShowTheNearestOfTheirOwnPixelsAtTheirRims)
{
    // A picture of four pixels, so much enlarged that each corner of the window is filtered with what lies beyond it.
    Image corners(2, 2);
    corners.at(0, 0) = Red;
    corners.at(1, 0) = Green;
    corners.at(0, 1) = Blue;
    corners.at(1, 1) = Yellow;
    corners.save(FileSystem::instance().packagePath() + "corners.png");
    addPicture("corners.png", {0, 0, 100, 100});
    shot();
    Image image;
    EXPECT_EQ(drawCallsOf([&] { image = shot(); }), 1);
    EXPECT_THAT(image.at(0, 0), IsColor(Red));
    EXPECT_THAT(image.at(99, 0), IsColor(Green));
    EXPECT_THAT(image.at(0, 99), IsColor(Blue));
    EXPECT_THAT(image.at(99, 99), IsColor(Yellow));
}

TEST_F(SharedPictures, ShowTheNearestOfTheirOwnPixelsAtTheRimsOfALargeOne)
{
    // Large enough to go onto its page in parts; a corner of two by two pixels of it in each quarter of the window, so
    // much enlarged that each corner of the window is filtered with what lies beyond the picture.
    constexpr int kWidth = 256;
    constexpr int kHeight = 130;
    Image quarters(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            quarters.at(x, y) = y < kHeight / 2 ? (x < kWidth / 2 ? Red : Green) : (x < kWidth / 2 ? Blue : Yellow);
    quarters.save(FileSystem::instance().packagePath() + "quarters.png");
    Texture* texture = TextureCache::instance().load("quarters.png");
    ASSERT_TRUE(texture);
    for (const auto& [left, top] : {std::pair{0, 0}, {kWidth - 2, 0}, {0, kHeight - 2}, {kWidth - 2, kHeight - 2}}) {
        auto corner = make<Sprite>(texture, Rect(left, top, 2, 2));
        corner->setFixedSize({50, 50});
        corner->setPosition(left == 0 ? 25 : 75, top == 0 ? 75 : 25);
        scene->addChild(corner);
    }
    // Drawn in the same call only if both have their places.
    addPicture("blue.png", {45, 45, 10, 10});
    shot();
    Image image;
    EXPECT_EQ(drawCallsOf([&] { image = shot(); }), 1) << "it has no place";
    EXPECT_THAT(image.at(0, 0), IsColor(Red));
    EXPECT_THAT(image.at(99, 0), IsColor(Green));
    EXPECT_THAT(image.at(0, 99), IsColor(Blue));
    EXPECT_THAT(image.at(99, 99), IsColor(Yellow));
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

TEST_F(SharedPictures, DrawnAsANineSliceEarnTheirPlaceWithEachSliceAsADraw)
{
    // Without borders only the middle of nine slices covers pixels; the 200 by 200 card needs three draws in a frame.
    savePicture("red_card.png", 200, Red);
    for (const char* file : {"red.png", "red_card.png"}) {
        SCOPED_TRACE(file);
        scene->removeAllChildren();
        auto panel = NineSlice::create(file);
        panel->setInsets({});
        panel->setContentSize({50, 100});
        panel->setPosition(25, 50);
        scene->addChild(panel);
        addPicture("green.png", {50, 0, 50, 100});
        shot();
        EXPECT_EQ(drawCallsOf([&] { EXPECT_EQ(row(), "RRRRRGGGGG"); }), 1);
    }
}

/// Strips of a picture side by side, sent in one call that counts as so many draws, as a label sends its glyphs.
class Strips : public Node {
public:
    Strips(Ref<Texture> picture, int strips, int draws)
        : m_picture(std::move(picture)), m_strips(strips), m_draws(draws)
    {}

    void draw(Renderer& renderer, const Affine& toWorld) override
    {
        std::vector<Vertex> corners;
        const float width = contentSize().width / static_cast<float>(m_strips);
        const float sourceWidth = static_cast<float>(m_picture->width()) / static_cast<float>(m_strips);
        for (int strip = 0; strip < m_strips; ++strip) {
            const auto left = static_cast<float>(strip);
            const auto quad =
                Renderer::quadCorners({left * width, 0, width, contentSize().height},
                                      {left * sourceWidth, 0, sourceWidth, 200}, m_picture->size(), White);
            corners.insert(corners.end(), quad.begin(), quad.end());
        }
        renderer.drawQuads(material(m_picture.get()), toWorld, corners, m_draws);
    }

private:
    Ref<Texture> m_picture;
    int m_strips;
    int m_draws;
};

TEST_F(SharedPictures, DrawnAsManyQuadsInOneCallEarnTheirPlaceWithEachDrawThatTheCallCounts)
{
    // The 200 by 200 card needs three draws in a frame; beside it, the small green frame joins it once it has a place.
    savePicture("red_card.png", 200, Red);
    for (const auto& [draws, calls] : {std::pair{1, 2}, {3, 1}}) {
        SCOPED_TRACE(draws);
        scene->removeAllChildren();
        TextureCache::instance().removeUnused();
        auto card = make<Strips>(TextureCache::instance().load("red_card.png"), 3, draws);
        card->setContentSize({50, 100});
        scene->addChild(card);
        addPicture("green.png", {50, 0, 50, 100});
        shot();
        EXPECT_EQ(drawCallsOf([&] { EXPECT_EQ(row(), "RRRRRGGGGG"); }), calls);
    }
}

TEST_F(SharedPictures, MadeOfPixelsThatTheyKeepShareOneDrawCallOnceOfferedAndShowAfterALostContext)
{
    for (const bool offered : {false, true}) {
        SCOPED_TRACE(offered ? "offered" : "not offered");
        scene->removeAllChildren();
        auto picture = make<Texture>(Image(4, 4, Red));
        if (offered)
            Renderer::instance().placeInAtlas(*picture);
        auto sprite = make<Sprite>(picture.get());
        sprite->setFixedSize({50, 100});
        sprite->setPosition(25, 50);
        scene->addChild(sprite);
        addPicture("green.png", {50, 0, 50, 100});
        shot();
        EXPECT_EQ(drawCallsOf([&] { EXPECT_EQ(row(), "RRRRRGGGGG"); }), offered ? 1 : 2);
    }
    createSurface();
    shot();
    EXPECT_EQ(row(), "RRRRRGGGGG");
}

TEST_F(SharedPictures, ThatAreVerySmallEarnTheirPlaceWithTheirFirstDraw)
{
    // Beside a small green picture, each drawn once in a frame.
    int pair = 0;
    for (const auto& [side, drawCalls] : {std::pair{4, 1}, {128, 1}, {129, 2}}) {
        SCOPED_TRACE(side);
        const std::string left = fmt::format("left{}.png", pair);
        const std::string right = fmt::format("right{}.png", pair++);
        savePicture(left, side, Red);
        savePicture(right, 4, Green);
        scene->removeAllChildren();
        addPicture(left.c_str(), {0, 0, 50, 100});
        addPicture(right.c_str(), {50, 0, 50, 100});
        EXPECT_EQ(drawCallsOf([&] { EXPECT_EQ(row(), "RRRRRGGGGG"); }), 2);
        EXPECT_EQ(drawCallsOf([&] { EXPECT_EQ(row(), "RRRRRGGGGG"); }), drawCalls);
    }
}

TEST_F(SharedPictures, ThatAreVerySmallAreReadAgainAtTheirFirstDrawIfTheyGaveUpTheirPixels)
{
    // More pictures of 128 by 128 are read ahead than offers may keep, and so the last gives up its pixels. It is read
    // again as it is drawn, in time for the next frame.
    constexpr long kPictures = TextureAtlas::kPixelsOnOffer / (128 * 128) + 1;
    for (long picture = 0; picture < kPictures; ++picture) {
        savePicture(fmt::format("ahead{}.png", picture), 128, Red);
        TextureCache::instance().load(fmt::format("ahead{}.png", picture));
    }
    shot();
    addPicture(fmt::format("ahead{}.png", kPictures - 1).c_str(), {0, 0, 50, 100});
    addPicture("green.png", {50, 0, 50, 100});
    EXPECT_EQ(drawCallsOf([&] { EXPECT_EQ(row(), "RRRRRGGGGG"); }), 2);
    expectRedBesideGreenInOneCallOnceReadAgain();
}

TEST_F(SharedPictures, WhoseFilesNoLongerHoldThemAreReadAgainOnceAndKeepDrawingFromTheirOwnTextures)
{
    // As above, the last picture read ahead gives up its pixels; then its file changes while the game runs.
    struct Case {
        const char* name;
        std::function<void(const std::string& file)> change;
        const char* logged;
    };
    const std::string package = FileSystem::instance().packagePath();
    constexpr long kPictures = TextureAtlas::kPixelsOnOffer / (128 * 128) + 1;
    for (const Case& test :
         {Case{"damaged", [&](const std::string& file) { std::ofstream(package + file) << "no picture"; },
               "damaged picture"},
          Case{"missing", [&](const std::string& file) { std::filesystem::remove(package + file); }, "missing picture"},
          Case{"resized", [](const std::string& file) { savePicture(file, 8, Red); }, "is 8 by 8 now"}}) {
        SCOPED_TRACE(test.name);
        std::string file;
        for (long picture = 0; picture < kPictures; ++picture) {
            file = fmt::format("{}{}.png", test.name, picture);
            savePicture(file, 128, Red);
            TextureCache::instance().load(file);
        }
        shot();
        test.change(file);
        scene->removeAllChildren();
        addPicture(file.c_str(), {0, 0, 50, 100});
        addPicture("green.png", {50, 0, 50, 100});

        const LogRecorder log(LogLevel::Error);
        for (int frame = 0; frame < 5; ++frame) {
            EXPECT_EQ(drawCallsOf([&] { EXPECT_EQ(row(), "RRRRRGGGGG"); }), 2);
            TextureCache::instance().waitForDecoding();
            run(1.f / 60);
        }
        std::vector<std::string> aboutTheFile;
        std::ranges::copy_if(log.lines(), std::back_inserter(aboutTheFile),
                             [&](const std::string& line) { return line.find(file) != std::string::npos; });
        EXPECT_THAT(aboutTheFile, testing::ElementsAre(testing::HasSubstr(test.logged)));
    }
}

TEST_F(SharedPictures, ThatGaveUpTheirPixelsAreReadAgainAFewAtATimeUnlessAScreenAsksForThem)
{
    // So that the pictures that a fight asks the worker for wait behind few of them.
    constexpr std::size_t kPictures = TextureAtlas::kReadAtOnce + 2;
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "asked for" : "drawn");
        TextureAtlas atlas;
        atlas.contextCreated();
        std::vector<Ref<Texture>> pictures;
        for (std::size_t picture = 0; picture < kPictures; ++picture) {
            const std::string file = fmt::format("again{}.png", picture);
            savePicture(file, 4, Red);
            pictures.push_back(Texture::create(file));
            pictures.back()->dropPixels();
            if (!asked)
                atlas.use(*pictures.back());
        }
        if (asked) {
            const std::vector<Texture*> shown(pictures.begin(), pictures.end());
            atlas.prepare(shown);
        }
        const std::size_t atOnce = asked ? kPictures : TextureAtlas::kReadAtOnce;
        for (std::size_t round = 1; round * atOnce < kPictures + atOnce; ++round) {
            TextureCache::instance().waitForDecoding();
            run(1.f / 60);
            const auto placed = [&](const Ref<Texture>& picture) { return atlas.use(*picture) != nullptr; };
            EXPECT_EQ(std::ranges::count_if(pictures, placed), std::min(round * atOnce, kPictures));
        }
    }
}

TEST_F(SharedPictures, ThatAScreenAsksForAreReadTogetherAndGoOntoThePagesAFewToAFrame)
{
    // Each frame writes the first that it takes whatever its size, and those after it while they fit in the budget;
    // once one waits, those after it wait too.
    constexpr int kFitsTwice = 170;
    constexpr int kAloneOverBudget = 300;
    static_assert(2 * kFitsTwice * kFitsTwice <= Renderer::kPixelsWrittenAheadAFrame);
    static_assert(3 * kFitsTwice * kFitsTwice > Renderer::kPixelsWrittenAheadAFrame);
    static_assert(kAloneOverBudget * kAloneOverBudget > Renderer::kPixelsWrittenAheadAFrame);
    struct Case {
        const char* what;
        std::vector<int> sides;
        std::vector<long> placedAfterEachFrame;
    };
    int file = 0;
    for (const Case& test :
         {Case{"five that fit twice", {kFitsTwice, kFitsTwice, kFitsTwice, kFitsTwice, kFitsTwice}, {2, 4, 5}},
          Case{"one over the budget first", {kAloneOverBudget, 4, 4}, {1, 3}},
          Case{"one over the budget after a small one", {4, kAloneOverBudget, 4}, {1, 2, 3}}}) {
        SCOPED_TRACE(test.what);
        TextureAtlas atlas;
        atlas.contextCreated();
        std::vector<Ref<Texture>> pictures;
        for (const int side : test.sides) {
            const std::string name = fmt::format("screen{}.png", file++);
            savePicture(name, side, Red);
            pictures.push_back(Texture::create(name));
            pictures.back()->dropPixels();
        }
        const std::vector<Texture*> shown(pictures.begin(), pictures.end());
        atlas.prepare(shown);
        TextureCache::instance().waitForDecoding();
        std::vector<long> placed;
        for (std::size_t frame = 0; frame < test.placedAfterEachFrame.size(); ++frame) {
            run(1.f / 60);
            placed.push_back(std::ranges::count_if(
                pictures, [&](const Ref<Texture>& picture) { return atlas.use(*picture) != nullptr; }));
        }
        EXPECT_EQ(placed, test.placedAfterEachFrame);
    }
}

TEST_F(SharedPictures, ThatAreSmallEarnTheirPlaceByBeingDrawnInEveryFrameForAWhile)
{
    // Beside a small green picture that is drawn once in every frame that is drawn, one every fifteen frames of the
    // clock, as a phone in the background or a play script draws them. Those of up to 128 by 128 pixels would earn
    // their places at their first draw.
    struct Case {
        const char* what;
        int side;
        bool inEveryFrame;
        int drawCalls;
    };
    constexpr int kFramesPerDraw = 15;
    int row = 0;
    for (const Case& test : {Case{"small, in every frame", 200, true, 1}, Case{"small, in every other", 200, false, 2},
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
    drawCardsUntilTheirPixelsAreGone();
    for (int copy = 0; copy < 2; ++copy) {
        addPicture("red_card.png", {0, 0, 50, 100});
        addPicture("green_card.png", {50, 0, 50, 100});
    }
    EXPECT_EQ(drawCallsOf([&] { shot(); }), 2);
    shot();
    expectRedBesideGreenInOneCallOnceReadAgain();
}

TEST_F(SharedPictures, ThatLostTheirPixelsArePreparedForAScreenWithoutEarningTheirPlacesAgain)
{
    drawCardsUntilTheirPixelsAreGone();
    EXPECT_EQ(drawCallsOf([&] { shot(); }), 2);

    Texture* const pictures[] = {TextureCache::instance().load("red_card.png"),
                                 TextureCache::instance().load("green_card.png")};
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

TEST_F(SharedPictures, GiveTheRoomOfTheLongestUndrawnFirst)
{
    // Each page is filled by one picture near the largest that a page takes, the first also by a small one. The
    // second page's picture was drawn last; none was drawn for a while.
    TextureAtlas atlas;
    atlas.contextCreated();
    const auto wall = [] { return make<Texture>(Image(590, 590, Red)); };
    const Ref<Texture> first = wall();
    const Ref<Texture> small = make<Texture>(Image(8, 8, Green));
    const Ref<Texture> second = wall();
    const Ref<Texture> newcomer = wall();
    for (Texture* picture : {first.get(), small.get(), second.get()})
        ASSERT_TRUE(atlas.add(*picture, picture->pixels()));
    atlas.nextFrame();
    atlas.use(*small);
    atlas.use(*second);
    for (int frame = 0; frame <= TextureAtlas::kIdleFrames + 1; ++frame)
        atlas.nextFrame();

    EXPECT_TRUE(atlas.add(*newcomer, newcomer->pixels()));
    EXPECT_EQ(atlas.use(*first), nullptr);
    EXPECT_NE(atlas.use(*small), nullptr);
    EXPECT_NE(atlas.use(*second), nullptr);
    EXPECT_NE(atlas.use(*newcomer), nullptr);
}

TEST_F(SharedPictures, EarnNothingByTheDrawsOfAGonePictureWhoseAddressTheyTook)
{
    // A picture drawn once without a place is gone, and a new one is made where it lay, as the heap often does. Of the
    // new one's size, one draw earns nothing, two in a frame or one in each of many frames in a row earn a place.
    struct Case {
        const char* what;
        int side;
        int framesOfTheGone; ///< In a row, each drawn and one of the clock.
        int draws;           ///< Of the new one, in one frame.
        bool placed;
    };
    const int longRow = TextureAtlas::kFramesInARow + 1;
    for (const Case& test : {Case{"in the same frame, drawn once", 130, 1, 1, false},
                             Case{"in the same frame, drawn twice", 130, 1, 2, true},
                             Case{"after a long row of frames, drawn once", 200, longRow, 1, false}}) {
        SCOPED_TRACE(test.what);
        TextureAtlas atlas;
        atlas.contextCreated();
        std::optional<Texture> lying;
        lying.emplace(Image(test.side, test.side, Red));
        for (int frame = 1; frame <= test.framesOfTheGone; ++frame) {
            EXPECT_EQ(atlas.use(*lying), nullptr);
            if (frame < test.framesOfTheGone) {
                atlas.nextFrame();
                Clock::instance().beginFrame();
            }
        }
        const Texture* gone = &*lying;
        lying.reset();
        lying.emplace(Image(test.side, test.side, Green));
        ASSERT_EQ(&*lying, gone);
        atlas.offer(*lying);
        for (int draw = 0; draw < test.draws; ++draw)
            atlas.use(*lying);
        atlas.nextFrame();
        EXPECT_EQ(atlas.use(*lying) != nullptr, test.placed);
    }
}

TEST_F(SharedPictures, TakeTheSamePlacesWhateverTheAddressesOfThoseThatAreGone)
{
    // A picture among others is gone and a newcomer of its size takes a place, made where the gone one lay or
    // elsewhere: the room of the gone one is free in both.
    std::vector<Rect> places;
    for (const bool sameAddress : {true, false}) {
        SCOPED_TRACE(sameAddress ? "at the gone one's address" : "elsewhere");
        TextureAtlas atlas;
        atlas.contextCreated();
        const Ref<Texture> before = make<Texture>(Image(60, 60, Red));
        std::optional<Texture> lying;
        lying.emplace(Image(100, 100, Red));
        const Ref<Texture> after = make<Texture>(Image(60, 60, Red));
        for (Texture* picture : {before.get(), &*lying, after.get()})
            ASSERT_TRUE(atlas.add(*picture, picture->pixels()));
        lying.reset();
        const Ref<Texture> elsewhere = sameAddress ? nullptr : make<Texture>(Image(100, 100, Blue));
        Texture& newcomer = sameAddress ? lying.emplace(Image(100, 100, Blue)) : *elsewhere;
        ASSERT_TRUE(atlas.add(newcomer, newcomer.pixels()));
        places.push_back(atlas.use(newcomer)->source);
    }
    EXPECT_EQ(places[0], places[1]);
}

/// Pictures given places by an atlas of their own, outside any frame's drawing.
struct Places {
    TextureAtlas atlas;
    std::vector<Ref<Texture>> pictures; ///< Those that were given places and are not gone.

    Places() { atlas.contextCreated(); }

    /// Makes a picture and gives it a place, and keeps it if it got one.
    bool add(int width, int height)
    {
        auto picture = make<Texture>(Image(width, height, Red));
        if (!atlas.add(*picture, picture->pixels()))
            return false;
        pictures.push_back(picture);
        return true;
    }

    /// Gives places to pictures of a size until there is no more room; returns how many.
    int fill(int side)
    {
        int added = 0;
        while (add(side, side))
            ++added;
        return added;
    }

    /// With its border; empty without a place.
    static Rect boxOf(const TextureAtlas::Place* place)
    {
        if (!place)
            return {};
        const Rect& source = place->source;
        return {source.minX() - TextureAtlas::kBorder, source.minY() - TextureAtlas::kBorder,
                source.size.width + 2 * TextureAtlas::kBorder, source.size.height + 2 * TextureAtlas::kBorder};
    }
    Rect boxOf(Texture& picture) { return boxOf(atlas.use(picture)); }

    /// Every picture has a place on one page, clear of the others and of the white pixel.
    void expectApart()
    {
        std::vector<Rect> boxes{boxOf(atlas.white())};
        for (const Ref<Texture>& picture : pictures) {
            const Rect box = boxOf(*picture);
            ASSERT_GT(box.size.width, 0) << "a picture lost its place";
            const float page = std::floor(box.minX() / TextureAtlas::kPageSide);
            ASSERT_GE(page, TextureAtlas::kSharedPages);
            ASSERT_LE(box.maxX(), (page + 1) * TextureAtlas::kPageSide);
            ASSERT_LE(box.maxY(), TextureAtlas::kPageSide);
            boxes.push_back(box);
        }
        for (std::size_t first = 0; first < boxes.size(); ++first) {
            for (std::size_t second = first + 1; second < boxes.size(); ++second) {
                const Rect common = boxes[first].intersection(boxes[second]);
                ASSERT_TRUE(common.size.width <= 0 || common.size.height <= 0) << first << " and " << second;
            }
        }
    }

    /// Lets go of the pictures for which `gone` holds, and gives their boxes.
    std::vector<Rect> drop(const std::function<bool(const Rect&)>& gone)
    {
        std::vector<Rect> dropped;
        std::erase_if(pictures, [&](const Ref<Texture>& picture) {
            const Rect box = boxOf(*picture);
            if (!gone(box))
                return false;
            dropped.push_back(box);
            return true;
        });
        return dropped;
    }
};

TEST_F(SharedPictures, HandTheRoomOfFreedPlacesBackToTheirPages)
{
    // Both pages are filled with pictures of 256 by 256 with their borders; on the second they lie in a grid.
    constexpr int kSide = 256 - 2 * TextureAtlas::kBorder;
    constexpr float kSecondPage = (TextureAtlas::kSharedPages + 1) * TextureAtlas::kPageSide;
    struct Case {
        const char* what;
        std::vector<Vec2> gone; ///< The top left corners of their boxes on the second page.
        int width;              ///< Of the newcomer, which is as tall as the others.
        bool fits;
    };
    constexpr int kTwoWide = 2 * 256 - 2 * TextureAtlas::kBorder;
    for (const Case& test : {
             Case{"one, by one of its size", {{256, 512}}, kSide, true},
             Case{"two side by side, by one as wide as both", {{256, 512}, {512, 512}}, kTwoWide, true},
             Case{"a row's last two, by one as wide as both", {{512, 768}, {768, 768}}, kTwoWide, true},
             Case{"two one above the other, by one as wide as both", {{256, 256}, {256, 512}}, kTwoWide, false},
             Case{"a column, by one as wide as two", {{0, 0}, {0, 256}, {0, 512}, {0, 768}}, kTwoWide, false},
         }) {
        SCOPED_TRACE(test.what);
        Places places;
        ASSERT_GT(places.fill(kSide), 16);
        const std::vector<Rect> freed = places.drop([&](const Rect& box) {
            return box.minX() >= kSecondPage &&
                   std::ranges::count(test.gone, Vec2(box.minX() - kSecondPage, box.minY()));
        });
        ASSERT_EQ(freed.size(), test.gone.size());
        EXPECT_EQ(places.add(test.width, kSide), test.fits);
        places.expectApart();
        if (test.fits) {
            const Rect taken = places.boxOf(*places.pictures.back());
            EXPECT_TRUE(std::ranges::any_of(freed, [&](const Rect& box) { return box.origin == taken.origin; }));
            EXPECT_FALSE(places.add(kSide, kSide)) << "the freed room was given twice";
        }
    }
}

TEST_F(SharedPictures, KeepTheirPlacesApartAsOthersComeAndGo)
{
    // Pictures of many sizes come and go, some drawn in every frame, for as long as it takes to fill the pages many
    // times over.
    Places places;
    unsigned seed = 12345;
    const auto random = [&](int below) {
        seed = seed * 1103515245 + 12345;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(below));
    };
    int placedOnceFull = 0;
    bool full = false;
    for (int round = 0; round < 600; ++round) {
        const int side = 8 + random(200);
        if (places.add(side + random(100), side))
            placedOnceFull += full;
        else
            full = true;
        if (random(3) == 0 && !places.pictures.empty())
            places.pictures.erase(places.pictures.begin() + random(static_cast<int>(places.pictures.size())));
        for (std::size_t picture = 0; picture < places.pictures.size(); picture += 2)
            places.atlas.use(*places.pictures[picture]);
        places.atlas.nextFrame();
        places.expectApart();
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(placedOnceFull, 100);
}

TEST_F(SharedPictures, FillTheirPagesAfreshInANewContext)
{
    // The pictures of the last context stay, without places, and their room is free.
    constexpr int kSide = 256 - 2 * TextureAtlas::kBorder;
    Places places;
    const int first = places.fill(kSide);
    const std::vector<Ref<Texture>> before = places.pictures;
    places.pictures.clear();
    createSurface();
    places.atlas.contextCreated();
    for (const Ref<Texture>& picture : before)
        EXPECT_EQ(places.atlas.use(*picture), nullptr);
    EXPECT_EQ(places.fill(kSide), first);
    places.expectApart();
    places.pictures.erase(places.pictures.begin(), places.pictures.begin() + 3);
    EXPECT_EQ(places.fill(kSide), 3);
    places.expectApart();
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
    for (const bool lostContext : {false, true}) {
        SCOPED_TRACE(lostContext ? "after a lost context" : "at first");
        scene->removeAllChildren();
        const int edition = GlyphAtlas::instance().edition();
        if (lostContext)
            createSurface();
        else
            GlyphAtlas::instance().clear();
        EXPECT_NE(GlyphAtlas::instance().edition(), edition) << "the pages of the context before were kept";
        // Glyphs so large that the second opens a page of its own, drawn beside each other: white ink, whole and half.
        const SpriteFrame whole = GlyphAtlas::instance().add(Image(600, 600, White));
        const SpriteFrame half = GlyphAtlas::instance().add(Image(600, 600, kHalfInk));
        ASSERT_NE(whole.texture, half.texture);
        const auto [left, right] = drawGlyphsBeside(whole, half);
        EXPECT_THAT(left, IsColor(White));
        EXPECT_THAT(right, IsColor(kHalfInk.withAlpha(255)));
    }
    GlyphAtlas::instance().clear();
}

TEST_F(SharedPictures, ShareOneDrawCallWithAPageOfGlyphsThatTookItsCopyWhenFilled)
{
    // Three pages, of which the copies go to the two drawn: the third's is copied whole once its glyph is on it.
    const std::vector<SpriteFrame> frames = threeGlyphPages();
    ASSERT_NE(frames[2].texture, frames[1].texture);
    const auto [left, right] = drawGlyphsBeside(frames[1], frames[2]);
    EXPECT_THAT(left, IsColor(kHalfInk.withAlpha(255)));
    EXPECT_THAT(right, IsColor(kQuarterInk.withAlpha(255)));
    GlyphAtlas::instance().clear();
}

TEST_F(SharedPictures, GiveAPageOfGlyphsTheCopyOfAnotherOnlyOnceItIsDrawnMoreThanTwiceAsOften)
{
    // Three pages, of which the first is drawn most: the other two vie for the second copy, which goes to the
    // second page first.
    const std::vector<SpriteFrame> frames = threeGlyphPages();
    ASSERT_NE(frames[2].texture, frames[1].texture);
    const RowsOfGlyphs glyphs = rowsOfGlyphs(frames);
    // The uploads of two frames that draw so many glyphs of each page.
    const auto uploadsDrawing = [&](std::array<std::size_t, 3> counts) {
        showFirstGlyphs(glyphs, counts);
        const int before = Renderer::instance().statistics().textureUploads;
        shot();
        shot();
        return Renderer::instance().statistics().textureUploads - before;
    };
    uploadsDrawing({8, 3, 1});
    drawUntilTheCopiesAreWhole();
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(uploadsDrawing({8, 3, 4}), 0) << "the third page took the copy, drawn once more";
        EXPECT_EQ(uploadsDrawing({8, 4, 3}), 0) << "the second page took the copy back";
    }
    EXPECT_GT(uploadsDrawing({8, 3, 7}), 0) << "the third page drawn more than twice as often took no copy";
    drawUntilTheCopiesAreWhole();
    EXPECT_EQ(uploadsDrawing({8, 3, 7}), 0);
    EXPECT_THAT(pixelAt(5, 35), IsColor(kHalfInk.withAlpha(255)));
    EXPECT_THAT(pixelAt(5, 65), IsColor(kQuarterInk.withAlpha(255)));
    GlyphAtlas::instance().clear();
}

TEST_F(SharedPictures, KeepTheCopyOfThePageOfGlyphsPatchedLastOverAnOlderOneDrawnAsLittle)
{
    // Three pages: the second and the third, drawn most, hold the copies, as a screen of names leaves them. The next
    // screen draws only the first, which takes one of the two copies that no frame drew from. The third, patched last,
    // keeps its own: the screen after that puts its new glyph there, and shows it from the copy in the same call.
    const std::vector<SpriteFrame> frames = threeGlyphPages();
    const RowsOfGlyphs glyphs = rowsOfGlyphs(frames);
    const auto draw = [&](std::array<std::size_t, 3> counts) {
        showFirstGlyphs(glyphs, counts);
        drawUntilTheCopiesAreWhole();
    };
    draw({1, 8, 8});
    draw({8, 0, 0});
    Renderer::instance().letDriverGoOfDeletedPictures();

    const SpriteFrame added = GlyphAtlas::instance().add(Image(100, 100, White));
    ASSERT_EQ(added.texture, frames[2].texture) << "there is room beside the third page's first glyph";
    auto glyph = make<Sprite>(added.texture, added.rect);
    glyph->setFixedSize({10, 10});
    glyph->setPosition(5, 95);
    scene->addChild(glyph);
    EXPECT_EQ(drawCallsOf([&] { shot(); }), 1) << "the third page drew from itself";
    EXPECT_EQ(frames[2].texture->bytesInDriver(), 0U) << "the third page was sent to the driver whole";
    EXPECT_THAT(pixelAt(5, 5), IsColor(White));
    EXPECT_THAT(pixelAt(5, 95), IsColor(White)) << "the glyph that the third page took";
    GlyphAtlas::instance().clear();
}

TEST_F(SharedPictures, ShowNothingOfAnEarlierPageOfGlyphsWhereTheCopyOfAPageGrowsBelowItsFirstRows)
{
    // The second page is white all over and has a copy, which the third, with a short glyph at its top, takes: of it
    // only the first rows are copied. A glyph that the third then takes on a shelf below is drawn from the copy, and
    // the clear room beside it shows nothing of the white that the copy held there.
    const auto [first, white, top] =
        glyphsOnPagesOfTheirOwn({Image(10, 10, White), Image(1015, 1020, White), Image(1000, 20, kHalfInk)});
    glyphsInARow(first.texture, first.rect, 5);
    for (const Ref<Sprite>& glyph : glyphsInARow(white.texture, white.rect, 35)) {
        shot();
        shot();
        glyph->removeFromParent();
    }
    glyphsInARow(top.texture, top.rect, 35);
    shot();
    shot();

    const SpriteFrame below = GlyphAtlas::instance().add(Image(500, 30, kQuarterInk));
    ASSERT_EQ(below.texture, top.texture);
    ASSERT_GT(below.rect.minY(), top.rect.maxY()) << "the glyph is on a shelf of its own";
    glyphsInARow(below.texture, below.rect, 65);
    glyphsInARow(below.texture, Rect(below.rect.maxX() + 1, below.rect.minY(), 100, below.rect.size.height), 95);
    EXPECT_EQ(drawCallsOf([&] { shot(); }), 1) << "a page drew from itself";
    EXPECT_THAT(pixelAt(5, 35), IsColor(kHalfInk.withAlpha(255)));
    EXPECT_THAT(pixelAt(5, 65), IsColor(kQuarterInk.withAlpha(255)));
    EXPECT_THAT(pixelAt(5, 95), IsColor(pixelAt(95, 95))) << "the room beside the glyph below";
    GlyphAtlas::instance().clear();
}

TEST_F(SharedPictures, DrawAPageOfGlyphsThatTakesACopyFromItselfUntilTheCopyIsWhole)
{
    // Three pages: the first, half ink all over, and the second hold the copies, as the war's map leaves them. The
    // next screen draws the third, which takes the first's copy: a few rows of it in each frame, while its glyphs draw
    // from the page itself. Two glyphs come meanwhile, one beside its first in rows already copied and one on a shelf
    // below all that the copy was to hold; the copy, whole, shows all three and nothing of the first page.
    const auto [names, other, first] =
        glyphsOnPagesOfTheirOwn({Image(1015, 1020, kHalfInk), Image(600, 600, kQuarterInk), Image(600, 600, White)});
    const std::vector<Ref<Sprite>> shownNames = glyphsInARow(names.texture, names.rect, 35, 8);
    glyphsInARow(other.texture, other.rect, 65, 1);
    drawUntilTheCopiesAreWhole();
    for (const Ref<Sprite>& name : shownNames)
        name->removeFromParent();
    glyphsInARow(first.texture, first.rect, 5, 8);

    // Whether a frame's pixels at the top and at the bottom of the first glyph shown at y are of the ink.
    const auto expectWhole = [&](const Image& image, float y, Color ink) {
        for (const float dy : {4.f, -4.f}) {
            const Vec2 pixel = director.worldToFrame({5.25f, y + dy});
            EXPECT_THAT(image.at(static_cast<int>(pixel.x), static_cast<int>(pixel.y)), IsColor(ink))
                << "the glyph at " << y << ", " << dy;
        }
    };
    int framesFromItself = 0;
    for (int frame = 0; frame < 4 * TextureAtlas::kPageSide / TextureAtlas::kInkRowsPerFrame; ++frame) {
        SCOPED_TRACE(frame);
        if (frame == 2) {
            const SpriteFrame beside = GlyphAtlas::instance().add(Image(300, 300, kQuarterInk));
            const SpriteFrame below = GlyphAtlas::instance().add(Image(500, 100, White));
            ASSERT_EQ(beside.texture, first.texture);
            ASSERT_EQ(beside.rect.minY(), 0) << "beside the first glyph";
            ASSERT_EQ(below.texture, first.texture);
            ASSERT_GT(below.rect.minY(), first.rect.maxY()) << "on a shelf of its own";
            glyphsInARow(beside.texture, beside.rect, 95, 1);
            glyphsInARow(below.texture, below.rect, 85, 1);
        }
        Image image;
        const int calls = drawCallsOf([&] { image = shot(); });
        expectWhole(image, 5, White);
        expectWhole(image, 65, kQuarterInk.withAlpha(255));
        if (frame >= 2) {
            expectWhole(image, 95, kQuarterInk.withAlpha(255));
            expectWhole(image, 85, White);
        }
        if (calls == 1)
            break;
        ASSERT_EQ(calls, 2) << "the third page draws from itself";
        ++framesFromItself;
    }
    EXPECT_GT(framesFromItself, 2) << "the copy was made in fewer frames";
    EXPECT_EQ(drawCallsOf([&] { shot(); }), 1) << "all is drawn from the copies";
    GlyphAtlas::instance().clear();
}

TEST_F(SharedPictures, LeaveTheDriverOnlyThePagesOfGlyphsThatAreDrawnFromThemselves)
{
    // Three pages, the first drawn most: the second and the third take the second copy from each other in turn, within
    // a screen, and the driver keeps only the storage of the one that draws from itself, from the frame in which the
    // other takes the copy. The third takes a glyph of white ink while it has the copy, and shows it as it draws from
    // itself again.
    const std::vector<SpriteFrame> frames = threeGlyphPages();
    std::array<std::vector<Ref<Sprite>>, 3> glyphs;
    const auto showGlyphs = [&](std::size_t page, const SpriteFrame& frame) {
        for (const Ref<Sprite>& glyph : glyphs[page])
            glyph->removeFromParent();
        glyphs[page].clear();
        for (int each = 0; each < 8; ++each) {
            auto glyph = make<Sprite>(frame.texture, frame.rect);
            glyph->setFixedSize({10, 10});
            glyph->setPosition(10.f * static_cast<float>(each) + 5, 30.f * static_cast<float>(page) + 5);
            scene->addChild(glyph);
            glyphs[page].push_back(glyph);
        }
    };
    for (std::size_t page = 0; page < glyphs.size(); ++page)
        showGlyphs(page, frames[page]);
    const auto draw = [&](std::array<std::size_t, 3> counts) {
        showFirstGlyphs(glyphs, counts);
        drawUntilTheCopiesAreWhole();
    };
    const auto inDriver = [&](std::size_t page) { return frames[page].texture->bytesInDriver(); };
    const auto changeScene = [] { Renderer::instance().letDriverGoOfDeletedPictures(); };

    draw({8, 3, 1});
    changeScene();
    EXPECT_GT(inDriver(2), 0U) << "the third page draws from itself";
    for (int round = 0; round < 2; ++round) {
        showGlyphs(2, frames[2]);
        draw({8, 3, 7});
        EXPECT_EQ(inDriver(2), 0U) << "the third page took the copy, and its storage went with it";
        EXPECT_GT(inDriver(1), 0U) << "the second page draws from itself";
        changeScene();
        EXPECT_EQ(inDriver(2), 0U);
        EXPECT_GT(inDriver(1), 0U);
        const SpriteFrame added = GlyphAtlas::instance().add(Image(100, 100, White));
        ASSERT_EQ(added.texture, frames[2].texture) << "there is room beside the third page's first glyph";
        showGlyphs(2, added);
        draw({8, 7, 3});
        EXPECT_EQ(inDriver(1), 0U) << "the second page took the copy back";
        EXPECT_GT(inDriver(2), 0U);
        changeScene();
        EXPECT_EQ(inDriver(1), 0U);
        EXPECT_GT(inDriver(2), 0U) << "the third page draws from itself again";
        EXPECT_THAT(pixelAt(5, 35), IsColor(kHalfInk.withAlpha(255)));
        EXPECT_THAT(pixelAt(5, 65), IsColor(White)) << "the glyph that the third page took meanwhile";
    }
    EXPECT_EQ(inDriver(0), 0U) << "the first page had its copy throughout";
    GlyphAtlas::instance().clear();
}

TEST_F(SharedPictures, LeaveTheDriverNoPageOfGlyphsThatNoDrawReadSinceTheLastChangeOfScene)
{
    // Three pages, the first two drawn most and copied: the third, drawn from itself, keeps its storage in the driver
    // through a change of scene after frames that drew it, and loses it after frames that did not. Shown again, and
    // meanwhile given a glyph, it is sent whole again.
    const std::vector<SpriteFrame> frames = threeGlyphPages();
    const auto addGlyph = [&](const SpriteFrame& frame, float y) {
        auto glyph = make<Sprite>(frame.texture, frame.rect);
        glyph->setFixedSize({10, 10});
        glyph->setPosition(5, y);
        scene->addChild(glyph);
        return glyph;
    };
    for (int each = 0; each < 4; ++each) {
        addGlyph(frames[0], 5);
        addGlyph(frames[1], 35);
    }
    const Ref<Sprite> third = addGlyph(frames[2], 65);
    const auto drawTwice = [&] {
        shot();
        shot();
    };
    const auto inDriver = [&] { return frames[2].texture->bytesInDriver(); };
    const auto changeScene = [] { Renderer::instance().letDriverGoOfDeletedPictures(); };

    drawTwice();
    changeScene();
    ASSERT_GT(inDriver(), 0U) << "the third page draws from itself";
    drawTwice();
    changeScene();
    EXPECT_GT(inDriver(), 0U) << "the frames since the last change drew from it";
    third->setVisible(false);
    drawTwice();
    changeScene();
    EXPECT_EQ(inDriver(), 0U) << "no draw read it since the last change";
    const SpriteFrame added = GlyphAtlas::instance().add(Image(100, 100, White));
    ASSERT_EQ(added.texture, frames[2].texture) << "there is room beside the third page's first glyph";
    third->removeFromParent();
    addGlyph(added, 95);
    addGlyph(frames[2], 65);
    drawTwice();
    EXPECT_GT(inDriver(), 0U);
    EXPECT_THAT(pixelAt(5, 65), IsColor(kQuarterInk.withAlpha(255)));
    EXPECT_THAT(pixelAt(5, 95), IsColor(White)) << "the glyph that the page took while the driver had none of it";
    EXPECT_EQ(frames[0].texture->bytesInDriver() + frames[1].texture->bytesInDriver(), 0U);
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
