#pragma once

#include "engine/widget/Control.h"

namespace engine {

class NineSlice;
class Sprite;

/// A thumb on a horizontal track. The track spans the range, at first 0 to 1; the value keeps to its allowed part.
/// Where a maximum lies below its minimum, the value is the minimum.
class Slider : public Control {
public:
    Slider();
    ~Slider() override;

    static Ref<Slider> create(std::string_view trackFile, std::string_view progressFile, std::string_view thumbFile);
    /// The slider takes the track's size, unless it has one already.
    void setImages(std::string_view trackFile, std::string_view progressFile, std::string_view thumbFile);

    /// Tells of every drag and every setValue(), and of a change of limits that moves the value. A listener may set
    /// the value, to round it for one; it hears of that only if the value changes.
    Signal<Control*> valueChanged;

    float value() const { return m_value; }
    void setValue(float value);

    float minimum() const { return m_minimum; }
    float maximum() const { return m_maximum; }
    /// Allows the whole range.
    void setRange(float minimum, float maximum);
    void setMinimum(float minimum);
    void setMaximum(float maximum);

    float minimumAllowed() const { return m_minimumAllowed; }
    float maximumAllowed() const { return m_maximumAllowed; }
    /// To be called after the range is set, which resets them.
    void setMinimumAllowed(float minimum);
    void setMaximumAllowed(float maximum);

    void setContentSize(Size size) override;
    bool isTouchInside(const Touch& touch) const override;
    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;

protected:
    void onStateChanged() override;

private:
    float allowed(float value) const;
    void applyLimits();
    void follow(const Touch& touch);
    void arrangeParts();

    Ref<NineSlice> m_track;
    Ref<Sprite> m_progress;
    Ref<Sprite> m_thumb;
    float m_value = 0;
    float m_minimum = 0;
    float m_maximum = 1;
    float m_minimumAllowed = 0;
    float m_maximumAllowed = 1;
    bool m_telling = false;
};

} // namespace engine
