#pragma once

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

#include <array>
#include <cstddef>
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

    /// One of the nine parts: where it lies, in points from the node's bottom left corner, and the pixels of the
    /// picture that it shows.
    struct Slice {
        Rect target;
        Rect source;

        /// A border as wide as the picture, or a content size that leaves a part no room, gives a part of no width
        /// or no height.
        bool coversPixels() const { return target.size.width != 0 && target.size.height != 0; }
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

    /// Up to nine parts, rows from the top, each from the left.
    struct Slices {
        std::array<Slice, 9> parts;
        std::size_t count = 0;

        auto begin() const { return parts.begin(); }
        auto end() const { return parts.begin() + static_cast<std::ptrdiff_t>(count); }
    };

    /// All nine parts at the content size.
    Slices slices() const;
    /// The parts that draw() draws with the standard program: those that cover pixels, and the others too where a
    /// picture's place in the atlas needs more draws in a frame than those give, since each part counts as one.
    Slices drawnSlices() const;

    bool supportsOpacity() const override { return true; }
    void draw(Renderer& renderer, const Affine& toWorld) override;

private:
    SpriteFrame m_frame;
    std::optional<Insets> m_insets;
};

} // namespace engine
