#include "Login/Model/LoginProxy.h"

#include "engine/base/Utf8.h"
#include "engine/io/UserDefaults.h"
#include "platform/PalvexDelegate.h"
#include "platform/PlatformAPI.h"

namespace {

constexpr int kFirstServerId = 1;
constexpr std::size_t kLongestPfValue = 511;

unsigned idOf(const LoginProxy::Server& server)
{
    return server.leafID;
}

} // namespace

LoginProxy::LoginProxy()
    : m_zaphAppId(PlatformAPI::instance().getMetaDataByName("zaphAppId")),
      m_jyAppId(PlatformAPI::instance().getMetaDataByName("jyAppId")),
      m_channelId(PlatformAPI::instance().channelId())
{}

void LoginProxy::insertServerWithSameUpdate(const Server& server, bool replace)
{
    const auto known = std::ranges::find(m_serverList, idOf(server), idOf);
    if (known == m_serverList.end())
        m_serverList.push_back(server);
    else if (replace)
        *known = server;
}

const LoginProxy::Server* LoginProxy::getServerInfoById(int id) const
{
    if (m_serverList.empty())
        return nullptr;
    const auto found = std::ranges::find(m_serverList, static_cast<unsigned>(id), idOf);
    return found != m_serverList.end() ? &*found : &m_serverList.front();
}

const LoginProxy::Server* LoginProxy::getServerInfoByZoneID(int zone) const
{
    const auto zoneOf = [](const Server& server) { return getZoneIdById(idOf(server)); };
    const auto found = std::ranges::find(m_serverList, zone, zoneOf);
    return found != m_serverList.end() ? &*found : nullptr;
}

int LoginProxy::getZoneIdById(unsigned id)
{
    return static_cast<int>((id & 0xFF) * 100 + (id >> 8 & 0xFF));
}

const LoginProxy::Server* LoginProxy::selectedServer() const
{
    return m_selectedServerId ? getServerInfoById(*m_selectedServerId) : nullptr;
}

int LoginProxy::selectedZoneId() const
{
    const Server* server = selectedServer();
    return server ? +server->staticInfo.cltAttr1 : 0;
}

void LoginProxy::initLocalData()
{
    changeServerById(engine::UserDefaults::instance().getInt(selectionKey(), kFirstServerId));
}

void LoginProxy::saveLocalData() const
{
    engine::UserDefaults::instance().setInt(selectionKey(), selectedServerId());
    engine::UserDefaults::instance().flush();
}

std::string LoginProxy::getPfFullValue() const
{
    const auto value = fmt::format("{}-{}", m_pf, PalvexDelegate::instance().getPfCustomValue());
    return std::string(engine::utf8::cutToBytes(value, kLongestPfValue));
}
