/*
 * Walks the visible nodes from the given one down, collects the distinct textures they draw and
 * hands them to the renderer in one call.
 */
#include "Home/View/AtlasPlaces.h"

#include "engine/render/Renderer.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <vector>

using namespace engine;

namespace {

// The pointer owns nothing. It is null for a node of another type, and the caller skips null.
Texture* pictureOf(Node& node)
{
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node))
        return sprite->texture();
    if (const auto* slices = dynamic_cast<const NineSlice*>(&node))
        return slices->frame().texture.get();
    if (auto* particles = dynamic_cast<ParticleSystem*>(&node))
        return particles->settings().texture.get();
    return nullptr;
}

/// The pictures shown in and under the node, each once.
void gatherPictures(Node& node, std::vector<Texture*>& pictures)
{
    // A hidden node ends the walk here, so children below it are left out even if they are visible
    // themselves.
    if (!node.isVisible())
        return;
    if (Texture* picture = pictureOf(node); picture && std::ranges::find(pictures, picture) == pictures.end())
        pictures.push_back(picture);
    for (const Ref<Node>& child : node.children())
        gatherPictures(*child, pictures);
}

} // namespace

void prepareAtlasPlaces(Node& node)
{
    std::vector<Texture*> pictures;
    gatherPictures(node, pictures);
    Renderer::instance().prepareAtlasPlaces(pictures);
}
