/*
 * Fades flags that stand between this object and its parent's position, and brings them back once
 * the view is clear. Start groups the matching renderers by their parent object and records each
 * material's own alpha and transparency. Each LateUpdate then tests the line of sight against the
 * pieces' world boxes, moves the flag's shared fade factor a step, and writes the recorded values
 * times that factor to the materials.
 */
#include "hole/FlagFade.h"

#include <algorithm>
#include <cmath>

#include "engine/Lookups.h"
#include "engine/Object.h"
#include "engine/Time.h"

ENGINE_REGISTER(FlagFade)

using engine::Vec3;

namespace {

struct Box {
    Vec3 lo{0, 0, 0}, hi{0, 0, 0};
};

// The world box around a renderer's mesh as its object now stands.
bool worldBounds(const engine::MeshRenderer& r, Box& out) {
    const auto* filter = r.gameObject().getComponent<engine::MeshFilter>();
    if (!filter || !filter->mesh) return false;
    const Vec3 lo = filter->mesh->boundsMin, hi = filter->mesh->boundsMax;
    const engine::Mat4 toWorld = r.transform().localToWorld();
    // The three low bits of i pick low or high on x, y and z. All eight corners are needed because
    // a rotated mesh can have its world extremes at any of them.
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner{toWorld * engine::Vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1)};
        out.lo = i == 0 ? corner : glm::min(out.lo, corner);
        out.hi = i == 0 ? corner : glm::max(out.hi, corner);
    }
    return true;
}

// Whether the segment from `a` to `b` passes through the box (slab by slab).
bool segmentMeets(const Box& box, Vec3 a, Vec3 b) {
    const Vec3 d = b - a;
    // The part of the segment still inside every slab so far, as fractions of its length from a to
    // b.
    float enter = 0, leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to this slab, the division below would fail; the segment then misses unless it
        // already lies between the two faces.
        if (std::abs(d[axis]) < 1e-9f) {
            if (a[axis] < box.lo[axis] || a[axis] > box.hi[axis]) return false;
            continue;
        }
        float t0 = (box.lo[axis] - a[axis]) / d[axis], t1 = (box.hi[axis] - a[axis]) / d[axis];
        // A segment running towards lower coordinates meets the high face first.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        // Example on one axis: from 0 to 4 against a box from 2 to 3, enter is 0.5 and leave 0.75.
        // An axis that is left before 0.5 rules out a hit.
        if (enter > leave) return false;
    }
    return true;
}

}  // namespace

void FlagFade::describe(engine::ClassBuilder<FlagFade>& c) {
    c.field("fadedAlpha", &FlagFade::fadedAlpha)
        .field("fadeRate", &FlagFade::fadeRate, "per second")
        .field("clearanceShare", &FlagFade::clearanceShare);
}

// The course is built before the rig is cloned, so its flags are there by now.
void FlagFade::Start() { collectFlags(); }

void FlagFade::collectFlags() {
    flags_.clear();
    for (engine::MeshRenderer* r : engine::findObjectsOfType<engine::MeshRenderer>()) {
        const engine::GameObject& o = r->gameObject();
        if (o.name != kFlagName && o.name != kPoleName) continue;
        const engine::GameObject* cup = o.transform().parent();
        const engine::ObjectRef cupRef = cup ? cup->ref() : engine::ObjectRef{};
        // Pieces under one parent fade together; a piece without a parent always gets an entry of
        // its own.
        auto flag = std::find_if(flags_.begin(), flags_.end(), [&](const Flag& f) { return cup && f.cup == cupRef; });
        if (flag == flags_.end()) flag = flags_.insert(flags_.end(), Flag{cupRef, {}, 1});
        Piece piece{engine::refTo(r), {}};
        // Kept so that fading scales the authored alpha rather than an already faded one, which
        // would compound every frame.
        for (const engine::Material& m : r->materials) piece.own.push_back({m.color.a, m.transparent});
        flag->pieces.push_back(std::move(piece));
    }
}

void FlagFade::LateUpdate() {
    const engine::GameObject* pivot = transform().parent();
    if (!pivot || flags_.empty()) return;
    const Vec3 ball = pivot->transform().position(), eye = transform().position();
    const float step = std::max(fadeRate, 0.0f) * engine::time().deltaTime;
    for (Flag& flag : flags_) {
        const float wanted = inTheWay(flag, eye, ball) ? fadedAlpha : 1;
        // Exact comparison works because the step below is clamped to land on the wanted value
        // itself; a settled flag leaves its materials untouched.
        if (flag.fade == wanted) continue;
        // At a rate of 3 and a frame of 0.1 seconds the fade goes from 1 to 0.7, in either
        // direction never past the target.
        flag.fade = wanted < flag.fade ? std::max(wanted, flag.fade - step) : std::min(wanted, flag.fade + step);
        show(flag);
    }
}

bool FlagFade::inTheWay(const Flag& flag, Vec3 from, Vec3 to) const {
    // The margin grows with the viewing distance: a share of 0.02 over 10 metres widens the box by
    // 0.2 on every side.
    const Vec3 band{clearanceShare * glm::length(to - from)};
    for (const Piece& piece : flag.pieces) {
        const engine::MeshRenderer* r = piece.renderer.get();
        Box box;
        if (!r || !worldBounds(*r, box)) continue;
        box.lo -= band;
        box.hi += band;
        if (segmentMeets(box, from, to)) return true;
    }
    return false;
}

void FlagFade::show(Flag& flag) {
    for (Piece& piece : flag.pieces) {
        engine::MeshRenderer* r = piece.renderer.get();
        if (!r) continue;
        // The renderer's material list may have changed length since Start, so only indices
        // present in both are written.
        const std::size_t n = std::min(piece.own.size(), r->materials.size());
        for (std::size_t i = 0; i < n; ++i) {
            engine::Material& m = r->materials[i];
            m.color.a = piece.own[i].alpha * flag.fade;
            // Blending is needed only while faded; at a full fade factor of 1 the material returns
            // to its own setting.
            m.transparent = piece.own[i].transparent || flag.fade < 1;
        }
    }
}
