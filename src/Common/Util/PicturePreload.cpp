/*
 * Feeds a queue of picture files to the texture cache, with a limit on how many are on their way,
 * and counts them in. load() fills the queue, requestMore() drains it, and each arrival asks for
 * more and then goes through countArrival(), which ends the wait at 0. The other two loaders only
 * set limits for large pictures before they call load().
 */
#include "Common/Util/PicturePreload.h"

#include "engine/io/FileSystem.h"
#include "engine/render/TextureCache.h"

#include <algorithm>

using namespace engine;

void PicturePreload::load(std::span<const std::string> files, std::function<void()> whenLoaded, int mostAtOnce)
{
    m_whenLoaded = std::move(whenLoaded);
    m_mostAtOnce = std::max(mostAtOnce, 1);
    // Counted up front, so that those already cached, which come back at once, do not end the wait early.
    ++m_awaited;
    for (const std::string& file : files) {
        if (!FileSystem::instance().exists(file))
            continue;
        ++m_awaited;
        m_waiting.push_back(file);
    }
    requestMore();
    // Takes back the one counted up front. If every picture was cached, or none exists, the count
    // reaches 0 here.
    countArrival(false);
}

void PicturePreload::loadInTurn(std::span<const std::string> files, long largePixels, int largeAFrame)
{
    m_largePixels = largePixels;
    m_largeAFrame = std::max(largeAFrame, 1);
    load(files);
}

void PicturePreload::loadInBands(std::span<const std::string> files, std::function<void()> whenLoaded, int mostAtOnce)
{
    m_largePixels = kBandedPixels;
    m_largeAFrame = 1;
    m_largeRows = kBandRows;
    load(files, std::move(whenLoaded), mostAtOnce);
}

/// A cached picture comes back within loadAsync(), and so makes room for the next at once.
void PicturePreload::requestMore()
{
    // A cached picture calls back inside the loop below. Its nested call returns here and the
    // outer loop goes on, so the stack does not grow with the number of cached files.
    if (m_isRequesting)
        return;
    m_isRequesting = true;
    while (m_onTheirWay < m_mostAtOnce && !m_waiting.empty()) {
        const std::string file = std::move(m_waiting.front());
        m_waiting.pop_front();
        ++m_onTheirWay;
        auto arrived = [this](Texture* picture) {
            --m_onTheirWay;
            if (picture)
                m_pictures.emplace_back(picture);
            // Comes before countArrival(): this arrival is still counted, so cached pictures met
            // in that loop cannot end the wait inside it.
            requestMore();
            countArrival(true);
        };
        if (m_largeAFrame > 0)
            TextureCache::instance().loadAsync(file, this, std::move(arrived),
                                               {m_largePixels, m_largeAFrame, m_largeRows});
        else
            TextureCache::instance().loadAsync(file, this, std::move(arrived));
    }
    m_isRequesting = false;
}

void PicturePreload::countArrival(bool isLate)
{
    if (--m_awaited > 0)
        return;
    // The member is emptied before the call, so the callback can start another load() with a
    // callback of its own.
    if (auto whenLoaded = std::exchange(m_whenLoaded, nullptr); whenLoaded && isLate)
        whenLoaded();
}
