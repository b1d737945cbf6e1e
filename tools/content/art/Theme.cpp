/*
 * Turns recipes into pictures: each step names a style, whose function is found in one table and
 * paints within the step's box, turn, scale and opacity. Steps run in order on the same canvas, so
 * later ones cover earlier ones. A runtime error in a step leaves as a SourceError that carries
 * the recipe's origin. The palette's hash is part of the version, so ingredientsOf() reflects the
 * colours as well as the recipe's text.
 */
#include "art/Theme.h"

#include <fmt/format.h>

#include <set>

namespace content {
namespace {

const std::set<std::string> kOptions{"color", "box",   "scale",  "turn",  "opacity", "gray", "seed",
                                     "band",  "bands", "mirror", "water", "frames",  "pivot"};

} // namespace

Theme::Theme(engine::StyleSheet sheet, std::string version)
    : m_sheet(std::move(sheet)), m_version(std::move(version)), m_styles(shapeStyles())
{
    // merge() keeps an entry that is already there, so if two tables share a name, the one merged
    // earlier wins.
    m_styles.merge(sceneryStyles());
    m_styles.merge(mapStyles());
    m_styles.merge(effectStyles());
    std::string palette;
    for (const auto& [name, value] : m_sheet.palette())
        palette += name + value;
    m_version += std::to_string(std::hash<std::string>()(palette));
}

std::string Theme::ingredientsOf(const Recipe& recipe) const
{
    return m_version + recipe.text;
}

Tint Theme::tint(const std::string& name) const
{
    const auto color = m_sheet.color(name);
    if (!color)
        throw std::runtime_error(fmt::format("'{}' is not a colour", name));
    return {color->r / 255., color->g / 255., color->b / 255., color->a / 255.};
}

void Theme::paint(Canvas& canvas, const Recipe& recipe, double time) const
{
    try {
        if (recipe.width == 0 || recipe.steps.empty())
            throw std::runtime_error("a size and a style are needed here");
        for (const Step& step : recipe.steps)
            paint(canvas, step, time);
    } catch (const std::runtime_error& error) {
        throw SourceError(recipe.origin, error.what());
    }
}

void Theme::paint(Canvas& canvas, const Step& step, double time) const
{
    const auto style = m_styles.find(step.style);
    if (style == m_styles.end())
        throw std::runtime_error(fmt::format("there is no style '{}'", step.style));
    // One set serves all styles: a misspelt option stops the recipe, but one that the style does
    // not use passes.
    for (const auto& [key, value] : step.options)
        if (!kOptions.contains(key))
            throw std::runtime_error(fmt::format("there is no option '{}'", key));

    const Brush brush{step,         step.subject(), tint(step.option("color", style->second.color)),
                      tint("gold"), tint("ink"),    time};
    // Left, top, width and height in percent: {25, 0, 50, 100} is the middle half of the canvas.
    const std::vector<double> box = step.numbers("box", {0, 0, 100, 100});
    const Point extent = canvas.at(box[2] / 100, box[3] / 100);
    const double scale = step.number("scale", 1);
    canvas.within(canvas.at(box[0] / 100, box[1] / 100), extent.x, extent.y, [&] {
        canvas.turned(step.number("turn", 0) / 360, {scale, scale},
                      [&] { canvas.faded(step.number("opacity", 1), [&] { style->second.paint(canvas, brush); }); });
    });
    if (step.number("gray", 0) != 0)
        canvas.desaturate();
}

} // namespace content
