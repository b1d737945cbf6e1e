/*
 * Paints nodes into a texture and shows that through a child sprite. Each way to the picture first
 * goes through ready(), which clears or restores the texture once per GL context, while clear()
 * paints all of it and so only notes the context. Before a context goes, preserveAll() reads the
 * pictures back for ready() to upload in the next.
 */
#include "engine/scene/RenderTexture.h"

#include "engine/render/Renderer.h"

#include <set>

namespace engine {
namespace {

struct LiveRenderTextures : Singleton<LiveRenderTextures> {
    // Plain pointers that own nothing: the constructor adds each and the destructor must take it
    // out.
    std::set<RenderTexture*> all;
};

} // namespace

RenderTexture::RenderTexture(Size size)
    : m_texture(make<Texture>(static_cast<int>(size.width), static_cast<int>(size.height))),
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

void RenderTexture::ready(const std::function<void()>& clearWith) const
{
    const int context = Renderer::context();
    // The context is noted before anything is painted, so a node that reaches this picture again
    // while it is painted does not start a second clearing.
    if (context == 0 || std::exchange(m_readyIn, context) == context)
        return;
    if (!m_kept.empty())
        m_texture->write(m_kept, 0, 0);
    else
        Renderer::instance().paintTexture(
            *m_texture, Rect({}, m_texture->size()), colors::Clear, clearWith ? clearWith : [] {});
}

void RenderTexture::clear(Color color)
{
    m_readyIn = Renderer::context();
    Renderer::instance().paintTexture(*m_texture, Rect({}, m_texture->size()), color, [] {});
}

void RenderTexture::paint(Node* node)
{
    if (!node)
        return;
    Renderer& renderer = Renderer::instance();
    const auto content = [&] { node->visit(renderer, {}); };
    // A fresh picture is cleared and painted in one pass.
    if (m_kept.empty() && m_readyIn != Renderer::context()) {
        ready(content);
        return;
    }
    ready();
    renderer.paintTexture(*m_texture, Rect({}, m_texture->size()), {}, content);
}

Image RenderTexture::toImage() const
{
    ready();
    return Renderer::instance().readTexture(*m_texture);
}

void RenderTexture::preserveAll()
{
    // toImage() readies the texture first, so a picture not yet used in this context is restored
    // from its old copy before that copy is replaced.
    for (RenderTexture* each : LiveRenderTextures::instance().all)
        if (Renderer::context())
            each->m_kept = each->toImage();
}

void RenderTexture::visit(Renderer& renderer, const Affine& parentToWorld)
{
    ready();
    Node::visit(renderer, parentToWorld);
}

PaintedSprite::PaintedSprite(Ref<RenderTexture> canvas) : Sprite(canvas->texture()), m_canvas(std::move(canvas)) {}

void PaintedSprite::draw(Renderer& renderer, const Affine& toWorld)
{
    // Called for its effect alone: the canvas is not visited here, so nothing else would ready the
    // texture.
    m_canvas->readiedTexture();
    Sprite::draw(renderer, toWorld);
}

} // namespace engine
