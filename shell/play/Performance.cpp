#include "shell/play/Performance.h"

#include "engine/base/Clock.h"
#include "shell/play/ContactSheet.h"
#include "shell/play/Player.h"
#include "shell/play/SharedStandIn.h"

#include <array>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace play {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kFirstLaunchMs = 1'717'588'800'000; // Wednesday, 5 June 2024, 12:00 UTC
constexpr int kStepFailedStatus = 3;

/// How far the script has come. It lies in memory that the launches share with their parent.
struct Progress {
    std::size_t step = 0;
    std::int64_t epochMs = kFirstLaunchMs; ///< The time of the last launch or change of client.
    std::size_t client = 0;                ///< Who plays, of several clients.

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

/// `client` is empty unless several play.
void reportFailure(const Step& step, std::string_view client, std::string_view reason)
{
    const auto who = client.empty() ? std::string() : fmt::format(" in {}", client);
    fmt::print(stderr, "{}: {}\nFAILED{}: {}\n", step.place, step.source, who, reason);
}

/// The step that the play has come to, or the last once all are done.
const Step& stepAt(const Script& script, std::size_t step)
{
    return script.steps[std::min(step, script.steps.size() - 1)];
}

/// Through _exit, which ThreadSanitizer hears: a race that it reported in this process ends it with the sanitizer's
/// status rather than `status`.
[[noreturn]] void endProcess(int status)
{
    std::fflush(nullptr);
    _exit(status);
}

/// The clients of a script, by the names that its `client` steps give them; the first is implicit. Each has a data
/// directory and a device of its own, and so an account.
class Cast {
public:
    static constexpr const char* kFirst = "me";

    explicit Cast(const Script& script)
    {
        for (const Step& step : script.steps)
            if (Words words(step); words.accept("client") && !words.atEnd())
                if (const auto& name = words.text("a name"); std::ranges::find(m_names, name) == m_names.end())
                    m_names.push_back(name);
    }

    bool isCrowded() const { return m_names.size() > 1; }
    const std::string& name(std::size_t client) const { return m_names.at(client); }
    std::size_t indexOf(const std::string& name) const
    {
        return static_cast<std::size_t>(std::ranges::find(m_names, name) - m_names.begin());
    }

    shell::Options optionsOf(std::size_t client, shell::Options options) const
    {
        if (client > 0)
            options.data = options.data / "clients" / name(client);
        return options;
    }

private:
    std::vector<std::string> m_names{kFirst};
};

/// A client's side of a script that several play: the way to the shared stand-in, and the turn, which it hands back
/// to the script's runner.
class Turn {
public:
    enum class Next { Play, Close };

    /// Without an address the clients use the servers of the settings file.
    Turn(const Cast& cast, std::size_t client, const ControlAddress* address, int runner)
        : m_cast(cast), m_client(client), m_address(address), m_runner(runner)
    {}

    const Cast& cast() const { return m_cast; }
    std::size_t client() const { return m_client; }

    std::unique_ptr<StandIn> connect()
    {
        if (!m_address)
            return nullptr;
        auto standIn = std::make_unique<RemoteStandIn>(*m_address, m_cast.name(m_client));
        m_standIn = standIn.get();
        return standIn;
    }

    /// Waits until it comes back, or the script ends.
    Next handOver()
    {
        char word = kHandedOver;
        if (write(m_runner.socket(), &word, 1) != 1 || read(m_runner.socket(), &word, 1) != 1)
            endProcess(EXIT_FAILURE); // The runner has gone.
        if (word == kClose)
            return Next::Close;
        if (m_standIn)
            m_standIn->beginTurn();
        return Next::Play;
    }

    static constexpr char kHandedOver = 'h';
    static constexpr char kPlay = 'p';
    static constexpr char kClose = 'c';

private:
    const Cast& m_cast;
    std::size_t m_client;
    const ControlAddress* m_address;
    ControlChannel m_runner;
    RemoteStandIn* m_standIn = nullptr;
};

/// Carries out a `client` step: false if the script has ended meanwhile. Without a turn only the first plays.
bool changeClient(Words& words, Session& session, Progress& progress, Turn* turn)
{
    const std::string& name = words.text("a client's name");
    words.requireEnd();
    if (!turn || turn->cast().indexOf(name) == turn->client())
        return ++progress.step, true;
    session.settle();
    ++progress.step;
    progress.epochMs = engine::Clock::instance().nowMs();
    progress.client = turn->cast().indexOf(name);
    if (turn->handOver() == Turn::Next::Close)
        return false;
    session.catchUp(progress.epochMs);
    return true;
}

/// Plays up to the next relaunch, or to the end; with `turn`, of one client of several, or up to the end of the
/// script.
int playOneLaunch(const shell::Options& options, const Script& script, Progress& progress, Turn* turn)
{
    const std::string client = turn ? turn->cast().name(turn->client()) : "";
    Session session(options, progress.epochMs, turn ? turn->connect() : nullptr);
    // Each client signs in to the messenger with its name for an account, so that a script can name it again. Each
    // has the device id that its data directory made at its first launch.
    session.phone().java().claimDevice(client.empty() ? Cast::kFirst : client);
    Player player(session, options.out, client);
    try {
        while (progress.step < script.steps.size()) {
            const Step& step = script.steps[progress.step];
            Words words(step);
            if (words.accept("client")) {
                if (!changeClient(words, session, progress, turn))
                    break;
                continue;
            }
            if (!words.accept("relaunch")) {
                player.perform(step);
                ++progress.step;
                continue;
            }
            const bool killed = words.accept("killed");
            words.requireEnd();
            progress.step++;
            progress.epochMs = engine::Clock::instance().nowMs();
            if (killed)
                endProcess(EXIT_SUCCESS);
            break;
        }
        session.close();
    } catch (const std::exception& error) {
        // The reason comes first, in case describing the scene fails too, and again last, below the long description,
        // where the end of the output shows it.
        const Step& step = stepAt(script, progress.step);
        reportFailure(step, client, error.what());
        player.describeScene();
        reportFailure(step, client, error.what());
        endProcess(kStepFailedStatus);
    }
    return EXIT_SUCCESS;
}

/// Ctrl-C ends the children, and this process then tidies up.
class IgnoredInterrupts {
public:
    using Handler = void (*)(int);

    IgnoredInterrupts() : m_handler(std::signal(SIGINT, SIG_IGN)) { s_kept = m_handler; }
    IgnoredInterrupts(const IgnoredInterrupts&) = delete;
    IgnoredInterrupts& operator=(const IgnoredInterrupts&) = delete;
    ~IgnoredInterrupts()
    {
        std::signal(SIGINT, m_handler);
        s_kept.reset();
    }

    /// For a child started meanwhile, which would otherwise ignore them too.
    static void restore()
    {
        if (s_kept)
            std::signal(SIGINT, *s_kept);
    }

private:
    Handler m_handler;
    static inline std::optional<Handler> s_kept;
};

/// A request from outside to end the play, such as `timeout` sends, which this process hears while it waits for a
/// child: it passes it on, and ends a child that has not ended a moment later, such as one stuck in a frame.
class EndRequests {
public:
    static void listen()
    {
        struct sigaction action {};
        action.sa_handler = [](int signal) { s_heard = signal; };
        sigemptyset(&action.sa_mask);
        // Without SA_RESTART, so that the wait for the child returns.
        for (const int signal : kSignals)
            sigaction(signal, &action, nullptr);
    }

    /// For a child, which ends on them as the game would.
    static void forget()
    {
        for (const int signal : kSignals)
            std::signal(signal, SIG_DFL);
    }

    /// The signal heard, or 0.
    static int heard() { return s_heard; }

    static constexpr auto kGrace = std::chrono::seconds(5);

private:
    static constexpr std::array kSignals{SIGTERM, SIGHUP};
    static inline volatile std::sig_atomic_t s_heard = 0;
};

/// How a launch ended that did not end as a step's failure. `askedToEnd` is the signal that asked the play to end,
/// or 0.
std::string howTheGameEnded(int status, int askedToEnd)
{
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (askedToEnd && killed)
        return fmt::format("the play was asked to end ({}), and the game, stuck in this step, had not ended {} s later",
                           strsignal(askedToEnd), EndRequests::kGrace.count());
    if (askedToEnd)
        return fmt::format("the play was asked to end ({}) in this step", strsignal(askedToEnd));
    if (WIFSIGNALED(status))
        return fmt::format("the game crashed: {} (signal {})", strsignal(WTERMSIG(status)), WTERMSIG(status));
    return fmt::format("the game ended with status {}", WEXITSTATUS(status));
}

/// Gives the child's id. `ownedByParent` are descriptors that the child closes.
pid_t startChildProcess(const std::function<int()>& work, std::span<const int> ownedByParent = {})
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        fail("cannot start a process");
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        IgnoredInterrupts::restore();
        EndRequests::forget();
        for (const int descriptor : ownedByParent)
            close(descriptor);
        try {
            endProcess(work());
        } catch (const std::exception& error) {
            // Not a step's failure, which names its step: whoever waits for this process names it.
            fmt::print(stderr, "quorvel: {}\n", error.what());
            endProcess(EXIT_FAILURE);
        }
    }
    return child;
}

/// Asks the child to end as this process was asked, and ends it if it has not within the grace. Gives the status as
/// waitpid() does.
int endChildProcess(pid_t child)
{
    kill(child, EndRequests::heard());
    int status = 0;
    for (const auto limit = std::chrono::steady_clock::now() + EndRequests::kGrace;
         std::chrono::steady_clock::now() < limit;) {
        if (waitpid(child, &status, WNOHANG) == child)
            return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(child, SIGKILL);
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

/// Gives the status as waitpid() does.
int awaitChildProcess(pid_t child)
{
    for (int status = 0;;) {
        if (EndRequests::heard())
            return endChildProcess(child);
        if (waitpid(child, &status, 0) == child || errno != EINTR)
            return status;
    }
}

int inChildProcess(const std::function<int()>& work)
{
    const pid_t child = startChildProcess(work);
    const IgnoredInterrupts ignored;
    return awaitChildProcess(child);
}

/// Plays a script in which several clients take turns, each in a process of its own, against one stand-in in another.
/// Only the client whose turn it is runs; the others wait where they handed the turn on. Gives the status of the
/// client that ended the play, as waitpid() does.
class Company {
public:
    Company(const shell::Options& options, const Script& script, Progress& progress, const Cast& cast)
        : m_options(options), m_script(script), m_progress(progress), m_cast(cast)
    {}

    int play()
    {
        const IgnoredInterrupts ignored;
        if (m_options.settings.empty())
            startStandIn();
        int status = 0;
        while (status == 0 && m_progress.step < m_script.steps.size())
            status = playTurn();
        return closeAll(status);
    }

private:
    struct Member {
        pid_t process;
        int socket; ///< Ours of the pair.
        bool waits = false;
    };

    void startStandIn()
    {
        m_address.emplace();
        int pipe[2];
        if (::pipe2(pipe, O_CLOEXEC) != 0)
            fail("cannot start the shared stand-in");
        m_standIn = startChildProcess([&] {
            close(pipe[1]);
            std::signal(SIGINT, SIG_IGN); // The clients end on Ctrl-C, and then the runner ends this.
            return serveSharedStandIn(m_options, *m_address, pipe[0]);
        });
        close(pipe[0]);
        m_standInPipe = pipe[1];
        m_address->closeListener();
    }

    /// Until the client hands the turn on or ends; gives its status if it has ended.
    int playTurn()
    {
        const std::size_t client = m_progress.client;
        if (!m_members.contains(client))
            m_members.emplace(client, startMember(client));
        Member& member = m_members.at(client);
        char word = Turn::kPlay;
        if (std::exchange(member.waits, false) && send(member.socket, &word, 1, MSG_NOSIGNAL) != 1)
            return endOf(client);
        if (read(member.socket, &word, 1) == 1 && word == Turn::kHandedOver) {
            member.waits = true;
            return 0;
        }
        return endOf(client);
    }

    Member startMember(std::size_t client)
    {
        int pair[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
            fail("cannot start a client");
        std::vector<int> ours{pair[0], m_standInPipe};
        for (const auto& member : std::views::values(m_members))
            ours.push_back(member.socket);
        const pid_t process = startChildProcess(
            [&, client] {
                Turn turn(m_cast, client, m_address ? &*m_address : nullptr, pair[1]);
                return playOneLaunch(m_cast.optionsOf(client, m_options), m_script, m_progress, &turn);
            },
            ours);
        close(pair[1]);
        return {process, pair[0]};
    }

    int endOf(std::size_t client)
    {
        const Member member = m_members.at(client);
        m_members.erase(client);
        close(member.socket);
        return awaitChildProcess(member.process);
    }

    /// The waiting clients close in good order once the script has ended well, else they are ended. Gives the status
    /// of the play, which a client that fails to close fails too.
    int closeAll(int status)
    {
        for (auto& [client, member] : m_members) {
            const char word = Turn::kClose;
            if (status != 0 || send(member.socket, &word, 1, MSG_NOSIGNAL) != 1)
                kill(member.process, SIGKILL);
        }
        while (!m_members.empty()) {
            const std::size_t client = m_members.begin()->first;
            if (const int closed = endOf(client); status == 0 && closed != 0) {
                status = closed;
                m_progress.client = client;
            }
        }
        if (m_address) {
            close(m_standInPipe);
            // Said even after a client has failed, which then knows only that the stand-in went away.
            if (const int ended = awaitChildProcess(m_standIn); ended != 0) {
                fmt::print(stderr, "FAILED: the shared stand-in {} {}\n",
                           WIFEXITED(ended) ? "ended with" : "was ended by signal",
                           WIFEXITED(ended) ? WEXITSTATUS(ended) : WTERMSIG(ended));
                status = status == 0 ? ended : status;
            }
        }
        return status;
    }

    const shell::Options& m_options;
    const Script& m_script;
    Progress& m_progress;
    const Cast& m_cast;
    std::optional<ControlAddress> m_address; ///< Of the shared stand-in, unless a settings file was given.
    pid_t m_standIn = -1;
    int m_standInPipe = -1;
    std::map<std::size_t, Member> m_members;
};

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

void summarizeShots(std::span<const Step> done, const Cast& cast, const fs::path& folder)
{
    std::vector<fs::path> shots;
    std::string client = cast.isCrowded() ? Cast::kFirst : "";
    for (const Step& step : done) {
        Words words(step);
        if (words.accept("client"))
            client = words.text("a name");
        else if (words.accept("shot"))
            shots.push_back(folder / shotFileName(client, words.text("a file name")));
    }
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
    const Cast cast(script);
    EndRequests::listen();
    int status = 0;
    if (cast.isCrowded())
        status = Company(options, script, progress, cast).play();
    while (!cast.isCrowded() && status == 0 && !EndRequests::heard() && progress.step < script.steps.size())
        status = inChildProcess([&] { return playOneLaunch(options, script, progress, nullptr); });

    const bool reported = WIFEXITED(status) && WEXITSTATUS(status) == kStepFailedStatus;
    const std::string client = cast.isCrowded() ? cast.name(progress.client) : "";
    if (EndRequests::heard() && status == 0)
        status = EXIT_FAILURE;
    if (status != 0 && !reported)
        reportFailure(stepAt(script, progress.step), client, howTheGameEnded(status, EndRequests::heard()));
    summarizeShots(std::span(script.steps).first(progress.step), cast, options.out);
    return status == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace play
