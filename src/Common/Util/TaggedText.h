#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// A coloured range of a text. Both ends belong to it.
struct FontDefination {
    int start = 0;
    int end = 0;
    std::uint32_t color = 0xFFFFFF; ///< 0xRRGGBB
};

/// A text with its colour tags, "[color=RRGGBB]...[/color]", taken out.
struct TaggedText {
    std::string plain;
    std::vector<FontDefination> ranges; ///< In bytes of `plain`.

    /// Tags do not nest: an inner one ends the outer.
    static TaggedText parse(std::string_view text);
};
