#include "engine/scene/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite::Sprite()
{
    setAnchor({0.5f, 0.5f});
}

Sprite::Sprite(Texture* texture) : Sprite()
{
    setTexture(texture);
}

Sprite::Sprite(Texture* texture, const Rect& rect) : Sprite()
{
    setFrame({texture, rect});
}

Ref<Sprite> Sprite::create(std::string_view file)
{
    return make<Sprite>(TextureCache::instance().load(file));
}

Ref<Sprite> Sprite::createWithFrame(std::string_view name)
{
    auto sprite = make<Sprite>();
    sprite->setFrame(name);
    return sprite;
}

bool Sprite::setImage(std::string_view file)
{
    Texture* const texture = TextureCache::instance().load(file);
    if (texture)
        setTexture(texture);
    return texture != nullptr;
}

bool Sprite::setFrame(std::string_view name)
{
    const SpriteFrame* const frame = SpriteFrameCache::instance().require(name);
    if (frame)
        setFrame(*frame);
    return frame != nullptr;
}

void Sprite::setFrame(const SpriteFrame& frame)
{
    m_frame.texture = frame.texture;
    setTextureRect(frame.rect);
}

void Sprite::setTexture(Texture* texture)
{
    setFrame(SpriteFrame::whole(texture));
}

void Sprite::setTextureRect(const Rect& rect)
{
    m_frame.rect = rect;
    if (!m_sizeFixed)
        setContentSize(rect.size);
}

void Sprite::setFixedSize(Size size)
{
    m_sizeFixed = true;
    setContentSize(size);
}

void Sprite::draw(Renderer& renderer, const Affine& toWorld)
{
    if (!m_frame.texture)
        return;
    const Rect& rect = m_frame.rect;
    const Rect source(m_flipX ? rect.maxX() : rect.minX(), m_flipY ? rect.maxY() : rect.minY(),
                      m_flipX ? -rect.size.width : rect.size.width, m_flipY ? -rect.size.height : rect.size.height);
    const Rect target({}, m_sizeFixed ? contentSize() : rect.size);
    renderer.drawQuad(material(m_frame.texture), toWorld, target, source, vertexColor());
}

Ref<SpriteBatch> SpriteBatch::create(std::string_view file)
{
    return make<SpriteBatch>(TextureCache::instance().load(file));
}

} // namespace engine
