// The game's one-shot sound effects, each a short recipe built from Synth.h.
#pragma once
#include "Synth.h"

namespace soundgen {

Samples makeBallHit();      // putter on ball: a short bright "tock"
Samples makeBallInHole();   // rattle round the cup, then a hollow plop
Samples makeApplause();     // the little "hole cleared" fanfare
Samples makeOutOfCourse();  // a comic, sagging "awww"
Samples makeCoinPickUp();   // two-note coin bling
Samples makeButtonClick();  // soft menu click

}  // namespace soundgen
