// The scenery effects: flicker, fixed and pulsing slot colours, the water wave.
#include <gtest/gtest.h>

#include "effects/CampfireLightBounce.h"
#include "effects/ChangeMaterialsColor_Instant.h"
#include "effects/ChangeMaterialsColor_Pulse.h"
#include "effects/Water_waves.h"
#include "engine/Object.h"
#include "support/EngineFixture.h"

using engine::Color;

namespace {

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1};

// Compares all four channels, alpha included. `what` tells the calls apart, since a failure is
// reported at these lines and not at the caller's.
void expectColor(const Color& actual, const Color& expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
}

// A straight blend per channel, not clamped: halfway from blue to red is {0.5, 0, 0.5, 1}.
Color mix(Color a, Color b, float f) { return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f}; }

class EffectsTest : public testsupport::EngineFixture {
protected:
    // An object whose renderer has one slot per given colour.
    engine::MeshRenderer& renderer(std::vector<Color> slots) {
        engine::GameObject& o = e.objects.create("Scenery");
        auto* r = o.addComponent<engine::MeshRenderer>();
        // Drops any slots the renderer starts with, so that slot i is exactly the i-th colour
        // given.
        r->materials.clear();
        for (const Color& c : slots) {
            engine::Material m;
            m.color = c;
            r->materials.push_back(m);
        }
        return *r;
    }
    // The first frame is at game time 0, then each frame adds `step` seconds.
    void startAtTimeZero() { e.runFrame(0); }
    // Runs no frame when `t` is already reached, and passes it by part of a step when `t` is not a
    // multiple of `step`. The small margin keeps a rounding error from adding one more frame. Game
    // time has to be moving, or the loop would not end.
    void advanceTo(double t, float step = 0.25f) {
        while (e.time.time + 1e-9 < t) e.runFrame(step);
    }
};

TEST_F(EffectsTest, APulseSwingsFromTheSlotsOwnColourToTheTargetAndBack) {
    engine::MeshRenderer& r = renderer({kBlue, kWhite});
    auto* pulse = r.gameObject().addComponent<ChangeMaterialsColor_Pulse>();
    // Fields are set before the first frame, where setup runs. The flags count slots from 0 but
    // the colours count from 1: ChangeElement0 goes with EndColor1 and colorStart1.
    pulse->ChangeElement0 = true;
    pulse->EndColor1 = kRed;
    pulse->TimeToChange = 2;
    startAtTimeZero();
    expectColor(pulse->colorStart1, kBlue, "the start colour is read at setup");
    expectColor(pulse->colorStart2, kWhite, "every existing slot's colour is read, pulsing or not");
    // The renderer has only slots 0 and 1, so the third start colour has nothing to be read from.
    expectColor(pulse->colorStart3, kRed, "a missing slot keeps its red default");

    const struct {
        double time;
        float towardsTarget;
    } cases[] = {{0, 0}, {1, 0.5f}, {2, 1}, {3, 0.5f}, {4, 0}, {5, 0.5f}};
    // The times must rise, because advanceTo only goes forward. With a TimeToChange of 2 a full
    // swing there and back takes 4 s, so 5 s is 1 s into the second swing and again halfway.
    for (const auto& c : cases) {
        advanceTo(c.time);
        expectColor(r.materials[0].color, mix(kBlue, kRed, c.towardsTarget), "slot 0 at " + std::to_string(c.time) + " s");
        expectColor(r.materials[1].color, kWhite, "slot 1 does not pulse");
    }
}

TEST_F(EffectsTest, TheWaterWaveRunsAcrossSlotsAThirdOfASwingApart) {
    engine::MeshRenderer& r = renderer({kWhite, kWhite, kWhite});
    auto* water = r.gameObject().addComponent<Water_waves>();
    water->colorStart = kBlue;
    water->colorEnd = kWhite;
    water->duration = 2;
    startAtTimeZero();
    // A third of the duration, worked out by the end of the first frame, so the duration has to be
    // set before it.
    EXPECT_NEAR(water->delay, 2.0f / 3.0f, 1e-6f);
    expectColor(r.materials[1].color, kBlue, "slot 1 leads, at the low point at time 0");
    expectColor(r.materials[0].color, mix(kBlue, kWhite, 1.0f / 3.0f), "slot 0 a third of the way");
    expectColor(r.materials[2].color, mix(kBlue, kWhite, 2.0f / 3.0f), "slot 2 two thirds of the way");
    advanceTo(2);
    expectColor(r.materials[1].color, kWhite, "slot 1 at the high point after one duration");
    // Slot 0 started a third of the way up, 2/3 s into its 2 s rise. Two seconds later it has
    // spent 4/3 s rising to the top and 2/3 s coming down, which leaves it at two thirds.
    expectColor(r.materials[0].color, mix(kBlue, kWhite, 1.0f - 1.0f / 3.0f), "slot 0 on its way back");
}

TEST_F(EffectsTest, TheInstantColourWritesOnlyFlaggedSlotsThatExist) {
    engine::MeshRenderer& r = renderer({kWhite, kWhite, kWhite});
    auto* fixed = r.gameObject().addComponent<ChangeMaterialsColor_Instant>();
    startAtTimeZero();
    // EndColor1 is green by default, so a write that ignored the flags would show on the white
    // slots.
    for (int i = 0; i < 3; ++i) expectColor(r.materials[std::size_t(i)].color, kWhite, "no flag set changes nothing");

    fixed->ChangeElement0 = true;
    fixed->ChangeElement2 = true;
    fixed->EndColor3 = kBlue;
    fixed->ChangeElement4 = true;  // the renderer has no slot 4: skipped
    e.runFrame(0.1f);
    expectColor(r.materials[0].color, kGreen, "slot 0 takes EndColor1, green by default");
    expectColor(r.materials[1].color, kWhite, "slot 1 is not flagged");
    expectColor(r.materials[2].color, kBlue, "slot 2 takes EndColor3");
    EXPECT_EQ(r.materials.size(), 3u) << "a missing slot is not made";

    // Overwrites the slot from outside, to tell a write on every frame from one made only when the
    // flag was set.
    r.materials[0].color = kRed;
    e.runFrame(0.1f);
    expectColor(r.materials[0].color, kGreen, "the colour is written again every frame");
}

TEST_F(EffectsTest, ColourEffectsStandStillWhileTheGameSpeedIsZero) {
    engine::MeshRenderer& pulsing = renderer({kBlue});
    auto* pulse = pulsing.gameObject().addComponent<ChangeMaterialsColor_Pulse>();
    pulse->ChangeElement0 = true;
    engine::MeshRenderer& wave = renderer({kWhite, kWhite, kWhite});
    wave.gameObject().addComponent<Water_waves>();
    startAtTimeZero();
    // Moves off time 0, where a pulse shows its start colour, so that holding can be told from
    // falling back to the start.
    advanceTo(0.5);
    // Copies, not references: a reference would compare each slot with itself.
    const Color pulseBefore = pulsing.materials[0].color, waveBefore = wave.materials[1].color;
    e.time.timeScale = 0;
    // A counted loop and not advanceTo, which would never return if game time stood still.
    for (int i = 0; i < 10; ++i) e.runFrame(0.25f);
    expectColor(pulsing.materials[0].color, pulseBefore, "the pulse holds");
    expectColor(wave.materials[1].color, waveBefore, "the wave holds");
}

TEST_F(EffectsTest, TheFlickerFollowsNoiseBetweenItsRangesAtItsOwnOffset) {
    // Puts the light and its flicker on one object, where setup looks for the light.
    auto flame = [&](const char* name) {
        engine::GameObject& o = e.objects.create(name);
        o.addComponent<engine::Light>();
        return o.addComponent<CampfireLightBounce>();
    };
    CampfireLightBounce* a = flame("Fire A");
    CampfireLightBounce* b = flame("Fire B");
    startAtTimeZero();
    ASSERT_NE(a->lt.get(), nullptr) << "the light on the same object is found at setup";
    EXPECT_NE(a->random, b->random) << "each light draws its own offset";
    bool differ = false;
    for (int i = 0; i < 40; ++i) {
        e.runFrame(0.05f);
        const float t = float(e.time.time);
        // Worked out again from the component's own offset and speed. The time is read after the
        // frame, so it is the time that frame ran at.
        const float expected = engine::math::lerp(a->RangeDown, a->RangeUp, engine::math::perlinNoise(a->random, t * a->Noise));
        EXPECT_NEAR(a->lt.get()->intensity, expected, 1e-4f) << "at " << t << " s";
        EXPECT_GE(a->lt.get()->intensity, a->RangeDown);
        EXPECT_LE(a->lt.get()->intensity, a->RangeUp);
        // One frame that differs is enough, as two separate noise curves may cross now and then.
        differ = differ || std::abs(a->lt.get()->intensity - b->lt.get()->intensity) > 1e-3f;
    }
    EXPECT_TRUE(differ) << "two lights flicker differently";
}

TEST_F(EffectsTest, AFlickerWithNoNoiseSpeedHoldsASteadyIntensity) {
    engine::GameObject& o = e.objects.create("Embers");
    auto* light = o.addComponent<engine::Light>();
    auto* flicker = o.addComponent<CampfireLightBounce>();
    // Time is multiplied by this speed, so at 0 the noise is read at the same point on every frame
    // and only the light's own offset decides the intensity.
    flicker->Noise = 0;
    startAtTimeZero();
    // Read after the first frame, when the flicker has already replaced the light's initial
    // intensity.
    const float first = light->intensity;
    for (int i = 0; i < 20; ++i) {
        e.runFrame(0.1f);
        EXPECT_FLOAT_EQ(light->intensity, first);
    }
}

TEST_F(EffectsTest, EffectsWithoutALightOrRendererShowNothingAndDoNotFail) {
    engine::GameObject& o = e.objects.create("Bare");
    o.addComponent<CampfireLightBounce>();
    // Flagged, so that the effect has a slot to write and really meets the missing renderer.
    o.addComponent<ChangeMaterialsColor_Instant>()->ChangeElement0 = true;
    o.addComponent<ChangeMaterialsColor_Pulse>()->ChangeElement0 = true;
    o.addComponent<Water_waves>();
    startAtTimeZero();
    // Setup ran in the frame at time 0; these frames cover the updates that follow it.
    frames(5);
    EXPECT_EQ(errorCount(), 0);
}

}  // namespace
