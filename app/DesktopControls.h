// The desktop controls, as --help (and so the man page) lists them.
#pragma once

namespace app {

// Holds the help on keys, mouse and gamepad as one raw string, which parseCommandLine gives to
// CLI11 as the footer of --help. The line breaks and column spacing are part of the text, so new
// rows should keep to the same columns. Nothing ties the text to the input code: a control that
// changes there has to be changed here by hand.
inline constexpr const char* kDesktopControlsHelp = R"(Desktop controls:
  mouse, left button      is a finger: drag the turning stick, press the shot button, tap buttons
  mouse drag elsewhere    turns the aim as the stick does
  mouse wheel             turns the aim finely
  right button (release)  cancels a charge
  Left / Right, A / D     turn the aim
  Space                   the shot button: press to start the charge, again to strike
  Up / Down, then arrows  bring out the focus ring on the screen's buttons and move it
  Enter                   presses the button in focus
  Escape                  one step back; quits from the main menu
  F11, Alt+Enter          full screen on and off
  M                       music on and off
  - / +                   sound volume down and up
Gamepads (plugged in at any time):
  left stick, d-pad       turn the aim; the d-pad also moves the focus ring, as the arrows do
  A                       the shot button
  B                       back
  Start                   confirms: presses the button in focus
The window's size, place and full screen state, the volume and the music
switch are kept for the next run; --size and --fullscreen override them.)";

}  // namespace app
