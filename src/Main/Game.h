#pragma once

// The words that every feature uses: models by class, notifications, texts, messages, sounds and scene changes.

#include "Main/ModuleNames.h"
#include "Main/Notifications.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "mvc/Facade.h"

namespace engine {
class Node;
}

using mvc::mediator;
using mvc::proxy;

/// A text of the dictionaries; empty, and logged, if there is none. It is not called `text`, which labels have.
const std::string& tr(std::string_view key, std::string_view table);

/// The same, as a checked printf format.
template <class... Args>
requires(sizeof...(Args) > 0) std::string tr(std::string_view key, std::string_view table, const Args&... args)
{
    return engine::formatText(tr(key, table), args...);
}

/// A text that the code holds itself, in the words of the package: the dictionary's entry where there is one, else
/// `text`. Nothing is logged, since the code's text is always there.
std::string trOr(std::string_view text, std::string_view key, std::string_view table);

/// Shows a text that rises and fades. `style` is one of the SHOW_FLOAT_... notifications.
void floatMessage(std::string_view text, const char* style = Notifications::SHOW_FLOAT_MESSAGE);
/// Shows a text in a box with one button.
void showMessage(std::string_view text);
/// Plays the music or effect that has this key in the sound table.
void playSound(std::string_view key);
void stopMusic();
void stopAllEffects();
/// The key of the music that plays outside fights.
inline constexpr std::string_view kHomeMusic = "2";

/// The body of "changeScene".
struct SceneChange {
    engine::Node* layer = nullptr;
    std::string layoutFile;
};

/// Makes the layer the next frame's scene. Null, as from a layout that could not be read, changes nothing.
void changeScene(engine::Node* layer, std::string_view layoutFile = {});
