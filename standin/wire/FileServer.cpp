/*
 * Serves files over HTTP on the loopback address, from bodies held in memory or else from a root
 * directory. The constructor binds a port, starts the listening thread and returns once that runs;
 * from then on requests are answered on pool threads, so `m_mutex` guards the maps that they share
 * with callers. A path can also be withheld, or have its next reply broken off.
 */
#include "standin/wire/FileServer.h"

#include <fmt/format.h>
#include <fstream>
#include <httplib.h>

namespace fs = std::filesystem;

namespace standin {

constexpr auto kLoopback = "127.0.0.1";
constexpr auto kContentType = "application/octet-stream";
constexpr int kNotFound = 404, kRangeNotSatisfiable = 416;
// A stalled reply holds one thread until the server closes, which leaves the other to answer.
constexpr std::size_t kThreads = 2;

FileServer::FileServer(fs::path root, int port) : m_root(std::move(root)), m_http(std::make_unique<httplib::Server>())
{
    m_http->Get(".*", [this](const auto& request, auto& response) { answer(request, response); });
    // An idle connection would hold a thread, and with it the server's end.
    m_http->set_keep_alive_max_count(1);
    // The default lets another process's server share the port. A port that this server's last run left waiting is
    // taken again.
    m_http->set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });

    // Port 0 goes straight to a free port, and so does a port that cannot be bound.
    if (port == 0 || !m_http->bind_to_port(kLoopback, port))
        port = m_http->bind_to_any_port(kLoopback);
    if (port < 0)
        throw std::system_error(errno, std::system_category(), "the file server cannot listen");
    m_port = port;
    m_origin = fmt::format("http://{}:{}", kLoopback, port);

    // `stop` does nothing until the server runs, which it does by the time it asks for its threads.
    const auto running = std::make_shared<std::latch>(1);
    // The lambda shares ownership of the latch, which thus outlives the constructor. The server
    // deletes the pool it gets.
    m_http->new_task_queue = [running] {
        running->count_down();
        return new httplib::ThreadPool(kThreads);
    };
    m_thread = std::jthread([this] { m_http->listen_after_bind(); });
    running->wait();
}

// Stalled replies wait on `m_closing`; unless it is released, their pool threads never finish and
// joining `m_thread` hangs.
FileServer::~FileServer()
{
    m_closing.count_down();
    m_http->stop();
}

void FileServer::serve(std::string path, std::string body)
{
    const std::scoped_lock lock(m_mutex);
    m_served[std::move(path)] = std::move(body);
}

// The empty entry hides a file of that path under the root too, which erasing the entry would not.
// A later `serve` lifts it.
void FileServer::withhold(std::string path)
{
    const std::scoped_lock lock(m_mutex);
    m_served.insert_or_assign(std::move(path), std::nullopt);
}

void FileServer::interrupt(std::string path, Interruption interruption)
{
    const std::scoped_lock lock(m_mutex);
    m_interruptions.insert_or_assign(std::move(path), interruption);
}

// Extracting under the lock gives an interruption to one request only.
std::optional<Interruption> FileServer::takeInterruption(const std::string& path)
{
    const std::scoped_lock lock(m_mutex);
    const auto taken = m_interruptions.extract(path);
    return taken ? std::optional(taken.mapped()) : std::nullopt;
}

// The order matters: a reply of 404 or 416 leaves a pending interruption in place for the next
// request. For a body of 100 bytes, a range from 99 is served and one from 100 refused.
void FileServer::answer(const httplib::Request& request, httplib::Response& response)
{
    const auto body = find(request.path);
    const auto startsPastTheEnd = [&](const httplib::Range& range) { return range.first >= std::ssize(*body); };
    if (!body) {
        response.status = kNotFound;
    } else if (std::ranges::any_of(request.ranges, startsPastTheEnd)) {
        response.status = kRangeNotSatisfiable;
    } else if (const auto interruption = takeInterruption(request.path)) {
        // Runs after `answer` has returned, hence the copies of the body and the interruption. The
        // full length is announced first, so with `afterBytes` 10 a client promised 100 bytes gets
        // 10 before the false ends the connection.
        const auto sendSome = [=, this](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            sink.write(body->data() + offset, std::min(length, interruption->afterBytes));
            if (interruption->kind == Interruption::Kind::Stall)
                m_closing.wait();
            return false;
        };
        response.set_content_provider(body->size(), kContentType, sendSome);
    } else {
        response.set_content(*body, kContentType);
    }
}

std::optional<std::string> FileServer::find(const std::string& path) const
{
    // A withheld path ends here with nothing. The lock is gone before the disk is read.
    if (const std::scoped_lock lock(m_mutex); m_served.contains(path))
        return m_served.at(path);

    // In its normal form an absolute path has no ".." left, so this stays below the root.
    const fs::path file = m_root / ("/" / fs::path(path.c_str())).lexically_normal().relative_path();
    // Without a root only the bodies in memory are served. An error while looking counts as no
    // file.
    if (std::error_code ignored; m_root.empty() || !fs::is_regular_file(file, ignored))
        return std::nullopt;
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator(stream), {});
}

} // namespace standin
