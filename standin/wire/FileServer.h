#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace standin {

/// HTTP GET with ranges, on a free port of 127.0.0.1.
class FileServer {
public:
    /// Serves the files below `root`, or none if that is empty. Throws `std::system_error` when it cannot listen.
    explicit FileServer(std::filesystem::path root);
    ~FileServer();

    /// Such as "http://127.0.0.1:40123".
    const std::string& origin() const { return m_origin; }
    /// Takes the place of any file at that path.
    void serve(std::string path, std::string body);

private:
    std::optional<std::string> find(const std::string& path) const;

    const std::filesystem::path m_root;
    std::string m_origin;
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_served;
    std::unique_ptr<httplib::Server> m_http;
    std::jthread m_thread;
};

} // namespace standin
