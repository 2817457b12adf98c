/*
 * Implements the building blocks that recipes run sample by sample or over whole buffers.
 * Oscillators are pure functions of a phase in cycles, while PhaseAccumulator, NoiseSource and the
 * filters carry state from one sample to the next, so each voice needs its own instance fed in
 * time order. The buffer helpers work in place on samples the caller owns.
 */
#include "Synth.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace soundgen {

namespace {
double wrapPhase(double phase) { return phase - std::floor(phase); }
}  // namespace

float sineWave(double phase) { return static_cast<float>(std::sin(kTwoPi * wrapPhase(phase))); }

float triangleWave(double phase) {
    const double p = wrapPhase(phase);
    return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
}

float squareWave(double phase, double duty) {
    assert(duty > 0.0 && duty < 1.0);
    return wrapPhase(phase) < duty ? 1.0f : -1.0f;
}

namespace {
// Correction near a unit step at phase 0, for a phase t in cycles and step dt.
double polyBlep(double t, double dt) {
    // Just after the step the correction runs from -1 up to 0, and just before it from 0 up to +1.
    // Added to a jump from -1 to 1, both sides meet at 0.
    if (t < dt) {
        const double x = t / dt;
        return x + x - x * x - 1.0;
    }
    if (t > 1.0 - dt) {
        const double x = (t - 1.0) / dt;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}
}  // namespace

float smoothSquareWave(double phase, double phaseStep, double duty) {
    // A step below 0.5 keeps the two correction zones of polyBlep from overlapping.
    assert(duty > 0.0 && duty < 1.0 && phaseStep > 0.0 && phaseStep < 0.5);
    const double p = wrapPhase(phase);
    double value = p < duty ? 1.0 : -1.0;
    value += polyBlep(p, phaseStep);
    // Shifting the phase by duty puts the falling edge at 0, and subtracting flips the correction
    // for a downward step.
    value -= polyBlep(wrapPhase(p - duty + 1.0), phaseStep);
    // Centre narrow pulses on zero: a DC offset would only eat headroom.
    return static_cast<float>(value - (2.0 * duty - 1.0));
}

float sawWave(double phase) { return static_cast<float>(2.0 * wrapPhase(phase) - 1.0); }

double PhaseAccumulator::advance(double hz, int sampleRate) {
    assert(sampleRate > 0);
    const double now = phase_;
    // Wrapping keeps the stored phase small, so precision does not fade over a long note.
    phase_ = wrapPhase(phase_ + hz / sampleRate);
    return now;
}

// Xorshift can never leave a state of zero, so a zero seed is replaced.
NoiseSource::NoiseSource(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9e3779b9u) {}

float NoiseSource::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ / 4294967295.0 * 2.0 - 1.0);
}

float Adsr::level(float t, float gateSeconds) const {
    if (t < 0.0f) return 0.0f;
    auto held = [this](float u) {
        if (u < attack) return attack > 0.0f ? u / attack : 1.0f;
        u -= attack;
        // A decay of zero never gets here, since u is at least 0, so there is no division by zero.
        if (u < decay) return 1.0f - (1.0f - sustain) * (u / decay);
        return sustain;
    };
    if (t < gateSeconds) return held(t);
    // Release starts from the level actually reached, not from sustain. With an attack of 0.1 s
    // and a gate of 0.05 s it falls from 0.5, without a jump.
    const float atRelease = held(gateSeconds);
    const float since = t - gateSeconds;
    if (release <= 0.0f || since >= release) return 0.0f;
    return atRelease * (1.0f - since / release);
}

float expDecay(float t, float tauSeconds) {
    assert(tauSeconds > 0.0f);
    return t < 0.0f ? 0.0f : std::exp(-t / tauSeconds);
}

void OnePole::setCutoff(float hz, int sampleRate) {
    coefficient_ = 1.0f - std::exp(static_cast<float>(-kTwoPi) * hz / static_cast<float>(sampleRate));
}

// highPass also runs through here, so calling both for one sample would advance the state twice.
float OnePole::lowPass(float x) {
    state_ += coefficient_ * (x - state_);
    return state_;
}

// Only coefficients change and the sample history stays, which lets a recipe move the centre on
// every sample without restarting the filter. Until the first call they are all zero and process
// returns silence.
void BandPass::set(float centreHz, float q, int sampleRate) {
    assert(q > 0.0f && centreHz > 0.0f && centreHz < static_cast<float>(sampleRate) / 2.0f);
    const double w0 = kTwoPi * centreHz / sampleRate;
    const double alpha = std::sin(w0) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    b0_ = static_cast<float>(alpha / a0);
    b2_ = -b0_;
    a1_ = static_cast<float>(-2.0 * std::cos(w0) / a0);
    a2_ = static_cast<float>((1.0 - alpha) / a0);
}

float BandPass::process(float x) {
    const float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // Older values must move first, or x2_ and y2_ would receive the new sample.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

std::size_t samplesFor(float seconds, int sampleRate) {
    assert(seconds >= 0.0f && sampleRate > 0);
    return static_cast<std::size_t>(std::lround(static_cast<double>(seconds) * sampleRate));
}

Samples silence(float seconds, int sampleRate) { return Samples(samplesFor(seconds, sampleRate), 0.0f); }

void mixInto(Samples& dst, const Samples& src, std::size_t offset, float gain) {
    for (std::size_t i = 0; i < src.size() && offset + i < dst.size(); ++i) dst[offset + i] += gain * src[i];
}

void mixIntoWrapped(Samples& dst, const Samples& src, std::size_t offset, float gain) {
    assert(!dst.empty());
    // With 10 samples in dst, an offset of 8 and 4 in src, the writes go to 8, 9, 0 and 1.
    for (std::size_t i = 0; i < src.size(); ++i) dst[(offset + i) % dst.size()] += gain * src[i];
}

float peakOf(const Samples& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

float dbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

void normalisePeak(Samples& samples, float peakDbfs) {
    const float peak = peakOf(samples);
    // Silence has no peak to scale by and would divide by zero.
    if (peak <= 0.0f) return;
    const float gain = dbToGain(peakDbfs) / peak;
    for (float& s : samples) s *= gain;
}

void fadeEdges(Samples& samples, int sampleRate, float fadeSeconds) {
    // Capping at half the length keeps the ramps from overlapping. With 0 or 1 samples n is 0 and
    // the loop does not run.
    const std::size_t n = std::min(samplesFor(fadeSeconds, sampleRate), samples.size() / 2);
    for (std::size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        samples[i] *= g;
        samples[samples.size() - 1 - i] *= g;
    }
}

double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

}  // namespace soundgen
