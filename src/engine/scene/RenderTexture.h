#pragma once

#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"

namespace engine {

/// A texture that nodes are painted into, shown by a sprite that is centred on this node's position.
///
/// Painting happens at once, in or outside a frame. Without a GL context it does nothing and the picture stays clear.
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
    /// The picture as it is now: `make<Texture>(toImage())` keeps it, `toImage().save(path)` writes it.
    Image toImage() const;

    /// Copies every render texture's picture to memory, from where it returns if the GL context is lost.
    static void preserveAll();

private:
    Ref<Texture> m_texture;
    Ref<Sprite> m_sprite;
};

} // namespace engine
