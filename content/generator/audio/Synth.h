#pragma once
// A small additive synthesiser: oscillators, noise and envelopes mixed into a mono buffer.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tg::content::audio {

inline constexpr int kRate = 44100;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

struct Envelope {
    double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.1;  // seconds, level 0..1
};

class Buffer {
public:
    explicit Buffer(double seconds, bool circular = false);

    size_t size() const { return samples_.size(); }
    const std::vector<float>& samples() const { return samples_; }

    // A note from `start` seconds lasting `length` (plus its release); frequency glides from f0 to f1.
    void tone(double start, double length, double f0, double f1, Wave wave, double gain, Envelope env = {});
    // Filtered noise (one-pole low-pass at `cutoff` Hz).
    void noise(double start, double length, double gain, double cutoff, Envelope env = {}, uint32_t seed = 1);
    // Drum voices.
    void kick(double start, double gain);
    void snare(double start, double gain);
    void hat(double start, double gain);

    // Scale so the loudest sample sits at `peak`; the headroom absorbs the encoder's overshoot.
    void normalise(double peak = 0.7);

private:
    void add(size_t index, double value);
    std::vector<float> samples_;
    bool circular_;
};

double noteFrequency(int midi);

bool writeWav(const Buffer& buffer, const char* path);

}  // namespace tg::content::audio
