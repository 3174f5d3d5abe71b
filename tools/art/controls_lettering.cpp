// Lettering: the script digits of the scorecard, the player label and its digits, the
// dialog captions and the two banners.
#include <cmath>

#include "controls_kit.h"

namespace art::controls {

namespace {

using Rows = std::vector<std::string>;

// Script digits, drawn pixel by pixel: at 9 x 11 any font turns to mush. Slanted, with
// the downstrokes two pixels wide and the joining strokes one.
const Rows kDigits[10] = {
    {
        ".........",
        "....nnn..",
        "...nn..n.",
        "..nn...n.",
        "..nn...n.",
        ".nn...nn.",
        ".nn...n..",
        ".nn..nn..",
        ".nn.nn...",
        "..nnn....",
        ".........",
    },
    {
        ".........",
        "......nn.",
        "....nnnn.",
        "...n.nn..",
        ".....nn..",
        "....nn...",
        "....nn...",
        "...nn....",
        "...nn....",
        "..nnn....",
        ".........",
    },
    {
        ".........",
        "....nnn..",
        "..nn..nn.",
        "......nn.",
        ".....nn..",
        "....nn...",
        "...nn....",
        "..nn.....",
        ".nn......",
        ".nnnnnnn.",
        ".........",
    },
    {
        "..........",
        "....nnnn..",
        "..nn...nn.",
        ".......nn.",
        ".....nnn..",
        ".......nn.",
        ".......nn.",
        ".nn....nn.",
        ".nn...nn..",
        "..nnnnn...",
        "..........",
    },
    {
        ".........",
        "......nn.",
        ".....nnn.",
        "....n.nn.",
        "...n..n..",
        "..n..nn..",
        ".nnnnnnn.",
        "....nn...",
        "....nn...",
        "...nn....",
        ".........",
    },
    {
        ".........",
        "...nnnnn.",
        "...nn....",
        "..nn.....",
        "..nnnn...",
        ".....nn..",
        "......nn.",
        ".n....nn.",
        ".nn..nn..",
        "..nnnn...",
        ".........",
    },
    {
        ".........",
        "......nn.",
        "....nn...",
        "...nn....",
        "..nn.....",
        ".nnnnn...",
        ".nn...nn.",
        ".nn...nn.",
        ".nn..nn..",
        "..nnnn...",
        ".........",
    },
    {
        ".........",
        "..nnnnnn.",
        "......nn.",
        ".....nn..",
        "....nn...",
        "...nnnn..",
        "...nn....",
        "..nn.....",
        "..nn.....",
        ".nn......",
        ".........",
    },
    {
        ".........",
        "....nnn..",
        "...nn..n.",
        "...nn..n.",
        "....nnn..",
        "..nn..nn.",
        ".nn...nn.",
        ".nn...n..",
        ".nn..nn..",
        "..nnnn...",
        ".........",
    },
    {
        ".........",
        "....nnn..",
        "...nn..n.",
        "..nn...n.",
        "..nn..nn.",
        "...nnnnn.",
        ".....nn..",
        ".....nn..",
        "....nn...",
        "..nnn....",
        ".........",
    },
};

// The players' digits, bigger cousins of the script digits, drawn by hand too: the font
// crowds them out of their 10 x 15 pictures. The shadow is added when they are drawn.
const Rows kPlayerDigits[4] = {
    {
        ".........",
        "......bb.",
        "....bbbb.",
        "..bb..bb.",
        "......bb.",
        ".....bb..",
        ".....bb..",
        ".....bb..",
        "....bb...",
        "....bb...",
        "....bb...",
        "...bb....",
        "...bb....",
        "..bbbb...",
    },
    {
        ".........",
        "....bbbb.",
        "...bb..bb",
        "..bb...bb",
        ".......bb",
        "......bb.",
        "......bb.",
        ".....bb..",
        "....bb...",
        "...bb....",
        "..bb.....",
        ".bb......",
        "bb.......",
        "bbbbbbbb.",
    },
    {
        ".........",
        "...bbbbb.",
        "..bb...bb",
        ".......bb",
        "......bb.",
        "....bbb..",
        "......bb.",
        ".......bb",
        ".......bb",
        ".......bb",
        "bb.....bb",
        "bb....bb.",
        ".bb..bb..",
        "..bbbb...",
    },
    {
        ".........",
        "......bb.",
        ".....bbb.",
        "....bbbb.",
        "...bb.bb.",
        "..bb..bb.",
        ".bb..bb..",
        "bb...bb..",
        "bbbbbbbbb",
        "....bb...",
        "....bb...",
        "...bb....",
        "...bb....",
        "...bb....",
    },
};

// A golden cup beside the high-score title.
// clang-format off
const Rows kTrophy = {
    "..kkkkkkkkkkk..",
    "kkkwyyyyyyyokkk",
    "kykwyyyyyyyokok",
    "kykwyyyyyyyokok",
    "kykwyyyyyyyokok",
    ".kkwyyyyyyyokk.",
    "..kkwyyyyyokk..",
    "...kkyyyyokk...",
    "....kkyyokk....",
    ".....kkykk.....",
    "......kyk......",
    "......kyk......",
    ".....kyyok.....",
    "....kkkkkkk....",
    "....kmmmmmk....",
    "...kkkkkkkkk...",
};
// clang-format on

// Bounds of the ink of a crisp mask, -1 when empty.
struct InkBox {
    int x0 = -1, y0 = -1, x1 = -1, y1 = -1;  // inclusive
};
InkBox Ink(const std::vector<double>& m, int w, int h) {
    InkBox b;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (m[size_t(y) * w + x] > 0) {
                if (b.x0 < 0 || x < b.x0) b.x0 = x;
                if (b.x1 < 0 || x > b.x1) b.x1 = x;
                if (b.y0 < 0) b.y0 = y;
                b.y1 = y;
            }
    return b;
}

// A low cut keeps the script's hairlines.
const double kCut = 0.3;

// The captions' blue script: crisp letters with a navy shadow one pixel down and right.
// Rows from `clip` down stay empty, shadow included.
void Caption(Image& img, const std::string& text, double x, double y, double size, int clip = 1 << 20) {
    const TextStyle st{Face::ScriptBold, size, kBlue};
    std::vector<double> m = CrispMask(img.w, img.h, text, x, y, st, kCut);
    for (int yy = std::max(0, clip - 1); yy < img.h; ++yy)
        for (int xx = 0; xx < img.w; ++xx) m[size_t(yy) * img.w + xx] = 0;
    PaintMask(img, Shifted(m, img.w, img.h, 1, 1), kNavy);
    PaintMask(img, m, kBlue);
}

// Where to put the pen so that the bottom row of `ref` (a letter standing on the baseline)
// lands on row `bottom`, and the ink of `text` is centred on cx (half a pixel left of the
// middle leaves room for the shadow) or ends at column `right`.
struct Placement {
    double x, y;
};
Placement Place(const std::string& text, const std::string& ref, double size, int w, int h, int bottom, double cx,
                int right = -1) {
    const TextStyle st{Face::ScriptBold, size, kBlue};
    const int W = w * 3, H = h * 3, ox = w, oy = 2 * h;  // roomy scratch to find the ink
    InkBox r = Ink(CrispMask(W, H, ref, ox, oy, st, kCut), W, H);
    InkBox t = Ink(CrispMask(W, H, text, ox, oy, st, kCut), W, H);
    const double y = bottom - (r.y1 - oy);
    const double x = right >= 0 ? right - (t.x1 - ox) : std::round(cx - ((t.x0 - ox) + (t.x1 - ox) + 1) / 2.0);
    return {x, y};
}

// Bold red lettering leaning forward, with a black edge, a grey drop shadow and a yellow
// gleam on the tops of the strokes, on the light-grey strip above the hole. The last row
// stays grey: it lands on the hole picture's grey rows.
Image TooManyBanner() {
    const int w = 200, h = 25;
    Image img(w, h, kSilver);
    const std::string text = "Too Many Strokes!";
    const TextStyle st{Face::SansBold, 18, kRed};
    // Measure on a roomy scratch with the pen at (ox, oy), then centre the ink in rows 1..21
    // (the black edge one pixel out, the shadow one further).
    const int W = w * 2, H = h * 3, ox = w / 2, oy = 2 * h;
    InkBox b = Ink(CrispMask(W, H, text, ox, oy, st, 0.4), W, H);
    const double x = std::round((w - 1) / 2.0 - ((b.x0 + b.x1) / 2.0 - ox));
    const double y = std::round(11 - ((b.y0 + b.y1) / 2.0 - oy));
    // The lean is applied to the soft coverage, about the middle row, so the slant stays even.
    const std::vector<double> soft = TextMask(w, h, text, x, y, st);
    std::vector<double> m(soft.size(), 0.0);
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) {
            const double sx = xx - (11 - yy) * 0.22;
            const int i0 = int(std::floor(sx));
            const double f = sx - i0;
            auto at = [&](int i) { return i >= 0 && i < w ? soft[size_t(yy) * w + i] : 0.0; };
            m[size_t(yy) * w + xx] = at(i0) * (1 - f) + at(i0 + 1) * f >= 0.4 ? 1.0 : 0.0;
        }
    std::vector<double> edge = Dilate(m, w, h, 1);
    for (double& v : edge) v = v > 0 ? 1.0 : 0.0;
    PaintMask(img, Shifted(edge, w, h, 1, 1), kGray);
    PaintMask(img, edge, kBlack);
    PaintMask(img, m, kRed);
    // The gleam sits on flat tops only, not on the single-pixel steps of the slant.
    auto ink = [&](int xx, int yy) { return xx >= 0 && yy >= 0 && xx < w && yy < h && m[size_t(yy) * w + xx] > 0; };
    auto top = [&](int xx, int yy) { return ink(xx, yy) && !ink(xx, yy - 1) && ink(xx, yy + 1) && ink(xx, yy + 2); };
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx)
            if (top(xx, yy) && (top(xx - 1, yy) || top(xx + 1, yy))) img.set(xx, yy, kYellow);
    return img;
}

// Shown in the course panel while a new game is prepared: a raised sign with hazard
// stripes at both ends and the message in the captions' blue script.
Image ConstructBanner() {
    const int w = 282, h = 30, cap = 26;
    Image img(w, h, kSilver);
    Plate(img, 0, 0, w, h, false);
    // Yellow and black stripes at 45 degrees, four pixels each, framed in black.
    for (int side = 0; side < 2; ++side) {
        const int x0 = side == 0 ? 4 : w - 4 - cap;
        for (int y = 4; y < h - 4; ++y)
            for (int x = x0; x < x0 + cap; ++x) img.set(x, y, ((x + y) / 4) % 2 ? kBlack : kYellow);
        FrameRect(img, x0 - 1, 3, cap + 2, h - 6, kBlack);
    }
    const std::string text = "Building the course...";
    Placement p = Place(text, "B", 22, w, h, 20, (w - 1) / 2.0);
    Caption(img, text, p.x, p.y, 22);
    return img;
}

}  // namespace

void MakeLettering(Output& out) {
    for (int d = 0; d <= 9; ++d) {
        Image img(int(kDigits[d][0].size()), 11, kWhite);
        Sprite(img, 0, 0, kDigits[d]);
        Store(out, "Script" + std::to_string(d), img);
    }

    // "Player" with the current player's digit drawn just right of it: the P and the digit
    // stand on the same screen row, the picture's row 20 (the shadows one below). The tail of
    // the y stops at row 24, so the too-many-strokes banner, which ends there, covers it all.
    {
        Image img(64, 28, kSilver);
        Placement p = Place("Player", "P", 22, 64, 28, 20, 0, 62);
        Caption(img, "Player", p.x, p.y, 22, 25);
        Store(out, "Playerbmp", img);
    }
    for (int n = 1; n <= 4; ++n) {
        Image img(10, 15, kSilver);
        Rows shadow = kPlayerDigits[n - 1];
        for (std::string& r : shadow)
            for (char& ch : r) ch = ch == 'b' ? 'n' : '.';
        Sprite(img, 1, 1, shadow);
        Sprite(img, 0, 0, kPlayerDigits[n - 1]);
        Store(out, "Player" + std::to_string(n) + "bmp", img);
    }
    {
        Image img(76, 30, kSilver);
        Placement p = Place("Options", "O", 23, 76, 30, 20, 37.5);
        Caption(img, "Options", p.x, p.y, 23);
        Store(out, "Optionsbmp", img);
    }
    {
        Image img(220, 30, kSilver);
        Placement p = Place("Brackle Masters", "B", 26, 220, 30, 22, 109.5);
        Caption(img, "Brackle Masters", p.x, p.y, 26);
        Sprite(img, 4, 7, kTrophy);
        Sprite(img, 220 - 4 - 15, 7, kTrophy);
        Store(out, "BrackleMastersbmp", img);
    }
    Store(out, "TooManybmp", TooManyBanner());
    Store(out, "Constructbmp", ConstructBanner());
}

}  // namespace art::controls
