#pragma once

#include "shell/Options.h"
#include "standin/Server.h"

#include <future>

namespace shell {

/// Whom the client talks to: the servers of a settings file, or else a stand-in that runs unseen in this process.
class Servers {
public:
    /// Throws `std::runtime_error` if the file is at fault or the stand-in cannot start.
    explicit Servers(const Options& options);
    /// Servers that run elsewhere, which these settings lead to.
    explicit Servers(net::Settings settings) : m_settings(std::move(settings)) {}
    /// As the first constructor, on a thread of its own, while the caller does other work. A thread takes the name of
    /// the one that starts it, so the stand-in's threads bear `kStandInThreads`.
    static std::future<Servers> start(const Options& options);

    static constexpr const char* kStandInThreads = "standin";

    const net::Settings& settings() const { return m_settings; }
    /// Null unless it runs in this process.
    standin::Server* standIn() const { return m_standIn.get(); }

private:
    std::unique_ptr<standin::Server> m_standIn;
    net::Settings m_settings;
};

} // namespace shell
