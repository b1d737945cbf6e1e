/*
 * Keeps the game servers that this client may use and the player's choice among them. Directory
 * entries pass a platform and build filter, get a zone number if they lack one, and are merged by
 * id. The choice is held as an id and looked up on each use, so it outlives changes to the list.
 * It is stored under a key made from the account's open id, and a server's wanted version is
 * compared with the client's before login.
 */
#include "Login/Model/LoginProxy.h"

#include "Main/Game.h"
#include "Update/Model/UpdateProxy.h"
#include "engine/base/Utf8.h"
#include "engine/io/OpenUrl.h"
#include "engine/io/UserDefaults.h"
#include "net/directory/CldMsg.h"
#include "platform/PalvexDelegate.h"
#include "platform/PlatformAPI.h"

using ombrel_kbr::textOf;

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

void LoginProxy::addHLOXService(std::span<const hlox_cs::TreeNodeEntry> entries)
{
    for (const hlox_cs::TreeNodeEntry& entry : entries) {
        // The type is tested first, so the leaf data of other nodes is not read.
        if (entry.nodeType != hlox_cs::NODE_LEAF || !checkHLOXCanAdd(entry.nodeData.leaf))
            continue;
        Server server = entry.nodeData.leaf;
        engine::logDebug("server {}", textOf(server.staticInfo.name));
        // A server without a zone number gets one worked out from its id, so that selectedZoneId
        // has a number to give.
        if (server.staticInfo.cltAttr1 == 0)
            server.staticInfo.cltAttr1 = getZoneIdById(server.leafID);
        insertServerWithSameUpdate(server, true);
    }
}

bool LoginProxy::checkHLOXCanAdd(const Server& server)
{
    // Once the lock is set, every further entry is refused, even one for the same build.
    if (PlatformType{server.staticInfo.appID} != PlatformAPI::instance().platformType() || m_reviewServerLocked)
        return false;
    const std::string_view reviewedBuild = textOf(server.staticInfo.appAttr.buf);
    if (reviewedBuild.empty())
        return true;
    // Version and build number must both match. A server reserved for another build stays hidden
    // from this one.
    if (reviewedBuild != fmt::format("{}.{}", kClientVersion, kBuildNumber))
        return false;
    // The list is emptied before the caller inserts the accepted server, which leaves that server
    // alone in it.
    m_serverList.clear();
    m_reviewServerLocked = true;
    return true;
}

bool LoginProxy::checkCanLogin(int id)
{
    const Server* server = getServerInfoById(id);
    if (!server)
        return false;
    const std::string_view wanted = textOf(server->staticInfo.curVersion);
    // A result of 1 means that the server wants a newer version than this client has. A server
    // that names no version accepts any client.
    if (wanted.empty() || UpdateProxy::compareVersion(wanted, kClientVersion) != 1)
        return true;

    engine::logInfo("serverVersion:{} > clinetVersion:{}, need update clinet", wanted, kClientVersion);
    // The address is kept in a member because the player's answer arrives later, in
    // _needUpdateClient.
    m_clientPackageUrl = UpdateProxy::fullPackageUrl(wanted);
    const std::string question = tr("need_update_for_test_new", "login", textOf(server->staticInfo.name), wanted);
    if (!question.empty()) {
        showMessageBox(
            MessageBoxConf::createMessageBoxConf(MB_TYPE_YES_NO, question, this, &LoginProxy::_needUpdateClient));
    }
    return false;
}

void LoginProxy::_needUpdateClient(MessageBoxButton button)
{
    if (button == MB_BUTTON_YES && !m_clientPackageUrl.empty())
        engine::openUrl(m_clientPackageUrl);
}

void LoginProxy::insertServerWithSameUpdate(const Server& server, bool replace)
{
    const auto known = std::ranges::find(m_serverList, idOf(server), idOf);
    // A replaced server keeps its place in the list, so the first server, which stands in for
    // unknown ids, does not change.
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
    // The lowest byte counts hundreds and the next byte is added: id 0x0203 gives 3 * 100 + 2 =
    // 302. Higher bits are ignored.
    return static_cast<int>((id & 0xFF) * 100 + (id >> 8 & 0xFF));
}

const LoginProxy::Server* LoginProxy::selectedServer() const
{
    // With no choice made this gives null, and not the first server as getServerInfoById would.
    return m_selectedServerId ? getServerInfoById(*m_selectedServerId) : nullptr;
}

int LoginProxy::selectedZoneId() const
{
    const Server* server = selectedServer();
    return server ? +server->staticInfo.cltAttr1 : 0;
}

void LoginProxy::initLocalData()
{
    // The key contains the open id, so m_openId must be set before this call, or another key is
    // read.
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
    // The limit counts bytes, not characters, and the custom value at the end is the first to be
    // cut.
    return std::string(engine::utf8::cutToBytes(value, kLongestPfValue));
}
