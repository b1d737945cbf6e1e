/*
 * Downloads the announcement step by step and decides when it may open. `load()` fetches the
 * index, whose text names the list; the list is taken from disk or fetched, and fills `m_names`.
 * `loadPictures()` then walks through `m_names` with `m_piece`, and goes on only when the current
 * picture is on disk. After the last one a repeating timer asks `isNoticeCanAutoShow()` until it
 * agrees. Names from the server pass `relativeName()` before they become paths.
 */
#include "System/Model/NoticeProxy.h"

#include "Login/Model/LoginProxy.h"
#include "LoginReward/Model/LoginRewardProxy.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/PlayerProxy.h"
#include "System/SystemNotifications.h"
#include "engine/io/FileSystem.h"
#include "engine/io/HttpClient.h"
#include "engine/io/UserDefaults.h"
#include "engine/io/Xml.h"
#include "engine/render/Image.h"
#include "mvc/Facade.h"
#include "net/base/Settings.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr float kPieceDelay = 1.f / 15;
constexpr float kAutoShowCheck = 5;
constexpr std::string_view kWhiteSpace = " \t\r\n\f\v";

std::string showTimeKey()
{
    // Server 3 and player 1001 give "3_noticeTime_1001", so one character's quiet time does not
    // hold back another's.
    const int serverId = mvc::proxy<LoginProxy>().selectedServerId();
    return fmt::format("{}_noticeTime_{}", serverId, PlayerProxy::ACTOR_ID);
}

std::string addressOf(std::string_view name)
{
    return net::settings().web.noticeBase + std::string(name);
}

} // namespace

std::optional<fs::path> NoticeProxy::relativeName(std::string_view name)
{
    if (name.empty() || name.find('\0') != name.npos)
        return std::nullopt;
    const fs::path path(name);
    if (path.has_root_path() || !path.has_filename())
        return std::nullopt;
    // The parts are checked before the path is normalised, because "a/../b" would shrink to "b"
    // and hide the climb. Such a name is refused even though it ends inside the folder.
    for (const fs::path& part : path)
        if (part == "..")
            return std::nullopt;
    // "./a//b.png" becomes "a/b.png". The second check is needed because "a/." passes the first
    // one but turns into "a/", which names no file.
    const fs::path relative = path.lexically_normal();
    if (!relative.has_filename() || relative == ".")
        return std::nullopt;
    return relative;
}

std::optional<fs::path> NoticeProxy::listNameInIndex(std::string_view indexText)
{
    const auto first = indexText.find_first_not_of(kWhiteSpace);
    if (first == indexText.npos)
        return std::nullopt;
    // For "  list.xml\r\n" the first kept character is at 2 and the last at 9, so 8 characters
    // remain.
    const auto last = indexText.find_last_not_of(kWhiteSpace);
    auto name = relativeName(indexText.substr(first, last - first + 1));
    // A leading "./" can hide white space that the trimming did not reach.
    if (name) {
        // `front()` and `back()` need a text that is not empty, which `relativeName()` ensures.
        // "./ list.xml" arrives here as " list.xml" and is refused.
        const std::string text = name->string();
        if (kWhiteSpace.find(text.front()) != kWhiteSpace.npos || kWhiteSpace.find(text.back()) != kWhiteSpace.npos)
            return std::nullopt;
    }
    return name;
}

std::optional<std::string> NoticeProxy::localPath(std::string_view name)
{
    const auto relative = relativeName(name);
    if (!relative)
        return std::nullopt;
    return FileSystem::instance().writablePath() + "notice/" + relative->string();
}

void NoticeProxy::load()
{
    _loadIndex(addressOf(net::settings().web.noticeIndex));
}

void NoticeProxy::_loadIndex(const std::string& address)
{
    logInfo("start load notice index:{}", address);
    fetch(address, &NoticeProxy::onIndex);
}

void NoticeProxy::_loadConfig(const std::string& address)
{
    logInfo("start load notice config:{}", address);
    fetch(address, &NoticeProxy::onList);
}

void NoticeProxy::fetch(const std::string& address, void (NoticeProxy::*onBody)(const std::string&))
{
    constexpr std::chrono::seconds kTimeOut{10};
    HttpClient& http = HttpClient::instance();
    http.setConnectTimeout(kTimeOut);
    http.setReadTimeout(kTimeOut);
    http.get(address, callback(this, [this, onBody](const HttpResponse& response) {
                 // `onBody` is the next step of the chain and runs only on success; a failure ends
                 // the chain. With status 0 only the list's failure is logged.
                 if (response.succeeded) {
                     (this->*onBody)(response.body);
                 } else if (response.status == 0) {
                     if (onBody == &NoticeProxy::onList)
                         logWarning("can't load notice config");
                 } else {
                     logWarning("response failed");
                     logWarning("error buffer: {}", response.error);
                 }
             }));
}

void NoticeProxy::onIndex(const std::string& indexText)
{
    const auto listName = listNameInIndex(indexText);
    const auto path = listName ? localPath(listName->string()) : std::nullopt;
    if (!path) {
        logError("the notice index is wrong: \"{}\"", indexText.substr(0, 80));
        return;
    }
    // Set before anything else, since `_readConfig()` and `onList()` both work on this path. A
    // kept list that reads well is not fetched again, so changed contents reach the player only
    // under a new name in the index.
    m_listPath = *path;
    if (!FileSystem::instance().exists(m_listPath) || !_readConfig())
        _loadConfig(addressOf(listName->string()));
}

void NoticeProxy::onList(const std::string& xml)
{
    // The result of `_readConfig()` is not used: a fetched list that is damaged is removed but not
    // asked for again at once, which would loop for as long as the server sends it.
    if (!writeFile(m_listPath, xml))
        logError("can not open notice file {}", m_listPath);
    else
        _readConfig();
}

bool NoticeProxy::_readConfig()
{
    const XmlDocument list = XmlDocument::parse(readFile(m_listPath).value_or(""));
    if (!list) {
        // Kept or fetched, a list that does not read is asked for again, now or in the next run.
        logWarning("the notice list {} is damaged ({}): it is fetched again", m_listPath, list.error());
        // With an error code `remove` does not throw, so a file that cannot be deleted does not
        // break the download.
        std::error_code error;
        fs::remove(m_listPath, error);
        return false;
    }
    // Cleared only once the new list has been read, so a damaged one leaves the earlier names in
    // place. A refused name drops that picture alone.
    m_names.clear();
    for (const XmlElement& picture : list.root().children()) {
        std::string name = picture.stringAttribute("name");
        if (relativeName(name))
            m_names.push_back(std::move(name));
        else
            logError("a notice picture is refused for its name \"{}\"", name.substr(0, 80));
    }
    sendNotification(SystemNotifications::FIRST_SHOW_NOTICE);
    return true;
}

void NoticeProxy::loadPictures()
{
    // Each call starts again at the first picture. The timer is stopped so that the notice does
    // not open during the new walk.
    m_piece = 0;
    unschedule(&NoticeProxy::checkAutoShow);
    scheduleOnce(&NoticeProxy::loadPiece, kPieceDelay);
}

void NoticeProxy::loadPiece()
{
    if (m_piece >= m_names.size())
        return;
    const std::string& name = m_names[m_piece];
    const auto path = localPath(name);
    if (!path)
        return;
    logInfo("Notice Piece = {}", name);
    if (FileSystem::instance().exists(*path)) {
        // The decoded image is thrown away; decoding only tests the file. A damaged one has to be
        // removed before the fetch, or `onPieceLoaded()` would find it after a failed download and
        // count it as loaded.
        if (Image::decode(readFile(*path).value_or(""))) {
            onPieceLoaded();
            return;
        }
        logWarning("the notice picture {} is damaged: it is fetched again", *path);
        std::error_code error;
        fs::remove(*path, error);
    }
    HttpClient::instance().get(addressOf(name), callback(this, [this, path = *path](const HttpResponse& response) {
                                   if (!response.succeeded)
                                       logWarning("response failed, error buffer: {}", response.error);
                                   else if (!writeFile(path, response.body))
                                       logError("can not open destination file {}", path);
                                   // Called after a failure too, because the next step looks for
                                   // the file on disk and not at the response.
                                   onPieceLoaded();
                               }));
}

void NoticeProxy::onPieceLoaded()
{
    const auto path = localPath(m_names[m_piece]);
    // A missing picture stops the whole walk: later ones are not tried and `m_isLoading` stays as
    // it is.
    if (!path || !FileSystem::instance().exists(*path)) {
        logWarning("Load Notice Piece {} Fail", m_piece);
        return;
    }
    logInfo("Load Notice Piece {} OK", m_piece);
    // With three names, the step after piece 2 makes `m_piece` 3, which ends the walk.
    if (++m_piece < m_names.size()) {
        scheduleOnce(&NoticeProxy::loadPiece, kPieceDelay);
        return;
    }
    m_isLoaded = true;
    m_isLoading = false;
    schedule(&NoticeProxy::checkAutoShow, kAutoShowCheck);
}

void NoticeProxy::checkAutoShow()
{
    if (!isNoticeCanAutoShow())
        return;
    // Stopped before the notification goes out, so the timer asks for the layer only once.
    unschedule(&NoticeProxy::checkAutoShow);
    mvc::send(ModuleNames::SYSTEM, SystemNotifications::SHOW_NOTICE_LAYER);
}

bool NoticeProxy::isNoticeCanAutoShow() const
{
    constexpr int kQuietSeconds = 4 * 3600;
    constexpr int kLastLevelWithout = 10;
    // Four hours are 14400 seconds: after a showing at 100000, 114399 is too early and 114400 is
    // enough. The absolute value keeps a stored time far ahead of the server's clock from blocking
    // the notice. Level 10 is still refused, 11 passes.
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
