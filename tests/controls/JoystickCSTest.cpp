// The virtual joystick: set-up from the authored rectangle, taking and
// releasing fingers, the two modes, the dead zone, and the shared registry.
#include <gtest/gtest.h>

#include "controls/ControlsFixture.h"
#include "engine/Lookups.h"
#include "engine/Reflect.h"

using engine::Rect;
using engine::TouchPhase;
using engine::Vec2;

namespace {

using JoystickTest = controlstest::ControlsFixture;

// The middle of the rest rectangle of makeStick: 100 + 50 and 60 + 50.
constexpr Vec2 kStickCentre{150, 110};
// Inside the zone of makePad but away from its centre at (700, 150), so a pad that measured from
// the centre instead of the down point would read -0.5 here.
constexpr Vec2 kPadPoint{650, 150};

// ---- set-up -----------------------------------------------------------------

TEST_F(JoystickTest, SetupScalesWidthAndHeightByScreenWidthAndPlacesTheRestRectangle) {
    // Twice the authored width of 1000, so sizes double. The height is doubled as well but does
    // not set the scale.
    e.app.screenWidth = 2000;
    e.app.screenHeight = 1200;
    JoystickCS& js = makeJoystick({"Stick", {0.25f, 0.5f, 3}, {10, 20, 100, 50}});
    frames(1);
    // The anchor gives 0.25 * 2000 = 500 and 0.5 * 1200 = 600. The inset's offset of 10 and 20 is
    // added unscaled, while its size of 100 x 50 becomes 200 x 100.
    EXPECT_EQ(js.defaultRect, (Rect{510, 620, 200, 100}));
    EXPECT_EQ(js.gameObject().transform().localPosition, (engine::Vec3{0, 0, 3})) << "anchor to the origin, depth kept";
    EXPECT_EQ(imageOf(js).pixelInset, js.defaultRect) << "the first frame without touches puts the knob at rest";
    // Half the knob's size. The centre is the rest corner plus this offset, (510 + 100, 620 + 50),
    // and the boundary is the rest corner minus and plus it, so the knob can travel half its size
    // each way.
    EXPECT_EQ(js.guiTouchOffset, (Vec2{100, 50}));
    EXPECT_EQ(js.guiCenter, (Vec2{610, 670}));
    EXPECT_EQ(js.guiBoundary.min, (Vec2{410, 570}));
    EXPECT_EQ(js.guiBoundary.max, (Vec2{610, 670}));
}

// A window resized in play: the joystick is laid out again from the scene's
// values for the new size, lets go of its finger, and is taken where it now is.
TEST_F(JoystickTest, ANewScreenSizeLaysTheJoystickOutAgain) {
    e.app.screenWidth = 2000;
    e.app.screenHeight = 1200;
    JoystickCS& js = makeJoystick({"Stick", {0.25f, 0.5f, 3}, {10, 20, 100, 50}});
    frames(1);
    frameWithTouch(1, {610, 670}, engine::TouchPhase::Began);
    ASSERT_EQ(js.lastFingerId, 1);
    e.app.screenWidth = 1000;
    e.app.screenHeight = 400;
    // The scale is back to 1 and the scene's anchor is used again, although set-up moved the
    // transform to the origin: x = 0.25 * 1000 + 10 = 260 and y = 0.5 * 400 + 20 = 220.
    frames(1);
    EXPECT_EQ(js.defaultRect, (Rect{260, 220, 100, 50}));
    EXPECT_EQ(imageOf(js).pixelInset, js.defaultRect);
    EXPECT_EQ(js.guiCenter, (Vec2{310, 245}));
    EXPECT_EQ(js.lastFingerId, -1) << "the old finger is let go";
    frameWithTouch(2, {310, 245}, engine::TouchPhase::Began);
    EXPECT_EQ(js.lastFingerId, 2) << "and the knob is taken where it is now drawn";
}

// A finger kept down across a level load (or a held arrow key) is there on
// the stick's very first frame: the stick rests centred until a finger takes
// it, and then reads within -1..1.
TEST_F(JoystickTest, AFingerDownAsTheStickStartsFindsItRestingAndCanTakeIt) {
    const std::pair<const char*, Vec2> downAt[] = {{"elsewhere", {700, 400}}, {"on the knob", kStickCentre + Vec2{30, 0}}};
    for (auto [where, p] : downAt) {
        SCOPED_TRACE(where);
        // The flag is static, so without the reset the stick of the second round would not enter
        // the registry.
        JoystickCS::enumeratedJoysticks = false;
        e.input = engine::Input();
        // The press happens before the stick exists, so the stick's first frame sees a stationary
        // finger and never a Began.
        frameWith({touch(3, p, TouchPhase::Began)});
        JoystickCS& js = makeStick(std::string("Stick ") + where);
        frameWith({touch(3, p, TouchPhase::Stationary)});
        EXPECT_GE(js.position.x, -1.0f);
        EXPECT_LE(js.position.x, 1.0f);
        const bool onKnob = std::string(where) == "on the knob";
        // On the knob the finger is 30 right of the centre, and 30 / 50 = 0.6. Elsewhere it must
        // leave the stick centred and untaken.
        EXPECT_EQ(js.position.x, onKnob ? 0.6f : 0.0f);
        EXPECT_EQ(js.lastFingerId, onKnob ? 3 : -1);
        // The finger slides onto the knob and past its box: the stick follows to its edge.
        frameWith({touch(3, kStickCentre, TouchPhase::Moved)});
        frameWith({touch(3, kStickCentre + Vec2{200, 0}, TouchPhase::Moved)});
        EXPECT_EQ(js.lastFingerId, 3);
        EXPECT_EQ(js.position.x, 1.0f);
        // The next round puts its stick in the same place, and this one would compete for the
        // finger if it stayed active.
        js.gameObject().setActive(false);
    }
}

TEST_F(JoystickTest, PadWithPictureIsTakenWhereDrawnAndPadWithoutKeepsItsZone) {
    JoystickCS& pictured = makeJoystick({"Pictured", {0.5f, 0.5f, 0}, {0, 0, 100, 100}, true, {1, 2, 3, 4}, "ShotButton"});
    JoystickCS& bare = makeJoystick({"Bare", {0.5f, 0.5f, 0}, {0, 0, 100, 100}, true, {1, 2, 3, 4}});
    frames(1);
    // The picture's rectangle, 0.5 * 1000 and 0.5 * 600 with the authored size, replaces the zone
    // written in the scene. The pad without a picture has nothing to take it from and keeps its
    // own.
    EXPECT_EQ(pictured.touchZone, (Rect{500, 300, 100, 100}));
    EXPECT_EQ(bare.touchZone, (Rect{1, 2, 3, 4}));
    // A pad's picture does not follow the finger, so the knob offset and boundary stay at zero.
    EXPECT_EQ(pictured.guiTouchOffset, (Vec2{0, 0}));
    EXPECT_EQ(pictured.guiBoundary.max, (Vec2{0, 0}));
}

TEST_F(JoystickTest, BadSceneDataIsLoggedAndKeepsTheJoystickOutOfPlay) {
    // A width of zero leaves the knob no range to divide by. The second object has no image at
    // all, and each of the two must log one error and switch itself off.
    JoystickCS& flat = makeJoystick({"Flat", {0, 0, 0}, {0, 0, 0, 100}});
    engine::GameObject& noImage = e.objects.create("NoImage");
    JoystickCS* bare = noImage.addComponent<JoystickCS>();
    frames(1);
    EXPECT_FALSE(flat.enabled());
    EXPECT_FALSE(bare->enabled());
    EXPECT_EQ(errorCount(), 2);
    EXPECT_TRUE(logContains("\"NoImage\": needs an ImageElement"));
}

// ---- taking and releasing ---------------------------------------------------

TEST_F(JoystickTest, FingerOnKnobTakesItWithTapCountOne) {
    JoystickCS& js = makeStick();
    frames(1);
    frameWith({touch(3, kStickCentre, TouchPhase::Began)});
    EXPECT_EQ(js.lastFingerId, 3);
    EXPECT_EQ(js.tapCount, 1);
    EXPECT_FLOAT_EQ(js.position.x, 0);
}

TEST_F(JoystickTest, SecondFingerTakesOverAndItsTapCountRaisesTheCount) {
    JoystickCS& js = makeStick();
    frames(1);
    frameWith({touch(1, kStickCentre, TouchPhase::Began)});
    // The first finger is still down on the knob. The new one takes over, its tap count of 2
    // raises the stick's, and the value comes from its own place: 20 / 50 = 0.4.
    frameWith({touch(2, kStickCentre + Vec2{20, 0}, TouchPhase::Began, 2)});
    EXPECT_EQ(js.lastFingerId, 2);
    EXPECT_EQ(js.tapCount, 2);
    EXPECT_NEAR(js.position.x, 0.4f, 1e-5f) << "the newer finger drives the knob";
}

TEST_F(JoystickTest, LiftedFingerLeavesTapCountForThatFrameAndZeroAfter) {
    JoystickCS& pad = makePad();
    frames(1);
    frameWith({touch(1, kPadPoint, TouchPhase::Began)});
    EXPECT_FLOAT_EQ(imageOf(pad).color.a, 0.15f) << "fainter while held";
    frameWith({touch(1, kPadPoint + Vec2{50, 0}, TouchPhase::Moved)});
    // Half the zone's width of 200 is the full range, so a drag of 50 reads 0.5.
    EXPECT_FLOAT_EQ(pad.position.x, 0.5f);
    frameWith({touch(1, kPadPoint + Vec2{50, 0}, TouchPhase::Ended)});
    // Position and finger are cleared at once, but the tap count lasts through this frame, so code
    // that polls it can still see a short press.
    EXPECT_EQ(pad.tapCount, 1) << "the frame of the release still shows the press";
    EXPECT_EQ(pad.lastFingerId, -1);
    EXPECT_EQ(pad.position, (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(imageOf(pad).color.a, 0.75f);
    frames(1);
    EXPECT_EQ(pad.tapCount, 0);
}

TEST_F(JoystickTest, FrameWithoutTouchesReleasesEveryJoystick) {
    JoystickCS& stick = makeStick();
    JoystickCS& pad = makePad();
    frames(1);
    frameWith({touch(1, kStickCentre, TouchPhase::Began), touch(2, kPadPoint, TouchPhase::Began)});
    frameWith({touch(1, kStickCentre + Vec2{30, 0}, TouchPhase::Moved), touch(2, kPadPoint + Vec2{30, 0}, TouchPhase::Moved)});
    ASSERT_GT(stick.position.x, 0);
    ASSERT_GT(pad.position.x, 0);
    // The input is replaced by an empty one, so no Ended phase arrives for either finger. The
    // joysticks must let go because there are no touches, not because they were told of a release.
    frameWithoutTouches();
    for (const JoystickCS* js : {&stick, &pad}) {
        EXPECT_EQ(js->position, (Vec2{0, 0})) << js->gameObject().name;
        EXPECT_EQ(js->tapCount, 0) << js->gameObject().name;
        EXPECT_EQ(js->lastFingerId, -1) << js->gameObject().name;
        EXPECT_EQ(imageOf(*js).pixelInset, js->defaultRect) << js->gameObject().name;
    }
    EXPECT_FLOAT_EQ(imageOf(pad).color.a, 0.75f);
}

// ---- the two modes ----------------------------------------------------------

TEST_F(JoystickTest, PadReadsTheDragFromTheDownPointInHalfZones) {
    JoystickCS& pad = makePad();
    frames(1);
    frameWith({touch(1, kPadPoint, TouchPhase::Began)});
    EXPECT_EQ(pad.position, (Vec2{0, 0})) << "the finger has not moved from its down point";
    struct Step { float dx; float expected; };
    // The full range is half the zone, 100 pixels across: -50 reads -0.5, while 300 and -400 are
    // cut to 1 and -1. The vertical 40 is there to be ignored.
    for (Step s : {Step{100, 1}, Step{300, 1}, Step{-50, -0.5f}, Step{-400, -1}}) {
        frameWith({touch(1, kPadPoint + Vec2{s.dx, 40}, TouchPhase::Moved)});
        EXPECT_FLOAT_EQ(pad.position.x, s.expected) << "drag " << s.dx;
        EXPECT_FLOAT_EQ(pad.position.y, 0) << "useY false";
    }
}

TEST_F(JoystickTest, PadWithUseYReadsTheVerticalDragToo) {
    JoystickCS& pad = makePad("Pad", true);
    frames(1);
    frameWith({touch(1, kPadPoint, TouchPhase::Began)});
    frameWith({touch(1, kPadPoint + Vec2{0, -25}, TouchPhase::Moved)});
    // The zone is 100 high, so the vertical range is 50, and -25 / 50 = -0.5.
    EXPECT_FLOAT_EQ(pad.position.y, -0.5f);
}

TEST_F(JoystickTest, StickKnobFollowsTheFingerAndStopsAtTheBoxEdge) {
    JoystickCS& js = makeStick();
    frames(1);
    frameWith({touch(1, kStickCentre, TouchPhase::Began)});
    struct Step { float dx; float knobX; float expected; };
    // The knob's corner is the finger minus half the knob: a drag of 25 puts it at 175 - 50 = 125,
    // and (125 - 100) / 50 = 0.5. Larger drags stop at the corner limits of 50 and 150.
    for (Step s : {Step{25, 125, 0.5f}, Step{700, 150, 1}, Step{-25, 75, -0.5f}, Step{-140, 50, -1}}) {
        frameWith({touch(1, kStickCentre + Vec2{s.dx, 200}, TouchPhase::Moved)});
        EXPECT_FLOAT_EQ(imageOf(js).pixelInset.x, s.knobX) << "drag " << s.dx;
        EXPECT_FLOAT_EQ(js.position.x, s.expected) << "drag " << s.dx;
        EXPECT_FLOAT_EQ(imageOf(js).pixelInset.y, 60) << "useY false: the knob keeps its height";
        EXPECT_FLOAT_EQ(js.position.y, 0);
    }
}

TEST_F(JoystickTest, StickWithUseYClampsVerticallyToo) {
    JoystickCS& js = makeStick("Stick", true);
    frames(1);
    frameWith({touch(1, kStickCentre, TouchPhase::Began)});
    frameWith({touch(1, kStickCentre + Vec2{0, 500}, TouchPhase::Moved)});
    // The corner rests at 60 and may move by half the knob's height, so it stops at 110, which
    // reads as 1.
    EXPECT_FLOAT_EQ(imageOf(js).pixelInset.y, js.guiBoundary.max.y);
    EXPECT_FLOAT_EQ(js.position.y, 1);
}

// Left and bottom edges are on the joystick, right and top edges are not.
TEST_F(JoystickTest, TouchZoneAndKnobEdges) {
    JoystickCS& pad = makePad();
    JoystickCS& stick = makeStick();
    frames(1);
    struct Case { const char* what; const JoystickCS* js; Vec2 p; bool hits; };
    // The pad covers x 600 to 800 and y 100 to 200, the resting knob x 100 to 200 and y 60 to 160.
    // Each point lies on one edge and well within the other axis.
    const Case cases[] = {
        {"pad left edge", &pad, {600, 150}, true},   {"pad bottom edge", &pad, {700, 100}, true},
        {"pad right edge", &pad, {800, 150}, false}, {"pad top edge", &pad, {700, 200}, false},
        {"knob left edge", &stick, {100, 110}, true}, {"knob bottom edge", &stick, {150, 60}, true},
        {"knob right edge", &stick, {200, 110}, false}, {"knob top edge", &stick, {150, 160}, false},
    };
    for (const Case& c : cases) {
        frameWith({touch(1, c.p, TouchPhase::Began)});
        // The tap count tells whether the finger was taken. The position could not, since a pad
        // reads zero at the down point either way.
        EXPECT_EQ(c.js->tapCount, c.hits ? 1 : 0) << c.what;
        frameWith({touch(1, c.p, TouchPhase::Ended)});
        // The tap count survives the release frame, so one more frame is needed before the next
        // case starts from zero.
        frames(1);
    }
}

// ---- dead zone --------------------------------------------------------------

TEST_F(JoystickTest, DeadZoneWithAndWithoutNormalize) {
    JoystickCS& js = makeStick();
    js.deadZone = {0.2f, 0.2f};
    frames(1);
    struct Case { bool normalize; float raw; float expected; };
    // Normalizing stretches what lies beyond the dead zone back to the full range: (0.6 - 0.2) /
    // (1 - 0.2) = 0.5, and 1 stays 1. Without it, values outside the zone pass unchanged, so the
    // reading jumps from 0 at the edge. The sign is kept in both modes.
    const Case cases[] = {
        {true, 0.6f, 0.5f}, {true, -0.1f, 0}, {true, 1, 1}, {true, -0.6f, -0.5f}, {true, 0.2f, 0},
        {false, 0.6f, 0.6f}, {false, -0.1f, 0}, {false, 1, 1}, {false, -0.6f, -0.6f},
    };
    for (const Case& c : cases) {
        // The flag changes while the stick is in play, so it has to be read as the value is worked
        // out and not just at set-up.
        js.normalize = c.normalize;
        frameWith({touch(1, kStickCentre, TouchPhase::Began)});
        // The raw value times the half range of 50 gives the drag in pixels: 0.6 is a drag of 30.
        frameWith({touch(1, kStickCentre + Vec2{c.raw * 50, 0}, TouchPhase::Moved)});
        EXPECT_NEAR(js.position.x, c.expected, 1e-5f) << "raw " << c.raw << (c.normalize ? " normalized" : "");
        EXPECT_FLOAT_EQ(js.position.y, 0);
        frameWith({touch(1, kStickCentre, TouchPhase::Ended)});
    }
}

TEST_F(JoystickTest, NormalizedDeadZoneOfOneOrMoreIsReportedAndNotNormalized) {
    JoystickCS& js = makeStick();
    // Normalizing divides by 1 minus the dead zone, which would be zero here. One bad axis is
    // enough to turn it off.
    js.deadZone = {1, 0};
    js.normalize = true;
    frames(1);
    EXPECT_FALSE(js.normalize);
    EXPECT_TRUE(logContains("below 1"));
}

// ---- several joysticks ------------------------------------------------------

TEST_F(JoystickTest, FingerSlidingFromStickOntoPadHandsOver) {
    JoystickCS& stick = makeStick();
    JoystickCS& pad = makePad();
    frames(1);
    frameWith({touch(1, kStickCentre, TouchPhase::Began)});
    frameWith({touch(1, kStickCentre + Vec2{40, 0}, TouchPhase::Moved)});
    ASSERT_NEAR(stick.position.x, 0.8f, 1e-5f);
    // The finger arrives as Moved, not Began, so the pad must accept a finger that was pressed
    // elsewhere. On taking it, the pad makes the stick let go, which puts the knob back to rest.
    frameWith({touch(1, kPadPoint, TouchPhase::Moved)});
    EXPECT_EQ(pad.lastFingerId, 1);
    EXPECT_EQ(pad.tapCount, 1);
    EXPECT_EQ(stick.lastFingerId, -1);
    EXPECT_EQ(stick.position, (Vec2{0, 0}));
    EXPECT_EQ(imageOf(stick).pixelInset, stick.defaultRect);
}

TEST_F(JoystickTest, TwoFingersDriveTwoJoysticksApart) {
    JoystickCS& stick = makeStick();
    JoystickCS& pad = makePad();
    frames(1);
    frameWith({touch(1, kStickCentre, TouchPhase::Began)});
    // The pad's new finger must not make the stick drop its own: a hand-over concerns joysticks
    // that hold the same finger id.
    frameWith({touch(1, kStickCentre + Vec2{50, 0}, TouchPhase::Moved), touch(2, kPadPoint, TouchPhase::Began)});
    EXPECT_EQ(stick.lastFingerId, 1);
    EXPECT_FLOAT_EQ(stick.position.x, 1);
    EXPECT_EQ(pad.lastFingerId, 2);
}

// Reads the registry through the class description, which shows each entry as an object name or
// null. If no static has that name, the text "missing" makes the comparison fail plainly.
std::string dumpOfRegistry() {
    for (const engine::StaticInfo& s : JoystickCS::staticClassInfo().statics)
        if (s.name == "joysticks") return s.get().dump();
    return "missing";
}

TEST_F(JoystickTest, RegistryIsFilledOnceAndSkipsJoysticksThatAreGone) {
    JoystickCS& stick = makeStick("A");
    JoystickCS& gone = makeJoystick({"B", {0, 0, 0}, {0, 0, 10, 10}});
    JoystickCS& pad = makePad("C");
    frames(1);
    EXPECT_TRUE(JoystickCS::enumeratedJoysticks);
    // Filled in the order the joysticks were created.
    EXPECT_EQ(dumpOfRegistry(), R"(["A","B","C"])");
    engine::destroy(gone.gameObject());
    frames(1);
    // The slot of the destroyed joystick stays in place and reads as null, so code that walks the
    // registry has to skip such entries.
    EXPECT_EQ(dumpOfRegistry(), R"(["A",null,"C"])") << "not filled again within a level";
    frameWith({touch(1, kStickCentre, TouchPhase::Began)});
    // The finger slides from A to C with the null entry still between them in the registry, and
    // the stick must be released all the same.
    frameWith({touch(1, kPadPoint, TouchPhase::Moved)});
    EXPECT_EQ(pad.lastFingerId, 1);
    EXPECT_EQ(stick.lastFingerId, -1) << "released past the dead entry";
}

TEST_F(JoystickTest, JoystickMadeLaterInTheLevelIsNotInTheRegistryUntilDisable) {
    JoystickCS& stick = makeStick("A");
    frames(1);
    // The registry was filled in the first frame, so these two work as joysticks but are absent
    // from it.
    JoystickCS& late = makePad("Late");
    JoystickCS& other = makeJoystick({"Other", {0, 0, 0}, {0, 0, 10, 10}});
    frames(1);
    EXPECT_EQ(dumpOfRegistry(), R"(["A"])");
    frameWith({touch(1, kPadPoint, TouchPhase::Began)});
    // The stick takes the finger and tells the registered joysticks to let go. The late pad is not
    // among them, so both now hold finger 1.
    frameWith({touch(1, kStickCentre, TouchPhase::Moved)});
    EXPECT_EQ(stick.lastFingerId, 1);
    EXPECT_EQ(late.lastFingerId, 1) << "the stick does not know the late pad";
    frameWith({touch(1, kStickCentre, TouchPhase::Ended)});
    // Deactivates the object and clears the static flag, which makes the next frame fill the
    // registry anew. The late pad then gets in, and the joystick just switched off stays out.
    other.Disable();
    EXPECT_FALSE(other.gameObject().activeSelf());
    EXPECT_FALSE(JoystickCS::enumeratedJoysticks);
    frames(1);
    EXPECT_EQ(dumpOfRegistry(), R"(["A","Late"])") << "refilled with the active joysticks";
}

}  // namespace
