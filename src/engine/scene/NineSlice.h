#pragma once

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

#include <optional>
#include <string_view>

namespace engine {

/// A picture that stretches to its content size while its corners keep theirs. Anchored at its centre.
class NineSlice : public Node {
public:
    /// The widths of the borders that do not stretch, in pixels.
    struct Insets {
        float left = 0;
        float top = 0;
        float right = 0;
        float bottom = 0;
    };

    NineSlice();
    explicit NineSlice(const SpriteFrame& frame);

    /// A missing picture is logged and gives an empty node, never null.
    static Ref<NineSlice> create(std::string_view file);
    static Ref<NineSlice> createWithFrame(std::string_view name);

    /// Keeps the content size, unless that is still empty: then it becomes the picture's.
    void setFrame(const SpriteFrame& frame);
    const SpriteFrame& frame() const { return m_frame; }
    /// The size of the picture, unstretched.
    Size originalSize() const;
    /// Until this is called, each border is a third of the picture.
    void setInsets(Insets insets) { m_insets = insets; }

    bool supportsOpacity() const override { return true; }
    void draw(Renderer& renderer, const Affine& toWorld) override;

private:
    SpriteFrame m_frame;
    std::optional<Insets> m_insets;
};

} // namespace engine
