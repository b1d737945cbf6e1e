#include "engine/widget/Slider.h"

#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace engine {

Slider::Slider() : m_track(make<NineSlice>()), m_progress(make<Sprite>()), m_thumb(make<Sprite>())
{
    m_track->setAnchor({0, 0});
    m_progress->setAnchor({0, 0.5});
    addChild(m_track);
    addChild(m_progress);
    addChild(m_thumb);
}

Slider::~Slider() = default;

Ref<Slider> Slider::create(std::string_view trackFile, std::string_view progressFile, std::string_view thumbFile)
{
    auto slider = make<Slider>();
    slider->setImages(trackFile, progressFile, thumbFile);
    return slider;
}

void Slider::setImages(std::string_view trackFile, std::string_view progressFile, std::string_view thumbFile)
{
    m_track->setFrame(Sprite::create(trackFile)->frame());
    m_progress->setImage(progressFile);
    m_thumb->setImage(thumbFile);
    setContentSize(contentSize().empty() ? m_track->originalSize() : contentSize());
}

void Slider::setValue(float value)
{
    const float before = std::exchange(m_value, allowed(value));
    arrangeParts();
    if (m_telling && m_value == before)
        return;

    const Ref<Slider> self = this;
    const bool wasTelling = std::exchange(m_telling, true);
    valueChanged.emit(this);
    m_telling = wasTelling;
}

void Slider::setRange(float minimum, float maximum)
{
    m_minimum = m_minimumAllowed = minimum;
    setMaximum(maximum);
}

void Slider::setMinimum(float minimum)
{
    m_minimum = minimum;
    setMinimumAllowed(minimum);
}

void Slider::setMaximum(float maximum)
{
    m_maximum = maximum;
    setMaximumAllowed(maximum);
}

void Slider::setMinimumAllowed(float minimum)
{
    m_minimumAllowed = minimum;
    applyLimits();
}

void Slider::setMaximumAllowed(float maximum)
{
    m_maximumAllowed = maximum;
    applyLimits();
}

void Slider::setContentSize(Size size)
{
    Control::setContentSize(size);
    arrangeParts();
}

bool Slider::isTouchInside(const Touch& touch) const
{
    // The thumb is higher than the track and hangs over its ends.
    const Size reach = m_thumb->contentSize();
    const Rect thumbPath({-reach.width / 2, (contentSize().height - reach.height) / 2},
                         {contentSize().width + reach.width, reach.height});
    return Control::isTouchInside(touch) || thumbPath.contains(toLocal(touch.location()));
}

bool Slider::onTouchBegan(Touch& touch)
{
    if (!Control::onTouchBegan(touch))
        return false;
    follow(touch);
    return true;
}

void Slider::onTouchMoved(Touch& touch)
{
    if (isPressedBy(touch) && isEnabled())
        follow(touch);
}

void Slider::onStateChanged()
{
    m_thumb->setColor(state() == ControlState::Normal ? colors::White : colors::Gray);
}

float Slider::allowed(float value) const
{
    return std::max({m_minimum, m_minimumAllowed, std::min({m_maximum, m_maximumAllowed, value})});
}

void Slider::applyLimits()
{
    if (allowed(m_value) != m_value)
        setValue(m_value);
    else
        arrangeParts();
}

void Slider::follow(const Touch& touch)
{
    if (contentSize().width > 0)
        setValue(m_minimum + (m_maximum - m_minimum) * (toLocal(touch.location()).x / contentSize().width));
}

void Slider::arrangeParts()
{
    const Size size = contentSize();
    const float share = m_maximum > m_minimum ? std::min((m_value - m_minimum) / (m_maximum - m_minimum), 1.f) : 0;
    m_track->setContentSize(size);
    m_thumb->setPosition(size.width * share, size.height / 2);

    if (const Texture* picture = m_progress->texture()) {
        m_progress->setTextureRect({0, 0, picture->size().width * share, picture->size().height});
        m_progress->setScaleX(size.width / picture->size().width);
        m_progress->setPosition(0, size.height / 2);
    }
}

} // namespace engine
