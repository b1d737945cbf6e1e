#pragma once

#include "standin/Server.h"

namespace play {

/// What a script may ask of the stand-in, whether it runs in the client's process or is shared with other clients and
/// runs in a process of its own. `standin::Server` describes each call. What concerns a session (`push`, `ping`,
/// `arrange`) applies to the account of the client that plays, and `takeRequests` gives only that account's requests.
class StandIn {
public:
    virtual ~StandIn() = default;

    virtual const net::Settings& settings() const = 0;
    virtual bool owesAnswer() const = 0;
    /// Gives `owesAnswer()` as it stands once the time is set: one call in place of two, where each is a message.
    virtual bool setTime(std::chrono::system_clock::time_point now) = 0;

    virtual void fail(std::string_view request, int code) = 0;
    virtual void delay(std::string_view request, std::chrono::milliseconds wait) = 0;
    virtual void drop(std::string_view request) = 0;
    virtual void oversize(std::string_view request) = 0;
    virtual void beUnreliable(std::uint32_t seed, unsigned percent) = 0;
    virtual void garble(std::uint32_t seed, unsigned percent) = 0;
    virtual void calmDown() = 0;

    virtual void push(std::string_view message, const standin::Fields& fields) = 0;
    virtual void ping() = 0;
    virtual void cut() = 0;
    virtual void forgetSessions() = 0;
    virtual void stop(std::uint32_t reason) = 0;
    virtual void setGatewayOpen(bool open) = 0;
    virtual void setDirectoryOpen(bool open) = 0;
    virtual void setQueuePosition(std::uint32_t position) = 0;

    virtual void arrange(std::string_view arrangement) = 0;
    virtual void serveFile(std::string path, std::string body) = 0;
    virtual void interruptFile(std::string path, const standin::Interruption& interruption) = 0;

    virtual std::vector<standin::ReceivedRequest> takeRequests() = 0;
    virtual std::vector<std::string> takeFaults() = 0;
};

/// The path on the file server of the folder of notices.
inline std::string noticeFolderPath(const net::Settings& settings)
{
    const std::string& base = settings.web.noticeBase;
    const auto host = base.find("://");
    const auto path = base.find('/', host == base.npos ? 0 : host + 3);
    return path == base.npos ? std::string("/") : base.substr(path);
}

/// A script's stand-in publishes, in place of the sample's notice, one without pictures, so that none opens by itself
/// over what a script does while the game's fetch finds what it asks for; a script that wants the sample's notice
/// serves its index.
inline void publishNoNotice(standin::Server& server)
{
    constexpr auto kEmptyList = "no_notice.xml";
    const std::string folder = noticeFolderPath(server.settings());
    server.serveFile(folder + kEmptyList, "<notice/>");
    server.serveFile(folder + server.settings().web.noticeIndex, kEmptyList);
}

/// A stand-in of the client's own, in its process.
class OwnStandIn : public StandIn {
public:
    explicit OwnStandIn(standin::Server& server) : m_server(server) { publishNoNotice(m_server); }

    const net::Settings& settings() const override { return m_server.settings(); }
    bool owesAnswer() const override { return m_server.owesAnswer(); }
    bool setTime(std::chrono::system_clock::time_point now) override
    {
        m_server.setTime(now);
        return m_server.owesAnswer();
    }

    void fail(std::string_view request, int code) override { m_server.fail(request, code); }
    void delay(std::string_view request, std::chrono::milliseconds wait) override { m_server.delay(request, wait); }
    void drop(std::string_view request) override { m_server.drop(request); }
    void oversize(std::string_view request) override { m_server.oversize(request); }
    void beUnreliable(std::uint32_t seed, unsigned percent) override { m_server.beUnreliable(seed, percent); }
    void garble(std::uint32_t seed, unsigned percent) override { m_server.garble(seed, percent); }
    void calmDown() override { m_server.calmDown(); }

    void push(std::string_view message, const standin::Fields& fields) override { m_server.push(message, fields); }
    void ping() override { m_server.ping(); }
    void cut() override { m_server.cut(); }
    void forgetSessions() override { m_server.forgetSessions(); }
    void stop(std::uint32_t reason) override { m_server.stop(reason); }
    void setGatewayOpen(bool open) override { m_server.setGatewayOpen(open); }
    void setDirectoryOpen(bool open) override { m_server.setDirectoryOpen(open); }
    void setQueuePosition(std::uint32_t position) override { m_server.setQueuePosition(position); }

    void arrange(std::string_view arrangement) override { m_server.arrange(arrangement); }
    void serveFile(std::string path, std::string body) override
    {
        m_server.serveFile(std::move(path), std::move(body));
    }
    void interruptFile(std::string path, const standin::Interruption& interruption) override
    {
        m_server.interruptFile(std::move(path), interruption);
    }

    std::vector<standin::ReceivedRequest> takeRequests() override { return m_server.takeRequests(); }
    std::vector<std::string> takeFaults() override { return m_server.takeFaults(); }

private:
    standin::Server& m_server;
};

} // namespace play
