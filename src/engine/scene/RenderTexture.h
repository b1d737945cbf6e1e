#pragma once

#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"

#include <functional>

namespace engine {

/// A texture that nodes are painted into, shown by a sprite that is centred on this node's position.
///
/// Painting happens at once, in or outside a frame. Without a GL context it does nothing and the picture stays clear.
/// The pixels live in GL alone, cleared there in each new context, so that making one touches no memory of its size:
/// draw the picture through this node, which readies it, rather than through another sprite of its texture.
class RenderTexture : public Node {
public:
    /// The size is cut to whole pixels. The picture starts transparent.
    explicit RenderTexture(Size size);
    ~RenderTexture() override;

    void clear(Color color = colors::Clear);
    /// Paints the node and its children over what is there, as if its parent's origin were the bottom left corner.
    void paint(Node* node);

    Sprite* sprite() const { return m_sprite; }
    Texture* texture() const { return m_texture; }
    /// The texture, readied for the current GL context as a draw through this node readies it, for a node that draws
    /// the picture in a way of its own.
    Texture* readiedTexture() const
    {
        ready();
        return m_texture;
    }
    /// The picture as it is now: `make<Texture>(toImage())` keeps it, `toImage().save(path)` writes it.
    Image toImage() const;

    /// Copies every render texture's picture to memory, from where it returns if the GL context is lost.
    static void preserveAll();

    void visit(Renderer& renderer, const Affine& parentToWorld) override;

private:
    /// Clears the texture, or gives it back what `preserveAll` kept, once in each GL context. `clearWith` paints
    /// over the cleared picture in the same pass; it is not run when the kept picture is given back.
    void ready(const std::function<void()>& clearWith = {}) const;

    Ref<Texture> m_texture;
    Ref<Sprite> m_sprite;
    Image m_kept;              ///< Read back as the last context went, if it did.
    mutable int m_readyIn = 0; ///< The context in which the texture was last readied; 0 is none.
};

/// A sprite of what was painted into a render texture, for a picture shown apart from the render texture's node: it
/// readies the picture as it draws, as that node does, so that the picture comes back after a lost GL context. Read
/// back into memory and uploaded anew instead, a card's picture of 504 by 720 had cost the software driver 1 to 2 ms
/// for the upload alone, and kept a copy of its pixels beside it.
class PaintedSprite : public Sprite {
public:
    explicit PaintedSprite(Ref<RenderTexture> canvas);

    void draw(Renderer& renderer, const Affine& toWorld) override;

private:
    Ref<RenderTexture> m_canvas;
};

} // namespace engine
