/*
 * Mixes voices into a buffer the caller has already sized, then shapes the result in place.
 * AddPartial and AddBurst add to what is there and stop at the buffer's end, so voices overlap and
 * a late one is cut short. RemoveDc and FadeEnds both change levels, so an exact peak needs
 * Normalise after them.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace art::audio {

namespace {

// Dividing by a0 here lets run() leave that term out; the delay state keeps its zero defaults, so
// a filter starts from silence.
Biquad Normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
    Biquad f;
    f.b0 = b0 / a0;
    f.b1 = b1 / a0;
    f.b2 = b2 / a0;
    f.a1 = a1 / a0;
    f.a2 = a2 / a0;
    return f;
}

}  // namespace

Biquad Biquad::LowPass(double hz, double q) {
    double w = 2 * kPi * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    return Normalised((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::HighPass(double hz, double q) {
    double w = 2 * kPi * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    return Normalised((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::BandPass(double hz, double q) {
    double w = 2 * kPi * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    return Normalised(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

void AddPartial(Signal& s, int at, double hz, double amp, double tau, double phase) {
    if (hz >= kRate / 2.0) return;  // would alias into a stray low tone
    const int ramp = 4;
    const double step = 2 * kPi * hz / kRate, fall = std::exp(-1.0 / (tau * kRate));
    double env = amp;
    for (int i = 0; at + i < int(s.size()); ++i) {
        if (at + i >= 0) {
            double r = i < ramp ? double(i + 1) / (ramp + 1) : 1.0;
            s[at + i] += env * r * std::sin(phase + step * i);
        }
        // Decays before the buffer's start too, so a negative `at` enters partway down the tail.
        // The cut comes after about 11.5 tau, as ln(100000) is 11.5.
        env *= fall;
        if (env < 1e-5 * amp) break;
    }
}

// The filter is a copy whose state ends with the burst, but rng is shared: changing a burst's
// length shifts the draws that follow.
void AddBurst(Signal& s, int at, Noise& rng, Biquad filter, double amp, double tau) {
    const double fall = std::exp(-1.0 / (tau * kRate));
    double env = amp;
    for (int i = 0; at + i < int(s.size()); ++i) {
        double y = filter.run(rng.bipolar() * env);
        if (at + i >= 0) s[at + i] += y;
        env *= fall;
        if (env < 1e-5 * amp && i > 64) break;
    }
}

void FadeEnds(Signal& s, int in, int out) {
    const int n = int(s.size());
    // The outermost sample becomes exactly zero; with in = 8, sample 4 is halved.
    for (int i = 0; i < in && i < n; ++i) s[i] *= double(i) / in;
    for (int i = 0; i < out && i < n; ++i) s[n - 1 - i] *= double(i) / out;
}

void RemoveDc(Signal& s) {
    // One-pole DC blocker with its corner near 15 Hz.
    const double r = 1.0 - 2 * kPi * 15.0 / kRate;
    double xPrev = 0, yPrev = 0;
    for (double& v : s) {
        double y = v - xPrev + r * yPrev;
        xPrev = v;
        yPrev = y;
        v = y;
    }
}

void Normalise(Signal& s, double peak) {
    double m = 0;
    for (double v : s) m = std::max(m, std::fabs(v));
    // Silence stays silent instead of dividing by zero.
    if (m <= 0) return;
    for (double& v : s) v *= peak / m;
}

double Seconds(int samples) { return double(samples) / kRate; }
int Samples(double seconds) { return int(std::lround(seconds * kRate)); }

}  // namespace art::audio
