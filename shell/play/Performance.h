#pragma once

#include "shell/Options.h"

namespace play {

/// Plays the script and the monkey that the options name, and gives the program's exit status. Each launch of the game
/// is a child process, so that a relaunch starts from nothing and a crash is still reported with its line.
/// Call it while the process has no other thread.
int perform(shell::Options options);

} // namespace play
