/*
 * Fits a text into a label's width by measuring it at the full font size and searching for the
 * longest beginning that still leaves room for the cut mark and the kept end.
 */
#include "Common/UI/OneLineText.h"

#include "engine/base/Utf8.h"
#include "engine/text/Label.h"

#include <string>

using namespace engine;

void showOnOneLine(Label& label, std::string_view text, std::string_view kept)
{
    constexpr std::string_view kCutMark = "...";
    const std::string whole = std::string(text) + std::string(kept);
    label.setText(whole);
    const float room = label.contentSize().width;
    const auto fits = [&](std::string_view shown) {
        return measureText(shown, label.fontName(), label.fontSize()).width <= room;
    };
    if (fits(whole))
        return;
    const auto shortened = [&](std::size_t count) {
        std::string shown(utf8::prefix(text, count));
        // Spaces before the mark go, so "Ann " becomes "Ann...".
        while (!shown.empty() && shown.back() == ' ')
            shown.pop_back();
        return shown + std::string(kCutMark) + std::string(kept);
    };
    // `shown` is the longest count known to fit, `tooMany` one taken not to. Of 17 characters with
    // room for 12, it tries 8, 12, 14 and 13, and ends with 12. Zero is never measured: the mark
    // and `kept` appear even if they are too wide.
    std::size_t shown = 0, tooMany = utf8::length(text);
    while (tooMany - shown > 1) {
        const std::size_t tried = (shown + tooMany) / 2;
        (fits(shortened(tried)) ? shown : tooMany) = tried;
    }
    label.setText(shortened(shown));
}
