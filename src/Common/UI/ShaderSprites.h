#pragma once

#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <span>

/// A sprite for FilterUtil::setDissolve and setMask.
class DissolveSprite : public engine::Sprite {
public:
    using Sprite::Sprite;

    /// From 0, whole, to 1, gone.
    float m_progress = 0;

    /// The noise whose red channel says when each pixel burns.
    void initDissolveTexture(std::string_view file);
    void initMaskTexture(std::string_view file);

    void draw(engine::Renderer& renderer, const engine::Affine& toWorld) override;
};

/// A sprite for a program of its user's that has the uniforms "fhue", "saturation" and "brightness".
class HSLSprite : public engine::Sprite {
public:
    using Sprite::Sprite;

    float m_hue = 0;
    float m_saturation = 0;
    float m_brightness = 0;

    void draw(engine::Renderer& renderer, const engine::Affine& toWorld) override;
};

/// A sprite that can turn grey.
class GraySprite : public engine::Sprite {
public:
    static engine::Ref<GraySprite> create(std::string_view file);

    bool getGrayEnable() const { return shader() != nullptr; }
    void setGrayEnable(bool gray);
};

/// A sprite that shows a convex polygon of its texture.
class DrawPloySprite : public engine::Sprite {
public:
    static constexpr std::size_t kMostCorners = 10;

    using Sprite::Sprite;

    /// In pixels from the texture's bottom left corner. With too many corners nothing is drawn.
    void setPoly(std::span<const engine::Vec2> corners);
    /// Removes the sprite when the action is over.
    void runActionAndClear(engine::Action* action);

    void draw(engine::Renderer& renderer, const engine::Affine& toWorld) override;

private:
    std::vector<engine::Vec2> m_corners;
};

/// Wipes a picture away with a turning stencil, a step for every frame that is drawn.
class XuanBlendLayer : public engine::Node {
public:
    struct Parts {
        engine::Ref<engine::Sprite> base;    ///< The stencil.
        engine::Ref<engine::Sprite> overlay; ///< The picture.
        engine::Ref<engine::RenderTexture> target;
        engine::Ref<engine::RenderTexture> pending; ///< Painted in once, and then removed. May be null.
        engine::Ref<engine::Sprite> mover;          ///< Turns along with the stencil.
    };

    void setBlendNode(Parts parts);
    void visit(engine::Renderer& renderer, const engine::Affine& parentToWorld) override;

private:
    void turn();

    Parts m_parts;
    bool m_isFirstFrame = false;
    float m_angleStep = 0;
    float m_stepSpeed = 0;
};
