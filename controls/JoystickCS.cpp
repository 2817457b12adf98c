#include "controls/JoystickCS.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/App.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Lookups.h"
#include "engine/Object.h"

ENGINE_REGISTER(JoystickCS)

using engine::ImageElement;
using engine::Rect;
using engine::Touch;
using engine::Vec2;

namespace {
constexpr float kAuthoredScreenWidth = 1000;  // rectangles are drawn for this width
constexpr float kPadAlphaFree = 0.75f;
constexpr float kPadAlphaHeld = 0.15f;       // fainter while a finger is on it
}  // namespace

void JoystickCS::describe(engine::ClassBuilder<JoystickCS>& c) {
    c.field("touchPad", &JoystickCS::touchPad)
        .field("touchZone", &JoystickCS::touchZone, "pixels, touch coordinates (y up)")
        .field("deadZone", &JoystickCS::deadZone, "stick units per axis")
        .field("normalize", &JoystickCS::normalize)
        .field("useY", &JoystickCS::useY)
        .field("position", &JoystickCS::position, "-1..1 per axis")
        .field("tapCount", &JoystickCS::tapCount)
        .field("lastFingerId", &JoystickCS::lastFingerId)
        .field("fingerDownPos", &JoystickCS::fingerDownPos, "pixels, touch coordinates")
        .field("gui", &JoystickCS::gui)
        .field("defaultRect", &JoystickCS::defaultRect, "pixels, touch coordinates")
        .field("guiBoundary", &JoystickCS::guiBoundary)
        .field("guiTouchOffset", &JoystickCS::guiTouchOffset, "pixels")
        .field("guiCenter", &JoystickCS::guiCenter, "pixels, touch coordinates")
        .message("ResetJoystick", &JoystickCS::ResetJoystick)
        .message("LatchedFinger", &JoystickCS::LatchedFinger)
        .message("Disable", &JoystickCS::Disable)
        .statics("joysticks", &JoystickCS::joysticks)
        .statics("enumeratedJoysticks", &JoystickCS::enumeratedJoysticks);
}

// ---- set-up -----------------------------------------------------------------

void JoystickCS::Start() {
    ImageElement* image = gameObject().getComponent<ImageElement>();
    if (!checkSetup(image)) return;
    gui = engine::refTo(image);
    authoredInset_ = image->pixelInset;
    authoredAnchor_ = image->anchor();
    layOut(*image);
}

void JoystickCS::layOut(ImageElement& image) {
    laidOutFor_ = engine::app().screenSize();
    scaleImageToScreen(image);
    if (touchPad) setUpPad(image);
    else setUpStick();
}

// A window resized during play: the joystick is laid out afresh from what the
// scene gave it, and lets go of its finger, which the next touch takes again.
void JoystickCS::followScreenSize(ImageElement& image) {
    if (engine::app().screenSize() == laidOutFor_) return;
    image.pixelInset = authoredInset_;
    engine::Vec3& p = transform().localPosition;
    p.x = authoredAnchor_.x;
    p.y = authoredAnchor_.y;
    layOut(image);
    ResetJoystick();
}

// Bad scene data: say what is wrong and keep the joystick out of play.
bool JoystickCS::checkSetup(const ImageElement* image) {
    const std::string where = "JoystickCS on \"" + gameObject().name + "\": ";
    if (!image || image->pixelInset.width <= 0 || image->pixelInset.height <= 0) {
        engine::log::error(where + (image ? "the image element needs a width and a height above 0" : "needs an ImageElement on the same object"));
        setEnabled(false);
        return false;
    }
    if (normalize && (deadZone.x >= 1 || deadZone.y >= 1)) {
        engine::log::error(where + "a normalized dead zone must be below 1 on both axes; normalize is switched off");
        normalize = false;
    }
    return true;
}

// The image is authored for a screen 1000 px wide; from here on its
// rectangle is in absolute screen pixels and its anchor is the origin. It
// rests at once: a finger still down from before the level (or a held arrow
// key) must not find the knob at its authored offset, read far outside
// -1..1 and spin the aim until every finger lifts.
void JoystickCS::scaleImageToScreen(ImageElement& image) {
    const engine::App& app = engine::app();
    const float scale = float(app.screenWidth) / kAuthoredScreenWidth;
    Rect r = image.pixelInset;
    r.width *= scale;
    r.height *= scale;
    image.pixelInset = r;
    const Vec2 anchor = image.anchor();
    defaultRect = {r.x + anchor.x * float(app.screenWidth), r.y + anchor.y * float(app.screenHeight), r.width, r.height};
    image.pixelInset = defaultRect;
    engine::Vec3& p = transform().localPosition;
    p.x = 0;
    p.y = 0;
}

void JoystickCS::setUpStick() {
    guiTouchOffset = {defaultRect.width * 0.5f, defaultRect.height * 0.5f};
    guiCenter = {defaultRect.x + guiTouchOffset.x, defaultRect.y + guiTouchOffset.y};
    guiBoundary.min = {defaultRect.x - guiTouchOffset.x, defaultRect.y - guiTouchOffset.y};
    guiBoundary.max = {defaultRect.x + guiTouchOffset.x, defaultRect.y + guiTouchOffset.y};
}

// A pad with a picture is taken where it is drawn; an invisible one keeps
// the zone the scene gave it.
void JoystickCS::setUpPad(const ImageElement& image) {
    if (image.texture) touchZone = defaultRect;
}

// ---- the registry -----------------------------------------------------------

// Within a level only Disable clears the flag. A level load clears it too:
// by then every joystick of the old level is gone, and the new level's
// joysticks would otherwise never release fingers on each other.
void JoystickCS::OnLevelLoaded(int) { enumeratedJoysticks = false; }

void JoystickCS::enumerateJoysticks() {
    joysticks.clear();
    for (JoystickCS* j : engine::findObjectsOfType<JoystickCS>()) joysticks.push_back(engine::refTo(j));
    enumeratedJoysticks = true;
}

void JoystickCS::releaseFingerOnOthers(int fingerId) {
    for (const engine::Ref<JoystickCS>& entry : joysticks) {
        JoystickCS* other = entry.get();  // none once that joystick was destroyed
        if (other && other != this) other->LatchedFinger(fingerId);
    }
}

// ---- per frame --------------------------------------------------------------

void JoystickCS::Update() {
    ImageElement* image = gui.get();
    if (!image) return;  // the image was removed: nothing to show or hit
    followScreenSize(*image);
    if (!enumeratedJoysticks) enumerateJoysticks();
    tapCount = 0;
    const std::vector<Touch>& touches = engine::input().touches();
    if (touches.empty()) ResetJoystick();
    for (const Touch& t : touches) followTouch(*image, t);
    if (!touchPad) readKnobPosition(*image);
    applyDeadZone();
}

void JoystickCS::followTouch(ImageElement& image, const Touch& t) {
    if (hits(image, t.position) && t.fingerId != lastFingerId) takeFinger(image, t);
    if (t.fingerId == lastFingerId) followFinger(image, t);
}

bool JoystickCS::hits(const ImageElement& image, Vec2 p) const {
    if (touchPad) return touchZone.contains(p);  // left and bottom edges in, right and top out
    return image.hitTest(p);
}

void JoystickCS::takeFinger(ImageElement& image, const Touch& t) {
    if (touchPad) {
        setAlpha(image, kPadAlphaHeld);
        fingerDownPos = t.position;
    }
    lastFingerId = t.fingerId;
    tapCount = 1;
    releaseFingerOnOthers(t.fingerId);
}

void JoystickCS::followFinger(ImageElement& image, const Touch& t) {
    tapCount = std::max(tapCount, t.tapCount);
    const Vec2 p = t.position;
    if (touchPad) {
        position.x = std::clamp((p.x - fingerDownPos.x) / (touchZone.width * 0.5f), -1.0f, 1.0f);
        if (useY) position.y = std::clamp((p.y - fingerDownPos.y) / (touchZone.height * 0.5f), -1.0f, 1.0f);
    } else {
        // The knob's centre sits under the finger, at most half a knob from its rest centre.
        const Vec2 g = p - guiTouchOffset;
        Rect r = image.pixelInset;
        r.x = std::clamp(g.x, guiBoundary.min.x, guiBoundary.max.x);
        if (useY) r.y = std::clamp(g.y, guiBoundary.min.y, guiBoundary.max.y);
        image.pixelInset = r;
    }
    if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) ResetJoystick();
}

void JoystickCS::readKnobPosition(const ImageElement& image) {
    const Rect& r = image.pixelInset;
    position.x = (r.x + guiTouchOffset.x - guiCenter.x) / guiTouchOffset.x;
    if (useY) position.y = (r.y + guiTouchOffset.y - guiCenter.y) / guiTouchOffset.y;
}

void JoystickCS::applyDeadZone() {
    const float ax = std::abs(position.x), ay = std::abs(position.y);
    position.x = deadZoneAxis(position.x, ax, deadZone.x, normalize);
    position.y = deadZoneAxis(position.y, ay, deadZone.y, normalize);
}

float JoystickCS::deadZoneAxis(float value, float magnitude, float zone, bool normalized) {
    if (magnitude < zone) return 0;
    if (!normalized) return value;
    const float sign = value >= 0 ? 1.0f : -1.0f;
    return sign * (magnitude - zone) / (1 - zone);
}

// ---- operations -------------------------------------------------------------

void JoystickCS::ResetJoystick() {
    ImageElement* image = gui.get();
    if (image) image->pixelInset = defaultRect;
    lastFingerId = -1;
    position = {0, 0};
    fingerDownPos = {0, 0};
    if (image && touchPad) setAlpha(*image, kPadAlphaFree);
}

void JoystickCS::LatchedFinger(int fingerId) {
    if (lastFingerId == fingerId) ResetJoystick();
}

void JoystickCS::Disable() {
    gameObject().setActive(false);
    enumeratedJoysticks = false;
}

void JoystickCS::setAlpha(ImageElement& image, float alpha) { image.color.a = alpha; }
