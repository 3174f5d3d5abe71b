// The nine sound effects, synthesised from oscillators, filtered noise and decaying
// resonances. Lengths are fixed by the game, which times some events by them.
#include <algorithm>
#include <cmath>
#include <string>

#include "output.h"
#include "synth.h"
#include "wav.h"

namespace art {

namespace {

using namespace audio;

// Peak level of every effect: -3 dB leaves headroom for the mixer and never clips.
constexpr double kPeak = 0.708;

double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Weight of a harmonic at hz: fades out smoothly below the Nyquist limit, so a sweeping
// tone loses its overtones gently instead of with a click (or aliasing back down).
double Keep(double hz) { return std::clamp((5300 - hz) / 900, 0.0, 1.0); }

// drive > 0 rounds off the loudest peaks first, so dense noisy effects are not much
// quieter than the tonal ones at the same peak level.
Bytes Finish(Signal s, int fadeOut, double drive) {
    RemoveDc(s);
    if (drive > 0) {
        Normalise(s, 1.0);
        for (double& v : s) v = std::tanh(drive * v);
    }
    FadeEnds(s, 8, fadeOut);
    Normalise(s, kPeak);
    return EncodeWav8(s);
}

// A brassy note: harmonics up to the Nyquist limit whose brightness opens on the attack,
// a slight pitch scoop and a vibrato that comes in late, as a player would.
void Brass(Signal& s, double start, double len, double note, double amp) {
    const double hz = MidiHz(note);
    const int at = Samples(start), n = Samples(len + 0.08);
    double phase = 0;
    for (int i = 0; i < n && at + i < int(s.size()); ++i) {
        double t = Seconds(i);
        double vib = t > 0.18 ? 0.005 * std::min(1.0, (t - 0.18) / 0.2) * std::sin(2 * kPi * 5.5 * t) : 0;
        double scoop = -0.012 * std::exp(-t / 0.012);
        phase += 2 * kPi * hz * (1 + vib + scoop) / kRate;
        double env;
        if (t < 0.012) env = t / 0.012;
        else if (t < len) env = 0.78 + 0.22 * std::exp(-(t - 0.012) / 0.06);
        else env = (0.78 + 0.22 * std::exp(-(len - 0.012) / 0.06)) * std::exp(-(t - len) / 0.02);
        double bright = 0.4 + 0.5 * std::min(1.0, t / 0.04) - 0.12 * std::min(1.0, t / 0.4);
        double v = 0, b = 1;
        for (int k = 1; k * hz < 5300; ++k) {
            v += Keep(k * hz) * b * std::sin(k * phase) / k;
            b *= bright;
        }
        s[at + i] += amp * env * v;
    }
}

// A glockenspiel bar: its inharmonic partials die away faster the higher they are.
void Glock(Signal& s, double start, double note, double amp) {
    const double hz = MidiHz(note);
    const int at = Samples(start);
    AddPartial(s, at, hz, amp, 0.45);
    AddPartial(s, at, hz * 2.76, amp * 0.35, 0.12);
    AddPartial(s, at, hz * 5.40, amp * 0.15, 0.05);
}

Signal Intro() {
    Signal s(45374, 0.0);
    struct Note {
        double start, len, top, under;
    };
    // A rising C-major flourish, a lift through F and G and a held tonic chord.
    const Note tune[] = {
        {0.00, 0.10, 67, 64}, {0.12, 0.10, 72, 67}, {0.24, 0.10, 76, 72}, {0.36, 0.30, 79, 76},
        {0.72, 0.10, 76, 72}, {0.84, 0.50, 79, 76}, {1.44, 0.10, 77, 72}, {1.56, 0.10, 81, 77},
        {1.68, 0.10, 84, 81}, {1.80, 0.30, 83, 79}, {2.16, 0.10, 86, 83},
    };
    for (const Note& n : tune) {
        Brass(s, n.start, n.len, n.top, 0.32);
        Brass(s, n.start, n.len, n.under, 0.22);
    }
    const Note bass[] = {
        {0.00, 0.62, 48, 0},
        {0.72, 0.62, 48, 0},
        {1.44, 0.32, 41, 0},
        {1.80, 0.40, 43, 0},
    };
    for (const Note& n : bass) Brass(s, n.start, n.len, n.top, 0.30);

    // The final chord swells a little and then fades out under the sparkle.
    Signal chord(s.size(), 0.0);
    const double end = 2.28;
    for (double note : {84.0, 79.0, 76.0, 72.0}) Brass(chord, end, 1.70, note, 0.20);
    Brass(chord, end, 1.70, 48, 0.30);
    for (size_t i = Samples(end); i < s.size(); ++i) {
        double t = Seconds(int(i)) - end;
        double shape = (1 + 0.25 * std::min(1.0, t / 0.4)) * (t < 0.9 ? 1.0 : std::exp(-(t - 0.9) / 0.35));
        s[i] += chord[i] * shape;
    }
    Noise rng(0x1d70);
    AddBurst(s, Samples(end), rng, Biquad::HighPass(3500, 0.7), 0.25, 0.35);
    const double sparkle[] = {84, 88, 91, 96, 91, 96, 100};
    for (int i = 0; i < 7; ++i) Glock(s, end + 0.02 + 0.09 * i, sparkle[i], 0.16);
    // Bells touch the long notes of the flourish.
    for (double at : {0.36, 0.84, 1.80}) Glock(s, at, 91, 0.07);
    return s;
}

Signal Putt() {
    Signal s(570, 0.0);
    Noise rng(0x9017);
    // A hard face meeting a hard ball: a click, a bright ping and a little body.
    AddBurst(s, 2, rng, Biquad::BandPass(3200, 1.1), 1.0, 0.0035);
    AddPartial(s, 2, 1730, 0.45, 0.010);
    AddPartial(s, 2, 2870, 0.22, 0.006);
    AddPartial(s, 2, 430, 0.35, 0.011);
    return s;
}

Signal Wall() {
    Signal s(1112, 0.0);
    Noise rng(0x3a11);
    // Wood rings at a few low, quickly damped modes; the contact itself is a dull click.
    AddBurst(s, 2, rng, Biquad::BandPass(1400, 0.9), 0.6, 0.003);
    AddPartial(s, 2, 142, 0.45, 0.020);
    AddPartial(s, 2, 318, 0.60, 0.024);
    AddPartial(s, 2, 735, 0.45, 0.016);
    AddPartial(s, 2, 1240, 0.25, 0.010);
    AddPartial(s, 2, 1960, 0.12, 0.006);
    return s;
}

// One knock of the ball against the cup: the cup's own ringing modes plus a click.
void CupHit(Signal& s, int at, double amp, Noise& rng, bool low) {
    AddBurst(s, at, rng, Biquad::BandPass(3000, 0.8), 0.6 * amp, 0.0018);
    struct Mode {
        double hz, gain, tau;
    };
    for (Mode m : {Mode{1180, 0.45, 0.045}, Mode{2630, 0.28, 0.030}, Mode{3920, 0.14, 0.020}, Mode{520, 0.30, 0.040}}) {
        // Separate statements: the order of the draws must not depend on the compiler.
        const double detune = 1 + 0.02 * rng.bipolar();
        const double phase = rng.uniform();
        AddPartial(s, at, m.hz * detune, m.gain * amp, m.tau, phase);
    }
    if (low) AddPartial(s, at, 210, 0.6 * amp, 0.05);
}

Signal Hole() {
    Signal s(15650, 0.0);
    Noise rng(0x401e);
    // Bounces come quicker and softer, like a dropped ball, then it rolls round and stops.
    double t = 0.01, gap = 0.21, amp = 1.0;
    CupHit(s, Samples(t), amp, rng, true);
    while (gap > 0.03) {
        t += gap;
        gap *= 0.74;
        amp *= 0.78;
        CupHit(s, Samples(t), amp, rng, false);
    }
    double roll = 0.22;
    const double rollStart = t, rollEnd = 1.25;
    while (t < rollEnd) {
        t += rng.range(0.018, 0.045);
        double fade = 1 - (t - rollStart) / (rollEnd - rollStart);
        if (fade <= 0) break;
        CupHit(s, Samples(t), roll * fade * rng.range(0.5, 1.0), rng, false);
    }
    return s;
}

Signal Water() {
    Signal s(12060, 0.0);
    Noise rng(0x5a7e);
    // The plop: the cavity left by the ball closes and rings with a rising pitch.
    {
        const int at = Samples(0.01);
        double phase = 0;
        for (int i = 0; at + i < int(s.size()) && i < Samples(0.3); ++i) {
            double t = Seconds(i);
            double hz = 260 * std::pow(3.6, std::min(1.0, t / 0.09));
            phase += 2 * kPi * hz / kRate;
            double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.055);
            s[at + i] += 0.9 * env * std::sin(phase);
        }
    }
    // The splash: broadband spray with a soft, slowly dying tail as drops fall back.
    {
        Biquad band = Biquad::BandPass(1900, 0.6), body = Biquad::LowPass(900, 0.7);
        const int at = Samples(0.02);
        for (int i = 0; at + i < int(s.size()); ++i) {
            double t = Seconds(i);
            double env = std::min(1.0, t / 0.012) * (0.75 * std::exp(-t / 0.10) + 0.12 * std::exp(-t / 0.35));
            double w = rng.bipolar();
            s[at + i] += env * (0.8 * band.run(w) + 0.5 * body.run(w));
        }
    }
    // Bubbles: tiny sines that chirp upwards as they rise, thinning out over time.
    for (int b = 0; b < 30; ++b) {
        double start = 0.06 + 0.8 * std::pow(rng.uniform(), 1.7);
        double hz = rng.range(650, 1900), tau = rng.range(0.015, 0.04);
        double amp = rng.range(0.15, 0.4) * (1.1 - start);
        const int at = Samples(start);
        double phase = 0;
        for (int i = 0; at + i < int(s.size()) && i < Samples(tau * 6); ++i) {
            double t = Seconds(i);
            phase += 2 * kPi * hz * (1 + 6.0 * t) / kRate;
            s[at + i] += amp * std::min(1.0, i / 6.0) * std::exp(-t / tau) * std::sin(phase);
        }
    }
    return s;
}

Signal Door() {
    Signal s(6699, 0.0);
    Noise rng(0xd00a);
    // The hinge creaks by stick-slip: a wandering train of pulses through the door's panel
    // resonances.
    Signal creak(s.size(), 0.0);
    {
        Signal pulses(s.size(), 0.0);
        const double from = 0.01, to = 0.33;
        double t = from;
        while (t < to) {
            double x = (t - from) / (to - from);
            double rate = 45 + 70 * std::sin(kPi * x) + 12 * std::sin(2 * kPi * 3 * x);
            pulses[Samples(t)] += rng.range(0.6, 1.0) * std::min(1.0, x / 0.15) * std::min(1.0, (1 - x) / 0.2);
            t += (1 + 0.08 * rng.bipolar()) / rate;
        }
        Biquad modes[] = {Biquad::BandPass(620, 9), Biquad::BandPass(1130, 10), Biquad::BandPass(1720, 12),
                          Biquad::BandPass(2550, 12)};
        const double gains[] = {1.0, 0.8, 0.55, 0.3};
        for (size_t i = 0; i < s.size(); ++i)
            for (int m = 0; m < 4; ++m) creak[i] += gains[m] * modes[m].run(pulses[i]);
        Normalise(creak, 0.4);
    }
    // The slam: a heavy thud of the door in its frame, then the latch clicks home.
    Signal slam(s.size(), 0.0);
    const int at = Samples(0.36);
    AddBurst(slam, at, rng, Biquad::LowPass(700, 0.8), 1.2, 0.015);
    AddPartial(slam, at, 96, 0.7, 0.07);
    AddPartial(slam, at, 171, 0.6, 0.05);
    AddPartial(slam, at, 284, 0.45, 0.035);
    AddPartial(slam, at, 463, 0.25, 0.02);
    for (double click : {0.375, 0.402}) {
        double a = click < 0.39 ? 1.0 : 0.5;
        AddBurst(slam, Samples(click), rng, Biquad::BandPass(3100, 1.5), 0.35 * a, 0.0018);
        AddPartial(slam, Samples(click), 2420, 0.22 * a, 0.011);
        AddPartial(slam, Samples(click), 3610, 0.14 * a, 0.008);
    }
    Normalise(slam, 1.0);
    for (size_t i = 0; i < s.size(); ++i) s[i] = creak[i] + slam[i];
    return s;
}

Signal Sizzle() {
    Signal s(10224, 0.0);
    Noise rng(0x5122);
    // The hiss: bright noise whose level flickers as steam escapes in bursts.
    {
        Biquad high = Biquad::HighPass(2300, 0.7), air = Biquad::BandPass(4200, 1.2);
        double flicker = 0, target = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            double t = Seconds(int(i));
            if (i % 220 == 0) target = rng.range(-0.35, 0.35);
            flicker += (target - flicker) * 0.01;
            double env = std::min(1.0, t / 0.025) * (0.35 + 0.65 * std::exp(-t / 0.22)) *
                         std::min(1.0, (0.9 - t) / 0.35) * (1 + flicker);
            double w = rng.bipolar();
            s[i] += std::max(0.0, env) * (0.55 * high.run(w) + 0.45 * air.run(w));
        }
    }
    Normalise(s, 0.55);
    // Crackle: sharp pops, thick at first and sparser as the ball sinks.
    Signal pops(s.size(), 0.0);
    for (int c = 0; c < 70; ++c) {
        double at = 0.01 + 0.8 * std::pow(rng.uniform(), 1.6);
        Biquad pop = Biquad::BandPass(rng.range(1200, 4000), 1.2);
        AddBurst(pops, Samples(at), rng, pop, rng.range(0.3, 1.0) * (1 - at), 0.0012);
    }
    Normalise(pops, 0.6);
    for (size_t i = 0; i < s.size(); ++i) s[i] += pops[i];
    // A low blurp as the ball breaks the crust.
    AddPartial(s, Samples(0.01), 170, 0.35, 0.06);
    return s;
}

Signal Tele() {
    Signal s(22050, 0.0);
    Noise rng(0x7e1e);
    // Two warbling voices a fifth apart sweep up as the ball dematerialises and glide back
    // down as it appears at the other end.
    const double total = Seconds(int(s.size()));
    double phaseA = 0, phaseB = 0, lfo = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = Seconds(int(i));
        double base, rate;
        if (t < 1.0) {
            base = 180 * std::pow(1400.0 / 180, t / 1.0);
            rate = 7 + 15 * t;
        } else {
            double x = (t - 1.0) / (total - 1.0);
            base = 1400 * std::pow(330.0 / 1400, x);
            rate = 22 - 13 * x;
        }
        lfo += 2 * kPi * rate / kRate;
        double fa = base * (1 + 0.08 * std::sin(lfo)), fb = 1.5 * base * (1 - 0.08 * std::sin(lfo));
        phaseA += 2 * kPi * fa / kRate;
        phaseB += 2 * kPi * fb / kRate;
        auto voice = [](double phase, double hz) {
            return std::sin(phase) + 0.3 * Keep(3 * hz) * std::sin(3 * phase) +
                   0.12 * Keep(5 * hz) * std::sin(5 * phase);
        };
        double env = std::min(1.0, t / 0.15) * std::min(1.0, (total - t) / 0.45);
        double trem = 0.8 + 0.2 * std::sin(lfo * 0.5);
        s[i] += env * trem * (0.55 * voice(phaseA, fa) + 0.3 * voice(phaseB, fb));
    }
    // Sparkle around the moment of transport.
    for (int k = 0; k < 18; ++k) {
        double at = rng.range(0.6, 1.5);
        AddPartial(s, Samples(at), rng.range(2200, 4600), 0.12, 0.04);
    }
    return s;
}

Signal Applause() {
    Signal s(37668, 0.0);
    Noise rng(0xa991);
    // A dozen-odd people, each clapping at their own pace and with their own hands; they
    // join in one after another and stop at different times.
    const double total = Seconds(int(s.size()));
    auto swell = [&](double t) {
        double in = std::min(1.0, t / 0.5), out = std::clamp((total - 0.1 - t) / 1.6, 0.0, 1.0);
        return (0.45 + 0.55 * in * in * (3 - 2 * in)) * std::pow(out, 1.5);
    };
    for (int p = 0; p < 16; ++p) {
        double period = rng.range(0.19, 0.29);
        double start = 0.02 + 0.45 * rng.uniform();
        double stop = total - 0.15 - 1.0 * std::pow(rng.uniform(), 2);
        double centre = rng.range(900, 2600), q = rng.range(0.9, 1.7), loud = rng.range(0.5, 1.0);
        for (double t = start; t < stop; t += period * (1 + 0.07 * rng.bipolar())) {
            const double hand = centre * (1 + 0.05 * rng.bipolar());
            const double force = loud * swell(t) * rng.range(0.7, 1.0);
            const double tau = rng.range(0.005, 0.010);
            AddBurst(s, Samples(t), rng, Biquad::BandPass(hand, q), force, tau);
        }
    }
    // Someone whistles.
    {
        const int at = Samples(0.7), n = Samples(0.75);
        double phase = 0;
        for (int i = 0; i < n; ++i) {
            double t = Seconds(i);
            double hz = t < 0.2 ? 1500 + 1000 * (t / 0.2) : 2500 - 500 * std::max(0.0, (t - 0.45) / 0.3);
            hz *= 1 + 0.01 * std::sin(2 * kPi * 6 * t);
            phase += 2 * kPi * hz / kRate;
            double env = std::min(1.0, t / 0.05) * std::min(1.0, (0.75 - t) / 0.15);
            s[at + i] += 0.15 * env * std::sin(phase);
        }
    }
    return s;
}

}  // namespace

void MakeSounds(Output& out) {
    struct Effect {
        const char* name;
        Signal (*make)();
        int fadeOut;
        double drive;
    };
    const Effect effects[] = {
        {"Intro", Intro, 400, 0},   {"PuttSnd", Putt, 60, 0}, {"Wall", Wall, 100, 0},
        {"Hole", Hole, 600, 0},     {"Water", Water, 800, 0}, {"Door", Door, 400, 0},
        {"Sizzle", Sizzle, 400, 0}, {"tele", Tele, 200, 0},   {"Applause", Applause, 1500, 2.0},
    };
    for (const Effect& e : effects)
        out.file(std::string("resources/sounds/") + e.name + ".wav", Finish(e.make(), e.fadeOut, e.drive));
}

}  // namespace art
