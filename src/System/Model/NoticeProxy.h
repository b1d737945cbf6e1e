#pragma once

#include "mvc/Roles.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The operators' announcement: a list of pictures on a web server, named by a small index file.
/// What has been fetched is kept in the notice folder, so that a later run fetches only what is new, or what it finds
/// damaged there. A failure is logged and ends the download for this run: "loading" then stays set, and the home
/// screen does not ask again.
///
/// The names come from the web server and become files here: a name that is empty, absolute, holds a NUL or climbs
/// out of the folder is refused, and downloads and writes nothing.
class NoticeProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "NoticeProxy";
    /// The popup is open.
    static inline bool isShow = false;

    /// The name below the notice folder that the server's `name` stands for; nothing for a name that would lead out
    /// of it.
    static std::optional<std::filesystem::path> relativeName(std::string_view name);
    /// The list's name in the index's text, without the white space around it; nothing for a refused name.
    static std::optional<std::filesystem::path> listNameInIndex(std::string_view indexText);
    /// Where the file that the server calls `name` is kept; nothing for a refused name.
    static std::optional<std::string> localPath(std::string_view name);

    /// Fetches the index and, unless it is here already, the list; then sends "firstShowNotice".
    void load();
    const std::vector<std::string>& noticeNames() const { return m_names; }

    /// Fetches the pictures that are not here yet, one after the other, and then waits for the moment to open.
    void loadPictures();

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
    void _loadIndex(const std::string& address);
    void _loadConfig(const std::string& address);
    void fetch(const std::string& address, void (NoticeProxy::*onBody)(const std::string&));
    void onIndex(const std::string& indexText);
    void onList(const std::string& xml);
    /// False for a list that does not read, which is then removed so that it is fetched again.
    bool _readConfig();

    void loadPiece();
    void onPieceLoaded();
    void checkAutoShow();

    std::string m_listPath;
    std::vector<std::string> m_names;
    std::size_t m_piece = 0;
};
