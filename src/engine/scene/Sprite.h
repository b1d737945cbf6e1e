#pragma once

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

#include <string_view>

namespace engine {

/// A picture, anchored at its centre. Its content size follows the picture, and setting another stretches nothing.
///
/// A missing picture is logged and gives an empty sprite, never null. To find out first, ask TextureCache.
class Sprite : public Node {
public:
    Sprite();
    explicit Sprite(Texture* texture);
    /// `rect` is in pixels from the texture's top left corner.
    Sprite(Texture* texture, const Rect& rect);

    static Ref<Sprite> create(std::string_view file);
    /// From a frame of a sheet that SpriteFrameCache has.
    static Ref<Sprite> createWithFrame(std::string_view name);

    /// Shows a file's picture. If it cannot be loaded, logs that, keeps the old one and gives false.
    bool setImage(std::string_view file);
    /// Shows a named frame. If it is unknown, logs that, keeps the old one and gives false.
    bool setFrame(std::string_view name);
    void setFrame(const SpriteFrame& frame);
    const SpriteFrame& frame() const { return m_frame; }

    Texture* texture() const { return m_frame.texture.get(); }
    /// Shows all of the texture; null shows nothing.
    void setTexture(Texture* texture);
    const Rect& textureRect() const { return m_frame.rect; }
    void setTextureRect(const Rect& rect);

    /// From now on the content size is this, and every picture is stretched to it.
    void setFixedSize(Size size);

    /// Mirrors the picture in place, and not the children.
    void setFlipX(bool flip) { m_flipX = flip; }
    void setFlipY(bool flip) { m_flipY = flip; }
    bool isFlippedX() const { return m_flipX; }
    bool isFlippedY() const { return m_flipY; }

    bool supportsOpacity() const override { return true; }
    void draw(Renderer& renderer, const Affine& toWorld) override;

protected:
    /// Draws a part of the sprite, given in shares of its size.
    void drawPart(Renderer& renderer, const Affine& toWorld, const Rect& part);

private:
    SpriteFrame m_frame;
    bool m_sizeFixed = false;
    bool m_flipX = false;
    bool m_flipY = false;
};

/// A parent for sprites cut from one texture. Siblings drawn in a row from one texture take one draw call under any
/// parent; this one keeps the texture at hand and its sprites in such a row.
class SpriteBatch : public Node {
public:
    explicit SpriteBatch(Texture* texture = nullptr) : m_texture(texture) {}

    /// A missing picture is logged and gives a batch without a texture.
    static Ref<SpriteBatch> create(std::string_view file);

    Texture* texture() const { return m_texture.get(); }
    void setTexture(Texture* texture) { m_texture = texture; }

private:
    Ref<Texture> m_texture;
};

} // namespace engine
