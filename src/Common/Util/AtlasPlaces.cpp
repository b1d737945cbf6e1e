/*
 * Walks a node tree, gathers the distinct textures that its visible nodes draw, and hands them to
 * the renderer in a single call.
 */
#include "Common/Util/AtlasPlaces.h"

#include "engine/render/Renderer.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <vector>

using namespace engine;

namespace {

Texture* pictureOf(Node& node)
{
    // Other kinds of node yield null, but their children are still visited.
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node))
        return sprite->texture();
    if (const auto* slices = dynamic_cast<const NineSlice*>(&node))
        return slices->frame().texture.get();
    if (auto* particles = dynamic_cast<ParticleSystem*>(&node))
        return particles->settings().texture.get();
    return nullptr;
}

struct Gathering {
    const Node* except;
    long mostPixels;
    std::vector<Texture*> pictures;

    void add(Node& node)
    {
        // Returning here skips the whole subtree, since the children are reached only further
        // down.
        if (!node.isVisible() || &node == except)
            return;
        Texture* picture = pictureOf(node);
        // The limit is inclusive: with 65536, a 256 by 256 picture is still taken. A picture
        // shared by several nodes is listed once.
        if (picture && static_cast<long>(picture->width()) * picture->height() <= mostPixels &&
            std::ranges::find(pictures, picture) == pictures.end())
            pictures.push_back(picture);
        for (const Ref<Node>& child : node.children())
            add(*child);
    }
};

} // namespace

void prepareAtlasPlaces(Node& node, const Node* except, long mostPixels)
{
    Gathering gathering{except, mostPixels, {}};
    gathering.add(node);
    Renderer::instance().prepareAtlasPlaces(gathering.pictures);
}
