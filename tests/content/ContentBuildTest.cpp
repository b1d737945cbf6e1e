/*
 * Runs the content build on small source trees and checks the package it writes, from which files
 * are made again to the pixels and samples inside them. Each test writes sources below a temporary
 * content folder, calls build(), and then looks at the report or at the files in the package
 * folder beside it. Both folders last for the whole test, so a second build() sees the results of
 * the first. That is how the tests of rebuilding and of mistakes work.
 */
#include "ContentBuild.h"

#include "engine/render/Image.h"

#include "support/TemporaryDirectory.h"

#include <gmock/gmock.h>

#include <fstream>
#include <regex>

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// The palette is written before any test body runs, because recipes refer to colours by its names.
class ContentBuild : public testing::Test {
protected:
    ContentBuild() { setPalette("#ff0000"); }

    void setPalette(const std::string& red)
    {
        write("Theme/styles.xml",
              R"(<styles><palette ink="#000000" gold="#ffcc00" white="#ffffff" red=")" + red + R"("/></styles>)");
    }

    void write(const std::string& name, const std::string& text)
    {
        const fs::path file = m_folder.path() / "content" / name;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // The arguments are the same in every call, so two builds differ only by what a test changed
    // on disk in between.
    content::BuildReport build() { return content::buildContent(m_folder.path() / "content", built(""), "1"); }
    // An empty name gives the package folder itself.
    fs::path built(const std::string& name) const { return m_folder.path() / "package" / name; }
    std::string bytesOf(const std::string& name) const { return content::readFile(built(name)); }

private:
    TemporaryDirectory m_folder;
};

TEST_F(ContentBuild, MakesOnlyWhatChangedAndRemovesWhatNoSourceAsksFor)
{
    // {n:2} pads the number to two digits, so this makes UI/01.png to UI/03.png.
    write("Shop/a.recipes", "UI/{n:2}.png 8 fill color=red for n=1..3\nUI/dot.png 8 disc");
    write("Shop/files/config/plain.xml", "<a/>");
    ASSERT_THAT(build().errors, IsEmpty());
    EXPECT_EQ(bytesOf("config/plain.xml"), "<a/>");
    EXPECT_EQ(build().written, 0);

    // The added comment moves the recipes down a line, which alone must not make anything again.
    // Two files are due: 01.png, deleted below, and dot.png, whose size changed. 03.png is no
    // longer asked for and is removed, while 02.png stays as it is.
    write("Shop/a.recipes", "# moved down\nUI/{n:2}.png 8 fill color=red for n=1..2\nUI/dot.png 9 disc");
    fs::remove(built("UI/01.png"));
    const content::BuildReport report = build();
    EXPECT_EQ(report.written, 2);
    EXPECT_EQ(report.removed, 1);
    EXPECT_FALSE(fs::exists(built("UI/03.png")));

    const std::string before = bytesOf("UI/01.png");
    // The recipe's text stays the same, so the picture can only change if the build also notices
    // the colour behind the name.
    setPalette("#aa0000");
    build();
    EXPECT_NE(bytesOf("UI/01.png"), before);
}

TEST_F(ContentBuild, AFileThatIsBeingReadWhileItIsMadeAgainIsReadWhole)
{
    const std::string before(4000, 'a');
    write("Shop/files/config/plain.xml", before);
    ASSERT_THAT(build().errors, IsEmpty());
    std::ifstream reader;
    // Switches off the stream's buffer, so that the second half is really read from disk after the
    // rebuild. This has to happen before open(), as some libraries ignore it later.
    reader.rdbuf()->pubsetbuf(nullptr, 0);
    reader.open(built("config/plain.xml"), std::ios::binary);
    std::string read(before.size() / 2, '\0');
    reader.read(read.data(), std::streamsize(read.size()));

    write("Shop/files/config/plain.xml", std::string(3000, 'b'));
    ASSERT_EQ(build().written, 1);
    read.append(std::istreambuf_iterator<char>(reader), {});
    // The open reader still gets the old bytes, which works only if the new file takes over the
    // name instead of being written into the old one.
    EXPECT_EQ(read, before);
    EXPECT_EQ(bytesOf("config/plain.xml"), std::string(3000, 'b'));
    for (const auto& entry : fs::recursive_directory_iterator(built("")))
        EXPECT_THAT(entry.path().string(), Not(HasSubstr(".new")));
}

TEST_F(ContentBuild, NamesFileAndLineOfAMistakeUntilItIsMended)
{
    // Each case gives a file, its text and a part of the expected message. Where a line number
    // matters, the mistake is often not in the first line, so that a fixed 1 would be noticed.
    const std::array<std::string, 3> cases[]{
        {"a.recipes", "\na.png 8 blob", "a.recipes:2: error: there is no style 'blob'"},
        {"a.recipes", "a.png 8 fill color=mauve", "a.recipes:1: error: 'mauve' is not a colour"},
        {"a.recipes", "a.png 8 fill colour=red", "no option 'colour'"},
        {"a.recipes", "a.png fill", "a size and a style"},
        {"a.recipes", "{n}.png 8 fill", "no 'for' gives a value"},
        {"a.recipes", "{n}.png 8 fill for Nothing", "'Nothing'"},
        {"a.recipes", "../a.png 8 fill", "not a path inside the package"},
        {"a.recipes", "sheet s.plist\n  a.png 8 fill\n  b.png 8 blob", "a.recipes:3:"},
        {"a.recipes", "tone a.mp3 bell H4", "'H4' is not a note"},
        {"a.texts", "[t]\nkey text", "a.texts:2:"},
        {"layouts/a.xml", "<layer>\n<sprite imag='a.png'/></layer>",
         "a.xml:2: error: <sprite> has no attribute 'imag'"},
    };
    for (const auto& [file, text, message] : cases) {
        write("Shop/" + file, text);
        EXPECT_THAT(build().errors, ElementsAre(HasSubstr(message)));
        // Builds again without a change: a source with a mistake must not count as done after the
        // first report.
        EXPECT_THAT(build().errors, Not(IsEmpty()));
        // Emptying the file removes the mistake; otherwise it would be reported along with that of
        // the next case, and exactly one error is expected.
        write("Shop/" + file, "");
    }
}

TEST_F(ContentBuild, MergesTheTextsOfAllFeaturesIntoTwoDictionaries)
{
    write("A/a.texts", "[goods]\nbuy = Buy <all> & go\\nnow\n[preload]\ncomma = \", \"");
    // After C++ has read the escapes, the first file holds \n, which becomes a line break, and
    // this one holds \\n, which becomes a backslash and an n. Only the first = separates key from
    // text, so a=b stays whole.
    write("B/b.texts", "[goods]\nsell = a=b\\\\n\nbuy = Purchase");
    // The text met first stays: buy keeps the wording from feature A, and the later one is only
    // warned about.
    EXPECT_THAT(build().warnings, ElementsAre(HasSubstr("b.texts:3: warning: 'buy' already has another text")));
    EXPECT_THAT(bytesOf("config/StringConfig.xml"),
                HasSubstr("<dict>\n<key>goods</key>\n<dict>\n"
                          "  <key>buy</key><string>Buy &lt;all&gt; &amp; go\nnow</string>\n"
                          "  <key>sell</key><string>a=b\\n</string>\n</dict>\n</dict>"));
    // The quotes in the source keep the space after the comma and are not part of the text.
    EXPECT_THAT(bytesOf("preloadConf/PreloadConfig.xml"), HasSubstr("<key>comma</key><string>, </string>"));
}

TEST_F(ContentBuild, DrawsAPictureForEachRowOfATableOrListAndForEachEmojiOfALayout)
{
    write("A/tables/Card.csv", "id,_emoji\n7,🐉\n");
    write("B/tables/Card.csv", "id,_emoji\n9,🦊\n");
    // Two loops in one recipe combine: cards 7 and 9 with the grades lv and bai make four
    // pictures. The cards come from both features and the list from the other one, so neither is
    // tied to its own folder.
    write("A/a.recipes", "Head{id}_{key}.png 32 emoji {_emoji} color={tint} for Card for grades");
    write("B/b.recipes", "list grades key,tint=lv:red bai:white");
    write("B/layouts/shop.xml", R"(<sprite image="⚡" size="40"/>)");
    ASSERT_THAT(build().errors, IsEmpty());
    // Same grade and colour, so the difference must come from each card's own emoji.
    EXPECT_NE(bytesOf("Head7_lv.png"), bytesOf("Head9_lv.png"));
    for (const char* path : {"Head9_bai.png", "config/Card.xml", "ccb/768x1024/shop.ccbi", "emoji/e29aa1_64.png"})
        EXPECT_TRUE(fs::exists(built(path))) << path;
}

TEST_F(ContentBuild, WritesASpriteAnimationAsModulesFramesAndOneAnimation)
{
    write("A/a.recipes", "animation effects/hit 20x10 burst color=red frames=2");
    ASSERT_THAT(build().errors, IsEmpty());
    const std::string bytes = bytesOf("effects/hit.bin");
    // The file is a sequence of 16-bit numbers. The expected list starts with two 20x10 modules,
    // at rows 2 and 14: ten rows of picture and two between. Each frame then places one module at
    // -10, -5, half its size, which centres it. The single animation at the end lists both frames.
    std::vector<int16_t> words(bytes.size() / 2);
    std::memcpy(words.data(), bytes.data(), bytes.size());
    // clang-format off
    EXPECT_THAT(words, testing::ElementsAreArray<int16_t>({
        2,  0x1000, 0,  2, 2, 20, 10,            0x1001, 0,  2, 14, 20, 10,
        2,  0x2000, 0,  1,  0x1000, 0, -10, -5,  0x2001, 0,  1,  0x1001, 0, -10, -5,
        1,  0x3000, 0,  2,  0x2000, 0, 0, 0, 0,  0x2001, 0, 0, 0, 0}));
    // clang-format on
    EXPECT_TRUE(fs::exists(built("effects/hit.png")));
}

TEST_F(ContentBuild, ASheetsFramesHoldTheirOwnPicturesWithOnlyClearPixelsBetween)
{
    // Very different shapes, from 16x120 to 7x9, so that the packing can't succeed by lining up
    // equal boxes.
    const char* const frames[] = {
        "a.png 130x40 frame color=red",  "b.png 12x90 medal color=gold", "c.png 48x48 disc color=white",
        "d.png 90x14 fill color=red",    "e.png 31x33 star color=gold",  "f.png 60x60 burst color=gold",
        "g.png 16x120 frame color=gold", "h.png 7x9 disc color=red",
    };
    std::string sheet = "sheet s.plist\n";
    std::string alone;
    // Every picture is also made on its own, which gives the exact pixels its frame in the sheet
    // is compared with.
    for (const char* frame : frames) {
        sheet += std::string("  ") + frame + "\n";
        alone += std::string("alone/") + frame + "\n";
    }
    write("A/a.recipes", sheet + alone);
    ASSERT_THAT(build().errors, IsEmpty());

    const std::optional<engine::Image> picture = engine::Image::decode(bytesOf("s.png"));
    ASSERT_TRUE(picture);
    std::vector<bool> covered(size_t(picture->width()) * picture->height());
    const std::string list = bytesOf("s.plist");
    // Captures the name, then x, y, width and height of a frame.
    const std::regex entry(R"(<key>(\w+\.png)</key><dict><key>frame</key><string>\{\{(\d+),(\d+)\},\{(\d+),(\d+)\}\})");
    int count = 0;
    for (auto match = std::sregex_iterator(list.begin(), list.end(), entry); match != std::sregex_iterator(); ++match) {
        SCOPED_TRACE((*match)[1].str());
        ++count;
        const int x = std::stoi((*match)[2]);
        const int y = std::stoi((*match)[3]);
        const std::optional<engine::Image> own = engine::Image::decode(bytesOf("alone/" + (*match)[1].str()));
        ASSERT_TRUE(own);
        EXPECT_EQ(own->width(), std::stoi((*match)[4]));
        EXPECT_EQ(own->height(), std::stoi((*match)[5]));
        // Clear of the sheet's rim too, beyond which a filtered sample would repeat the frame's own edge.
        constexpr int kGap = 2;
        // Must stop the test when it fails, because the loop below reads the sheet at these
        // positions.
        ASSERT_TRUE(x >= kGap && y >= kGap && x + own->width() + kGap <= picture->width() &&
                    y + own->height() + kGap <= picture->height());
        int differing = 0;
        for (int row = 0; row < own->height(); ++row)
            for (int column = 0; column < own->width(); ++column) {
                const auto a = own->at(column, row);
                const auto b = picture->at(x + column, y + row);
                differing += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
                // Marks the pixels that belong to a frame; the ones left over must be clear.
                covered[size_t(y + row) * picture->width() + x + column] = true;
            }
        EXPECT_EQ(differing, 0);
    }
    // If the expression matched nothing, the loop would not run and all its checks would pass
    // unseen.
    EXPECT_EQ(count, int(std::size(frames)));
    int strayPixels = 0;
    for (size_t index = 0; index < covered.size(); ++index)
        strayPixels += !covered[index] && picture->pixels()[index].a != 0;
    EXPECT_EQ(strayPixels, 0) << "pixels outside every frame, which a filtered sample at a frame's rim would read";
}

TEST_F(ContentBuild, PlaysANoteAtItsPitchAndCutsALoopToItsBeats)
{
    constexpr size_t kHeader = 44;
    write("A/a.recipes", "tone a.mp3 pad A4 beat=1 loop=1\ntone b.mp3 pluck A4");
    ASSERT_THAT(build().errors, IsEmpty());
    // 22050 samples of two bytes each behind the header. The length must be exact, since extra
    // samples would be heard as a gap on each repeat.
    EXPECT_EQ(bytesOf("a.mp3").size(), kHeader + 2 * 22050);

    const std::string halfSecond = bytesOf("b.mp3");
    int rises = 0;
    // The second byte of each sample is its high one and holds the sign. The loop starts at that
    // of the second sample and compares it with the one before, so each change from negative to
    // positive counts once.
    for (size_t high = kHeader + 3; high < halfSecond.size(); high += 2)
        rises += int8_t(halfSecond[high - 2]) < 0 && int8_t(halfSecond[high]) >= 0;
    // A4 is 440 Hz, which rises through zero 220 times in half a second. The tolerance allows for
    // the start and end of the note.
    EXPECT_NEAR(rises, 220, 4);
}

} // namespace
