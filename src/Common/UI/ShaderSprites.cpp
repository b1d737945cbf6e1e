/*
 * Sprites that bring their own uniforms or mesh to the renderer, and a node that wipes a picture
 * inside a render texture. DissolveSprite and HSLSprite copy their fields into uniforms at every
 * draw, so a changed field shows in the next one. XuanBlendLayer needs setBlendNode() first; then
 * each visible visit paints the stencil, shows the target and turns the stencil a step.
 */
#include "Common/UI/ShaderSprites.h"

#include "Common/Util/FilterUtil.h"
#include "engine/action/Actions.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

using namespace engine;

void DissolveSprite::initDissolveTexture(std::string_view file)
{
    setUniform("Dissolve_Texture1", TextureCache::instance().load(file));
}

void DissolveSprite::initMaskTexture(std::string_view file)
{
    Texture* mask = TextureCache::instance().load(file);
    for (const char* sampler : {"Mask_Texture", "Mask_Texture1", "Mask_Texture2"})
        setUniform(sampler, mask);
}

void DissolveSprite::draw(Renderer& renderer, const Affine& toWorld)
{
    setUniform("progress", m_progress);
    Sprite::draw(renderer, toWorld);
}

void HSLSprite::draw(Renderer& renderer, const Affine& toWorld)
{
    setUniform("fhue", m_hue);
    setUniform("saturation", m_saturation);
    setUniform("brightness", m_brightness);
    Sprite::draw(renderer, toWorld);
}

Ref<GraySprite> GraySprite::create(std::string_view file)
{
    const auto sprite = make<GraySprite>();
    sprite->setImage(file);
    return sprite;
}

// No flag is kept: getGrayEnable() takes any shader on the sprite for grey.
void GraySprite::setGrayEnable(bool gray)
{
    FilterUtil::showGray(this, gray);
}

void DrawPloySprite::setPoly(std::span<const Vec2> corners)
{
    m_corners.clear();
    if (corners.size() <= kMostCorners)
        m_corners.assign(corners.begin(), corners.end());
}

void DrawPloySprite::runActionAndClear(Action* action)
{
    runAction(act::sequence({action, act::removeSelf()}));
}

void DrawPloySprite::draw(Renderer& renderer, const Affine& toWorld)
{
    if (!texture() || m_corners.size() < 3)
        return;
    const auto [width, height] = texture()->size();
    std::vector<Vertex> vertices;
    // Corners count up from the bottom, texture coordinates down from the top: in a picture of 200
    // by 100, corner (50, 25) reads (0.25, 0.75).
    for (const Vec2 corner : m_corners)
        vertices.push_back({corner, {corner.x / width, 1 - corner.y / height}, vertexColor()});
    renderer.drawMesh(material(texture()), toWorld, Primitive::TriangleFan, vertices);
}

void XuanBlendLayer::setBlendNode(Parts parts)
{
    m_parts = std::move(parts);
    // Multiplies what the target holds by the stencil's alpha: clear parts of the stencil erase,
    // opaque ones keep.
    m_parts.base->setBlend({BlendFactor::Zero, BlendFactor::SourceAlpha});
    m_parts.mover->setVisible(true);
    m_isFirstFrame = true;
    m_angleStep = 2;
    m_stepSpeed = 0.1f;
}

void XuanBlendLayer::visit(Renderer& renderer, const Affine& parentToWorld)
{
    Node::visit(renderer, parentToWorld);
    // A hidden layer neither paints nor turns, so the wipe pauses with it.
    if (!m_parts.target || !isVisible())
        return;
    if (m_isFirstFrame)
        m_parts.target->clear();
    m_parts.target->paint(m_parts.base);
    // The picture is painted only once; painting it again would bring back what the stencil has
    // erased.
    if (std::exchange(m_isFirstFrame, false))
        m_parts.target->paint(m_parts.overlay);
    m_parts.target->visit(renderer, parentToWorld * toParentTransform());
    turn();
}

void XuanBlendLayer::turn()
{
    constexpr float kSlowsFrom = 110;
    constexpr float kMoverHiddenFrom = 270;
    constexpr float kFullSweep = 300;

    const float push = m_parts.base->rotation() < kSlowsFrom ? 1 : -1;
    // The step grows by an amount that grows too: from rotation 0 the first two steps are 2.1 and
    // 2.22, which makes 4.32.
    m_angleStep += push * m_stepSpeed;
    m_stepSpeed += push * 0.02f;
    const float angle = m_parts.base->rotation() + m_angleStep;

    if (angle > 0 && m_parts.pending) {
        m_parts.target->paint(m_parts.pending);
        std::exchange(m_parts.pending, nullptr)->removeFromParent();
    }
    if (angle > kMoverHiddenFrom)
        m_parts.mover->setVisible(false);
    // Both return to 0 at 300; the mover does so unseen, having been hidden past 270.
    m_parts.mover->setRotation(angle < kFullSweep ? m_parts.mover->rotation() + m_angleStep : 0);
    m_parts.base->setRotation(angle < kFullSweep ? angle : 0);
}
