#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Sprite;
} // namespace engine
class SimpleRichLabelTTF;

/// A part of a dialogue that waits for a touch anywhere on the screen, and reports it to the running script.
class GuideTouchLayer : public engine::Layer {
public:
    GuideTouchLayer();

    /// Without, touches pass through.
    void setCanTouch(bool canTouch) { m_canTouch = canTouch; }

    bool onTouchBegan(engine::Touch&) override { return m_canTouch && isVisible(); }
    void onTouchEnded(engine::Touch&) override;

private:
    bool m_canTouch = true;
};

/// A picture that slides in to the middle of the screen.
class GuideImageTipsLayer : public GuideTouchLayer {
public:
    explicit GuideImageTipsLayer(std::string_view path);
};

/// One speech bubble with its speaker.
class GuideTipsLayer : public GuideTouchLayer {
public:
    /// The text may hold colour tags, and a backslash followed by 'n' for a line break.
    void setContent(std::string_view text);
    /// Null keeps the picture.
    void setNpcTexture(engine::Texture* texture);
    virtual void setPlayerAvatar(int avatar);
    void setNpcScale(float factor);
    /// Shows the arrow that invites a touch.
    void setAmVisible(bool visible) { m_arrowAm->setVisible(visible); }
    /// Dims all but the text.
    void setOpactity(int opacity);
    void fadeOut();
    /// The room that it needs in the stack.
    virtual float visibleHeight() const;
    /// The speech bubble's frame, in world space.
    engine::Rect frameBox() const { return m_bgSprite->worldBox(); }

    void bind(engine::Binder& layout) override;
    void onLoaded() override;

protected:
    engine::Ref<engine::Sprite> m_npcImg;

private:
    engine::Ref<engine::Node> m_bgSprite;
    engine::Ref<engine::Label> m_content; ///< Gives the text its place, width and font.
    engine::Ref<engine::Node> m_arrowAm;
    engine::Ref<SimpleRichLabelTTF> m_text;
};

/// The large bubble of the story. Its layouts have the timelines "moveIn", "moveOut" and "disapear".
class GuideTipsBigLayer : public GuideTipsLayer {
public:
    void setPlayerAvatar(int avatar) override;
    float visibleHeight() const override;
};
