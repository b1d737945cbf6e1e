/*
 * Starts the built program as a child process on the sample client and judges it from outside: by
 * its exit status, its two output streams and the files it leaves. Each test works in a temporary
 * folder of its own, where `play` writes a script, `run` starts the program through the system's
 * shell, and `read` fetches what was written. Several runs in one test share that folder.
 */
#include "engine/io/FileSystem.h"
#include "support/TemporaryDirectory.h"

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;

/// Runs the real program on the sample client.
class Program : public testing::Test {
protected:
    struct Outcome {
        int status;
        std::string out;
        std::string errors;
    };

    // The environment text stands right before the program's path, so it can set variables or be a
    // command that starts the program, such as `timeout 15`. The shell changes into the test's
    // folder first, so relative paths in the arguments mean files there.
    Outcome run(std::string_view arguments, std::string_view environment = {})
    {
        const auto command = fmt::format("cd '{}' && {} '{}' --client '{}' {} >out 2>errors", directory.path().string(),
                                         environment, SHELL_PROGRAM, SAMPLE_CLIENT, arguments);
        // Returns only when the program has ended, so both output files are complete when they are
        // read. Each run overwrites those of the run before.
        const int status = std::system(command.c_str());
        return {WEXITSTATUS(status), read("out"), read("errors")};
    }

    Outcome play(std::string_view script, std::string_view arguments = {}, std::string_view environment = {})
    {
        engine::writeFile(directory.path() / "s.play", script);
        return run(fmt::format("--headless --script s.play {}", arguments), environment);
    }

    // A missing file reads as an empty text, so a test cannot tell the two apart by this alone.
    std::string read(std::string_view name) { return engine::readFile(directory.path() / name).value_or(""); }

    TemporaryDirectory directory;
};

// One script that must fail, with a part of the error output it must cause. The name becomes part
// of the test's name, so it must be unique and made of letters, digits or underscores.
struct Failure {
    const char* name;
    const char* script;
    const char* message;
    const char* environment = "";
};

class FailingScript : public Program, public testing::WithParamInterface<Failure> {};

TEST_P(FailingScript, NamesTheLineAndTheReason)
{
    const auto outcome = play(GetParam().script, {}, GetParam().environment);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.errors, HasSubstr(GetParam().message));
}

const Failure kFailures[] = {
    {"Covered", "tap \"Veil\"\ntap onCount", "s.play:2: tap onCount\nFAILED: the touch did not reach onCount"},
    {"Disabled", "tap \"Locked\"", "\"Locked\" is disabled"},
    {"ScrolledAway", "tap \"Row 9\"", "\"Row 9\" is not in sight"},
    {"ScrolledAwayDescribed", "tap \"Row 9\"", "Label rowName \"Row 9\": opacity 255, size "},
    {"StillThere", "absent \"Rea\" in status", "\"Rea\" in status is in sight"},
    {"Defect", "tap \"Defect\"", "lost.png"},
    {"Foreign", "tap \"Foreign\"", "a text outside the sample's language: \"Score 积分\" in Label status"},
    {"Leak", "mark\ntap \"Leak\"\nexpect objects 0", "1 more engine objects"},
    {"StaleEvent", "tap onCount\ntap 5 5\nexpect log \"Count\"", "'Count' has not happened"},
    {"Crash", "wait 1\n\ntap \"Crash\"", "s.play:3: tap \"Crash\"\nFAILED: the game crashed: Killed (signal 9)"},
    {"Thrown", "tap \"Throw\"", "s.play:1: tap \"Throw\"\nFAILED: there is no row 99", "SAMPLE_FAULTS=1"},
    {"StrayWord", "wait 1 2", "'2' does not belong here"},
    {"UnknownRequest", "server drop NoSuchReq", "NoSuchReq"},
    {"UnknownProperty", "device colour red", "no property colour"},
    {"OpenQuote", "\ntap \"Count", "s.play:2: a quote is not closed"},
    {"IncludesItself", "include s.play", "in a circle"},
    {"InAnotherClient", "wait 1\nclient bea\nexpect \"Count 1\"", "s.play:3: expect \"Count 1\"\nFAILED in bea: "},
    {"CrashInAnotherClient", "client bea\nclient me\nclient bea\ntap \"Crash\"",
     "s.play:4: tap \"Crash\"\nFAILED in bea: the game crashed"},
    {"NamelessClient", "client", "s.play:1: client\nFAILED: the step must say a client's name"},
};
INSTANTIATE_TEST_SUITE_P(, FailingScript, testing::ValuesIn(kFailures), [](const auto& row) { return row.param.name; });

TEST_F(Program, AFailureShowsTheStageAndLeavesAPictureAndEndsWithItsReason)
{
    const auto errors = play("expect HomeLayer").errors;
    EXPECT_THAT(errors, HasSubstr("Button onCount()  at 160 860, 140x50"));
    // The reason must come last, after the list of what is on the stage, so that it is what a
    // reader sees at the end.
    EXPECT_THAT(errors, testing::EndsWith("s.play:1: expect HomeLayer\nFAILED: HomeLayer is not in sight\n"));
    EXPECT_THAT(read("shots/failure.png"), testing::StartsWith("\x89PNG"));
}

TEST_F(Program, APlayAskedToEndWhileTheGameIsStuckSaysWhere)
{
    // `timeout` sends its signal after 15 s and the program then gives the stuck game 5 s more, so
    // this test takes about 20 s.
    const auto outcome = play("wait 1\ntap \"Hang\"", {}, "SAMPLE_FAULTS=1 timeout 15");
    EXPECT_THAT(outcome.errors, HasSubstr("s.play:2: tap \"Hang\"\nFAILED: the play was asked to end (Terminated), and "
                                          "the game, stuck in this step, had not ended 5 s later"));
}

// A day's wait would play for hours: Ctrl-C, as `timeout` sends it, ends it at once and names the step.
TEST_F(Program, ALongWaitEndsWhenThePlayIsInterrupted)
{
    const auto outcome = play("wait 1\nwait 86400", {}, "timeout -s INT 15");
    EXPECT_THAT(outcome.errors, testing::EndsWith("s.play:2: wait 86400\nFAILED: interrupted\n"));
}

TEST_F(Program, ARaceFailsThePlayUnderThreadSanitizer)
{
#ifndef __SANITIZE_THREAD__
    // Skipping returns from the test, so the rest runs only in a build with the sanitizer.
    GTEST_SKIP() << "only ThreadSanitizer sees the race";
#endif
    engine::writeFile(directory.path() / "s.play", "wait 1");
    const auto outcome = run("--headless --script s.play", "SAMPLE_RACES=1");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.errors, HasSubstr("ThreadSanitizer: data race"));
}

TEST_F(Program, TheMonkeysScriptReplaysItsRun)
{
    const std::string start = "allow \"lost.png\"\nallow \"Score\"\n";
    // The monkey prints each of its 25 steps as a line of script. Put after the same `allow`
    // lines, that output is itself a script, and it must lead to the same stage.
    const auto monkey = play(start + "monkey 18 25\ntree end.txt");
    const auto stage = read("shots/end.txt");
    // These stop the test at once, since the replay of a failed or shorter run would prove
    // nothing.
    ASSERT_EQ(monkey.status, 0) << monkey.errors;
    ASSERT_EQ(std::ranges::count(monkey.out, '\n'), 25);
    ASSERT_THAT(stage, testing::Not(HasSubstr("Ready")));

    EXPECT_EQ(play(start + monkey.out + "tree again.txt").status, 0);
    EXPECT_EQ(read("shots/again.txt"), stage);
}

TEST_F(Program, ClientsKeepTheirOwnDataAndShareTheStandIn)
{
    // The play starts as client me. Bea's count starts from nothing although me has tapped, while
    // the text she has the server serve reaches me. Bea is then killed with her count at 1 and
    // comes back without it, so a tap makes 1 again; me relaunches in the ordinary way, keeps 2
    // and gets to 3. Both shots are called count.png and are told apart by the client's name.
    const auto outcome = play(R"(
        tap onCount
        client bea
        server serve /res/motd "Fresh"
        tap onCount
        expect "Count 1"
        client me
        tap "Fetch"
        expect "Fresh after 1 frame"
        tap onCount
        expect "Count 2"
        shot count.png
        client bea
        relaunch killed
        tap onCount
        expect "Count 1"
        shot count.png
        client me
        relaunch
        tap onCount
        expect "Count 3"
    )");
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_THAT(outcome.out, HasSubstr("sheet1.png: me-count.png bea-count.png"));
}

TEST_F(Program, AClientThatComesBackCatchesUpWithTheTime)
{
    // The button slides in three seconds after the start.
    const std::string script = "wait 1\nabsent \"Late\"\nclient bea\nwait {}\nclient me\nexpect \"Late\"";
    // Time spent with bea counts for me as well: 1 s and 0.5 s fall short of the button's 3 s, 1 s
    // and 5 s do not. `fmt::runtime` is needed because the script is not a constant that fmt could
    // check while compiling.
    EXPECT_EQ(play(fmt::format(fmt::runtime(script), 0.5)).status, 1);
    EXPECT_EQ(play(fmt::format(fmt::runtime(script), 5)).status, 0);
}

TEST_F(Program, ExplainsWhyItCannotStart)
{
    // With these variables removed and a Wayland display that does not exist, there is no screen
    // to open, and the message must point to the way to play without one.
    const auto blind = run("--data d", "env -u DISPLAY -u SDL_VIDEODRIVER WAYLAND_DISPLAY=none");
    EXPECT_EQ(blind.status, 1);
    EXPECT_THAT(blind.errors, HasSubstr("--headless"));

    // A mistake on the command line ends with 2, a failure to start with 1.
    EXPECT_EQ(run("--size 720").status, 2);

    // A plain file where a folder is needed: nothing can be created below it, whatever rights the
    // test runs with.
    engine::writeFile(directory.path() / "file", "");
    const auto unwritable = run("--headless --data file/saved");
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_THAT(unwritable.errors,
                HasSubstr("cannot keep the saved game in file/saved (Not a directory); name a folder "
                          "that can be written with --data DIR"));

    // The stand-in apart would otherwise serve a world that it cannot keep, and say where it keeps it.
    const auto command =
        fmt::format("cd '{}' && '{}' --data file/world 2>errors", directory.path().string(), STANDIN_PROGRAM);
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1);
    EXPECT_THAT(read("errors"),
                HasSubstr("quorvel-standin: filesystem error: cannot create directories: Not a directory"));
}

TEST_F(Program, SaysWhatIsWrongWithItsSettingsAndDoesNotStart)
{
    engine::writeFile(directory.path() / "empty.json", "");
    engine::writeFile(directory.path() / "cut.json", R"({"gateway": {"host": "localh)");
    engine::writeFile(directory.path() / "s.play", "wait 1");
    // A settings file that is not there counts as a wrong argument and gives 2; one that is there
    // but unusable gives 1. In cut.json the unclosed text opens at the 22nd character, which is
    // the column the message names.
    const struct {
        const char* file;
        int status;
        const char* message;
    } kCases[] = {
        {"missing.json", 2,
         "--settings: there is no file missing.json; start the stand-in first, with ./run "
         "--server --settings missing.json"},
        {"empty.json", 1, "empty.json: the file is empty or cannot be read"},
        {"cut.json", 1, "cut.json: this is not valid JSON: Line 1, Column 22"},
    };
    for (const auto& [file, status, message] : kCases) {
        // Playing by hand and playing a script must both refuse the settings, with the same status
        // and message.
        for (const char* mode : {"--data d", "--script s.play"}) {
            const auto outcome = run(fmt::format("--headless {} --settings {}", mode, file));
            EXPECT_EQ(outcome.status, status) << file << ' ' << mode;
            EXPECT_THAT(outcome.errors, HasSubstr(message)) << mode;
        }
    }
}

} // namespace
