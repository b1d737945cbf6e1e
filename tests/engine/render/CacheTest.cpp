/*
 * Runs the texture cache through real picture files in a temporary package directory and checks
 * what is decoded, shared, forgotten and freed, and when. Forgetting and freeing are separate
 * steps: a purge takes a texture out of lookup, and the object goes later, in frames with time to
 * spare, unless a load takes it back. The tests therefore pair two probes, a lookup by name for
 * the first step and a weak reference for the second. Frames are driven by hand through the
 * director, and the cache is a singleton, so order of calls and leftovers from an earlier step
 * matter.
 */
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/ThreadTime.h"
#include "engine/io/EngineThread.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "support/Stage.h"
#include "support/TemporaryDirectory.h"

#include <filesystem>
#include <tuple>

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Gives each test a 16 by 16 stage and a package directory of its own holding red.png. A picture
// made in a test has to be saved under path(), or lookups by bare name would not reach it.
struct PictureFiles : StageTest {
    PictureFiles() : StageTest({16, 16})
    {
        FileSystem::instance().setPackageDirectory(m_directory.path().string());
        // Half transparent and not square on purpose: blending shows in the colour of a pixel, and
        // a swapped width and height would show in the size. Many tests rely on its 8 by 4 pixels.
        Image(8, 4, premultiplied(colors::Red.withAlpha(128))).save(path("red.png"));
    }
    // The cache outlives the test, so a limit of 0 set in one test would otherwise make the purges
    // of the next ones drop pictures they expect to keep.
    ~PictureFiles() override { textures.setPurgeLimit(m_purgeLimit); }

    std::string path(const char* name) const { return FileSystem::instance().packagePath() + name; }
    /// A change of scene after which the director alone holds the new one.
    void change(Ref<Scene> next)
    {
        // The director takes the scene up in the step, not in this call. The reference held here
        // is dropped in between, and callers move theirs in, so that the scene's pictures count as
        // unused as soon as the director leaves it.
        director.replaceScene(next);
        next.reset();
        director.step(0);
    }
    void writeList(const char* name, std::string_view entries) const
    {
        writeFile(path(name), fmt::format("<plist><dict>{}</dict></plist>", entries));
    }
    // The sheet names no picture, so addSheet falls back on the PNG with the sheet's own name:
    // red.plist takes red.png, and lonely.plist fails for want of lonely.png.
    void writeSheet(const char* name, std::string_view rect) const
    {
        writeList(name, fmt::format("<key>frames</key><dict><key>gem</key><dict><key>frame</key><string>{}</string>"
                                    "</dict></dict>",
                                    rect));
    }

    // Has to stay declared before m_purgeLimit, which is initialised through it; members are
    // initialised in the order of their declaration.
    TextureCache& textures = TextureCache::instance();
    SpriteFrameCache& frames = SpriteFrameCache::instance();

private:
    TemporaryDirectory m_directory;
    const float m_purgeLimit = textures.purgeLimit();
};

TEST_F(PictureFiles, AreDecodedByContentAndReadAgainAfterALostContext)
{
    ASSERT_TRUE(Image(32, 32, colors::Blue).save(path("photo.jpg")));
    // The file keeps its JPEG bytes under a PNG name, so a decoder chosen by extension would fail
    // on it.
    std::filesystem::rename(path("photo.jpg"), path("photo.png"));
    scene->addChild(Sprite::create("photo.png"));
    scene->addChild(Sprite::create("red.png"));
    // Premultiplied red is (128, 0, 0, 128). Over opaque blue it leaves 255 - 128 = 127 of the
    // blue, which gives (128, 0, 127); both pictures must have been decoded for this value to
    // appear.
    EXPECT_THAT(pixelAt(1, 1), IsColor({128, 0, 127}));
    // A new surface starts without the textures of the one before, so the same colour afterwards
    // means that both pictures were provided again.
    createSurface();
    EXPECT_THAT(pixelAt(1, 1), IsColor({128, 0, 127}));
}

TEST_F(PictureFiles, ThatAreMissingOrDamagedGiveOneLogLineAndNothing)
{
    // The first 40 bytes take in the PNG signature (8) and the header chunk (25) but no pixel
    // data, so the picture's size can be read and decoding fails after that. The empty file fails
    // earlier, with no signature at all.
    writeFile(path("cut.png"), readFile(path("red.png"))->substr(0, 40));
    writeFile(path("empty.png"), "");
    // This rectangle has one pair where two are needed, so the sheet itself is at fault. The one
    // after it is well formed and fails for its picture instead, which is why its case expects
    // lonely.png in the log and not the sheet's name.
    writeSheet("bad.plist", "{{1,2}}");
    writeSheet("lonely.plist", "{{0,0},{1,1}}");
    const auto sprite = Sprite::create("red.png");
    // Each name is the text that the log line must contain. The order matters for "gem": it is
    // asked for after both sheets that describe it have failed, so it also shows that a failed
    // sheet leaves no frame behind.
    const std::pair<std::string, std::function<bool()>> cases[] = {
        {"gone.png", [&] { return sprite->setImage("gone.png"); }},
        {"cut.png", [&] { return Sprite::create("cut.png")->texture(); }},
        {"empty.png", [&] { return textures.load("empty.png"); }},
        {"gone.plist", [&] { return frames.addSheet("gone.plist"); }},
        {"bad.plist", [&] { return frames.addSheet("bad.plist"); }},
        {"lonely.png", [&] { return frames.addSheet("lonely.plist"); }},
        {"gem", [&] { return sprite->setFrame("gem"); }},
        {"cut.png", [&] { return make<ParticleSystem>()->load("cut.png"); }},
        {"no/such.png", [&] { return Image(1, 1).save(path("no/such.png")); }},
    };
    for (const auto& [name, attempt] : cases) {
        // Made anew for each case, so the list holds the lines of one attempt. ElementsAre with a
        // single matcher fails on a second line as well as on none.
        const LogRecorder log;
        EXPECT_FALSE(attempt()) << name;
        EXPECT_THAT(log.lines(), ElementsAre(HasSubstr(name)));
    }
    // The failed setImage and setFrame above went to this same sprite, which must still have the
    // size of red.png.
    EXPECT_EQ(sprite->contentSize(), Size(8, 4));
}

TEST_F(PictureFiles, AreSharedAndPurgedOnlyWhenUnusedAndOverTheLimit)
{
    auto sprite = Sprite::create("red.png");
    // A full path and a bare name lead to one entry; a second texture under the other spelling
    // would have another address.
    EXPECT_EQ(textures.load(path("red.png")), sprite->texture());
    // The sprite still holds the texture here, so this must spare it. The lookup after the next
    // purge proves that, as nothing loads the picture again in between.
    textures.removeUnused();
    sprite.reset();
    textures.purgeIfOverLimit();
    EXPECT_NE(textures.find("red.png"), nullptr);
    // With a limit of 0 the picture's own bytes are already too many, so the purge that spared it
    // a moment ago now drops it.
    textures.setPurgeLimit(0);
    textures.purgeIfOverLimit();
    EXPECT_EQ(textures.find("red.png"), nullptr);
}

TEST_F(PictureFiles, HoldTheirPixelsHereUntilDroppedAndInTheDriverOnceDrawnUntilLetGo)
{
    // 8 by 4 pixels of 4 bytes each, 128 bytes, whether held in memory or in the driver.
    constexpr std::size_t kRedBytes = 8 * 4 * 4;
    constexpr std::size_t kNone = 0;
    Texture* red = textures.load(path("red.png"));
    EXPECT_EQ(textures.holdings().bytesHere, kRedBytes);
    EXPECT_EQ(textures.holdings().bytesInDriver, kNone) << "without a GL context";
    createSurface();
    // The total covers textures outside the cache too, so what was there before the upload is
    // taken off. The lambda then checks on each call that the cache's own count agrees with the
    // difference.
    const std::size_t othersInDriver = Texture::bytesInDriverOfAll();
    const auto held = [&] {
        const TextureCache::Holdings holdings = textures.holdings();
        EXPECT_EQ(Texture::bytesInDriverOfAll() - othersInDriver, holdings.bytesInDriver);
        return std::tuple(holdings.textures, holdings.bytesHere, holdings.bytesInDriver);
    };
    red->upload();
    EXPECT_EQ(held(), std::tuple(1, kRedBytes, kRedBytes));
    red->dropPixels();
    EXPECT_EQ(held(), std::tuple(1, kNone, kRedBytes));
    // Forgetting changes no count: the texture still takes up driver memory until releaseSome
    // frees it, and the holdings have to say so.
    textures.setPurgeLimit(0);
    textures.purgeIfOverLimit();
    EXPECT_EQ(held(), std::tuple(1, kNone, kRedBytes)) << "forgotten, not yet let go";
    textures.releaseSome(std::chrono::seconds(1));
    EXPECT_EQ(held(), std::tuple(0, kNone, kNone));
}

TEST_F(PictureFiles, PurgedAreLetGoAsFramesHaveTimeToSpareAndTakenBackIfLoadedBeforeThen)
{
    Image(512, 512, colors::Red).save(path("large.png"));
    Image(512, 512, colors::Red).save(path("larger.png"));
    Weak<Texture> red = textures.load(path("red.png"));
    Weak<Texture> large = textures.load(path("large.png"));
    Weak<Texture> larger = textures.load(path("larger.png"));
    textures.setPurgeLimit(0);
    textures.purgeIfOverLimit();
    // The lookup fails although the object is alive, which the weak reference shows. This is the
    // state between forgotten and let go that the rest of the test works on.
    EXPECT_EQ(textures.find("larger.png"), nullptr);
    EXPECT_NE(red.get(), nullptr);

    // With the file gone a fresh read could not succeed, so a texture returned by the next load
    // must be the forgotten one.
    std::filesystem::remove(path("red.png"));
    EXPECT_EQ(textures.load(path("red.png")), red.get()) << "taken back, not read again";
    // The budgets are parts of one texture's cost. If that were 10, the first call has 5 and frees
    // neither, the second has 15 and frees one, as two would need 20, and the last has 10 for the
    // one left.
    const auto oneLarge = TextureCache::releaseCost(*large);
    textures.releaseSome(oneLarge / 2);
    EXPECT_NE(large.get(), nullptr);
    EXPECT_NE(larger.get(), nullptr);
    textures.releaseSome(oneLarge * 3 / 2);
    // Either of the two may go first. The comparison holds when exactly one is gone and fails when
    // both or neither are.
    EXPECT_EQ(large.get() == nullptr, larger.get() != nullptr) << "one large texture in that time";
    textures.releaseSome(oneLarge);
    EXPECT_EQ(large.get(), nullptr);
    EXPECT_EQ(larger.get(), nullptr);
    // Being loaded again took red.png out of the queue, so the calls that freed the large ones
    // passed it by.
    EXPECT_EQ(textures.find(path("red.png")), red.get());
}

TEST_F(PictureFiles, PurgedAreLetGoInAFrameWithTimeToSpareOrAtOnceIfNoFrameMayTakeThatLong)
{
    ASSERT_TRUE(Image(8, 8, colors::Blue).save(path("blue.png")));
    Image(1024, 1024, colors::Red).save(path("huge.png"));
    Weak<Texture> blue = textures.load(path("blue.png"));
    Weak<Texture> huge = textures.load(path("huge.png"));
    // The case depends on this: a texture that costs more than a frame may spend on releases would
    // wait for ever, so the purge frees it itself. The small one fits into a frame and is left for
    // the step below.
    ASSERT_GT(TextureCache::releaseCost(*huge), TextureCache::kFrameWorkWithReleases);
    textures.purgeUnused();
    EXPECT_EQ(huge.get(), nullptr);
    ASSERT_NE(blue.get(), nullptr) << "left for the frames after";
    director.step(0);
    EXPECT_EQ(blue.get(), nullptr);
}

TEST_F(PictureFiles, PurgedAreLetGoUnderASteppedClockWhateverTheFramesWorkTook)
{
    // As a play steps it: what a frame lets go of follows from the frames, not from the machine's load.
    Clock::instance().setStepped(Clock::instance().nowMs());
    Weak<Texture> red = textures.load(path("red.png"));
    textures.purgeUnused();
    ASSERT_NE(red.get(), nullptr) << "left for the frames after";
    std::chrono::nanoseconds worked{};
    // The work is done within the frame stepped below. It spins on the thread's own time and not
    // on wall time, so it uses up the allowance even when the machine is busy with something else.
    // The variable is captured by reference and has to live until that step is over.
    runOnEngineThread([&worked] {
        const auto start = threadTime();
        while (worked <= TextureCache::kFrameWorkWithReleases)
            worked = threadTime() - start;
    });
    director.step(1.f / 60);
    ASSERT_GT(worked, TextureCache::kFrameWorkWithReleases) << "the frame took longer than any that lets go";
    EXPECT_EQ(red.get(), nullptr);
}

TEST_F(PictureFiles, UnderASteppedClockAFrameLetsGoOfWhatAMeanFramesWorkAndDrawingLeaveIt)
{
    // A stepped clock reads no work, yet a session's frame lets go only of what its own work leaves it.
    Clock::instance().setStepped(Clock::instance().nowMs());
    Image(560, 560, colors::Red).save(path("large.png"));
    Image(560, 560, colors::Blue).save(path("other.png"));
    Weak<Texture> large = textures.load(path("large.png"));
    Weak<Texture> other = textures.load(path("other.png"));
    // Without this the result would prove nothing: both textures fit into the full allowance, so
    // the fact that just one goes in a frame comes from the part set aside for the frame's other
    // work.
    ASSERT_LT(TextureCache::releaseCost(*large) * 2, TextureCache::kFrameWorkWithReleases)
        << "a frame that did nothing else would let go of both";
    textures.purgeUnused();
    director.step(1.f / 60);
    // Comparing the two tests for null with "not equal" is true when exactly one texture is gone;
    // which one is left open.
    EXPECT_NE(large.get() == nullptr, other.get() == nullptr) << "one of them in a frame";
    director.step(1.f / 60);
    EXPECT_EQ(large.get(), nullptr);
    EXPECT_EQ(other.get(), nullptr);
}

TEST_F(PictureFiles, PurgedThatNoFrameHadTheTimeToLetGoOfGoAtTheNextChangeOfScene)
{
    Weak<Texture> red = textures.load(path("red.png"));
    textures.purgeUnused();
    // An empty duration is no time at all, so nothing can go. It stands for a frame too busy to
    // free anything.
    textures.releaseSome({});
    ASSERT_NE(red.get(), nullptr);
    textures.purgeLongUnused();
    EXPECT_EQ(red.get(), nullptr);
}

TEST_F(PictureFiles, PurgedForAnOpeningWithTimeToSpareAreLetGoAtOnceWithThoseOfTheLastPurge)
{
    ASSERT_TRUE(Image(8, 8, colors::Blue).save(path("blue.png")));
    Weak<Texture> red = textures.load(path("red.png"));
    textures.setPurgeLimit(0);
    textures.purgeIfOverLimit();
    ASSERT_NE(red.get(), nullptr) << "waits for the next frame";

    Weak<Texture> blue = textures.load(path("blue.png"));
    Image(1024, 1024, colors::Red).save(path("large.png"));
    // Held by a strong reference, unlike the other two, so it must outlast the purge even though
    // the limit is 0.
    const Ref<Texture> large = textures.load(path("large.png"));
    // Frees what this purge forgets and also what the earlier one queued: red.png was forgotten
    // above and no frame has run since.
    textures.purgeIfOverLimit(TextureCache::Release::AtOnce);
    EXPECT_EQ(blue.get(), nullptr);
    EXPECT_EQ(red.get(), nullptr);
    EXPECT_EQ(textures.find("blue.png"), nullptr);
    EXPECT_EQ(textures.find("large.png"), large.get()) << "still in use";
}

TEST_F(PictureFiles, ThatTwoChangesOfSceneFindUnusedAreLetGoOverTheFramesAfterTheSecond)
{
    ASSERT_TRUE(Image(8, 8, colors::Blue).save(path("blue.png")));
    Image(512, 512, colors::Red).save(path("large.png"));
    scene->addChild(Sprite::create("large.png"));
    scene->addChild(Sprite::create("red.png"));
    Weak<Texture> large = textures.find("large.png");
    Weak<Texture> blue = textures.load(path("blue.png"));
    auto next = make<Scene>();
    next->addChild(Sprite::create("red.png"));
    // The fixture's own reference would keep the first scene alive after the change, and with it
    // the sprites that hold large.png and red.png.
    scene.reset();
    change(std::move(next));
    EXPECT_NE(textures.find("large.png"), nullptr) << "kept for a return to the screen before";

    auto last = make<Scene>();
    // The rule counts changes in a row at which a picture is unused. large.png was unused at the
    // first change and is shown again here, so its count starts afresh; blue.png reaches two;
    // red.png is at one.
    last->addChild(Sprite::create("large.png"));
    change(std::move(last));
    EXPECT_NE(textures.find("large.png"), nullptr) << "shown again";
    EXPECT_NE(textures.find("red.png"), nullptr) << "unused at this change only";
    EXPECT_EQ(textures.find("blue.png"), nullptr) << "unused at both, whatever the limit";
    ASSERT_NE(blue.get(), nullptr) << "let go in the frames after, not in the change's";
    director.step(0);
    EXPECT_EQ(blue.get(), nullptr);

    // Now red.png is unused for the second time running and goes, while large.png is at one again.
    // The change after this one brings large.png to two.
    change(make<Scene>());
    EXPECT_NE(textures.find("large.png"), nullptr);
    EXPECT_EQ(textures.find("red.png"), nullptr);
    change(make<Scene>());
    EXPECT_EQ(textures.find("large.png"), nullptr);
    EXPECT_NE(large.get(), nullptr);
    director.step(0);
    EXPECT_EQ(large.get(), nullptr);
}

TEST_F(PictureFiles, ThatAScreenLeftForGoodGoAtOnceWithTheNextChangeIfNobodyHoldsThem)
{
    ASSERT_TRUE(Image(8, 8, colors::Blue).save(path("blue.png")));
    ASSERT_TRUE(Image(8, 8, colors::Green).save(path("green.png")));
    Weak<Texture> red = textures.load(path("red.png"));
    Weak<Texture> green = textures.load(path("green.png"));
    auto next = make<Scene>();
    next->addChild(Sprite::create("blue.png"));
    // The list names one picture that the next scene shows and one that nobody holds. A request is
    // no order: use at the moment of the change decides. green.png is not listed and falls under
    // the usual rule.
    const std::vector<std::string> left{"red.png", "blue.png"};
    textures.forgetAtNextChange(left);
    director.replaceScene(next);
    next.reset();
    director.step(0);
    EXPECT_EQ(red.get(), nullptr) << "not left for the frames after";
    EXPECT_NE(textures.find("blue.png"), nullptr) << "shown by the next screen";
    EXPECT_NE(green.get(), nullptr) << "kept for a return, as any picture unused at one change";

    director.replaceScene(make<Scene>());
    director.step(0);
    EXPECT_NE(textures.find("blue.png"), nullptr) << "asked for one change only";
}

TEST_F(PictureFiles, ThatAScreenAsksToForgetOverFramesGoInTheFramesAfterTheNextChangeUnlessTheScreenAfterShowsThem)
{
    ASSERT_TRUE(Image(8, 8, colors::Blue).save(path("blue.png")));
    Image(512, 512, colors::Red).save(path("large.png"));
    scene->addChild(Sprite::create("large.png"));
    scene->addChild(Sprite::create("blue.png"));
    Weak<Texture> large = textures.find("large.png");
    const std::vector<std::string> shownHere{"large.png", "blue.png"};
    // Released over frames, the picture leaves the lookup at the change, but its memory goes in a
    // later step. Without the request it would have stayed in the lookup, since it is unused at
    // one change so far.
    textures.forgetAtNextChange(shownHere, TextureCache::Release::OverFrames);
    auto next = make<Scene>();
    next->addChild(Sprite::create("blue.png"));
    scene.reset();
    change(std::move(next));
    EXPECT_EQ(textures.find("large.png"), nullptr) << "not kept for a return, as the rule of two changes would";
    EXPECT_NE(textures.find("blue.png"), nullptr) << "shown by the screen after";
    ASSERT_NE(large.get(), nullptr) << "let go in the frames after, not in the change's";
    director.step(0);
    EXPECT_EQ(large.get(), nullptr);

    change(make<Scene>());
    EXPECT_NE(textures.find("blue.png"), nullptr) << "asked for one change only, and unused at this one alone";
}

TEST_F(PictureFiles, ThatAScreenAsksToForgetSparingTheAtlasGoButForThoseThatTheAtlasHolds)
{
    // The atlas check needs a surface: pictures are offered a place there when they are uploaded.
    createSurface();
    ASSERT_TRUE(Image(1100, 4, colors::Blue).save(path("wide.png")));
    for (const auto release : {TextureCache::Release::AtOnce, TextureCache::Release::OverFrames}) {
        SCOPED_TRACE(release == TextureCache::Release::AtOnce ? "at once" : "over frames");
        Weak<Texture> red = textures.load(path("red.png"));
        Weak<Texture> wide = textures.load(path("wide.png"));
        ASSERT_TRUE(Renderer::instance().isInAtlas(*red)) << "offered a place as it was uploaded";
        ASSERT_FALSE(Renderer::instance().isInAtlas(*wide)) << "wider than a page";
        const std::vector<std::string> shown{"red.png", "wide.png"};
        // Sparing the atlas leaves red.png out of the request because its pixels lie in an atlas
        // page. wide.png has a texture of its own and goes as asked.
        textures.forgetAtNextChange(shown, release, TextureCache::Atlas::Spared);
        change(make<Scene>());
        EXPECT_EQ(textures.find("wide.png"), nullptr);
        EXPECT_NE(textures.find("red.png"), nullptr) << "left to the usual rule";
        director.step(0);
        EXPECT_EQ(wide.get(), nullptr);

        // This second change and the step after it also clear the way for the next round, which
        // has to load both pictures afresh.
        change(make<Scene>());
        EXPECT_EQ(textures.find("red.png"), nullptr) << "unused at two changes";
        director.step(0);
    }
}

TEST_F(PictureFiles, AChangeAskedToForgetAllThatIsUnusedTellsWhichTheUsualRuleWouldHaveKept)
{
    ASSERT_TRUE(Image(8, 8, colors::Blue).save(path("blue.png")));
    Weak<Texture> blue = textures.load(path("blue.png"));
    auto map = make<Scene>();
    map->addChild(Sprite::create("red.png"));
    change(std::move(map));
    ASSERT_NE(blue.get(), nullptr);
    EXPECT_TRUE(textures.forgottenForAReturn().empty());

    // At the coming change blue.png is unused for the second time and would go in any case, while
    // red.png is unused for the first time and would have stayed. The list of those forgotten for
    // a return therefore holds red.png alone.
    textures.forgetAllUnusedAtNextChange();
    change(make<Scene>());
    EXPECT_EQ(textures.find("red.png"), nullptr);
    EXPECT_EQ(blue.get(), nullptr) << "let go at once";
    EXPECT_THAT(textures.forgottenForAReturn(), ElementsAre("red.png")) << "blue.png was unused at the change before";

    Weak<Texture> again = textures.load("red.png");
    change(make<Scene>());
    EXPECT_NE(again.get(), nullptr) << "the usual rule again";
    EXPECT_TRUE(textures.forgottenForAReturn().empty());
}

TEST_F(PictureFiles, OneForgottenByNameGoesOnlyIfNobodyHoldsIt)
{
    Image(1024, 1024, colors::Red).save(path("huge.png"));
    Weak<Texture> huge = textures.load(path("huge.png"));
    const auto sprite = Sprite::create("red.png");
    // The sprite holds red.png, so the same call that drops huge.png must leave this one in place.
    textures.forgetIfUnused("red.png");
    textures.forgetIfUnused("huge.png");
    EXPECT_EQ(textures.find("red.png"), sprite->texture());
    EXPECT_EQ(huge.get(), nullptr) << "too large for any frame to let go of";

    Image(64, 64, colors::Red).save(path("small.png"));
    Weak<Texture> small = textures.load(path("small.png"));
    // A picture of 64 by 64 is small enough to wait for a frame, so its going without one is due
    // to the argument.
    textures.forgetIfUnused("small.png", TextureCache::Release::AtOnce);
    EXPECT_EQ(small.get(), nullptr) << "asked to go at once";
}

TEST_F(PictureFiles, AReadThatMissesLetsGoFirstOfWhatPurgesBeforeItsFrameLeftForTheFramesAfter)
{
    for (const char* name : {"blue.png", "green.png", "gold.png"})
        ASSERT_TRUE(Image(8, 8, colors::Blue).save(path(name)));
    const std::pair<const char*, std::function<void(const char*)>> reads[] = {
        {"load", [&](const char* file) { textures.load(file); }},
        {"loadAsync", [&](const char* file) { textures.loadAsync(file, scene, [](Texture*) {}); }},
        {"decodeAsync", [&](const char* file) { textures.decodeAsync(file, scene, [](std::optional<Image>) {}); }},
        {"decodeAsync, keeping a part",
         [&](const char* file) {
             textures.decodeAsync<int>(
                 file, scene, &Image::width, [](int) { return 4; }, [](std::optional<int>) {});
         }},
    };
    for (const auto& [name, read] : reads) {
        // Each round starts from an empty cache. A blue.png or gold.png left by the round before
        // would turn the reads below into hits, which let go of nothing.
        textures.removeUnused();
        Weak<Texture> red = textures.load("red.png");
        Weak<Texture> green = textures.load("green.png");
        textures.purgeUnused();
        read("blue.png");
        ASSERT_NE(red.get(), nullptr) << name << ": forgotten in the reading frame";
        // Frees nothing for want of time, but ends the frame of the purge: from here on red.png
        // counts as left over from an earlier frame, and a read that misses may free it.
        textures.releaseSome({});
        EXPECT_EQ(textures.load("green.png"), green.get()) << name << ": taken back, which reads nothing";
        ASSERT_NE(red.get(), nullptr) << name;

        // gold.png is not cached, so this read misses and frees red.png before it brings in more.
        // green.png was taken back above and stays.
        read("gold.png");
        EXPECT_EQ(red.get(), nullptr) << name;
        EXPECT_EQ(textures.find("green.png"), green.get()) << name;
        // Background reads are brought to their end here, so that no result of this round arrives
        // in the next.
        textures.waitForDecoding();
        director.step(0);
    }
}

TEST_F(PictureFiles, WhatTheWorkerReadLetsGoAsItIsHandedOverOfWhatPurgesBeforeLeft)
{
    ASSERT_TRUE(Image(8, 8, colors::Blue).save(path("blue.png")));
    const std::pair<const char*, std::function<void()>> reads[] = {
        {"loadAsync", [&] { textures.loadAsync("blue.png", scene, [](Texture*) {}); }},
        {"decodeAsync", [&] { textures.decodeAsync("blue.png", scene, [](std::optional<Image>) {}); }},
        {"decodeAsync, keeping a part",
         [&] {
             textures.decodeAsync<int>(
                 "blue.png", scene, &Image::width, [](int) { return 4; }, [](std::optional<int>) {});
         }},
    };
    for (const auto& [name, read] : reads) {
        textures.removeUnused();
        Weak<Texture> red = textures.load("red.png");
        textures.purgeUnused();
        read();
        // The purge's frame ends after the read was asked for, so the request itself had nothing
        // to free. That is left to the moment when the result is handed over.
        textures.releaseSome({});
        textures.waitForDecoding();
        // The worker has finished by now, yet the texture lives: freeing happens in the
        // handed-over work run next, not in the worker's reading.
        ASSERT_NE(red.get(), nullptr) << name;
        runHandedOverWork();
        EXPECT_EQ(red.get(), nullptr) << name;
    }

    // Here the forgotten picture is itself the one decoded. Marked as the pixels of a cached
    // texture, the read does not count as new memory and frees nothing on arrival.
    Weak<Texture> red = textures.load("red.png");
    textures.purgeUnused();
    textures.releaseSome({});
    textures.decodeAsync(
        "red.png", scene, [](std::optional<Image>) {}, TextureCache::Pixels::OfACachedTexture);
    textures.waitForDecoding();
    runHandedOverWork();
    EXPECT_NE(red.get(), nullptr) << "read again to be placed elsewhere";
}

TEST_F(PictureFiles, ADecodingThatKeepsAPartHandsOverWhatItKeptOrNothingForAMissingFile)
{
    ASSERT_TRUE(Image(8, 3, colors::Blue).save(path("blue.png")));
    std::vector<std::optional<int>> kept;
    // The picture is 8 by 3, so a kept height of 3 cannot be mistaken for its width. The missing
    // file still gets its call, with an empty optional, and the results come in the order asked.
    const auto keepHeight = [](const Image& picture) { return picture.height(); };
    for (const char* file : {"blue.png", "missing.png"})
        textures.decodeAsync<int>(
            file, scene, keepHeight, [](int) { return 4; }, [&](std::optional<int> height) { kept.push_back(height); });
    textures.waitForDecoding();
    runHandedOverWork();
    EXPECT_EQ(kept, (std::vector<std::optional<int>>{3, std::nullopt}));
    EXPECT_EQ(textures.find("blue.png"), nullptr) << "no texture is made";
}

TEST_F(PictureFiles, ThoseUnusedAtTheChangeBeforeTooCanGoBeforeTheNextScreenIsBuilt)
{
    ASSERT_TRUE(Image(8, 8, colors::Blue).save(path("blue.png")));
    ASSERT_TRUE(Image(8, 8, colors::Green).save(path("green.png")));
    Weak<Texture> blue = textures.load(path("blue.png"));
    auto map = make<Scene>();
    map->addChild(Sprite::create("red.png"));
    change(std::move(map));
    // Loaded after the change, so this one has not yet been found unused at any. blue.png was
    // there at the change with nobody holding it, which is what sets the two apart in the call
    // below.
    Weak<Texture> green = textures.load(path("green.png"));
    ASSERT_NE(blue.get(), nullptr) << "kept for a return";

    textures.letGoOfLongUnused();
    EXPECT_EQ(blue.get(), nullptr);
    EXPECT_NE(textures.find("red.png"), nullptr) << "shown";
    EXPECT_EQ(textures.find("green.png"), green.get()) << "unused since the last change only";
}

TEST_F(PictureFiles, RemovingTheUnusedLetsGoAtOnceOfWhatAPurgeLeftForTheFramesAfter)
{
    Image(512, 512, colors::Red).save(path("large.png"));
    Weak<Texture> large = textures.load(path("large.png"));
    textures.purgeUnused();
    ASSERT_NE(large.get(), nullptr) << "left for the frames after";

    // No frame is stepped in between, so the release must come from this call, even though the
    // texture had already left the lookup.
    textures.removeUnused();
    EXPECT_EQ(large.get(), nullptr);
}

TEST_F(PictureFiles, LoadedInTheBackgroundArriveInAFrameUnlessTheOwnerIsGone)
{
    std::vector<Texture*> arrived;
    const auto note = [&](Texture* texture) { arrived.push_back(texture); };
    // The owner is a temporary that nobody else holds, so it is gone by the end of this statement
    // and its callback must not run. The missing file, whose owner lives, does get its call, with
    // null.
    textures.loadAsync("red.png", make<Node>(), note);
    textures.loadAsync("red.png", scene, note);
    textures.loadAsync("gone.png", scene, note);
    textures.waitForDecoding();
    // Decoding has ended but nothing is delivered outside a frame; callers can count on their
    // callback coming during a step.
    EXPECT_TRUE(arrived.empty());
    director.step(0);
    EXPECT_THAT(arrived, ElementsAre(textures.load("red.png"), nullptr));
}

TEST_F(PictureFiles, LargeOnesLoadedInTheBackgroundComeAFewAFrameInTurnAndALoadMeanwhileTakesTheirPixels)
{
    for (const char* name : {"a.png", "b.png", "c.png", "d.png", "e.png"})
        Image(8, 8, colors::Blue).save(path(name));
    std::vector<std::string> arrived;
    // A picture is large when it has more pixels than this, not as many: red.png has exactly 32
    // and counts as small, the others have 64. Two large ones may come in a frame.
    const TextureCache::LargeUploads large{.pixels = 8 * 4, .aFrame = 2};
    for (const char* name : {"a.png", "b.png", "c.png", "red.png", "d.png"})
        textures.loadAsync(
            name, scene, [&arrived, name](Texture* texture) { arrived.emplace_back(texture ? name : "-"); }, large);
    textures.loadAsync(
        "e.png", make<Node>(), [&arrived](Texture*) { arrived.emplace_back("e.png"); }, large);
    textures.waitForDecoding();
    director.step(0);
    EXPECT_THAT(arrived, ElementsAre("a.png", "b.png", "red.png")) << "the small one comes as it is decoded";

    // A reference to the running count, with a copy taken beside it; the load must leave the two
    // equal.
    const int& decodedHere = textures.statistics().decodedHere;
    const int before = decodedHere;
    // The load makes the texture early out of turn, but the callback of d.png still waits for its
    // place after c.png.
    ASSERT_TRUE(textures.load("d.png"));
    EXPECT_EQ(decodedHere, before) << "from the pixels that wait";
    director.step(0);
    EXPECT_THAT(arrived, ElementsAre("a.png", "b.png", "red.png", "c.png", "d.png"));
    director.step(0);
    EXPECT_EQ(textures.find("e.png"), nullptr) << "its owner went while it waited";
}

// Sent whole, a card's picture took a frame of the software driver 1.2 to 2 ms.
TEST_F(PictureFiles, LargeOnesSentInBandsComeWithTheirLastBandAndADrawMeanwhileSendsTheRest)
{
    createSurface();
    Image tall(8, 10, colors::Blue);
    // Rows 0 to 5 stay blue and 6 to 9 turn green, so the first and the last band differ in colour
    // and a band that was lost or misplaced would show.
    for (int row = 6; row < 10; ++row)
        for (int column = 0; column < 8; ++column)
            tall.at(column, row) = colors::Green;
    tall.save(path("tall.png"));
    tall.save(path("twin.png"));
    std::vector<Texture*> arrived;
    const auto note = [&arrived](Texture* texture) { arrived.push_back(texture); };
    // Ten rows in bands of four make three sends, of 4, 4 and 2 rows, after a first upload that
    // only makes the texture. The large picture thus takes four frames, and its callback waits for
    // the last.
    const TextureCache::LargeUploads large{.pixels = 8 * 4, .aFrame = 1, .rows = 4};
    textures.loadAsync("tall.png", scene, note, large);
    textures.loadAsync("red.png", scene, note, large);
    textures.waitForDecoding();
    const int& uploads = Renderer::instance().statistics().textureUploads;
    const auto framesUploads = [&] {
        const int before = uploads;
        director.step(0);
        return uploads - before;
    };
    EXPECT_EQ(framesUploads(), 2) << "the large one made empty, and the small one whole";
    Texture* texture = textures.find("tall.png");
    ASSERT_TRUE(texture);
    EXPECT_TRUE(texture->isPartlySent());
    EXPECT_THAT(arrived, ElementsAre(textures.find("red.png")));
    for (int band = 1; band <= 2; ++band) {
        EXPECT_EQ(framesUploads(), 1) << band;
        EXPECT_EQ(arrived.size(), 1u) << band;
    }
    EXPECT_EQ(framesUploads(), 1) << "the last two rows";
    EXPECT_THAT(arrived, ElementsAre(textures.find("red.png"), texture));
    EXPECT_FALSE(texture->isPartlySent());
    EXPECT_EQ(framesUploads(), 0);

    const auto sprite = Sprite::create("tall.png");
    // With the anchor at the lower left corner the picture's row is 9 less the height of the pixel
    // on the stage: height 9 reads row 0, blue, and height 1 reads row 8, green.
    sprite->setAnchor({0, 0});
    scene->addChild(sprite);
    EXPECT_THAT(pixelAt(1, 9), IsColor(colors::Blue)) << "the picture's top row";
    EXPECT_THAT(pixelAt(1, 1), IsColor(colors::Green));

    textures.loadAsync("twin.png", scene, note, large);
    textures.waitForDecoding();
    // One frame has made the twin without sending a row. The green pixel read below lies in its
    // last band, so it can be right only if drawing sent what was missing.
    director.step(0);
    ASSERT_TRUE(textures.find("twin.png") && textures.find("twin.png")->isPartlySent());
    sprite->setTexture(textures.find("twin.png"));
    EXPECT_THAT(pixelAt(1, 1), IsColor(colors::Green)) << "the draw sent the rows that had not gone";
    EXPECT_FALSE(textures.find("twin.png")->isPartlySent());
    // The draw completed the texture but did not call back; the callback still comes in a frame.
    director.step(0);
    EXPECT_EQ(arrived.back(), textures.find("twin.png"));
}

TEST_F(PictureFiles, DecodedAheadAreCachedOnlyByTheirFirstLoadAndOnlyWhileTheirOwnerLives)
{
    Image(8, 4, colors::Blue).save(path("blue.png"));
    textures.decodeAhead(std::vector<std::string>{"red.png"}, scene);
    textures.decodeAhead(std::vector<std::string>{"blue.png"}, make<Node>());
    textures.waitForDecoding();
    director.step(0);
    EXPECT_EQ(textures.find("red.png"), nullptr);
    // Changed since, the files show what each load reads: what was decoded ahead, or the file as it is now.
    for (const char* name : {"red.png", "blue.png"})
        Image(2, 2, colors::Green).save(path(name));
    const int& decodedHere = textures.statistics().decodedHere;
    const int before = decodedHere;
    // A width of 8 can only come from the pixels decoded ahead, as the file is 2 by 2 by now.
    // blue.png lost its pixels with its owner and is read from the new file.
    EXPECT_EQ(textures.load("red.png")->width(), 8);
    EXPECT_EQ(decodedHere, before);
    EXPECT_EQ(textures.load("blue.png")->width(), 2);
    // Pixels decoded ahead serve one load. Once the texture is removed, the next load has to read
    // the file, which with blue.png makes two decodings.
    textures.remove(textures.find("red.png"));
    EXPECT_EQ(textures.load("red.png")->width(), 2);
    EXPECT_EQ(decodedHere, before + 2);
}

TEST_F(PictureFiles, OnTheirWayAheadAreHandedToTheBackgroundLoadsAskedMeanwhileEvenIfTheirOwnerIsGone)
{
    auto owner = make<Node>();
    textures.decodeAhead(std::vector<std::string>{"red.png"}, owner);
    textures.waitForDecoding();
    // The worker is done, but its result has not been handed over by a frame, so the picture still
    // counts as unread. The loads asked for below fall into this gap.
    EXPECT_EQ(textures.readinessOf("red.png"), TextureCache::Readiness::Unread);
    // Changed since, the file shows whether a load read it again.
    Image(2, 2, colors::Green).save(path("red.png"));
    std::vector<Texture*> arrived;
    for (int load = 0; load < 2; ++load)
        textures.loadAsync("red.png", scene, [&](Texture* texture) { arrived.push_back(texture); });
    owner.reset();
    // Another read ahead drops what gone owners asked for, but what a load awaits stays.
    textures.decodeAhead(std::vector<std::string>{"red.png"}, scene);
    textures.waitForDecoding();
    director.step(0);
    ASSERT_THAT(arrived, ElementsAre(testing::NotNull(), textures.find("red.png")));
    // The old width shows that both loads were served by the decoding already under way; a second
    // read would have found the new picture, 2 wide.
    EXPECT_EQ(arrived[0]->width(), 8);
    EXPECT_EQ(arrived[1], arrived[0]);
    EXPECT_EQ(textures.readinessOf("red.png"), TextureCache::Readiness::Cached);
}

TEST_F(PictureFiles, DecodedAheadAreReadyOnceHandedOverAndCachedOnesAreDecodedAgainOnlyIfAskedAndHeldByNoOneElse)
{
    using enum TextureCache::Readiness;
    using enum TextureCache::IfCached;
    Image(8, 4, colors::Blue).save(path("blue.png"));
    // Each round pairs a way of treating cached pictures with the state expected of red.png, which
    // the cache alone holds. blue.png is held by a reference here and must stay unread in both
    // rounds.
    for (const auto& [ifCached, red] : {std::pair(Skip, Unread), std::pair(DecodeUnlessHeld, DecodedAhead)}) {
        SCOPED_TRACE(ifCached == Skip ? "skipped" : "decoded unless held");
        textures.clear();
        textures.load("red.png");
        const Ref<Texture> blue = textures.load("blue.png");
        const auto owner = make<Node>();
        textures.decodeAhead(std::vector<std::string>{"red.png", "blue.png"}, owner, ifCached);
        EXPECT_EQ(textures.readinessOf("red.png"), Cached);
        textures.waitForDecoding();
        director.step(0);
        // While a texture is cached the answer is Cached, whatever else waits. Taking it out shows
        // whether pixels decoded ahead lie behind it.
        for (const char* name : {"red.png", "blue.png"})
            textures.remove(textures.find(name));
        EXPECT_EQ(textures.readinessOf("red.png"), red);
        EXPECT_EQ(textures.readinessOf("blue.png"), Unread);
    }
}

TEST_F(PictureFiles, ThatWereAskedForBeforeTheCacheWasEmptiedAreDroppedAsTheyArrive)
{
    int arrivals = 0;
    textures.loadAsync("red.png", scene, [&](Texture*) { ++arrivals; });
    // Emptying the cache also cancels the read in flight: its owner still lives, yet the callback
    // is not run and no texture appears.
    textures.clear();
    textures.waitForDecoding();
    director.step(0);
    EXPECT_EQ(arrivals, 0);
    EXPECT_EQ(textures.find("red.png"), nullptr);
}

TEST_F(PictureFiles, DescribeSheetsAndParticles)
{
    writeSheet("red.plist", "{{2,1},{4,3}}");
    ASSERT_TRUE(frames.addSheet("red.plist"));
    const auto gem = Sprite::createWithFrame("gem");
    // The string gives position, then size: {{2,1},{4,3}} is x 2, y 1, width 4 and height 3.
    EXPECT_EQ(gem->textureRect(), Rect(2, 1, 4, 3));
    EXPECT_EQ(gem->texture(), textures.find("red.png"));
    // The sprite copied what it needs from the frame, so removing the sheet ends the lookup by
    // name and leaves the sprite as it was.
    frames.removeSheet("red.plist");
    EXPECT_EQ(frames.find("gem"), nullptr);
    EXPECT_EQ(gem->textureRect(), Rect(2, 1, 4, 3));
    ASSERT_TRUE(frames.addSheet("red.plist"));
    EXPECT_NE(frames.find("gem"), nullptr);

    // The list gives no emission rate, so it follows from the others: 30 particles living 1.5
    // seconds need 20 a second. The colour is read as hex pairs in the order red, green, blue,
    // alpha, so ff800040 is 255, 128, 0, 64, and the gravity not named stays 0.
    writeList("sparks.plist", "<key>maxParticles</key><integer>30</integer><key>life</key><real>1.5</real>"
                              "<key>speedVariance</key><real>4</real><key>gravityY</key><real>-9</real>"
                              "<key>endColor</key><string>ff800040</string><key>additive</key><true/>");
    const auto sparks = ParticleSystem::create("sparks.plist");
    EXPECT_EQ(sparks->settings().emissionRate, 20);
    EXPECT_EQ(sparks->settings().speed.variance, 4);
    EXPECT_EQ(sparks->settings().gravity, Vec2(0, -9));
    EXPECT_EQ(sparks->settings().endColor, (Color{255, 128, 0, 64}));
    EXPECT_EQ(sparks->blend(), Blend::additive());
}

} // namespace
} // namespace engine
