#pragma once

#include "net/base/Settings.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace standin {

struct Interruption;

/// The ports of 127.0.0.1 that a server listens on; 0 is any free one.
struct Ports {
    std::uint16_t directory = 0, gateway = 0, files = 0;
    bool operator==(const Ports&) const = default;
};

struct Options {
    std::filesystem::path dataDirectory;    ///< accounts are saved here; when empty they last as long as the server
    std::filesystem::path contentDirectory; ///< the package: tables in config/, the file server's files in web/
    std::uint32_t seed = 1;
    std::function<void(std::string_view line)> log; ///< called on any thread
    Ports ports;                                    ///< those that are taken give way to free ones
};

/// A field of a message by its path ("result", "cards[0].level"), and its value as text.
using Fields = std::vector<std::pair<std::string, std::string>>;

struct ReceivedRequest {
    std::string name; ///< of its record: "ActorFuncReq"
    std::vector<std::uint8_t> packet;
    std::string account; ///< the open id of the session that sent it

    /// The value of a field as text. Throws `UsageError` when there is no such field.
    std::string field(std::string_view path) const;
};

/// A control named a message, field or arrangement that does not exist, or came when it could not be obeyed.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The stand-in for the directory service, the game gateway and the file server: real protocols on free ports of
/// 127.0.0.1, served by threads of its own until it is destroyed. Any thread may call the controls. Messages are
/// named by their records.
class Server {
public:
    /// Throws `std::system_error` when it cannot listen.
    explicit Server(Options options);
    ~Server();

    /// What a client needs in order to reach this server.
    const net::Settings& settings() const;
    /// Where it listens.
    Ports ports() const;

    // --- Keeping step with a client whose clock is stepped by hand

    /// True while something that has reached the gateway or the directory service is still to be handled. An answer
    /// held back by `delay` or `drop` is not owed. It is cheap enough to ask every frame.
    bool owesAnswer() const;
    /// From the first call on, the server's clock moves only by these calls. Sends the delayed replies and pushes that
    /// are due.
    void setTime(std::chrono::system_clock::time_point now);

    // --- What happens to the next request of a name; several orders for one name are used up in turn

    /// Its handler does not run, and its reply carries the code as `result`.
    void fail(std::string_view request, int code);
    /// It takes effect at once, but its reply waits until `setTime` has moved the clock that far.
    void delay(std::string_view request, std::chrono::milliseconds wait);
    /// It has no effect and gets no reply.
    void drop(std::string_view request);
    /// It takes effect, and its reply comes in a frame that unpacks to more than a payload may hold, which a client
    /// cannot read.
    void oversize(std::string_view request);

    // --- What happens to that share of all other requests, chosen by the seed; each call ends the one before

    /// They fail, are delayed or dropped, or cut the link at the next `setTime`.
    void beUnreliable(std::uint32_t seed, unsigned percent);
    /// Their replies, and the pushes that follow, are well-formed but hold senseless values.
    void garble(std::uint32_t seed, unsigned percent);
    void calmDown();

    // --- The session

    /// Sends a message with the given fields, the rest zero, to the session of that account (an open id), or else to
    /// the client admitted last. Throws `UsageError` when there is no such session.
    void push(std::string_view message, const Fields& fields = {},
              const std::optional<std::string>& account = std::nullopt);
    /// Sends the keep-alive request that the client must answer.
    void ping(const std::optional<std::string>& account = std::nullopt);
    /// Closes every connection without a word. The sessions can be resumed.
    void cut();
    /// The next resume has to authorise again.
    void forgetSessions();
    /// Ends the session with a stop frame. Reason 8 says that the token is no longer valid, 10001 that the gateway is
    /// full.
    void stop(std::uint32_t reason, std::uint32_t extendedCode = 0);
    /// While false, the gateway refuses connections.
    void setGatewayOpen(bool open);
    /// While false, the directory service refuses connections.
    void setDirectoryOpen(bool open);
    /// Keeps those who connect waiting at this place in the queue; 0 admits them.
    void setQueuePosition(std::uint32_t position);

    // --- Accounts and files

    /// Applies a named arrangement (see `Routes::arrangement`) to that account, or else to the one that is signed in,
    /// or else to the next one that signs in. The client learns of it as of any change on the server: at login, or
    /// when it asks.
    void arrange(std::string_view arrangement, const std::optional<std::string>& account = std::nullopt);
    /// Serves `body` at a path such as "/active/index.txt", in place of any file of the package.
    void serveFile(std::string path, std::string body);
    /// Answers for that path as for a file that the package lacks, until `serveFile` serves one there.
    void withholdFile(std::string path);
    /// Breaks off the next transfer of that file.
    void interruptFile(std::string path, const Interruption& interruption);
    /// As `arrange`, for the next account that signs in, whoever is signed in now.
    void arrangeForNextSignIn(std::string_view arrangement);

    // --- What it has seen

    /// The requests since the last call, oldest first.
    std::vector<ReceivedRequest> takeRequests();
    /// What the client did wrong since the last call, such as a malformed frame or request. A test fails on any.
    std::vector<std::string> takeFaults();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace standin
