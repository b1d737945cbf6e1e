/*
 * Carries out one script step at a time: its first word picks a member function from a table, and
 * the remaining words go to that function as arguments. The verb's role settles what happens
 * around the call: whether the game is launched first, whether the journal forgets what came
 * before, and how long the session runs afterwards. A step reads its words from left to right
 * through one shared cursor, so the order of the reads is the grammar of the script. What goes
 * wrong is raised as an error, which ends the step and, unless the player is lenient, goes on to
 * the caller.
 */
#include "shell/play/Player.h"

#include "engine/input/InputMethod.h"
#include "engine/input/Keys.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "mvc/Facade.h"
#include "shell/play/Monkey.h"
#include "shell/play/ServerSteps.h"
#include "standin/wire/Zip.h"

#include <iomanip>
#include <sstream>

namespace play {
namespace {

using namespace engine;

constexpr double kTapSeconds = 0.05;
constexpr double kSecondsAfterActing = 0.1;
constexpr double kSecondsBetweenTaps = 0.5;
constexpr double kSecondsUntil = 30;
constexpr double kSecondsForEvent = 10;
constexpr double kSecondsWithoutEvent = 1;
constexpr int kMostScrolls = 60;
// The stroke lies around the list's centre and reaches 0.2 of its length to each side, so both
// ends stay inside the list, and what is shown before and after a stroke can overlap.
constexpr float kShareScrolled = 0.4f;

// Must be the last read of a step, as no word may follow the bound. Callers take it before they
// start to wait, so a stray word fails at once and not after the whole wait.
double takeBound(Words& words, double usual)
{
    const double seconds = words.accept("within") ? words.number("how long to wait") : usual;
    words.requireEnd();
    return seconds;
}

/// The way that the finger goes, to show what lies in the direction named.
Vec2 takeScrollDirection(Words& words)
{
    // The finger moves against a sideways direction: "right" drags towards smaller x, which brings
    // in what lies on the right.
    const std::map<std::string, Vec2> ways{{"down", {0, 1}}, {"up", {0, -1}}, {"right", {-1, 0}}, {"left", {1, 0}}};
    const auto way = ways.find(words.text("a direction"));
    if (way == ways.end())
        fail("scroll up, down, left or right");
    return way->second;
}

// Compares the part that is seen with the node's whole box, allowing one unit in each dimension
// for rounding. Of a node 200 wide, 199.2 seen is enough, as 200.2 >= 200, while 198.5 is not. A
// target that is not found counts as out of sight.
bool isWhollyInSight(const Target& target)
{
    const auto seen = target.find();
    if (!seen || !seen->inSight)
        return false;
    const Size whole = seen->node->worldBox().size;
    return seen->box.size.width + 1 >= whole.width && seen->box.size.height + 1 >= whole.height;
}

// Takes the keyword only if it names a kind of event. Otherwise the words stay as they were, so a
// caller can go on to try another reading of them.
std::optional<Journal::Kind> takeEventKind(Words& words)
{
    using enum Journal::Kind;
    for (const auto& [keyword, kind] : {std::pair{"log", Log}, {"sound", Sound}, {"url", Url}, {"call", Call}})
        if (words.accept(keyword))
            return kind;
    return std::nullopt;
}

// Fails when no field has the focus, so callers can use the result without a check of their own.
InputMethod& focusedInput()
{
    if (!InputMethod::instance().focused())
        fail("no text field has the focus");
    return InputMethod::instance();
}

} // namespace

// With client "b", "menu.png" becomes "b-menu.png", which keeps clients that share a folder from
// overwriting each other's files.
std::string shotFileName(std::string_view client, std::string_view name)
{
    return client.empty() ? std::string(name) : fmt::format("{}-{}", client, name);
}

Player::Player(Session& session, std::filesystem::path folder, std::string client)
    : m_session(session), m_hand(session), m_folder(std::move(folder)), m_client(std::move(client))
{}

// The table is built on the first call and lives until the program ends, so the reference returned
// stays valid. A new step needs an entry here as well as its method, and its role must fit,
// because the role alone decides about launching and forgetting.
const Player::Verb& Player::verb(const std::string& name)
{
    using enum Role;
    static const std::map<std::string, Verb> verbs{
        {"tap", {Acts, &Player::tap}},
        {"hold", {Acts, &Player::hold}},
        {"drag", {Acts, &Player::drag}},
        {"scroll", {Acts, &Player::scroll}},
        {"press", {Acts, &Player::press}},
        {"move", {Acts, &Player::move}},
        {"release", {Acts, &Player::release}},
        {"type", {Acts, &Player::type}},
        {"key", {Acts, &Player::key}},
        {"shake", {Acts, &Player::shake}},
        {"post", {Acts, &Player::post}},
        {"background", {Acts, &Player::background}},
        {"monkey", {Acts, &Player::monkey}},
        {"skip", {Acts, &Player::skip}},
        {"wait", {Watches, &Player::wait}},
        {"until", {Watches, &Player::until}},
        {"absent", {Watches, &Player::absent}},
        {"expect", {Watches, &Player::expect}},
        {"mark", {Watches, &Player::mark}},
        {"draw", {Watches, &Player::draw}},
        {"shot", {Watches, &Player::shot}},
        {"tree", {Watches, &Player::tree}},
        {"date", {Prepares, &Player::date}},
        {"allow", {Prepares, &Player::allow}},
        {"lenient", {Prepares, &Player::lenient}},
        {"damage", {Prepares, &Player::damage}},
        {"package", {Prepares, &Player::package}},
        {"server", {Prepares, &Player::server}},
        {"device", {Prepares, &Player::device}},
        {"keyboard", {Prepares, &Player::keyboard}},
    };
    const auto found = verbs.find(name);
    if (found == verbs.end())
        fail("there is no step '{}'", name);
    return found->second;
}

// The monkey sends its own steps through here too, so leniency covers each of them singly. A step
// that fails halfway is not undone: what it did before the error remains.
void Player::perform(const Step& step)
{
    try {
        performStrictly(step);
    } catch (const std::runtime_error& error) {
        // A request to end the program must not pass for one more skipped step, so the error goes
        // on even when lenient.
        if (!m_isLenient || shell::isAskedToEnd())
            throw;
        fmt::print("# skipped: {}: {}\n", step.source, error.what());
    }
}

void Player::performStrictly(const Step& step)
{
    Words words(step);
    const auto& [role, method] = verb(words.text("what to do"));
    // Every step that watches or acts asks for the launch, so steps that change the package have
    // to come before all of these.
    if (role != Role::Prepares)
        m_session.launch();
    if (role == Role::Acts) {
        if (m_session.phone().hasQuit())
            fail("the game has quit");
        // Forgetting comes before the method runs, so that the events which the act itself sets
        // off are kept for the expectations that follow.
        m_session.journal().forgetSoFar();
    }
    (this->*method)(words);
    // Catches leftover words for methods that do not check by themselves. By now the step has been
    // carried out, which is why some methods check earlier, before they act.
    words.requireEnd();
    // An act is given a moment to take effect before the next step looks at the game. The other
    // roles ask for a wait of 0.
    m_session.wait(role == Role::Acts ? kSecondsAfterActing : 0);
}

void Player::describeScene()
{
    if (!m_session.phone().isLaunched())
        return;
    fmt::print(stderr, "\nOn stage:\n{}\nNamed, not in sight:\n{}\nThe end of the log:{}\n", describeStage(),
               describeNamedOutOfSight(), m_session.journal().endOfLog());
    // The text is printed first because saving the picture can fail with an error, which would
    // otherwise take the description with it.
    saveShot("failure.png");
    fmt::print(stderr, "\nThe screen: {}\n", (m_folder / "failure.png").string());
}

// Either one tap, or taps repeated until a goal comes into sight or, with "absent", leaves it.
void Player::tap(Words& words)
{
    const Aim aim = takeAim(words);
    if (!words.accept("until")) {
        words.requireEnd();
        return m_hand.tap(aim, kTapSeconds);
    }

    const bool wanted = !words.accept("absent");
    const Target goal(words);
    const auto isReached = [&] { return goal.isShown() == wanted; };
    // The bound is read even if the goal is reached already, so the step's words are still
    // checked, but then nothing is tapped. Time is counted in rounds of 0.5 s and not measured:
    // "within 1" allows taps with 1 and 0.5 left and fails at 0, so two taps, and the usual 30 s
    // allow sixty.
    for (double left = takeBound(words, kSecondsUntil); !isReached(); left -= kSecondsBetweenTaps) {
        if (left <= 0)
            fail("{} is {} after all that tapping", goal.description(), wanted ? "not in sight" : "still in sight");
        // A target is looked up afresh in each round, as it may move or vanish between taps. If it
        // is not there, the round passes without a tap.
        if (const auto* place = std::get_if<Vec2>(&aim))
            m_hand.tapAt(*place, kTapSeconds);
        else if (const auto seen = std::get<Target>(aim).find())
            m_hand.tapAt(seen->box.center(), kTapSeconds);
        // Returns early once the goal is reached, so no further tap lands on what has just opened.
        // The tap's own 0.05 s is taken off the round of 0.5 s.
        m_session.waitUntil(isReached, kSecondsBetweenTaps - kTapSeconds);
    }
}

void Player::hold(Words& words)
{
    const Aim aim = takeAim(words);
    words.require("for");
    m_hand.tap(aim, words.number("how long"));
}

void Player::drag(Words& words)
{
    const Vec2 from = m_hand.locate(takeAim(words));
    // Braces evaluate their items from left to right, so dx is read before dy. The arguments of an
    // ordinary call would give no such promise.
    if (words.accept("by"))
        return m_hand.drag(from, from + Vec2{words.number("dx"), words.number("dy")});
    // The result is ignored on purpose: "to" may be left out before the second place.
    words.accept("to");
    m_hand.drag(from, m_hand.locate(takeAim(words)));
}

void Player::scroll(Words& words)
{
    const Vec2 way = takeScrollDirection(words);
    // The list is located once, and all strokes use that box, even if the list itself moves later.
    const Rect list = m_hand.await(Target(words)).box;
    words.require("until");
    const Target goal(words);
    // Only one of the two parts differs from zero. For a list 300 wide, "right" gives -300 * 0.4 =
    // -120 along x.
    const Vec2 stroke = Vec2(way.x * list.size.width, way.y * list.size.height) * kShareScrolled;
    // The goal is checked before each stroke, so one that is wholly in sight from the start causes
    // no drag, and the last stroke allowed still gets its check before the step fails.
    for (int scrolls = 0; !isWhollyInSight(goal); ++scrolls) {
        if (scrolls == kMostScrolls)
            fail("{} has not come into sight", goal.description());
        m_hand.drag(list.center() - stroke / 2, list.center() + stroke / 2);
        m_session.wait(kSecondsBetweenTaps);
    }
}

void Player::press(Words& words)
{
    m_hand.press(m_hand.locate(takeAim(words)));
}

void Player::move(Words& words)
{
    m_hand.moveTo(m_hand.locate(takeAim(words)));
}

void Player::release(Words&)
{
    m_hand.release();
}

void Player::type(Words& words)
{
    const std::string& text = words.text("a text");
    m_session.language().admit(text);
    focusedInput().insertText(text);
}

void Player::key(Words& words)
{
    const std::string& name = words.text("a key");
    // One press unless a count follows; a count of 0 or less presses nothing. The focus is looked
    // up again for every press, so if the first "enter" takes it from the field, the second one
    // fails.
    for (int presses = words.atEnd() ? 1 : words.integer("how often"); presses > 0; --presses) {
        if (name == "back" || name == "menu")
            KeyDispatcher::instance().press(name == "back" ? Key::Back : Key::Menu);
        else if (name == "enter")
            focusedInput().insertText("\n");
        else if (name == "backspace")
            focusedInput().deleteBackward();
        else
            fail("the keys are back, menu, enter and backspace");
    }
}

void Player::shake(Words&)
{
    m_session.phone().shake();
}

/// What another screen of the game would send to open one, such as an entry that is not built yet.
void Player::post(Words& words)
{
    const std::string module = words.text("a module");
    const std::string name = words.text("a notification");
    // A number is the body, as an id that a row or a mail hands over.
    const std::optional<double> body = words.atNumber() ? std::optional(words.number("a body")) : std::nullopt;
    // Checked here so that a step with a stray word sends nothing.
    words.requireEnd();
    // The body goes out as a whole number, and a fraction is cut off: 12.7 is sent as 12. Without
    // a number the notification has no body at all.
    if (body)
        mvc::send(module, name, static_cast<std::int64_t>(*body));
    else
        mvc::send(module, name);
}

void Player::background(Words& words)
{
    auto& phone = m_session.phone();
    phone.enterBackground();
    // The whole stay in the background is a single frame of that length. A loss of the context
    // comes after it and before the return, so the game first meets the loss on its way back.
    m_session.frame(words.number("how long"));
    if (words.accept("losing")) {
        words.require("context");
        phone.loseContext();
    }
    phone.enterForeground();
}

void Player::monkey(Words& words)
{
    Monkey monkey(static_cast<std::uint32_t>(words.number("the seed")));
    // The count has to stand before "until". Without one, the default applies.
    int steps = words.atNumber() ? words.integer("how many steps") : Monkey::kDefaultSteps;
    const bool hasGoal = words.accept("until");
    const bool wanted = !(hasGoal && words.accept("absent"));
    const auto goal = hasGoal ? std::optional<Target>(words) : std::nullopt;
    // A quit ends the run as well as the goal does, so a game that quits on the way does not make
    // the step fail below.
    const auto isOver = [&] { return m_session.phone().hasQuit() || (goal && goal->isShown() == wanted); };
    for (; steps > 0 && !isOver(); --steps) {
        const auto line = monkey.nextStep();
        fmt::print("{}\n", line);
        std::fflush(stdout); // The step may be the one that crashes.
        // Going through perform gives each line what a script's step gets: the launch, the
        // forgetting of earlier events, the pause afterwards and leniency.
        perform(Step::parse({}, line));
    }
    // Asked once more, because the last step allowed may be the one that reached the goal.
    if (goal && !isOver())
        fail("the monkey has found no way {} {}", wanted ? "to" : "out of", goal->description());
}

void Player::wait(Words& words)
{
    m_session.wait(words.number("how long"));
}

// Passes the whole span as one frame. A span of 0 is allowed.
void Player::skip(Words& words)
{
    const double seconds = words.number("how long");
    if (seconds < 0)
        fail("time cannot be skipped backwards");
    m_session.frame(seconds);
}

void Player::date(Words& words)
{
    std::tm time{};
    std::istringstream text(words.text("a date"));
    if (!(text >> std::get_time(&time, "%Y-%m-%d %H:%M")))
        fail(R"(a date is written "2024-06-08 19:30")");
    // The text is read as UTC, so a script means the same moment in every time zone. The factor
    // 1000 turns seconds into milliseconds: one minute after the epoch gives 60000.
    m_session.setDate(timegm(&time) * std::milli::den);
}

void Player::until(Words& words)
{
    const bool wanted = !words.accept("absent");
    const Target target(words);
    const double seconds = takeBound(words, kSecondsUntil);
    if (!m_session.waitUntil([&] { return target.isShown() == wanted; }, seconds))
        fail("{} is {} in sight after {} s", target.description(), wanted ? "not" : "still", seconds);
}

// Looks once and does not wait. To give something time to go away, a script uses "until absent".
void Player::absent(Words& words)
{
    if (const Target target(words); target.isShown())
        fail("{} is in sight", target.description());
}

void Player::expect(Words& words)
{
    if (words.accept("quit")) {
        if (!m_session.waitUntil([&] { return m_session.phone().hasQuit(); }, kSecondsForEvent))
            fail("the game has not quit");
    } else if (words.accept("objects")) {
        // The difference is made signed, so having fewer objects than at the mark passes: 480 now
        // against 500 marked gives -20, not a huge positive number. Before any mark the count
        // starts from 0.
        const auto more = static_cast<std::ptrdiff_t>(Object::liveCount() - m_markedObjects);
        if (more > words.integer("how many more there may be"))
            fail("there are {} more engine objects than at the mark", more);
    } else if (words.accept("no")) {
        expectEvent(words, false);
    } else if (Words ahead = words; ahead.accept("request") || takeEventKind(ahead)) {
        // The keyword was tried on a copy, so it is still unread here and expectEvent can take it
        // to learn the kind.
        expectEvent(words, true);
    } else {
        expectOnStage(words);
    }
}

void Player::expectEvent(Words& words, bool wanted)
{
    auto& journal = m_session.journal();
    const auto check = [&](const std::string& name, const auto& take, const auto& describeOthers) {
        // A wanted event ends the wait as soon as it comes. An unwanted one must be watched for
        // throughout, so each "expect no" that holds costs its full second.
        const bool happened = m_session.waitUntil(take, wanted ? kSecondsForEvent : kSecondsWithoutEvent);
        if (happened && !wanted)
            fail("'{}' has happened", name);
        if (!happened && wanted)
            fail("'{}' has not happened so; since the player last acted there were:{}", name, describeOthers());
    };

    if (const auto kind = takeEventKind(words)) {
        const auto& part = words.text("a part of its text");
        return check(
            part, [&] { return journal.take(*kind, part); }, [&] { return journal.describe(*kind); });
    }
    words.require("request");
    m_session.standIn();
    const auto& name = words.text("the request's record");
    const auto fields = words.fields();
    check(
        name, [&] { return journal.takeRequest(name, fields); },
        [&] { return journal.describeRequests(name, fields); });
}

// The optional words come in a fixed order: the state, then the count, then the target. The stage
// is looked at once, without waiting.
void Player::expectOnStage(Words& words)
{
    const bool disabled = words.accept("disabled");
    const bool asksForState = disabled || words.accept("enabled");
    const auto count = words.atNumber() ? std::optional(words.integer("how many")) : std::nullopt;
    const Target target(words);

    const auto found = target.findAll();
    // A count must match exactly, and 0 is a valid one, by which a script can claim that nothing
    // matches.
    if (count && std::ssize(found) != *count)
        fail("{} of {} are in sight", found.size(), target.description());
    if (!count && found.empty())
        fail("{} is not in sight", target.description());
    // With a count of 0 there is no match whose state could be judged.
    if (!asksForState || found.empty())
        return;
    // Of several matches only the last one found is judged.
    const Node* button = buttonOf(found.back().node);
    // The message names the state found, which is the opposite of the one asked for.
    if (!button || isDisabled(button) != disabled)
        fail("{} is {}", target.description(), !button ? "no button" : disabled ? "enabled" : "disabled");
}

void Player::mark(Words&)
{
    m_markedObjects = Object::liveCount();
}

void Player::allow(Words& words)
{
    m_session.journal().allow(words.text("a part of the defect's text"));
}

void Player::lenient(Words&)
{
    m_isLenient = true;
}

void Player::damage(Words& words)
{
    if (m_session.phone().isLaunched())
        fail("the package can be damaged only before the launch");
    // The file is read in a statement of its own, because the order in which a call evaluates its
    // arguments is not fixed and the two words could change places.
    const std::string& file = words.text("a file of the package");
    m_package.damage(file, words.text("how"));
}

void Player::package(Words& words)
{
    if (m_session.phone().isLaunched())
        fail("the package can be changed only before the launch");
    // Walks through a copy, so every word is admitted to the language while the originals stay
    // unread for the lines below.
    for (Words all = words; !all.atEnd();)
        m_session.language().admit(all.text("a word"));
    const bool isArchive = words.accept("zip");
    const std::string file = words.text("a file of the package");
    if (!isArchive)
        return m_package.put(file, words.text("the file's text"));
    // The braces fix the order of the reads: first the name inside the archive, then the text.
    const standin::ZipEntry entry{words.text("a file's name"), words.text("the file's text")};
    m_package.put(file, standin::zipOf(standin::withDirectories(entry)));
}

void Player::draw(Words&)
{
    m_session.phone().draw();
}

void Player::shot(Words& words)
{
    saveShot(shotFileName(m_client, words.text("a file name")));
}

void Player::tree(Words& words)
{
    if (!writeFile(m_folder / shotFileName(m_client, words.text("a file name")), describeStage()))
        fail("the tree cannot be saved");
}

void Player::server(Words& words)
{
    for (Words all = words; !all.atEnd();)
        m_session.language().admit(all.text("a word"));
    orderServer(m_session.standIn(), words);
}

void Player::device(Words& words)
{
    auto& java = m_session.phone().java();
    // Only a bare "event" is the keyword. In quotes it is taken as the name of a property.
    if (words.accept("event")) {
        const auto& event = words.text("an event");
        return java.raiseDeviceEvent(event, words.atEnd() ? 0 : words.integer("its code"));
    }
    const auto& property = words.text("a property");
    java.setDeviceProperty(property, words.text("its value"));
}

void Player::keyboard(Words& words)
{
    constexpr double kTallest = 1024;
    const double points = words.number("its height in points");
    if (points < 0 || points > kTallest)
        fail("a keyboard is from 0 to {} points tall", kTallest);
    m_session.phone().setSoftKeyboard(static_cast<float>(points));
}

void Player::saveShot(const std::string& name)
{
    // Made on demand, and left alone if it is there already.
    std::filesystem::create_directories(m_folder);
    if (!Director::instance().capture().save(m_folder / name))
        fail("the picture cannot be saved");
}

} // namespace play
