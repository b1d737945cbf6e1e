#pragma once

#include "engine/base/Object.h"
#include "engine/render/Renderer.h"

#include <array>
#include <compare>
#include <map>
#include <string_view>

namespace engine {

class Texture;

/// Has the software driver build its code for a mix of program, blending and kind of texture before the player needs
/// it, by drawing a clear quad with the mix where it changes no pixel. The driver builds that code in the first draw
/// with a mix, which even from its disk cache takes a millisecond or more of that frame. The code goes with the GL
/// context, so a mix is drawn once for each context:
///
///     if (WarmUp::isFirstDraw("grey", kind))
///         WarmUp::drawInCorner([&] { node->visit(renderer, Affine{}); });
///
/// The standard program leaves out a draw whose vertices are all clear, so with it the texture is what must be clear.
class WarmUp {
public:
    /// The driver tells a texture whose width is a power of two from one whose width is not, and likewise its height.
    struct Kind {
        bool powerOfTwoWide = false;
        bool powerOfTwoHigh = false;

        auto operator<=>(const Kind&) const = default;
    };
    static constexpr std::array<Kind, 4> kKinds{Kind{false, false}, Kind{false, true}, Kind{true, false},
                                                Kind{true, true}};
    /// The sides of the corner that drawInCorner() shows, and the largest of a clear texture.
    static constexpr int kCorner = 4;

    static Kind kindOf(const Texture& texture);
    /// True once for each mix and GL context, when the caller is to draw it; false while there is no context. `mix`
    /// names the program and blending, and must differ from the names that other callers give theirs.
    static bool isFirstDraw(std::string_view mix, Kind kind);
    /// Shows what `content` draws only in the window's bottom left corner of kCorner by kCorner pixels, where world
    /// space starts at the origin. Whatever draws there must leave every pixel as it was.
    static void drawInCorner(const Renderer::Painter& content);

    /// A clear texture of the kind, made at the first call and kept as long as this object.
    Texture* clearTexture(Kind kind);

private:
    std::map<Kind, Ref<Texture>> m_clear;
};

} // namespace engine
