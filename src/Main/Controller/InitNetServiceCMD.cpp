#include "Main/Controller/InitNetServiceCMD.h"

#include "Login/Model/LoginProxy.h"
#include "Main/Controller/DefaultErrorCMD.h"
#include "Main/Game.h"
#include "Main/Model/NetProxy.h"
#include "engine/io/UserDefaults.h"
#include "net/dns/CDNCache.h"
#include "net/service/NetRequest.h"
#include "platform/PlatformAPI.h"

using namespace engine;

namespace {

constexpr float kLookupPollInterval = 0.2f;
constexpr std::uint8_t kStoreLoginType = 1;
constexpr int kPaymentNeedsLogin = 23005;

/// The `ip` of the result is the host as written.
std::optional<Network::Endpoint> splitEntry(std::string_view hostPort)
{
    const std::vector<std::string> pieces = net::splitString(hostPort, ':');
    const auto port = pieces.size() == 2 ? net::parsePort(pieces[1]) : std::nullopt;
    if (!port)
        return std::nullopt;
    return Network::Endpoint{pieces[0], *port};
}

/// A login request for each kind of channel.
struct LoginRequests {
    bool (*platform)(int channel, std::string_view payToken, std::string_view pf, std::string_view pfKey);
    bool (*p91)(std::uint8_t type, std::string_view userId, std::string_view sessionId);
    bool (*iTools)(std::uint8_t type, std::string_view userId, std::string_view sessionId);
};

bool sendForChannel(const LoginRequests& send)
{
    const auto& login = proxy<LoginProxy>();
    const auto& platform = PlatformAPI::instance();
    switch (platform.isGuestMode() ? PlatformType::Unknown : platform.platformType()) {
    case PlatformType::Android:
    case PlatformType::IOS:
        return send.platform(login.m_channelId, login.m_payToken, login.getPfFullValue(), login.m_pfKey);
    case PlatformType::P91: return send.p91(kStoreLoginType, login.m_openId, login.m_sessionId);
    case PlatformType::ITools: return send.iTools(kStoreLoginType, login.m_openId, login.m_sessionId);
    default: return send.platform(login.m_channelId, {}, {}, {});
    }
}

} // namespace

std::optional<Network::Endpoint> Network::getIpPortByUrl(std::string_view hostPort, bool skipCache)
{
    const auto entry = splitEntry(hostPort);
    if (!entry)
        return std::nullopt;
    const std::string& host = entry->ip;
    UserDefaults& stored = UserDefaults::instance();
    if (!skipCache) {
        if (const std::string ip = stored.getString(host); !ip.empty()) {
            logDebug("DNS finded {} cache ip : {}", host, ip);
            return Endpoint{ip, entry->port};
        }
        logDebug("DNS not find {}", host);
    }

    const auto address = net::resolveBlocking(host);
    if (!address)
        return std::nullopt;
    const std::string ip = net::formatIP(*address);
    stored.setString(host, ip);
    stored.flush();
    logDebug("DNS saved {} cache ip : {}", host, ip);
    return Endpoint{ip, entry->port};
}

void InitNetServiceCMD::execute(const mvc::Notification&)
{
    logDebug("InitNetServiceCMD Enter");
    const auto cache = net::CDNCacheVORND::getInstance();
    if (!cache)
        return connectServer();
    cache->start();
    schedule(&InitNetServiceCMD::cdnStatusChecker, kLookupPollInterval);
}

void InitNetServiceCMD::cancel()
{
    if (auto* command = dynamic_cast<InitNetServiceCMD*>(mvc::core().retrieveCommand(Notifications::INIT_SERVER)))
        command->unscheduleAll();
}

void InitNetServiceCMD::cdnStatusChecker()
{
    const auto cache = net::CDNCacheVORND::getInstance();
    if (!cache || !cache->getQueryStatus(cache->host()))
        return;
    unschedule(&InitNetServiceCMD::cdnStatusChecker);
    if (cache->getHostIP(cache->host()) != 0)
        connectServer();
    else
        failToConnect();
}

void InitNetServiceCMD::connectServer()
{
    auto& network = proxy<NetProxy>();
    SocketService& service = network.freshSocketService();
    const LoginProxy::Server* server = proxy<LoginProxy>().selectedServer();
    const auto entries = net::splitString(server ? ombrel_kbr::textOf(server->dynamicInfo.connectUrl) : "", ';');
    if (std::ranges::any_of(entries, [&](auto& entry) { return doConnect(service, entry, network.m_skipDnsCache); }))
        sendLoginRequest();
    else
        failToConnect();
}

bool InitNetServiceCMD::doConnect(SocketService& service, const std::string& hostPort, bool skipCache)
{
    const auto cache = net::CDNCacheVORND::getInstance();
    const auto entry = splitEntry(hostPort);
    if (!cache || !entry)
        return false;
    if (cache->isHostValid(entry->ip)) {
        const net::Address address = cache->getHostIP(entry->ip);
        if (address == 0)
            return false;
        logDebug("Connect to Server {}:{}", net::formatIP(address), entry->port);
        return service.connect(net::formatIP(address), entry->port);
    }

    logDebug("InitNetServiceCMD DNS");
    const auto resolved = Network::getIpPortByUrl(hostPort, skipCache);
    if (!resolved) {
        logError("InitNetServiceCMD GET DNS ERROR");
        return false;
    }
    logDebug("InitNetServiceCMD CONNECT");
    return service.connect(resolved->ip, resolved->port);
}

void InitNetServiceCMD::failToConnect()
{
    proxy<LoginProxy>().m_isLogining = false;
    proxy<NetProxy>().disposeSocket();
    if (const std::string& text = tr("CMConnectServerFail", "ConnectMessage"); !text.empty())
        showMessage(text);
}

void InitNetServiceCMD::sendLoginRequest()
{
    proxy<NetProxy>().m_accountLoginSent = true;
    sendForChannel({NetRequest::sendZaphAccountLoginReq, NetRequest::send91LoginReq, NetRequest::sendIToolsLoginReq});
}

void InitNetServiceCMD::sendQuackLoginRequest()
{
    auto& network = proxy<NetProxy>();
    if (std::exchange(network.m_payNeedsLogin, false))
        return DefaultErrorCMD::defaultErrorExecute(kPaymentNeedsLogin);

    if (!network.m_loggedIn || (PlatformAPI::instance().isGuestMode() && !network.m_accountLoginSent))
        return sendLoginRequest();
    sendForChannel(
        {NetRequest::sendActorQuickLoginReq, NetRequest::send91QuickLoginReq, NetRequest::sendIToolsQuickLoginReq});
}
