/*
 * Shows a rectangle of a texture as a node. Each way of setting a picture ends in
 * setTextureRect(), which lets the content size follow unless setFixedSize() has fixed it. Drawing
 * goes through drawPart(), where shares of the sprite, counted from the bottom left, become a
 * target quad and the matching pixels of the texture.
 */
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
    drawPart(renderer, toWorld, Rect(0, 0, 1, 1));
}

void Sprite::drawPart(Renderer& renderer, const Affine& toWorld, const Rect& part)
{
    if (!m_frame.texture)
        return;
    // Without a fixed size the frame's own size counts, so a content size set in some other way
    // does not stretch the picture.
    const auto [width, height] = m_sizeFixed ? contentSize() : m_frame.rect.size;
    const Rect target(part.minX() * width, part.minY() * height, part.size.width * width, part.size.height * height);

    // The picture counts from its top.
    const Rect& picture = m_frame.rect;
    // A negative extent makes the source run backwards from the far edge, which mirrors the
    // picture while the target stays put. For a picture 100 wide at 0, the left quarter of a
    // flipped sprite reads from 100 down to 75.
    const float across = m_flipX ? -picture.size.width : picture.size.width;
    const float down = m_flipY ? -picture.size.height : picture.size.height;
    // Shares go up and pixels go down, hence 1 - maxY. The bottom quarter of a picture 40 high,
    // from 0 to 0.25, starts at pixel row 30 and takes 10 rows.
    const Rect source((m_flipX ? picture.maxX() : picture.minX()) + part.minX() * across,
                      (m_flipY ? picture.maxY() : picture.minY()) + (1 - part.maxY()) * down, part.size.width * across,
                      part.size.height * down);
    renderer.drawQuad(material(m_frame.texture), toWorld, target, source, vertexColor());
}

Ref<SpriteBatch> SpriteBatch::create(std::string_view file)
{
    return make<SpriteBatch>(TextureCache::instance().load(file));
}

} // namespace engine
