#include "Common/Util/PicturePreload.h"

#include "engine/io/FileSystem.h"
#include "engine/render/TextureCache.h"

using namespace engine;

void PicturePreload::load(std::span<const std::string> files, std::function<void()> whenLoaded)
{
    m_whenLoaded = std::move(whenLoaded);
    // Counted up front, so that those already cached, which come back at once, do not end the wait early.
    ++m_awaited;
    for (const std::string& file : files) {
        if (!FileSystem::instance().exists(file))
            continue;
        ++m_awaited;
        TextureCache::instance().loadAsync(file, this, [this](Texture* picture) {
            if (picture)
                m_pictures.emplace_back(picture);
            countArrival(true);
        });
    }
    countArrival(false);
}

void PicturePreload::countArrival(bool isLate)
{
    if (--m_awaited > 0)
        return;
    if (auto whenLoaded = std::exchange(m_whenLoaded, nullptr); whenLoaded && isLate)
        whenLoaded();
}
