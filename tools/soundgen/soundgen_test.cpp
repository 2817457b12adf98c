// Checks on the generated sounds: the WAV bytes the loader will parse, and the
// properties a player would notice (length, clipping, clicks, the music seam).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Music.h"
#include "SoundList.h"
#include "WavWriter.h"

namespace soundgen {
namespace {

// Pins the generator's output in two layers. The first tests feed small hand-computed inputs to
// the encoder, melody parser, mixers and envelope, and the byte readers here decode the encoder's
// result independently. Tests run once per recipe from allSounds() then check the finished sounds,
// and the last ones compare the two ends of each sound. The readers do no bounds checks, so a test
// has to know the buffer size before it reads. Sounds are regenerated in each test, so no samples
// are shared.
std::uint32_t readU32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t readU16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
// Skips the 44 header bytes, so sample 3 is read from bytes 50 and 51. The cast back to signed
// turns 0xC000 into -16384.
std::int16_t readSample(const std::vector<std::uint8_t>& b, std::size_t index) {
    return static_cast<std::int16_t>(readU16(b, 44 + 2 * index));
}
std::string readTag(const std::vector<std::uint8_t>& b, std::size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); }

TEST(WavWriter, WritesAMonoSixteenBitPcmHeader) {
    const std::vector<std::uint8_t> bytes = encodeWav(Samples(10, 0.0f), 22050);
    // Fatal on purpose: the reads below index up to byte 43 unchecked. Ten samples take 20 data
    // bytes, so the RIFF size field must hold 64 - 8 = 56.
    ASSERT_EQ(bytes.size(), 44u + 20u);
    EXPECT_EQ(readTag(bytes, 0), "RIFF");
    EXPECT_EQ(readU32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(readTag(bytes, 8), "WAVE");
    EXPECT_EQ(readTag(bytes, 12), "fmt ");
    EXPECT_EQ(readU32(bytes, 16), 16u);
    EXPECT_EQ(readU16(bytes, 20), 1u) << "PCM";
    EXPECT_EQ(readU16(bytes, 22), 1u) << "mono";
    EXPECT_EQ(readU32(bytes, 24), 22050u);
    EXPECT_EQ(readU32(bytes, 28), 22050u * 2u) << "byte rate";
    EXPECT_EQ(readU16(bytes, 32), 2u) << "block align";
    EXPECT_EQ(readU16(bytes, 34), 16u);
    EXPECT_EQ(readTag(bytes, 36), "data");
    EXPECT_EQ(readU32(bytes, 40), 20u);
}

TEST(WavWriter, ConvertsAndClampsSamplesLittleEndian) {
    const struct {
        float in;
        std::int16_t out;
    } cases[] = {{0.0f, 0}, {0.5f, 16384}, {-0.5f, -16384}, {1.0f, 32767}, {1.7f, 32767}, {-3.0f, -32767}};
    Samples samples;
    for (const auto& c : cases) samples.push_back(c.in);
    const std::vector<std::uint8_t> bytes = encodeWav(samples, 44100);
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(readSample(bytes, i), cases[i].out) << "input " << cases[i].in;
}

TEST(Melody, ParsesNoteNamesAccidentalsAndRests) {
    const std::vector<MelodyNote> notes = parseMelody("C4/1 A4/2  F#5/3 Bb3/1 r/4 C6/8");
    // Middle C (C4) is 60 and each semitone adds one, so F#5 is 78 and Bb3 is 58. A rest is stored
    // as midi -1 but keeps its length, and the double space in the input must not yield an extra
    // note.
    const std::vector<MelodyNote> expected{{60, 1}, {69, 2}, {78, 3}, {58, 1}, {-1, 4}, {84, 8}};
    ASSERT_EQ(notes.size(), expected.size());
    for (std::size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(notes[i].midi, expected[i].midi) << "note " << i;
        EXPECT_EQ(notes[i].lengthEighths, expected[i].lengthEighths) << "note " << i;
    }
}

TEST(Synth, WrappedMixCarriesTheTailOntoTheStartWhilePlainMixDropsIt) {
    Samples wrapped(4, 0.0f), plain(4, 0.0f);
    // Gain 2 turns the source into 2, 4, 6. From offset 2 the first two land in slots 2 and 3, and
    // the 6 runs past the end: it wraps to slot 0 here and is lost in the plain mix.
    mixIntoWrapped(wrapped, {1.0f, 2.0f, 3.0f}, 2, 2.0f);
    mixInto(plain, {1.0f, 2.0f, 3.0f}, 2, 2.0f);
    EXPECT_EQ(wrapped, (Samples{6.0f, 0.0f, 2.0f, 4.0f}));
    EXPECT_EQ(plain, (Samples{0.0f, 0.0f, 2.0f, 4.0f}));
}

TEST(Synth, AdsrRisesDecaysHoldsAndReleasesFromWhereItWas) {
    const Adsr envelope{0.1f, 0.1f, 0.5f, 0.2f};
    const struct {
        float t;
        float gate;
        float level;
    } cases[] = {
        {-0.1f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f},  {0.05f, 1.0f, 0.5f}, {0.1f, 1.0f, 1.0f},  {0.15f, 1.0f, 0.75f},
        {0.5f, 1.0f, 0.5f},  {1.1f, 1.0f, 0.25f}, {1.2f, 1.0f, 0.0f},  {5.0f, 1.0f, 0.0f},
        // let go during the attack: the release starts from the level reached, not from sustain
        {0.05f, 0.05f, 0.5f}, {0.15f, 0.05f, 0.25f},
    };
    for (const auto& c : cases) EXPECT_NEAR(envelope.level(c.t, c.gate), c.level, 1e-4f) << "t " << c.t << " gate " << c.gate;
}

struct Expectation {
    float minSeconds;
    float maxSeconds;
    int sampleRate;
};

// Keys must match SoundRecipe::name exactly. A sound added to allSounds() without an entry here
// fails the length test.
const std::map<std::string, Expectation> kExpected{
    {"BallHit", {0.1f, 0.2f, 44100}},     {"BallInHole", {0.5f, 0.7f, 44100}}, {"Applause", {1.2f, 1.8f, 44100}},
    {"OutOfCourse", {0.8f, 1.2f, 44100}}, {"CoinPickUp", {0.3f, 0.5f, 44100}}, {"ButtonClick", {0.03f, 0.08f, 44100}},
    {"Music", {24.0f, 40.0f, 22050}},
};

class EverySound : public ::testing::TestWithParam<SoundRecipe> {};

TEST_P(EverySound, HasTheExpectedLengthAndRate) {
    const SoundRecipe& sound = GetParam();
    const auto it = kExpected.find(std::string(sound.name));
    ASSERT_NE(it, kExpected.end()) << "no expectation for " << sound.name;
    EXPECT_EQ(sound.sampleRate, it->second.sampleRate);
    const float seconds = static_cast<float>(sound.make().size()) / static_cast<float>(sound.sampleRate);
    EXPECT_GE(seconds, it->second.minSeconds);
    EXPECT_LE(seconds, it->second.maxSeconds);
}

TEST_P(EverySound, IsAudibleButPeaksBelowMinusOneDbfs) {
    const Samples samples = GetParam().make();
    const float peak = peakOf(samples);
    EXPECT_LT(peak, dbToGain(-1.0f));
    EXPECT_GT(peak, dbToGain(-12.0f)) << "too quiet to hear at game volume";
    // Checked separately because comparisons with NaN are false, so a peak search can pass over
    // one.
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) { return std::isfinite(s); }));
}

TEST_P(EverySound, IsTheSameOnEveryRun) { EXPECT_EQ(GetParam().make(), GetParam().make()); }

// The recipe name becomes the test name, so GoogleTest needs it to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Generated, EverySound, ::testing::ValuesIn(allSounds()),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(Effects, StartAndEndAtSilenceSoTheyNeverClick) {
    for (const SoundRecipe& sound : allSounds()) {
        // Music loops, so it has to be loud at both ends; its seam has its own tests below.
        if (sound.name == "Music") continue;
        const Samples samples = sound.make();
        EXPECT_LT(std::fabs(samples.front()), 0.01f) << sound.name;
        EXPECT_LT(std::fabs(samples.back()), 0.01f) << sound.name;
    }
}

TEST(Music, LoopSeamStepIsNoBiggerThanTheTunesOwnSteps) {
    const Samples music = makeMusic();
    std::vector<float> steps;
    steps.reserve(music.size());
    for (std::size_t i = 1; i < music.size(); ++i) steps.push_back(std::fabs(music[i] - music[i - 1]));
    std::sort(steps.begin(), steps.end());
    // The 99.9th percentile rather than the maximum, so a few outlying jumps cannot loosen the
    // limit. Multiplying before dividing matters: 999 / 1000 first would give index 0, the
    // smallest step.
    const float typicalLoudStep = steps[steps.size() * 999 / 1000];
    // The jump heard when playback goes from the last sample back to the first.
    const float seamStep = std::fabs(music.front() - music.back());
    EXPECT_LE(seamStep, typicalLoudStep);
}

TEST(Music, PlaysRightFromTheFirstBeatSoTheLoopHasNoGap) {
    const Samples music = makeMusic();
    const std::size_t tenthOfASecond = kMusicRate / 10;
    EXPECT_GT(peakOf(Samples(music.begin(), music.begin() + tenthOfASecond)), 0.1f);
    EXPECT_GT(peakOf(Samples(music.end() - tenthOfASecond, music.end())), 0.1f);
}

}  // namespace
}  // namespace soundgen
