/*
 * Works through a queue of texture loads in which only the front item is ever started. While items
 * wait, update() runs every 0.3 seconds: it leaves a running load alone, drops one that has timed
 * out, and starts the next. finish() removes the front item and hands its texture on, and the item
 * after it waits for the next update().
 */
#include "Common/Util/ResourceLoader.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

constexpr float kUpdateInterval = 0.3f;
constexpr std::int64_t kTimeOutMs = 1500;

} // namespace

int ResourceLoader::enqueue(std::string_view path, Loaded onLoaded)
{
    m_queue.push_back({++m_lastId, std::string(path), std::move(onLoaded), {}});
    schedule(&ResourceLoader::update, kUpdateInterval);
    return m_lastId;
}

void ResourceLoader::stopItemById(int id)
{
    for (LoadItem& item : m_queue)
        if (item.id == id)
            item.onLoaded = nullptr;
    // A load under way stays in the queue without its handler, and holds its turn until it
    // finishes or times out. Those not started go at once.
    std::erase_if(m_queue, [](const LoadItem& item) { return !item.onLoaded && !item.startMs; });
}

void ResourceLoader::stopAllItem()
{
    unschedule(&ResourceLoader::update);
    m_queue.clear();
}

void ResourceLoader::update()
{
    if (!m_queue.empty() && m_queue.front().startMs) {
        if (Clock::instance().steadyMs() - *m_queue.front().startMs <= kTimeOutMs)
            return;
        logWarning("loadItem timeOut:{}", m_queue.front().path);
        m_queue.pop_front();
    }
    if (m_queue.empty())
        unschedule(&ResourceLoader::update);
    else
        startFirst();
}

void ResourceLoader::startFirst()
{
    LoadItem& item = m_queue.front();
    item.startMs = Clock::instance().steadyMs();
    logDebug("ImageLoader doloadWork:{}", item.path);
    // A cached texture finishes the item, and so ends it, before this call returns.
    TextureCache::instance().loadAsync(std::string(item.path), this,
                                       [this, id = item.id](Texture* texture) { finish(id, texture); });
}

void ResourceLoader::finish(int id, Texture* texture)
{
    // A load that was given up or cleared can still arrive. Its id no longer matches the front, so
    // it must not remove the item that is there now.
    if (m_queue.empty() || m_queue.front().id != id)
        return;
    const Loaded onLoaded = std::move(m_queue.front().onLoaded);
    // Removed before the handler runs, so that the handler can queue or stop loads itself.
    m_queue.pop_front();
    if (onLoaded && texture)
        onLoaded(texture);
}
