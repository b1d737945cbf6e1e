// The one look of all sample art: a palette, and the styles that recipes name.
#pragma once

#include "art/Canvas.h"
#include "engine/layout/LayoutElement.h"
#include "package/Recipe.h"

namespace content {

/// What a style paints with.
struct Brush {
    const Step& step;
    std::string subject; ///< The emoji or text; may be empty.
    Tint tint;           ///< The recipe's colour, else the style's own.
    Tint gold;
    Tint ink;
    double time; ///< How far an effect has come, from 0 to just under 1.
};

struct Style {
    void (*paint)(Canvas&, const Brush&);
    const char* color;
};

using Styles = std::map<std::string, Style>;

/// Plates, frames, signs and lettering.
Styles shapeStyles();
/// Full-screen backgrounds.
Styles sceneryStyles();
Styles mapStyles();
/// Styles that move with Brush::time.
Styles effectStyles();

class Theme {
public:
    /// `version` changes whenever the same recipe may give another result.
    Theme(engine::StyleSheet sheet, std::string version);

    const engine::StyleSheet& sheet() const { return m_sheet; }
    /// All that a product of this recipe depends on.
    std::string ingredientsOf(const Recipe& recipe) const;

    /// Throws for an unknown colour.
    Tint tint(const std::string& name) const;
    /// Paints the recipe's steps over each other. Throws for an unknown style or option.
    void paint(Canvas& canvas, const Recipe& recipe, double time = .5) const;

private:
    void paint(Canvas& canvas, const Step& step, double time) const;

    engine::StyleSheet m_sheet;
    std::string m_version;
    Styles m_styles;
};

} // namespace content
