#pragma once

#include "mvc/Roles.h"
#include "net/directory/CldMsg.h"

#include <optional>

namespace net {
class SocketServiceForHLOX;
}

/// Its first run starts the fetch of the server list. Each later run answers with "hloxComplete": at once if there is a
/// fetched or a cached list, else when the fetch ends. Without any list the player is told so.
class StartConnectHloxServerCMD : public mvc::Command {
public:
    StartConnectHloxServerCMD();
    ~StartConnectHloxServerCMD() override;

    void execute(const mvc::Notification& notification) override;

protected:
    /// Ends the fetch, and waits the few milliseconds that the client's worker may take to end.
    void onRemove() override;

private:
    void startFetch();
    void CheckTaskStatus();
    void onDelayDelete();
    void serveScreen();

    bool m_entered = false;
    bool m_notifyWhenDone = false; ///< A screen waits for the fetch.
    std::unique_ptr<net::SocketServiceForHLOX> m_hloxService;
    std::string m_taskKey;
    std::optional<hlox_cs::DirTree> m_taskResult;
};
