/*
 * Holds the fragment programs for masked grey, dissolve, mask and blur, and sets them on nodes.
 * Each program sits in ShaderCache under a fixed key, so all nodes with the same filter share it.
 * A filter takes the place of the node's current program, so filters do not add up.
 * preparePrograms does the costly work early; the setters also work without it, as they add what
 * is absent.
 */
#include "Common/Util/FilterUtil.h"

#include "Common/UI/ShaderSprites.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/WarmUp.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

// The luma weights add up to 1, so white stays 1.0 while pure green becomes 0.587. The mask's
// alpha scales colour and alpha alike, which suits premultiplied colours.
constexpr std::string_view kMaskedGraySource = R"(
uniform sampler2D Mask_Texture;
void main()
{
    vec4 texel = texture2D(u_texture, v_texCoord);
    float gray = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(vec3(gray), texel.a) * texture2D(Mask_Texture, v_texCoord).a;
})";

// A pixel goes once progress exceeds its noise value. With progress 0.5, noise 0.55 leaves 0.05,
// so k is 1/3 and the colour is scaled by 9/27, to a third; noise 0.65 gives k = 1 and nine times
// the brightness. Beyond the rim the colour is unchanged. So the edge runs from black to glowing.
constexpr std::string_view kDissolveSource = R"(
uniform sampler2D Dissolve_Texture1;
uniform sampler2D Mask_Texture2;
uniform float progress;
const float rim = 0.15;
void main()
{
    float left = texture2D(Dissolve_Texture1, v_texCoord).r - progress;
    if (left < 0.0)
        discard;
    vec4 texel = texture2D(u_texture, v_texCoord);
    float k = left / rim;
    if (k <= 1.0)
        texel.rgb *= 9.0 * k * k * k;
#ifdef MASKED
    texel *= texture2D(Mask_Texture2, v_texCoord).a;
#endif
    gl_FragColor = texel;
})";

constexpr std::string_view kMaskSource = R"(
uniform sampler2D Mask_Texture1;
void main()
{
    gl_FragColor = texture2D(u_texture, v_texCoord) * texture2D(Mask_Texture1, v_texCoord).a;
})";

// Takes nine samples that lie 6 texels apart. The centre weighs 4, the four sides 2 and the four
// corners 1, in all 16, hence the division. The vertex colour keeps tint and opacity working.
constexpr std::string_view kBlurSource = R"(
uniform float texWidth;
uniform float texHeight;
void main()
{
    vec2 reach = vec2(6.0 / texWidth, 6.0 / texHeight);
    vec4 sum = vec4(0.0);
    for (float x = -1.0; x <= 1.0; x += 1.0)
        for (float y = -1.0; y <= 1.0; y += 1.0)
            sum += texture2D(u_texture, v_texCoord + reach * vec2(x, y)) * (2.0 - abs(x)) * (2.0 - abs(y));
    gl_FragColor = sum / 16.0 * v_color;
})";

constexpr std::string_view kMaskedGrayKey = "ShaderPositionTextureGrayColorMasked";
constexpr std::string_view kDissolveKey = "ShaderPositionTextureDissolove";
constexpr std::string_view kMaskedDissolveKey = "ShaderPositionTextureDissoloveMasked";
constexpr std::string_view kMaskKey = "ShaderPositionTextureMask";

Shader* program(std::string_view key, std::string_view source)
{
    return ShaderCache::instance().findOrAdd(key, source);
}

Shader* maskedDissolve()
{
    // The source begins with a line break, which ends the #define line; without it the first
    // uniform would become part of the macro. The masked form needs its own key, since the cache
    // tells programs apart by key.
    return program(kMaskedDissolveKey, "\n#define MASKED" + std::string(kDissolveSource));
}

void apply(Node* node, Shader* shader)
{
    if (!node)
        return;
    node->setShader(shader);
    // Only the batch's direct children are reached, not sprites nested below them.
    if (dynamic_cast<SpriteBatch*>(node))
        for (Node* sprite : node->children())
            sprite->setShader(shader);
}

/// A fallen hero's masked grey head, which the fight's warm-up otherwise draws in a frame of its own: the driver took 4
/// to 5 ms over its first draw with it, six times any other of the fight's mixes. The heads and their mask are all of
/// one kind, with no side a power of two, and only that kind is drawn here: each further one would cost as much again.
void drawGreyHeroOnce()
{
    constexpr WarmUp::Kind kHeadsAndMask{};
    if (!WarmUp::isFirstDraw(FilterUtil::kGreyHeroMix, kHeadsAndMask))
        return;
    WarmUp clearTextures;
    const auto head = make<DissolveSprite>(clearTextures.clearTexture(kHeadsAndMask));
    head->setUniform("Mask_Texture", clearTextures.clearTexture(kHeadsAndMask));
    FilterUtil::setGray(head, true);
    head->setAnchor({});
    WarmUp::drawInCorner([&] { head->visit(Renderer::instance(), Affine{}); });
}

} // namespace

void FilterUtil::setGray(Node* node, bool withMask)
{
    // Only the masked grey is built from a source here; the plain one is looked up under the
    // cache's own key.
    apply(node,
          withMask ? program(kMaskedGrayKey, kMaskedGraySource) : ShaderCache::instance().find(ShaderCache::kGrey));
}

void FilterUtil::resetToNormalShader(Node* node)
{
    apply(node, nullptr);
}

void FilterUtil::showGray(Node* node, bool gray)
{
    if (gray)
        setGray(node);
    else
        resetToNormalShader(node);
}

void FilterUtil::setDissolve(Sprite* sprite, bool withMask)
{
    apply(sprite, withMask ? maskedDissolve() : program(kDissolveKey, kDissolveSource));
}

void FilterUtil::setMask(Sprite* sprite)
{
    apply(sprite, program(kMaskKey, kMaskSource));
}

void FilterUtil::setBlur(Sprite* sprite)
{
    if (!sprite || !sprite->texture())
        return;
    sprite->setShader(program(kBlurKey, kBlurSource));
    // The sample distance is worked out from this size, so call setBlur again after giving the
    // sprite a texture of another size.
    sprite->setUniform("texWidth", sprite->texture()->size().width);
    sprite->setUniform("texHeight", sprite->texture()->size().height);
}

void FilterUtil::preparePrograms()
{
    program(kMaskedGrayKey, kMaskedGraySource);
    program(kDissolveKey, kDissolveSource);
    maskedDissolve();
    program(kMaskKey, kMaskSource);
    program(kBlurKey, kBlurSource);
    // Without a context the programs are only added. The draw comes last because it uses the
    // masked grey program.
    if (Renderer::context()) {
        ShaderCache::instance().compileAll();
        drawGreyHeroOnce();
    }
}

bool FilterUtil::preCompileShader(std::string_view key)
{
    // The lookup must come before program(), which would itself add the key and so hide whether it
    // was there.
    return key == kBlurKey && !ShaderCache::instance().find(key) && program(kBlurKey, kBlurSource);
}

void FilterUtil::setAllChildrenShadow(Node* node, int size)
{
    // The node itself is left alone, even if it is a label, and unlike in the setters above it
    // must not be null.
    for (Node* child : node->children()) {
        setAllChildrenShadow(child, size);
        if (auto* label = dynamic_cast<Label*>(child); label && !label->hasBitmapFont())
            label->setShadow(static_cast<float>(size));
    }
}
