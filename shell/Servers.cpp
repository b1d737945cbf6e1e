/*
 * Decides where the client finds its servers. With no settings file named, a server is started in
 * this process and supplies the settings; otherwise the file is loaded and the server pointer
 * stays null.
 */
#include "shell/Servers.h"

#include "engine/base/Log.h"

#include <pthread.h>

namespace shell {

Servers::Servers(const Options& options)
{
    if (options.settings.empty()) {
        m_standIn = std::make_unique<standin::Server>(standin::Options{
            .dataDirectory = options.data / "server",
            .contentDirectory = options.content,
            .log = [](std::string_view line) { engine::writeLog(engine::LogLevel::Info, line); },
        });
        m_settings = m_standIn->settings();
        return;
    }
    std::string error;
    auto settings = net::Settings::load(options.settings, error);
    if (!settings)
        throw std::runtime_error(fmt::format("{}: {}", options.settings.string(), error));
    m_settings = std::move(*settings);
}

std::future<Servers> Servers::start(const Options& options)
{
    // The options are captured by copy, since the thread may outlast the caller's reference. An
    // exception from the constructor waits in the future and is rethrown by `get`.
    return std::async(std::launch::async, [options] {
        pthread_setname_np(pthread_self(), kStandInThreads);
        return Servers(options);
    });
}

} // namespace shell
