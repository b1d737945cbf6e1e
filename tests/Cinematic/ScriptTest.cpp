/*
 * Plays tutorial scripts written as XML into a temporary directory, and checks which step waits,
 * what moves it on, what is on the screen and what is saved at the end. A test hands its steps to
 * play, which writes the file, has the proxy read it and then sends the notification that runs it,
 * in that order. From there, taps, passing time and reported events drive the script until the
 * global running flag falls and the completion observer has counted. Much is checked by counting
 * the notifications sent to other modules. The last tests take a scripted fight from a JSON file,
 * and open the help pages in two sizes of window.
 */
#include "support/GameTest.h"

#include "Cinematic/CinematicNotifications.h"
#include "Cinematic/Model/CinematicFightGuideData.h"
#include "Cinematic/Model/CinematicProxy.h"
#include "Cinematic/View/BeginMovieLayer.h"
#include "Cinematic/View/GuideLayers.h"
#include "Cinematic/View/GuideTipContainer.h"
#include "Cinematic/View/GuideTipLayers.h"
#include "Cinematic/View/StoryBeginLayer.h"
#include "Common/UI/PopupLayer.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Main/Global.h"
#include "Quest/View/LevelButton.h"
#include "Tactic/Model/TacticProxy.h"
#include "engine/io/FileSystem.h"
#include "engine/io/NotificationCenter.h"
#include "engine/render/TextureCache.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "engine/widget/ScrollView.h"
#include "proto/dungeon.h"
#include "support/TableRows.h"

#include <filesystem>
#include <fstream>

using namespace engine;
using Names = CinematicNotifications;

namespace {

// Tapped where the place of a touch does not matter, or where it has to miss the highlight of a
// mask.
constexpr Vec2 kNowhere{600, 600};

template <class T>
std::vector<const T*> onStage(const Node& scene)
{
    // Looks at the direct children alone and keeps their order, which some tests use to tell an
    // older layer from a newer one. The pointers own nothing and are good just as long as the
    // scene keeps those children.
    std::vector<const T*> found;
    for (const Node* child : scene.children())
        if (const auto* typed = dynamic_cast<const T*>(child))
            found.push_back(typed);
    return found;
}

/// Stands for the screen under the tutorial's layers, and notes where each touch reaches it.
class TouchProbe : public Layer {
public:
    TouchProbe() { enableTouches(0); }
    bool onTouchBegan(Touch& touch) override
    {
        // The location is noted as it arrives, after a mask above has moved it, and not where the
        // test tapped.
        reached.push_back(touch.location());
        return true;
    }

    std::vector<Vec2> reached;
};

class Script : public GameTest {
protected:
    // The temporary directory has to be on the search path before a script is read, as the scripts
    // are written there. Trigger 1 is the starting point of the main sequence: tests that finish a
    // main script expect a progress of 2.
    Script()
    {
        FileSystem::instance().addSearchPath(files.path().string() + "/");
        std::filesystem::create_directories(files.path() / "config/cinematic");
        tutorials().setCurTrigger(1);
        NotificationCenter::instance().addObserver(scene, "cinematicCompleted", [this](auto&) { ++completions; });
    }

    static CinematicProxy& tutorials() { return proxy<CinematicProxy>(); }
    static void tell(const char* name) { mvc::send(ModuleNames::CINEMATIC, name); }
    void write(const char* name, std::string_view text)
    {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before anything reads it.
        std::ofstream(files.path() / "config/cinematic" / name) << text;
    }
    // The same file is overwritten each time, so a test can play several scripts in a row. Steps
    // that do not wait run within this call, which lets tests check their effects right after it.
    void play(std::string_view steps)
    {
        write("test.xml", fmt::format("<script>{}</script>", steps));
        tutorials().readCinematicData("test");
        tell(Names::EXECUTE);
    }
    // The count is not reset between scripts, so this holds after the first script of a test to
    // end. Tests that play another one check just the running flag for it.
    void expectEndedOnce() const
    {
        EXPECT_FALSE(Global::g_isCinematicRunning);
        EXPECT_EQ(completions, 1);
    }
    /// A dialogue asks for the pictures it will show in the frame after the one that opens it: lets that frame pass,
    /// the worker decode them and the next frame take them in.
    /// The pictures come one a frame, each asked for once the one before has come.
    void letPicturesAheadDecode()
    {
        // An upper limit on the pictures a dialogue may ask for in these tests. A script that
        // needs more than 16 would leave the rest undecoded, and this number would have to grow.
        constexpr int kMostPictures = 16;
        run(0.1f);
        for (int picture = 0; picture < kMostPictures; ++picture) {
            TextureCache::instance().waitForDecoding();
            run(1.f / 60);
        }
    }

    TemporaryDirectory files;
    int completions = 0;
};

TEST(StepAttributes, AFlagPassesWhenItsValueBeginsTheWordTrue)
{
    const struct {
        const char* value;
        bool passes;
    } cases[] = {{"true", true}, {"tr", true}, {"", true}, {"TRUE", false}, {"false", false}, {"trueish", false}};
    // The value has to be a beginning of "true", in small letters. The empty value is one too,
    // which is why scripts here can write waitTouch="" to switch a flag on, while "trueish" is too
    // long. An attribute that is absent counts as false.
    for (const auto& [value, passes] : cases) {
        CinematicVO step;
        step.addParam("isKeyStep", value);
        EXPECT_EQ(step.checkBoolParam("isKeyStep"), passes) << '"' << value << '"';
    }
    EXPECT_FALSE(CinematicVO().checkBoolParam("isKeyStep"));
}

TEST_F(Script, AnEventThatStartsNoScriptDoesWhatItsSenderPutOff)
{
    int fallbacks = 0;
    CinematicVO event(CinematicEvent::Login, SceneId::Market);
    // What the sender would have done at once is handed over with the event. No script starts for
    // this one, so it has to be called, and exactly once.
    event.m_fallback = [&] { ++fallbacks; };
    mvc::send(ModuleNames::CINEMATIC, Names::CHECK_TRIGGER, event);
    EXPECT_EQ(fallbacks, 1);
    EXPECT_FALSE(Global::g_isCinematicRunning);
}

TEST_F(Script, AStepWaitsForItsOwnKindOfEventAndTheEndIsSaved)
{
    // The unknown action is passed over. The first opened screen means nothing to a step that
    // waits for a touch; the first touch ends that step, and the second means nothing to the step
    // that waits for a screen. The last opened screen then ends the script.
    play(R"(<NoSuchAction/><DialogAction waitTouch=""/><DialogAction waitEnter=""/>)");
    reportScreenOpened(SceneId::Home);
    reportGuidedTouch();
    reportGuidedTouch();
    EXPECT_TRUE(Global::g_isCinematicRunning);
    reportScreenOpened(SceneId::Home);
    expectEndedOnce();
    EXPECT_EQ(tutorials().getProgress(), 2);
}

TEST_F(Script, IfPassesOverStepsByAVariable)
{
    // count returns a reference that goes on rising as notifications are sent, so it has to be
    // taken before the script plays and can be read again later.
    const int& locks = count("quest", "lockMap");
    // With "speed" unset the values differ and 99 steps are passed over, more than there are, so
    // the script ends without a lock. With "2" they are equal, one step is passed over, and one of
    // the two locks is sent.
    const char* steps = R"(<IfAction key="speed" value="2" equal="1" unequal="99"/><LockMapAction/><LockMapAction/>)";
    play(steps);
    EXPECT_EQ(locks, 0);
    tutorials().updateVarable("speed", "2");
    play(steps);
    EXPECT_EQ(locks, 1);
}

TEST_F(Script, TheDelayOfAWaitThatAnEventHasEndedAdvancesNoOtherStep)
{
    play(R"(<WaitAction waitTime="1"/><WaitAction waitTime="3"/>)");
    // The touch ends the first wait at once, but its delay of one second is still due. Were it to
    // advance the script, the second wait would be over after the two seconds below. That wait
    // started at zero and ends by itself at three, within the 3.1 seconds run in all.
    reportGuidedTouch();
    run(2);
    EXPECT_TRUE(Global::g_isCinematicRunning);
    run(1.1f);
    expectEndedOnce();
}

TEST_F(Script, ADialogueNamesThePlayerIgnoresABrokenLineAndCanBeSkippedToTheEnd)
{
    player().m_name = "Ada";
    play(R"(<ShowGuideTipAction show="true" canSkip="true"/>
            <GuideTipAction head="owl" waitTouch="true" content="{$username}, oh {$username}"/>
            <GuideTipAction head="owl" waitTouch="true"/>
            <GuideTipAction head="owl" waitTouch="true" content="Never said"/>)");
    run(0.5f);
    EXPECT_TRUE(shows("Ada, oh Ada"));
    // This tap ends the first line. The second has no content but still waits for a touch, so the
    // script stands there when the skip button is tapped, and the last line never opens.
    tap(kNowhere);
    tap("skipButton");
    EXPECT_FALSE(shows("Never said"));
    expectEndedOnce();
}

TEST_F(Script, ADialogueHasThePicturesOfItsLinesDecodedBeforeTheyShow)
{
    // "{$userhead}" in a script stands for the player's own portrait, so its path is worked out
    // from the avatar as the game does it.
    const std::string portrait =
        CharacterSourceUtil::picturePath(PlayerResourceUtil::kHalf, static_cast<std::uint32_t>(player().m_avatar));
    const std::string later[] = {portrait, "NPC/pilgrim.png", "guide/road.png"};
    for (const std::string& picture : later) {
        ASSERT_TRUE(FileSystem::instance().exists(picture)) << picture;
        // Unless the cache is shown to be without the picture now, finding it later would not
        // prove that the dialogue had asked for it.
        ASSERT_EQ(TextureCache::instance().find(picture), nullptr) << picture;
    }
    play(R"(<ShowGuideTipAction show="true"/>
            <GuideTipAction head="owl" waitTouch="true" content="Hoo"/>
            <GuideTipAction head="{$userhead}" waitTouch="true" content="Me"/>
            <GuideTipAction head="pilgrim" waitTouch="true" content="Them"/>
            <GuideTipAction isImage="true" imagePath="guide/road.png" waitTouch="true"/>)");
    letPicturesAheadDecode();
    for (const std::string& picture : later)
        EXPECT_NE(TextureCache::instance().find(picture), nullptr) << picture;
    // The first line is still the one on show, so the other pictures were decoded ahead and not
    // when their lines opened.
    EXPECT_TRUE(shows("Hoo"));
    EXPECT_FALSE(shows("Them"));
}

TEST_F(Script, ADialogueBeforeAMaskHasTheMasksPicturesDecodedSoThatSkippingToItReadsNone)
{
    const std::vector<std::string> pictures = GuideLimitLayer::pictures();
    for (const std::string& picture : pictures)
        ASSERT_EQ(TextureCache::instance().find(picture), nullptr) << picture;

    // A dialogue with no mask to come leaves the mask's own pictures alone.
    play(R"(<ShowGuideTipAction show="true" canSkip="true"/>
            <GuideTipAction head="owl" waitTouch="true" content="Hoo"/>)");
    letPicturesAheadDecode();
    // The next script needs this picture out of the cache as well, since it checks that a coming
    // mask brings it in.
    EXPECT_EQ(TextureCache::instance().find(LevelButton::glowFirstPicture()), nullptr);
    tap("skipButton");

    play(R"(<ShowGuideTipAction show="true" canSkip="true"/>
            <GuideTipAction head="owl" waitTouch="true" content="Hoo"/>
            <GuideTipAction head="owl" waitTouch="true" content="Never said"/>
            <ShowGuideLimitAction show="true"/>
            <PlayGuideLimitAction timeline="begin1" isCycle="" waitTouch="true"/>)");
    letPicturesAheadDecode();
    for (const std::string& picture : pictures)
        EXPECT_NE(TextureCache::instance().find(picture), nullptr) << picture;
    // What the skip button sends, without the frames after it, in which the glow decodes its next pictures.
    const auto readBefore = TextureCache::instance().statistics().reading;
    tell(Names::SKIP_GUIDE_TIP_ACTIONS);
    EXPECT_NE(find<GuideLimitLayer>(), nullptr);
    // The mask exists now and the count of files read has not moved, so all it needed to open came
    // from the cache.
    EXPECT_EQ(TextureCache::instance().statistics().reading, readBefore);
    run(0.5f);
    EXPECT_FALSE(shows("Never said"));
}

TEST_F(Script, TheStoryHasItsCardAndItsSummoningDecodedBeforeTheirCue)
{
    const char* pictures[] = {"plist/card_dakuang.png", "plist/card_icons.png", "cards/Card/Card3573.jai22a",
                              "effects/Summon_one/PIC_00.jpg"};
    for (const char* picture : pictures) {
        ASSERT_TRUE(FileSystem::instance().exists(picture)) << picture;
        ASSERT_EQ(TextureCache::instance().find(picture), nullptr) << picture;
    }
    tell(Names::SHOW_STORY_BEGIN_LAYER);
    settle(0.5f);
    ASSERT_NE(find<StoryBeginLayer>(), nullptr);
    for (const char* picture : pictures)
        EXPECT_NE(TextureCache::instance().find(picture), nullptr) << picture;

    // No frame runs between the two readings of the counter, so a picture read in answer to the
    // cue itself would show here.
    const auto readBefore = TextureCache::instance().statistics().reading;
    tell(Names::PLAY_JINCHANZI_CG);
    EXPECT_EQ(TextureCache::instance().statistics().reading, readBefore);
}

TEST_F(Script, TheSkipButtonStandsJustBelowTheMiddleOfTheNewestLineWithinWhatATallPhoneShows)
{
    // An area of 640 by 960, with margins of 64 and 32 that would centre it in a window of 768 by
    // 1024.
    const Rect phone{64, 32, 640, 960};
    for (const char* bigMode : {"false", "true"}) {
        play(fmt::format(R"(<ShowGuideTipAction show="true" canSkip="true" isBigMode="{}"/>
                            <GuideTipAction head="owl" waitTouch="true" content="One"/>
                            <GuideTipAction head="owl" waitTouch="true" content="Two"/>
                            <GuideTipAction head="owl" waitTouch="true" content="Three"/>
                            <ShowGuideTipAction show="false"/>)",
                         bigMode));
        run(0.5f);
        // One tap brings the second line, so two bubbles are expected and the third line is still
        // to come when the skip button is used.
        tap(kNowhere);
        run(0.5f);
        std::vector<Rect> frames;
        for (const Node* child : onStage<GuideTipContainer>(*scene).at(0)->children())
            if (const auto* bubble = dynamic_cast<const GuideTipsLayer*>(child))
                frames.push_back(bubble->frameBox());
        ASSERT_EQ(frames.size(), 2u) << bigMode;
        // Earlier lines move up as new ones arrive, so the lowest frame is the newest.
        const Rect newest = std::ranges::min(frames, {}, &Rect::minY);
        const Rect skip = named(*scene, "skipButton")->worldBox();
        EXPECT_TRUE(phone.contains(skip.origin) && phone.contains({skip.maxX(), skip.maxY()})) << bigMode;
        // Y grows upwards. Together with the next check this puts the top of the button between 0
        // and 10 units under the bubble's lower edge.
        EXPECT_LE(skip.maxY(), newest.minY()) << bigMode;
        EXPECT_GT(skip.maxY(), newest.minY() - 10) << bigMode;
        EXPECT_NEAR(skip.center().x, newest.center().x, 1) << bigMode;
        tap("skipButton");
        // The dialogue has to be gone before the loop plays the next mode, as that pass takes the
        // first container it finds on the stage.
        run(2);
        EXPECT_FALSE(shows("Three")) << bigMode;
        EXPECT_TRUE(onStage<GuideTipContainer>(*scene).empty()) << bigMode;
    }
}

TEST_F(Script, EarlierLinesDimTheOlderTheyAre)
{
    // Low enough on the screen for the oldest to stay below the title bar.
    play(R"(<ShowGuideTipAction show="true"/>
            <GuideTipAction head="owl" waitTouch="true" tipOffsetY="-400" content="One"/>
            <GuideTipAction head="owl" waitTouch="true" tipOffsetY="-400" content="Two"/>
            <GuideTipAction head="owl" waitTouch="true" tipOffsetY="-400" content="Three"/>
            <GuideTipAction head="owl" waitTouch="true" tipOffsetY="-400" content="Four"/>)");
    for (int line = 0; line < 3; ++line) {
        run(0.5f);
        tap(kNowhere);
    }
    const auto* dialogue = onStage<GuideTipContainer>(*scene).at(0);
    std::vector<int> portraits;
    for (const Node* child : dialogue->children())
        if (dynamic_cast<const GuideTipsLayer*>(child))
            for (const Node* part : child->children())
                if (part->name() == "npcImg")
                    portraits.push_back(part->opacity());
    // From the oldest line to the newest. The last two keep full opacity, and each one before them
    // loses 20: 235, then 215.
    EXPECT_THAT(portraits, testing::ElementsAre(215, 235, 255, 255));
}

TEST_F(Script, EarlierLinesThatWouldRiseOverTheTitleBarFadeAway)
{
    std::string lines = R"(<ShowGuideTipAction show="true"/>)";
    for (int line = 0; line < 8; ++line)
        lines += fmt::format(R"(<GuideTipAction head="owl" waitTouch="true" content="Line {}"/>)", line);
    play(lines);
    for (int line = 0; line < 7; ++line) {
        run(0.5f);
        tap(kNowhere);
    }
    // Lets the movement and the fading finish, so that the opacities below are final values and
    // not ones caught halfway.
    run(2);
    const auto* dialogue = onStage<GuideTipContainer>(*scene).at(0);
    std::vector<std::pair<float, int>> shown; // the top of each line, and how opaque its portrait is
    for (const Node* child : dialogue->children())
        if (const auto* line = dynamic_cast<const GuideTipsLayer*>(child))
            for (const Node* part : child->children())
                if (part->name() == "npcImg")
                    shown.emplace_back(line->position().y + line->visibleHeight(), part->opacity());
    ASSERT_EQ(shown.size(), 8U);
    // A line whose top is above three quarters of the height must be wholly transparent, and any
    // other must still be seen. At a height of 1024 the limit is 768.
    const float highest = 0.75f * static_cast<float>(Global::g_curHeight);
    EXPECT_GT(shown.front().first, highest) << "the oldest line has risen far";
    for (const auto& [top, opacity] : shown)
        EXPECT_EQ(opacity == 0, top > highest) << top;
    EXPECT_EQ(shown[6].second, 255) << "the line before the last";
}

TEST_F(Script, TheGreyBehindADialogueComesWithTheFirstLineThatIsNotATipAndHidesForOneLine)
{
    play(R"(<ShowGuideTipAction show="true"/>
            <GuideTipAction head="owl" waitTouch="true" isLimitTip="true" content="One"/>
            <GuideTipAction head="owl" waitTouch="true" hideGrayBack="true" content="Two"/>
            <GuideTipAction head="owl" waitTouch="true" content="Three"/>)");
    // Gives one entry for each grey layer in the dialogue. An empty list means that none has been
    // made yet, which differs from a single false, a layer that exists but is hidden.
    const auto greys = [this] {
        std::vector<bool> shown;
        for (const Node* child : onStage<GuideTipContainer>(*scene).at(0)->children())
            if (dynamic_cast<const ColorLayer*>(child))
                shown.push_back(child->isVisible());
        return shown;
    };
    run(0.5f);
    EXPECT_THAT(greys(), testing::IsEmpty());
    tap(kNowhere);
    // The second line is no tip, so the layer is made now, but that line also asks for it to be
    // hidden. The third line asks for nothing and gets it back.
    EXPECT_THAT(greys(), testing::ElementsAre(false));
    run(0.5f);
    tap(kNowhere);
    EXPECT_THAT(greys(), testing::ElementsAre(true));
}

TEST_F(Script, ADialogueThatIsStillVanishingLeavesTheNextOneAlone)
{
    // The old dialogue is told to vanish with an animation, and the new one opens in the same call
    // to play. Both exist for a while, and when the old one is finally removed the new one must
    // not go with it.
    play(R"(<ShowGuideTipAction show="true" isBigMode="true" disapearAm="true"/>
            <GuideTipAction head="owl" content="Old"/>
            <ShowGuideTipAction show="false"/>
            <ShowGuideTipAction show="true"/>
            <GuideTipAction head="owl" waitTouch="true" content="New"/>)");
    run(2);
    EXPECT_FALSE(shows("Old"));
    EXPECT_TRUE(shows("New"));
}

TEST_F(Script, TheMaskPassesOnlyItsHighlightAndMovesTheTouchOntoTheButton)
{
    int clicks = 0;
    const auto button = Button::create("theme/plus.png");
    button->setPosition(180, 554);
    button->clicked.connect(scene, [&](Control*) { ++clicks; });
    scene->addChild(button);
    play(R"(<ShowGuideLimitAction show="true"/>
            <PlayGuideLimitAction timeline="begin1" isCycle="" waitTouch="true"/>
            <PlayGuideLimitAction timeline="begin2" waitTouch="true" module="quest" event="poke"/>)");
    // The highlight of "begin1" is not over the button, so the mask swallows this tap.
    tap(button.get());
    EXPECT_EQ(clicks, 0);

    const int& pokes = count("quest", "poke");
    reportGuidedTouch();
    // In the second step the same tap sends the event named by the step, but the button still gets
    // no click.
    tap(button.get());
    EXPECT_EQ(pokes, 1);
    EXPECT_EQ(clicks, 0);
    // This point is 80 to the right of the button's position and 76 above it. The mask hands the
    // touch on to the button, and the step's event is not sent again.
    tap(Vec2{260, 630});
    EXPECT_EQ(pokes, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Script, ATouchInTheCirclePullsTowardsItsCentreUnlessTheStepKeepsItInPlace)
{
    // Added before the mask, so that it lies beneath and gets just what the mask lets through.
    const auto screen = add<TouchProbe>();
    // The circle of "begin1" lies around (260, 106).
    play(R"(<ShowGuideLimitAction show="true"/>
            <PlayGuideLimitAction timeline="begin1" isCycle="" waitTouch="true"/>
            <PlayGuideLimitAction timeline="begin1" isCycle="" skipTouchCenter="true" waitTouch="true"/>)");
    // This tap is 40 to the left of the centre and arrives at 235, moved 15 towards it at the same
    // height. The next one, at a height of 10, is outside the circle and does not arrive, so two
    // touches are recorded in all. With skipTouchCenter the last arrives unmoved.
    tap(Vec2{220, 106});
    tap(Vec2{260, 10});
    reportGuidedTouch();
    tap(Vec2{220, 106});
    ASSERT_EQ(screen->reached.size(), 2u);
    EXPECT_NEAR(screen->reached[0].x, 235, 0.01f);
    EXPECT_NEAR(screen->reached[0].y, 106, 0.01f);
    EXPECT_EQ(screen->reached[1], Vec2(220, 106));
}

TEST_F(Script, AnotherMaskReplacesTheFirstButAnotherDialogueOnlyTakesTheLines)
{
    play(R"(<ShowGuideLimitAction show="true"/><ShowGuideLimitAction show="true"/>
            <ShowGuideTipAction show="true"/><ShowGuideTipAction show="true"/>
            <GuideTipAction head="owl" waitTouch="true" content="Hoo"/>)");
    // The second mask takes the place of the first. Dialogues differ: both containers stay on the
    // stage, and the line goes into the newer one, leaving the older empty.
    EXPECT_EQ(onStage<GuideLimitLayer>(*scene).size(), 1u);
    const auto dialogues = onStage<GuideTipContainer>(*scene);
    ASSERT_EQ(dialogues.size(), 2u);
    EXPECT_TRUE(dialogues[0]->children().empty());
    EXPECT_FALSE(dialogues[1]->children().empty());
}

TEST_F(Script, ALineThatDoesNotWaitLeavesTheTouchToTheLineAfterIt)
{
    // The first line moves on by itself and its bubble stays while the second waits. A single tap
    // must count for the waiting line. The bare DialogAction at the end waits for a reported touch
    // and so keeps the script from ending.
    const int& locks = count("quest", "lockMap");
    play(R"(<ShowGuideTipAction show="true"/>
            <GuideTipAction head="owl" content="Look."/>
            <GuideTipAction head="owl" waitTouch="true" content="Now touch me."/>
            <LockMapAction/><DialogAction/>)");
    run(0.5f);
    EXPECT_EQ(locks, 0);
    tap(kNowhere);
    EXPECT_EQ(locks, 1);
}

TEST_F(Script, TheFifthTouchOfAStepEndsTheScriptAsItsEndWould)
{
    // Makes the script run as assist 7. Its end is therefore saved under that number, and the
    // trigger of the main sequence stays at 1.
    tutorials().m_assitId = 7;
    play(R"(<ShowGuideLimitAction show="true"/>
            <PlayGuideLimitAction timeline="begin1" waitTouch="true"/>
            <PlayGuideLimitAction timeline="begin2" waitTouch="true"/>)");
    // The count starts again with each step. Four touches on the first step and four on the second
    // leave the mask up, and the next one, the fifth on the second step, ends the script.
    const auto touchFourTimes = [this] {
        for (int touch = 0; touch < 4; ++touch)
            tap(kNowhere);
    };
    touchFourTimes();
    reportGuidedTouch();
    touchFourTimes();
    EXPECT_TRUE(find<GuideLimitLayer>());
    tap(kNowhere);

    EXPECT_FALSE(find<GuideLimitLayer>());
    expectEndedOnce();
    EXPECT_TRUE(tutorials().getAssitGuideState(7));
    EXPECT_EQ(tutorials().curTriggerId(), 1);

    // A lesson of the main sequence that is escaped so counts as seen.
    play(R"(<ShowGuideLimitAction show="true"/><PlayGuideLimitAction timeline="begin1" waitTouch="true"/>)");
    for (int touch = 0; touch < 5; ++touch)
        tap(kNowhere);
    EXPECT_FALSE(Global::g_isCinematicRunning);
    EXPECT_EQ(tutorials().getProgress(), 2);
}

TEST_F(Script, TheDragGuideEndsWhenTheRightCardIsInItsSlot)
{
    constexpr int kStoneWarden = 1018, kWhereTheLessonBeforePutHim = 4;
    proxy<TacticProxy>().addTeamCard(kWhereTheLessonBeforePutHim, giveCard(kStoneWarden)->m_cardId);
    play("<ShowDragCardAction/>");
    tap("cycle");
    // The guide looks for a certain card in slot 3. Another card there leaves it open, and so does
    // the right card in slot 4, where it was put beforehand.
    proxy<TacticProxy>().addTeamCard(3, giveCard(1030)->m_cardId);
    run(0.5f);
    EXPECT_TRUE(find<GuideDragCardLayer>());
    proxy<TacticProxy>().addTeamCard(3, giveCard(kStoneWarden)->m_cardId);
    run(0.5f);
    expectEndedOnce();

    // One who cannot manage the drag is let through at the fifth touch, wherever it lands.
    play("<ShowDragCardAction/>");
    // Touches outside the circle count towards the five as well.
    constexpr Vec2 kOutsideTheCircle{100, 900};
    for (int touch = 0; touch < 4; ++touch)
        tap(kOutsideTheCircle);
    EXPECT_TRUE(find<GuideDragCardLayer>());
    tap(kOutsideTheCircle);
    EXPECT_FALSE(find<GuideDragCardLayer>());
    EXPECT_FALSE(Global::g_isCinematicRunning);

    // Without him in the team, as after a skipped lesson of adding him, the lesson ends at once as a skipped one does:
    // no guide, and not the words that would follow his move.
    for (int slot = 0; slot < TacticProxy::kTeamSize; ++slot)
        proxy<TacticProxy>().addTeamCard(slot, 0);
    // The line after the drag would send this notification. A count of zero shows that the whole
    // script was ended, and not just the first step passed over.
    const int& lines = count("cinematic", "changeInfo");
    play(R"(<ShowDragCardAction/><GuideTipAction content="He will take the blows now." waitTouch="true"/>)");
    EXPECT_FALSE(find<GuideDragCardLayer>());
    EXPECT_FALSE(Global::g_isCinematicRunning);
    EXPECT_EQ(lines, 0);
}

TEST_F(Script, EachAssistRunsOnceAndNeverInTheMiddleOfTheMainSequence)
{
    constexpr int kOnTheMap = static_cast<int>(SceneId::QuestList);
    // Both rows answer to the same screen and the same event name, so which assist starts depends
    // on which of them has already run.
    addRows<qv_res::AssitEventTrigger>({{.id = 1, .ui = kOnTheMap, .triggerType = 1, .eventName = "assist"},
                                        {.id = 2, .ui = kOnTheMap, .triggerType = 1, .eventName = "assist"}});
    tutorials().initAssitEventTrigger();
    write("assist.xml", R"(<script><DialogAction waitEnter=""/></script>)");
    // Reports that the map has opened and returns the number of the assist running afterwards, or
    // 0 when there is none.
    const auto openMap = [] {
        mvc::send(ModuleNames::CINEMATIC, Names::CHECK_ASSIT_TRIGGER,
                  CinematicVO(CinematicEvent::ScreenOpened, SceneId::QuestList));
        return tutorials().m_assitId;
    };

    // While this main script waits, the event may neither start an assist nor end the script. The
    // touch reported below ends it, which moves the progress to 2.
    play("<DialogAction/>");
    EXPECT_EQ(openMap(), 0);
    EXPECT_TRUE(Global::g_isCinematicRunning);
    reportGuidedTouch();

    // Every second event is the one that the running assist waits for.
    for (const int running : {1, 0, 2, 0, 0})
        EXPECT_EQ(openMap(), running);
    // The two assists have ended since, and the progress is still what the main script left.
    EXPECT_EQ(tutorials().getProgress(), 2);
}

TEST_F(Script, AScriptMayEndAndAnotherBeginWhileAStepIsStillExecuting)
{
    write("next.xml", "<script><DialogAction/></script>");
    // This observer starts the next script from inside the notification that the first one has
    // ended, while the calls that ran the first one's last step have yet to return.
    const auto listener = add<Node>();
    NotificationCenter::instance().addObserver(listener, "cinematicCompleted", [](auto&) {
        tutorials().readCinematicData("next");
        tell(Names::EXECUTE);
    });
    // The If has no variable to match, so it passes over 5 steps, more than are left, and the
    // script ends within that step.
    play(R"(<ShowGuideTipAction show="true"/><GuideTipAction head="owl" content="Hoo"/><IfAction unequal="5"/>)");
    EXPECT_EQ(completions, 1);
    // The new script waits at its DialogAction. What is left of the first script's calls must
    // neither clear that step nor advance it, which would have counted a second completion.
    EXPECT_TRUE(tutorials().curAction());
}

TEST_F(Script, AChangeOfScreenAsksTheModuleThatOwnsIt)
{
    const struct {
        int scene;
        const char *module, *notification;
    } cases[] = {
        {1, "cinematic", "showBeginLayer"}, {2, "login", "showCreateRoleView"}, {3, "cinematic", "showStoryBeginLayer"},
        {6, "quest", "showQuestList"},      {20, "market", "showMarket"},       {21, "eliteQuest", "showEliteQuest"},
        {24, "market", "showMarket"},
    };
    for (const auto& [scene, module, notification] : cases) {
        // Each call starts a new count from zero: screens 20 and 24 both ask for showMarket, and 1
        // is expected for each of them.
        const int& asked = count(module, notification);
        play(fmt::format(R"(<ChangeUIAction uiID="{}"/>)", scene));
        EXPECT_EQ(asked, 1) << scene;
        EXPECT_FALSE(Global::g_isCinematicRunning) << scene;
    }
}

TEST_F(Script, TheCampaignIsWaitedForUnlessItIsOpenAlready)
{
    setLevel(30);
    const char* step = R"(<ChangeUIAction uiID="6" lockToStage="10101" waitEnter="true"/>)";
    play(step);
    EXPECT_TRUE(Global::g_isCinematicRunning);
    settle();
    expectEndedOnce();
    EXPECT_TRUE(shows("1.Village Gate"));

    // Holding a reference keeps the scene alive, so no new scene can take its address and pass the
    // comparison at the end by chance.
    const Ref<Scene> map = director.runningScene();
    play(step);
    // The screen asked for is the running one, so the step that waits for it ends within play and
    // no other scene is opened.
    EXPECT_FALSE(Global::g_isCinematicRunning);
    run(1);
    EXPECT_EQ(director.runningScene(), map.get());
}

TEST_F(Script, ALineWithoutTextMovesNoBubbleAndAPictureTakesOneTouch)
{
    play(R"(<ShowGuideTipAction show="true"/>
            <GuideTipAction head="owl" waitTouch="true" content="Hoo"/>
            <GuideTipAction head="owl" waitTouch="true"/>
            <GuideTipAction isImage="true" imagePath="NPC/owl.png" waitTouch="true"/>
            <DialogAction/>)");
    run(0.5f);
    const Node* bubble = find<GuideTipsLayer>();
    ASSERT_TRUE(bubble);
    // Had the line without text been treated as a new one, the bubble would have moved up from
    // this place.
    const Vec2 place = bubble->position();
    tap(kNowhere);
    run(0.5f);
    EXPECT_EQ(bubble->position(), place);

    tap(kNowhere);
    EXPECT_TRUE(find<GuideImageTipsLayer>());
    tap(kNowhere);
    // The picture lies over the bubble, and one touch may advance the script by one step. A second
    // report would have ended the DialogAction that now waits.
    EXPECT_TRUE(Global::g_isCinematicRunning) << "the bubble under the picture has reported the touch too";
}

TEST_F(Script, ATapCutsTheStorysCardShortOnlyOnceItShakesAndMovesOnOneStep)
{
    const int& locks = count("quest", "lockMap");
    play(R"(<ChangeUIAction uiID="3" waitEnter="true"/><ShowJinChanziCGAction/><LockMapAction/><DialogAction/>)");
    // The script's first step has ended by now, as the layer it waits for has opened, and the card
    // is on show. It is too early for a tap to cut it short; after 3.1 seconds in all, a tap is
    // taken and the lock follows.
    run(1);
    tap(kNowhere);
    EXPECT_EQ(locks, 0);
    run(2.1f);
    tap(kNowhere);
    EXPECT_EQ(locks, 1);
    tap(kNowhere);
    // Long enough for what the card had still planned to come due. Neither that nor the extra tap
    // may move the script past its last step.
    run(5);
    EXPECT_TRUE(Global::g_isCinematicRunning);
}

TEST_F(Script, TheOpeningWordsEachSoundOnceAndRoleCreationFollowsThemOnce)
{
    // Seconds. The first run stops just short of the dissolving, and the next two lie on either
    // side of the moment when the last word has gone.
    constexpr float kWordsDissolveAt = 3.2f, kLastWordGoneAfter = 5.15f;
    const int& sounds = count("core", "playMusic");
    const int& roleCreations = count("login", "showCreateRoleView");
    tell(Names::SHOW_BEGIN_LAYER);
    run(kWordsDissolveAt - 0.1f);
    ASSERT_TRUE(find<BeginMovieLayer>());
    // Sounds played up to here are not those of the words, so the checks below use the difference.
    const int before = sounds;
    run(kLastWordGoneAfter);
    // One sound for each of the six words. The same difference is checked again at the end, to
    // show that none repeats.
    EXPECT_EQ(sounds - before, 6);
    EXPECT_EQ(roleCreations, 0);
    run(0.3f);
    EXPECT_EQ(roleCreations, 1);
    run(3);
    EXPECT_EQ(roleCreations, 1);
    EXPECT_EQ(sounds - before, 6);
}

TEST_F(Script, OnlyABeginnerOutsideALessonGetsTheHint)
{
    const int& hints = count("cinematic", "showGuideHelper");
    // Returns the running total and not what this one question added, so the last check expects 1
    // again: the hint was refused because a script was running.
    const auto askAt = [&](int level) {
        setLevel(level);
        mvc::send(ModuleNames::CINEMATIC, Names::CHECK_HELPER_TRIGGER, GuideHelperKind::Quest);
        return hints;
    };
    EXPECT_EQ(askAt(11), 0);
    EXPECT_EQ(askAt(10), 1);
    play("<DialogAction/>");
    EXPECT_EQ(askAt(10), 1);
}

TEST_F(Script, TheScriptedFightKeepsWithinTheReplyAndADamagedFileChangesNothing)
{
    const auto received = std::make_unique<qv_proto::DungeonCombatAck>();
    const auto out = std::make_unique<qv_proto::DungeonCombatAck>();
    received->combat_id = 101042;
    // The JSON breaks off after the colon. The call has to report failure and leave the reply as
    // it was, with its number still 0.
    write("fightGuide.json", R"({"results_count": )");
    EXPECT_FALSE(CinematicFightGuideData::simulateDungonAck(*received, *out));
    EXPECT_EQ(+out->combat_id, 0);

    // Both counts claim more than the file holds and more than the reply has room for: 9999 is
    // held to 300 and 50 to 20. The second result is not an object and leaves its entry in the
    // reply at zero.
    write("fightGuide.json", R"({"results_count": 9999, "skill_results": [
        {"round": 1, "skill_id": 102, "skill_effects_count": 50,
         "skill_effects": [{"target_pos": 8, "effect_id": 1, "attackEffect": 5, "angerEffect": 70}]}, "nonsense"]})");
    ASSERT_TRUE(CinematicFightGuideData::simulateDungonAck(*received, *out));
    // The number comes from the received message, as the file gives none. The unary plus makes a
    // plain value of the field, so the check does not bind a reference to the field itself.
    EXPECT_EQ(+out->combat_id, 101042);
    EXPECT_EQ(+out->results_count, 300);
    EXPECT_EQ(+out->skill_results[0].skill_effects_count, 20);
    EXPECT_THAT(qv_proto::SkillEffect::kInfo.dump(&out->skill_results[0].skill_effects[0]), testing::HasSubstr("70"));
    EXPECT_EQ(+out->skill_results[1].round, 0);
}

/// The help pages, in both shapes of window.
class HelpPages : public GameTest, public testing::WithParamInterface<Size> {
protected:
    HelpPages() : GameTest(GetParam()) {}

    /// Whether the middle of the label with that text lies in the page's window on its text.
    static bool isInWindow(std::string_view text)
    {
        // A missing window or label gives false, so a test that expects false has to check
        // elsewhere that the page is open.
        const auto* window = find<ScrollView>();
        const auto* label = findLabel(text);
        return window && label && window->worldBox().contains(label->worldBox().center());
    }

private:
    static const Label* findLabel(std::string_view text)
    {
        // Searches breadth first through a list that grows while it is read, hence the index:
        // adding to a vector can make iterators invalid. With no scroll view the only entry is
        // null and the loop ends at once.
        std::vector<Node*> nodes{find<ScrollView>()};
        for (std::size_t next = 0; next < nodes.size() && nodes[next]; ++next) {
            if (const auto* label = dynamic_cast<const Label*>(nodes[next]); label && label->text() == text)
                return label;
            for (Node* child : nodes[next]->children())
                nodes.push_back(child);
        }
        return nullptr;
    }
};

TEST_P(HelpPages, EachOpensAtItsTopScrollsToItsEndAndCloses)
{
    // The texts of a label near the top of the page and one near its end. On opening the first
    // must be in the window and the last must not, which shows that the page has something to
    // scroll.
    struct Page {
        const char* notification;
        const char* first;
        const char* last;
    };
    for (const Page page :
         {Page{"showHelpInfo", "Joining", "The shop"}, Page{"showHelpGuildFight", "Signing up", "Rewards"},
          Page{"showHelpNationFight", "Taking part", "Rewards"}}) {
        mvc::send(ModuleNames::HELP, page.notification);
        run(0.5f);
        // The height in the name keeps the pictures of the two window sizes apart.
        saveShot(fmt::format("{}_{}.png", page.notification, GetParam().height));
        EXPECT_TRUE(PopupLayer::isAnyOpen());
        EXPECT_TRUE(isInWindow(page.first)) << page.notification;
        EXPECT_FALSE(isInWindow(page.last)) << page.notification;

        const Rect window = find<ScrollView>()->worldBox();
        // Drags upwards across nearly the whole window, from 20 above its lower edge to 20 below
        // its upper one. This single drag has to bring the end into view, once the second that
        // follows has let the scrolling settle.
        drag({window.center().x, window.minY() + 20}, {window.center().x, window.maxY() - 20});
        run(1);
        EXPECT_TRUE(isInWindow(page.last)) << page.notification;
        // The page has to be closed before the next one opens, as the lookups above take whichever
        // scroll view they find.
        tap("closeBtnOnClick");
        EXPECT_FALSE(PopupLayer::isAnyOpen());
    }
}

// The names come out as 768x1024 and 720x1280. GoogleTest accepts just letters, digits and
// underscores in them, so the sizes are joined by an x.
INSTANTIATE_TEST_SUITE_P(Windows, HelpPages, testing::Values(Size{768, 1024}, Size{720, 1280}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.width, info.param.height); });

} // namespace
