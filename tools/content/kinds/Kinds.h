// What each kind of source puts into the package. The theme must outlive Package::write.
#pragma once

#include "art/Theme.h"

namespace content {

void addPicture(Package& package, const Theme& theme, const Recipe& recipe);
/// One picture per frame of an effect, under a path with a "%d" in it.
void addSequence(Package& package, const Theme& theme, const Recipe& recipe);
/// A picture that holds the recipe's frames, and the property list that names them.
void addSheet(Package& package, const Theme& theme, const Recipe& recipe);
/// The game's own sprite animation: a sheet, and the description of modules, frames and one animation.
void addAnimation(Package& package, const Theme& theme, const Recipe& recipe);
void addBitmapFont(Package& package, const Theme& theme, const Recipe& recipe);
/// A copy of an installed font.
void addTypeface(Package& package, const Theme& theme, const Recipe& recipe);
void addParticles(Package& package, const Theme& theme, const Recipe& recipe);
void addTone(Package& package, const Theme& theme, const Recipe& recipe);

/// Merges text files into the preload dictionary and the main one.
void addTexts(Package& package, const std::vector<std::filesystem::path>& files);

/// Merges style sheets into the shared one, which it also gives.
engine::StyleSheet addStyles(Package& package, const std::vector<std::filesystem::path>& files);
/// Checks a layout, and adds it with the pictures of its emoji.
void addLayout(Package& package, const Theme& theme, const std::filesystem::path& file);

} // namespace content
