/*
 * Renders the looping tune from a score held as data: a chord table with one entry per bar and a
 * melody written as text. Instrument functions return freestanding note buffers, and the
 * arrangement functions add them to one shared song buffer on a grid of eighth notes. makeMusic
 * allocates that buffer at the exact loop length, lets the parts add themselves and scales the
 * peak last, since the level of the sum is not known before. The chord table and the melody must
 * both cover the same 128 eighths.
 */
#include "Music.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <string>

namespace soundgen {

namespace {

constexpr int kRate = kMusicRate;
constexpr int kEighthsPerBar = 8;

float eighthSeconds() { return 30.0f / kMusicBeatsPerMinute; }
// Converts from the absolute position so rounding cannot pile up. An eighth lasts 0.25 s, or
// 5512.5 samples: eighth 1 lands on 5513 and eighth 2 on exactly 11025, where adding rounded steps
// would give 11026.
std::size_t eighthOffset(int eighth) { return samplesFor(static_cast<float>(eighth) * eighthSeconds(), kRate); }
float secondsAt(std::size_t i) { return static_cast<float>(i) / kRate; }

// ---- the score -------------------------------------------------------------

struct Chord {
    int bassRoot;                  // MIDI note of the root in the bass octave
    std::array<int, 3> voicing;    // close voicing around G3..F4 for smooth stabs
};

const Chord kC{48, {55, 60, 64}};
const Chord kAm{45, {57, 60, 64}};
const Chord kF{41, {57, 60, 65}};
const Chord kG{43, {55, 59, 62}};
const Chord kEm{40, {55, 59, 64}};

// One chord per bar: a sunny I-vi-IV-V verse, then a lift through IV-V-iii-vi.
const std::array<Chord, kMusicBars> kChords{kC, kAm, kF, kG, kC, kAm, kF, kG,
                                            kF, kG, kEm, kAm, kF, kG, kC, kG};

// Each source line is one bar and its lengths add up to 8. The space that ends a line matters,
// because the compiler joins the literals and "G5/2" would otherwise run into the next bar's
// "A5/2" as one token.
constexpr std::string_view kMelody =
    "E5/1 G5/1 C6/2 B5/1 C6/1 G5/2 "
    "A5/2 E5/1 A5/1 C6/2 r/2 "
    "A5/1 G5/1 F5/1 A5/1 C6/2 A5/2 "
    "G5/3 F5/1 E5/1 D5/1 B4/2 "
    "E5/1 G5/1 C6/2 D6/1 E6/1 D6/1 C6/1 "
    "A5/2 C6/1 E6/1 D6/2 C6/2 "
    "C6/1 A5/1 F5/1 A5/1 G5/1 F5/1 E5/1 F5/1 "
    "D5/2 G5/2 B5/2 D6/2 "
    "C6/3 A5/1 F5/2 A5/2 "
    "B5/3 G5/1 D5/2 G5/2 "
    "G5/1 B5/1 E6/2 D6/1 B5/1 G5/2 "
    "A5/2 C6/2 E6/3 r/1 "
    "F6/1 E6/1 D6/1 C6/1 A5/2 C6/2 "
    "B5/1 C6/1 D6/2 G5/2 B5/2 "
    "C6/4 G5/2 E5/2 "
    "D5/1 E5/1 F5/1 G5/1 F5/1 E5/1 D5/2";

// ---- instruments -----------------------------------------------------------

// Square-and-triangle lead with a vibrato that only creeps in on held notes.
Samples leadNote(int midi, float gateSeconds) {
    const Adsr envelope{0.008f, 0.09f, 0.6f, 0.07f};
    const double hz = midiToHz(midi);
    // The buffer covers gate plus release, so the envelope has room to fall to zero instead of
    // being cut off.
    Samples out = silence(envelope.totalSeconds(gateSeconds), kRate);
    PhaseAccumulator phase;
    OnePole tone;
    tone.setCutoff(3800.0f, kRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = secondsAt(i);
        // Depth is zero for the first 0.18 s and reaches 0.6 percent at 0.38 s. A one-eighth note,
        // with its gate of about 0.21 s, hardly gets any.
        const float vibratoDepth = 0.006f * std::clamp((t - 0.18f) / 0.2f, 0.0f, 1.0f);
        const double p = phase.advance(hz * (1.0 + vibratoDepth * sineWave(5.2 * t)), kRate);
        const float raw = 0.55f * smoothSquareWave(p, hz / kRate, 0.25) + 0.45f * triangleWave(p);
        out[i] = envelope.level(t, gateSeconds) * tone.lowPass(raw);
    }
    return out;
}

// A glockenspiel-ish sine ping that doubles the tune an octave up in the second half.
Samples bellNote(int midi) {
    // The pitch is constant, so hz * t serves as the phase without an accumulator. The overtone at
    // 2.76 times the pitch must stay below half the sample rate (11025 Hz): the tune's top bell,
    // MIDI 101, puts it near 7700 Hz, but from MIDI 108 upwards it would alias.
    const double hz = midiToHz(midi);
    Samples out = silence(0.6f, kRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = secondsAt(i);
        const float attack = std::min(t / 0.002f, 1.0f);
        out[i] = attack * expDecay(t, 0.16f) *
                 (sineWave(hz * t) + 0.25f * sineWave(2.76 * hz * t) * expDecay(t, 0.05f));
    }
    return out;
}

// Round, bouncy bass: triangle with a sine under it, short notes.
Samples bassNote(int midi, float gateSeconds) {
    const Adsr envelope{0.004f, 0.12f, 0.55f, 0.05f};
    const double hz = midiToHz(midi);
    Samples out = silence(envelope.totalSeconds(gateSeconds), kRate);
    PhaseAccumulator phase;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = secondsAt(i);
        const double p = phase.advance(hz, kRate);
        // The triangle starts at -1, not 0, so it is the envelope's rise from zero that keeps the
        // note from clicking.
        out[i] = envelope.level(t, gateSeconds) * (0.7f * triangleWave(p) + 0.5f * sineWave(p));
    }
    return out;
}

// Off-beat chord "chk": three soft squares through a dull filter.
Samples chordStab(const Chord& chord) {
    const Adsr envelope{0.003f, 0.06f, 0.35f, 0.06f};
    const float gate = 0.1f;
    Samples out = silence(envelope.totalSeconds(gate), kRate);
    for (int midi : chord.voicing) {
        const double hz = midiToHz(midi);
        PhaseAccumulator phase;
        OnePole dull;
        dull.setCutoff(1800.0f, kRate);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double p = phase.advance(hz, kRate);
            const float raw = 0.5f * smoothSquareWave(p, hz / kRate, 0.5) + 0.5f * triangleWave(p);
            // The three voices are summed at full level, so a stab can exceed 1; the small gain
            // given at mixing brings it down.
            out[i] += envelope.level(secondsAt(i), gate) * dull.lowPass(raw);
        }
    }
    return out;
}

Samples kickDrum() {
    Samples out = silence(0.25f, kRate);
    PhaseAccumulator phase;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = secondsAt(i);
        // The pitch drops from 158 Hz towards 48 Hz, passing about 88 Hz after 30 ms. A changing
        // pitch needs the accumulator, as sin(hz * t) would bend the phase as well.
        const double hz = 48.0 + 110.0 * expDecay(t, 0.03f);
        out[i] = expDecay(t, 0.09f) * sineWave(phase.advance(hz, kRate));
    }
    return out;
}

Samples snareDrum(std::uint32_t seed) {
    Samples out = silence(0.2f, kRate);
    NoiseSource noise(seed);
    BandPass body;
    body.set(2000.0f, 0.7f, kRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = secondsAt(i);
        out[i] = expDecay(t, 0.05f) * body.process(noise.next()) +
                 0.5f * expDecay(t, 0.03f) * std::sin(static_cast<float>(kTwoPi) * 185.0f * t);
    }
    return out;
}

Samples hiHat(std::uint32_t seed) {
    Samples out = silence(0.06f, kRate);
    NoiseSource noise(seed);
    OnePole lowCut;
    lowCut.setCutoff(6500.0f, kRate);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = expDecay(secondsAt(i), 0.012f) * lowCut.highPass(noise.next());
    return out;
}

// ---- arrangement -----------------------------------------------------------

int noteFromName(std::string_view name) {
    // Octave numbers step up at C, not at A, which is why A and B hold the highest values here.
    static constexpr std::array<int, 7> kSemitoneOfLetter{9, 11, 0, 2, 4, 5, 7};  // A..G
    assert(name.size() >= 2 && name[0] >= 'A' && name[0] <= 'G');
    int semitone = kSemitoneOfLetter[static_cast<std::size_t>(name[0] - 'A')];
    std::size_t at = 1;
    if (name[at] == '#') ++semitone, ++at;
    else if (name[at] == 'b') --semitone, ++at;
    assert(at + 1 == name.size() && name[at] >= '0' && name[at] <= '9');
    const int octave = name[at] - '0';
    // C4 gives 12 * 5 + 0 = 60 and E5 gives 12 * 6 + 4 = 76. A flat on C goes to -1 and so falls
    // correctly into the octave below: Cb4 is 59, the same as B3.
    return 12 * (octave + 1) + semitone;
}

void addMelody(Samples& song) {
    int eighth = 0;
    for (const MelodyNote& note : parseMelody(kMelody)) {
        if (note.midi >= 0) {
            // Sounding for 85 percent of the written length separates repeated notes. A one-eighth
            // note has a gate of 0.2125 s plus 0.07 s of release, so its tail overlaps the next
            // note by about 30 ms.
            const float gate = static_cast<float>(note.lengthEighths) * eighthSeconds() * 0.85f;
            mixIntoWrapped(song, leadNote(note.midi, gate), eighthOffset(eighth), 0.3f);
            // The bell joins from eighth 64, the start of the ninth bar.
            if (eighth >= kEighthsPerBar * 8) mixIntoWrapped(song, bellNote(note.midi + 12), eighthOffset(eighth), 0.07f);
        }
        // Rests skip the mixing but still move the position on, otherwise the notes after them
        // would come early.
        eighth += note.lengthEighths;
    }
    assert(eighth == kEighthsPerBar * kMusicBars && "the tune must fill the loop exactly");
}

// The fifth is 7 semitones above the root in major and minor chords alike, so the walking line
// needs no chord quality.
void addBassAndChords(Samples& song) {
    for (int bar = 0; bar < kMusicBars; ++bar) {
        const Chord& chord = kChords[static_cast<std::size_t>(bar)];
        const int barStart = bar * kEighthsPerBar;
        // Root, fifth, octave, fifth; the last bar walks up G-B-D-F back into the top.
        std::array<int, 4> line{chord.bassRoot, chord.bassRoot + 7, chord.bassRoot + 12, chord.bassRoot + 7};
        // The +4 and +10 steps assume that the last chord is major. With kEm there, 40 + 4 would
        // be a G sharp against the chord's G.
        if (bar == kMusicBars - 1) line = {chord.bassRoot, chord.bassRoot + 4, chord.bassRoot + 7, chord.bassRoot + 10};
        for (int beat = 0; beat < 4; ++beat)
            mixIntoWrapped(song, bassNote(line[static_cast<std::size_t>(beat)], 0.3f), eighthOffset(barStart + 2 * beat),
                           0.34f);
        for (int offBeat = 1; offBeat < kEighthsPerBar; offBeat += 2)
            mixIntoWrapped(song, chordStab(chord), eighthOffset(barStart + offBeat), 0.07f);
    }
}

void addDrums(Samples& song) {
    const Samples kick = kickDrum();
    // Bumping the seed for each snare and hat gives every hit its own noise, while the fixed start
    // keeps the render repeatable. Adding or removing a hit shifts the seeds of those after it.
    // The kick has no noise, so one buffer serves all bars.
    std::uint32_t seed = 0xd12u;
    for (int bar = 0; bar < kMusicBars; ++bar) {
        const int barStart = bar * kEighthsPerBar;
        // True for bars 7 and 15 counting from zero, the last of each eight-bar half, which get an
        // extra snare on the final eighth.
        const bool phraseEnd = bar % 8 == 7;
        mixIntoWrapped(song, kick, eighthOffset(barStart), 0.5f);
        mixIntoWrapped(song, kick, eighthOffset(barStart + 4), 0.5f);
        if (bar % 2 == 1) mixIntoWrapped(song, kick, eighthOffset(barStart + 7), 0.35f);
        mixIntoWrapped(song, snareDrum(++seed), eighthOffset(barStart + 2), 0.2f);
        mixIntoWrapped(song, snareDrum(++seed), eighthOffset(barStart + 6), 0.2f);
        if (phraseEnd) mixIntoWrapped(song, snareDrum(++seed), eighthOffset(barStart + 7), 0.15f);
        for (int e = 0; e < kEighthsPerBar; ++e)
            mixIntoWrapped(song, hiHat(++seed), eighthOffset(barStart + e), e % 2 == 1 ? 0.09f : 0.05f);
    }
}

}  // namespace

std::vector<MelodyNote> parseMelody(std::string_view text) {
    std::vector<MelodyNote> notes;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == ' ') {
            ++pos;
            continue;
        }
        // find returns npos for the last token when no space follows, and min turns that into the
        // end of the text.
        const std::size_t end = std::min(text.find(' ', pos), text.size());
        const std::string_view token = text.substr(pos, end - pos);
        const std::size_t slash = token.find('/');
        assert(slash != std::string_view::npos && slash + 1 < token.size());
        const std::string_view name = token.substr(0, slash);
        const int length = std::stoi(std::string(token.substr(slash + 1)));
        assert(length > 0);
        // The -1 marks a rest, which addMelody recognises by testing midi >= 0.
        notes.push_back({name == "r" ? -1 : noteFromName(name), length});
        pos = end;
    }
    return notes;
}

// Four beats to a bar must match kEighthsPerBar / 2. 16 * 4 * 60 / 120 gives 32 s.
float musicLoopSeconds() { return static_cast<float>(kMusicBars * 4) * 60.0f / kMusicBeatsPerMinute; }

Samples makeMusic() {
    Samples song = silence(musicLoopSeconds(), kRate);
    addBassAndChords(song);
    addDrums(song);
    addMelody(song);
    // No edge fade is applied, because ramps to zero at both ends would be heard as a dip at each
    // repeat.
    normalisePeak(song, -1.5f);
    return song;
}

}  // namespace soundgen
