// Course pieces as a test writes them: a piece of a kind at a place, and a
// wall between two foot points.
#pragma once
#include <string>

#include "course/CoursePiece.h"

namespace holetest {

inline CoursePiece piece(const std::string& kind, engine::Vec3 at, engine::Vec3 size = {0, 0, 0}) {
    CoursePiece p;
    p.kind = kind;
    p.at = at;
    p.size = size;
    return p;
}

inline CoursePiece wall(engine::Vec3 from, engine::Vec3 to, float height = 0) {
    CoursePiece p;
    p.kind = "wall";
    p.from = from;
    p.to = to;
    p.height = height;
    return p;
}

}  // namespace holetest
