#include "engine/scene/RenderTexture.h"

#include "engine/render/Renderer.h"

#include <set>

namespace engine {
namespace {

struct LiveRenderTextures : Singleton<LiveRenderTextures> {
    std::set<RenderTexture*> all;
};

} // namespace

RenderTexture::RenderTexture(Size size)
    : m_texture(make<Texture>(Image(static_cast<int>(size.width), static_cast<int>(size.height)))),
      m_sprite(make<Sprite>(m_texture))
{
    addChild(m_sprite);
    setCascadeOpacity(true);
    LiveRenderTextures::instance().all.insert(this);
}

RenderTexture::~RenderTexture()
{
    LiveRenderTextures::instance().all.erase(this);
}

void RenderTexture::clear(Color color)
{
    Renderer::instance().paintTexture(*m_texture, Rect({}, m_texture->size()), color, [] {});
}

void RenderTexture::paint(Node* node)
{
    Renderer& renderer = Renderer::instance();
    if (node)
        renderer.paintTexture(*m_texture, Rect({}, m_texture->size()), {}, [&] { node->visit(renderer, {}); });
}

Image RenderTexture::toImage() const
{
    return Renderer::instance().readTexture(*m_texture);
}

void RenderTexture::preserveAll()
{
    for (RenderTexture* each : LiveRenderTextures::instance().all)
        each->m_texture->update(each->toImage(), 0, 0);
}

} // namespace engine
