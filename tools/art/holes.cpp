// The course: five hole pictures sharing one colour table, the ball, the monitor's three
// close-ups and the sinking-ball frames shown on it.
#include <algorithm>
#include <cmath>

#include "holes_course.h"
#include "output.h"
#include "paint.h"

namespace art {

namespace {

using namespace holes;

double Clamp01(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
Col Shade(Col c, double f) { return Col(c.r * f, c.g * f, c.b * f); }

const Terrain kKeys[] = {Cup, HWall, VWall, Wall135, Wall45, Hazard, Tunnel};

// Titles are inked a hair off pure black: pure black is the cup's colour, and a ball that
// the game's nudge has pushed off the course must not sink into a letter.
const RGB kInk{14, 14, 18};

bool IsKey(RGB c) {
    for (Terrain t : kKeys)
        if (KeyColour(t) == c) return true;
    return false;
}

// One table for all five holes: the key colours in their fixed slots, light grey for the
// panel rows, and a median cut of every decoration pixel in the rest.
std::vector<RGB> SharedTable(const std::vector<Image>& pics, const std::vector<Course>& courses,
                             const std::vector<Mask>& letterings) {
    Image deco(1, 1);
    deco.px.clear();
    for (size_t h = 0; h < pics.size(); ++h)
        for (int y = 4; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (courses[h].at(x, y) == Open && !letterings[h].get(x, y)) deco.px.push_back(pics[h].at(x, y));
    deco.w = int(deco.px.size());
    std::vector<RGB> cut = MedianCut({&deco}, 256 - 9);
    std::vector<RGB> table(256);
    std::vector<bool> taken(256, false);
    for (Terrain t : kKeys) {
        table[size_t(KeyIndex(t))] = KeyColour(t);
        taken[size_t(KeyIndex(t))] = true;
    }
    size_t next = 0;
    auto put = [&](RGB c) {
        while (taken[next]) ++next;
        // A decoration colour that happened to equal a key colour would be sensed as terrain.
        while (IsKey(c)) c.b = uint8_t(c.b == 255 ? 254 : c.b + 1);
        table[next] = c;
        taken[next] = true;
    };
    put(RGB{192, 192, 192});
    put(kInk);
    for (const RGB& c : cut) put(c);
    while (next < 256 && std::count(taken.begin(), taken.end(), false) > 0) put(RGB{192, 192, 192});
    return table;
}

Indexed Reduce(const Image& pic, const Course& c, const Mask& lettering, const std::vector<RGB>& table) {
    std::vector<bool> allowed(256, true);
    for (Terrain t : kKeys) allowed[size_t(KeyIndex(t))] = false;
    Indexed out = ToPalette(pic, table, allowed);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            Terrain t = c.at(x, y);
            if (t != Open) out.px[size_t(y) * kW + x] = uint8_t(KeyIndex(t));
            else if (lettering.get(x, y))
                out.px[size_t(y) * kW + x] = uint8_t(std::find(table.begin(), table.end(), kInk) - table.begin());
        }
    return out;
}

// ---- the monitor ----

constexpr int kMonW = 82, kMonH = 61;

Col MonGrass(int x, int y, uint32_t seed) {
    // Seen close up the blades are long strokes; stripes are wide.
    double stripe = std::fmod(x / 26.0 + 100, 2.0) < 1.0 ? 1.0 : 0.0;
    Col col = Mix(Hex(0x55a83c), Hex(0x66bc48), stripe);
    col = Scale(col, 0.92 + 0.16 * Noise(x, y, 7, seed));
    double blade = Hash01(x, y / 3 + (x % 2), seed + 1);
    if (blade > 0.8) col = Mix(col, Hex(0x9ae06a), 0.6);
    else if (blade < 0.15) col = Mix(col, Hex(0x2e6e22), 0.55);
    return col;
}

// Scan lines, a rounded darkening towards the corners and a glint on the glass.
void Television(Image& img) {
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            Col& p = img.at(x, y);
            double u = (x + 0.5) / img.w * 2 - 1, v = (y + 0.5) / img.h * 2 - 1;
            double vig = 1 - 0.28 * std::pow(std::max(0.0, (u * u + v * v) / 2), 1.4);
            double line = (y % 2) ? 0.86 : 1.0;
            p = Scale(p, vig * line);
            double glare = std::exp(-std::pow((u + v + 1.15) / 0.22, 2)) * std::max(0.0, -u);
            p = Mix(p, Col(255, 255, 255), 0.16 * glare);
        }
}

Image HoleBack() {
    Image img(kMonW, kMonH);
    for (int y = 0; y < kMonH; ++y)
        for (int x = 0; x < kMonW; ++x) img.at(x, y) = MonGrass(x, y, 301);
    const double cx = 56.5, cy = 32.5;
    // A soft hollow round the cup, then the hole with its liner catching light at the back.
    FillEllipse(img, cx + 0.5, cy + 0.8, 10.5, 9.5, Col(30, 70, 24));
    for (int y = 0; y < kMonH; ++y)
        for (int x = 0; x < kMonW; ++x) {
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy, r = std::sqrt(dx * dx + dy * dy);
            if (r < 9.6 && r >= 8.0) img.at(x, y) = Mix(img.at(x, y), Col(20, 50, 16), 0.5);
            if (r < 8.0 && r >= 7.0) img.at(x, y) = dy > 1 ? Hex(0xeef4e8) : Hex(0x9aa898);
            if (r < 7.0) {
                // Black where the sinking ball is drawn; above it the liner's far wall.
                img.at(x, y) = Col(0, 0, 0);
                if (dy < -2.0 && r > 5.9) img.at(x, y) = Hex(0x48524a);
            }
        }
    Television(img);
    return img;
}

// Grass up to a wavy bank just left of x 31, then water or lava to the right.
Image HazardBack(bool lava) {
    Image img(kMonW, kMonH);
    for (int y = 0; y < kMonH; ++y) {
        double edge = 29.0 + 1.6 * std::sin(y * 0.21 + 0.6) + 0.8 * std::sin(y * 0.57);
        if (y >= 25 && y <= 39) edge = std::min(edge, 29.6);
        for (int x = 0; x < kMonW; ++x) {
            double d = x + 0.5 - edge;  // > 0 over the hazard
            Col col = MonGrass(x, y, lava ? 302 : 303);
            if (lava && d > -6) col = Mix(col, Hex(0x6a5a20), Clamp01((d + 6) / 6) * 0.6);  // scorched
            if (d > -2 && d <= 0) col = lava ? Hex(0x2a1a12) : Mix(Hex(0x8a6a3a), Hex(0x6a4e2a), Hash01(x, y, 7));
            if (d > 0) {
                if (!lava) {
                    double depth = Clamp01(d / 22);
                    col = Mix(Hex(0x58b4ec), Hex(0x1a4eb4), depth);
                    // Ripples: short bright dashes riding on slow swells.
                    double swell = std::sin(y * 0.62 + 1.7 * std::sin(x * 0.19 + y * 0.05));
                    double broken = Noise(x, y, 5, 307);
                    if (swell > 0.82 && broken > 0.45 && d > 2) col = Mix(col, Hex(0xe8f8ff), 0.75);
                    else if (swell < -0.75) col = Shade(col, 0.86);
                    if (d < 2.5) col = Mix(Hex(0xd8f0ff), col, d / 2.5);  // foam at the bank
                } else {
                    // Crust plates on the melt, glowing along their seams.
                    double heat = Clamp01(d / 14);
                    double fx = x + 2 * Noise(x, y, 6, 304), fy = y + 2 * Noise(x, y, 6, 305);
                    double best = 99, second = 99;
                    int id = 0;
                    for (int j = -1; j <= 1; ++j)
                        for (int i = -1; i <= 1; ++i) {
                            int cx = int(std::floor(fx / 9)) + i, cy = int(std::floor(fy / 9)) + j;
                            double px = (cx + 0.15 + 0.7 * Hash01(cx, cy, 308)) * 9,
                                   py = (cy + 0.15 + 0.7 * Hash01(cx, cy, 309)) * 9;
                            double dd = std::hypot(fx - px, fy - py);
                            if (dd < best) second = best, best = dd, id = cx * 31 + cy;
                            else if (dd < second) second = dd;
                        }
                    col = Mix(Hex(0x6a1408), Hex(0xb83a0c), Hash01(id, 1, 310));
                    col = Mix(col, Hex(0xe0500e), heat * 0.45);
                    double seam = second - best;
                    double hot = 0.5 + 0.5 * Noise(x, y, 8, 311);
                    if (seam < 1.0) col = Mix(col, Mix(Hex(0xfff08a), Hex(0xff9a1c), seam), hot);
                    else if (seam < 2.2) col = Mix(Mix(Hex(0xff6a12), col, (seam - 1.0) / 1.2), col, 1 - hot);
                    if (d < 2) col = Mix(Hex(0x1a0804), col, d / 2);
                }
            }
            img.at(x, y) = col;
        }
    }
    if (!lava) {
        // A lily pad in the far corner and a couple of its flowers.
        auto pad = [&](double cx, double cy, double r, bool flower) {
            FillEllipse(img, cx + 0.8, cy + 0.9, r, r * 0.72, Hex(0x12387a));
            FillEllipse(img, cx, cy, r, r * 0.72, Hex(0x3c9430));
            FillEllipse(img, cx - r * 0.25, cy - r * 0.2, r * 0.55, r * 0.4, Hex(0x62b848));
            FillPolygon(img, {{cx, cy}, {cx + r + 0.5, cy - r * 0.45}, {cx + r + 0.5, cy + r * 0.15}}, Hex(0x2a68b8));
            if (flower) {
                FillCircle(img, cx - 1.2, cy - 0.8, 1.9, Hex(0xff8cc8));
                FillCircle(img, cx - 1.4, cy - 1.1, 1.0, Hex(0xffe0f0));
                img.set(int(cx - 1.2), int(cy - 0.4), Hex(0xffe040));
            }
        };
        pad(69.5, 12.5, 5.5, true);
        pad(74.5, 50.5, 4.5, false);
        pad(58.5, 52.5, 3.0, false);
    } else {
        // Bubbles bursting on the surface.
        const double bub[][3] = {{62.5, 14.5, 2.2}, {71.5, 43.5, 1.8}, {48.5, 52.5, 1.4}, {77.5, 27.5, 1.2}};
        for (auto& b : bub) {
            FillCircle(img, b[0], b[1], b[2], Hex(0xffd050));
            FillCircle(img, b[0] - 0.4, b[1] - 0.4, b[2] * 0.55, Hex(0xfff8c0));
        }
    }
    Television(img);
    return img;
}

// ---- the ball ----

Indexed Small(int w, int h) {
    Indexed b;
    b.w = w;
    b.h = h;
    b.palette = StandardColours();
    b.px.assign(size_t(w) * h, std16::Black);
    return b;
}

Indexed Ball() {
    Indexed b = Small(5, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            b.px[size_t(y) * 5 + x] = ((x == 0 || x == 4) && (y == 0 || y == 4)) ? std16::Silver : std16::White;
    return b;
}

// The monitor's ball, whole and then sinking: each frame smaller and darker.
Indexed BallFrame(int frame) {
    Indexed b = Small(11, 11);
    const double r = 5.6 - frame * 1.05;
    const double cx = 5.5, cy = 5.5 + frame * 0.35;
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x) {
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            double d = std::sqrt(dx * dx + dy * dy);
            if (d > r) continue;
            double lit = -(dx + dy) / (r * 1.4) + 0.25;  // light from the upper left
            uint8_t c;
            switch (frame) {
                case 0:
                    c = lit > -0.35 ? std16::White : std16::Silver;
                    if (d > r - 0.9 && lit < -0.1) c = std16::Gray;
                    // Dimples: a sparse diagonal lattice in the lit part.
                    if (c == std16::White && (x + 2 * y) % 5 == 0 && (x + y) % 2 == 0 && d < r - 1.2) c = std16::Silver;
                    break;
                case 1: c = lit > 0.55 ? std16::White : lit > -0.45 ? std16::Silver : std16::Gray; break;
                case 2: c = lit > 0.45 ? std16::Silver : std16::Gray; break;
                default: c = std16::Gray; break;
            }
            b.px[size_t(y) * 11 + x] = c;
        }
    return b;
}

}  // namespace

void MakeHoles(Output& out) {
    std::vector<Course> courses;
    std::vector<Image> pics;
    std::vector<Mask> letterings;
    for (int h = 0; h < 5; ++h) {
        courses.push_back(Layout(h));
        Mask m;
        pics.push_back(Paint(courses.back(), m));
        letterings.push_back(m);
    }
    const std::vector<RGB> table = SharedTable(pics, courses, letterings);
    const char* names[] = {"Hole4bmp", "Hole5bmp", "Hole6bmp", "Hole8bmp", "Hole9bmp"};
    for (int h = 0; h < 5; ++h)
        out.bitmap(names[h], Reduce(pics[size_t(h)], courses[size_t(h)], letterings[size_t(h)], table));

    out.bitmap("Ball", Ball());
    out.bitmap("HoleAnimBack", To256(HoleBack()));
    out.bitmap("WaterAnimBack", To256(HazardBack(false)));
    out.bitmap("LavaAnimBack", To256(HazardBack(true)));
    for (int k = 0; k < 4; ++k) out.bitmap("BallAnim" + std::to_string(k + 1), BallFrame(k));
}

}  // namespace art
