// The two songs: a jaunty march for the title screen and an easy groove to play by.
// Tunes and chords are written out below; bass, accompaniment and drums follow the chords.
// Both songs loop, so each ends on a turnaround chord that leads back to its first bar,
// and every note is released by the final bar line.
#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

#include "midi.h"
#include "output.h"
#include "synth.h"

namespace art {

namespace {

using midi::Track;

constexpr int kPpq = 480;
constexpr int kSixteenth = kPpq / 4;
constexpr int kBar = 16;  // sixteenths in a bar of 4/4
constexpr int kDrums = 9;

// General MIDI programs (zero-based) and drum keys.
enum Program {
    AcousticGrand = 0,
    ElectricPiano = 4,
    Glockenspiel = 9,
    Vibraphone = 11,
    FingeredBass = 33,
    Strings = 48,
    Trumpet = 56,
    Tuba = 58,
    MutedTrumpet = 59,
    Clarinet = 71,
    Flute = 73,
    WarmPad = 89,
};
enum Drum {
    Kick = 36,
    SideStick = 37,
    Snare = 38,
    ClosedHat = 42,
    LowTom = 45,
    PedalHat = 44,
    OpenHat = 46,
    MidTom = 47,
    HighTom = 50,
    Crash = 49,
    Ride = 51,
    Maracas = 70,
};

int PitchClass(const std::string& s, size_t& i) {
    static const int natural[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (i >= s.size() || s[i] < 'A' || s[i] > 'G') throw std::runtime_error("song: bad note in " + s);
    int pc = natural[s[i++] - 'A'];
    if (i < s.size() && s[i] == '#') ++pc, ++i;
    else if (i < s.size() && s[i] == 'b') --pc, ++i;
    return (pc + 12) % 12;
}

struct Note {
    int start, length;  // sixteenths from the start of the song
    int key;
};

// A tune as "C5:4 r:2 E5:2 | ..." : note name, octave (C4 = middle C) and length in
// sixteenths; '|' marks bar lines and each bar must add up exactly.
std::vector<Note> Tune(const std::string& text, int firstBar) {
    std::vector<Note> notes;
    int pos = firstBar * kBar, barStart = pos;
    size_t i = 0;
    auto endBar = [&] {
        if (pos - barStart != kBar) throw std::runtime_error("song: bar of wrong length in " + text);
        barStart = pos;
    };
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        if (text[i] == '|') {
            ++i;
            endBar();
            continue;
        }
        int key = -1;
        if (text[i] == 'r') ++i;
        else {
            int pc = PitchClass(text, i);
            key = 12 * (text.at(i++) - '0' + 1) + pc;
        }
        if (text.at(i++) != ':') throw std::runtime_error("song: expected ':' in " + text);
        int len = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) len = len * 10 + (text[i++] - '0');
        if (key >= 0) notes.push_back({pos, len, key});
        pos += len;
    }
    endBar();
    return notes;
}

struct Chord {
    int root;                // pitch class
    std::vector<int> tones;  // pitch classes, root first
};

// Chords as "C | Dm7 G7 | ...": one or two chords per bar, two splitting it in halves.
std::vector<std::vector<Chord>> Chords(const std::string& text) {
    std::vector<std::vector<Chord>> bars(1);
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        if (text[i] == '|') {
            ++i;
            bars.emplace_back();
            continue;
        }
        int root = PitchClass(text, i);
        std::string kind;
        while (i < text.size() && text[i] != ' ' && text[i] != '|') kind += text[i++];
        std::vector<int> steps;
        if (kind == "") steps = {0, 4, 7};
        else if (kind == "m") steps = {0, 3, 7};
        else if (kind == "7") steps = {0, 4, 7, 10};
        else if (kind == "maj7") steps = {0, 4, 7, 11};
        else if (kind == "m7") steps = {0, 3, 7, 10};
        else throw std::runtime_error("song: unknown chord " + kind);
        Chord c{root, {}};
        for (int s : steps) c.tones.push_back((root + s) % 12);
        bars.back().push_back(c);
    }
    for (auto& bar : bars)
        if (bar.empty() || bar.size() > 2) throw std::runtime_error("song: bad chord bar in " + text);
    return bars;
}

// The key of pitch class pc in the octave from low upwards.
int Place(int pc, int low) { return low + ((pc - low) % 12 + 12) % 12; }

std::vector<int> Voicing(const Chord& c, int low) {
    std::vector<int> keys;
    for (int pc : c.tones) keys.push_back(Place(pc, low));
    return keys;
}

// One part of a song on its own channel and track.
struct Part {
    Track track;
    int channel;
    Part(const std::string& name, int ch, int program, int volume, int pan, int reverb, int chorus) : channel(ch) {
        track.name(name);
        if (ch != kDrums) track.program(0, ch, program);
        track.control(0, ch, 7, volume);
        track.control(0, ch, 10, pan);
        track.control(0, ch, 91, reverb);
        track.control(0, ch, 93, chorus);
    }
    // Start and length in sixteenths; gap shortens the sounding length in ticks.
    void play(int start, int length, int key, int velocity, int gap = 0) {
        track.note(uint32_t(start * kSixteenth), uint32_t(length * kSixteenth - gap), channel, key, velocity);
    }
    void melody(const std::vector<Note>& tune, int velocity, int gap, int transpose = 0) {
        for (const Note& n : tune) {
            int accent = n.start % 8 == 0 ? 6 : 0;  // lean on beats one and three
            play(n.start, n.length, n.key + transpose, velocity + accent, gap);
        }
    }
};

// Small deterministic variations in loudness so repeated hits do not sound stamped out.
struct Feel {
    audio::Noise rng;
    explicit Feel(uint32_t seed) : rng(seed) {}
    int operator()(int velocity, int spread) { return velocity + int(rng.next() % uint32_t(2 * spread + 1)) - spread; }
};

std::vector<uint8_t> Assemble(double bpm, int sharps, int bars, std::vector<Part>& parts, const char* title) {
    Track conductor;
    conductor.name(title);
    conductor.tempo(0, bpm);
    conductor.timeSignature(0, 4, 4);
    conductor.keySignature(0, sharps, false);
    std::vector<Track> tracks{conductor};
    for (Part& p : parts) tracks.push_back(p.track);
    return midi::EncodeSmf(kPpq, tracks, uint32_t(bars * kBar * kSixteenth));
}

// Title music: a jaunty march in C. A A' B A'' of eight bars each; the clarinet leads,
// bells double it on the repeats and a muted trumpet takes the middle eight.
std::vector<uint8_t> TitleSong() {
    const std::string a6 =
        "G4:2 C5:2 E5:3 D5:1 C5:2 E5:2 G5:4 | A5:2 G5:2 E5:2 C5:2 D5:2 E5:2 C5:4 | "
        "F5:3 E5:1 F5:2 A5:2 C6:4 A5:4 | G5:3 F5:1 E5:2 C5:2 G5:8 | "
        "F#5:3 E5:1 F#5:2 A5:2 C6:4 A5:4 | G5:2 F5:2 D5:2 B4:2 D5:4 F5:4 | ";
    const std::string ending1 = "E5:3 D5:1 C5:2 E5:2 G5:2 E5:2 C#5:2 A4:2 | D5:4 F5:2 A5:2 G5:2 F5:2 D5:2 B4:2";
    const std::string cadence = "D5:3 E5:1 F5:2 A5:2 G5:2 F5:2 E5:2 D5:2 | ";
    const std::string ending2 = cadence + "C5:6 r:2 C5:2 D5:2 E5:2 G5:2";
    const std::string ending3 = cadence + "C5:4 r:2 G4:2 B4:2 D5:2 F5:2 D5:2";
    const std::string b =
        "A5:6 G5:2 F5:4 C5:4 | Ab5:6 G5:2 F5:4 C5:4 | G5:3 E5:1 C5:2 E5:2 G5:4 C6:4 | "
        "A5:4 G5:2 E5:2 C#5:4 A4:4 | D5:2 F#5:2 A5:2 C6:2 B5:2 A5:2 F#5:2 D5:2 | "
        "G5:4 B5:2 A5:2 G5:2 F5:2 D5:2 B4:2 | E5:2 G5:2 B5:4 A5:2 G5:2 E5:2 C#5:2 | "
        "D5:4 F5:2 A5:2 G5:2 F5:2 E5:2 D5:2";
    const std::string chordsA = "C | C | F | C | D7 | G7 | ";
    const auto chords = Chords(chordsA + "C A7 | Dm7 G7 | " + chordsA + "Dm7 G7 | C C7 | " +
                               "F | Fm | C | A7 | D7 | G7 | Em A7 | Dm7 G7 | " + chordsA + "Dm7 G7 | C G7");
    const int bars = int(chords.size());

    std::vector<Part> parts;
    parts.emplace_back("Clarinet", 0, Clarinet, 100, 64, 40, 0);
    parts.emplace_back("Bells", 1, Glockenspiel, 90, 84, 50, 0);
    parts.emplace_back("Muted trumpet", 2, MutedTrumpet, 96, 58, 40, 0);
    parts.emplace_back("Piano", 3, AcousticGrand, 110, 44, 35, 0);
    parts.emplace_back("Tuba", 4, Tuba, 104, 64, 25, 0);
    parts.emplace_back("Drums", kDrums, 0, 92, 64, 30, 0);
    Part &lead = parts[0], &bells = parts[1], &trumpet = parts[2], &piano = parts[3], &tuba = parts[4],
         &drums = parts[5];

    const auto a1 = Tune(a6 + ending1, 0), a2 = Tune(a6 + ending2, 8), a3 = Tune(a6 + ending3, 24);
    lead.melody(a1, 92, 30);
    lead.melody(a2, 92, 30);
    lead.melody(a3, 94, 30);
    trumpet.melody(Tune(b, 16), 100, 40);
    bells.melody(a2, 70, 0);
    bells.melody(a3, 70, 0);

    Feel feel(0x717e);
    for (int bar = 0; bar < bars; ++bar) {
        const auto& cs = chords[bar];
        const int at = bar * kBar;
        // Oom-pah: the tuba on beats one and three, the piano's chord on two and four.
        const Chord& first = cs.front();
        const Chord& second = cs.back();
        int low = Place(first.root, 41);
        int beatThree = cs.size() == 2 ? Place(second.root, 41) : Place(first.tones[2], 41);
        tuba.play(at, 3, low, feel(96, 4), 40);
        tuba.play(at + 8, 3, beatThree, feel(88, 4), 40);
        for (int k : Voicing(first, 55)) piano.play(at + 4, 2, k, feel(70, 4), 30);
        for (int k : Voicing(second, 55)) piano.play(at + 12, 2, k, feel(68, 4), 30);

        const int section = bar / 8;
        const bool lastOfSection = bar % 8 == 7;
        if (bar % 8 == 0) drums.play(at, 2, Crash, section == 0 ? 70 : 84);
        drums.play(at, 1, Kick, feel(92, 3));
        drums.play(at + 8, 1, Kick, feel(84, 3));
        drums.play(at + 4, 1, Snare, feel(section == 0 ? 52 : 64, 3));
        if (!lastOfSection) drums.play(at + 12, 1, Snare, feel(section == 0 ? 52 : 64, 3));
        for (int s = 0; s < kBar; s += 2) {
            if (bar % 8 == 0 && s == 0) continue;
            if (lastOfSection && s >= 12) continue;
            if (section == 2) drums.play(at + s, 1, Ride, feel(s % 4 == 0 ? 62 : 46, 3));
            else drums.play(at + s, 1, ClosedHat, feel(s % 4 == 0 ? 56 : 40, 3));
        }
        if (lastOfSection) {
            // A snare pickup into the next section (and round to the top at the end).
            const int pickup[] = {12, 13, 14, 15};
            for (int i = 0; i < 4; ++i) drums.play(at + pickup[i], 1, Snare, 58 + 10 * i);
        }
    }
    return Assemble(132, 0, bars, parts, "Brackle title");
}

// In-game music: an easy-going groove in F on electric piano, bass and brushes of hi-hat,
// with the vibraphone on the tune, the flute on the bridge and both together at the end.
std::vector<uint8_t> GameSong() {
    const std::string a6 =
        "r:2 A4:2 C5:2 E5:4 D5:2 C5:4 | r:2 C5:2 E5:2 G5:6 E5:4 | r:2 F5:2 D5:2 A5:6 G5:2 F5:2 | "
        "E5:8 r:4 C5:2 D5:2 | E5:2 A4:2 C5:2 E5:4 D5:2 C5:2 A4:2 | C5:4 E5:2 G5:2 F#5:4 A5:2 F#5:2 | ";
    const std::string ending1 = "G5:6 F5:2 D5:4 Bb4:4 | C5:4 E5:2 G5:2 Bb5:4 A5:2 G5:2";
    const std::string ending2 = "G5:4 F5:2 D5:2 E5:4 C5:4 | F5:8 r:4 A5:2 C6:2";
    const std::string b =
        "D6:6 C6:2 A5:4 F5:4 | C6:6 A5:2 G5:4 E5:4 | Bb5:6 A5:2 G5:4 D5:4 | A5:4 G5:2 F5:2 E5:4 C5:4 | "
        "D5:2 F5:2 A5:2 D6:6 C6:4 | C6:4 A5:2 E5:2 F#5:4 A5:2 C6:2 | B5:6 A5:2 G5:4 D5:4 | "
        "E5:4 G5:2 Bb5:2 C6:4 r:2 C5:2";
    const std::string chordsA = "Fmaj7 | Am7 | Bbmaj7 | C7 | Fmaj7 | Am7 D7 | ";
    const auto chords = Chords(chordsA + "Gm7 | C7 | " + chordsA + "Gm7 C7 | Fmaj7 F7 | " +
                               "Bbmaj7 | Am7 | Gm7 | Fmaj7 | Bbmaj7 | Am7 D7 | G7 | C7 | " + chordsA + "Gm7 | C7");
    const int bars = int(chords.size());

    std::vector<Part> parts;
    parts.emplace_back("Vibraphone", 0, Vibraphone, 127, 70, 50, 10);
    parts.emplace_back("Flute", 1, Flute, 90, 56, 50, 0);
    parts.emplace_back("Electric piano", 2, ElectricPiano, 78, 44, 40, 40);
    parts.emplace_back("Bass", 3, FingeredBass, 104, 64, 15, 0);
    parts.emplace_back("Pad", 4, WarmPad, 62, 84, 60, 30);
    parts.emplace_back("Drums", kDrums, 0, 88, 64, 30, 0);
    Part &vibes = parts[0], &flute = parts[1], &keys = parts[2], &bass = parts[3], &pad = parts[4], &drums = parts[5];

    const auto a1 = Tune(a6 + ending1, 0), a2 = Tune(a6 + ending2, 8), a3 = Tune(a6 + ending1, 24);
    vibes.melody(a1, 106, 20);
    vibes.melody(a2, 106, 20);
    vibes.melody(a3, 106, 20);
    flute.melody(Tune(b, 16), 84, 30);
    flute.melody(a3, 66, 30);

    Feel feel(0x6a3e);
    for (int bar = 0; bar < bars; ++bar) {
        const auto& cs = chords[bar];
        const int at = bar * kBar;
        const int section = bar / 8;
        const bool lastOfSection = bar % 8 == 7;
        const Chord& next = chords[(bar + 1) % bars].front();

        // Bass: root, a push on the "and" of two, then towards the next chord from a
        // semitone below.
        const int r1 = Place(cs.front().root, 36), r2 = Place(cs.back().root, 36);
        const int target = Place(next.root, 36);
        const int approach = target - 1 == r2 ? target + 1 : target - 1;
        bass.play(at, 5, r1, feel(96, 4), 30);
        bass.play(at + 6, 2, r1, feel(80, 4), 30);
        if (cs.size() == 2) {
            bass.play(at + 8, 5, r2, feel(92, 4), 30);
        } else {
            bass.play(at + 8, 3, Place(cs.front().tones[2], 36), feel(88, 4), 30);
            bass.play(at + 12, 2, r1 + 12, feel(78, 4), 30);
        }
        bass.play(at + 14, 2, approach, feel(84, 4), 30);

        // Electric piano: a Charleston figure, or one stab per chord in split bars.
        if (cs.size() == 2) {
            for (int k : Voicing(cs[0], 53)) keys.play(at, 6, k, feel(56, 4), 20);
            for (int k : Voicing(cs[1], 53)) keys.play(at + 8, 6, k, feel(54, 4), 20);
        } else {
            for (int k : Voicing(cs[0], 53)) keys.play(at, 5, k, feel(58, 4), 20);
            for (int k : Voicing(cs[0], 53)) keys.play(at + 6, 8, k, feel(50, 4), 20);
        }

        // The pad holds the harmony under the bridge and the last eight.
        if (section >= 2) {
            for (size_t c = 0; c < cs.size(); ++c) {
                int len = kBar / int(cs.size());
                for (int k : Voicing(cs[c], 58)) pad.play(at + int(c) * len, len, k, 48, 10);
            }
        }

        if (bar % 8 == 0) drums.play(at, 2, Crash, bar == 0 ? 64 : 76);
        drums.play(at, 1, Kick, feel(90, 3));
        drums.play(at + 6, 1, Kick, feel(66, 3));
        drums.play(at + 8, 1, Kick, feel(84, 3));
        const int backbeat = section == 2 ? Snare : SideStick;
        drums.play(at + 4, 1, backbeat, feel(section == 2 ? 62 : 74, 3));
        if (!lastOfSection) drums.play(at + 12, 1, backbeat, feel(section == 2 ? 62 : 74, 3));
        for (int s = 0; s < kBar; s += 2) {
            if ((bar % 8 == 0 && s == 0) || (lastOfSection && s >= 12)) continue;
            if (s == 14 && bar % 2 == 1) drums.play(at + s, 1, OpenHat, feel(46, 3));
            else drums.play(at + s, 1, ClosedHat, feel(s % 4 == 0 ? 52 : 36, 3));
        }
        if (section >= 2)
            for (int s = 1; s < kBar; s += 2) drums.play(at + s, 1, Maracas, feel(30, 4));
        if (lastOfSection) {
            const int toms[] = {HighTom, HighTom, MidTom, LowTom};
            for (int i = 0; i < 4; ++i) drums.play(at + 12 + i, 1, toms[i], 56 + 6 * i);
        }
    }
    return Assemble(100, -1, bars, parts, "Brackle game");
}

}  // namespace

void MakeSongs(Output& out) {
    out.file("data/midi.mid", TitleSong());
    out.file("data/game.mid", GameSong());
}

}  // namespace art
