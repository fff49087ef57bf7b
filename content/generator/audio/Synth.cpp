/*
 * Sums voices into a float buffer and writes the result as a 16-bit mono WAV. Tones, noise and
 * hats compute their samples one by one and pass them to a shared add step that wraps or drops
 * positions past the end, while kicks and snares are presets of the first two. The running sum has
 * no limit, so scale the buffer after the last voice and before writing, or loud passages are
 * clipped.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tg::content::audio {

Buffer::Buffer(double seconds, bool circular)
    : samples_(static_cast<size_t>(std::llround(seconds * kRate)), 0.0f), circular_(circular) {}

void Buffer::add(size_t index, double value) {
    if (index >= samples_.size()) {
        if (!circular_ || samples_.empty()) return;
        index %= samples_.size();  // a loop wraps its tails onto its start, so it repeats without a seam
    }
    samples_[index] += static_cast<float>(value);
}

namespace {
double envelopeAt(double t, double length, const Envelope& e) {
    if (t < e.attack) return t / e.attack;
    if (t < e.attack + e.decay) return 1.0 - (1.0 - e.sustain) * (t - e.attack) / e.decay;
    if (t < length) return e.sustain;
    const double r = t - length;
    if (r >= e.release) return 0;
    return e.sustain * (1.0 - r / e.release);
}

struct Noise {
    uint32_t s;
    double next() {
        // Relies on unsigned 32-bit wraparound, so a given seed always replays the same noise.
        s = s * 1664525u + 1013904223u;
        // Fifteen bits, 0 to 32767, mapped onto -1 to 1.
        return ((s >> 9) & 0x7fff) / 16383.5 - 1.0;
    }
};
}  // namespace

void Buffer::tone(double start, double length, double f0, double f1, Wave wave, double gain, Envelope env) {
    const double total = length + env.release;
    const size_t n = static_cast<size_t>(total * kRate);
    const size_t first = static_cast<size_t>(std::llround(start * kRate));
    double phase = 0;
    Noise rnd{12345};
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        // The glide ends at length and f1 holds through the release; the tiny minimum avoids
        // dividing by zero.
        const double f = f0 + (f1 - f0) * std::min(1.0, t / std::max(length, 1e-6));
        // Accumulating phase keeps the wave continuous while the frequency moves; computing it
        // from t times f would bend the glide.
        phase += f / kRate;
        phase -= std::floor(phase);
        double v = 0;
        switch (wave) {
            case Wave::Sine: v = std::sin(2 * M_PI * phase); break;
            case Wave::Square: v = 0.6 * std::tanh(4 * std::sin(2 * M_PI * phase)); break;  // soft edges: no ringing
            case Wave::Saw: v = (2 * phase - 1) * 0.6; break;
            case Wave::Triangle: v = 4 * std::abs(phase - 0.5) - 1; break;
            case Wave::Noise: v = rnd.next(); break;
        }
        add(first + i, v * gain * envelopeAt(t, length, env));
    }
}

void Buffer::noise(double start, double length, double gain, double cutoff, Envelope env, uint32_t seed) {
    const double total = length + env.release;
    const size_t n = static_cast<size_t>(total * kRate);
    const size_t first = static_cast<size_t>(std::llround(start * kRate));
    // Share of the gap to the new value closed per sample: about 0.57 at 6000 Hz, less for lower
    // cutoffs, which sound duller.
    const double a = 1.0 - std::exp(-2 * M_PI * cutoff / kRate);
    double y = 0;
    Noise rnd{seed};
    for (size_t i = 0; i < n; ++i) {
        y += a * (rnd.next() - y);
        add(first + i, y * gain * envelopeAt(double(i) / kRate, length, env));
    }
}

void Buffer::kick(double start, double gain) {
    tone(start, 0.12, 150, 45, Wave::Sine, gain, {0.002, 0.05, 0.6, 0.12});
}

void Buffer::snare(double start, double gain) {
    noise(start, 0.06, gain, 6000, {0.001, 0.04, 0.4, 0.12}, 77);
    tone(start, 0.05, 220, 180, Wave::Triangle, gain * 0.5, {0.001, 0.03, 0.3, 0.05});
}

void Buffer::hat(double start, double gain) {
    // high-passed noise: noise minus its low-passed self
    const size_t n = static_cast<size_t>(0.05 * kRate);
    const size_t first = static_cast<size_t>(std::llround(start * kRate));
    Noise rnd{99};
    double lp = 0;
    for (size_t i = 0; i < n; ++i) {
        const double x = rnd.next();
        lp += 0.3 * (x - lp);
        add(first + i, (x - lp) * gain * (1.0 - double(i) / n));
    }
}

void Buffer::normalise(double peak) {
    float loudest = 0;
    for (float s : samples_) loudest = std::max(loudest, std::abs(s));
    // A silent buffer stays as it is, since scaling would divide by zero.
    if (loudest <= 0) return;
    const float k = static_cast<float>(peak / loudest);
    for (float& s : samples_) s *= k;
}

double noteFrequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

bool writeWav(const Buffer& buffer, const char* path) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    const uint32_t dataBytes = static_cast<uint32_t>(buffer.size() * 2);
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fwrite("RIFF", 1, 4, f);
    // RIFF sizes leave out the first 8 bytes: 36 more header bytes, then the samples.
    u32(36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    // Format 1 is uncompressed PCM; the next field is the channel count.
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(dataBytes);
    std::vector<int16_t> pcm(buffer.size());
    for (size_t i = 0; i < buffer.size(); ++i) {
        // Keeps the rounded value within int16_t, as a sum of voices may exceed 1.
        const double v = std::clamp(double(buffer.samples()[i]), -1.0, 1.0);
        pcm[i] = static_cast<int16_t>(std::lround(v * 32767));
    }
    std::fwrite(pcm.data(), 2, pcm.size(), f);
    return std::fclose(f) == 0;
}

}  // namespace tg::content::audio
