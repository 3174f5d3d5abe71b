// Small pieces: check boxes and option buttons, the power-meter segments, the aiming
// dial's ball and marker, and the background pattern of the main window.
#include <cmath>

#include "controls_kit.h"

namespace art::controls {

namespace {

// Distance of every pixel of a shape from its outside, counted in rings of 4-neighbour
// steps (0 on the outline); -1 outside.
struct Rings {
    int w, h;
    std::vector<int> r;
    int at(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? -1 : r[size_t(y) * w + x]; }
    // Square rings: pixels whose right or lower neighbour lies further out face away from
    // the light. Round ones split along the diagonal.
    bool round = false;
    bool shadowSide(int x, int y) const {
        if (round) return x + y > w - 1 || (x + y == w - 1 && x > y);
        const int me = at(x, y);
        return at(x + 1, y) < me || at(x, y + 1) < me;
    }
};

Rings RingsOf(int w, int h, const std::vector<bool>& inside) {
    Rings g{w, h, std::vector<int>(size_t(w) * h, -1), false};
    for (size_t i = 0; i < inside.size(); ++i)
        if (inside[i]) g.r[i] = 1000;
    for (int pass = 0, changed = 1; changed; ++pass) {
        changed = 0;
        std::vector<int> next = g.r;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int& v = next[size_t(y) * w + x];
                if (v != 1000) continue;
                const int lowest =
                    std::min(std::min(g.at(x - 1, y), g.at(x + 1, y)), std::min(g.at(x, y - 1), g.at(x, y + 1)));
                if (lowest == pass - 1) {
                    v = pass;
                    changed = 1;
                }
            }
        g.r = next;
    }
    return g;
}

std::vector<bool> Square(int n) { return std::vector<bool>(size_t(n) * n, true); }

// A round button filling its 16 x 16 picture.
std::vector<bool> Disc(int n) {
    std::vector<bool> m(size_t(n) * n);
    const double c = n / 2.0, r = n / 2.0 - 0.3;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) m[size_t(y) * n + x] = std::hypot(x + 0.5 - c, y + 0.5 - c) <= r;
    return m;
}

// Off: a raised dark-green button. On: a sunken bright-green one.
Image Toggle(const std::vector<bool>& shape, bool round, bool on) {
    const int n = 16;
    Image img(n, n, kSilver);
    Rings g = RingsOf(n, n, shape);
    g.round = round;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int r = g.at(x, y);
            if (r < 0) continue;
            const bool dark = g.shadowSide(x, y);
            Col c;
            if (!on) {
                if (r == 0) c = kBlack;
                else if (r == 1) c = dark ? kBlack : kLime;
                else c = kGreen;
            } else {
                if (r == 0) c = dark ? kWhite : kGray;
                else if (r == 1) c = dark ? kSilver : kBlack;
                else if (r == 2) c = dark ? kLime : kGreen;
                else c = kLime;
            }
            img.set(x, y, c);
        }
    return img;
}

// A lit segment glows: lime with a yellow top row. A dark one is plain green. Both sit in
// a black edge so the 1-pixel gaps between them stay crisp.
// An unlit segment is green woven with black so that it reads as dark next to a lit one;
// plain green was too close to lime on the bars.
Image MeterSegment(bool lit) {
    Image img(24, 4, kBlack);
    if (lit) {
        HLine(img, 1, 22, 1, kYellow);
        HLine(img, 1, 22, 2, kLime);
    } else {
        for (int x = 1; x <= 22; ++x) {
            img.set(x, 1, x % 2 ? kGreen : kBlack);
            img.set(x, 2, kGreen);
        }
    }
    return img;
}

}  // namespace

void MakeSmallControls(Output& out) {
    Store(out, "Checkbtup", Toggle(Square(16), false, false));
    Store(out, "Checkbtdn", Toggle(Square(16), false, true));
    Store(out, "Optbtup", Toggle(Disc(16), true, false));
    Store(out, "Optbtdn", Toggle(Disc(16), true, true));
    Store(out, "Meterlt", MeterSegment(true));
    Store(out, "Meterdk", MeterSegment(false));

    // The dial ball sits off the picture's centre, on the middle of the marker ring; the
    // markers drawn and erased around it overlap its picture everywhere else.
    Image ball(11, 11, kSilver);
    Sprite(ball, 3, 2,
           {
               "..ddd..",
               ".dwwwd.",
               "dwwwwsd",
               "dwwwwsd",
               "dwwwssd",
               ".dsssd.",
               "..ddd..",
           });
    Store(out, "DirBall", ball);

    Image marker(15, 12, kSilver);
    Sprite(marker, 5, 4,
           {
               ".ggg.",
               "gwllg",
               "glllg",
               "glllg",
               ".ggg.",
           });
    Store(out, "DirObj", marker);
    Store(out, "DirNull", Image(15, 12, kSilver));

    Image brush(8, 8, kSilver);
    Sprite(brush, 0, 0,
           {
               "........",
               ".d......",
               "..w.....",
               "........",
               "........",
               ".....d..",
               "......w.",
               "........",
           });
    Store(out, "BrackleBrush", brush);
}

}  // namespace art::controls
