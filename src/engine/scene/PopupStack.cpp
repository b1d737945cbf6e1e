/*
 * Holds popups as the children of one node and puts a single black veil behind them. The first
 * popup pushed with dimming brings the veil, which fades itself in through a scheduled method, and
 * later popups share it. Removing the last popup takes the veil away as well.
 */
#include "engine/scene/PopupStack.h"

#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kVeilZOrder = -1;
constexpr int kPopupZOrder = 2;

/// Darkens all that the camera sees, fading in from the moment it enters.
class Veil : public Node {
public:
    Veil()
    {
        setColor(colors::Black);
        setOpacity(0);
        schedule(&Veil::darken);
    }

    void draw(Renderer& renderer, const Affine&) override
    {
        renderer.drawQuad({}, {}, renderer.camera().area, {}, vertexColor());
    }

private:
    static constexpr float kFinalOpacity = 180;
    static constexpr float kFadeSeconds = 0.5f;

    void darken(float seconds)
    {
        m_progress = std::min(m_progress + seconds / kFadeSeconds, 1.f);
        // A quarter of a second in, the progress is 0.5 and the opacity 90.
        setOpacity(static_cast<std::uint8_t>(kFinalOpacity * m_progress));
        if (m_progress == 1)
            unschedule(&Veil::darken);
    }

    float m_progress = 0;
};

} // namespace

void PopupStack::push(Node* popup, bool dim)
{
    if (!popup)
        return;
    // Keeps the popup alive through addChild(), so that its parent can still be asked for below.
    const Ref<Node> keep(popup);
    addChild(popup, kPopupZOrder);
    if (dim && !m_veil && popup->parent() == this) {
        const auto veil = make<Veil>();
        m_veil = veil;
        addChild(veil, kVeilZOrder);
    }
}

std::vector<Node*> PopupStack::popups() const
{
    // The veil is a child like the popups, so it has to be taken out of the copy.
    std::vector<Node*> popups(children().begin(), children().end());
    std::erase(popups, m_veil.get());
    return popups;
}

void PopupStack::removeChild(Node* child, bool cleanup)
{
    Node::removeChild(child, cleanup);
    if (popups().empty())
        Node::removeChild(m_veil);
}

} // namespace engine
