/*
 * Turns the rest of a script step into calls on a `StandIn`. `orderServer` takes the order's name
 * and offers it to three helpers in turn; each compares the name before it reads any further word,
 * so one that returns false leaves the words for the next. Words are taken in the order the step
 * writes them, and a missing or wrong one throws out of the helper and fails the step. Nothing is
 * kept here between steps.
 */
#include "shell/play/ServerSteps.h"

#include "standin/wire/FileServer.h"
#include "standin/wire/Zip.h"

namespace play {
namespace {

void setOpen(StandIn& server, Words& words, bool open)
{
    // `accept` takes the word only on a match, so after a failed test for gateway the same word is
    // still there to be tested for directory.
    if (words.accept("gateway"))
        server.setGatewayOpen(open);
    else if (words.accept("directory"))
        server.setDirectoryOpen(open);
    else
        fail("the step must say gateway or directory");
}

void serveArchive(StandIn& server, Words& words)
{
    const auto& path = words.text("a path");
    // A braced list is evaluated from left to right, so the name is read before the text, as the
    // step writes them.
    const standin::ZipEntry file{words.text("a file's name"), words.text("the file's text")};
    server.serveFile(path, standin::zipOf(standin::withDirectories(file)));
}

void interruptFile(StandIn& server, Words& words, standin::Interruption::Kind kind)
{
    // Read in a statement of its own, because the arguments of a call are evaluated in no fixed
    // order and both reads move the same `Words` on. The orders below keep to this too.
    const auto& path = words.text("a path");
    server.interruptFile(path, {kind, static_cast<std::size_t>(words.integer("after how many bytes"))});
}

/// What the game server answers. This and the next two return false for an order that is not theirs.
bool orderReplies(StandIn& server, const std::string& order, Words& words)
{
    if (order == "fail") {
        const auto& request = words.text("a request");
        server.fail(request, words.integer("the code"));
    } else if (order == "delay") {
        const auto& request = words.text("a request");
        const std::chrono::duration<double> seconds(words.number("how long"));
        server.delay(request, std::chrono::round<std::chrono::milliseconds>(seconds));
    } else if (order == "drop") {
        server.drop(words.text("a request"));
    } else if (order == "oversize") {
        server.oversize(words.text("a request"));
    } else if (order == "unreliable") {
        const int seed = words.integer("the seed");
        server.beUnreliable(seed, words.integer("the percentage"));
    } else if (order == "garble") {
        const int seed = words.integer("the seed");
        server.garble(seed, words.integer("the percentage"));
    } else if (order == "calm") {
        server.calmDown();
    } else if (order == "push") {
        const auto& message = words.text("a message");
        server.push(message, words.fields());
    } else if (order == "arrange") {
        // Tested after the first pass, so a step without an arrangement fails; one with three
        // makes three calls, in the written order.
        do
            server.arrange(words.text("an arrangement"));
        while (!words.atEnd());
    } else {
        return false;
    }
    return true;
}

/// Sessions, and the way in.
bool orderLink(StandIn& server, const std::string& order, Words& words)
{
    if (order == "ping") {
        server.ping();
    } else if (order == "cut") {
        server.cut();
    } else if (order == "forget") {
        server.forgetSessions();
    } else if (order == "stop") {
        server.stop(words.integer("the reason"));
    } else if (order == "open" || order == "close") {
        setOpen(server, words, order == "open");
    } else if (order == "queue") {
        server.setQueuePosition(words.integer("the place"));
    } else {
        return false;
    }
    return true;
}

/// The file server.
bool orderFiles(StandIn& server, const std::string& order, Words& words)
{
    if (order == "serve") {
        const auto& path = words.text("a path");
        server.serveFile(path, words.text("the file's text"));
    } else if (order == "zip") {
        serveArchive(server, words);
    } else if (order == "break") {
        interruptFile(server, words, standin::Interruption::Kind::Cut);
    } else if (order == "stall") {
        interruptFile(server, words, standin::Interruption::Kind::Stall);
    } else {
        return false;
    }
    return true;
}

} // namespace

void orderServer(StandIn& server, Words& words)
{
    const std::string& order = words.text("what the server should do");
    if (!orderReplies(server, order, words) && !orderLink(server, order, words) && !orderFiles(server, order, words))
        fail("the server cannot '{}'", order);
}

} // namespace play
