#pragma once

#include "Common/UI/MessageBoxConf.h"
#include "mvc/Roles.h"
#include "net/hlox_cs/tree.h"

#include <deque>
#include <span>
#include <string>
#include <vector>

/// The account that the platform signed in, and the game servers that it may play on.
/// The tokens, the session id and the pf key are credentials: never log them.
class LoginProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "LoginProxy";
    /// While set, the payment service is left alone.
    static inline bool SKIP_XOLOGIN = false;

    using Server = hlox_cs::LeafEntry;

    /// Reads the app ids and the channel from the platform.
    LoginProxy();

    // A pointer to a server is good only until the list next changes: keep its id instead.

    const std::vector<Server>& servers() const { return m_serverList; }
    /// Merges the servers that the directory lists for this client into the list.
    void addHLOXService(std::span<const hlox_cs::TreeNodeEntry> entries);
    /// Appends the server, or with `replace` overwrites the one that has its id.
    void insertServerWithSameUpdate(const Server& server, bool replace);
    /// An unknown id gives the first server; null only when there is none.
    const Server* getServerInfoById(int id) const;
    const Server* getServerInfoByZoneID(int zone) const;
    static int getZoneIdById(unsigned id);

    void changeServerById(int id) { m_selectedServerId = id; }
    int selectedServerId() const { return m_selectedServerId.value_or(0); }
    /// Null until one has been chosen.
    const Server* selectedServer() const;
    /// 0 until a server has been chosen.
    int selectedZoneId() const;
    /// Read and store the server that this account chose last.
    void initLocalData();
    void saveLocalData() const;

    /// False when there is no server, or when it wants a newer client, which is then offered.
    bool checkCanLogin(int id);

    /// The pf text with the payment service's custom value, for the account login.
    std::string getPfFullValue() const;
    /// For log-out. The account and the servers stay.
    void clear() { m_randomNames.clear(); }

    bool m_isLogining = false;
    std::deque<std::string> m_randomNames; ///< Generated role names that have not been shown yet.

    std::string m_zaphAppId;
    std::string m_jyAppId;
    int m_channelId = 0;
    int m_payPlatform = 0;

    std::string m_openId; ///< A guest's is the encoded device id, a store's its user id.
    // From a store
    std::string m_nickName;
    std::string m_sessionId;
    // From the platform SDK
    int m_loginPlatform = 0; ///< An `_ePlatform`.
    int m_tokenType = 0;
    std::string m_accessToken;
    std::string m_refreshToken;
    std::string m_payToken;
    std::string m_pf;
    std::string m_pfKey;

private:
    /// A server that is reserved for the review of this very build displaces all others, for good.
    bool checkHLOXCanAdd(const Server& server);
    void _needUpdateClient(MessageBoxButton button);
    std::string selectionKey() const { return m_openId + "_selectServerID"; }

    std::vector<Server> m_serverList;
    std::optional<int> m_selectedServerId;
    bool m_reviewServerLocked = false;
    std::string m_clientPackageUrl;
};
