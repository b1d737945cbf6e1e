#pragma once

#include "engine/base/Object.h"

#include <span>
#include <string>
#include <vector>

namespace engine {
class Texture;
}

/// Decodes pictures on the texture cache's worker before they are shown, and holds them, past any purge of the cache,
/// for as long as it lives. A file that the package lacks is skipped without a word: whoever shows it reports it.
class PicturePreload : public engine::Object {
public:
    void load(std::span<const std::string> files);

private:
    std::vector<engine::Ref<engine::Texture>> m_pictures;
};
