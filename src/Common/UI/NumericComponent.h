#pragma once

#include "engine/text/Label.h"

/// A number drawn with a picture for each digit. Centred, its middle lies on the node's position; otherwise the
/// middle of its first digit does.
class NumericComponent : public engine::Node {
public:
    static constexpr std::string_view kVipDigits = "UI/all_string/VIP_%d.png";

    NumericComponent(std::string_view pattern, engine::Align align);
    /// The pattern is a printf format that gives a digit's picture.
    static engine::Ref<NumericComponent> create(std::string_view pattern, engine::Align align = engine::Align::Left);

    int value() const { return m_value; }
    /// There is no picture for a sign: it is left out.
    void setVlaue(int value);

private:
    std::string m_pattern;
    engine::Align m_align;
    int m_value = 0;
};
