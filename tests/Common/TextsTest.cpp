/*
 * Tests what turns data into text on the screen or in the log: tagged labels, numbers and times,
 * reward names, the marquee and its notice strips, with the XML parser, MD5 and the global
 * schedule beside them. Plain conversions are checked through tables of input and expected text.
 * Whatever moves is driven by run, so its expectations hold for the seconds run so far in that
 * test. The marquee gets its messages from Ticker, which hands out the same one each time and
 * counts the requests.
 */
#include "Common/UI/MarqueeLabel.h"
#include "Common/UI/SystemNoticeLayer.h"
#include "Common/Util/CountDownHelper.h"
#include "Common/Util/DebugTool.h"
#include "Common/Util/GlobalSchedule.h"
#include "Common/Util/GoodsLook.h"
#include "Common/Util/LastOnline.h"
#include "Common/Util/Layouts.h"
#include "Common/Util/MD5.h"
#include "Common/Util/StringUtil.h"
#include "Common/Util/XMLParser.h"
#include "engine/base/Clock.h"
#include "engine/io/FileSystem.h"
#include "support/GameTest.h"

#include <sstream>

using namespace engine;
using testing::ElementsAre;

namespace {

using Texts = GameTest;

/// Each run of a label as "text colour line".
std::vector<std::string> runsOf(const SimpleRichLabelTTF& label, float lineHeight)
{
    std::vector<std::string> runs;
    for (const Node* run : label.children().front()->children())
        runs.push_back(fmt::format("{} {:02x}{:02x}{:02x} {}", static_cast<const Label*>(run)->text(), run->color().r,
                                   run->color().g, run->color().b, static_cast<int>(-run->position().y / lineHeight)));
    return runs;
}

TEST_F(Texts, ARichLabelColoursTaggedRunsAndBreaksLines)
{
    // A tag pair around nothing leaves no trace, and x and y join into one run. A line break
    // splits a tagged run, and both parts keep its colour. A tag that is not closed is shown as
    // plain text.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"[color=ff0000]中[/color]B", {"中 ff0000 0", "B ffffff 0"}},
        {"x[color=00FF00][/color]y", {"xy ffffff 0"}},
        {"[color=ff0000]ab[/color][color=0000ff]c\nd[/color]", {"ab ff0000 0", "c 0000ff 0", "d 0000ff 1"}},
        {"[color=ff0000]open", {"[color=ff0000]open ffffff 0"}},
        {"a[color=", {"a[color= ffffff 0"}},
        {"", {}},
    };
    const auto label = SimpleRichLabelTTF::create(600, "Arial", 20, 30);
    for (const auto& [text, runs] : cases) {
        label->initWithTagString(text);
        EXPECT_EQ(runsOf(*label, 30), runs) << text;
    }
    // The range counts characters, not bytes: 1 picks 文, although each of these characters takes
    // three bytes in UTF-8.
    label->initWithString("中文字", std::array{FontDefination{1, 1, 0x00ff00}});
    EXPECT_THAT(runsOf(*label, 30), ElementsAre("中 ffffff 0", "文 00ff00 0", "字 ffffff 0"));
}

TEST_F(Texts, ARichLabelKeepsALatinWordOnOneLine)
{
    // Wide enough for the first letters of "fourth", so a break between characters would leave
    // "fou" on the first line. The whole word moves down instead, and the space stays behind.
    const auto label = SimpleRichLabelTTF::create(measureText("and a fou", "Arial", 20).width, "Arial", 20, 30);
    label->initWithTagString("and a fourth");
    EXPECT_THAT(runsOf(*label, 30), ElementsAre("and a  ffffff 0", "fourth ffffff 1"));
}

TEST_F(Texts, ARichLabelPlacesEvenACharacterThatIsWiderThanItself)
{
    // Narrower than either letter. Each still gets a line of its own, where moving down whatever
    // does not fit would go on without end.
    const auto label = SimpleRichLabelTTF::create(5, "Arial", 20, 30);
    label->initWithTagString("WM");
    EXPECT_THAT(runsOf(*label, 30), ElementsAre("W ffffff 0", "M ffffff 1"));
    scene->addChild(label);
    label->placeTopLeft({100, 500});
    EXPECT_EQ(label->children().front()->children().front()->toWorld({0, 30}), Vec2(100, 500));
}

TEST_F(Texts, ParametersAndShortNumbers)
{
    const std::string longName(5000, 'x');
    EXPECT_EQ(ParamterStrUtil::replaceParams("{$0} has {$1}{$0} {$2}", {"A", longName}),
              "A has " + longName + "A {$2}");
    // The text put in contains the text looked for, so the search has to go on behind it or it
    // would not end.
    EXPECT_EQ(ParamterStrUtil::substitute("aXbX", "X", "XX"), "aXXbXX");
    // The shortened numbers are cut towards zero, not rounded: 99,999 gives 90K and -25,000 gives
    // -20K. The least 64-bit value has no positive counterpart in its type, so its sign cannot
    // simply be flipped.
    for (const auto& [value, text] : {std::pair<std::int64_t, const char*>{9999, "9999"},
                                      {99'999, "90K"},
                                      {-25'000, "-20K"},
                                      {123'456'789, "100M"},
                                      {std::numeric_limits<std::int64_t>::min(), "-9220Q"}})
        EXPECT_EQ(StringConverter::convertLongNumberToShortText(value), text);
}

TEST_F(Texts, TheLastTimeOnlineReadsInItsLargestWholeUnitOrAsOnline)
{
    // Below a minute the text says 1 min, not 0. From there units are cut down, so 90 minutes are
    // 1 h, and at 30 days the counting stops. The -1 becomes the largest unsigned value,
    // 4,294,967,295 seconds.
    const std::pair<std::uint32_t, const char*> cases[] = {
        {0, "Online"},
        {20, "Away 1 min"},
        {59, "Away 1 min"},
        {3599, "Away 59 min"},
        {3600, "Away 1 h"},
        {90 * 60, "Away 1 h"},
        {86399, "Away 23 h"},
        {86400, "Away 1 d"},
        {2 * 86400, "Away 2 d"},
        {30 * 86400 - 1, "Away 29 d"},
        {30 * 86400, "Away over 1 month"},
        {45 * 86400, "Away over 1 month"},
        {static_cast<std::uint32_t>(-1), "Away over 1 month"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(lastOnlineText(seconds), text) << seconds;
}

TEST_F(Texts, AnXmlFileThatIsMissingOrDamagedIsLoggedAndLeavesTheParserEmpty)
{
    const std::string folder = dataDirectory.path().string();
    writeFile(folder + "/good.xml", R"(<notices><notice id="7"/></notices>)");
    writeFile(folder + "/unclosed.xml", "<notices><notice>");
    FileSystem::instance().addSearchPath(folder);

    XMLParser parser;
    EXPECT_TRUE(parser.readXML("good.xml"));
    EXPECT_EQ(parser.root().child("notice").intAttribute("id"), 7);
    const std::pair<const char*, const char*> failures[] = {
        {"unclosed.xml", "Failed to parse config"},
        {"absent.xml", "Failed to read config"},
    };
    // The unclosed file comes right after a good one, so the empty root shows that a failed read
    // drops the former document. The defects are cleared each time, as ElementsAre wants exactly
    // one entry.
    for (const auto& [file, logged] : failures) {
        EXPECT_FALSE(parser.readXML(file)) << file;
        EXPECT_FALSE(parser.root()) << file;
        EXPECT_THAT(defects, ElementsAre(testing::HasSubstr(logged))) << file;
        defects.clear();
    }
    EXPECT_TRUE(parser.readXML("good.xml"));
    EXPECT_EQ(parser.root().name(), "notices");
}

TEST(MD5, CanBeReadAndThenFedFurther)
{
    quorvel::MD5 md5;
    EXPECT_EQ(md5.toString(), "d41d8cd98f00b204e9800998ecf8427e");
    md5.update("ab");
    // Reading the digest midway must leave the running state as it was: the result below is that
    // of "abc" fed in one go.
    md5.digest();
    md5.update("c");
    EXPECT_EQ(md5.toString(), "900150983cd24fb0d6963f7d28e17f72");
    // A million bytes are exactly 15,625 blocks of 64, so the padding takes a block of its own.
    std::istringstream million(std::string(1'000'000, 'a'));
    EXPECT_EQ(quorvel::MD5(million).toString(), "7707d6ae4e027c70eea2a935c2296f21");
}

TEST_F(Texts, ACountDownShowsTheTimeLeftAndCompletesOnce)
{
    const auto label = add<Label>();
    // 3725 s are 3600 + 2 x 60 + 5, and 86,461 s a day and 61 s. A time already past shows as
    // zero. minutesText further down has no hours, so there 3725 is 62 x 60 + 5.
    for (const auto& [seconds, text] :
         {std::pair{125, "02:05"}, {3725, "1:02:05"}, {86'461, "1d 0:01:01"}, {-1, "00:00"}}) {
        CountDownHelper::create(seconds, label)->start();
        EXPECT_EQ(label->text(), text);
    }
    for (const auto& [seconds, text] : {std::pair{75, "01:15"}, {3725, "62:05"}, {-5, "00:00"}})
        EXPECT_EQ(CountDownHelper::minutesText(seconds), text);

    int completions = 0;
    auto countDown = CountDownHelper::create(100, label);
    // Replaces the 100 s given to create by an end 3 s away, so some 1.4 s are left after the
    // first run.
    countDown->setEndTime(Clock::instance().now() + 3);
    countDown->start(scene.get(), [&] {
        ++completions;
        // Lets go of the helper from inside its own callback, which the helper must survive.
        countDown.reset();
    });
    run(1.6f);
    EXPECT_EQ(label->text(), "00:01");
    run(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(Texts, ARewardOfARankingsBandIsNamedAndPicturedByItsKindAndRow)
{
    struct Case {
        int type, param;
        const char *name, *icon;
        int giftId;
        bool known;
    };
    // The known flag tells an unknown kind or a missing row from one that merely has no name: 1
    // with 9 is known though empty. A card and its fragments share the name and differ in the
    // picture, and of these kinds type 5 alone sets giftId.
    const Case cases[] = {
        {1, 3, "Gold", "UI/common/tongyong_zijing.png", 0, true},
        {1, 9, "", "", 0, true},
        {2, 1, "Sky Pearl", "allinternal/common/tongyong_tianzhu.png", 0, true},
        {4, 1030, "Dawn Fencer", "icon/item/card_1030.png", 0, true},
        {7, 1030, "Dawn Fencer", "icon/item/fragment_1030.png", 0, true},
        {5, 1, "Traveller's Pack", "icon/item/travellers_pack.png", 1, true},
        {6, 1, "", "", 0, false},
        {2, 9999, "", "", 0, false},
    };
    for (const Case& c : cases) {
        const BandRewardLook look = BandRewardLook::of(c.type, c.param);
        EXPECT_EQ(look.name, c.name) << c.type << " " << c.param;
        EXPECT_EQ(look.icon, c.icon) << c.type << " " << c.param;
        EXPECT_EQ(look.giftId, c.giftId) << c.type << " " << c.param;
        EXPECT_EQ(look.known, c.known) << c.type << " " << c.param;
    }
    clearDefects(); // the missing goods row is logged
}

struct Ticker : MarqueeLabel {
    void nextTestStr() override
    {
        ++fetches;
        // What gets typed is 中bcdefgh, eight characters in two colours. The heading between the /p
        // marks is shown but is no part of typedText, and "lost" in front of them does not appear.
        initLabelStr("lost/pNews: /p[color=ff0000]中b[/color]cdefgh");
    }
    int fetches = 0;
};

TEST_F(Texts, TheMarqueeTypesSlidesAndGoesOnAfterAPause)
{
    const auto ticker = add<Ticker>();
    ticker->initLabel({120, 30});
    run(0.9f);
    EXPECT_EQ(ticker->typedText(), "中bc");
    // The positions fit byte offsets: 中 fills 0 to 2 in UTF-8, so 3 is the red b and 4 the white
    // c.
    EXPECT_EQ(ticker->getColor(3), colors::Red);
    EXPECT_EQ(ticker->getColor(4), colors::White);
    run(2);
    const Node* line = ticker->children().front();
    // The message is wider than the strip's 120 points, so the line has moved left until its last
    // character ends inside.
    EXPECT_LT(line->position().x, 0);
    EXPECT_LE(line->children().back()->worldBox().maxX(), 120.01);
    EXPECT_EQ(ticker->fetches, 1);
    run(1);
    EXPECT_EQ(ticker->fetches, 2);
}

TEST_F(Texts, TheMarqueesSettledCharactersBecomeAPictureForEachRunOfOneColourThatLooksAsTheyDid)
{
    const auto ticker = add<Ticker>();
    // Wide enough that the line need not slide, or the settled pixels would move between frames.
    ticker->initLabel({400, 30});
    const Node* line = ticker->children().front();
    // Up to where the characters have settled, which a frame that joins them must leave as it was.
    const auto settledTo = [&] {
        float end = 0;
        for (const Ref<Node>& each : line->children()) {
            // A running action means that the character still changes, so the settled part ends
            // before it.
            if (each->runningActionCount() > 0)
                break;
            end = each->worldBox().maxX();
        }
        return static_cast<int>(end);
    };
    Image before = shot();
    int joins = 0;
    for (int frame = 0; frame < 50; ++frame) {
        const std::size_t pictures = line->children().size();
        const int settled = settledTo();
        run(1.f / 20);
        const Image after = shot();
        // Typing adds a child, so a frame that ends with no more children than it began with has
        // joined some. Such frames are compared, up to the settled edge.
        if (line->children().size() <= pictures && settled > 0) {
            ++joins;
            int apart = 0;
            for (int y = 0; y < after.height(); ++y)
                for (int x = 0; x < std::min(settled, after.width()); ++x) {
                    const Color p = before.at(x, y), q = after.at(x, y);
                    apart = std::max({apart, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
                }
            EXPECT_LE(apart, 1) << "frame " << frame;
        }
        before = after;
    }
    // Without this the loop could pass having compared nothing.
    EXPECT_GT(joins, 3);
    EXPECT_EQ(ticker->typedText(), "中bcdefgh");
    EXPECT_EQ(line->children().size(), 3u) << "the heading, the red run and the white one";
    EXPECT_EQ(ticker->fetches, 1);
}

struct TickerWindows : GameTest, testing::WithParamInterface<Size> {
    TickerWindows() : GameTest(GetParam()) {}
};

// As the line types, slides and begins again, a character is cut where it enters or leaves at the strip's side, and
// nothing of it is drawn beyond the strip, in the window's pixels, whether the window shows the world as it is or
// scaled and with bars.
TEST_P(TickerWindows, TheMarqueeDrawsNothingBeyondItsStrip)
{
    constexpr Vec2 kPlace{300, 500};
    constexpr Size kStrip{120, 30};
    const Image bare = shot();
    const auto changed = [&](const Image& image, int x, int y) {
        const Color pixel = image.at(x, y), was = bare.at(x, y);
        // Differences of up to 40 in a channel are let pass, so what counts is a pixel plainly
        // painted.
        return std::max({std::abs(pixel.r - was.r), std::abs(pixel.g - was.g), std::abs(pixel.b - was.b)}) > 40;
    };
    // The strip's pixels are where a white block of its size and place is drawn.
    const auto block = add<ColorLayer>(colors::White, kStrip);
    block->setPosition(kPlace);
    const Image marked = shot();
    block->removeFromParent();
    // The bounds start inside out: the first changed pixel sets all four, and a block that was not
    // drawn fails the ASSERT_LT below.
    int left = marked.width(), right = -1, top = marked.height(), bottom = -1;
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x)
            if (changed(marked, x, y)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    ASSERT_LT(left, right);

    const auto ticker = add<Ticker>();
    ticker->initLabel(kStrip);
    ticker->setPosition(kPlace);
    int outside = 0, inside = 0;
    // The heading, eight characters, the slides and the pause before the next message: some 4.5 s.
    for (int frame = 0; frame < 30; ++frame) {
        run(0.15f);
        const Image image = shot();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (changed(image, x, y))
                    (x >= left && x <= right && y >= top && y <= bottom ? inside : outside) += 1;
    }
    // A marquee that draws nothing at all would pass the check on the outside.
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, TickerWindows, testing::Values(Size{768, 1024}, Size{720, 1560}),
                         [](const auto& window) {
                             return fmt::format("{}x{}", window.param.width, window.param.height);
                         });

TEST_F(Texts, TheMarqueeGoesOnWithItsMessageOnTheNextScreen)
{
    const auto ticker = add<Ticker>();
    ticker->initLabel({120, 30});
    run(0.9f);
    ASSERT_EQ(ticker->typedText(), "中bc");
    const Ref<MarqueeLabel> kept = ticker;
    ticker->removeFromParent(false);
    run(5);
    EXPECT_EQ(ticker->typedText(), "中bc") << "off the stage it stands still";
    scene->addChild(kept);
    // These 0.3 s type two more characters, d and e; the five seconds off the stage count for
    // nothing.
    run(0.3f);
    EXPECT_EQ(ticker->typedText(), "中bcde");
    EXPECT_EQ(ticker->fetches, 1);
}

TEST_F(Texts, TheMarqueeShowsWhatItHasTypedInEachNewGLContext)
{
    // Its text is painted onto a texture that only the GPU holds: this one is painted before GL starts, and then the
    // context is replaced, as a phone may replace it in the background.
    const auto ticker = add<Ticker>();
    ticker->initLabel({120, 30});
    run(0.9f);
    const Image typed = shot();
    // The red and the white characters both have a high red value. More than 20 such pixels show
    // that there is text, as two blank pictures would be equal too.
    const auto lit = [](const Image& image) {
        return std::ranges::count_if(image.pixels(), [](Color pixel) { return pixel.r > 128; });
    };
    EXPECT_GT(lit(typed), 20);
    createSurface();
    const Image again = shot();
    EXPECT_TRUE(std::ranges::equal(again.pixels(), typed.pixels()));
}

TEST_F(Texts, TheNoticeStripThatEnteredLastHasTheMarquee)
{
    const auto first = readLayout<SystemNoticeLayer>("common_system_notice.ccbi");
    const auto second = readLayout<SystemNoticeLayer>("common_system_notice.ccbi");
    scene->addChild(first);
    const Ref<MarqueeLabel> marquee = find<MarqueeLabel>();
    run(1);
    const std::string typed(marquee->typedText());
    ASSERT_FALSE(typed.empty());
    scene->addChild(second);
    // The first strip leaves after the second has come, and must not take the marquee along.
    first->removeFromParent();
    EXPECT_EQ(marquee->parent(), second.get());
    // The next screen goes on with the message, as far as it had come.
    EXPECT_EQ(marquee->typedText(), typed);
    first->removeFromParent();
    second->removeFromParent();
    scene->addChild(second);
    EXPECT_EQ(marquee->typedText(), typed);

    scene->addChild(first);
    EXPECT_EQ(first->position().y, 12);
}

TEST_F(Texts, TheGlobalScheduleTicksAfterItsDelayExceptWhilePaused)
{
    const LogRecorder log;
    const auto ticksAfter = [&](float seconds) {
        run(seconds);
        return std::ranges::count(log.lines(), "global update");
    };
    // Ticks each second after a delay of 2: none by 1.5 s, then at 2 and 3 s, which makes two by
    // 3.5 s. The seconds spent paused are not made up for, so the one after resume brings a single
    // tick. ticksAfter counts from the start of the recorder, not from its last call.
    GlobalSchedule::start(1, 2);
    EXPECT_EQ(ticksAfter(1.5f), 0);
    EXPECT_EQ(ticksAfter(2), 2);
    GlobalSchedule::pause();
    EXPECT_EQ(ticksAfter(5), 2);
    GlobalSchedule::resume();
    EXPECT_EQ(ticksAfter(1), 3);
    GlobalSchedule::stop();
    EXPECT_EQ(ticksAfter(5), 3);
}

TEST_F(Texts, TheTreeDumpIndentsEachGeneration)
{
    const auto child = add<ColorLayer>(colors::Red, Size{30, 40});
    child->setTag(7);
    child->setPosition(1.5f, 2);
    child->addChild(make<Node>(), -3);
    const LogRecorder log;
    // Lists what is below the scene without the scene itself, four spaces deeper for each
    // generation. The tag -1 is that of a node which was given none.
    DebugTool::traceChildren(scene);
    EXPECT_THAT(log.lines(),
                testing::ElementsAre(
                    "engine::ColorLayer{tag:7, xOrder:0, x:1.50, y:2.00, w:30.00, h:40.00, sx:1.00, sy:1.00, isRun:1}",
                    testing::StartsWith("    engine::Node{tag:-1, xOrder:-3,")));
}

} // namespace
