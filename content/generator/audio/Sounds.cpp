/*
 * Builds each sound as a mono buffer by layering notes, noise and drum hits at computed times,
 * then scaling the mix to a common peak. Music recipes turn a tempo and a bar count into chord
 * lists and pass them to shared drum, bass, arpeggio, pad and melody sequencers, while effects
 * mostly place a few tones directly. The sequencers only add to the buffer, so layers can be
 * written in any order, but scaling has to come last. The two loops take their length from bar
 * counts and ignore the requested one.
 */
#include "Sounds.h"

#include <array>
#include <cmath>

namespace tg::content::audio {
namespace {

// Chords as MIDI roots with minor/major flags, one per bar.
struct Chord {
    // MIDI note number, where 57 is 220 Hz and 12 more is an octave up.
    int root;
    bool minor;
};

// Kick on the first and third beats, snare on the second and fourth, hats on each half beat. With
// busy set, every second bar gets an extra kick together with its last snare.
void drums(Buffer& b, double bpm, int bars, double start, bool busy) {
    const double beat = 60.0 / bpm;
    for (int bar = 0; bar < bars; ++bar)
        for (int q = 0; q < 4; ++q) {
            // At 120 bpm a beat lasts 0.5 s, so bar 1 with q 2 falls 3 s after start.
            const double t = start + (bar * 4 + q) * beat;
            if (q == 0 || q == 2 || (busy && q == 3 && bar % 2 == 1)) b.kick(t, 0.9);
            if (q == 1 || q == 3) b.snare(t, 0.45);
            b.hat(t, 0.18);
            b.hat(t + beat / 2, 0.12);
        }
}

void bassLine(Buffer& b, double bpm, const std::vector<Chord>& chords, double start, Wave wave, double gain) {
    const double eighth = 30.0 / bpm;
    for (size_t bar = 0; bar < chords.size(); ++bar)
        for (int e = 0; e < 8; ++e) {
            // Two octaves under the root, with an octave jump on the last of each four notes: root
            // 57 plays 33, 33, 33, 45, twice per bar.
            const int note = chords[bar].root - 24 + ((e % 4 == 3) ? 12 : 0);
            // Giving the same frequency for both ends of the glide keeps the pitch steady.
            b.tone(start + (bar * 8 + e) * eighth, eighth * 0.7, noteFrequency(note), noteFrequency(note), wave, gain,
                   {0.003, 0.05, 0.6, 0.04});
        }
}

void arpeggio(Buffer& b, double bpm, const std::vector<Chord>& chords, double start, double gain, int octave,
              Wave wave) {
    const double sixteenth = 15.0 / bpm;
    // Indexes into steps, climbing to the octave and back; eight entries, so the figure plays
    // twice per bar.
    static const int upDown[8] = {0, 1, 2, 3, 2, 1, 0, 1};
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const int third = chords[bar].minor ? 3 : 4;
        const int steps[4] = {0, third, 7, 12};
        for (int s = 0; s < 16; ++s) {
            // A minor chord on 57 with octave 1 gives 69, 72, 76, 81, 76, 72, 69, 72.
            const int note = chords[bar].root + octave * 12 + steps[upDown[s % 8]];
            b.tone(start + (bar * 16 + s) * sixteenth, sixteenth * 0.6, noteFrequency(note), noteFrequency(note), wave,
                   gain, {0.002, 0.04, 0.4, 0.05});
        }
    }
}

// Plays one note per slot of noteBeats beats, each sounding for 85% of its slot before the
// release.
void melody(Buffer& b, double bpm, const std::vector<int>& notes, double start, double gain, Wave wave,
            double noteBeats) {
    const double len = 60.0 / bpm * noteBeats;
    for (size_t i = 0; i < notes.size(); ++i) {
        // Zero or less is a rest. The slot still takes its time, because start times come from the
        // index.
        if (notes[i] <= 0) continue;
        b.tone(start + i * len, len * 0.85, noteFrequency(notes[i]), noteFrequency(notes[i]), wave, gain,
               {0.01, 0.1, 0.7, 0.12});
    }
}

// Holds each chord for 90% of its bar. The 0.6 s release outlasts the remaining gap when a bar is
// shorter than 6 s, so neighbouring chords blend.
void pad(Buffer& b, double bpm, const std::vector<Chord>& chords, double start, double gain) {
    const double bar = 240.0 / bpm;
    for (size_t i = 0; i < chords.size(); ++i) {
        const int third = chords[i].minor ? 3 : 4;
        for (int step : {0, third, 7}) {
            const double f = noteFrequency(chords[i].root + step);
            b.tone(start + i * bar, bar * 0.9, f, f, Wave::Triangle, gain, {0.4, 0.3, 0.8, 0.6});
            // A quieter copy tuned 0.3% sharp beats slowly against the triangle, about 0.66 times
            // a second at 220 Hz, which thickens the sound.
            b.tone(start + i * bar, bar * 0.9, f * 1.003, f * 1.003, Wave::Sine, gain * 0.6, {0.4, 0.3, 0.8, 0.6});
        }
    }
}

std::vector<Chord> repeat(const std::vector<Chord>& c, int times) {
    std::vector<Chord> out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), c.begin(), c.end());
    return out;
}

Buffer battleLoop() {
    const double bpm = kBattleBpm;
    Buffer b(kBattleLoopBars * 240.0 / bpm, true);  // exactly whole bars, so the wrap lands on the beat
    // The pattern is four bars long, so the bar count must be a multiple of 4; a remainder would
    // leave the last bars without bass and arpeggio.
    const auto chords = repeat({{57, true}, {53, false}, {48, false}, {55, false}}, kBattleLoopBars / 4);
    drums(b, bpm, kBattleLoopBars, 0, true);
    bassLine(b, bpm, chords, 0, Wave::Saw, 0.35);
    arpeggio(b, bpm, chords, 0, 0.08, 1, Wave::Square);
    // lead in the second half of the loop
    const std::vector<int> lead = {69, 0, 72, 74, 76, 0, 74, 72, 77, 0, 76, 74, 72, 0, 71, 0,
                                   69, 0, 72, 76, 79, 0, 77, 76, 74, 72, 74, 76, 71, 0, 0, 0};
    // The 32 one-beat slots make eight bars, entered after eight bars have passed, so the tune
    // covers bars 9 to 16.
    melody(b, bpm, lead, 240.0 / bpm * 8, 0.16, Wave::Square, 1.0);
    b.normalise();
    return b;
}

// The length comes from the caller but the timing from kBattleStartBars. This buffer does not
// wrap, so a length shorter than those bars would cut off the end of the roll.
Buffer battleStart(double seconds) {
    Buffer b(seconds);
    const double bpm = kBattleBpm, beat = 60.0 / bpm;
    // rising alarm chord and a snare roll into the loop
    for (int i = 0; i < kBattleStartBars * 4 - 4; ++i) b.kick(i * beat, 0.7);
    // Sixteen hits a quarter beat apart fill the final bar, which the kicks leave free, and their
    // gain climbs from 0.2 to 0.65.
    for (int i = 0; i < 16; ++i) b.snare((kBattleStartBars * 4 - 4) * beat + i * beat / 4, 0.2 + i * 0.03);
    const auto chords = std::vector<Chord>{{57, true}, {57, true}, {53, false}, {55, false}};
    pad(b, bpm, chords, 0, 0.12);
    // Slides up an octave from 110 to 220 Hz. Stopping 0.3 s early leaves room for the 0.25 s
    // release.
    b.tone(0, seconds - 0.3, noteFrequency(45), noteFrequency(57), Wave::Saw, 0.2, {0.5, 0.2, 0.8, 0.25});
    b.normalise();
    return b;
}

Buffer heroLoop() {
    const double bpm = kHeroBpm;
    Buffer b(kHeroLoopBars * 240.0 / bpm, true);
    const auto chords = repeat({{52, false}, {59, false}, {61, true}, {57, false}}, kHeroLoopBars / 4);
    drums(b, bpm, kHeroLoopBars, 0, true);
    bassLine(b, bpm, chords, 0, Wave::Square, 0.28);
    arpeggio(b, bpm, chords, 0, 0.1, 1, Wave::Saw);
    b.normalise();
    return b;
}

Buffer story(double seconds, bool ending) {
    Buffer b(seconds);
    const double bpm = ending ? 72 : 80;
    // Whole bars that fit, less one, so the last notes can fade before the buffer ends. At 80 bpm
    // a bar is 3 s, so 60 s holds 20 bars and 19 are used.
    const int bars = static_cast<int>(seconds / (240.0 / bpm)) - 1;
    const std::vector<Chord> base = ending ? std::vector<Chord>{{60, false}, {57, true}, {53, false}, {55, false}}
                                           : std::vector<Chord>{{50, true}, {58, false}, {53, false}, {48, false}};
    std::vector<Chord> chords;
    for (int i = 0; i < bars; ++i) chords.push_back(base[i % 4]);
    pad(b, bpm, chords, 0, 0.12);
    std::vector<int> tune;
    const std::vector<int> phrase = ending ? std::vector<int>{72, 74, 76, 79, 77, 76, 74, 0}
                                           : std::vector<int>{62, 65, 69, 67, 65, 64, 62, 0};
    for (int i = 4; i < bars; ++i)
        for (int k = 0; k < 4; ++k) tune.push_back(phrase[(i * 4 + k) % phrase.size()] + ((i / 8) % 2 ? 12 : 0));
    // The offset of four bars must match the loop above, which starts at bar index 4; until then
    // the pad plays alone.
    melody(b, bpm, tune, 4 * 240.0 / bpm, 0.18, Wave::Sine, 1.0);
    // Integer division comes first here: with 19 bars the drums enter after nine and play nine,
    // leaving the last bar without them.
    if (!ending) drums(b, bpm, bars / 2, bars / 2 * 240.0 / bpm, false);
    b.normalise();
    return b;
}

Buffer victory(double seconds) {
    Buffer b(seconds);
    const std::vector<int> fanfare = {60, 64, 67, 72, 0, 67, 72, 76};
    // Half beats at 150 bpm are 0.2 s slots, so the eight slots end at 1.6 s, exactly where the
    // held chord below enters.
    melody(b, 150, fanfare, 0, 0.3, Wave::Square, 0.5);
    b.tone(1.6, 2.6, noteFrequency(72), noteFrequency(72), Wave::Saw, 0.25, {0.02, 0.2, 0.7, 1.0});
    b.tone(1.6, 2.6, noteFrequency(76), noteFrequency(76), Wave::Square, 0.15, {0.02, 0.2, 0.7, 1.0});
    b.tone(1.6, 2.6, noteFrequency(79), noteFrequency(79), Wave::Triangle, 0.2, {0.02, 0.2, 0.7, 1.0});
    // One kick per two fanfare slots, with the last landing on the chord.
    for (double t : {0.0, 0.4, 0.8, 1.2, 1.6}) b.kick(t, 0.6);
    b.noise(1.6, 0.1, 0.3, 8000, {0.001, 0.2, 0.3, 1.5});
    b.normalise();
    return b;
}

// Recipes place their layers from time 0, and whatever runs past the requested length is dropped
// because this buffer does not wrap.
Buffer effect(Sound id, double seconds) {
    Buffer b(seconds);
    const double s = seconds;
    switch (id) {
        case Sound::CannonChargePress:
            b.tone(0, 0.08, 600, 1200, Wave::Square, 0.5, {0.002, 0.03, 0.5, 0.08});
            break;
        case Sound::AddBase:
            b.tone(0, 0.08, noteFrequency(72), noteFrequency(72), Wave::Square, 0.4, {0.002, 0.04, 0.6, 0.05});
            b.tone(0.1, 0.2, noteFrequency(79), noteFrequency(79), Wave::Square, 0.4, {0.002, 0.04, 0.6, 0.15});
            break;
        case Sound::AttackWarning:
            for (int i = 0; i < 3; ++i) b.tone(i * 0.5, 0.35, 700, 1100, Wave::Saw, 0.45, {0.01, 0.05, 0.8, 0.08});
            break;
        case Sound::BuildRepair:
            for (int i = 0; i < 4; ++i) {
                // A different seed per hit gives each knock its own grain instead of an exact
                // repeat.
                b.noise(i * 0.2, 0.03, 0.6, 3000, {0.001, 0.02, 0.3, 0.08}, 5 + i);
                b.tone(i * 0.2, 0.03, 900, 700, Wave::Triangle, 0.4, {0.001, 0.02, 0.3, 0.08});
            }
            break;
        case Sound::CannonReadyCutin:
            b.tone(0, 0.9, 200, 1600, Wave::Saw, 0.3, {0.05, 0.2, 0.8, 0.3});
            b.tone(0.9, 0.1, 1600, 1600, Wave::Square, 0.35, {0.001, 0.05, 0.5, 0.3});
            break;
        case Sound::CannonFireShell:
            b.noise(0, 0.15, 1.0, 1200, {0.001, 0.1, 0.5, 0.9});
            b.tone(0, 0.3, 110, 35, Wave::Sine, 0.9, {0.001, 0.1, 0.6, 0.6});
            break;
        case Sound::CannonFireBeam:
            b.tone(0, 1.0, 300, 80, Wave::Saw, 0.35, {0.01, 0.2, 0.8, 0.4});
            b.tone(0, 1.0, 900, 240, Wave::Square, 0.2, {0.01, 0.2, 0.8, 0.4});
            b.noise(0, 1.0, 0.3, 5000, {0.01, 0.2, 0.6, 0.4});
            break;
        case Sound::ExplosionBig:
            // The release follows the requested length so that the rumble dies out 0.1 s before
            // the end: a 2 s sound gets 0.3 s of body and 1.6 s of tail.
            b.noise(0, 0.3, 1.0, 900, {0.002, 0.3, 0.6, s - 0.4});
            b.tone(0, 0.4, 80, 30, Wave::Sine, 0.9, {0.002, 0.2, 0.6, 1.0});
            break;
        case Sound::ExplosionSmall:
        case Sound::ExplosionSmallAlt:
            // The two variants differ only in cutoff, the alternative being brighter.
            b.noise(0, 0.1, 0.9, id == Sound::ExplosionSmall ? 1800 : 2600, {0.001, 0.1, 0.5, s - 0.25});
            b.tone(0, 0.15, 140, 50, Wave::Sine, 0.7, {0.001, 0.1, 0.5, 0.3});
            break;
        case Sound::MenuInOut:
            b.noise(0, 0.12, 0.5, 4000, {0.03, 0.05, 0.6, 0.08});
            b.tone(0, 0.12, 400, 800, Wave::Sine, 0.3, {0.01, 0.05, 0.6, 0.08});
            break;
        case Sound::MissileLockOn:
            for (int i = 0; i < 3; ++i) b.tone(i * 0.12, 0.06, 1500, 1500, Wave::Square, 0.35, {0.001, 0.02, 0.7, 0.03});
            // Follows the three blips at the same 0.12 s spacing, but higher.
            b.tone(0.36, 0.08, 2000, 2000, Wave::Square, 0.35, {0.001, 0.02, 0.7, 0.05});
            break;
        case Sound::MotherBaseTransform:
            for (int i = 0; i < 6; ++i) b.noise(i * 0.15, 0.05, 0.5, 2500, {0.001, 0.03, 0.4, 0.1}, 30 + i);
            b.tone(0, 1.0, 90, 180, Wave::Saw, 0.3, {0.05, 0.2, 0.8, 0.15});
            break;
        case Sound::PurchaseFail:
            b.tone(0, 0.12, 220, 200, Wave::Square, 0.4, {0.002, 0.04, 0.7, 0.04});
            b.tone(0.16, 0.16, 160, 140, Wave::Square, 0.4, {0.002, 0.04, 0.7, 0.06});
            break;
        case Sound::HeroAttack1:
        case Sound::HeroAttack2:
        case Sound::HeroAttack3:
        case Sound::HeroAttack4:
        case Sound::HeroAttack5: {
            // Needs the five attack ids to be consecutive and in order in the enum. k then runs
            // from 0 to 4, raising the cutoff from 3000 to 6200 Hz and the starting pitch from 500
            // to 980 Hz.
            const int k = static_cast<int>(id) - static_cast<int>(Sound::HeroAttack1);
            b.noise(0, 0.05, 0.8, 3000 + k * 800, {0.001, 0.03, 0.4, 0.2}, 50 + k);
            b.tone(0, 0.08, 500 + k * 120, 150, Wave::Triangle, 0.6, {0.001, 0.05, 0.4, 0.15});
            break;
        }
        case Sound::HeroFinalCharge:
            b.tone(0, 1.4, 150, 1200, Wave::Saw, 0.3, {0.1, 0.2, 0.8, 0.2});
            // Detuned against the saw by 2 Hz at the start and 10 Hz at the end, so the beating
            // quickens as the charge rises.
            b.tone(0, 1.4, 152, 1210, Wave::Square, 0.15, {0.1, 0.2, 0.8, 0.2});
            break;
        case Sound::HeroAttackFinal:
            b.noise(0, 0.2, 1.0, 2000, {0.001, 0.2, 0.6, 0.9});
            b.tone(0, 0.5, 200, 40, Wave::Saw, 0.6, {0.001, 0.2, 0.6, 0.6});
            break;
        case Sound::HeroAppear:
            // Half beats at 180 bpm last a sixth of a second, so the four notes take 0.67 s and
            // the top note at 0.7 s follows directly.
            melody(b, 180, {67, 72, 76, 79}, 0, 0.35, Wave::Square, 0.5);
            b.tone(0.7, 0.5, noteFrequency(84), noteFrequency(84), Wave::Square, 0.3, {0.01, 0.1, 0.7, 0.25});
            break;
        case Sound::HeroTransform:
            b.tone(0, 0.8, 300, 2400, Wave::Sine, 0.4, {0.02, 0.1, 0.8, 0.15});
            b.noise(0, 0.8, 0.2, 7000, {0.05, 0.1, 0.6, 0.15});
            break;
        case Sound::DiscScratch:
            b.tone(0, 0.25, 900, 120, Wave::Saw, 0.5, {0.001, 0.05, 0.8, 0.02});
            // Begins as the falling tone reaches its release, turning the pitch back up for the
            // return stroke.
            b.tone(0.25, 0.2, 140, 700, Wave::Saw, 0.5, {0.001, 0.05, 0.8, 0.02});
            b.noise(0, 0.45, 0.4, 3000, {0.001, 0.1, 0.7, 0.5});
            break;
        // An id without a recipe yields silence of the requested length, not an error.
        default: break;
    }
    // Every effect ends at the same peak, so the gains above set only the balance between layers,
    // not the final loudness.
    b.normalise();
    return b;
}

}  // namespace

Buffer renderSound(Sound id, int lengthMs) {
    const double seconds = lengthMs / 1000.0;
    switch (id) {
        case Sound::BattleLoop: return battleLoop();
        case Sound::BattleStart: return battleStart(seconds);
        case Sound::HeroLoop: return heroLoop();
        case Sound::Opening: return story(seconds, false);
        case Sound::Ending: return story(seconds, true);
        case Sound::Victory: return victory(seconds);
        default: return effect(id, seconds);
    }
}

}  // namespace tg::content::audio
