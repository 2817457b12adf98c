// A tiny synth toolkit for the game's sounds: oscillators, noise, envelopes,
// filters and mixing. Everything is plain float samples in [-1, 1] so the
// recipes in Effects.cpp and Music.cpp read like patch notes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

using Samples = std::vector<float>;

constexpr int kEffectRate = 44100;  // samples per second for the effects
constexpr int kMusicRate = 22050;   // the tune is long, half rate keeps it small
constexpr double kTwoPi = 6.283185307179586;

// Waveforms of one cycle; phase in cycles, any real value (wrapped internally).
float sineWave(double phase);
float triangleWave(double phase);
float squareWave(double phase, double duty = 0.5);
float sawWave(double phase);
// Square with the steps smoothed over one sample (polyBLEP), so high lead notes
// do not alias into a buzz; phaseStep = hz / sampleRate. Centred on zero for any duty.
float smoothSquareWave(double phase, double phaseStep, double duty = 0.5);

// Keeps phase continuous while the frequency glides.
class PhaseAccumulator {
public:
    // Returns the phase (cycles) of this sample, then steps by hz / sampleRate.
    double advance(double hz, int sampleRate);

private:
    double phase_ = 0.0;
};

// White noise from a fixed seed (xorshift32): the same seed always gives the same file.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed);
    float next();  // uniform in [-1, 1]

private:
    std::uint32_t state_;
};

// Attack / decay / sustain / release, times in seconds, sustain as a level 0..1.
struct Adsr {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.1f;

    // Level at t seconds after note-on for a key held gateSeconds.
    float level(float t, float gateSeconds) const;
    float totalSeconds(float gateSeconds) const { return gateSeconds + release; }
};

// exp(-t / tauSeconds): the natural ring-out of struck things.
float expDecay(float t, float tauSeconds);

// One-pole smoothing filter; highPass is its complement.
class OnePole {
public:
    void setCutoff(float hz, int sampleRate);
    float lowPass(float x);
    float highPass(float x) { return x - lowPass(x); }

private:
    float coefficient_ = 1.0f;
    float state_ = 0.0f;
};

// Two-pole resonant band pass (0 dB at the centre), for formants and ringing bodies.
class BandPass {
public:
    void set(float centreHz, float q, int sampleRate);
    float process(float x);

private:
    float b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

Samples silence(float seconds, int sampleRate);
std::size_t samplesFor(float seconds, int sampleRate);

// Adds src * gain into dst starting at offset; what runs past the end is dropped.
void mixInto(Samples& dst, const Samples& src, std::size_t offset, float gain = 1.0f);
// Same, but what runs past the end wraps to the start: used for the seamless music loop.
void mixIntoWrapped(Samples& dst, const Samples& src, std::size_t offset, float gain = 1.0f);

float peakOf(const Samples& samples);
float dbToGain(float db);
// Scales so the loudest sample sits at peakDbfs (e.g. -1.5); silence stays silence.
void normalisePeak(Samples& samples, float peakDbfs);
// Short linear ramps at both ends so a one-shot never starts or stops with a click.
void fadeEdges(Samples& samples, int sampleRate, float fadeSeconds = 0.003f);

// Equal-tempered pitch of a MIDI note number (69 = A4 = 440 Hz).
double midiToHz(double note);

}  // namespace soundgen
