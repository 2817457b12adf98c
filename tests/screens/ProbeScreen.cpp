/*
 * Compares the chosen name with five known ones on each pass; any other string draws nothing, yet
 * the pass is still counted.
 */
#include "screens/ProbeScreen.h"

ENGINE_REGISTER(ProbeScreen)

void ProbeScreen::describe(engine::ClassBuilder<ProbeScreen>& c) {
    describeMenu(c);
    c.field("draws", &ProbeScreen::draws);
}

void ProbeScreen::DrawScreen() {
    ++passes;
    if (draws == "OutlinedText") OutlinedText(kAt, "Probe");
    else if (draws == "Quit") QuitButton(kAt);
    else if (draws == "MainMenu") MainMenuButton(kAt);
    else if (draws == "Retry") RetryButton(kAt);
    else if (draws == "Play") PlayButton(kAt);
}
