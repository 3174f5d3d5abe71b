// The main window's panel pictures: the scorecard, the totals, the course's name plate,
// the hole-number flag and the little television with its lights and level meter.
// The game draws digits and lights straight into these pictures, so every cell it
// fills is laid out here to the pixel and painted in the exact colour it expects.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "output.h"
#include "paint.h"

namespace art {

namespace {

const Col kGrey(192, 192, 192), kWhite(255, 255, 255), kDark(128, 128, 128), kBlack(0, 0, 0);
const Col kInk(20, 36, 170), kInkShadow(0, 0, 72);  // captions: blue script

// The printed parts of the card: a golf-club green, so that the blue "handwritten"
// digits stand apart from the print.
const Col kPrint(0, 84, 40), kBand(18, 120, 56), kBandDark(0, 84, 36), kRule(170, 200, 172), kTint(230, 243, 224);

// Every 256-colour picture keeps black, the two greys and white exact: the game paints
// over them with stock brushes and its own white digit cells.
Indexed Reduce(const Image& img) {
    std::vector<RGB> pal = {kBlack.rgb(), kDark.rgb(), kGrey.rgb(), kWhite.rgb()};
    for (RGB c : MedianCut({&img}, 252))
        if (std::find(pal.begin(), pal.end(), c) == pal.end()) pal.push_back(c);
    while (pal.size() < 256) pal.push_back(RGB{0, 0, 0});
    return ToPalette(img, pal, {}, false);
}

Pt InkOrigin(const std::string& text, const TextStyle& st, double cx, double cy) {
    TextBox b = Measure(text, st);
    return {std::round(cx - (b.x0 + b.x1) / 2.0), std::round(cy - (b.y0 + b.y1) / 2.0)};
}

// Blue script with a darker shadow down and to the right, like every caption of the game.
void Caption(Image& img, const std::string& text, double cx, double cy, double size) {
    TextStyle st{Face::ScriptBold, size, kInk};
    Pt o = InkOrigin(text, st, cx, cy);
    std::vector<double> m = TextMask(img.w, img.h, text, o.x, o.y, st);
    PaintMask(img, m, kInkShadow, 1, 1);
    PaintMask(img, m, kInk);
}

void PrintCentred(Image& img, const std::string& text, double cx, double cy, const TextStyle& st) {
    Pt o = InkOrigin(text, st, cx, cy);
    Text(img, text, o.x, o.y, st);
}

// The panel the card lies in: one pixel raised, like the window's own chrome.
void RaisedPanel(Image& img) {
    FillRect(img, 0, 0, img.w, img.h, kGrey);
    Bevel(img, 0, 0, img.w, img.h, 1, kWhite, kDark);
}

// A sheet of white paper with a green printed outline and a soft drop shadow.
void Paper(Image& img, int x, int y, int w, int h) {
    FillRect(img, x + 2, y + 2, w, h, Col(150, 150, 150));
    FillRect(img, x + w, y + 2, 1, 1, Mix(kGrey, Col(150, 150, 150), 0.5));
    FillRect(img, x + 2, y + h, 1, 1, Mix(kGrey, Col(150, 150, 150), 0.5));
    FillRect(img, x, y, w, h, kWhite);
    FrameRect(img, x, y, w, h, kPrint);
}

// Card geometry shared by the scorecard and the totals, so that their columns line up.
constexpr int kCardL = 12, kCardR = 137;  // outline columns
constexpr int kHoleR = 61, kParR = 89;    // rules right of the hole and par columns
constexpr int kParCell = 70, kScoreCell = 108, kFirstCell = 44, kPitch = 14;

void Scorecard(Output& out) {
    Image img(150, 175);
    RaisedPanel(img);
    Caption(img, "Scorecard", 75, 14, 23);

    const int top = 27, bottom = 168;
    Paper(img, kCardL, top, kCardR - kCardL + 1, bottom - top + 1);
    // Pale label column.
    FillRect(img, kCardL + 1, 43, kHoleR - kCardL - 1, bottom - 43, kTint);
    // Header band with the column heads.
    VGradient(img, kCardL + 1, top + 1, kCardR - kCardL - 1, 14, kBand, kBandDark);
    HLine(img, kCardL + 1, kCardR - 1, 42, kPrint);
    for (int x : {kHoleR, kParR}) {
        VLine(img, x, top + 2, 41, Mix(kBand, kWhite, 0.35));
        VLine(img, x, 43, bottom - 1, kRule);
    }
    // Column heads share one baseline; only their width is centred.
    TextStyle head{Face::SansBold, 9, Col(255, 255, 240)};
    auto headAt = [&](const std::string& t, double cx) {
        TextBox b = Measure(t, head);
        Text(img, t, std::round(cx - (b.x0 + b.x1) / 2.0), 39, head);
    };
    headAt("HOLE", (kCardL + kHoleR) / 2.0 + 0.5);
    headAt("PAR", kParCell + 5);
    headAt("SCORE", kScoreCell + 5);

    TextStyle num{Face::SansBold, 10, kWhite};
    for (int r = 1; r <= 9; ++r) {
        const int y = kFirstCell + kPitch * (r - 1);
        if (r < 9) HLine(img, kCardL + 1, kCardR - 1, y + 12, kRule);
        const double cx = (kCardL + kHoleR) / 2.0 + 0.5, cy = y + 5.5;
        FillCircle(img, cx, cy, 5.6, kBand);
        PrintCentred(img, std::to_string(r), cx, cy, num);
    }
    out.bitmap("Scorecardbmp", Reduce(img));
}

// A yellow pencil lying on the panel, tip to the left, centred on row cy.
void Pencil(Image& img, int x0, int x1, int cy) {
    const Col shadow(150, 150, 150);
    const int top = cy - 3, bot = cy + 3;
    // Shadow first, two pixels down.
    FillPolygon(img,
                {{x0 + 1.0, cy + 2.5},
                 {x0 + 12.0, top + 2.0},
                 {x1 + 1.0, top + 2.0},
                 {x1 + 1.0, bot + 3.0},
                 {x0 + 12.0, bot + 3.0}},
                shadow);
    const int woodR = x0 + 11, ferL = x1 - 15, ferR = x1 - 8;
    // Sharpened wood and the lead.
    FillPolygon(img, {{double(x0), cy + 0.5}, {woodR + 1.0, double(top)}, {woodR + 1.0, bot + 1.0}},
                Col(226, 186, 132));
    FillPolygon(img, {{double(x0), cy + 0.5}, {woodR + 1.0, cy + 0.5}, {woodR + 1.0, bot + 1.0}}, Col(196, 150, 96));
    FillPolygon(img, {{double(x0), cy + 0.5}, {x0 + 4.0, cy - 1.0}, {x0 + 4.0, cy + 2.0}}, Col(60, 60, 66));
    // Painted body with three facets.
    const Col facets[7] = {Col(255, 238, 150), Col(255, 226, 96), Col(246, 196, 30), Col(246, 196, 30),
                           Col(236, 176, 20),  Col(210, 146, 12), Col(160, 104, 8)};
    for (int j = 0; j < 7; ++j) HLine(img, woodR + 1, ferL - 1, top + j, facets[j]);
    // Scalloped paint edge where it was sharpened.
    for (int j = 0; j < 7; ++j) img.set(woodR + 1 - (j == 0 || j == 6 ? 0 : (j % 2)), top + j, facets[j]);
    // Ferrule and eraser.
    for (int x = ferL; x <= ferR; ++x) {
        const bool ridge = (x - ferL) % 3 == 2;
        for (int j = 0; j < 7; ++j) {
            const double t = j / 6.0;
            Col c = Mix(Col(236, 236, 236), Col(120, 124, 130), t);
            if (j == 1) c = kWhite;
            img.set(x, top + j, ridge ? Scale(c, 0.8) : c);
        }
    }
    FillRoundRect(img, ferR + 1 - 2, top, x1 - ferR + 1, 7, 2.5, Col(232, 120, 128));
    HLine(img, ferR + 1, x1 - 2, top + 1, Col(248, 170, 176));
    HLine(img, ferR + 1, x1 - 2, bot, Col(190, 80, 92));
}

void Totals(Output& out) {
    Image img(150, 85);
    RaisedPanel(img);
    Caption(img, "Totals", 75, 14, 23);

    const int top = 29, bottom = 58, split = 44;
    Paper(img, kCardL, top, kCardR - kCardL + 1, bottom - top + 1);
    FillRect(img, kCardL + 1, top + 1, kParR - kCardL - 1, bottom - top - 1, kTint);
    VLine(img, kParR, top + 1, bottom - 1, kRule);
    HLine(img, kCardL + 1, kCardR - 1, split, kRule);
    TextStyle label{Face::SansBold, 10, kPrint};
    Text(img, "Course Par", kCardL + 7, 40, label);
    Text(img, "Your Score", kCardL + 7, 55, label);

    Pencil(img, 24, 126, 72);
    out.bitmap("Totalsbmp", Reduce(img));
}

// Coverage (0..1) of a rounded rectangle, for shapes filled with shading rather than a colour.
std::vector<double> RoundMask(int w, int h, double x, double y, double rw, double rh, double r) {
    Image m(w, h, kBlack);
    FillRoundRect(m, x, y, rw, rh, r, kWhite);
    std::vector<double> cov(m.px.size());
    for (size_t i = 0; i < cov.size(); ++i) cov[i] = m.px[i].r / 255.0;
    return cov;
}

// A countersunk slotted screw.
void Screw(Image& img, double cx, double cy) {
    FillCircle(img, cx + 0.4, cy + 0.4, 3.0, Col(96, 62, 14));
    Sphere(img, cx, cy, 2.5, Col(224, 188, 104), Col(255, 250, 224));
    AALine(img, {cx - 1.8, cy + 1.3}, {cx + 1.8, cy - 1.3}, 1.0, Col(96, 62, 14));
}

// Engraved lettering: the cut is dark and its lower edge catches the light.
void Engrave(Image& img, const std::string& text, double x, double y, const TextStyle& st) {
    std::vector<double> m = TextMask(img.w, img.h, text, x, y, st);
    PaintMask(img, m, Col(255, 240, 190), 1, 1);
    PaintMask(img, m, st.colour);
}

void CourseName(Output& out) {
    Image img(150, 64, kGrey);
    const int x = 2, y = 3, w = 144, h = 57;
    // Drop shadow, then the rim and the brushed face.
    PaintMask(img, RoundMask(150, 64, x + 2, y + 2, w, h, 5), Col(140, 140, 140));
    PaintMask(img, RoundMask(150, 64, x, y, w, h, 5), Col(104, 68, 18));
    PaintMask(img, RoundMask(150, 64, x + 1, y + 1, w - 2, h - 2, 4), Col(255, 236, 170));
    PaintMask(img, RoundMask(150, 64, x + 2, y + 2, w - 3, h - 3, 3.5), Col(150, 104, 34));
    std::vector<double> face = RoundMask(150, 64, x + 2, y + 2, w - 4, h - 4, 3);
    for (int j = 0; j < img.h; ++j)
        for (int i = 0; i < img.w; ++i) {
            double a = face[size_t(j) * img.w + i];
            if (a <= 0) continue;
            double t = std::clamp((i - x) / double(w) * 0.45 + (j - y) / double(h) * 0.55, 0.0, 1.0);
            Col c = Mix(Col(246, 216, 124), Col(200, 150, 58), t);
            // A soft sheen across the middle and fine horizontal brushing.
            double sheen = std::exp(-std::pow((i - x) / double(w) - 0.35 - (j - y) / double(h) * 0.4, 2) / 0.02);
            double brush = Noise(i * 0.12, j * 1.0, 1.0, 77) - 0.5;
            c = Scale(c, 1.0 + 0.12 * sheen + 0.07 * brush);
            img.blend(i, j, c, a);
        }
    for (auto [sx, sy] : {std::pair{8.5, 9.5}, {141.5, 9.5}, {8.5, 53.5}, {141.5, 53.5}}) Screw(img, sx, sy);

    TextStyle name{Face::ScriptBold, 24, Col(92, 56, 10)};
    Pt o = InkOrigin("Tolvane Valley", name, 75, 22);
    Engrave(img, "Tolvane Valley", o.x, o.y, name);
    TextStyle links{Face::SerifBold, 10, Col(92, 56, 10), false, 2.5};
    Pt l = InkOrigin("LINKS", links, 75.5, 45);
    Engrave(img, "LINKS", l.x, l.y, links);
    const int ly = 45;
    for (auto [a, b] : {std::pair{22, 52}, {99, 129}}) {
        HLine(img, a, b, ly, Col(110, 72, 16));
        HLine(img, a, b, ly + 1, Col(255, 240, 190));
    }
    out.bitmap("CourseNamebmp", Reduce(img));
}

// The same sunken panel the window draws round the meters and the dial.
void SunkenPanel(Image& img, int x, int y, int w, int h) {
    const int R = x + w - 1, B = y + h - 1;
    HLine(img, x, R, y, kBlack);
    VLine(img, x, y, B, kBlack);
    HLine(img, x + 1, R, y + 1, kDark);
    VLine(img, x + 1, y + 1, B, kDark);
    HLine(img, x + 2, R - 1, y + 2, kDark);
    VLine(img, x + 2, y + 2, B - 1, kDark);
    HLine(img, x + 2, R, B, kWhite);
    VLine(img, R, y + 2, B, kWhite);
}

void Flash(Output& out) {
    Image img(58, 72, kGrey);
    SunkenPanel(img, 0, 0, 58, 72);
    Caption(img, "Hole", 21, 10, 17);
    // The white field the hole number is drawn into, sunk like an edit box.
    const int bx = 42, by = 5;
    HLine(img, bx - 2, bx + 11, by - 2, kDark);
    VLine(img, bx - 2, by - 2, by + 12, kDark);
    HLine(img, bx - 1, bx + 10, by - 1, kBlack);
    VLine(img, bx - 1, by - 1, by + 11, kBlack);
    HLine(img, bx - 1, bx + 11, by + 12, kWhite);
    VLine(img, bx + 11, by - 1, by + 12, kWhite);
    HLine(img, bx, bx + 10, by + 11, kGrey);
    VLine(img, bx + 10, by, by + 11, kGrey);
    FillRect(img, bx, by, 10, 11, kWhite);

    // A little window onto the green: sky, trees, the putting green and the flag.
    const int sx = 5, sy = 21, sw = 48, sh = 46;
    HLine(img, sx - 1, sx + sw, sy - 1, kDark);
    VLine(img, sx - 1, sy - 1, sy + sh, kDark);
    HLine(img, sx - 1, sx + sw, sy + sh, kWhite);
    VLine(img, sx + sw, sy - 1, sy + sh, kWhite);
    Image scene(sw, sh);
    VGradient(scene, 0, 0, sw, 24, Col(96, 160, 236), Col(200, 228, 252));
    // A soft cloud.
    FillEllipse(scene, 12, 8, 6, 2.2, Col(250, 252, 255));
    FillEllipse(scene, 16, 6.5, 4, 2.5, Col(250, 252, 255));
    // Tree line on the horizon.
    for (int x = 0; x < sw; ++x) {
        double hgt = 3 + 3.5 * Noise(x, 0, 4, 11) + 1.5 * Noise(x, 0, 1.5, 12);
        for (int yy = int(24 - hgt); yy < 26; ++yy) {
            double k = (yy - (24 - hgt)) / (hgt + 2);
            scene.set(x, yy, Mix(Col(40, 110, 50), Col(20, 70, 34), k));
        }
    }
    // Fairway, then the green as an oval seen at a slant.
    VGradient(scene, 0, 25, sw, sh - 25, Col(70, 160, 60), Col(40, 120, 40));
    for (int yy = 25; yy < sh; yy += 3)
        for (int x = 0; x < sw; ++x)
            if (((x + yy / 3 * 4) / 8) % 2) scene.blend(x, yy, Col(100, 180, 80), 0.25);
    FillEllipse(scene, 24.5, 36.5, 21, 7.5, Col(30, 100, 32));
    FillEllipse(scene, 24, 35.5, 20.5, 7, Col(110, 210, 80));
    FillEllipse(scene, 20, 34, 12, 3.5, Col(140, 226, 104));
    // Cup with its dark inside and a lit far rim.
    FillEllipse(scene, 30.5, 37.5, 3.6, 1.6, Col(20, 40, 16));
    HLine(scene, 28, 33, 36, Col(70, 130, 60));
    // The pin and its shadow on the green.
    AALine(scene, {31, 37.6}, {40, 40.5}, 1.0, Col(60, 150, 50));
    VLine(scene, 30, 5, 37, kWhite);
    VLine(scene, 31, 5, 37, Col(176, 176, 176));
    // The flag ripples to the right: lit on the crests, shaded in the troughs.
    for (int y = 3; y < 17; ++y)
        for (int x = 32; x < 48; ++x) {
            int n = 0;
            double shade = 0;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i) {
                    double px = x + (i + 0.5) / 4, py = y + (j + 0.5) / 4;
                    double u = (px - 32) / 14.5;
                    if (u < 0 || u > 1) continue;
                    double wave = 1.1 * std::sin(u * 5.0) * u;
                    double top = 5 + wave + 0.6 * u, bot = 14 + wave - 1.4 * u;
                    if (py < top || py > bot) continue;
                    ++n;
                    shade += std::cos(u * 5.0);
                }
            if (!n) continue;
            shade /= n;
            const Col red(222, 24, 24);
            Col c = shade > 0 ? Mix(red, Col(255, 92, 72), shade) : Mix(red, Col(150, 8, 14), -shade);
            scene.blend(x, y, c, n / 16.0);
        }
    scene.set(30, 4, Col(255, 220, 60));
    scene.set(31, 4, Col(210, 160, 20));
    img.blit(scene, sx, sy);
    out.bitmap("Flashbmp", Reduce(img));
}

// Places inside the monitor that the game paints over when it switches the lights.
constexpr int kScreenX = 9, kScreenY = 10, kScreenW = 82, kScreenH = 61;
constexpr int kPowerX = 86, kPowerY = 75, kVcrX = 85, kVcrY = 90, kMeterX = 49, kMeterY = 80;

// A little recess: dark on the top and left edges, lit on the bottom and right.
void Recess(Image& img, int x, int y, int w, int h, Col dark, Col light) {
    HLine(img, x, x + w - 1, y, dark);
    VLine(img, x, y, y + h - 1, dark);
    HLine(img, x + 1, x + w - 1, y + h - 1, light);
    VLine(img, x + w - 1, y + 1, y + h - 1, light);
}

void Monitor(Output& out) {
    Image img(100, 100, kGrey);
    const Col outline(22, 22, 26);

    // The video recorder the set stands on: brushed silver with a dark slot.
    const int vx = 4, vy = 88, vw = 92, vh = 12;
    FillRect(img, vx, vy, vw, vh, outline);
    VGradient(img, vx + 1, vy + 1, vw - 2, vh - 2, Col(214, 216, 222), Col(150, 152, 160));
    for (int j = vy + 1; j < vy + vh - 1; ++j)
        for (int i = vx + 1; i < vx + vw - 1; ++i)
            img.at(i, j) = Scale(img.at(i, j), 1.0 + 0.05 * (Noise(i * 0.15, j, 1, 5) - 0.5));
    HLine(img, vx + 1, vx + vw - 2, vy + 1, Col(236, 238, 242));
    // Cassette door.
    FillRect(img, 12, 90, 40, 6, Col(40, 40, 46));
    FillRect(img, 13, 91, 38, 4, Col(78, 80, 90));
    HLine(img, 13, 50, 91, Col(112, 114, 124));
    HLine(img, 12, 51, 96, Col(232, 234, 238));
    // Transport buttons.
    for (int k = 0; k < 4; ++k) {
        const int bx = 57 + 6 * k;
        FillRect(img, bx, 94, 5, 3, k == 3 ? Col(200, 40, 40) : Col(84, 86, 96));
        HLine(img, bx, bx + 4, 94, k == 3 ? Col(250, 120, 110) : Col(150, 152, 162));
        HLine(img, bx, bx + 4, 97, Col(236, 238, 242));
    }
    // Display window round the recorder's light.
    FillRect(img, kVcrX - 1, kVcrY - 1, 9, 5, Col(16, 16, 20));
    HLine(img, kVcrX - 1, kVcrX + 7, kVcrY + 4, Col(240, 242, 246));
    FillRect(img, kVcrX, kVcrY, 7, 3, kDark);

    // The television: a charcoal cabinet with rounded corners.
    const int tx = 1, ty = 1, tw = 98, th = 87;
    FillRoundRect(img, tx, ty, tw, th, 4, outline);
    std::vector<double> body = RoundMask(100, 100, tx + 1, ty + 1, tw - 2, th - 2, 3);
    for (int j = 0; j < 100; ++j)
        for (int i = 0; i < 100; ++i) {
            double a = body[size_t(j) * 100 + i];
            if (a <= 0) continue;
            Col c = Mix(Col(96, 100, 114), Col(58, 60, 70), (j - ty) / double(th));
            img.blend(i, j, c, a);
        }
    HLine(img, tx + 4, tx + tw - 5, ty + 1, Col(150, 154, 168));
    VLine(img, tx + 1, ty + 4, ty + th - 5, Col(120, 124, 138));
    HLine(img, tx + 4, tx + tw - 5, ty + th - 2, Col(40, 42, 50));
    VLine(img, tx + tw - 2, ty + 4, ty + th - 5, Col(44, 46, 54));

    // The screen sits in a sunken bezel.
    const int bx0 = kScreenX - 4, by0 = kScreenY - 4, bw = kScreenW + 8, bh = kScreenH + 8;
    FillRoundRect(img, bx0, by0, bw, bh, 3, Col(36, 38, 44));
    std::vector<double> rim = RoundMask(100, 100, bx0 + 1, by0 + 1, bw - 1, bh - 1, 2.5);
    PaintMask(img, rim, Col(132, 136, 150));
    PaintMask(img, RoundMask(100, 100, bx0 + 1, by0 + 1, bw - 2, bh - 2, 2.5), Col(54, 56, 64));
    Recess(img, kScreenX - 1, kScreenY - 1, kScreenW + 2, kScreenH + 2, Col(20, 20, 24), Col(92, 96, 108));
    FillRect(img, kScreenX, kScreenY, kScreenW, kScreenH, kBlack);

    // Speaker grille at the left of the lower bezel.
    for (int k = 0; k < 4; ++k) {
        const int gy = 78 + 2 * k;
        HLine(img, 9, 38, gy, Col(26, 26, 30));
        HLine(img, 9, 38, gy + 1, Col(98, 102, 116));
    }
    // The level meter's slot.
    Recess(img, kMeterX - 1, kMeterY - 1, 22, 8, Col(28, 28, 32), Col(116, 120, 134));
    FillRect(img, kMeterX, kMeterY, 20, 6, kBlack);
    // Tuning knob and the power button under the light.
    FillCircle(img, 77.5, 82.5, 3.4, Col(24, 24, 28));
    Sphere(img, 77, 82, 2.8, Col(176, 178, 186), Col(250, 250, 252));
    FillRect(img, 83, 80, 7, 5, Col(24, 24, 28));
    FillRect(img, 84, 81, 5, 3, Col(150, 152, 160));
    HLine(img, 84, 88, 81, Col(210, 212, 218));
    // The power light in its black ring.
    FillRect(img, kPowerX - 1, kPowerY - 1, 4, 4, Col(16, 16, 20));
    FillRect(img, kPowerX, kPowerY, 2, 2, kDark);

    out.bitmap("Monitorbmp", Reduce(img));
}

// Small 16-colour pictures are laid out by hand, one character a pixel.
Indexed Pixels(const std::vector<std::string>& rows) {
    Indexed img;
    img.w = int(rows[0].size());
    img.h = int(rows.size());
    img.palette = StandardColours();
    for (const std::string& row : rows)
        for (char ch : row) {
            using namespace std16;
            switch (ch) {
                case 'R': img.px.push_back(Red); break;
                case 'm': img.px.push_back(Maroon); break;
                case 'L': img.px.push_back(Lime); break;
                case 'g': img.px.push_back(Green); break;
                case 'Y': img.px.push_back(Yellow); break;
                case 'W': img.px.push_back(White); break;
                default: img.px.push_back(Black); break;
            }
        }
    return img;
}

// Seven bars of an equaliser, two pixels wide with a pixel between: lit green at the
// bottom, yellow above, red at the top.
Indexed EqualFrame(const std::vector<int>& levels) {
    std::vector<std::string> rows(6, std::string(20, '.'));
    const char lit[6] = {'R', 'Y', 'Y', 'L', 'L', 'L'};
    for (int b = 0; b < 7; ++b)
        for (int y = 0; y < 6; ++y)
            if (6 - y <= levels[b]) rows[y][3 * size_t(b)] = rows[y][3 * size_t(b) + 1] = lit[y];
    return Pixels(rows);
}

void Lights(Output& out) {
    out.bitmap("Monitorltbmp", Pixels({"WR", "Rm"}));
    out.bitmap("VCRltbmp", Pixels({"Lgggggg", "LLgLLLL", "Lgggggg"}));
    out.bitmap("Equal1bmp", EqualFrame({3, 5, 4, 6, 3, 2, 1}));
    out.bitmap("Equal2bmp", EqualFrame({5, 2, 6, 3, 5, 4, 2}));
    out.bitmap("Equal3bmp", EqualFrame({2, 4, 1, 4, 6, 5, 3}));
}

}  // namespace

void MakePanels(Output& out) {
    Scorecard(out);
    Totals(out);
    CourseName(out);
    Flash(out);
    Monitor(out);
    Lights(out);
}

}  // namespace art
