/*
 * Parses the command line, then leaves with its code or runs the game.
 */
#include "app/Game.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    app::Options options;
    if (auto code = app::parseCommandLine(argc, argv, options)) return *code;
    return app::runGame(options);
}
