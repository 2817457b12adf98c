#include "Effects.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace soundgen {

namespace {

constexpr int kRate = kEffectRate;

float secondsAt(std::size_t i) { return static_cast<float>(i) / kRate; }

// A struck, ringing thing: a few decaying partials plus a breath of noise for the contact.
struct Partial {
    float hz;
    float gain;
    float tauSeconds;
};

void addStrike(Samples& out, float startSeconds, float gain, const std::vector<Partial>& partials,
               float clickHz, std::uint32_t seed) {
    NoiseSource noise(seed);
    BandPass clickFilter;
    clickFilter.set(clickHz, 1.2f, kRate);
    const std::size_t start = samplesFor(startSeconds, kRate);
    for (std::size_t i = start; i < out.size(); ++i) {
        const float t = secondsAt(i - start);
        float s = 0.0f;
        for (const Partial& p : partials) s += p.gain * expDecay(t, p.tauSeconds) * std::sin(static_cast<float>(kTwoPi) * p.hz * t);
        s += 0.6f * expDecay(t, 0.0015f) * clickFilter.process(noise.next());
        out[i] += gain * s;
    }
}

void finish(Samples& out, float peakDbfs) {
    fadeEdges(out, kRate);
    normalisePeak(out, peakDbfs);
}

}  // namespace

Samples makeBallHit() {
    Samples out = silence(0.15f, kRate);
    // Hard plastic shell on a metal face: a high ring over a short hollow knock.
    addStrike(out, 0.0f, 1.0f,
              {{1780.0f, 0.8f, 0.016f}, {2710.0f, 0.45f, 0.009f}, {4150.0f, 0.2f, 0.005f}, {540.0f, 0.55f, 0.028f}},
              3200.0f, 0x51a7u);
    finish(out, -2.0f);
    return out;
}

Samples makeBallInHole() {
    Samples out = silence(0.6f, kRate);
    // The ball skitters round the rim with ever shorter bounces...
    const std::array<float, 5> rattleTimes{0.0f, 0.06f, 0.11f, 0.15f, 0.18f};
    const std::array<float, 5> rattleGains{0.55f, 0.45f, 0.36f, 0.28f, 0.2f};
    for (std::size_t k = 0; k < rattleTimes.size(); ++k) {
        const float detune = 1.0f + 0.04f * static_cast<float>(k % 3);
        addStrike(out, rattleTimes[k], rattleGains[k],
                  {{3150.0f * detune, 0.7f, 0.007f}, {4720.0f * detune, 0.4f, 0.004f}, {1320.0f, 0.3f, 0.012f}},
                  5200.0f, 0xc0ffeeu + static_cast<std::uint32_t>(k));
    }
    // ...then drops: a rising "bloop" (the air in the cup) and a soft thud.
    const float plopAt = 0.22f;
    PhaseAccumulator bloop;
    const std::size_t start = samplesFor(plopAt, kRate);
    for (std::size_t i = start; i < out.size(); ++i) {
        const float t = secondsAt(i - start);
        const double hz = 210.0 * std::pow(2.6, std::min(t / 0.07f, 1.0f));
        const float attack = std::min(t / 0.004f, 1.0f);
        out[i] += 0.9f * attack * expDecay(t, 0.07f) * sineWave(bloop.advance(hz, kRate));
        out[i] += 0.5f * expDecay(t, 0.045f) * std::sin(static_cast<float>(kTwoPi) * 95.0f * t);
    }
    // A short feedback echo makes the cup sound hollow.
    const std::size_t delay = samplesFor(0.0065f, kRate);
    for (std::size_t i = delay; i < out.size(); ++i) out[i] += 0.42f * out[i - delay];
    finish(out, -2.0f);
    return out;
}

Samples makeApplause() {
    Samples out = silence(1.5f, kRate);
    // "Ta-da!": a quick run up a C major arpeggio into a bright held chord.
    struct Note {
        double midi;
        float start;
        float gate;
        float gain;
    };
    const std::vector<Note> notes{
        {72, 0.00f, 0.08f, 0.8f}, {76, 0.09f, 0.08f, 0.8f}, {79, 0.18f, 0.08f, 0.85f},
        {84, 0.29f, 0.85f, 1.0f}, {79, 0.29f, 0.85f, 0.55f}, {76, 0.29f, 0.85f, 0.5f},
        {72, 0.29f, 0.85f, 0.45f}, {48, 0.29f, 0.7f, 0.7f},
    };
    const Adsr envelope{0.006f, 0.12f, 0.55f, 0.32f};
    for (const Note& n : notes) {
        const double hz = midiToHz(n.midi);
        PhaseAccumulator phase;
        const std::size_t start = samplesFor(n.start, kRate);
        for (std::size_t i = start; i < out.size(); ++i) {
            const float t = secondsAt(i - start);
            const float level = envelope.level(t, n.gate);
            if (t > envelope.totalSeconds(n.gate)) break;
            const float vibrato = 1.0f + 0.004f * std::min(t / 0.3f, 1.0f) * sineWave(5.5 * t);
            const double p = phase.advance(hz * vibrato, kRate);
            const float tone = n.midi < 60 ? triangleWave(p)
                                           : 0.55f * smoothSquareWave(p, hz / kRate, 0.3) + 0.45f * triangleWave(p);
            out[i] += n.gain * level * tone;
        }
    }
    // Sparkles: tiny high bell pings scattered over the held chord.
    const std::array<double, 6> sparkleNotes{96, 100, 103, 108, 103, 100};
    for (std::size_t k = 0; k < sparkleNotes.size(); ++k) {
        const float at = 0.33f + 0.13f * static_cast<float>(k);
        addStrike(out, at, 0.22f, {{static_cast<float>(midiToHz(sparkleNotes[k])), 1.0f, 0.09f}}, 9000.0f,
                  0x5eedu + static_cast<std::uint32_t>(k));
    }
    finish(out, -1.5f);
    return out;
}

Samples makeOutOfCourse() {
    Samples out = silence(1.0f, kRate);
    // A buzzy voice through two vowel formants, gliding from "ah" to "aw" while the pitch sags.
    BandPass firstFormant, secondFormant, thirdFormant;
    PhaseAccumulator voice;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = secondsAt(i);
        const float glide = std::min(t / 0.9f, 1.0f);
        const float rise = std::min(t / 0.07f, 1.0f);
        const double pitch = 370.0 * (1.0 + 0.06 * rise) * std::pow(0.5, 0.95 * glide * glide);
        const double wobble = 1.0 + 0.035 * glide * sineWave(6.0 * t);
        const double p = voice.advance(pitch * wobble, kRate);
        const float source = 0.7f * sawWave(p) + 0.3f * smoothSquareWave(p, pitch / kRate, 0.5);
        firstFormant.set(760.0f - 190.0f * glide, 7.0f, kRate);
        secondFormant.set(1180.0f - 300.0f * glide, 8.0f, kRate);
        thirdFormant.set(2500.0f, 10.0f, kRate);
        const float vowel = firstFormant.process(source) + 0.55f * secondFormant.process(source) +
                            0.15f * thirdFormant.process(source);
        const float envelope = std::min(t / 0.04f, 1.0f) * std::min((1.0f - t) / 0.3f, 1.0f);
        out[i] = envelope * vowel;
    }
    finish(out, -2.0f);
    return out;
}

Samples makeCoinPickUp() {
    Samples out = silence(0.4f, kRate);
    // B5 then a ringing E6: the bling every player already knows.
    const double first = midiToHz(83), second = midiToHz(88);
    const float switchAt = 0.075f;
    PhaseAccumulator phase;
    OnePole soften;
    soften.setCutoff(7000.0f, kRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = secondsAt(i);
        const bool onSecond = t >= switchAt;
        const double hz = onSecond ? second : first;
        const float level = onSecond ? expDecay(t - switchAt, 0.11f) : 0.85f;
        const float tone = smoothSquareWave(phase.advance(hz, kRate), hz / kRate, 0.5);
        out[i] = soften.lowPass(level * tone);
    }
    finish(out, -4.0f);
    return out;
}

Samples makeButtonClick() {
    Samples out = silence(0.05f, kRate);
    // A soft wooden tick: quiet, short, mostly mid frequencies so it never stings.
    addStrike(out, 0.0f, 1.0f, {{1450.0f, 0.7f, 0.006f}, {720.0f, 0.45f, 0.01f}}, 3800.0f, 0xc11cu);
    finish(out, -9.0f);
    return out;
}

}  // namespace soundgen
