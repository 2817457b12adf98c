// A fairway with a rectangular opening the ball can drop through: the slab
// around the opening is built as up to four rectangles, each drawn and
// standing on its own box, so the opening's sides are solid faces and the
// ball rolls on flat box tops everywhere else.
#pragma once
#include <vector>

#include "engine/Math.h"

namespace course {

// One rectangle of the slab, in the piece's own frame: centre and size (x, z).
struct SlabPart {
    engine::Vec2 centre;
    engine::Vec2 size;
};

// The parts of a size.x by size.y slab that remain around an opening of
// `openingSize` centred on `opening`: the strips before and after it across
// the whole width, and the pieces beside it. A part of no area (an opening
// that reaches the slab's edge) is left out.
std::vector<SlabPart> partsAroundOpening(engine::Vec2 size, engine::Vec2 opening, engine::Vec2 openingSize);

// Whether the opening lies within the slab and leaves it in one piece round
// at least three of its sides.
bool openingFits(engine::Vec2 size, engine::Vec2 opening, engine::Vec2 openingSize);

}  // namespace course
