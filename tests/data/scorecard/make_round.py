#!/usr/bin/env python3
"""Writes Round.replay: a whole round of the scorecard mode by touches alone,
from its main menu through the nine holes to the final total, out of the
solver's script for each hole (holes/Classic N.replay).

A level starts its own clock and physics steps when it loads, so each hole
plays as it did for the solver, whenever it starts. Run it again after
re-solving a hole."""
import pathlib, re

HERE = pathlib.Path(__file__).parent
# Button centres at 1280x720 in touch pixels (y up): the canvas at 0.9375, 160 px in from the left.
TEE_OFF, NEXT_HOLE, FINISH = (639, 128), (903, 357), (640, 357)
WAIT_FOR_THE_CARD = 420   # frames after a hole's last touch: the last roll ends and the card is up
PRESS = 3                 # a button press lasts three frames; it acts on the third, the hole loads after it

lines = ["# pocketputt replay 1",
         "# A round of the scorecard mode by touches alone (written by make_round.py",
         "# from holes/Classic N.replay): \"Tee Off\" on the mode's main menu, each",
         "# hole's solver shots, \"Next Hole\" on the card, and \"Finish\" after hole 9.",
         "# Run with --game scorecard on the default 1280x720 screen."]
frame = 10
for hole in range(1, 10):
    start = frame + PRESS - 1   # the frame the button acts on; the hole loads after it
    button = TEE_OFF if hole == 1 else NEXT_HOLE
    lines += ["", f"# Hole {hole}: from frame {start + 1}.", f"{start - PRESS + 1} press 0 {button[0]} {button[1]} {PRESS}"]
    last = 0
    for line in (HERE / "holes" / f"Classic {hole}.replay").read_text().splitlines():
        m = re.match(r"^(\d+)(\s.*)$", line)
        if not m:
            continue
        f = int(m.group(1))
        last = max(last, f + (int(line.split()[5]) - 1 if line.split()[1] == "press" else 0))
        lines.append(f"{start + f}{m.group(2)}")
    frame = start + last + WAIT_FOR_THE_CARD
lines += ["", "# The last card: \"Finish\" shows the final total.", f"{frame} press 0 {FINISH[0]} {FINISH[1]} {PRESS}", ""]
(HERE / "Round.replay").write_text("\n".join(lines))
