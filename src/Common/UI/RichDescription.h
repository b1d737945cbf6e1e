#pragma once

#include "Common/UI/SimpleRichLabelTTF.h"

/// A text with colour tags, in the place, width, font and colour of a layout's label. It wraps between words.
class RichDescription {
public:
    void bind(engine::Binder& layout, std::string_view member);

    void show(std::string_view taggedText);
    /// Shows the text in the layout's own label, where a tag is not special.
    void showPlain(std::string_view text);

private:
    engine::Ref<engine::Label> m_plain;
    engine::Ref<SimpleRichLabelTTF> m_rich;
};
