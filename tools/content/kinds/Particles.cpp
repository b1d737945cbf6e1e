/*
 * Builds a particle effect from the first step of a recipe: its style picks a ready set of motion
 * settings, and its words decide the picture. Two products come out, a small PNG made through
 * addPicture and a property list that names it and holds the settings. Both paths derive from the
 * recipe's own, so they lie side by side.
 */
#include "kinds/Kinds.h"

#include <fmt/format.h>

namespace content {
namespace {

constexpr int kParticleSide = 48;

using Settings = std::map<std::string, double>;

// The inner keys go into the property list unescaped and as they stand. A setting left out here is
// not written at all.
const std::map<std::string, Settings> kMotions{
    {"burst",
     {{"maxParticles", 70},
      {"emissionRate", 350},
      {"duration", .2},
      {"life", .9},
      {"lifeVariance", .3},
      {"angleVariance", 180},
      {"speed", 220},
      {"speedVariance", 120},
      {"gravityY", -160},
      {"startSize", 40},
      {"endSize", 10}}},
    {"rise",
     {{"maxParticles", 30},
      {"life", 1.6},
      {"lifeVariance", .5},
      {"angleVariance", 12},
      {"speed", 90},
      {"speedVariance", 40},
      {"spreadX", 70},
      {"startSize", 32},
      {"endSize", 10}}},
    {"fall",
     {{"maxParticles", 50},
      {"life", 7},
      {"angle", 270},
      {"angleVariance", 15},
      {"speed", 120},
      {"speedVariance", 40},
      {"spreadX", 384},
      {"spinVariance", 60},
      {"startSize", 26},
      {"endSize", 20}}},
    {"twinkle",
     {{"maxParticles", 14},
      {"life", .9},
      {"lifeVariance", .3},
      {"angleVariance", 180},
      {"speed", 12},
      {"spreadX", 40},
      {"spreadY", 40},
      {"startSize", 34},
      {"endSize", 4}}},
    {"trail",
     {{"maxParticles", 60}, {"life", .4}, {"angleVariance", 180}, {"speed", 30}, {"startSize", 44}, {"endSize", 8}}},
};

} // namespace

void addParticles(Package& package, const Theme& theme, const Recipe& recipe)
{
    if (recipe.steps.empty() || !kMotions.contains(recipe.steps.front().style))
        throw std::runtime_error("expected one of burst, rise, fall, twinkle and trail");
    const Step& step = recipe.steps.front();

    Recipe picture = recipe;
    picture.path = std::filesystem::path(recipe.path).replace_extension(".png").string();
    picture.width = picture.height = kParticleSide;
    // A step without words gets the "pulse" picture and is marked additive below; one with words
    // gets them as an emoji and is not.
    picture.steps = {{step.words.empty() ? "pulse" : "emoji", step.words, {{"color", step.option("color")}}}};
    addPicture(package, theme, picture);

    // A bool is formatted as true or false, which is just the tag name that a property list needs.
    std::string entries = fmt::format("<key>texture</key><string>{}</string>\n<key>additive</key><{}/>\n",
                                      escapeXml(picture.path), step.words.empty());
    for (const auto& [key, value] : kMotions.at(step.style))
        entries += fmt::format("<key>{}</key><real>{}</real>\n", key, value);
    package.addFile(recipe.origin, recipe.path, propertyList(entries));
}

} // namespace content
