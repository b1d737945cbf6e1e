#include "shell/play/SharedStandIn.h"

#include "engine/base/Log.h"
#include "shell/play/ThreadWatch.h"
#include "standin/wire/FileServer.h"

#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace play {
namespace {

using Message = std::vector<std::string>;

// `receive` checks both limits before it makes room, so a stream that is out of step cannot ask
// for a huge allocation. They allow 1,048,576 texts in a message and 256 MiB in a text.
constexpr std::size_t kMostTexts = 1 << 20;
constexpr std::size_t kLongestText = 1 << 28;
constexpr auto kPause = std::chrono::microseconds(50);
/// Then the time moves on, and the client that set it finds the stand-in still owing and fails as it would.
constexpr auto kLongestWaitForInput = std::chrono::seconds(60);

// Call it straight after the failed system call, before any clean-up such as `close`, which may
// change `errno`.
std::system_error systemError(std::string_view what)
{
    return {errno, std::generic_category(), std::string(what)};
}

bool writeAll(int socket, const void* data, std::size_t size)
{
    for (const auto* bytes = static_cast<const char*>(data); size > 0;) {
        // `send` may take only part of the data, hence the loop. With MSG_NOSIGNAL a peer that has
        // gone gives an error here, where SIGPIPE would by default end the process.
        const auto written = ::send(socket, bytes, size, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool readAll(int socket, void* data, std::size_t size)
{
    for (auto* bytes = static_cast<char*>(data); size > 0;) {
        const auto got = ::read(socket, bytes, size);
        if (got < 0 && errno == EINTR)
            continue;
        // Zero is the end of the stream, which counts as failure even when part of the data has
        // come. A size of 0 never gets here and succeeds, as an empty text needs.
        if (got <= 0)
            return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

/// An address in the abstract namespace: no file, and gone with its socket.
sockaddr_un addressOf(const std::string& name, socklen_t& length)
{
    // The zeroed first byte of `sun_path` is what makes the address abstract, so the name starts
    // at the second. It has to fit in the 107 bytes left; the names made by `ControlAddress` have
    // at most 32.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::ranges::copy(name, address.sun_path + 1);
    // In the abstract namespace the length decides where the name ends, so it must not count the
    // zeros behind it. A name of 10 characters gives 2 + 1 + 10 = 13. `bind` and `connect` both
    // take their length from here and so mean the same name.
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return address;
}

/// Reads the words of a control from left to right.
class Arguments {
public:
    // Only a view: the control must outlive this object and the references that `text` returns.
    explicit Arguments(std::span<const std::string> words) : m_words(words) {}

    const std::string& text()
    {
        // This, like the exception of `stoll` for a text that is no number, ends in
        // `Host::answer`, which sends it back as an error.
        if (m_next == m_words.size())
            throw std::invalid_argument("a control lacks an argument");
        return m_words[m_next++];
    }
    std::int64_t integer() { return std::stoll(text()); }
    bool flag() { return text() == "1"; }
    bool atEnd() const { return m_next == m_words.size(); }

private:
    std::span<const std::string> m_words;
    std::size_t m_next = 0;
};

std::string flagOf(bool value)
{
    return value ? "1" : "0";
}

/// The stand-in and what it knows of the clients that share it.
class Host {
public:
    explicit Host(const shell::Options& options)
        : m_server({
              .dataDirectory = options.data / "server",
              .contentDirectory = options.content,
              .log = [](std::string_view line) { engine::writeLog(engine::LogLevel::Info, line); },
          })
    {
        publishNoNotice(m_server);
    }

    /// Carries out a control from this client.
    Message answer(const std::string& client, std::span<const std::string> control);

private:
    using Handler = Message (Host::*)(const std::string& client, Arguments& arguments);
    static const std::map<std::string, Handler, std::less<>>& handlers();

    Message beginTurn(const std::string& client, Arguments&);
    Message settings(const std::string&, Arguments&) { return {m_server.settings().toJson()}; }
    /// As a stand-in in the client's process would be: its threads are watched too, such as the file server's.
    Message owesAnswer(const std::string&, Arguments&)
    {
        return {flagOf(m_server.owesAnswer() || !m_threads.areAllAtRest())};
    }
    /// Then as `owesAnswer`.
    Message setTime(const std::string& client, Arguments& arguments);
    /// Until the stand-in has answered what has come in.
    void waitForInput() const;
    Message order(const std::string&, Arguments& arguments);
    Message trouble(const std::string&, Arguments& arguments);
    Message session(const std::string&, Arguments& arguments);
    Message link(const std::string&, Arguments& arguments);
    Message arrange(const std::string&, Arguments& arguments);
    Message files(const std::string&, Arguments& arguments);
    Message requests(const std::string& client, Arguments&);
    Message faults(const std::string&, Arguments&) { return m_server.takeFaults(); }

    /// Only the current client plays, so whatever has come since the last look is its own.
    void takeWhatHasCome();
    /// Of the current client; nothing before it has signed in.
    std::optional<std::string> account() const;
    const std::string& connectedAccount() const;

    ThreadWatch m_threads; ///< Made before the stand-in's threads.
    standin::Server m_server;
    // Whose turn it is; empty before the first turn. New requests are filed under this name,
    // whichever client's control is being carried out.
    std::string m_current;
    std::map<std::string, std::string> m_accounts;                           ///< Open ids, by client.
    std::map<std::string, std::vector<standin::ReceivedRequest>> m_requests; ///< By client.
};

const std::map<std::string, Host::Handler, std::less<>>& Host::handlers()
{
    static const std::map<std::string, Handler, std::less<>> table{
        {"turn", &Host::beginTurn},  {"settings", &Host::settings}, {"owes", &Host::owesAnswer},
        {"time", &Host::setTime},    {"order", &Host::order},       {"trouble", &Host::trouble},
        {"session", &Host::session}, {"link", &Host::link},         {"arrange", &Host::arrange},
        {"files", &Host::files},     {"requests", &Host::requests}, {"faults", &Host::faults},
    };
    return table;
}

Message Host::answer(const std::string& client, std::span<const std::string> control)
{
    try {
        // An empty control has no first text to look up, so it is treated like an unknown name.
        const auto handler = control.empty() ? handlers().end() : handlers().find(control.front());
        if (handler == handlers().end())
            throw std::invalid_argument("an unknown control");
        Arguments arguments(control.subspan(1));
        Message answer = (this->*handler->second)(client, arguments);
        answer.insert(answer.begin(), "ok");
        return answer;
    } catch (const standin::UsageError& error) {
        return {"refused", error.what()};
    } catch (const std::exception& error) {
        return {"error", error.what()};
    }
}

Message Host::beginTurn(const std::string& client, Arguments&)
{
    // Must come before the change of name: what has come in so far was sent by the client whose
    // turn is ending, and would otherwise be filed under the new one.
    takeWhatHasCome();
    m_current = client;
    return {};
}

Message Host::setTime(const std::string& client, Arguments& arguments)
{
    // The client's last frame wrote its requests just before this, and they lie in the stand-in's sockets until its
    // thread comes to them: they are answered in that frame's time, however late the thread comes, not in this one.
    waitForInput();
    m_server.setTime(std::chrono::system_clock::time_point(std::chrono::milliseconds(arguments.integer())));
    return owesAnswer(client, arguments);
}

// Looks only at the server, not at the watched threads as `owesAnswer` does. When the limit passes
// it returns without an error. The loop in `serveSharedStandIn` stands still meanwhile, so no
// other client is answered.
void Host::waitForInput() const
{
    const auto limit = std::chrono::steady_clock::now() + kLongestWaitForInput;
    while (m_server.owesAnswer() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(kPause);
}

Message Host::order(const std::string&, Arguments& arguments)
{
    // The texts are read in the order in which `RemoteStandIn` writes them: the kind, the request,
    // then a number for fail and delay only. A kind that is not tested for by name is taken as
    // drop.
    const std::string kind = arguments.text();
    const std::string& request = arguments.text();
    if (kind == "fail")
        m_server.fail(request, static_cast<int>(arguments.integer()));
    else if (kind == "delay")
        m_server.delay(request, std::chrono::milliseconds(arguments.integer()));
    else if (kind == "oversize")
        m_server.oversize(request);
    else
        m_server.drop(request);
    return {};
}

Message Host::trouble(const std::string&, Arguments& arguments)
{
    const std::string kind = arguments.text();
    // Has to return before the numbers are read, as calm is sent without any. The comma runs the
    // call and then gives an empty answer.
    if (kind == "calm")
        return m_server.calmDown(), Message();
    const auto seed = static_cast<std::uint32_t>(arguments.integer());
    const auto percent = static_cast<unsigned>(arguments.integer());
    kind == "garble" ? m_server.garble(seed, percent) : m_server.beUnreliable(seed, percent);
    return {};
}

Message Host::session(const std::string&, Arguments& arguments)
{
    // A sign-in may have come since the last look. Taking it first lets `connectedAccount` find an
    // account that would otherwise seem to be missing.
    takeWhatHasCome();
    const std::string kind = arguments.text();
    if (kind == "ping")
        return m_server.ping(connectedAccount()), Message();
    const std::string message = arguments.text();
    standin::Fields fields;
    // The fields lie flat, a path and then its value: a, 1, b, 2 gives (a, 1) and (b, 2). The path
    // is read in its own statement to keep that order, and a path without a value is an error.
    while (!arguments.atEnd()) {
        const std::string path = arguments.text();
        fields.emplace_back(path, arguments.text());
    }
    m_server.push(message, fields, connectedAccount());
    return {};
}

// These act on the server as a whole and name no account, so unlike `session` they need no look at
// what has come, and work before anyone has signed in.
Message Host::link(const std::string&, Arguments& arguments)
{
    const std::string kind = arguments.text();
    if (kind == "cut") {
        m_server.cut();
    } else if (kind == "forget") {
        m_server.forgetSessions();
    } else if (kind == "stop") {
        m_server.stop(static_cast<std::uint32_t>(arguments.integer()));
    } else if (kind == "gateway") {
        m_server.setGatewayOpen(arguments.flag());
    } else if (kind == "directory") {
        m_server.setDirectoryOpen(arguments.flag());
    } else {
        m_server.setQueuePosition(static_cast<std::uint32_t>(arguments.integer()));
    }
    return {};
}

Message Host::arrange(const std::string&, Arguments& arguments)
{
    // Decides the branch below: with a sign-in still untaken, the arrangement would be kept for
    // the next sign-in and not go to the account that is already there.
    takeWhatHasCome();
    const auto& arrangement = arguments.text();
    if (const auto own = account())
        m_server.arrange(arrangement, own);
    else
        m_server.arrangeForNextSignIn(arrangement);
    return {};
}

Message Host::files(const std::string&, Arguments& arguments)
{
    const std::string kind = arguments.text();
    std::string path = arguments.text();
    // The third text depends on the kind: the body for serve, and for cut and stall the number of
    // bytes after which the file is interrupted.
    if (kind == "serve")
        return m_server.serveFile(std::move(path), arguments.text()), Message();
    using enum standin::Interruption::Kind;
    const auto interruption = kind == "cut" ? Cut : Stall;
    m_server.interruptFile(std::move(path), {interruption, static_cast<std::size_t>(arguments.integer())});
    return {};
}

Message Host::requests(const std::string& client, Arguments&)
{
    takeWhatHasCome();
    Message answer;
    // New requests were just filed under the client whose turn it is, but those of the asking
    // client are given. The exchange leaves an empty list behind, so each request is handed over
    // once.
    for (auto& request : std::exchange(m_requests[client], {})) {
        answer.push_back(std::move(request.name));
        answer.push_back(std::move(request.account));
        // The packet travels as a text of raw bytes. Zero bytes in it do no harm, since the frame
        // gives the length of each text.
        answer.emplace_back(request.packet.begin(), request.packet.end());
    }
    return answer;
}

void Host::takeWhatHasCome()
{
    for (auto& request : m_server.takeRequests()) {
        // The latest request with an account decides; one without leaves the known account in
        // place. The account has to be read here, before the request is moved from below.
        if (!request.account.empty())
            m_accounts[m_current] = request.account;
        m_requests[m_current].push_back(std::move(request));
    }
}

std::optional<std::string> Host::account() const
{
    const auto found = m_accounts.find(m_current);
    return found == m_accounts.end() ? std::nullopt : std::optional(found->second);
}

// For controls that make no sense without an account. The `UsageError` reaches the client as
// refused, where `account` would give an empty result.
const std::string& Host::connectedAccount() const
{
    const auto found = m_accounts.find(m_current);
    if (found == m_accounts.end())
        throw standin::UsageError("no client is connected");
    return found->second;
}

} // namespace

// The channel owns its socket. Closing it is also how one end tells the other that it has gone.
ControlChannel::~ControlChannel()
{
    close(m_socket);
}

// The frame is the number of texts, then each text's size and bytes. Numbers take 4 bytes in the
// machine's own order, which suits a socket that does not leave the machine. The texts ok and 1
// make 4 + (4 + 2) + (4 + 1) = 15 bytes.
bool ControlChannel::send(const std::vector<std::string>& message)
{
    std::string frame;
    const auto append = [&](std::uint32_t number) { frame.append(reinterpret_cast<const char*>(&number), 4); };
    append(static_cast<std::uint32_t>(message.size()));
    for (const std::string& text : message) {
        append(static_cast<std::uint32_t>(text.size()));
        frame += text;
    }
    return writeAll(m_socket, frame.data(), frame.size());
}

// Gives nothing both at the end of the stream and for a frame beyond the limits. The place in the
// stream is lost then, so the channel cannot be used further. A count of 0 is different: it gives
// an empty message.
std::optional<std::vector<std::string>> ControlChannel::receive()
{
    std::uint32_t count = 0;
    if (!readAll(m_socket, &count, sizeof count) || count > kMostTexts)
        return std::nullopt;
    std::vector<std::string> message(count);
    for (std::string& text : message) {
        std::uint32_t size = 0;
        if (!readAll(m_socket, &size, sizeof size) || size > kLongestText)
            return std::nullopt;
        text.resize(size);
        if (!readAll(m_socket, text.data(), size))
            return std::nullopt;
    }
    return message;
}

ControlAddress::ControlAddress()
    : m_name(fmt::format("quorvel-play-{}-{:08x}", getpid(), std::random_device()())),
      m_listener(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    socklen_t length = 0;
    const sockaddr_un address = addressOf(m_name, length);
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
        listen(m_listener, SOMAXCONN) != 0) {
        // The error is made before the socket is closed, so that it keeps the right `errno`. The
        // closing is done by hand because the destructor does not run for an object whose
        // constructor throws.
        const auto error = systemError("cannot listen for the clients");
        closeListener();
        throw error;
    }
}

ControlAddress::~ControlAddress()
{
    closeListener();
}

void ControlAddress::closeListener()
{
    // Leaves -1 behind, so a second call, such as the destructor's, does not close a descriptor
    // that may by then belong to something else.
    if (m_listener >= 0)
        close(std::exchange(m_listener, -1));
}

// The caller owns the socket that is returned. It can succeed before the server calls `accept4`,
// as the system queues connections once the address is listening.
int ControlAddress::connect() const
{
    socklen_t length = 0;
    const sockaddr_un address = addressOf(m_name, length);
    const int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0 || ::connect(connection, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        const auto error = systemError("cannot reach the shared stand-in");
        if (connection >= 0)
            close(connection);
        throw error;
    }
    return connection;
}

RemoteStandIn::RemoteStandIn(const ControlAddress& address, const std::string& client) : m_channel(address.connect())
{
    // The first message is only the client's name, and the server sends no answer to it. It must
    // therefore go out with `send`: `call` would wait for an answer that never comes.
    if (!m_channel.send({client}))
        throw std::runtime_error("the shared stand-in has ended");
    std::string error;
    auto settings = net::Settings::parse(call({"settings"}).at(0), error);
    if (!settings)
        throw std::runtime_error(fmt::format("the shared stand-in's settings: {}", error));
    m_settings = std::move(*settings);
}

void RemoteStandIn::beginTurn()
{
    call({"turn"});
}

bool RemoteStandIn::owesAnswer() const
{
    return call({"owes"}).at(0) == "1";
}

bool RemoteStandIn::setTime(std::chrono::system_clock::time_point now)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    return call({"time", std::to_string(ms)}).at(0) == "1";
}

void RemoteStandIn::fail(std::string_view request, int code)
{
    call({"order", "fail", std::string(request), std::to_string(code)});
}

void RemoteStandIn::delay(std::string_view request, std::chrono::milliseconds wait)
{
    call({"order", "delay", std::string(request), std::to_string(wait.count())});
}

void RemoteStandIn::drop(std::string_view request)
{
    call({"order", "drop", std::string(request)});
}

void RemoteStandIn::oversize(std::string_view request)
{
    call({"order", "oversize", std::string(request)});
}

void RemoteStandIn::beUnreliable(std::uint32_t seed, unsigned percent)
{
    call({"trouble", "unreliable", std::to_string(seed), std::to_string(percent)});
}

void RemoteStandIn::garble(std::uint32_t seed, unsigned percent)
{
    call({"trouble", "garble", std::to_string(seed), std::to_string(percent)});
}

void RemoteStandIn::calmDown()
{
    call({"trouble", "calm"});
}

void RemoteStandIn::push(std::string_view message, const standin::Fields& fields)
{
    Message control{"session", "push", std::string(message)};
    for (const auto& [path, value] : fields) {
        control.push_back(path);
        control.push_back(value);
    }
    call(std::move(control));
}

void RemoteStandIn::ping()
{
    call({"session", "ping"});
}

void RemoteStandIn::cut()
{
    call({"link", "cut"});
}

void RemoteStandIn::forgetSessions()
{
    call({"link", "forget"});
}

void RemoteStandIn::stop(std::uint32_t reason)
{
    call({"link", "stop", std::to_string(reason)});
}

void RemoteStandIn::setGatewayOpen(bool open)
{
    call({"link", "gateway", flagOf(open)});
}

void RemoteStandIn::setDirectoryOpen(bool open)
{
    call({"link", "directory", flagOf(open)});
}

void RemoteStandIn::setQueuePosition(std::uint32_t position)
{
    call({"link", "queue", std::to_string(position)});
}

void RemoteStandIn::arrange(std::string_view arrangement)
{
    call({"arrange", std::string(arrangement)});
}

void RemoteStandIn::serveFile(std::string path, std::string body)
{
    call({"files", "serve", std::move(path), std::move(body)});
}

void RemoteStandIn::interruptFile(std::string path, const standin::Interruption& interruption)
{
    const bool cuts = interruption.kind == standin::Interruption::Kind::Cut;
    call({"files", cuts ? "cut" : "stall", std::move(path), std::to_string(interruption.afterBytes)});
}

std::vector<standin::ReceivedRequest> RemoteStandIn::takeRequests()
{
    const Message answer = call({"requests"});
    std::vector<standin::ReceivedRequest> requests;
    // Three texts make a request, in the order name, account, packet, while the struct takes the
    // packet second; hence the index 2 before 1. Six texts give requests from 0 and 3, and an
    // incomplete group at the end is left out.
    for (std::size_t next = 0; next + 2 < answer.size(); next += 3)
        requests.push_back({answer[next], {answer[next + 2].begin(), answer[next + 2].end()}, answer[next + 1]});
    return requests;
}

std::vector<std::string> RemoteStandIn::takeFaults()
{
    return call({"faults"});
}

std::vector<std::string> RemoteStandIn::call(std::vector<std::string> message) const
{
    // Held from the sending to the receiving. Answers carry no mark of their question, so two
    // threads that mixed their messages could each get the other's answer.
    const std::scoped_lock lock(m_mutex);
    auto answer = m_channel.send(message) ? m_channel.receive() : std::nullopt;
    if (!answer || answer->empty())
        throw std::runtime_error("the shared stand-in has ended");
    const std::string outcome = answer->front();
    answer->erase(answer->begin());
    if (outcome == "refused")
        throw standin::UsageError(answer->at(0));
    if (outcome != "ok")
        throw std::runtime_error(fmt::format("the shared stand-in failed: {}", answer->at(0)));
    return std::move(*answer);
}

int serveSharedStandIn(const shell::Options& options, ControlAddress& address, int runner)
{
    Host host(options);
    struct Client {
        std::unique_ptr<ControlChannel> channel;
        std::string name; ///< Empty until it has said.
    };
    std::vector<Client> clients;
    while (true) {
        // Rebuilt in each round, with the runner at 0, the listener at 1 and the clients from 2
        // on, so `watched[index]` belongs to `clients[index - 2]`.
        std::vector<pollfd> watched{{runner, POLLIN, 0}, {address.listener(), POLLIN, 0}};
        for (const Client& client : clients)
            watched.push_back({client.channel->socket(), POLLIN, 0});
        if (poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            throw systemError("the shared stand-in cannot wait");
        }
        if (watched[0].revents)
            return EXIT_SUCCESS;
        if (watched[1].revents & POLLIN) {
            // A new client goes to the end, so the indices of the others still hold. With two
            // clients `watched` has 4 entries; the third becomes `clients[2]` and is first looked
            // at in the next round.
            if (const int connection = accept4(address.listener(), nullptr, nullptr, SOCK_CLOEXEC); connection >= 0)
                clients.push_back({std::make_unique<ControlChannel>(connection), {}});
        }
        for (std::size_t index = 2; index < watched.size(); ++index) {
            if (!watched[index].revents)
                continue;
            Client& client = clients[index - 2];
            auto control = client.channel->receive();
            if (!control) {
                client.channel.reset();
            } else if (client.name.empty()) {
                client.name = control->empty() ? "?" : control->front();
                // A client's turn begins as soon as it has said its name. The answer is dropped on
                // purpose: sent, it would be taken for the answer to the client's first call, and
                // each later one would be a step behind.
                host.answer(client.name, std::vector<std::string>{"turn"});
            } else if (!client.channel->send(host.answer(client.name, *control))) {
                client.channel.reset();
            }
        }
        // Lost clients are only marked in the loop, by an empty channel, and removed here.
        // Removing one earlier would shift those behind it away from their places in `watched`.
        std::erase_if(clients, [](const Client& client) { return !client.channel; });
    }
}

} // namespace play
