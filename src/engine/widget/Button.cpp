/*
 * Shows a button's look for each of its three states and turns state changes into zoom, sound and
 * shaders. The setters for background, title and colour store their value in the state's Look and
 * call showLook(), which picks what is visible and lets the normal look fill gaps. Touches arrive
 * through Control, whose setters call onStateChanged(); that refreshes the look and zooms when the
 * zoomed flag flips. arrangeParts() recentres the backgrounds, title and glow after a change of
 * size or part.
 */
#include "engine/widget/Button.h"

#include "engine/action/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WarmUp.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

#include <vector>

namespace engine {

namespace {

constexpr float kZoomFactor = 1.1f;
constexpr float kZoomSeconds = 0.05f;
constexpr Color kGreyTitle{220, 220, 220};

// All behind the children that a layout or a screen adds.
constexpr int kGlowZ = -3;
constexpr int kBackgroundZ = -2;
constexpr int kTitleZ = -1;

constexpr std::string_view kBrightenSource = R"(
void main()
{
    vec4 texel = texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(min(texel.rgb * 1.25, texel.a), texel.a) * v_color;
})";

// The curves apply to plain colour, so alpha is divided out before the lookup and multiplied back
// after it: 0.25 at alpha 0.5 is looked up at 0.5. The floor of 0.004 avoids dividing by zero in
// clear texels.
constexpr std::string_view kCurvesSource = R"(
uniform sampler2D u_curves;
vec4 curve(float level) { return texture2D(u_curves, vec2(level, 0.5)); }
void main()
{
    vec4 texel = texture2D(u_texture, v_texCoord);
    vec3 plain = texel.rgb / max(texel.a, 0.004);
    gl_FragColor = vec4(curve(plain.r).r, curve(plain.g).g, curve(plain.b).b, 1.0) * texel.a * v_color;
})";

// Both the shader cache and the first-draw check go by this name, so the two must be given the
// same one.
std::string_view highlightProgramName(bool withCurves)
{
    return withCurves ? "ShaderButtonCurves" : "ShaderButtonBrighten";
}

Shader* highlightProgram(bool withCurves)
{
    return ShaderCache::instance().findOrAdd(highlightProgramName(withCurves),
                                             withCurves ? kCurvesSource : kBrightenSource);
}

Texture* curvesTexture()
{
    const std::string& file = Button::settings().highlightTexture;
    return file.empty() ? nullptr : TextureCache::instance().load(file);
}

void brighten(Node& background)
{
    Texture* curves = curvesTexture();
    background.setShader(highlightProgram(curves != nullptr));
    if (curves)
        background.setUniform("u_curves", curves);
}

/// Draws clear quads with the pressed look for each of the four kinds of buttons' pictures, which took a millisecond
/// of the first press while the driver built its code.
void drawHighlightOnce()
{
    Texture* curves = curvesTexture();
    const bool withCurves = curves != nullptr;
    WarmUp clearTextures;
    std::vector<Texture*> pictures;
    for (const WarmUp::Kind kind : WarmUp::kKinds) {
        if (WarmUp::isFirstDraw(highlightProgramName(withCurves), kind))
            pictures.push_back(clearTextures.clearTexture(kind));
    }
    if (pictures.empty())
        return;
    Shader* program = highlightProgram(withCurves);
    Uniforms uniforms;
    if (curves)
        uniforms.set("u_curves", Ref<Texture>(curves));
    Renderer& renderer = Renderer::instance();
    WarmUp::drawInCorner([&] {
        for (Texture* picture : pictures) {
            const Material material{.texture = picture, .shader = program, .uniforms = &uniforms};
            const Rect source({}, picture->size());
            renderer.drawQuad(material, {}, source, source, colors::Clear);
        }
    });
}

} // namespace

Button::Button() : m_title(make<Label>())
{
    // The normal look must have a title and a colour from the start, since showLook() and title()
    // dereference them without a check.
    look(ControlState::Normal) = {nullptr, "", colors::White};
    m_title->setAlignment(Align::Center);
    addChild(m_title, kTitleZ);
}

Button::~Button() = default;

Ref<Button> Button::create(std::string_view backgroundFile, std::string_view title)
{
    auto button = make<Button>();
    button->setBackground(backgroundFile);
    button->setTitle(title);
    return button;
}

ButtonSettings& Button::settings()
{
    static ButtonSettings shared;
    return shared;
}

void Button::prepareHighlight()
{
    // Adding the program comes before the context check, so the cache has it even when GL has yet
    // to start and nothing can be compiled.
    highlightProgram(!settings().highlightTexture.empty());
    if (!Renderer::context())
        return;
    ShaderCache::instance().compileAll();
    drawHighlightOnce();
}

void Button::setBackground(NineSlice* background, ControlState state)
{
    // The reference taken out here keeps the old node alive until it has been compared with the
    // remaining looks and removed.
    const Ref<NineSlice> previous = std::exchange(look(state).background, background);
    // One node may serve several states.
    if (previous && std::ranges::none_of(m_looks, [&](const Look& look) { return look.background == previous; }))
        previous->removeFromParent();

    if (background && background->parent() != this)
        addChild(background, kBackgroundZ);
    if (background && contentSize().empty())
        setContentSize(background->contentSize());
    arrangeParts();
    showLook();
}

void Button::setBackground(std::string_view file, ControlState state)
{
    setBackground(NineSlice::create(file), state);
}

NineSlice* Button::background(ControlState state) const
{
    return m_looks[static_cast<std::size_t>(state)].background;
}

const std::string& Button::title() const
{
    return *m_looks.front().title;
}

void Button::setTitle(std::string_view title, ControlState state)
{
    look(state).title = std::string(title);
    showLook();
}

void Button::setTitleColor(Color color, ControlState state)
{
    look(state).titleColor = color;
    showLook();
}

void Button::setGlowImage(std::string_view file)
{
    if (m_glow)
        m_glow->removeFromParent();
    m_glow = Sprite::create(file);
    addChild(m_glow, kGlowZ);
    arrangeParts();
    showLook();
}

void Button::setGreyWhenDisabled(bool grey)
{
    m_greyWhenDisabled = grey;
    showLook();
}

void Button::setContentSize(Size size)
{
    Control::setContentSize(size);
    arrangeParts();
}

void Button::onExit()
{
    Control::onExit();
    // Control::onExit() may just have ended a press and so started the shrink. That is cut short
    // by jumping to the rest scale, and the reset that the shrink's last step would have made is
    // done by hand. A button that is still zoomed keeps its scale.
    if (m_restScale && !m_zoomed) {
        stopActionByTag(kZoomActionTag);
        setScale(m_restScale->x, m_restScale->y);
        m_restScale.reset();
    }
}

void Button::onStateChanged()
{
    showLook();
    // A selected or disabled button does not zoom. The exchange below lets zoom() run only when
    // the answer changes, since onStateChanged() also comes when nothing did.
    const bool zoomed = m_zoomsOnTouch && isHighlighted() && isEnabled() && !isSelected();
    if (std::exchange(m_zoomed, zoomed) != zoomed)
        zoom(zoomed);
}

void Button::onClicked()
{
    const std::string sound = m_clickSound.value_or(settings().clickSound);
    if (settings().soundEnabled && !sound.empty())
        Audio::instance().playEffect(sound);
}

void Button::zoom(bool in)
{
    // A rest scale kept from a zoom not yet undone is used again: a press at scale 1.05, on the
    // way back to 1, aims for 1.1 and not for 1.155.
    if (!m_restScale)
        m_restScale = Vec2{scaleX(), scaleY()};
    const Vec2 target = in ? *m_restScale * kZoomFactor : *m_restScale;
    Ref<Action> action = act::scaleTo(kZoomSeconds, target.x, target.y);
    // Once the button is back, its rest scale is forgotten, so the next zoom starts from whatever
    // scale it then has.
    if (!in)
        action = act::sequence({action, act::call([this] { m_restScale.reset(); })});
    stopActionByTag(kZoomActionTag);
    runAction(act::tagged(kZoomActionTag, action));
}

void Button::arrangeParts()
{
    const Vec2 center = contentSize().center();
    for (const Look& look : m_looks) {
        if (look.background) {
            look.background->setContentSize(contentSize());
            look.background->setAnchor({0.5, 0.5});
            look.background->setPosition(center);
        }
    }
    m_title->setPosition(center);
    if (m_glow)
        m_glow->setPosition(center);
}

void Button::showLook()
{
    const Look& normal = look(ControlState::Normal);
    const Look& current = look(state());
    const bool isLit = state() == ControlState::Highlighted;
    Shader* grey = m_greyWhenDisabled && !isEnabled() ? ShaderCache::instance().find(ShaderCache::kGrey) : nullptr;

    NineSlice* shown = current.background ? current.background : normal.background;
    for (const Look& look : m_looks)
        if (look.background)
            look.background->setVisible(look.background.get() == shown);
    // The shown background gets its shader set anew on each call, so brightening from an earlier
    // press does not linger. A background made for the pressed state is not brightened.
    if (shown && isLit && !current.background)
        brighten(*shown);
    else if (shown)
        shown->setShader(grey);

    m_title->setText(current.title ? *current.title : *normal.title);
    // The state's own title colour wins, then the grey of a disabled button, then the normal
    // colour.
    m_title->setColor(current.titleColor.value_or(grey ? kGreyTitle : *normal.titleColor));
    if (m_glow)
        m_glow->setVisible(isLit);
}

} // namespace engine
