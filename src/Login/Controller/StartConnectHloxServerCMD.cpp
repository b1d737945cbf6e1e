/*
 * Fetches the list of game servers through a client that works on its own thread, and gives it to
 * the screen that asks. A timer polls the task. When it ends, the list is kept in a member and in
 * the stored cache, and a second timer waits for the worker to end before the client is deleted.
 * Later runs share that state, so they can answer without a new fetch.
 */
#include "Login/Controller/StartConnectHloxServerCMD.h"

#include "Login/LoginNotifications.h"
#include "Login/Model/ServerListCache.h"
#include "Main/Game.h"
#include "net/base/Settings.h"
#include "net/directory/SocketServiceForHLOX.h"

using namespace engine;

namespace {

constexpr float kTaskPollInterval = 1.0f / 15;
constexpr float kDeletePollInterval = 1;

} // namespace

StartConnectHloxServerCMD::StartConnectHloxServerCMD() = default;
StartConnectHloxServerCMD::~StartConnectHloxServerCMD() = default;

void StartConnectHloxServerCMD::execute(const mvc::Notification&)
{
    // The flag is set before the fetch is tried, so a fetch that could not be queued is not
    // started again by a later run.
    if (!std::exchange(m_entered, true))
        return startFetch();

    logDebug("Second Or More Enter Execute...");
    // Only a running fetch with no cached list makes the screen wait. With a cache, it gets the
    // older list at once, even while the fetch still runs.
    if (isScheduled(&StartConnectHloxServerCMD::CheckTaskStatus) && !ServerListCache::isLocalGameServerValid())
        m_notifyWhenDone = true;
    else
        serveScreen();
}

void StartConnectHloxServerCMD::startFetch()
{
    logDebug("First Enter Execute...");
    m_hloxService = std::make_unique<net::SocketServiceForHLOX>();
    m_hloxService->setHloxConfig(net::settings().directoryEntries);
    m_taskKey = m_hloxService->refreshServerlist();
    // An empty key means that nothing was queued. No timer starts, so later runs go straight to
    // serveScreen.
    if (m_taskKey.empty()) {
        logError("Queue Task({}) Fail!", m_taskKey);
        m_hloxService.reset();
        return;
    }
    logDebug("Queue Task({}) Successfully!", m_taskKey);
    schedule(&StartConnectHloxServerCMD::CheckTaskStatus, kTaskPollInterval);
}

void StartConnectHloxServerCMD::CheckTaskStatus()
{
    if (!m_hloxService->isDone(m_taskKey))
        return;
    unschedule(&StartConnectHloxServerCMD::CheckTaskStatus);

    m_taskResult = m_hloxService->getTaskResult(m_taskKey);
    if (m_taskResult) {
        logDebug("Task({})Done Successfully!", m_taskKey);
        ServerListCache::saveGameServerLstFromHLOX(*m_taskResult);
    } else {
        logWarning("Task({}) Done Fail!", m_taskKey);
    }
    m_hloxService->close();
    schedule(&StartConnectHloxServerCMD::onDelayDelete, kDeletePollInterval);

    // This must come after the result is stored, since serveScreen looks there first. Clearing the
    // flag gives one answer per wait.
    if (std::exchange(m_notifyWhenDone, false))
        serveScreen();
}

/// Deleting the client any sooner would make this thread wait for its worker.
void StartConnectHloxServerCMD::onDelayDelete()
{
    if (!m_hloxService->isThreadExit())
        return;
    m_hloxService.reset();
    unschedule(&StartConnectHloxServerCMD::onDelayDelete);
}

void StartConnectHloxServerCMD::onRemove()
{
    // Both timers use the client through its pointer, so they have to stop before it is deleted.
    unscheduleAll();
    m_hloxService.reset();
}

void StartConnectHloxServerCMD::serveScreen()
{
    if (m_taskResult)
        sendNotification(LoginNotifications::HLOX_COMPLETE, *m_taskResult);
    else if (ServerListCache::isLocalGameServerValid())
        sendNotification(LoginNotifications::HLOX_COMPLETE, ServerListCache::getGameServerLstFromLocal());
    else if (const std::string& text = tr("HLOXFailTips", "HLOX"); !text.empty())
        showMessage(text);
}
