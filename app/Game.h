// One run of the game: sets the engine up from the options, runs the frame
// loop on the chosen platform, and writes the dump, screenshot and figures.
#pragma once
#include "app/Options.h"

namespace app {

// Returns the process exit code.
int runGame(const Options& options);

}  // namespace app
