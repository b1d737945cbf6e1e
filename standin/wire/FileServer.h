#pragma once

#include <filesystem>
#include <latch>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace httplib {
struct Request;
struct Response;
class Server;
} // namespace httplib

namespace standin {

/// How a transfer goes wrong after some bytes: the link is cut, or it stays open and silent until the server ends.
struct Interruption {
    enum class Kind { Cut, Stall } kind;
    std::size_t afterBytes;
};

/// HTTP GET with ranges, on a port of 127.0.0.1.
class FileServer {
public:
    /// Serves the files below `root`, or none if that is empty, on `port` while that is free, else on a free one.
    /// Throws `std::system_error` when it cannot listen.
    explicit FileServer(std::filesystem::path root, int port = 0);
    ~FileServer();

    /// Such as "http://127.0.0.1:40123".
    const std::string& origin() const { return m_origin; }
    int port() const { return m_port; }
    /// Takes the place of any file at that path.
    void serve(std::string path, std::string body);
    /// Answers for that path as for a file that is not there, until it is served.
    void withhold(std::string path);
    /// For the next transfer of that file.
    void interrupt(std::string path, Interruption interruption);

private:
    void answer(const httplib::Request& request, httplib::Response& response);
    std::optional<std::string> find(const std::string& path) const;
    std::optional<Interruption> takeInterruption(const std::string& path);

    const std::filesystem::path m_root;
    std::string m_origin;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::map<std::string, std::optional<std::string>> m_served; ///< nothing for a file withheld
    std::map<std::string, Interruption> m_interruptions;
    std::latch m_closing{1};
    std::unique_ptr<httplib::Server> m_http;
    std::jthread m_thread;
};

} // namespace standin
