#include "Common/Util/PicturePreload.h"

#include "engine/io/FileSystem.h"
#include "engine/render/TextureCache.h"

using namespace engine;

void PicturePreload::load(std::span<const std::string> files)
{
    for (const std::string& file : files) {
        if (FileSystem::instance().exists(file))
            TextureCache::instance().loadAsync(file, this, [this](Texture* picture) {
                if (picture)
                    m_pictures.emplace_back(picture);
            });
    }
}
