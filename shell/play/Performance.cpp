#include "shell/play/Performance.h"

#include "engine/base/Clock.h"
#include "shell/play/ContactSheet.h"
#include "shell/play/Player.h"

#include <csignal>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace play {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kFirstLaunchMs = 1'717'588'800'000; // Wednesday, 5 June 2024, 12:00 UTC
constexpr int kStepFailedStatus = 3;

/// How far the script has come. It lies in memory that the launches share with their parent.
struct Progress {
    std::size_t step = 0;
    std::int64_t epochMs = kFirstLaunchMs;

    static Progress& shared()
    {
        void* memory = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            throw std::bad_alloc();
        return *new (memory) Progress;
    }
};

class ScratchDirectory {
public:
    ScratchDirectory()
    {
        if (!mkdtemp(m_path.data()))
            fail("cannot create {}", m_path);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    ~ScratchDirectory()
    {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }

    const std::string& path() const { return m_path; }

private:
    std::string m_path = fs::temp_directory_path() / "quorvel-play-XXXXXX";
};

void reportFailure(const Step& step, std::string_view reason)
{
    fmt::print(stderr, "{}: {}\nFAILED: {}\n", step.place, step.source, reason);
}

[[noreturn]] void endProcess(int status)
{
    std::fflush(nullptr);
    std::_Exit(status);
}

/// Plays up to the next relaunch, or to the end.
int playOneLaunch(const shell::Options& options, const Script& script, Progress& progress)
{
    Session session(options, progress.epochMs);
    Player player(session, options.out);
    try {
        for (; progress.step < script.steps.size(); ++progress.step) {
            const Step& step = script.steps[progress.step];
            Words words(step);
            if (!words.accept("relaunch")) {
                player.perform(step);
                continue;
            }
            const bool killed = words.accept("killed");
            words.requireEnd();
            progress = {progress.step + 1, engine::Clock::instance().nowMs()};
            if (killed)
                endProcess(EXIT_SUCCESS);
            break;
        }
    } catch (const std::runtime_error& error) {
        reportFailure(script.steps[progress.step], error.what());
        player.describeScene();
        endProcess(kStepFailedStatus);
    }
    session.close();
    return EXIT_SUCCESS;
}

/// Gives the status as waitpid() does.
int inChildProcess(const std::function<int()>& work)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        fail("cannot start a process");
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        try {
            endProcess(work());
        } catch (const std::exception& error) {
            fmt::print(stderr, "quorvel: {}\n", error.what());
            endProcess(kStepFailedStatus);
        }
    }
    // Ctrl-C ends the child, and this process then tidies up.
    const auto handler = std::signal(SIGINT, SIG_IGN);
    int status = 0;
    waitpid(child, &status, 0);
    std::signal(SIGINT, handler);
    return status;
}

Script scriptFor(const shell::Options& options)
{
    Script script = options.script.empty() ? Script() : Script::load(options.script);
    if (options.monkeySeed) {
        script.steps.push_back(Step::parse("--monkey", fmt::format("monkey {}", *options.monkeySeed)));
        if (!options.script.empty())
            fmt::print("include \"{}\"\n", fs::absolute(options.script).string());
        if (options.size)
            fmt::print("size {}x{}\n", options.size->width, options.size->height);
    }
    if (script.steps.empty())
        fail("{} has no steps", options.script.string());
    return script;
}

void summarizeShots(std::span<const Step> done, const fs::path& folder)
{
    std::vector<fs::path> shots;
    for (const Step& step : done)
        if (Words words(step); words.accept("shot"))
            shots.push_back(folder / words.text("a file name"));
    if (shots.size() > 1)
        writeContactSheets(shots, folder);
}

} // namespace

int perform(shell::Options options)
{
    const Script script = scriptFor(options);
    if (!options.size)
        options.size = script.size;
    std::optional<ScratchDirectory> scratch;
    if (options.data.empty())
        options.data = scratch.emplace().path();
    setenv("TZ", "UTC", true);

    Progress& progress = Progress::shared();
    int status = 0;
    while (status == 0 && progress.step < script.steps.size())
        status = inChildProcess([&] { return playOneLaunch(options, script, progress); });

    const bool reported = WIFEXITED(status) && WEXITSTATUS(status) == kStepFailedStatus;
    if (status != 0 && !reported)
        reportFailure(script.steps[std::min(progress.step, script.steps.size() - 1)], "the game crashed");
    summarizeShots(std::span(script.steps).first(progress.step), options.out);
    return status == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace play
