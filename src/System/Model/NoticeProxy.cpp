#include "System/Model/NoticeProxy.h"

#include "Common/Util/XMLParser.h"
#include "Login/Model/LoginProxy.h"
#include "LoginReward/Model/LoginRewardProxy.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/PlayerProxy.h"
#include "System/SystemNotifications.h"
#include "engine/io/FileSystem.h"
#include "engine/io/HttpClient.h"
#include "engine/io/UserDefaults.h"
#include "mvc/Facade.h"
#include "net/base/Settings.h"

using namespace engine;

namespace {

std::string showTimeKey()
{
    const int serverId = mvc::proxy<LoginProxy>().selectedServerId();
    return fmt::format("{}_noticeTime_{}", serverId, PlayerProxy::ACTOR_ID);
}

} // namespace

std::optional<std::string> NoticeProxy::localPath(std::string_view name)
{
    const auto relative = std::filesystem::path(name).lexically_normal();
    if (!relative.has_filename() || relative.is_absolute() || *relative.begin() == ".." || name.find('\0') != name.npos)
        return std::nullopt;
    return FileSystem::instance().writablePath() + "notice/" + relative.string();
}

void NoticeProxy::load()
{
    fetch(net::settings().web.noticeIndex, &NoticeProxy::onIndex);
}

void NoticeProxy::fetch(std::string_view name, void (NoticeProxy::*onBody)(const std::string&))
{
    constexpr std::chrono::seconds kTimeOut{10};
    const std::string address = net::settings().web.noticeBase + std::string(name);
    logDebug("start load notice file:{}", address);
    HttpClient& http = HttpClient::instance();
    http.setConnectTimeout(kTimeOut);
    http.setReadTimeout(kTimeOut);
    http.get(address, callback(this, [this, onBody](const HttpResponse& response) {
                 if (response.succeeded)
                     (this->*onBody)(response.body);
                 else
                     logWarning("response failed, error buffer: {}", response.error);
             }));
}

void NoticeProxy::onIndex(const std::string& listName)
{
    const auto path = localPath(listName);
    if (!path) {
        logError("the notice index is wrong");
        return;
    }
    m_listPath = *path;
    if (FileSystem::instance().exists(m_listPath))
        _readConfig();
    else
        fetch(listName, &NoticeProxy::onList);
}

void NoticeProxy::onList(const std::string& xml)
{
    if (writeFile(m_listPath, xml))
        _readConfig();
    else
        logError("can not open notice file {}", m_listPath);
}

void NoticeProxy::_readConfig()
{
    const XMLParser list(m_listPath);
    m_names.clear();
    for (const XmlElement& picture : list.root().children())
        m_names.push_back(picture.stringAttribute("name"));
    sendNotification(SystemNotifications::FIRST_SHOW_NOTICE);
}

bool NoticeProxy::isNoticeCanAutoShow() const
{
    constexpr int kQuietSeconds = 4 * 3600;
    constexpr int kLastLevelWithout = 10;
    return m_isLoaded && std::abs(Global::serverTime() - getLastAutoShowTime()) >= kQuietSeconds && m_isAtHome &&
           !m_hasBeenShown && !LoginRewardProxy::isShow && playerLevel() > kLastLevelWithout;
}

int NoticeProxy::getLastAutoShowTime()
{
    return UserDefaults::instance().getInt(showTimeKey());
}

void NoticeProxy::saveLastAutoShowTime()
{
    UserDefaults::instance().setInt(showTimeKey(), static_cast<int>(Global::serverTime()));
    UserDefaults::instance().flush();
}
