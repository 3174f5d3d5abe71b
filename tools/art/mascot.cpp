// The maker's mascot (the word "Tolvane" with a pair of eyes peeking over it) in the
// thirteen frames of its opening and idle animation, and the title pictures around it.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "output.h"
#include "paint.h"

namespace art {

namespace {

const Col kPanel(192, 192, 192);

// Lettering whose ink is fitted exactly to the box (bx, by, bw, bh), stretched as needed
// and leaning by `slant` (pixels to the right per pixel up). It is rendered eight times
// larger and averaged down, so the stretch stays smooth.
struct Lettering {
    std::vector<double> mask;
    TextStyle style;  // the large rendering's
    double originX = 0, scale = 0, foot = 0, slant = 0;
    // Where a point of the large rendering (pen origin at 0, foot of the box at `y`) lands.
    double X(double hx, double y) const { return originX + hx * scale + slant * (foot - y); }
};

Lettering FitText(int W, int H, const std::string& text, Face face, double bx, double by, double bw, double bh,
                  double slant = 0, double tracking = 0) {
    const int k = 8;
    Lettering L;
    TextStyle st{face, bh * k, Col(0, 0, 0)};
    st.tracking = tracking * k;
    TextBox m = Measure(text, st);
    st.size *= bh * k / m.height();
    m = Measure(text, st);
    const int pad = 2, hw = m.width() + 2 * pad, hh = m.height() + 2 * pad;
    std::vector<double> hi = TextMask(hw, hh, text, -m.x0 + pad, -m.y0 + pad, st);
    const double sx = m.width() / bw, sy = m.height() / bh;
    L.style = st;
    L.scale = 1 / sx;
    L.originX = bx - m.x0 / sx;
    L.foot = by + bh;
    L.slant = slant;
    L.mask.assign(size_t(W) * H, 0.0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            double s = 0;
            // 6x6 samples per pixel, each looked up in the large rendering.
            for (int j = 0; j < 6; ++j)
                for (int i = 0; i < 6; ++i) {
                    double py = y + (j + 0.5) / 6, px = x + (i + 0.5) / 6;
                    px -= slant * (L.foot - py);
                    double hx = (px - bx) * sx + pad, hy = (py - by) * sy + pad;
                    int ix = int(std::floor(hx)), iy = int(std::floor(hy));
                    if (ix >= 0 && iy >= 0 && ix < hw && iy < hh) s += hi[size_t(iy) * hw + ix];
                }
            L.mask[size_t(y) * W + x] = s / 36;
        }
    return L;
}

// Coverage of any shape given as an inside test, 6x6 samples a pixel.
template <class F>
std::vector<double> ShapeMask(int W, int H, F inside) {
    std::vector<double> out(size_t(W) * H, 0.0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int n = 0;
            for (int j = 0; j < 6; ++j)
                for (int i = 0; i < 6; ++i)
                    if (inside(x + (i + 0.5) / 6, y + (j + 0.5) / 6)) ++n;
            out[size_t(y) * W + x] = n / 36.0;
        }
    return out;
}

// Paints colour fn(x, y) through a mask.
template <class F>
void PaintMaskFn(Image& img, const std::vector<double>& mask, F colour, int dx = 0, int dy = 0) {
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            int sx = x - dx, sy = y - dy;
            if (sx < 0 || sy < 0 || sx >= img.w || sy >= img.h) continue;
            double a = mask[size_t(sy) * img.w + sx];
            if (a > 0) img.blend(x, y, colour(x, y), std::min(1.0, a));
        }
}

// One table for a set of pictures, so that equal colours get equal indexes in every one of
// them, with the panel grey, black and white kept exact.
std::vector<RGB> SharedTable(const std::vector<const Image*>& imgs) {
    std::vector<RGB> pal = {kPanel.rgb(), RGB{0, 0, 0}, RGB{255, 255, 255}, RGB{128, 128, 128}};
    std::vector<RGB> cut = MedianCut(imgs, 256 - int(pal.size()));
    for (const RGB& c : cut)
        if (std::find(pal.begin(), pal.end(), c) == pal.end()) pal.push_back(c);
    while (pal.size() < 256) pal.push_back(RGB{0, 0, 0});
    return pal;
}

Indexed Reduce(const Image& img) { return ToPalette(img, SharedTable({&img}), {}, false); }

// ---- The mascot ----

constexpr int MW = 164, MH = 38;

enum class Eyes { None, PatchLight, PatchDark, Closed, Half, Open };

struct Look {
    double ink;  // 0 = absent, 1 = full black
    Eyes eyes;
    double glint;  // height of the light band, -1 for none
    bool trace;    // the last bit of light at the foot of the T
};

// A pair of cartoon eyes: centres and radii of the whites, and the outline's width.
struct EyePair {
    double ex[2], ey, rx, ry, ol;
};

struct MascotParts {
    std::vector<double> word;
    EyePair eyes{{103.5, 115.5}, 10.0, 5.5, 7.6, 1.3};
    double footX = 0, footY = 0;  // the foot of the T, where the last light lingers
};

const MascotParts& Parts() {
    static const MascotParts p = [] {
        MascotParts m;
        m.word = FitText(MW, MH, "Tolvane", Face::Brush, 9, 5, 146, 31).mask;
        // The lowest well-inked row left of the o holds the foot of the T's stem.
        for (int y = MH - 1; y >= 0 && m.footX == 0; --y) {
            double sx = 0, n = 0;
            for (int x = 0; x < 30; ++x)
                if (m.word[size_t(y) * MW + x] > 0.6) sx += x + 0.5, ++n;
            if (n) m.footX = sx / n, m.footY = y + 0.5;
        }
        return m;
    }();
    return p;
}

bool InEllipse(double x, double y, double cx, double cy, double rx, double ry) {
    double u = (x - cx) / rx, v = (y - cy) / ry;
    return u * u + v * v <= 1;
}

void PaintEyes(Image& img, const EyePair& P, Eyes eyes) {
    if (eyes == Eyes::None) return;
    const int W = img.w, H = img.h;
    const double ol = P.ol, k = P.rx / 5.5;
    auto outer = ShapeMask(W, H, [&](double x, double y) {
        return InEllipse(x, y, P.ex[0], P.ey, P.rx + ol, P.ry + ol) ||
               InEllipse(x, y, P.ex[1], P.ey, P.rx + ol, P.ry + ol);
    });
    if (eyes == Eyes::PatchLight || eyes == Eyes::PatchDark) {
        PaintMask(img, outer, eyes == Eyes::PatchLight ? Col(160, 160, 166) : Col(104, 104, 112));
        return;
    }
    PaintMask(img, outer, Col(0, 0, 0));
    // Where the lid has come down to (top of the eye = 0, bottom = 1).
    const double lid = eyes == Eyes::Open ? -1 : eyes == Eyes::Half ? 0.5 : 1.01;
    for (int e = 0; e < 2; ++e) {
        const double cx = P.ex[e], cy = P.ey, top = cy - P.ry, lidY = top + lid * 2 * P.ry;
        auto white = ShapeMask(W, H, [&](double x, double y) { return InEllipse(x, y, cx, cy, P.rx, P.ry); });
        // The white, a little shaded towards the lower right so it reads as round.
        PaintMaskFn(img, white, [&](int x, int y) {
            double d = std::hypot((x + 0.5 - cx + 1.5 * k) / P.rx, (y + 0.5 - cy + 2.0 * k) / P.ry);
            return Mix(Col(255, 255, 255), Col(196, 200, 214), std::clamp((d - 0.9) / 0.9, 0.0, 1.0));
        });
        if (lid < 1) {
            // Looking down and to the right, towards what the maker presents.
            const double px = cx + 1.3 * k, py = cy + 1.9 * k;
            auto pupil = ShapeMask(W, H, [&](double x, double y) {
                return InEllipse(x, y, px, py, 2.7 * k, 3.7 * k) && InEllipse(x, y, cx, cy, P.rx, P.ry);
            });
            PaintMask(img, pupil, Col(0, 0, 0));
            if (k > 0.7) img.blend(int(px - 1.2), int(py - 1.5), Col(255, 255, 255), 0.9);
        }
        if (lid > 0) {
            // The lid: pale and shaded, down to lidY, with a firm lash line at its edge.
            auto lidMask = ShapeMask(W, H, [&](double x, double y) {
                double sag = 1.2 * (1 - std::pow((x - cx) / P.rx, 2));  // the edge bows down a little
                return InEllipse(x, y, cx, cy, P.rx, P.ry) && y < lidY + sag;
            });
            PaintMaskFn(img, lidMask, [&](int, int y) {
                return Mix(Col(214, 208, 222), Col(150, 142, 170), std::clamp((y + 0.5 - top) / (2 * P.ry), 0.0, 1.0));
            });
        }
    }
    if (lid > 0) {
        for (int e = 0; e < 2; ++e) {
            const double cx = P.ex[e], cy = P.ey, lidY = cy - P.ry + std::min(lid, 0.66) * 2 * P.ry;
            auto lash = ShapeMask(W, H, [&](double x, double y) {
                double t = (x - cx) / (P.rx + 0.6);
                if (std::abs(t) > 1) return false;
                double edge = lidY + 1.2 * (1 - t * t);
                return std::abs(y - edge) < 0.75;
            });
            PaintMask(img, lash, Col(0, 0, 0));
            if (eyes == Eyes::Closed)
                for (double t : {-0.55, 0.0, 0.55}) {
                    double x = cx + t * (P.rx + 0.6), y = lidY + 1.2 * (1 - t * t);
                    AALine(img, {x, y}, {x + t * 1.2, y + 1.8}, 0.9, Col(0, 0, 0));
                }
        }
    }
}

Image MascotFrame(const Look& look) {
    const MascotParts& P = Parts();
    Image img(MW, MH, kPanel);
    PaintEyes(img, P.eyes, look.eyes);
    if (look.ink > 0) {
        // A soft shadow first, then the ink with a faint blue-black sheen at the top.
        PaintMask(img, P.word, Mix(kPanel, Col(120, 120, 128), look.ink), 1, 1);
        PaintMaskFn(img, P.word, [&](int x, int y) {
            Col ink = Mix(Hex(0x22264a), Hex(0x04040a), std::clamp((y - 4) / 18.0, 0.0, 1.0));
            Col c = Mix(kPanel, ink, look.ink);
            double g = 0;
            if (look.glint >= 0) {
                // A band leaning up to the right, bright at its centre line.
                double d = (y + 0.5) - (look.glint - 0.08 * (x - 82));
                double w = look.glint > 20 && look.glint < 28 ? 0.9 : 1.7;
                g = 0.9 * std::exp(-d * d / (w * w));
            }
            if (look.trace) {
                double d = std::hypot(x + 0.5 - P.footX, y + 0.5 - P.footY);
                g = std::max(g, 0.75 * std::clamp(1 - d / 3.2, 0.0, 1.0));
            }
            return Mix(c, Col(255, 250, 212), g);
        });
    }
    return img;
}

void MakeMascotFrames(Output& out) {
    const std::vector<std::pair<const char*, Look>> frames = {
        {"Tavlobmp1", {0, Eyes::None, -1, false}},          {"Tavlobmp2", {0.14, Eyes::None, -1, false}},
        {"Tavlobmp3", {0.42, Eyes::PatchLight, -1, false}}, {"Tavlobmp4", {0.72, Eyes::PatchDark, -1, false}},
        {"Tavlobmp5", {1, Eyes::Closed, -1, false}},        {"Tavlobmp7", {1, Eyes::Half, -1, false}},
        {"Tavlobmp9", {1, Eyes::Open, -1, false}},          {"Tavlobmp10", {1, Eyes::Open, 6, false}},
        {"Tavlobmp11", {1, Eyes::Open, 12, false}},         {"Tavlobmp12", {1, Eyes::Open, 18, false}},
        {"Tavlobmp13", {1, Eyes::Open, 24, false}},         {"Tavlobmp14", {1, Eyes::Open, 32, false}},
        {"Tavlobmp15", {1, Eyes::Open, -1, true}},
    };
    std::vector<Image> imgs;
    for (auto& f : frames) imgs.push_back(MascotFrame(f.second));
    std::vector<const Image*> ptrs;
    for (auto& i : imgs) ptrs.push_back(&i);
    const std::vector<RGB> table = SharedTable(ptrs);
    for (size_t i = 0; i < frames.size(); ++i) out.bitmap(frames[i].first, ToPalette(imgs[i], table, {}, false));
}

// ---- "presents" ----

void MakePresents(Output& out) {
    Image img(51, 14, kPanel);
    auto word = FitText(51, 14, "presents", Face::SerifBold, 4, 1.5, 44, 11, 0.2).mask;
    PaintMask(img, word, Col(250, 250, 250), 1, 1);
    PaintMask(img, word, Col(40, 40, 48));
    out.bitmap("Presentsbmp", Reduce(img));
}

// ---- The game's title ----

// A golf ball: a white sphere in a thin dark rim, with a few soft dimples.
void GolfBall(Image& img, double cx, double cy, double r) {
    FillCircle(img, cx, cy, r + 0.8, Col(70, 72, 84));
    Sphere(img, cx, cy, r, Col(226, 228, 234), Col(255, 255, 255));
    if (r < 4) return;
    for (int j = -1; j <= 2; ++j)
        for (int i = -2; i <= 2; ++i) {
            double x = cx + (i + 0.5 * (j & 1)) * r * 0.42, y = cy + j * r * 0.4;
            double d = std::hypot(x - cx, y - cy) / r;
            if (d > 0.78 || (x < cx && y < cy)) continue;  // the lit side shows none
            FillCircle(img, x, y, r * 0.11, Col(176, 180, 192));
        }
}

// A pennant on a pole, the pole's foot at (x, y), waving to the right.
void Flag(Image& img, double x, double y, double pole, double size, double lean) {
    const double tx = x + lean * pole, ty = y - pole;
    AALine(img, {x, y}, {tx, ty}, 1.2, Col(40, 40, 44));
    std::vector<Pt> cloth;
    for (int i = 0; i <= 8; ++i) {
        double t = i / 8.0;
        cloth.push_back({tx + 0.8 + t * size * 1.5, ty + 0.2 + t * size * 0.42 + std::sin(t * 3.1) * size * 0.12});
    }
    for (int i = 8; i >= 0; --i) {
        double t = i / 8.0;
        cloth.push_back({tx + 0.8 + t * size * 1.5 - lean * size * (1 - t) * 0.9,
                         ty + size - t * size * 0.5 + std::sin(t * 3.1) * size * 0.12});
    }
    std::vector<Pt> dark = cloth;
    for (auto& p : dark) p.x += 0.7, p.y += 0.7;
    FillPolygon(img, dark, Col(90, 0, 0));
    FillPolygon(img, cloth, Col(228, 24, 24));
}

// "Brackle" in chunky leaning letters, yellow into green, with a dark outline, a solid
// extrusion and a shadow, fitted to the box; a little flag grows out of its "l".
void PaintLogo(Image& img, double bx, double by, double bw, double bh, int depth, bool flag) {
    const int W = img.w, H = img.h;
    const double slant = 0.16;
    Lettering L = FitText(W, H, "Brackle", Face::SansBold, bx, by, bw, bh, slant, bh * 0.02);
    auto rim = Dilate(L.mask, W, H, 1);
    if (flag) {
        const double lx = Measure("Brack", L.style).advance + Measure("l", L.style).x0;
        const double lw = Measure("l", L.style).width();
        Flag(img, L.X(lx + lw / 2, by), by + 1, by - 1.5, bh * 0.19, slant);
    }
    {
        std::vector<double> shadow = rim;
        for (double& v : shadow) v *= 0.5;
        PaintMask(img, shadow, Col(0, 0, 16), depth + 1, depth + 2);
    }
    for (int d = depth; d >= 1; --d) PaintMask(img, rim, Mix(Col(28, 96, 36), Col(8, 44, 16), double(d) / depth), d, d);
    PaintMask(img, rim, Col(10, 48, 20));
    PaintMaskFn(img, L.mask, [&](int, int y) {
        double t = std::clamp((y + 0.5 - by) / bh, 0.0, 1.0);
        return t < 0.45 ? Mix(Hex(0xfff27a), Hex(0xc8ec3c), t / 0.45)
                        : Mix(Hex(0x7cd23a), Hex(0x1c8a2c), (t - 0.45) / 0.55);
    });
}

void MakeTitle(Output& out) {
    Image img(164, 50, kPanel);
    FillEllipse(img, 152, 45, 8.5, 2.2, Col(150, 150, 156));
    PaintLogo(img, 3, 13, 130, 30, 3, true);
    GolfBall(img, 151.5, 37, 7.2);
    out.bitmap("Titlebmp", Reduce(img));
}

// ---- The start-up splash ----

void Cloud(Image& img, double x, double y, double s) {
    const Col shade(206, 222, 240), white(252, 252, 255);
    for (auto [dx, dy, r] : {std::tuple{-1.0, 0.6, 0.55}, {-0.3, 0.0, 0.75}, {0.55, 0.3, 0.6}, {1.1, 0.7, 0.42}})
        FillEllipse(img, x + dx * s, y + dy * s + 0.6, r * s * 1.1, r * s * 0.8, shade);
    for (auto [dx, dy, r] : {std::tuple{-1.0, 0.5, 0.55}, {-0.3, -0.1, 0.75}, {0.55, 0.2, 0.6}, {1.1, 0.6, 0.42}})
        FillEllipse(img, x + dx * s, y + dy * s, r * s * 1.1, r * s * 0.8, white);
}

// A little windmill, its base at (x, y), its sails turning about (x, y - h).
void Windmill(Image& img, double x, double y, double h) {
    const double w = h * 0.42;
    FillPolygon(img,
                {{x - w / 2 - 0.8, y + 0.5},
                 {x + w / 2 + 0.8, y + 0.5},
                 {x + w * 0.32 + 0.8, y - h * 0.78},
                 {x - w * 0.32 - 0.8, y - h * 0.78}},
                Col(60, 30, 20));
    FillPolygon(img, {{x - w / 2, y}, {x + w / 2, y}, {x + w * 0.32, y - h * 0.78}, {x - w * 0.32, y - h * 0.78}},
                Col(226, 64, 48));
    // Light stripes and a dark door.
    for (double t : {0.3, 0.6}) FillRect(img, int(x - w / 2 + 1), int(y - h * t), int(w - 1), 1, Col(250, 236, 214));
    FillRoundRect(img, x - 1.8, y - 5, 3.6, 5, 1.5, Col(70, 34, 22));
    FillPolygon(img, {{x - w * 0.42, y - h * 0.76}, {x + w * 0.42, y - h * 0.76}, {x, y - h * 1.06}}, Col(90, 52, 40));
    const double hx = x, hy = y - h * 0.84;
    for (int k = 0; k < 4; ++k) {
        double a = 0.5 + k * 1.5708, ca = std::cos(a), sa = std::sin(a);
        auto P = [&](double u, double v) { return Pt{hx + ca * u - sa * v, hy + sa * u + ca * v}; };
        FillPolygon(img, {P(1.5, -1.0), P(h * 0.62, -1.8), P(h * 0.62, 1.8), P(1.5, 1.0)}, Col(70, 50, 36));
        FillPolygon(img, {P(2.5, -0.4), P(h * 0.58, -1.2), P(h * 0.58, 1.2), P(2.5, 0.4)}, Col(246, 238, 220));
    }
    FillCircle(img, hx, hy, 1.4, Col(40, 30, 24));
}

void MakeSplash(Output& out) {
    const int W = 150, H = 160;
    Image img(W, H, kPanel);
    const int skyBottom = 84, stripTop = 128;
    VGradient(img, 3, 3, W - 6, skyBottom - 3, Hex(0x4f8fe0), Hex(0xc4e2fa));
    Cloud(img, 30, 50, 7);
    Cloud(img, 118, 60, 5.5);
    // Far hills on the horizon.
    FillShape(
        img, [&](double x, double y) { return y > 76 - 6 * std::sin(x * 0.05 + 0.6) - 3 * std::sin(x * 0.13); },
        Hex(0x5aa04a), 3, 60, W - 4, skyBottom);
    FillShape(
        img, [&](double x, double y) { return y > 81 - 4 * std::sin(x * 0.07 + 2.2); }, Hex(0x3f8a3a), 3, 70, W - 4,
        skyBottom + 2);
    Windmill(img, 30, 86, 26);
    // The course: rough grass, then the green in its wooden border.
    VGradient(img, 3, skyBottom, W - 6, stripTop - skyBottom, Hex(0x4c9a32), Hex(0x2e7a22));
    const std::vector<Pt> rim = {{12, 128}, {46, 88}, {139, 88}, {142, 128}};
    FillPolygon(img, rim, Hex(0x8a5a2c));
    const std::vector<Pt> green = {{16, 128}, {48.5, 90.5}, {136.5, 90.5}, {138.8, 128}};
    FillPolygon(img, green, Hex(0x54c23e));
    // Mown stripes across the green.
    for (int y = 91; y < 128; ++y)
        for (int x = 10; x < 146; ++x) {
            Col& c = img.at(x, y);
            if (std::abs(c.g - 194) > 1 || std::abs(c.r - 84) > 1) continue;
            double band = std::fmod((x - 0.9 * (y - 90)) / 14.0 + 100, 2.0);
            if (band < 1) c = Hex(0x62cc48);
        }
    HLine(img, 46, 138, 88, Hex(0xb58450));
    // The cup, the flag in it, and the ball on its way.
    FillEllipse(img, 104, 103, 5, 1.8, Col(20, 40, 16));
    FillEllipse(img, 104, 103.6, 4, 1.2, Col(6, 14, 6));
    Flag(img, 104, 103.2, 40, 9, 0.0);
    for (int k = 0; k < 5; ++k) {
        double t = k / 5.0;
        FillCircle(img, 62 + t * 30, 121 - t * 15 + 4 * t * (1 - t), 0.8, Col(230, 248, 220));
    }
    FillEllipse(img, 57, 125.5, 4.5, 1.5, Col(40, 100, 34));
    GolfBall(img, 56, 121.5, 4.2);
    // The title over the sky.
    PaintLogo(img, 10, 11, 124, 28, 2, false);
    // The maker and the version on a grey strip.
    FillRect(img, 3, stripTop, W - 6, H - 3 - stripTop, kPanel);
    HLine(img, 3, W - 4, stripTop, Col(255, 255, 255));
    HLine(img, 3, W - 4, stripTop - 1, Col(64, 64, 64));
    // The mascot in small, its eyes behind the letters as on the title screen.
    PaintEyes(img, EyePair{{62, 68}, 139.4, 2.8, 3.8, 0.9}, Eyes::Open);
    auto maker = FitText(W, H, "Tolvane", Face::Brush, 14, 137, 74, 15).mask;
    PaintMask(img, maker, Col(128, 128, 128), 1, 1);
    PaintMaskFn(img, maker,
                [](int, int y) { return Mix(Hex(0x22264a), Hex(0x04040a), std::clamp((y - 137) / 9.0, 0.0, 1.0)); });
    TextStyle ver{Face::SansBold, 11, Col(0, 0, 128)};
    TextBox vb = Measure("1.0", ver);
    Text(img, "1.0", W - 16 - vb.x1, 149, ver);
    // The card's own frame: black, then a raised bevel.
    FrameRect(img, 0, 0, W, H, Col(0, 0, 0));
    Bevel(img, 1, 1, W - 2, H - 2, 2, Col(255, 255, 255), Col(128, 128, 128));
    out.bitmap("Firstbmp", Reduce(img));
}

}  // namespace

void MakeMascot(Output& out) {
    MakeMascotFrames(out);
    MakePresents(out);
    MakeTitle(out);
    MakeSplash(out);
}

}  // namespace art
