#pragma once

#include "mvc/Roles.h"

namespace engine {
struct HttpResponse;
}

/// The operators' announcement: a list of pictures on a web server, named by a small index file.
/// What has been fetched is kept in the notice folder. A failure is logged and ends the download for this run.
class NoticeProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "NoticeProxy";
    /// The popup is open.
    static inline bool isShow = false;

    /// Where the file that the server calls `name` is kept; nothing for a name that would lead out of the folder.
    static std::optional<std::string> localPath(std::string_view name);

    /// Fetches the index and, unless it is here already, the list; then sends "firstShowNotice".
    void load();
    const std::vector<std::string>& noticeNames() const { return m_names; }

    /// At most once a run and once in four hours, at home, and only above level 10.
    bool isNoticeCanAutoShow() const;
    /// Seconds of the server's clock, stored for each server and player; 0 for never.
    static int getLastAutoShowTime();
    static void saveLastAutoShowTime();

    bool m_isLoaded = false; ///< Every picture is on disk.
    bool m_isLoading = false;
    bool m_isAtHome = false;
    bool m_hasBeenShown = false;

private:
    void fetch(std::string_view name, void (NoticeProxy::*onBody)(const std::string&));
    void onIndex(const std::string& listName);
    void onList(const std::string& xml);
    void _readConfig();

    std::string m_listPath;
    std::vector<std::string> m_names;
};
