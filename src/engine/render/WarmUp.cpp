#include "engine/render/WarmUp.h"

#include "engine/render/Texture.h"

#include <set>
#include <string>

namespace engine {

namespace {

/// A texture side that is, or is not, a power of two.
constexpr int kOther = 3;

int sideOf(bool powerOfTwo)
{
    return powerOfTwo ? WarmUp::kCorner : kOther;
}

// Without a population count among the target's instructions, std::has_single_bit() calls a routine of the runtime.
bool isPowerOfTwo(int side)
{
    return side > 0 && (side & (side - 1)) == 0;
}

} // namespace

WarmUp::Kind WarmUp::kindOf(const Texture& texture)
{
    return {isPowerOfTwo(texture.width()), isPowerOfTwo(texture.height())};
}

bool WarmUp::isFirstDraw(std::string_view mix, Kind kind)
{
    static int context = 0;
    static std::set<std::string> drawn;
    if (Renderer::context() == 0)
        return false;
    if (context != Renderer::context()) {
        context = Renderer::context();
        drawn.clear();
    }
    std::string key(mix);
    key += ' ';
    key += std::to_string(sideOf(kind.powerOfTwoWide));
    key += 'x';
    key += std::to_string(sideOf(kind.powerOfTwoHigh));
    return drawn.insert(std::move(key)).second;
}

void WarmUp::drawInCorner(const Renderer::Painter& content)
{
    const Rect corner(0, 0, kCorner, kCorner);
    Renderer::instance().paintWindow({corner, corner}, content);
}

Texture* WarmUp::clearTexture(Kind kind)
{
    Ref<Texture>& texture = m_clear[kind];
    if (!texture)
        texture = make<Texture>(Image(sideOf(kind.powerOfTwoWide), sideOf(kind.powerOfTwoHigh), colors::Clear));
    return texture;
}

} // namespace engine
