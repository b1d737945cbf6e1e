/*
 * Makes plain nodes for the kinds of elements and gives nodes what their specs say. The builder
 * first calls makePlainNode(), if no class supplied a node, then dressNode() while the node has no
 * children from the layout, applyLook() once they are attached, and last the connect functions.
 * dressNode() packs its input into an Outfit and picks the dresser for the kind, which works only
 * if the node's class fits. Dressers set what is particular to a kind, and applyLook() what
 * elements have in common.
 */
#include "engine/layout/NodeKinds.h"

#include "engine/layout/Arrangement.h"
#include "engine/layout/LayoutFiles.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/EditBox.h"
#include "engine/widget/Menu.h"
#include "engine/widget/ScrollView.h"
#include "engine/widget/Slider.h"

namespace engine {
namespace {

/// An element within its parent.
struct Outfit {
    // The references hold only for the dressNode() call; the text may be a temporary of the
    // caller, so a dresser must not keep the Outfit.
    const NodeSpec& spec;
    const std::string& text;
    Size parent;
    std::optional<Size> size;
};

// Without a size the node keeps the one that its class gave it.
void dressPlain(Node& node, const Outfit& outfit)
{
    if (outfit.size)
        node.setContentSize(*outfit.size);
}

void dressFill(ColorLayer& layer, const Outfit& outfit)
{
    dressPlain(layer, outfit);
    // Only the alpha is taken here. applyLook() sets the rest of the colour as opaque, and an
    // opacity written apart replaces this one there.
    layer.setOpacity(outfit.spec.color.value_or(colors::Clear).a);
}

void dressGradient(GradientLayer& layer, const Outfit& outfit)
{
    dressPlain(layer, outfit);
    const RareSpec& gradient = *outfit.spec.rare;
    layer.setStartColor(gradient.startColor);
    layer.setEndColor(gradient.endColor);
    layer.setDirection(gradient.direction);
}

/// A side of 0 keeps the picture's proportions.
void dressSprite(Sprite& sprite, const Outfit& outfit)
{
    // Comes first, because the natural size below is read from the picture set here.
    sprite.setFrame(layoutPicture(outfit.spec.image));
    sprite.setFlipX(outfit.spec.flipped);
    if (outfit.spec.additive)
        sprite.setBlend(Blend::additive());
    if (!outfit.size)
        return;
    const Size natural = sprite.contentSize();
    const Size size = *outfit.size;
    // The side of 0 adds nothing to the sum, which leaves the other side's ratio: a picture of 50
    // by 40 asked for 100 by 0 is scaled by 100 / 50 + 0 / 40 = 2, to 100 by 80. The test of the
    // natural size prevents a division by zero.
    const bool proportional = size.empty() && !natural.empty();
    sprite.setFixedSize(proportional ? natural * (size.width / natural.width + size.height / natural.height) : size);
}

void dressNine(NineSlice& slice, const Outfit& outfit)
{
    slice.setFrame(layoutPicture(outfit.spec.image));
    dressPlain(slice, outfit);
}

void setLettering(Label& label, const NodeSpec& spec)
{
    constexpr float kLargeType = 26;
    label.setFont(spec.font, spec.fontSize);
    // The default size of 24 gets a shadow of 1, and type from 26 up one of 2.
    if (spec.shadow)
        label.setShadow(spec.fontSize < kLargeType ? 1 : 2);
    label.setDrawnWhole(spec.whole);
}

void dressLabel(Label& label, const Outfit& outfit)
{
    const NodeSpec& spec = outfit.spec;
    const float align = spec.align.value_or(.5f);
    setLettering(label, spec);
    // Only exactly 0 and 1 reach the edges; any other value, such as 0.25, is centred. Text
    // aligned left also starts at the top, the others are centred vertically.
    label.setAlignment(align == 0 ? Align::Left : align == 1 ? Align::Right : Align::Center);
    label.setVerticalAlignment(align == 0 ? VerticalAlign::Top : VerticalAlign::Center);
    // A size fixes the box; otherwise only the width is limited. A maxWidth with a share of 0.5
    // and -10 points in a parent 300 wide allows 140.
    if (outfit.size)
        label.setDimensions(*outfit.size);
    else
        label.setMaxWidth(spec.maxWidth ? spec.maxWidth->within(outfit.parent).x : roomForLabel(spec, outfit.parent));
    label.setText(outfit.text);
}

/// A picture that has the button's proportions is scaled whole, so that a round one stays round.
void setBackground(Button& button, const std::string& image, const Outfit& outfit, ControlState state)
{
    // No picture leaves the button's background for this state as it was.
    if (image.empty())
        return;
    const auto background = make<NineSlice>(layoutPicture(image));
    const Size picture = background->originalSize();
    // Compares proportions by cross-multiplying, so a side of 0 needs no special case. A picture
    // of 100 by 50 on a button of 200 by 100 gives 10000 on both sides and loses its insets; at
    // 200 by 80 it gives 8000 and 10000 and keeps them.
    if (outfit.size && picture.width * outfit.size->height == picture.height * outfit.size->width)
        background->setInsets({});
    button.setBackground(background, state);
}

void dressButton(Button& button, const Outfit& outfit)
{
    constexpr float kTitleMargins = 24;
    const NodeSpec& spec = outfit.spec;
    setBackground(button, spec.image, outfit, ControlState::Normal);
    setBackground(button, spec.pressedImage, outfit, ControlState::Highlighted);
    setBackground(button, spec.rare->disabledImage, outfit, ControlState::Disabled);
    // A disabled picture shows the state by itself, so the button is not greyed as well.
    if (!spec.rare->disabledImage.empty())
        button.setGreyWhenDisabled(false);
    dressPlain(button, outfit);

    // Read after the backgrounds and the written size are set, since the title is fitted to it.
    // Here maxWidth is a share of the button, not of its parent as for a label. Without one, a
    // button 200 wide leaves 176 for the title, and one narrower than the margins leaves 0.
    const Size size = button.contentSize();
    setLettering(*button.titleLabel(), spec);
    button.titleLabel()->setMaxWidth(spec.maxWidth ? spec.maxWidth->within(size).x
                                                   : std::max(size.width - kTitleMargins, 0.f));
    button.setTitleColor(spec.color.value_or(colors::White));
    button.setTitle(outfit.text);
}

void dressEdit(EditBox& box, const Outfit& outfit)
{
    setBackground(box, outfit.spec.image, outfit, ControlState::Normal);
    dressPlain(box, outfit);
    box.setFont(outfit.spec.font, outfit.spec.fontSize);
    box.setFontColor(outfit.spec.color.value_or(colors::White));
    // The layout's text is the hint of the box, not its content.
    box.setPlaceholder(outfit.text);
}

void dressItem(ImageMenuItem& item, const Outfit& outfit)
{
    item.setImages(outfit.spec.image, outfit.spec.pressedImage);
}

void dressSlider(Slider& slider, const Outfit& outfit)
{
    slider.setImages(outfit.spec.image, outfit.spec.rare->fillImage, outfit.spec.rare->thumbImage);
    dressPlain(slider, outfit);
}

void dressScroll(ScrollView& view, const Outfit& outfit)
{
    // Requires a size. The container starts as large as the view, and the builder enlarges it when
    // the children are known.
    view.setViewSize(*outfit.size);
    view.setContainerSize(*outfit.size);
    view.setDirection(outfit.spec.horizontal ? ScrollDirection::Horizontal : ScrollDirection::Vertical);
}

void dressParticles(ParticleSystem& particles, const Outfit& outfit)
{
    particles.load(outfit.spec.file);
}

template <class T>
bool dressAs(Node& node, const Outfit& outfit, void (*dress)(T&, const Outfit&))
{
    // Classes derived from T pass too, so a registered subclass of Button is dressed as a button.
    // A node of another class is left untouched.
    T* typed = dynamic_cast<T*>(&node);
    if (typed)
        dress(*typed, outfit);
    return typed != nullptr;
}

} // namespace

Ref<Node> makePlainNode(NodeKind kind)
{
    switch (kind) {
    case NodeKind::Layer: return make<Layer>();
    case NodeKind::Fill: return make<ColorLayer>();
    case NodeKind::Gradient: return make<GradientLayer>();
    case NodeKind::Sprite: return make<Sprite>();
    case NodeKind::Nine: return make<NineSlice>();
    case NodeKind::Label: return make<Label>();
    case NodeKind::Button: return make<Button>();
    case NodeKind::Menu: return make<Menu>();
    case NodeKind::Item: return make<ImageMenuItem>();
    case NodeKind::Slider: return make<Slider>();
    case NodeKind::Edit: return make<EditBox>();
    case NodeKind::Scroll: return make<ScrollView>();
    case NodeKind::Clip: return make<ClippingNode>();
    case NodeKind::Particles: return make<ParticleSystem>();
    // Covers groups, rows, columns and grids as well, whose children the builder positions, so a
    // bare node is enough.
    default: return make<Node>();
    }
}

bool dressNode(Node& node, const NodeSpec& spec, const std::string& text, Size parent)
{
    const Outfit outfit{spec, text, parent, wantedSize(spec, parent)};
    switch (spec.kind) {
    case NodeKind::Fill: return dressAs(node, outfit, dressFill);
    case NodeKind::Gradient: return dressAs(node, outfit, dressGradient);
    case NodeKind::Sprite: return dressAs(node, outfit, dressSprite);
    case NodeKind::Nine: return dressAs(node, outfit, dressNine);
    case NodeKind::Label: return dressAs(node, outfit, dressLabel);
    case NodeKind::Button: return dressAs(node, outfit, dressButton);
    case NodeKind::Item: return dressAs(node, outfit, dressItem);
    case NodeKind::Slider: return dressAs(node, outfit, dressSlider);
    case NodeKind::Edit: return dressAs(node, outfit, dressEdit);
    case NodeKind::Scroll: return dressAs(node, outfit, dressScroll);
    case NodeKind::Particles: return dressAs(node, outfit, dressParticles);
    // Every node passes this cast, so an element of these kinds may have any class.
    default: return dressAs(node, outfit, dressPlain);
    }
}

// Touches only what the layout writes, so that values set by a node's own class survive. A z or
// rotation of 0 counts as unwritten and does not reset them either.
void applyLook(Node& node, const NodeSpec& spec)
{
    if (!spec.name.empty())
        node.setName(spec.name);
    if (spec.tag)
        node.setTag(*spec.tag);
    const RareSpec& rare = *spec.rare;
    if (rare.z != 0)
        node.setZOrder(rare.z);
    if (spec.anchor) {
        // A node that ignores its anchor would make the written one useless.
        node.setAnchorIgnored(false);
        node.setAnchor(*spec.anchor);
    }
    if (rare.scale)
        node.setScale(rare.scale->x, rare.scale->y);
    if (rare.rotation != 0)
        node.setRotation(rare.rotation);
    // The colour of a button or an edit box is that of its text.
    if (spec.color && spec.kind != NodeKind::Button && spec.kind != NodeKind::Edit)
        node.setColor(spec.color->withAlpha(Node::kOpaque));
    // The cascade reaches only children already attached, which is why the look comes after them.
    if (rare.opacity && !node.supportsOpacity())
        cascadeOpacity(node);
    // The value must lie within 0 to 255, as the cast would turn 256 into 0.
    if (rare.opacity)
        node.setOpacity(std::uint8_t(*rare.opacity));
    if (spec.hidden)
        node.setVisible(false);
}

// A slider reports each change of its value, other controls and menu items a click. On any other
// node the handler is dropped.
void connectUse(Node& node, const std::string& selector, std::function<void()> handler)
{
    const auto listener = [handler = std::move(handler)](auto*) { handler(); };
    if (auto* item = dynamic_cast<MenuItem*>(&node)) {
        item->setSelectorName(selector);
        item->clicked.connect(item, listener);
    } else if (auto* control = dynamic_cast<Control*>(&node)) {
        auto* slider = dynamic_cast<Slider*>(control);
        control->setSelectorName(selector);
        (slider ? slider->valueChanged : control->clicked).connect(control, listener);
    }
}

// The builder calls this before connectUse(), which sets the selector name again if the element
// has both.
void connectTouchDown(Node& node, const std::string& selector, std::function<void()> handler)
{
    if (auto* control = dynamic_cast<Control*>(&node)) {
        control->setSelectorName(selector);
        control->pressed.connect(control, [handler = std::move(handler)](Control*) { handler(); });
    }
}

// Marks the whole subtree as it stands now; children added later are not included.
void cascadeOpacity(Node& node)
{
    node.setCascadeOpacity(true);
    for (Node* child : node.children())
        cascadeOpacity(*child);
}

} // namespace engine
