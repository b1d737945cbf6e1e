/*
 * Checks text from line breaking and measuring up to the pixels on the screen, through fonts, the
 * glyph atlas, labels and the text field. The plain tests compare measures and glyph pictures,
 * while those on the DrawnText fixture put labels into a scene, take a shot and find the text by
 * its colour. FontCache and GlyphAtlas are single instances that outlive a test, so a test that
 * depends on what was measured or drawn before clears them first, or picks a point size of its
 * own. Renderer's statistics are compared as differences from a reading taken just before the step
 * under test.
 */
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/TextField.h"
#include "engine/text/TrueTypeFont.h"
#include "support/Stage.h"
#include "support/TemporaryDirectory.h"

#include <cmath>
#include <ranges>

namespace engine {
namespace {

/// Every character is one point wide.
struct UnitFont : Font {
    float lineHeight() const override { return 1; }
    float advance(char32_t) override { return 1; }
    const Glyph& glyph(char32_t) override { return blank; }
    // A member because glyph() returns a reference, which has to outlive the call.
    Glyph blank;
};

// With a font one point wide per character, a width of 7 means seven characters, so the expected
// lines can be counted by hand.
TEST(LineBreaker, BreaksWhereAReaderExpectsIt)
{
    // Empty text gives no lines, and a width of 0 sets no limit. Spaces at a break vanish, but
    // those after a line feed stay, and a final line feed leaves an empty last line. "won the 1-"
    // would just fit in 10, yet "1-star" stays whole, as a hyphen after a digit is no place to
    // break; nor is one before a number. "你好吗" would fit in 3, but the comma may not begin a line
    // and so takes "吗" along. A width of 0.5 still puts one character on each line, or breaking
    // would never end.
    const struct {
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"", 5, {}},
        {"one two three", 0, {"one two three"}},
        {"one two three", 7, {"one two", "three"}},
        {"one    two", 4, {"one", "two"}},
        {"a\r\n\n b\n", 9, {"a", "", " b", ""}},
        {"a unbreakable", 5, {"a", "unbre", "akabl", "e"}},
        {"well-made", 6, {"well-", "made"}},
        {"hp -100", 5, {"hp", "-100"}},
        {"won the 1-star hero", 10, {"won the", "1-star", "hero"}},
        {"a 3-day pass", 6, {"a", "3-day", "pass"}},
        {"获得金币100个", 5, {"获得金币", "100个"}},
        {"你好吗，朋友", 3, {"你好", "吗，朋", "友"}},
        {"ab", 0.5f, {"a", "b"}},
    };
    UnitFont font;
    for (const auto& [text, width, expected] : cases) {
        std::vector<std::string> lines;
        for (const TextLine& line : breakLines(text, font, width))
            lines.push_back(utf8::encode(line.codes));
        EXPECT_EQ(lines, expected) << text;
    }
}

// The text holds pairs that fonts like to kern ("AV") or join ("fi"). The sum of single widths
// matches the line exactly only if neither is done, which lets a line's width be found by adding
// up advances.
TEST(Label, CharacterWidthsAddUpToTheLine)
{
    const std::string text = "AVATAR fi 你好, 世界";
    float sum = 0;
    for (const std::string_view character : utf8::characters(text))
        sum += measureText(character, "Arial", 23).width;

    EXPECT_EQ(Label::create(text, "Arial", 23)->contentSize().width, sum);
    // A Chinese character is about as wide as the point size, so two at 23 points come to 46.
    EXPECT_NEAR(measureText("你好", "Arial", 23).width, 46, 1);
}

// Two sizes of one font file are first measured each in an empty cache, then side by side with
// their calls interleaved. A size set for one font and left standing for the other would show as a
// difference.
TEST(Label, FontsOfOneFileMeasureAndDrawAsThoughEachWereOpenAlone)
{
    struct Measures {
        float lineHeight, wide, narrow;
        Rect box;
        bool operator==(const Measures&) const = default;
    };
    const auto measure = [](Font& font, char32_t wide, char32_t narrow) {
        // Braces evaluate their members from left to right, so the calls reach the font in the
        // order written.
        return Measures{font.lineHeight(), font.advance(wide), font.advance(narrow), font.glyph(narrow).box};
    };
    const float sizes[] = {12, 30};
    std::vector<Measures> alone;
    for (const float size : sizes) {
        FontCache::instance().clear();
        alone.push_back(measure(*FontCache::instance().find({}, size), U'W', U'g'));
    }

    FontCache::instance().clear();
    const auto small = FontCache::instance().find({}, sizes[0]);
    const auto large = FontCache::instance().find({}, sizes[1]);
    // The large font is asked once before the small one and again after it, so each has to restore
    // its own size between calls.
    const float largeWide = large->advance(U'W');
    const Measures smallTogether = measure(*small, U'W', U'g');
    const Rect largeBox = large->glyph(U'g').box;
    EXPECT_EQ(smallTogether, alone[0]);
    EXPECT_EQ((Measures{large->lineHeight(), largeWide, large->advance(U'g'), largeBox}), alone[1]);
    // Guards the comparisons above: if both sizes measured alike, mixing them up would go
    // unnoticed.
    EXPECT_NE(alone[0], alone[1]);
}

// Advances found through measureAhead() must equal those asked for one at a time, bit for bit, at
// whole and fractional sizes.
TEST(Label, CharactersMeasuredAheadMeasureAsThoughMeasuredOnTheSpot)
{
    const std::u32string codes = U" !09AMWgjy~国é";
    const float sizes[] = {12, 17.5f, 30};
    const auto advances = [&](Font& font) {
        std::vector<float> widths;
        std::ranges::transform(codes, std::back_inserter(widths), [&](char32_t code) { return font.advance(code); });
        return widths;
    };
    // Holds one list of advances for each size, in the order of sizes, as the loop at the end
    // pairs them by index.
    std::vector<std::vector<float>> onTheSpot;
    for (const float size : sizes) {
        FontCache::instance().clear();
        onTheSpot.push_back(advances(*FontCache::instance().find({}, size)));
    }

    FontCache::instance().clear();
    std::vector<std::shared_ptr<Font>> fonts;
    for (const float size : sizes) {
        fonts.push_back(FontCache::instance().find({}, size));
        fonts.back()->measureAhead(codes);
        // Asks again for "09AM", which the call before already covered, so that a repeated request
        // is shown to leave the widths unchanged.
        fonts.back()->measureAhead(codes.substr(2, 4));
    }
    // Asked for in another order than measured, between the sizes.
    for (std::size_t i = fonts.size(); i-- > 0;)
        EXPECT_EQ(advances(*fonts[i]), onTheSpot[i]) << sizes[i];
    // Equal widths at 12 and 30 points would make the comparisons above pass whatever size was
    // used.
    EXPECT_NE(onTheSpot.front(), onTheSpot.back());
}

/// The glyph's pixels on its page of the atlas.
Image picture(const Glyph& glyph)
{
    Image cut(static_cast<int>(glyph.source.size.width), static_cast<int>(glyph.source.size.height));
    // The whole page is pasted shifted left and up by the glyph's origin, so that the glyph's
    // corner lands on (0, 0). For a glyph at (31, 12) the page goes to (-31, -12), and what falls
    // outside the cut is dropped.
    cut.paste(glyph.texture->pixels(), -static_cast<int>(glyph.source.minX()), -static_cast<int>(glyph.source.minY()));
    return cut;
}

// Compares a glyph prepared ahead with the same glyph drawn when asked for, then shows through its
// place on the page that preparing takes no room in the atlas.
TEST(Label, GlyphsDrawnAheadLookAsThoughDrawnOnTheSpotAndEnterTheAtlasOnlyWhenShown)
{
    const auto drawn = [](char32_t code, std::u32string_view ahead) {
        FontCache::instance().clear();
        // Looked up after the clear, not before, since a plain reference holds no share in the
        // font.
        Font& font = *FontCache::instance().find({}, 30);
        font.prepare(ahead);
        const Glyph& glyph = font.glyph(code);
        return std::pair(glyph.box, picture(glyph));
    };
    for (const char32_t code : {U'g', U'国'}) {
        const auto [box, pixels] = drawn(code, {});
        // 'W' goes first, so that the glyph compared is not simply the first one prepared.
        const auto [aheadBox, aheadPixels] = drawn(code, std::u32string{U'W', code});
        EXPECT_EQ(aheadBox, box);
        EXPECT_TRUE(std::ranges::equal(aheadPixels.pixels(), pixels.pixels()));
        // Two blank pictures would be equal as well, so the glyph must have some width.
        EXPECT_GT(pixels.width(), 4);
    }

    FontCache::instance().clear();
    Font& font = *FontCache::instance().find({}, 30);
    font.prepare(U"Wg");
    // 'W' was prepared before 'g'. Had preparing entered it into the atlas, it would lie at the
    // origin and 'g' beside it.
    EXPECT_EQ(font.glyph(U'g').source.origin, Vec2(0, 0));
}

// Dimensions act as a least size: the label fills them while the text fits, and grows in height
// once it has more lines than the box.
TEST(Label, FillsItsDimensionsAndGrowsBeyondThemRatherThanCut)
{
    const float line = measureText("T", "", 20).height;
    const auto label = Label::create("你好", "", 20);
    label->setDimensions({70, 2 * line});
    EXPECT_EQ(label->contentSize(), Size(70, 2 * line));

    label->setText("一二三四五六七");
    // At 20 points, three characters (60) fit into 70 but four (80) do not, so seven characters
    // break into 3, 3 and 1: three lines in a box meant for two.
    EXPECT_EQ(label->contentSize(), Size(70, 3 * line));
}

TEST(Label, ABadFontIsLoggedOnceAndTheBuiltInOneStandsIn)
{
    const TemporaryDirectory package;
    FileSystem::instance().setPackageDirectory(package.path().string());
    // The page picture is a good one, so that cut.fnt fails by its broken char line and not by a
    // page that cannot be read.
    ASSERT_TRUE(Image(4, 4).save(package.path() / "page.png"));
    const std::string head = "common lineHeight=9\npage file=\"page.png\"\n";
    writeFile(package.path() / "noise.ttf", "noise");
    writeFile(package.path() / "noise.fnt", "noise");
    writeFile(package.path() / "cut.fnt", head + "char id=48 x=0 y=0 wid");

    for (const char* name : {"absent.ttf", "absent.fnt", "noise.ttf", "noise.fnt", "cut.fnt"}) {
        // A recorder of its own for each name, so the count below covers the two uses of that
        // name, at 30 and at 18 points.
        const LogRecorder log(LogLevel::Error);
        EXPECT_EQ(measureText("0好", name, 30), measureText("0好", "", 30)) << name;
        EXPECT_EQ(Label::create("0好", name, 18)->contentSize(), measureText("0好", "", 18)) << name;
        EXPECT_EQ(log.lines().size(), 1u) << name;
        EXPECT_TRUE(log.contains(name)) << name;
    }
}

// Deleting takes away a character, not a byte: "a好" is four bytes in UTF-8 but counts as two.
// text() gives what the field shows, which is the placeholder when nothing is typed, while
// inputText() gives what was typed.
TEST(TextField, EditsByCharactersAndShowsThePlaceholderWhenEmpty)
{
    InputMethod& ime = InputMethod::instance();
    const auto field = make<TextField>();
    field->setPlaceholder("Name");
    field->attachWithIME();

    ime.insertText("a好");
    EXPECT_EQ(field->characterCount(), 2u);
    ime.deleteBackward();
    EXPECT_EQ(field->text(), "a");
    ime.deleteBackward();
    // One deletion more than there are characters, which an empty field has to bear.
    ime.deleteBackward();
    // The line feed ends the input, so "late" behind it does not get into the field.
    ime.insertText("\nlate");
    EXPECT_EQ(field->inputText(), "");
    EXPECT_EQ(field->text(), "Name");
}

// Fixture for tests that judge text by its pixels. They give a label a colour found nowhere else
// in the scene, ask inkOf() where that colour is seen, and compare boxes. Each call of inkOf()
// takes a new shot, so it also draws a frame, which several tests rely on to bring glyphs into the
// atlas.
class DrawnText : public StageTest {
protected:
    DrawnText() : StageTest({200, 150}) {}

    /// With its bottom left corner at (20, 20).
    Ref<Label> addLabel(std::string_view text, std::string_view font = "", float size = 40)
    {
        auto label = Label::create(text, font, size);
        addAtCorner(label);
        return label;
    }
    void addAtCorner(Node* node)
    {
        // The anchor makes the position mean the bottom left corner, whatever size the node has.
        node->setAnchor({0, 0});
        node->setPosition(20, 20);
        scene->addChild(node);
    }

    /// The box around the pixels on the screen that are about this colour, in world space.
    Rect inkOf(Color color)
    {
        const Image screen = shot();
        // Wide enough to count the smooth edges of a glyph when they are mostly covered: a red of
        // 156 still passes for 255, one of 155 does not.
        const auto isNear = [](int a, int b) { return std::abs(a - b) < 100; };
        // Empty until the first match. Starting from a default Rect would stretch the box to the
        // origin.
        std::optional<Rect> ink;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x) {
                const Color seen = screen.at(x, y);
                if (isNear(seen.r, color.r) && isNear(seen.g, color.g) && isNear(seen.b, color.b)) {
                    // Rows of the picture count from the top, world space from the bottom: row 0
                    // of 150 becomes y = 149.
                    const Rect pixel(x, screen.height() - 1 - y, 1, 1);
                    ink = ink.value_or(pixel).united(pixel);
                }
            }
        // An empty box stands for a colour that is not seen, which callers compare with Rect{}.
        return ink.value_or(Rect{});
    }
};

TEST_F(DrawnText, StandsUprightInItsColourWithinItsBox)
{
    const auto label = addLabel("国");
    label->setColor(colors::Red);
    const Rect ink = inkOf(colors::Red);
    // The intersection equals the ink only if the ink lies wholly within the label's box. The
    // sizes below rule out an empty ink.
    EXPECT_EQ(label->worldBox().intersection(ink), ink);
    EXPECT_GT(ink.size.width, 28);
    EXPECT_GT(ink.size.height, 30);

    // All three share a baseline: "b" rises above "x" and "p" hangs below it. Text drawn upside
    // down would swap the two.
    label->setText("x");
    const Rect small = inkOf(colors::Red);
    label->setText("b");
    const Rect ascending = inkOf(colors::Red);
    label->setText("p");
    const Rect descending = inkOf(colors::Red);
    EXPECT_NEAR(ascending.minY(), small.minY(), 1);
    EXPECT_GT(ascending.maxY(), small.maxY() + 5);
    EXPECT_LT(descending.minY(), small.minY() - 5);
}

// The ink of a lone character serves as the reference, and each alignment is checked by how far
// the ink moves from it.
TEST_F(DrawnText, IsAlignedInItsDimensionsAndShrinksToItsGreatestWidth)
{
    const auto label = addLabel("国");
    const Size glyph = label->contentSize();
    const Rect alone = inkOf(colors::White);

    label->setDimensions({glyph.width + 100, glyph.height + 60});
    // Text starts at the top left by default. World y grows upwards, so 60 points of spare height
    // lift the ink by 60; centring halves both spare lengths to (50, 30).
    EXPECT_EQ(inkOf(colors::White).origin - alone.origin, Vec2(0, 60));
    label->setAlignment(Align::Center);
    label->setVerticalAlignment(VerticalAlign::Center);
    EXPECT_EQ(inkOf(colors::White).origin - alone.origin, Vec2(50, 30));
    label->setAlignment(Align::Right);
    label->setVerticalAlignment(VerticalAlign::Bottom);
    EXPECT_EQ(inkOf(colors::White).origin - alone.origin, Vec2(100, 0));

    // Takes the box away, so that the greatest width alone decides the size.
    label->setDimensions({});
    label->setText("国国国国");
    label->setMaxWidth(80);
    EXPECT_NEAR(inkOf(colors::White).size.width, 77, 3);
    // Four characters of 40 points are 160 wide, so fitting them into 80 halves the scale and with
    // it the height.
    EXPECT_EQ(label->contentSize(), Size(80, glyph.height / 2));
}

// Draws a label, turns it into a picture and shows that picture from the same corner: the ink has
// to stay in place to within a pixel.
TEST_F(DrawnText, ItsPictureInMemoryShowsTheTextWhereTheLabelDrawsIt)
{
    const auto label = addLabel("Ag国", "", 40);
    // The 30 spare points lie to the left of the text once it is aligned right. A picture cropped
    // to its glyphs would shift the ink by as much.
    label->setDimensions({label->contentSize().width + 30, 0});
    label->setAlignment(Align::Right);
    label->setColor(colors::Red);
    const Rect drawn = inkOf(colors::Red);
    ASSERT_GT(drawn.size.width, 60);

    const Image picture = label->toImage();
    // A fractional size is rounded up, so that no part of the last column or row is lost.
    EXPECT_EQ(picture.width(), static_cast<int>(std::ceil(label->contentSize().width)));
    EXPECT_EQ(picture.height(), static_cast<int>(std::ceil(label->contentSize().height)));
    // The label has to be gone before the next shot, or its own ink would stand in for the
    // sprite's.
    label->removeFromParent();
    auto sprite = make<Sprite>(make<Texture>(picture).get());
    sprite->setColor(colors::Red);
    addAtCorner(sprite);
    const Rect shown = inkOf(colors::Red);
    EXPECT_NEAR(shown.minX(), drawn.minX(), 1);
    EXPECT_NEAR(shown.minY(), drawn.minY(), 1);
    EXPECT_NEAR(shown.maxX(), drawn.maxX(), 1);
    EXPECT_NEAR(shown.maxY(), drawn.maxY(), 1);
}

// Black shadow and white text are told apart over a blue backdrop; on a black one the shadow could
// not be found.
TEST_F(DrawnText, TheShadowLiesBehindTheTextAndFadesWithIt)
{
    scene->addChild(make<ColorLayer>(colors::Blue));
    const auto label = addLabel("一");
    label->setShadow(20);
    // The second call replaces the shadow of 20 points. Setting x to 0 on the returned node leaves
    // a shadow that is only shifted down, by 6.
    label->setShadow(6)->setPositionX(0);
    // Changed after the shadow was made, so the shadow has to take over the new text for the edges
    // below to agree.
    label->setText("国");
    EXPECT_EQ(inkOf(colors::Black).minY(), inkOf(colors::White).minY() - 6);
    EXPECT_EQ(inkOf(colors::Black).maxX(), inkOf(colors::White).maxX());

    label->setOpacity(0);
    EXPECT_EQ(inkOf(colors::Black), Rect{});
}

// Two glyphs of different colours tell which part of the page was cut for each and where it was
// put.
TEST_F(DrawnText, ABitmapFontCutsItsGlyphsFromThePictureBesideIt)
{
    const TemporaryDirectory package;
    FileSystem::instance().setPackageDirectory(package.path().string());
    writeFile(package.path() / "font/digits.fnt",
              "common lineHeight=20\npage id=0 file=\"digits.png\"\n"
              "char id=49 x=0 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=9\n"
              "char id=50 x=8 y=0 width=8 height=10 xoffset=2 yoffset=4 xadvance=12\n");
    // The left half is red for "1" at x=0, the right half green for "2" at x=8, matching the two
    // char lines.
    Image picture(16, 10, colors::Red);
    picture.paste(Image(8, 10, colors::Green), 8, 0);
    ASSERT_TRUE(picture.save(package.path() / "font/digits.png"));

    const auto label = addLabel("1?2", "font/digits.fnt");
    // The advances 9 and 12 make 21, and "?" without a char line adds nothing. The height is the
    // font's own lineHeight of 20, not the 40 points addLabel() passes.
    EXPECT_EQ(label->contentSize(), Size(21, 20));
    EXPECT_EQ(inkOf(colors::Red), Rect(20, 30, 8, 10));
    // The label's top is at y = 40. "2" starts at 20 + 9 + 2 = 31 and its top lies 4 lower at 36,
    // so its bottom is at 26.
    EXPECT_EQ(inkOf(colors::Green), Rect(31, 26, 8, 10));
}

// A label keeps its look when its glyphs have to enter the atlas anew, when the graphics context
// is replaced, and when its texture is drawn in its stead.
TEST_F(DrawnText, LooksTheSameFromItsTextureAndAfterTheAtlasStartsOver)
{
    const auto label = addLabel("Fj 好");
    const Rect ink = inkOf(colors::White);

    GlyphAtlas::instance().clear();
    EXPECT_EQ(inkOf(colors::White), ink);
    // A new context's pages start empty.
    createSurface();
    EXPECT_EQ(inkOf(colors::White), ink);

    addAtCorner(make<Sprite>(label->toTexture()));
    label->removeFromParent();
    EXPECT_EQ(inkOf(colors::White), ink);
}

// Follows the life of one atlas page through a weak reference, first held by the atlas, then by
// the font's glyphs, and at last by nobody.
TEST_F(DrawnText, APageThatTheAtlasStartedOverFromGoesAtTheNextChangeOfSceneThoughNothingDrawsWithItsFont)
{
    Weak<Texture> page;
    {
        // A size that nothing else draws with, so that no label asks the font for a glyph again.
        const auto label = addLabel("Fj", "", 33);
        shot();
        // Weak, so that the test does not itself keep the page alive.
        page = Weak<Texture>(FontCache::instance().find("", 33)->glyph(U'F').texture.get());
        // The label leaves the scene and its last reference ends with this block, so it cannot be
        // what holds the page later on.
        label->removeFromParent();
    }
    ASSERT_TRUE(page);
    GlyphAtlas::instance().clear();
    shot();
    EXPECT_TRUE(page) << "the font holds its glyphs until it is drawn with or the scene changes";

    director.replaceScene(make<Scene>());
    // A step without time is enough to carry out the change of scene asked for above.
    director.step(0);
    EXPECT_FALSE(page);
}

// Glyphs prepared for a label survive the first change of scene, which may be the one that shows
// them, and are dropped at the second if they were not shown.
TEST_F(DrawnText, GlyphsDrawnAheadForALabelThatNeverShowsGoAtTheSecondChangeOfScene)
{
    // A size that nothing else draws with.
    auto& font = dynamic_cast<TrueTypeFont&>(*FontCache::instance().find("", 35));
    const auto changeScene = [this] {
        // The fixture's scene is replaced as well, so that addLabel() puts later labels into the
        // one being shown.
        scene = make<Scene>();
        director.replaceScene(scene);
        director.step(0);
    };
    const auto unshown = Label::create("Hidden", "", 35);
    // "Hidden" has six letters, but its two d's share a glyph.
    EXPECT_EQ(font.glyphsDrawnAhead(), 5u);
    changeScene();
    EXPECT_EQ(font.glyphsDrawnAhead(), 5u) << "a screen's labels are laid out before the change of scene that shows it";
    changeScene();
    EXPECT_EQ(font.glyphsDrawnAhead(), 0u);

    const auto shown = addLabel("Hidden", "", 35);
    const Rect ink = inkOf(colors::White);
    EXPECT_GT(ink.size.width, 60) << "characters let go of are drawn when they are shown after all";
    // Checked after the shot, as a character that has been shown no longer counts as waiting.
    EXPECT_EQ(font.glyphsDrawnAhead(), 0u);
}

// Fills the atlas nearly to its end, so that it starts over in the midst of drawing a single
// label, whose glyphs then lie on pages of two editions.
TEST_F(DrawnText, ALabelThatMakesTheAtlasStartOverShowsAllItsCharacters)
{
    GlyphAtlas& atlas = GlyphAtlas::instance();
    shot();
    atlas.clear();
    for (int page = 0; page < 7; ++page)
        atlas.add(Image(1000, 1000));
    atlas.add(Image(1000, 500));
    // The last page has room for three of these, and the fourth starts the atlas over: the first three lie on a page
    // of the edition before, which the font lets go of as the fifth is looked up.
    const auto label = addLabel("甲乙丙丁戊", "", 199);
    const int edition = atlas.edition();
    label->setColor(colors::Red);
    const Rect first = inkOf(colors::Red);
    // Without a new edition the fill above missed its aim, and the comparisons below would show
    // nothing.
    ASSERT_NE(atlas.edition(), edition);
    EXPECT_EQ(inkOf(colors::Red), first);
    atlas.clear();
    EXPECT_EQ(inkOf(colors::Red), first) << "as though the characters had all come on one page";
}

// Shows 30 screens of three new characters each. Were nothing let go, 90 glyphs at four a page
// would hold 23 pages, so the greatest number alive at once tells whether old pages are released.
TEST_F(DrawnText, ScreensOfTextOfTheirOwnKeepAFewPagesOfGlyphsHoweverManyCame)
{
    // Characters of 200 points fill a page four at a time, and each screen shows three of its own.
    std::vector<Weak<Texture>> pages;
    std::size_t mostAtOnce = 0;
    char32_t code = U'一';
    for (int screen = 0; screen < 30; ++screen) {
        scene = make<Scene>();
        director.replaceScene(scene);
        director.step(0);
        std::u32string text;
        for (int i = 0; i < 3; ++i)
            text += code++;
        addLabel(utf8::encode(text), "", 200);
        shot();
        for (const char32_t each : text) {
            Texture* page = FontCache::instance().find("", 200)->glyph(each).texture.get();
            // Neighbouring characters often lie on the same page, which is to be counted once.
            if (!std::ranges::count(pages, page, &Weak<Texture>::get))
                pages.emplace_back(page);
        }
        // Pages that have been freed leave the list before it is counted, so its size is the
        // number still alive.
        std::erase_if(pages, [](const Weak<Texture>& page) { return !page; });
        mostAtOnce = std::max(mostAtOnce, pages.size());
    }
    EXPECT_LE(mostAtOnce, GlyphAtlas::kPagesKept + 1);
    EXPECT_GT(inkOf(colors::White).size.width, 100) << "the last screen's text shows";
}

// Small marker pictures show how far the atlas has been filled: one is added after enterGlyphs()
// and another after the draw.
TEST_F(DrawnText, CharactersEnteredAheadTakeTheirRoomThenAndLookTheSame)
{
    const auto label = addLabel("Fj 好");
    const Rect ink = inkOf(colors::White);
    GlyphAtlas& atlas = GlyphAtlas::instance();
    atlas.clear();

    label->enterGlyphs();
    const SpriteFrame before = atlas.add(Image(1, 1));
    EXPECT_EQ(inkOf(colors::White), ink);
    const SpriteFrame after = atlas.add(Image(1, 1));
    EXPECT_GT(before.rect.minX(), 0) << "nothing was entered ahead";
    EXPECT_EQ(after.texture, before.texture);
    // A marker takes one pixel and a gap of one, so the second lies 2 further on if the draw added
    // nothing in between.
    EXPECT_EQ(after.rect.origin, before.rect.origin + Vec2(2, 0)) << "the draw entered characters again";
}

// addOnce() calls the function for a key it does not yet hold in the current edition, and
// otherwise hands back the place given before. The counter shows how often the picture was really
// drawn.
TEST_F(DrawnText, APictureAddedOnceForAKeyIsDrawnAndTakesRoomOnlyOnceAnEdition)
{
    GlyphAtlas& atlas = GlyphAtlas::instance();
    atlas.clear();
    int drawings = 0;
    const auto wide = [&] {
        ++drawings;
        return Image(40, 8, colors::White);
    };

    const SpriteFrame first = atlas.addOnce("name", wide);
    const SpriteFrame again = atlas.addOnce("name", wide);
    EXPECT_EQ(drawings, 1);
    EXPECT_EQ(again.texture, first.texture);
    EXPECT_EQ(again.rect, first.rect);
    const SpriteFrame next = atlas.add(Image(1, 1));
    // The picture is 40 wide and followed by a gap of one, so the next one begins 41 further on. A
    // second copy would have pushed it beyond that.
    EXPECT_EQ(next.rect.origin, first.rect.origin + Vec2(41, 0)) << "the second ask took room";

    EXPECT_NE(atlas.addOnce("other", wide).rect, first.rect);
    atlas.clear();
    atlas.addOnce("name", wide);
    // One drawing for "name", one for "other", and one more for "name" after the clear.
    EXPECT_EQ(drawings, 3) << "a new edition has the picture drawn again";
}

// New characters enter the atlas while a frame is already being drawn. The frame in which they
// enter must look like the one after it, and the number of writes to a texture already drawn from
// must be as each case says.
TEST_F(DrawnText, CharactersEnteredAmidTheDrawingShowInTheirFrameAsInTheFramesAfter)
{
    // Known text, drawn from the atlas and sent as the clip after it begins, so that the characters of the labels
    // after the clip come after a draw from the atlas's texture.
    GlyphAtlas::instance().clear();
    addLabel("Fj")->setPosition(20, 100);
    const auto addClip = [this] {
        auto shape = make<DrawNode>();
        shape->addRect(Rect(0, 0, 10, 10));
        auto clip = make<ClippingNode>(shape);
        clip->addChild(make<ColorLayer>(colors::Blue, Size(10, 10)));
        scene->addChild(clip);
        return clip;
    };
    addClip();
    shot();

    struct Case {
        const char* what;
        std::string_view text;
        float size;
        int writesAmidTheDrawing; ///< Onto the atlas's texture.
        // Does nothing by default, as calling an empty std::function would throw.
        std::function<void()> between = [] {};
        std::string_view afterAClip = {};
    };
    // The order matters: "国" is known in the second case because the first entered it at the same
    // 41 points. The other cases use sizes of their own, so their characters are new.
    const Case cases[] = {
        {"a few small ones", "国好", 41, 0},
        {"beside a known one", "国丙", 41, 0},
        {"too large to wait", "甲田", 200, 2},
        {"with the context lost before the next frame", "丁戊", 42, 0, [this] { createSurface(); }},
        {"after the atlas starts over", "己庚", 43, 0, [] { GlyphAtlas::instance().clear(); }},
        {"and after another clip, over the first ones", "辛壬", 44, 0, [] {}, "癸子"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const auto label = addLabel(each.text, "", each.size);
        label->setColor(colors::Red);
        // Drawn after the characters before the clip were sent from their texture of late patches.
        Ref<ClippingNode> clip;
        Ref<Label> over;
        if (!each.afterAClip.empty()) {
            clip = addClip();
            over = addLabel(each.afterAClip, "", each.size);
            over->setColor(colors::Red);
            over->setPosition(20, 70);
        }
        const int writesBefore = Renderer::instance().statistics().atlasWritesAfterDraws;
        const Image entered = shot();
        EXPECT_EQ(Renderer::instance().statistics().atlasWritesAfterDraws - writesBefore, each.writesAmidTheDrawing);
        each.between();
        const Image after = shot();
        // Measured from the same reading as before, so the second frame must not have added a
        // write.
        EXPECT_EQ(Renderer::instance().statistics().atlasWritesAfterDraws - writesBefore, each.writesAmidTheDrawing);
        // Two frames that both lack the text would be equal too.
        EXPECT_GT(inkOf(colors::Red).size.width, 20);
        const auto differs = [](const Color& one, const Color& other) {
            return std::abs(one.r - other.r) > 3 || std::abs(one.g - other.g) > 3 || std::abs(one.b - other.b) > 3;
        };
        // Counts the pixels that differ by more than 3 in some channel, a margin for rounding when
        // glyphs are drawn from another texture.
        EXPECT_EQ(std::ranges::count_if(
                      std::views::iota(std::size_t{0}, after.pixels().size()),
                      [&](std::size_t pixel) { return differs(entered.pixels()[pixel], after.pixels()[pixel]); }),
                  0);
        label->removeFromParent();
        // Both are null in the cases without a second clip. Removing them gives the next case the
        // same scene to start from.
        for (Node* added : std::initializer_list<Node*>{clip.get(), over.get()}) {
            if (added)
                added->removeFromParent();
        }
    }
}

// The new text reorders the same ten digits, so their glyphs are already in the atlas. Both labels
// draw from it despite their different sizes, and the frame therefore costs one draw call.
TEST_F(DrawnText, KnownGlyphsUploadNothingAndLabelsShareADrawCall)
{
    const auto counter = addLabel("0123456789");
    addLabel("gold", "", 18);
    shot();
    // A copy, since the statistics themselves go on counting.
    const Renderer::Statistics before = Renderer::instance().statistics();

    counter->setText("9081726354");
    shot();
    EXPECT_EQ(Renderer::instance().statistics().textureUploads, before.textureUploads);
    EXPECT_EQ(Renderer::instance().statistics().drawCalls, before.drawCalls + 1);
}

// A label drawn whole uses one picture for its text instead of a quad for each glyph. The test
// compares both ways in looks and in triangles, then changes the text and clears the atlas to see
// whether the picture keeps up.
TEST_F(DrawnText, AWholeTextLooksAsItsGlyphsDoInFewerQuadsAndFollowsItsText)
{
    scene->addChild(make<ColorLayer>(colors::Blue), -1);
    const auto trianglesOfAShot = [&](Image& seen) {
        const long before = Renderer::instance().statistics().triangles;
        seen = shot();
        return Renderer::instance().statistics().triangles - before;
    };
    // The greatest difference in a channel over the whole picture, so that a single wrong pixel is
    // enough to fail.
    const auto mostApart = [](const Image& a, const Image& b) {
        int most = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const Color p = a.at(x, y), q = b.at(x, y);
                most = std::max({most, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            }
        return most;
    };
    // A text of one run with its shadow, one wider than a picture may be and shrunk to fit, and one of two lines
    // centred in a box.
    struct Case {
        const char* text;
        float size;
        float maxWidth;
        Size box;
    };
    for (const Case& shown :
         {Case{"Fj 好 Ag", 40, 0, {}}, Case{"Thirteen words of a hint that a screen shows", 24, 170, {}},
          Case{"一二三 and\nAg 好", 20, 0, {150, 0}}}) {
        SCOPED_TRACE(shown.text);
        const auto label = addLabel(shown.text, "", shown.size);
        label->setShadow(2);
        label->setMaxWidth(shown.maxWidth);
        label->setDimensions(shown.box);
        label->setAlignment(Align::Center);
        label->setColor(colors::Yellow);
        Image byGlyph, whole;
        const long glyphTriangles = trianglesOfAShot(byGlyph);
        label->setDrawnWhole(true);
        const long wholeTriangles = trianglesOfAShot(whole);
        EXPECT_LE(mostApart(whole, byGlyph), 2);
        // Less than a third of the triangles, though the backdrop's two count on both sides.
        EXPECT_LT(wholeTriangles * 3, glyphTriangles);
        label->removeFromParent();
    }

    const auto label = addLabel("0123456789");
    label->setShadow(2);
    label->setDrawnWhole(true);
    Image seen;
    EXPECT_EQ(trianglesOfAShot(seen), 2 + 4)
        << "the backdrop's quad, and a picture for the text and one for its shadow";
    // Of the same width, as a count that changes is.
    label->setText("9081726354");
    // Called for the picture it leaves in seen; the count does not matter here.
    trianglesOfAShot(seen);
    // Back to single glyphs, which show the current text and so reveal a picture left over from
    // the old one.
    label->setDrawnWhole(false);
    EXPECT_LE(mostApart(seen, shot()), 2) << "the picture did not follow the text";
    label->setDrawnWhole(true);
    GlyphAtlas::instance().clear();
    EXPECT_LE(mostApart(shot(), seen), 2) << "the picture was lost as the atlas started over";
}

} // namespace
} // namespace engine
