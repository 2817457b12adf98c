/*
 * Registers the rendering components with their editor fields, picks the camera that provides the
 * view, builds its matrices and plays keyframe animation. Animation works in two steps: Play()
 * records the object's base pose and the clip name, then each Update() advances the clock, samples
 * the clip and writes the pose relative to that base.
 */
#include "engine/Rendering.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Log.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Objects.h"
#include "engine/Time.h"

namespace engine {

// Registration runs before main, and the class name as written here becomes the key for
// classes::find.
ENGINE_REGISTER(MeshFilter)
ENGINE_REGISTER(MeshRenderer)
ENGINE_REGISTER(Camera)
ENGINE_REGISTER(Light)
ENGINE_REGISTER(Projector)
ENGINE_REGISTER(Animation)

void MeshFilter::describe(ClassBuilder<MeshFilter>& c) { c.field("mesh", &MeshFilter::mesh); }

void MeshRenderer::describe(ClassBuilder<MeshRenderer>& c) {
    c.field("materials", &MeshRenderer::materials)
        .field("castShadows", &MeshRenderer::castShadows)
        .field("receiveShadows", &MeshRenderer::receiveShadows);
}

// Adds a default material when the list is empty, so there is always a first one to return. The
// reference is lost if the materials vector later reallocates.
Material& MeshRenderer::material() {
    if (materials.empty()) materials.emplace_back();
    return materials[0];
}

// Replaces the first material only; further ones stay.
void MeshRenderer::setMaterial(const Material& m) { material() = m; }

void Camera::describe(ClassBuilder<Camera>& c) {
    c.field("depth", &Camera::depth, "the highest is the view")
        .field("fieldOfView", &Camera::fieldOfView, "degrees")
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("cullingMask", &Camera::cullingMask);
}

Mat4 Camera::projection(float aspect) const {
    // orthographicSize is half the height of the view: size 5 at aspect 2 covers y -5..5 and x
    // -10..10.
    if (orthographic) return glm::ortho(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize, orthographicSize, nearClip, farClip);
    // glm expects the vertical angle in radians, hence the conversion from degrees.
    return glm::perspective(fieldOfView * math::kDeg2Rad, aspect, nearClip, farClip);
}

Mat4 Camera::view() const { return viewMatrix(transform()); }

// Scans all objects on every call and returns null when no active object has an enabled camera.
Camera* viewCamera(const Objects& objects) {
    Camera* best = nullptr;
    for (GameObject* o : objects.all()) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            auto* cam = dynamic_cast<Camera*>(c.get());
            // Strictly higher: of equal depths the first made keeps the view.
            if (cam && !cam->isRemoved() && cam->enabled() && (!best || cam->depth > best->depth)) best = cam;
        }
    }
    return best;
}

Mat4 viewMatrix(const Transform& t) {
    // The world is left-handed (x right, y up, z forward); GL's eye space looks
    // down -z with x to the right, so the forward axis is turned round.
    const Vec3 r = t.right(), u = t.up(), f = t.forward(), eye = t.position();
    Mat4 v(1);
    // glm indexes by column, then row, so these lines put the camera's axes into the rows, which
    // inverts its rotation.
    v[0][0] = r.x, v[1][0] = r.y, v[2][0] = r.z;
    v[0][1] = u.x, v[1][1] = u.y, v[2][1] = u.z;
    v[0][2] = -f.x, v[1][2] = -f.y, v[2][2] = -f.z;
    // Moves the eye to the origin. The last term is positive because the forward row is negated:
    // with the eye at z = -10 looking along +z it is -10, which puts the world origin 10 units in
    // front, on the -z side.
    v[3][0] = -glm::dot(r, eye), v[3][1] = -glm::dot(u, eye), v[3][2] = glm::dot(f, eye);
    return v;
}

void Light::describe(ClassBuilder<Light>& c) {
    // "type" names the component in a scene file, so the kind of light is "lightType" there.
    c.field("lightType", &Light::type, "\"directional\" or \"point\"")
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("shadows", &Light::shadows);
}

void Projector::describe(ClassBuilder<Projector>& c) {
    c.field("texture", &Projector::texture)
        .field("ignoreLayers", &Projector::ignoreLayers, "layer mask")
        .field("orthographicSize", &Projector::orthographicSize)
        .field("nearClip", &Projector::nearClip)
        .field("farClip", &Projector::farClip)
        .field("strength", &Projector::strength);
}

// The three channels are lists of floats, so a key may leave one empty; sample() skips a channel
// that does not hold exactly three numbers.
void AnimationKey::describe(StructBuilder<AnimationKey>& b) {
    b.field("time", &AnimationKey::time, "seconds")
        .field("position", &AnimationKey::position)
        .field("rotation", &AnimationKey::rotation, "degrees")
        .field("scale", &AnimationKey::scale);
}

void AnimationClip::describe(StructBuilder<AnimationClip>& b) {
    b.field("name", &AnimationClip::name).field("length", &AnimationClip::length, "seconds").field("keys", &AnimationClip::keys);
}

void Animation::describe(ClassBuilder<Animation>& c) {
    c.field("clips", &Animation::clips)
        .field("clip", &Animation::clip)
        .field("wrapMode", &Animation::wrapMode)
        .field("playAutomatically", &Animation::playAutomatically);
}

// Of clips with the same name the first wins. The pointer leads into clips and must not outlive a
// change to that list.
const AnimationClip* Animation::findClip(const std::string& name) const {
    for (const AnimationClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

void Animation::Awake() {
    if (playAutomatically) Play();
}

bool Animation::Play() { return Play(clip); }

bool Animation::Play(const std::string& name) {
    // An unknown name leaves a clip that is already playing undisturbed.
    if (!findClip(name)) {
        log::warning("Animation on \"" + gameObject().name + "\" has no clip named \"" + name + "\"");
        return false;
    }
    // The base pose is taken once, at the first successful Play(). Taking it again would add up
    // the offsets: with base x = 2 and a key at x = 3 the object stands at 5, and a replay must
    // start from 2, not 5.
    if (!baseTaken_) {
        basePosition_ = transform().localPosition;
        baseRotation_ = transform().localRotation;
        baseScale_ = transform().localScale;
        baseTaken_ = true;
    }
    playing_ = name;
    clock_ = 0;
    return true;
}

// Clears the name only, so the object keeps the pose it has reached.
void Animation::Stop() { playing_.clear(); }

namespace {
// Linear interpolation between the keys that set this channel.
bool sample(const std::vector<AnimationKey>& keys, float t, std::vector<float> AnimationKey::*channel, Vec3& out) {
    const AnimationKey* before = nullptr;
    const AnimationKey* after = nullptr;
    // Expects keys in ascending time: before ends up as the last key at or before t, after as the
    // first at or after it.
    for (const AnimationKey& k : keys) {
        if ((k.*channel).size() != 3) continue;
        if (k.time <= t) before = &k;
        if (k.time >= t && !after) after = &k;
    }
    if (!before && !after) return false;
    // Outside the range of the keys the nearest one serves as both ends, which holds its value.
    if (!before) before = after;
    if (!after) after = before;
    const auto& a = before->*channel;
    const auto& b = after->*channel;
    const float span = after->time - before->time;
    // Keys at times 1 and 3 with t = 1.5 give f = 0.25. A zero span, as when t hits a key exactly,
    // would divide by zero, so it takes the earlier key's value.
    const float f = span > 0 ? (t - before->time) / span : 0;
    out = {math::lerpUnclamped(a[0], b[0], f), math::lerpUnclamped(a[1], b[1], f), math::lerpUnclamped(a[2], b[2], f)};
    return true;
}
}  // namespace

void Animation::Update() {
    // The clip is looked up by name each frame, so no pointer into clips is kept between frames.
    const AnimationClip* c = playing_.empty() ? nullptr : findClip(playing_);
    if (!c) return;
    clock_ += engine().time.deltaTime;
    float t = clock_;
    // A loop of zero length holds t at 0. Any wrapMode other than "loop" plays once: t is clamped
    // to the length and the name cleared, yet the final pose is still written below because c
    // points to the clip itself.
    if (wrapMode == "loop") t = c->length > 0 ? math::repeat(clock_, c->length) : 0;
    else if (clock_ >= c->length) {
        t = c->length;
        playing_.clear();
    }
    Vec3 v;
    Transform& tr = transform();
    // Channels without usable keys leave the transform alone. Position is added to the base,
    // rotation is applied within the base's axes, and scale multiplies, so a key of 1 keeps the
    // base size.
    if (sample(c->keys, t, &AnimationKey::position, v)) tr.localPosition = basePosition_ + v;
    if (sample(c->keys, t, &AnimationKey::rotation, v)) tr.localRotation = baseRotation_ * math::euler(v);
    if (sample(c->keys, t, &AnimationKey::scale, v)) tr.localScale = baseScale_ * v;
}

}  // namespace engine
