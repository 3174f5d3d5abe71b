// Small building blocks for the sound effects: a seeded noise source, biquad filters and
// decaying partials, all in plain doubles so every run gives the same samples.
#pragma once
#include <cstdint>
#include <vector>

namespace art::audio {

constexpr int kRate = 11025;
constexpr double kPi = 3.14159265358979323846;

using Signal = std::vector<double>;

// xorshift32: the effects draw their noise and random timings from here, never from the
// standard library, whose distributions may differ between library versions.
struct Noise {
    uint32_t s;
    // Small seeds are scrambled first: raw xorshift starts with a run of tiny values.
    explicit Noise(uint32_t seed) {
        seed = (seed ^ 0x9e3779b9u) * 0x85ebca6bu;
        seed ^= seed >> 13;
        seed *= 0xc2b2ae35u;
        seed ^= seed >> 16;
        s = seed ? seed : 1;
    }
    uint32_t next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    double uniform() { return (next() >> 8) / double(1u << 24); }  // 0..1
    double bipolar() { return 2.0 * uniform() - 1.0; }             // -1..1
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
};

// Direct-form I biquad with the usual cookbook coefficients.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    static Biquad LowPass(double hz, double q);
    static Biquad HighPass(double hz, double q);
    static Biquad BandPass(double hz, double q);  // 0 dB peak gain
    double run(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Adds a sine partial starting at sample `at` that decays exponentially with time
// constant tau (seconds); the first few samples ramp in so the onset does not click.
void AddPartial(Signal& s, int at, double hz, double amp, double tau, double phase = 0);

// Adds a short burst of filtered noise: the strike of a hard object.
void AddBurst(Signal& s, int at, Noise& rng, Biquad filter, double amp, double tau);

// Linear ramps to zero over the first and last n samples.
void FadeEnds(Signal& s, int in, int out);

// Removes any DC offset with a gentle high-pass so silence sits at the centre.
void RemoveDc(Signal& s);

// Scales so the largest magnitude equals `peak` (1.0 = full scale).
void Normalise(Signal& s, double peak);

double Seconds(int samples);
int Samples(double seconds);

}  // namespace art::audio
