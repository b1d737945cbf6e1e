/*
 * Exercises how a facade delivers notifications to commands and mediators, finds proxies and
 * carries bodies. The handlers append marks to one trace string, so a single comparison shows who
 * was called and in which order. Several handlers change the registrations or drop an object while
 * a send is still running, which is when lifetimes matter. The last test needs no facade and
 * checks how a body is read back by type.
 */
#include "mvc/Facade.h"
#include "engine/base/Log.h"

#include <gmock/gmock.h>

namespace mvc {
namespace {

using Handler = Mediator::Handler;

// Runs whatever handler a test gives it, so no test needs a command class just to leave a mark.
struct Errand : Command {
    explicit Errand(Handler handler) : handler(std::move(handler)) {}
    void execute(const Notification& notification) override { handler(notification); }
    Handler handler;
};

struct Ears : Mediator {
    static constexpr const char* NAME = "Ears";
    explicit Ears(Handler handler) { on("ping", std::move(handler)); }
};

struct Screen : engine::Object {
    void refresh() { ++refreshes; }
    int refreshes = 0;
};

struct Usher : Mediator {
    static constexpr const char* NAME = "Usher";
    explicit Usher(std::function<void(Screen&, const Notification&)> show)
    {
        // The screen is still empty here and is set later by the test. The forward therefore has
        // to look at the member each time a notification arrives, not copy it now.
        forward("refresh", screen, &Screen::refresh);
        forward("show", screen, std::move(show));
    }
    engine::Weak<Screen> screen;
};

struct Purse : Proxy {
    static constexpr const char* NAME = "Purse";
};

class Facades : public testing::Test {
protected:
    // The handlers point into this fixture, so they must be gone before the next test can send
    // anything.
    ~Facades() override { Facade::clearAll(); }
    Handler note(std::string mark)
    {
        return [this, mark](const Notification&) { trace += mark; };
    }

    Facade& shop = facade("shop");
    std::string trace;
};

TEST_F(Facades, SendsNestAndStayOnTheirFacade)
{
    shop.addCommand<Errand>("ping", [&](const Notification&) {
        trace += "(";
        shop.sendNotification("pong");
        shop.sendNotification("nobody listens");
        trace += ")";
    });
    shop.addMediator<Ears>(note("m"));
    shop.addCommand<Errand>("pong", note("p"));
    core().addMediator<Ears>(note("x"));

    send("shop", "ping");
    // Commands run before mediators, and the nested send finishes inside the outer one. The
    // mediator on the core facade hears nothing.
    EXPECT_EQ(trace, "(p)m");
}

TEST_F(Facades, AMediatorForwardsOnlyToAScreenThatIsThereAndHoldsItMeanwhile)
{
    auto screen = engine::make<Screen>();
    auto& usher = shop.addMediator<Usher>([&](Screen& shown, const Notification& notification) {
        // Drops the last strong reference that the test holds. The count read on the next line is
        // only valid because the forward keeps the screen alive during the call.
        screen = nullptr;
        trace += fmt::format("{} after {}", notification.number(), shown.refreshes);
    });

    send("shop", "refresh");
    usher.screen = screen;
    send("shop", "refresh");
    send("shop", "show", 7);
    // The screen is gone by now, so the weak reference is empty and this send is ignored.
    send("shop", "show", 8);
    EXPECT_EQ(trace, "7 after 1");
}

TEST_F(Facades, ACommandMayRemoveItselfAndThoseAfterIt)
{
    // Keeps the mediator alive after its removal, so its silence comes from being unregistered and
    // not from being destroyed.
    const engine::Ref<Ears> held = [&] {
        // Forty characters are too many for the usual in-place storage of a string, so the mark
        // lives on the heap. Reading it after the command has removed itself shows that the
        // running handler is kept until it returns.
        shop.addCommand<Errand>("ping", [&, mark = std::string(40, 'c')](const Notification&) {
            shop.removeCommand("ping");
            shop.removeMediator(Ears::NAME);
            shop.addCommand<Errand>("ping", note("new"));
            trace += mark.front();
        });
        return &shop.addMediator<Ears>(note("x"));
    }();

    shop.sendNotification("ping");
    shop.sendNotification("ping");
    // The first send gives only c: the removed mediator is skipped and the new command has to wait
    // for the next send.
    EXPECT_EQ(trace, "cnew");
}

TEST_F(Facades, SaySoWhileACommandOrAMediatorHearsAName)
{
    shop.addCommand<Errand>("pong", note("p"));
    shop.addMediator<Ears>(note("m"));
    EXPECT_TRUE(shop.isHeard("pong"));
    EXPECT_TRUE(shop.isHeard("ping"));
    EXPECT_FALSE(shop.isHeard("nobody listens"));
    EXPECT_FALSE(core().isHeard("ping"));
    shop.removeCommand("pong");
    shop.removeMediator(Ears::NAME);
    EXPECT_FALSE(shop.isHeard("pong"));
    EXPECT_FALSE(shop.isHeard("ping"));
}

TEST_F(Facades, AProxyIsFoundByClassUntilItIsRemoved)
{
    Purse& purse = shop.addProxy<Purse>();
    // The lookup by class needs no facade name, while retrieveProxy() on the core facade sees only
    // what was added there.
    EXPECT_EQ(&proxy<Purse>(), &purse);
    EXPECT_EQ(&purse.facade(), &shop);
    EXPECT_EQ(core().retrieveProxy(Purse::NAME), nullptr);
    shop.removeProxy(Purse::NAME);
    EXPECT_EQ(find<Purse>(), nullptr);
}

TEST_F(Facades, AMacroRunsItsStepsOnceOnItsOwnFacade)
{
    struct Step : Command {
        void execute(const Notification&) override { sendNotification("pong"); }
    };
    struct Both : MacroCommand {
        Both() { addSubCommands<Step, Step>(); }
    };
    shop.addCommand<Both>("ping");
    shop.addCommand<Errand>("pong", note("p"));
    shop.sendNotification("ping");
    shop.sendNotification("ping");
    // Two steps and two sends give two marks, not four, because the first run uses the steps up.
    EXPECT_EQ(trace, "pp");
}

TEST(Bodies, AreReadAsWhatWasSent)
{
    enum class Page : std::uint8_t { First, Second };
    struct Order {
        int goods;
    };
    const engine::LogRecorder defects(engine::LogLevel::Defect);
    const Order order{3};
    const auto purse = engine::make<Purse>();

    EXPECT_EQ(Notification("n", Page::Second).number(), 1);
    // The top bit is lost in a signed type or in a double, so the value must be kept and read as
    // an unsigned 64-bit number.
    EXPECT_EQ(Notification("n", 1ULL << 63).number<std::uint64_t>(), 1ULL << 63);
    EXPECT_EQ(Notification("n").number(-1), -1);
    EXPECT_EQ(Notification("n", "word").text(), "word");
    // The body is the caller's own object and not a copy, so that object must outlive the
    // notification.
    EXPECT_EQ(Notification("n", order).body<Order>(), &order);
    EXPECT_EQ(Notification("n", &order).body<Order>(), &order);
    EXPECT_EQ(Notification("n", engine::Ref<Proxy>(purse)).body<Purse>(), purse.get());
    EXPECT_FALSE(Notification("n", engine::Ref<Purse>()).hasBody());
    // Asking with carries() is a question and logs no defect, unlike body() with a wrong type
    // below.
    EXPECT_FALSE(Notification("n", 5).carries<Order>());
    EXPECT_THAT(defects.lines(), testing::IsEmpty());

    EXPECT_EQ(Notification("buy", 5).body<Order>(), nullptr);
    EXPECT_EQ(Notification("sell", purse).body<Ears>(), nullptr);
    EXPECT_THAT(defects.lines(), testing::ElementsAre(testing::HasSubstr("\"buy\""), testing::HasSubstr("\"sell\"")));
}

} // namespace
} // namespace mvc
